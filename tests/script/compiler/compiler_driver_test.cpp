/*
 * Compiles whole script texts and checks the result, the messages, the image and the calls made to
 * the host on the way. A compile first offers SYSTEM to OnUses, before the script is read, and
 * then the units the script names. OnExportCheck and OnBeforeOutput can still refuse the result,
 * and OnBeforeCleanup runs while the declarations exist, also after a failure. The messages and
 * the output outlast the cleanup, which is why the tests can read them after CompileSource has
 * returned.
 */
#include "script/compiler/compiler_driver.h"

#include "compile_helpers.h"
#include "script/compiler/image_writer.h"
#include "script/vm/image_format.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Units the test host provides; any other unit is unknown.
bool provideUnits(TPSPascalCompiler&, const std::string& name) {
    // Unit names arrive in upper case however the script spells them. SYSTEM has to be accepted
    // here, since refusing it fails the compile even for a script without a uses clause.
    return name == "SYSTEM" || name == "A" || name == "B";
}

struct OutlineCase {
    const char* text;
    TPSCompOptions options;
    const char* error;  // the first error, "" for a compile that succeeds
};

// A position points at the token where the parser noticed the problem, not at the place where
// something is absent: in "program P begin end." the semicolon is reported at column 11, where
// BEGIN starts. An unsatisfied forward is reported at the name in its heading, column 11 in
// "procedure P". Texts that differ only in their options show which rule an option relaxes.
const OutlineCase kOutlineCases[] = {
    {"", 0, "[Error] (1:1): Unexpected end of file"},
    {"", icAllowNoEnd, ""},
    {"var x: Integer;", icAllowNoEnd, ""},
    {"begin end.", 0, ""},
    {"end.", 0, "[Error] (1:1): 'BEGIN' expected"},
    {"end.", icAllowNoBegin, ""},
    {"end", icAllowNoBegin, "[Error] (1:4): period ('.') expected"},
    {"program P; begin end.", 0, ""},
    {"program P begin end.", 0, "[Error] (1:11): Semicolon (';') expected"},
    {"program ; begin end.", 0, "[Error] (1:9): Identifier expected"},
    {"program P; program Q; begin end.", 0, "[Error] (1:12): 'BEGIN' expected"},
    {"unit U; interface implementation end.", 0, "[Error] (1:1): 'BEGIN' expected"},
    {"unit U; interface implementation end.", icAllowUnit, ""},
    {"unit U;\ninterface\nprocedure P;\nimplementation\nprocedure P; begin end;\nend.", icAllowUnit, ""},
    {"unit U;\ninterface\nprocedure P;\nimplementation\nend.", icAllowUnit, "[Error] (3:11): Unsatisfied Forward P"},
    {"implementation begin end.", 0, "[Error] (1:1): 'BEGIN' expected"},
    {"begin end. this text is never read '", 0, ""},
    {"uses SYSTEM; begin end.", 0, "[Error] (1:6): Duplicate identifier 'SYSTEM'"},
    {"uses A, a; begin end.", 0, "[Error] (1:9): Duplicate identifier 'A'"},
    {"uses A, B; begin end.", 0, ""},
    {"uses A\nbegin end.", 0, "[Error] (2:1): Semicolon (';') expected"},
    {"uses ; begin end.", 0, "[Error] (1:6): Identifier expected"},
    {"uses Nowhere; begin end.", 0, "[Error] (1:6): Unknown identifier 'NOWHERE'"},
    {"uses A; uses B; begin end.", 0, "[Error] (1:9): 'BEGIN' expected"},
    {"program P; uses A; var x: Byte; begin end.", 0, ""},
    {"procedure P; forward;\nbegin end.", 0, "[Error] (1:11): Unsatisfied Forward P"},
    {"x := 1;", 0, "[Error] (1:1): 'BEGIN' expected"},
    {"begin end;", 0, "[Error] (1:10): period ('.') expected"},
};

TEST(CompilerDriver, OutlineOfProgramsAndUnits) {
    // One compiler serves all rows, so anything left over from a failed compile would show up in
    // the rows after it.
    TPSPascalCompiler compiler;
    compiler.OnUses = provideUnits;
    for (const auto& c : kOutlineCases) {
        SCOPED_TRACE(c.text);
        compiler.SetCompilerOptions(c.options);
        const bool ok = compiler.CompileSource(c.text);
        // FirstError skips hints. The row with the unused variable x therefore counts as free of
        // errors.
        EXPECT_EQ(FirstError(compiler), c.error);
        EXPECT_EQ(ok, *c.error == '\0') << MessageText(compiler);
        // An image exactly when the compile succeeded; the declarations of
        // the compile are gone either way.
        EXPECT_EQ(!compiler.Output.empty(), ok);
        EXPECT_FALSE(compiler.IsCompiling());
    }
}

TEST(CompilerDriver, EmptyTextWithAllowNoEndHasAnEmptyMainProcedure) {
    TPSPascalCompiler compiler;
    compiler.SetCompilerOptions(icAllowNoEnd);
    ASSERT_TRUE(compiler.CompileSource("")) << MessageText(compiler);
    DecodedImage image;
    ASSERT_TRUE(DecodeImage(compiler.Output, image));
    // The main procedure is there as number 0 even though the text has no BEGIN.
    ASSERT_EQ(image.Header.MainProcNumber, 0u);
    EXPECT_EQ(image.Procs[0].Name, "!MAIN");
    // Its body is one single byte, so nothing else is emitted for an empty main program.
    EXPECT_EQ(ProcBody(compiler.Output, image.Procs[0]), std::string(1, char(EmptyProcBody)));
}

TEST(CompilerDriver, UnusedGlobalsGiveOneHintEachAndTheCompileSucceeds) {
    TPSPascalCompiler compiler;
    ASSERT_TRUE(compiler.CompileSource("var\n  first, Second: Integer;\n  third: string;\nbegin end."));
    // The hints follow the order of declaration. Names declared in one list share the position of
    // the list's first name, so SECOND is reported at column 3 although it stands at column 10.
    EXPECT_EQ(AllMessages(compiler), (std::vector<std::string>{
                                         "[Hint] (2:3): Variable 'FIRST' never used",
                                         "[Hint] (2:3): Variable 'SECOND' never used",
                                         "[Hint] (3:3): Variable 'THIRD' never used",
                                     }));
}

TEST(CompilerDriver, SystemIsOfferedAfterTheStandardLibraryAndBeforeTheScript) {
    TPSPascalCompiler compiler;
    std::vector<std::string> offered;
    compiler.OnUses = [&](TPSPascalCompiler& sender, const std::string& name) {
        offered.push_back(name);
        if (name == "SYSTEM") {
            // The standard types and routines are there, the main procedure
            // is procedure 0, and nothing of the script is read yet.
            EXPECT_NE(sender.LookupType("Integer"), nullptr);
            EXPECT_GE(sender.RegisteredProcCount(), 40u);
            EXPECT_EQ(sender.ProcedureCount(), 1u);
            EXPECT_EQ(sender.VariableCount(), 0u);
            // Declared before the script is read, so this variable comes first in the image, ahead
            // of the script's own.
            sender.DeclareVariableByTypeName("HostValue", "Integer");
        }
        return true;
    };
    ASSERT_TRUE(compiler.CompileSource("uses Extra, more;\nvar mine: Byte;\nbegin end.")) << MessageText(compiler);
    // SYSTEM comes first without being named in the uses clause, followed by the script's units in
    // their written order.
    EXPECT_EQ(offered, (std::vector<std::string>{"SYSTEM", "EXTRA", "MORE"}));
    DecodedImage image;
    ASSERT_TRUE(DecodeImage(compiler.Output, image));
    ASSERT_EQ(image.Vars.size(), 2u);
    EXPECT_EQ(image.Vars[0].Name, "HOSTVALUE");
    EXPECT_FALSE(image.Vars[1].Exported);
}

TEST(CompilerDriver, EveryCompileStartsFromTheStandardLibraryAlone) {
    TPSPascalCompiler compiler;
    // The first compile registers HostValue and the second does not. If a declaration survived
    // between them, the script's own HostValue would clash with it.
    bool registerHost = true;
    compiler.OnUses = [&](TPSPascalCompiler& sender, const std::string&) {
        // Neither script has a uses clause, so the callback runs once per compile, for SYSTEM, and
        // declares the variable a single time.
        if (registerHost) sender.DeclareVariableByTypeName("HostValue", "Integer");
        return true;
    };
    ASSERT_TRUE(compiler.CompileSource("var x: Integer; begin end."));
    registerHost = false;
    ASSERT_TRUE(compiler.CompileSource("var HostValue: Byte; begin end."));
    // The position 1:5 shows that the hint is about the script's variable, and no hint about x
    // from the first compile remains.
    EXPECT_EQ(AllMessages(compiler), std::vector<std::string>{"[Hint] (1:5): Variable 'HOSTVALUE' never used"});
}

TEST(CompilerDriver, SystemRefusedOrRaisingFailsTheCompile) {
    TPSPascalCompiler compiler;
    // The explicit return type is needed because a body that only throws would be deduced as
    // returning void, which does not fit a callback that returns bool. An exception raised here is
    // turned into an error message, at 1:1 because nothing of the script has been read yet.
    compiler.OnUses = [](TPSPascalCompiler&, const std::string& name) -> bool {
        throw std::runtime_error("host failed in " + name);
    };
    EXPECT_FALSE(compiler.CompileSource("begin end."));
    EXPECT_EQ(AllMessages(compiler), std::vector<std::string>{"[Error] (1:1): host failed in SYSTEM"});

    // For a unit named by the script, the error is placed at its name in the uses clause, here
    // column 6.
    compiler.OnUses = [](TPSPascalCompiler&, const std::string& name) {
        if (name == "BAD") throw std::runtime_error("cannot load BAD");
        return true;
    };
    EXPECT_FALSE(compiler.CompileSource("uses Bad;\nbegin end."));
    EXPECT_EQ(AllMessages(compiler), std::vector<std::string>{"[Error] (1:6): cannot load BAD"});

    // A plain refusal gives no reason of its own, so the compiler reports the unit as an unknown
    // identifier.
    compiler.OnUses = [](TPSPascalCompiler&, const std::string&) { return false; };
    EXPECT_FALSE(compiler.CompileSource("begin end."));
    EXPECT_EQ(AllMessages(compiler), std::vector<std::string>{"[Error] (1:1): Unknown identifier 'SYSTEM'"});
}

TEST(CompilerDriver, ExportCheckSeesEveryScriptProcedureWithItsDeclarationText) {
    TPSPascalCompiler compiler;
    std::vector<std::string> seen;
    compiler.OnExportCheck = [&](TPSPascalCompiler&, TPSInternalProcedure& proc, const std::string& decl) {
        seen.push_back(proc.KeyName + " " + decl);
        return true;
    };
    ASSERT_TRUE(compiler.CompileSource("function F(a: Byte; var b: string): Boolean;\nbegin end;\n"
                                       "procedure P(const x: Integer; out y: Cardinal);\nbegin end;\n"
                                       "begin end."))
        << MessageText(compiler);
    // The text starts with the result type, or 0 for a procedure, followed by one entry per
    // parameter: @ for value and const, ! for var and out. Types appear under their resolved
    // names, so Integer is written as LONGINT and Cardinal as LONGWORD. The main procedure is
    // passed to the check as well.
    EXPECT_EQ(seen, (std::vector<std::string>{"!MAIN 0", "F BOOLEAN @BYTE !STRING", "P 0 @LONGINT !LONGWORD"}));

    // A refusal fails the compile without adding a message, so a host that wants the user to see a
    // reason has to report it itself.
    compiler.OnExportCheck = [](TPSPascalCompiler&, TPSInternalProcedure& proc, const std::string&) {
        return proc.KeyName != "P";
    };
    EXPECT_FALSE(compiler.CompileSource("procedure P; begin end; begin end."));
    EXPECT_EQ(compiler.GetMessageCount(), 0u);
    EXPECT_TRUE(compiler.Output.empty());
}

TEST(CompilerDriver, OutputCallbacksAndCleanup) {
    TPSPascalCompiler compiler;
    int cleanups = 0;
    compiler.OnBeforeCleanup = [&](TPSPascalCompiler& sender) {
        ++cleanups;
        EXPECT_TRUE(sender.IsCompiling());  // the declarations are still there
        return false;                       // ignored
    };
    // Refusing at this point also fails the compile silently and leaves the output empty, although
    // the script itself compiled without an error.
    compiler.OnBeforeOutput = [](TPSPascalCompiler&) { return false; };
    EXPECT_FALSE(compiler.CompileSource("begin end."));
    EXPECT_EQ(compiler.GetMessageCount(), 0u);
    EXPECT_TRUE(compiler.Output.empty());
    // This text fails in the parser, and the cleanup still runs, which makes two calls so far.
    EXPECT_FALSE(compiler.CompileSource("begin"));
    EXPECT_EQ(cleanups, 2);

    // With no callback set, nothing stands in the way of the output. The third cleanup has already
    // run when the image and the debug data are fetched.
    compiler.OnBeforeOutput = nullptr;
    ASSERT_TRUE(compiler.CompileSource("begin end."));
    std::string image;
    EXPECT_TRUE(compiler.GetByteCode(image));
    EXPECT_EQ(image, compiler.Output);
    std::string debug;
    EXPECT_TRUE(compiler.GetDebugInfo(debug));
    EXPECT_EQ(cleanups, 3);
}

TEST(CompilerDriver, AnExceptionOutsideOnUsesPassesOutAfterTheCleanup) {
    TPSPascalCompiler compiler;
    bool cleaned = false;
    // The assignment is also the return value, so this records the call and returns true.
    compiler.OnBeforeCleanup = [&](TPSPascalCompiler&) { return cleaned = true; };
    // Unlike an exception from OnUses, this one is not turned into a message. It leaves
    // CompileSource unchanged, but only after the cleanup has run and the compiler has left its
    // compiling state.
    compiler.OnExportCheck = [](TPSPascalCompiler& sender, TPSInternalProcedure&, const std::string&) -> bool {
        sender.DeclareType("Late", "Integer");  // works: a compile is running
        throw std::logic_error("host fault");
    };
    EXPECT_THROW(compiler.CompileSource("begin end."), std::logic_error);
    EXPECT_TRUE(cleaned);
    EXPECT_FALSE(compiler.IsCompiling());
    // The registration interface refuses work between compiles.
    EXPECT_THROW(compiler.DeclareType("Late", "Integer"), EPSCompilerException);
}

TEST(CompilerDriver, AScanErrorIsReportedOnce) {
    TPSPascalCompiler compiler;
    // The error is placed where the comment opens, not at the end of the text where the scanner
    // ran out. The unused variable s gives no hint here, since the compile stops at the error.
    EXPECT_FALSE(compiler.CompileSource("var s: string;\n{ never closed"));
    EXPECT_EQ(AllMessages(compiler), std::vector<std::string>{"[Error] (2:1): Comment error"});
}

TEST(CompilerDriver, ExportDeclarationText) {
    TPSPascalCompiler compiler;
    // No compile is running, so the lists are created by hand first and the standard types
    // declared into them. Without these two steps the lookups below would have no types to find.
    compiler.CreateDeclarationLists();
    compiler.DeclareStandardTypes();
    TPSParametersDecl header;
    // A heading with neither a result nor parameters is just the 0 that stands for no result.
    EXPECT_EQ(BuildExportDeclText(header), "0");
    header.ResultType = compiler.LookupType("Integer");
    TPSParameterDecl* p = header.AddParam();
    p->ParamType = compiler.LookupType("Cardinal");
    p->ParamMode = pmOut;
    // The mode of this parameter is left at its default, which is written with @ like a value
    // parameter.
    p = header.AddParam();
    p->ParamType = compiler.LookupType("Char");
    EXPECT_EQ(BuildExportDeclText(header), "LONGINT !LONGWORD @CHAR");
}

}  // namespace
