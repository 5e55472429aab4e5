/*
 * Compiles small whole programs and checks how the compiler treats their declarations: which forms
 * it accepts, what the first error says and where, and what ends up in the model, the debug data
 * and the image. A table covers the accepted and refused forms. The fixture looks into the compile
 * model from the OnBeforeOutput callback, while the compile is still under way. The remaining
 * tests hook other callbacks of the compiler to watch or change line records, variable notices and
 * external routines, and then compare the results byte by byte or through the parsers.
 */
#include "script/compiler/procedure_declarations.h"

#include "compile_helpers.h"
#include "script/compiler/compiler_driver.h"
#include "script/vm/debug_info.h"
#include "script/vm/image_format.h"
#include "script/vm/instruction_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DeclarationCase {
    // The whole script; "\n" in it starts a new row for the places in the error text.
    const char* text;
    // The place is that of the token at which the compiler gave up, which can lie behind the
    // cause. In "procedure P(a: Nothing)" the unknown type is reported at 1:23, the closing
    // parenthesis, and a forward mismatch is reported after the complete heading. Duplicate
    // routines and labels are quoted in upper case, while duplicate parameters, variables and
    // constants are quoted as written.
    const char* error;  // first error, "" when the script compiles
};

// Each script is a whole program, so every declaration is seen in the
// place the driver gives it.
const DeclarationCase kDeclarationCases[] = {
    // procedures and functions
    {"procedure P; forward;\nprocedure P; begin end;\nbegin end.", ""},
    {"procedure P(a: Integer); forward;\nprocedure P(b: LongInt); begin end;\nbegin end.", ""},
    {"procedure P; forward;\nprocedure P; forward;\nbegin end.", "[Error] (2:14): 'BEGIN' expected"},
    {"procedure P(a: Integer); forward;\nprocedure P(a: Byte); begin end;\nbegin end.",
     "[Error] (2:23): Forward Parameter Mismatch"},
    {"function F: Integer; forward;\nprocedure F; begin end;\nbegin end.", "[Error] (2:14): Forward Parameter Mismatch"},
    {"procedure P; begin end;\nprocedure p; begin end;\nbegin end.", "[Error] (2:11): Duplicate identifier 'P'"},
    {"var Clash: Integer;\nprocedure clash; begin end;\nbegin end.", "[Error] (2:11): Duplicate identifier 'CLASH'"},
    {"type TThing = Byte;\nfunction tthing: Byte; begin end;\nbegin end.",
     "[Error] (2:10): Duplicate identifier 'TTHING'"},
    {"const K = 1;\nprocedure k; begin end;\nbegin end.", "[Error] (2:11): Duplicate identifier 'K'"},
    {"procedure Result; begin end;\nbegin end.", "[Error] (1:11): Duplicate identifier 'RESULT'"},
    {"procedure IntToStr; begin end;\nbegin end.", ""},  // a registered routine not yet called
    {"procedure P(p: Integer); begin end;\nbegin end.", "[Error] (1:13): Duplicate identifier 'p'"},
    {"procedure P(a, a: Integer); begin end;\nbegin end.", "[Error] (1:16): Duplicate identifier 'a'"},
    {"procedure P(a: Integer; var A: Byte); begin end;\nbegin end.", "[Error] (1:29): Duplicate identifier 'A'"},
    {"function F(result: Integer): Byte; begin end;\nbegin end.", "[Error] (1:12): Duplicate identifier 'result'"},
    {"procedure P(a Integer); begin end;\nbegin end.", "[Error] (1:15): colon (':') expected"},
    {"procedure P(a: Integer, b: Byte); begin end;\nbegin end.", "[Error] (1:23): Semicolon (';') expected"},
    {"procedure P(a: Nothing); begin end;\nbegin end.", "[Error] (1:23): Unknown type 'Nothing'"},
    {"procedure P(); begin end;\nbegin end.", ""},
    {"procedure P(,); begin end;\nbegin end.", "[Error] (1:13): Identifier expected"},
    {"procedure ; begin end;\nbegin end.", "[Error] (1:11): Identifier expected"},
    {"function F Integer; begin end;\nbegin end.", "[Error] (1:12): colon (':') expected"},
    {"procedure P begin end;\nbegin end.", "[Error] (1:13): Semicolon (';') expected"},
    {"procedure P; export; begin end;\nbegin end.", ""},
    {"procedure P; export begin end;\nbegin end.", "[Error] (1:21): Semicolon (';') expected"},
    {"procedure P;\nconst C = 1;\nbegin end;\nbegin end.", "[Error] (2:1): 'BEGIN' expected"},
    {"procedure P;\ntype T = Byte;\nbegin end;\nbegin end.", "[Error] (2:1): 'BEGIN' expected"},
    {"procedure Outer;\nprocedure Inner; begin end;\nbegin end;\nbegin end.", "[Error] (2:1): 'BEGIN' expected"},
    {"procedure P(x: Integer); external 'lib_function';\nbegin end.", "[Error] (1:26): Semicolon (';') expected"},
    {"[Marker(1)] procedure P; begin end;\nbegin end.", "[Error] (1:2): Unknown identifier ''"},
    // variables
    {"var a, A: Integer;\nbegin end.", "[Error] (1:8): Duplicate identifier 'A'"},
    {"var a: Integer;\nvar A: Byte;\nbegin end.", "[Error] (2:5): Duplicate identifier 'A'"},
    {"var x, : Integer;\nbegin end.", "[Error] (1:8): Identifier expected"},
    {"var : Integer;\nbegin end.", "[Error] (1:5): Identifier expected"},
    {"var x Integer;\nbegin end.", "[Error] (1:7): colon (':') expected"},
    {"var x: Integer = 5;\nbegin end.", "[Error] (1:16): Semicolon (';') expected"},
    {"var x: Integer\nbegin end.", "[Error] (2:1): Semicolon (';') expected"},
    {"var Result: Integer;\nbegin end.", "[Error] (1:5): Duplicate identifier 'Result'"},
    {"const C = 2;\nvar c: Integer;\nbegin end.", "[Error] (2:5): Duplicate identifier 'c'"},
    {"procedure P; begin end;\nvar p: Integer;\nbegin end.", "[Error] (2:5): Duplicate identifier 'p'"},
    {"type Word2 = Word;\nvar Word2: Byte;\nbegin end.", ""},  // types are not searched
    {"var Shadow: Integer;\nprocedure P;\nvar shadow: Byte;\nbegin end;\nbegin end.", ""},
    {"procedure P(a: Integer);\nvar A: Byte;\nbegin end;\nbegin end.", "[Error] (2:5): Duplicate identifier 'A'"},
    {"procedure P;\nvar x: Byte;\nvar X: Word;\nbegin end;\nbegin end.", "[Error] (3:5): Duplicate identifier 'X'"},
    {"procedure P;\nvar p: Byte;\nbegin end;\nbegin end.", "[Error] (2:5): Duplicate identifier 'p'"},
    // constants
    {"const X = 5;\nconst X = 6;\nbegin end.", "[Error] (2:7): Duplicate identifier 'X'"},
    {"const X = 5; x = 6;\nbegin end.", "[Error] (1:14): Duplicate identifier 'x'"},
    {"type TC = Byte;\nconst TC = 1;\nbegin end.", ""},  // types are not searched
    {"var V: Byte;\nconst v = 1;\nbegin end.", "[Error] (2:7): Duplicate identifier 'v'"},
    {"const X: Integer = 5;\nbegin end.", "[Error] (1:8): is ('=') expected"},
    {"const X = 5\nbegin end.", "[Error] (2:1): Semicolon (';') expected"},
    {"const = 5;\nbegin end.", "[Error] (1:7): Identifier expected"},
    {"const Big = 3 * (4 + 5); Text = 'ab' + 'c';\nbegin end.", ""},
    // labels
    {"label L1 L2;\nbegin end.", "[Error] (1:10): comma (',') expected"},
    {"label L1, l1;\nbegin end.", "[Error] (1:11): Duplicate identifier 'L1'"},
    {"var V: Byte;\nlabel v;\nbegin end.", "[Error] (2:7): Duplicate identifier 'V'"},
    {"label ;\nbegin end.", "[Error] (1:7): Identifier expected"},
    {"procedure P(a: Byte);\nlabel A;\nbegin end;\nbegin end.", "[Error] (2:7): Duplicate identifier 'A'"},
    {"procedure P;\nlabel p;\nbegin end;\nbegin end.", "[Error] (2:7): Duplicate identifier 'P'"},
};

TEST(ProcedureDeclarations, DeclarationFormsAndTheirErrors) {
    // One compiler handles all the scripts in turn, so a name or message that outlived its compile
    // would disturb the cases after it.
    TPSPascalCompiler compiler;
    for (const auto& c : kDeclarationCases) {
        SCOPED_TRACE(c.text);
        const bool ok = compiler.CompileSource(c.text);
        EXPECT_EQ(FirstError(compiler), c.error);
        // The return value has to agree with the messages: success exactly when no error is
        // expected. Hints, such as the one for an unused local, do not make a compile fail.
        EXPECT_EQ(ok, *c.error == '\0') << MessageText(compiler);
    }
}

// A compile that is stopped by the host's export check at the end, so
// that the model can be inspected before it is freed.
class DeclarationModel : public ::testing::Test {
protected:
    DeclarationModel() {
        // Called once the script has been compiled without errors and while the model still
        // exists. It looks up inspect at the time of the call, so a test can set a new inspection
        // before each compile.
        compiler.OnBeforeOutput = [this](TPSPascalCompiler& sender) {
            inspect(*sender.Model);
            // True lets the compile go on to its output, so CompileSource can still succeed.
            return true;
        };
    }
    // Does nothing until a test replaces it, because calling an empty std::function would throw.
    std::function<void(TPSCompileModel&)> inspect = [](TPSCompileModel&) {};
    TPSPascalCompiler compiler;
};

TEST_F(DeclarationModel, VariablesConstantsAndLabelsAsDeclared) {
    bool seen = false;
    inspect = [&](TPSCompileModel& model) {
        seen = true;
        ASSERT_EQ(model.VarList.size(), 3u);
        const TPSVar& b = *model.VarList[1];
        EXPECT_EQ(b.DisplayName, "Beta");
        EXPECT_EQ(b.KeyName, "BETA");
        EXPECT_EQ(b.VarType, compiler.LookupType("LongInt"));
        EXPECT_EQ(b.SourceRow, 2u);
        EXPECT_EQ(b.SourceCol, 5u);  // the group's first name
        EXPECT_NE(b.VarType->ImageTypeNumber, NoImageTypeNumber);
        EXPECT_TRUE(model.VarList[2]->VarType->IsUsed);

        TPSConstant* k = model.LookupConstant("LIMIT");
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->DisplayName, "Limit");
        EXPECT_EQ(k->ConstValue->S32, 42);
        EXPECT_EQ(k->SourceRow, 4u);
        EXPECT_EQ(k->SourceCol, 7u);
        EXPECT_EQ(model.LookupConstant("GREETING")->ConstValue->Text.view(), "hi there");

        auto* main = dynamic_cast<TPSInternalProcedure*>(model.ProcList[0].get());
        ASSERT_EQ(main->LabelList.StringCount(), 2u);
        const std::string entry = main->LabelList.StringAt(1);
        EXPECT_EQ(entry.substr(0, 4), std::string(4, '\xFF'));
        EXPECT_EQ(LabelEntryHash(entry), ComputeNameHash("SECOND"));
        EXPECT_EQ(LabelEntryName(entry), "SECOND");
    };
    // The labels are never placed: the compile ends with the first one.
    EXPECT_FALSE(compiler.CompileSource("var Alpha,\n    Beta: Integer; Gamma: array of Byte;\n"
                                        "label First, second;\nconst Limit = 40 + 2; Greeting = 'hi ' + 'there';\n"
                                        "begin end."));
    // A label that is declared but not placed is an error, and it is found before OnBeforeOutput
    // would be called.
    EXPECT_NE(FirstError(compiler).find("Label 'FIRST' not set"), std::string::npos);
    EXPECT_FALSE(seen);

    inspect = [&](TPSCompileModel& model) {
        seen = true;
        ASSERT_EQ(model.VarList.size(), 3u);
        // Variables stand in the list in the order of declaration, across groups: Alpha, Beta,
        // Gamma.
        EXPECT_EQ(model.VarList[2]->DisplayName, "Gamma");
    };
    ASSERT_TRUE(compiler.CompileSource("var Alpha,\n    Beta: Integer; Gamma: array of Byte;\n"
                                       "const Limit = 40 + 2; Greeting = 'hi ' + 'there';\nbegin end."));
    // Without this check a callback that is not called would let the test pass with none of its
    // inspections made.
    EXPECT_TRUE(seen);
}

TEST_F(DeclarationModel, ProceduresTheirHeadersLocalsAndSlotCode) {
    bool seen = false;
    inspect = [&](TPSCompileModel& model) {
        seen = true;
        // Procedure 0 is the main block. Sum has number 1 from its forward heading, although its
        // body comes after Fill, which has number 2.
        ASSERT_EQ(model.ProcList.size(), 3u);
        auto* f = dynamic_cast<TPSInternalProcedure*>(model.ProcList[1].get());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->DisplayName, "Sum");
        EXPECT_EQ(f->KeyName, "SUM");
        EXPECT_FALSE(f->IsForward);
        // The forward heading keeps its place and its parameter names.
        EXPECT_EQ(f->SourceRow, 1u);
        // The body's heading on row 4 calls the parameters x, y and t, but the model keeps a, b
        // and s together with the place on row 1.
        EXPECT_EQ(f->SourceCol, 10u);
        const TPSParametersDecl& h = *f->ParamHeader;
        ASSERT_EQ(h.ParamCount(), 3u);
        EXPECT_EQ(h.ParamAt(0)->DisplayName, "a");
        EXPECT_EQ(h.ParamAt(1)->ParamMode, pmIn);
        // The parameter b itself stands at column 17; it gets the column of a, because both are
        // declared in one group.
        EXPECT_EQ(h.ParamAt(1)->SourceCol, 14u);  // the group's first name
        EXPECT_EQ(h.ParamAt(2)->ParamMode, pmInOut);
        EXPECT_EQ(h.ParamAt(2)->ParamType, compiler.LookupType("string"));
        EXPECT_EQ(h.ResultType, compiler.LookupType("LongInt"));  // the alias resolved

        // Each local's stack slot: OpPushType and its type number.
        ASSERT_EQ(f->LocalVarCount(), 2u);
        std::string slots;
        for (const auto& local : f->LocalVars) {
            slots.push_back(char(OpPushType));
            // Takes the four bytes of the number as they lie in memory, so the expected code has
            // the byte order of the machine that runs the test. Each local needs 1 + 4 bytes,
            // which makes 10 for the two.
            slots += std::string(reinterpret_cast<const char*>(&local->VarType->ImageTypeNumber), 4);
        }
        // The slots come first in the routine's code, in the order of the declarations, before
        // anything the body does.
        EXPECT_EQ(f->Code.substr(0, slots.size()), slots);

        auto* p = dynamic_cast<TPSInternalProcedure*>(model.ProcList[2].get());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->ParamHeader->ParamAt(0)->ParamMode, pmOut);
        EXPECT_EQ(p->ParamHeader->ParamAt(1)->ParamMode, pmIn);  // const
    };
    ASSERT_TRUE(compiler.CompileSource("function Sum(a, b: Integer; var s: string): Integer; forward;\n"
                                       "procedure Fill(out r: Byte; const c: Char);\nbegin end;\n"
                                       "function Sum(x, y: Integer; var t: string): Integer;\n"
                                       "var total: Integer; text: string;\nbegin end;\n"
                                       "begin end."))
        << MessageText(compiler);
    EXPECT_TRUE(seen);
    // The unused locals are reported first, then Result at the function's name in the forward
    // heading, 1:10. The parameters a, b and s are not used either, yet they get no hint.
    EXPECT_EQ(AllMessages(compiler), (std::vector<std::string>{
                                         "[Hint] (5:5): Variable 'TOTAL' never used",
                                         "[Hint] (5:21): Variable 'TEXT' never used",
                                         "[Hint] (1:10): Variable 'Result' never used",
                                     }));
}

TEST(ProcedureDebugRecords, ProcedureRecordAndStatementPositions) {
    TPSPascalCompiler compiler;
    std::vector<uint32_t> writeLineAsked;
    // Asked for each position before it is recorded; returning false keeps that position out of
    // the debug data.
    compiler.OnWriteLine = [&](TPSPascalCompiler&, uint32_t position) {
        writeLineAsked.push_back(position);
        // The first three lines take 36 + 16 + 6 characters, so F's "end" is at 58. With 5 more
        // for its own line and 13 for the line of G, the last line starts at 76 and its "end" is
        // at 82.
        return position != 82;  // the main block's end is not recorded
    };
    ASSERT_TRUE(compiler.CompileSource("function F(a, b: Integer): Integer;\nvar c: Integer;\nbegin\nend;\n"
                                       "var G: Byte;\nbegin end."))
        << MessageText(compiler);
    // The record of F (procedure 1), its closing end, then the names.
    std::string expected;
    AppendDebugProcRecord(expected, 1, true, std::vector<std::string>{"a", "b"}, std::vector<std::string>{"c"});
    // Only the start is compared, since F's position and the names follow in the same output. No
    // record of the main block comes first, because its only position was refused.
    EXPECT_EQ(compiler.DebugOutput.substr(0, expected.size()), expected);
    // The length 25 is given because the bytes contain NULs. The literal is split before "b"
    // because a hex escape takes in every hex digit after it, so "\x01b" would be read as a single
    // character.
    EXPECT_EQ(expected, std::string("\x02\x01\0\0\0Result\x01" "a\x01" "b\x01\0\x03\x01\0\0\0c\x01\0", 25));
    TDebugInfo info;
    // The 2 is the number of procedures, the main block and F. The main block's name comes back
    // empty.
    ASSERT_EQ(ParseDebugInfo(compiler.DebugOutput, 2, info), DebugParseResult::Complete);
    EXPECT_EQ(info.ProcNames, (std::vector<std::string>{"", "F"}));
    EXPECT_EQ(info.GlobalNames, std::vector<std::string>{"G"});
    const TFunctionInfo* f = info.FunctionOf(1);
    ASSERT_NE(f, nullptr);
    // In a function Result comes before the parameters, while the locals have a list of their own.
    EXPECT_EQ(f->SlotNames, (std::vector<std::string>{"Result", "a", "b"}));
    EXPECT_EQ(f->LocalNames, std::vector<std::string>{"c"});
    ASSERT_EQ(f->Positions.size(), 1u);
    // At the body's end: after the slot code of c, on row 4.
    EXPECT_EQ(f->Positions[0], (TPositionData{"", 5, 4, 1, 58}));
    // The main block has no record at all, since its only position was refused by the callback
    // above.
    EXPECT_EQ(info.FunctionOf(0), nullptr);
    EXPECT_EQ(writeLineAsked.size(), 2u);
}

TEST(ProcedureDebugRecords, TranslatedPositionsCarryTheirFile) {
    TPSPascalCompiler compiler;
    // All four values are passed by reference, and what the callback leaves in them goes into the
    // debug data.
    compiler.OnTranslateLineInfo = [](TPSPascalCompiler&, uint32_t& position, uint32_t& row, uint32_t& column,
                                      std::string& file) {
        file = "inc.qmk";
        row += 100;
        column += 1;
        position = 7;
    };
    ASSERT_TRUE(compiler.CompileSource("begin\n  end."));
    TDebugInfo info;
    ASSERT_EQ(ParseDebugInfo(compiler.DebugOutput, 1, info), DebugParseResult::Complete);
    ASSERT_NE(info.FunctionOf(0), nullptr);
    // The "end" stands at 2:3 in the script; the callback turns that into row 102 and column 4,
    // and replaces the position by 7. The code offset 0 is not passed to the callback and stays as
    // it is.
    EXPECT_EQ(info.FunctionOf(0)->Positions, std::vector<TPositionData>{(TPositionData{"inc.qmk", 0, 102, 4, 7})});
}

TEST(ProcedureNotifications, EveryParameterAndVariableIsAnnounced) {
    TPSPascalCompiler compiler;
    std::vector<std::string> told;
    compiler.OnUseVariable = [&](TPSPascalCompiler&, TPSVariableType kind, int32_t varNo, int32_t procNo,
                                 uint32_t position, const std::string& param) {
        // The last argument is empty for each of these declarations.
        EXPECT_TRUE(param.empty());
        // Written as kind:variable:procedure@position. For example "0:1:-1@8" is the second
        // global, g2, at offset 8, with -1 as it belongs to no procedure. In "1:2:1@38" the
        // parameter b of F is at 18 + 20 = 38, where 18 is the offset at which the second line
        // starts.
        told.push_back(std::to_string(kind) + ":" + std::to_string(varNo) + ":" + std::to_string(procNo) + "@" +
                       std::to_string(position));
    };
    ASSERT_TRUE(compiler.CompileSource("var g1, g2: Byte;\n"          // 0..17
                                       "function F(a: Byte; b, c: Char): Byte;\n"  // 18..
                                       "var l: Byte;\nbegin end;\n"
                                       "procedure P(x: Byte); begin end;\n"
                                       "var g3: Byte;\nbegin end."))
        << MessageText(compiler);
    // The procedure number of a parameter is the count of procedures so far
    // (the one being declared is not in the list yet); of a local, that of
    // its routine.
    EXPECT_EQ(told, (std::vector<std::string>{
                        "0:0:-1@4", "0:1:-1@8",          // globals
                        "1:1:1@29", "1:2:1@38", "1:3:1@41",  // F's parameters count from 1
                        "2:0:1@61",                         // F's local
                        "1:0:2@93",                         // P's parameter counts from 0
                        "0:2:-1@118",
                    }));
}

TEST(ProcedureExternal, TheHostSuppliesTheRoutine) {
    TPSPascalCompiler compiler;
    std::string seenName, seenText;
    uint32_t seenParams = 0;
    // Setting this callback is what makes "external" part of the language: in the table above,
    // where it is not set, the same word leads to "Semicolon (';') expected".
    compiler.OnExternalProc = [&](TPSPascalCompiler&, TPSParametersDecl& header, const std::string& name,
                                  const std::string& text) -> TPSRegProc* {
        seenName = name;
        seenText = text;
        seenParams = header.ParamCount();
        // Refuses the routine; the values seen are stored before this, so they are recorded for
        // refused routines too.
        if (text == "refused") return nullptr;
        // Created with new and handed to the compiler by the return; this test keeps no pointer to
        // it and does not delete it.
        auto* reg = new TPSRegProc();
        reg->SetRegProcName(name);
        reg->DisplayName = "Ext";
        // Gives the routine the parameters that the script declared, so the two headings agree.
        reg->ParamHeader->AssignParamHeader(header);
        return reg;
    };
    ASSERT_TRUE(compiler.CompileSource("procedure Ext(x: Integer; y: Byte); external 'lib_function';\nbegin end."))
        << MessageText(compiler);
    // The name arrives in upper case although the script writes "Ext", while the text after
    // "external" arrives unchanged.
    EXPECT_EQ(seenName, "EXT");
    EXPECT_EQ(seenText, "lib_function");
    EXPECT_EQ(seenParams, 2u);
    DecodedImage image;
    ASSERT_TRUE(DecodeImage(compiler.Output, image));
    ASSERT_EQ(image.Procs.size(), 2u);
    // The entry follows the main block's and is found by the routine's name, not by the text
    // "lib_function".
    EXPECT_EQ(image.Procs[1], ImageProcEntry::NativeByName("EXT"));

    EXPECT_FALSE(compiler.CompileSource("procedure Ext; external 'refused';\nbegin end."));
    // A refusal is an error with an empty text, placed at the token after the declaration, here
    // the "begin" on row 2.
    EXPECT_EQ(AllMessages(compiler), std::vector<std::string>{"[Error] (2:1): "});
    EXPECT_FALSE(compiler.CompileSource("procedure Ext; external lib;\nbegin end."));
    // The word after "external" has to be a string literal; the identifier lib is reported where
    // it starts, at column 25.
    EXPECT_EQ(FirstError(compiler), "[Error] (1:25): String Expected");
    EXPECT_FALSE(compiler.CompileSource("procedure Ext; external 'x'\nbegin end."));
    // The missing semicolon is noticed only at the next token, so the place is the start of row 2
    // and not the end of row 1.
    EXPECT_EQ(FirstError(compiler), "[Error] (2:1): Semicolon (';') expected");
}

}  // namespace
