// A compile model with the standard scalar types declared, as every compile
// starts, and helpers that make constant values of them.
#pragma once

#include "script/compiler/compile_model.h"
#include "script/compiler/const_folding.h"

#include <gtest/gtest.h>

// Members are initialised in the order they are declared, and this code depends on it: the model
// takes the address of the message list, and each type below is declared in the model. Moving a
// type above the model would use the model before it exists.
struct ModelFixture {
    TPSCompilerMessageList messages;
    TPSCompileModel model{&messages};

    TPSType* Byte = model.DeclareBaseType(BaseTypeU8, "Byte");
    TPSType* ShortInt = model.DeclareBaseType(BaseTypeS8, "ShortInt");
    TPSType* Word = model.DeclareBaseType(BaseTypeU16, "Word");
    TPSType* SmallInt = model.DeclareBaseType(BaseTypeS16, "SmallInt");
    TPSType* Cardinal = model.DeclareBaseType(BaseTypeU32, "Cardinal");
    TPSType* LongInt = model.DeclareBaseType(BaseTypeS32, "LongInt");
    TPSType* Int64 = model.DeclareBaseType(BaseTypeS64, "Int64");
    TPSType* Single = model.DeclareBaseType(BaseTypeSingle, "Single");
    TPSType* Double = model.DeclareBaseType(BaseTypeDouble, "Double");
    TPSType* Extended = model.DeclareBaseType(BaseTypeExtended, "Extended");
    TPSType* Currency = model.DeclareBaseType(BaseTypeCurrency, "Currency");
    TPSType* String = model.DeclareBaseType(BaseTypeAString, "String");
    TPSType* Char = model.DeclareBaseType(BaseTypeAChar, "Char");
    TPSType* WideString = model.DeclareBaseType(BaseTypeWString, "WideString");
    TPSType* WideChar = model.DeclareBaseType(BaseTypeWChar, "WideChar");
    TPSEnumType* Boolean = makeBoolean();

    // Runs as the initialiser of the Boolean member. Besides declaring the type it sets the
    // highest value to 1 and registers the type as the model's BooleanType.
    TPSEnumType* makeBoolean() {
        auto* b = static_cast<TPSEnumType*>(model.DeclareBaseType(BaseTypeEnum, "Boolean"));
        b->HighestValue = 1;
        model.BooleanType = b;
        return b;
    }

    // Stores the value in the member that matches the width of the type and cuts off higher bits:
    // 300 as a Byte becomes 44, and -1 as a ShortInt is stored as 255 in U8. Kinds without a case
    // of their own, such as LongInt and enumerations, use 32 bits.
    TIfRVariantPtr Int(TPSType* type, int64_t v) {
        auto value = NewConstValue(type);
        switch (type->BaseKind) {
        case BaseTypeU8: case BaseTypeS8: case BaseTypeAChar: value->U8 = uint8_t(v); break;
        case BaseTypeU16: case BaseTypeS16: case BaseTypeWChar: value->U16 = uint16_t(v); break;
        case BaseTypeS64: value->S64 = v; break;
        default: value->U32 = uint32_t(v); break;
        }
        return value;
    }
    // Any kind other than Single and Double is written as Extended, so the caller must pass a real
    // type.
    TIfRVariantPtr Real(TPSType* type, long double v) {
        auto value = NewConstValue(type);
        if (type->BaseKind == BaseTypeSingle) value->Single = float(v);
        else if (type->BaseKind == BaseTypeDouble) value->Double = double(v);
        else value->Extended = v;
        return value;
    }
    // The amount is stored as it is, without scaling, so the caller gives the raw 64-bit integer.
    TIfRVariantPtr Curr(int64_t amount) {
        auto value = NewConstValue(Currency);
        value->S64 = amount;
        return value;
    }
    TIfRVariantPtr Str(std::string_view s) {
        auto value = NewConstValue(String);
        value->Text = HString(s);
        return value;
    }
    TIfRVariantPtr Ch(char c) { return Int(Char, uint8_t(c)); }

    // Gives an empty string when there are no messages, which also avoids the index n - 1 wrapping
    // around at zero.
    std::string lastError() const {
        const uint32_t n = messages.GetMessageCount();
        return n ? messages.GetMessageItem(n - 1)->FormatShortMessage() : "";
    }
};
