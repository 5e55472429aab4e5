// Whole scripts compiled and their images loaded into the executer: what
// the compiler writes, the loader must take.
#include "compile_helpers.h"
#include "load_helpers.h"
#include "script/vm/debug_info.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LoadCase {
    const char* name;
    const char* text;
};

const LoadCase kDeclarationScripts[] = {
    {"records and arrays",
     "program Shapes;\n"
     "type\n"
     "  TPoint = record x, y: Integer; end;\n"
     "  TPolygon = record name: string; corners: array of TPoint; closed: Boolean; end;\n"
     "  TGrid = array[0..9] of array[1..3] of Byte;\n"
     "  TKind = (kNone, kRock, kGem, kWall);\n"
     "  TKinds = set of TKind;\n"
     "var\n"
     "  shapes: array of TPolygon;\n"
     "  grid: TGrid;\n"
     "  seen: TKinds;\n"
     "  origin: TPoint;\n"
     "begin end."},
    {"procedures, functions and parameters",
     "const Limit = 10; Title = 'Level ' + 'one';\n"
     "function Clamp(value, low, high: Integer): Integer;\nbegin end;\n"
     "procedure Swap(var a, b: string);\nvar t: string;\nbegin end;\n"
     "procedure Fill(out dest: array of Byte; const count: Cardinal);\nbegin end;\n"
     "function Name(index: Byte): string;\nvar parts: array of string; i: Integer;\nbegin end;\n"
     "begin end."},
    {"forward declarations and every scalar type",
     "procedure Later(a: Int64; b: Single; c: Double; d: Extended; e: Currency); forward;\n"
     "function Pick(c: Char; w: WideChar; s: WideString; v: Variant; p: PChar): ShortInt; forward;\n"
     "procedure Later(a: Int64; b: Single; c: Double; d: Extended; e: Currency);\nbegin end;\n"
     "function Pick(c: Char; w: WideChar; s: WideString; v: Variant; p: PChar): ShortInt;\nbegin end;\n"
     "var small: SmallInt; word: Word; long: LongBool;\n"
     "begin end."},
    {"procedural types",
     "type\n"
     "  TVisit = procedure(var count: Integer; const name: string);\n"
     "  TTest = function(x: Byte): Boolean;\n"
     "var onVisit: TVisit; tests: array[1..4] of TTest;\n"
     "begin end."},
};

TEST(CompileAndLoad, DeclarationScriptsLoad) {
    TPSPascalCompiler compiler;
    for (const auto& c : kDeclarationScripts) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(compiler.CompileSource(c.text)) << MessageText(compiler);
        std::string image, debug;
        ASSERT_TRUE(compiler.GetByteCode(image));
        ASSERT_TRUE(compiler.GetDebugInfo(debug));
        const LoadedImage loaded = LoadIntoExecuter(image);
        ASSERT_TRUE(loaded.Loaded) << loaded.Error << " " << loaded.ErrorParam;
        EXPECT_EQ(loaded.MainProc, 0u);
        TDebugInfo info;
        EXPECT_EQ(ParseDebugInfo(debug, loaded.ProcCount, info), DebugParseResult::Complete);
        EXPECT_EQ(info.ProcNames.size(), loaded.ProcCount);
        EXPECT_EQ(info.GlobalNames.size(), loaded.GlobalCount);
    }
}

TEST(CompileAndLoad, HostTypesAndVariablesAreFoundByName) {
    TPSPascalCompiler compiler;
    compiler.OnUses = [](TPSPascalCompiler& sender, const std::string& name) {
        if (name != "SYSTEM") return false;
        TPSType* info = sender.DeclareType("LevelInfo", "record name: string; size: array[0..1] of Integer; end");
        info->IsExported = true;  // the host looks its run-time record up by name
        sender.DeclarePointerVariableOfType("level", info);
        sender.DeclareVariableByTypeName("counter", "Integer");
        return true;
    };
    ASSERT_TRUE(compiler.CompileSource("procedure Work(var l: LevelInfo);\nbegin end;\nbegin end."))
        << MessageText(compiler);
    const LoadedImage loaded = LoadIntoExecuter(compiler.Output, {"LevelInfo", "level", "COUNTER", "work"});
    ASSERT_TRUE(loaded.Loaded) << loaded.Error << " " << loaded.ErrorParam;
    EXPECT_GE(loaded.TypeIndexes[0], 0);
    EXPECT_EQ(loaded.GlobalIndexes[1], 0);
    EXPECT_EQ(loaded.GlobalIndexes[2], 1);
    EXPECT_EQ(loaded.ProcIndexes[3], 1);
}

}  // namespace
