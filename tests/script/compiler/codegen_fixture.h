// A compiler inside a compile with the standard library declared, a main
// routine whose block statements compile into, and helpers that compile a
// statement list and list the emitted code through the disassembler.
#pragma once

#include "core/ps_utils.h"
#include "script/compiler/code_emission.h"
#include "script/compiler/compiler.h"
#include "script/compiler/statements.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

struct CodegenFixture {
    TPSPascalCompiler compiler;
    TPSInternalProcedure* main = nullptr;
    std::unique_ptr<TPSBlockInfo> block;

    CodegenFixture() {
        compiler.CreateDeclarationLists();
        compiler.DeclareStandardTypes();
        compiler.DeclareStandardRoutines();
        const int32_t number = model().AddInternalProcedure(main);
        main->SetProcName("!MAIN");
        block = std::make_unique<TPSBlockInfo>(nullptr);
        block->BlockKind = tMainBegin;
        block->BlockProc = main;
        block->BlockProcIndex = uint32_t(number);
    }
    TPSCompileModel& model() { return *compiler.Model; }
    TPSType* type(const char* name) { return compiler.LookupType(name); }
    TPSVar* global(const char* name, const char* typeName) { return compiler.DeclareVariableByTypeName(name, typeName); }
    TPSType* declareType(const char* name, const char* text) { return compiler.DeclareType(name, text); }
    // A local of the main routine (as a var section would declare it).
    void local(const char* name, const char* typeName) {
        TPSProcVar* var = main->AddLocalVar();
        var->SetProcVarName(AsciiUpperCase(name));
        var->DisplayName = name;
        var->VarType = compiler.CompileModel().MarkTypeUsed(type(typeName));
    }
    void label(const char* name) {
        std::string entry(8, '\xFF');
        const std::string key = name;
        PutUInt32LE(entry.data() + 4, ComputeNameHashOf(key));
        main->LabelList.AddString(entry + key);
    }
    static uint32_t ComputeNameHashOf(const std::string& upper);

    // Compiles "begin <statements> end." as the main block; true on success.
    bool compile(const std::string& statements) {
        compiler.Parser.SetSourceText("begin " + statements + " end.");
        return compiler.ProcessBlock(*block) && compiler.FixupLabels(*main);
    }
    // Compiles the statements and lists the code; the message on failure.
    std::string listing(const std::string& statements) {
        if (!compile(statements)) return "FAILED: " + lastMessage();
        return Disassemble(main->Code, ImageTypeInfos(model()));
    }
    // The code as instruction texts, without positions, joined by "; ".
    std::string code(const std::string& statements) {
        const std::string text = listing(statements);
        if (text.rfind("FAILED", 0) == 0) return text;
        std::string out;
        size_t pos = 0;
        while (pos < text.size()) {
            const size_t end = text.find('\n', pos);
            std::string line = text.substr(pos, end - pos);
            if (line.size() > 6) line = line.substr(6);
            if (!out.empty()) out += "; ";
            out += line;
            pos = end == std::string::npos ? text.size() : end + 1;
        }
        return out;
    }
    std::string lastMessage() const {
        const uint32_t n = compiler.GetMessageCount();
        return n ? compiler.GetMessageItem(n - 1)->FormatFullMessage() : "";
    }
};

inline uint32_t CodegenFixture::ComputeNameHashOf(const std::string& upper) { return ComputeNameHash(upper); }
