// A compiler inside a compile, with the standard script types declared as
// a compile declares them (names, base kinds, Boolean with its constants,
// Integer and Cardinal as aliases), built directly from the model's
// factories; and helpers that point the main tokenizer at a text and read
// the messages back.
#pragma once

#include "script/compiler/compiler.h"

#include <gtest/gtest.h>

#include <string>

struct CompilerFixture {
    TPSPascalCompiler compiler;
    TPSCompileModel& model = compiler.CreateDeclarationLists();

    TPSType* Byte = base(BaseTypeU8, "Byte");
    TPSEnumType* Boolean = makeBoolean();
    TPSEnumType* LongBool = makeEnum("LongBool", 2147483647);
    TPSType* Char = base(BaseTypeAChar, "Char");
    TPSType* WideChar = base(BaseTypeWChar, "WideChar");
    TPSType* WideString = base(BaseTypeWString, "WideString");
    TPSType* ShortInt = base(BaseTypeS8, "ShortInt");
    TPSType* Word = base(BaseTypeU16, "Word");
    TPSType* SmallInt = base(BaseTypeS16, "SmallInt");
    TPSType* LongInt = base(BaseTypeS32, "LongInt");
    TPSType* Pointer = base(BaseTypePointer, "___Pointer");
    TPSType* LongWord = base(BaseTypeU32, "LongWord");
    TPSType* Integer = model.DeclareTypeAlias("Integer", LongInt);
    TPSType* Cardinal = model.DeclareTypeAlias("Cardinal", LongWord);
    TPSType* String = base(BaseTypeAString, "string");
    TPSType* Int64 = base(BaseTypeS64, "Int64");
    TPSType* Single = base(BaseTypeSingle, "Single");
    TPSType* Double = base(BaseTypeDouble, "Double");
    TPSType* Extended = base(BaseTypeExtended, "Extended");
    TPSType* Currency = base(BaseTypeCurrency, "Currency");
    TPSType* PChar = base(BaseTypePChar, "PChar");
    TPSType* Variant = base(BaseTypeVariant, "Variant");

    TPSType* base(BaseTypeCode code, const char* name) { return model.DeclareBaseType(code, name); }
    TPSEnumType* makeEnum(const char* name, uint32_t highest) {
        auto* e = static_cast<TPSEnumType*>(base(BaseTypeEnum, name));
        e->HighestValue = highest;
        return e;
    }
    TPSEnumType* makeBoolean() {
        TPSEnumType* b = makeEnum("Boolean", 1);
        model.BooleanType = b;
        b->IsExported = true;
        model.DeclareConstantOfType("False", b)->ConstValue->U32 = 0;
        model.DeclareConstantOfType("True", b)->ConstValue->U32 = 1;
        return b;
    }

    // The main tokenizer on text, standing on its first token.
    void source(const std::string& text) { compiler.Parser.SetSourceText(text); }
    TPSPascalParser& parser() { return compiler.Parser; }

    uint32_t messageCount() const { return compiler.GetMessageCount(); }
    // "[Error] (row:col): text" of the last message, "" without one.
    std::string lastMessage() const {
        const uint32_t n = compiler.GetMessageCount();
        return n ? compiler.GetMessageItem(n - 1)->FormatFullMessage() : "";
    }
};
