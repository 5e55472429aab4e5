/*
 * Checks how a compiler object behaves around a compile: declaration lists exist only between
 * CreateDeclarationLists and FreeDeclarationLists, a tokenizer error becomes a message with its
 * row and column, and outputs are handed over only once filled. The tests share nothing, as each
 * builds its own compiler.
 */
#include "script/compiler/compiler.h"

#include <gtest/gtest.h>

TEST(PascalCompiler, DeclarationsExistOnlyInsideACompile) {
    TPSPascalCompiler compiler;
    EXPECT_FALSE(compiler.IsCompiling());
    EXPECT_EQ(compiler.LookupType("BYTE"), nullptr);
    // The try block lets the exception's text be checked along with its type.
    try {
        compiler.CheckCompiling();
        FAIL() << "no exception";
    } catch (const EPSCompilerException& e) {
        EXPECT_STREQ(e.what(), "This function can only be called from within the OnUses event");
    }
    TPSCompileModel& model = compiler.CreateDeclarationLists();
    TPSType* byte = model.DeclareBaseType(BaseTypeU8, "Byte");
    EXPECT_EQ(compiler.LookupType("byte"), byte);
    EXPECT_NO_THROW(compiler.CheckCompiling());
    compiler.FreeDeclarationLists();
    EXPECT_EQ(compiler.LookupType("byte"), nullptr);
}

TEST(PascalCompiler, TokenizerErrorsBecomeMessagesAtTheirPlace) {
    TPSPascalCompiler compiler;
    // Row 2 holds two spaces before the quote, which puts the error at column 3.
    compiler.Parser.SetSourceText("a\n  'unterminated");
    compiler.Parser.NextToken();
    EXPECT_TRUE(compiler.ParserErrorSeen);
    ASSERT_EQ(compiler.GetMessageCount(), 1u);
    EXPECT_EQ(compiler.GetMessageItem(0)->FormatFullMessage(), "[Error] (2:3): String error");
}

TEST(PascalCompiler, OutputsAreReportedOnlyWhenPresent) {
    TPSPascalCompiler compiler;
    std::string out = "keep";
    EXPECT_FALSE(compiler.GetByteCode(out));
    EXPECT_EQ(out, "keep");
    compiler.Output = "image";
    compiler.AppendDebugInfo("dbg");
    EXPECT_TRUE(compiler.GetByteCode(out));
    EXPECT_EQ(out, "image");
    EXPECT_TRUE(compiler.GetDebugInfo(out));
    EXPECT_EQ(out, "dbg");
    compiler.ClearCompilerOutput();
    EXPECT_FALSE(compiler.GetDebugInfo(out));
}
