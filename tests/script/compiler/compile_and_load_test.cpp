// Whole scripts compiled and their images loaded into the executer: what
// the compiler writes, the loader must take.
#include "compile_helpers.h"
#include "load_helpers.h"
#include "script/vm/debug_info.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One complete script, with a name that identifies it in a failure message.
struct LoadCase {
    const char* name;
    const char* text;
};

// Scripts with empty bodies, so that what they put into the image is mainly types, globals and
// routine headings: nested arrays, sets, records within arrays, parameter modes, forward
// declarations and procedural types.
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

// Scripts with real statements, whose jumps, calls, temporaries and exception blocks the loader
// has to accept. The tests look only at the results of compiling and loading, so the division by
// hits and the raised exception matter as code, not for what they would do when run.
const LoadCase kStatementScripts[] = {
    {"records, arrays and strings",
     "type\n"
     "  TPoint = record x, y: Integer; end;\n"
     "  TPath = record name: string; points: array of TPoint; end;\n"
     "var path: TPath; grid: array[1..4] of array[1..4] of Byte; i, j: Integer; text: string;\n"
     "begin\n"
     "  path.name := 'zigzag';\n"
     "  SetArrayLength(path.points, 3);\n"
     "  for i := 0 to GetArrayLength(path.points) - 1 do begin\n"
     "    path.points[i].x := i * 2;\n"
     "    path.points[i].y := -i;\n"
     "  end;\n"
     "  for i := 1 to 4 do\n"
     "    for j := 1 to 4 do grid[i][j] := i + j;\n"
     "  text := path.name + ' has ' + IntToStr(GetArrayLength(path.points)) + ' points';\n"
     "  if Copy(text, 1, 3) = 'zig' then Delete(text, 1, 3) else Insert('x', text, Pos('a', text));\n"
     "end."},
    {"procedures, functions, var parameters and results",
     "function Clamp(value, low, high: Integer): Integer;\n"
     "begin\n"
     "  if value < low then Result := low\n"
     "  else if value > high then Result := high\n"
     "  else Result := value;\n"
     "end;\n"
     "procedure Swap(var a, b: string);\nvar t: string;\nbegin t := a; a := b; b := t; end;\n"
     "procedure Count(out total: Integer; const items: array of Integer);\n"
     "var i: Integer;\nbegin\n  total := 0;\n  for i := 0 to GetArrayLength(items) - 1 do total := total + items[i];\nend;\n"
     "function Fact(n: Integer): Int64;\nbegin\n  if n <= 1 then Result := 1 else Result := n * Fact(n - 1);\nend;\n"
     "var a, b: string; n: Integer; big: Int64;\n"
     "begin\n"
     "  a := 'left'; b := 'right';\n"
     "  Swap(a, b);\n"
     "  n := Clamp(42, 0, 10);\n"
     "  big := Fact(12);\n"
     "  Count(n, [1, 2, 3]);\n"
     "end."},
    {"loops, case, labels and exceptions",
     "type TKind = (kNone, kRock, kGem);\n"
     "var k: TKind; i, hits: Integer; s: string;\n"
     "label done;\n"
     "begin\n"
     "  hits := 0;\n"
     "  i := 0;\n"
     "  repeat\n"
     "    i := i + 1;\n"
     "    case i mod 3 of\n"
     "      0: k := kNone;\n"
     "      1: k := kRock;\n"
     "    else k := kGem;\n"
     "    end;\n"
     "    if k = kGem then hits := hits + 1;\n"
     "  until i >= 20;\n"
     "  if hits > 5 then goto done;\n"
     "  while hits > 0 do begin hits := hits - 1; if hits = 2 then Break; end;\n"
     "done:\n"
     "  s := '';\n"
     "  try\n"
     "    s := IntToStr(10 div hits);\n"
     "  except\n"
     "    s := 'failed';\n"
     "  end;\n"
     "  try\n"
     "    RaiseException(erCustomError, 'stop');\n"
     "  finally\n"
     "    s := s + '.';\n"
     "  end;\n"
     "end."},
};

// A failed ASSERT returns from this function only, so the caller's loop goes on to the next
// script.
void compileAndLoad(TPSPascalCompiler& compiler, const LoadCase& c) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(compiler.CompileSource(c.text)) << MessageText(compiler);
    std::string image, debug;
    // The image and the debug data are fetched separately, and both belong to the compile just
    // made, so they must be taken before the compiler is given another script.
    ASSERT_TRUE(compiler.GetByteCode(image));
    ASSERT_TRUE(compiler.GetDebugInfo(debug));
    const LoadedImage loaded = LoadIntoExecuter(image);
    ASSERT_TRUE(loaded.Loaded) << loaded.Error << " " << loaded.ErrorParam;
    // The main routine has number 0 even when the script declares other routines before its main
    // block.
    EXPECT_EQ(loaded.MainProc, 0u);
    TDebugInfo info;
    // The parser of the debug data is told the number of routines the loader found, and must reach
    // Complete with that number.
    EXPECT_EQ(ParseDebugInfo(debug, loaded.ProcCount, info), DebugParseResult::Complete);
    // The debug data must hold exactly as many routine and global names as the loaded image has
    // routines and globals, or names and numbers would no longer match.
    EXPECT_EQ(info.ProcNames.size(), loaded.ProcCount);
    EXPECT_EQ(info.GlobalNames.size(), loaded.GlobalCount);
}

TEST(CompileAndLoad, StatementScriptsLoad) {
    // One compiler takes the scripts in turn, so each compile has to start without the last one's
    // declarations. Both the first and the third script declare a global i, for example, which
    // would clash if the first were still there.
    TPSPascalCompiler compiler;
    for (const auto& c : kStatementScripts) compileAndLoad(compiler, c);
}

TEST(CompileAndLoad, DeclarationScriptsLoad) {
    TPSPascalCompiler compiler;
    for (const auto& c : kDeclarationScripts) {
        // The same steps as in compileAndLoad, but written in the test body, where a failed ASSERT
        // ends the whole test and the remaining scripts are not tried.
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
    // Host declarations are added through this callback. The script below has no uses clause, yet
    // its LevelInfo parameter needs the type declared here, so the callback must run for SYSTEM
    // before the script's own declarations are read. Any other unit name is refused.
    compiler.OnUses = [](TPSPascalCompiler& sender, const std::string& name) {
        if (name != "SYSTEM") return false;
        TPSType* info = sender.DeclareType("LevelInfo", "record name: string; size: array[0..1] of Integer; end");
        info->IsExported = true;  // the host looks its run-time record up by name
        // The order of these two declarations fixes the numbers checked below: level becomes
        // global 0 and counter global 1, as the script declares no globals of its own.
        sender.DeclarePointerVariableOfType("level", info);
        sender.DeclareVariableByTypeName("counter", "Integer");
        return true;
    };
    ASSERT_TRUE(compiler.CompileSource("procedure Work(var l: LevelInfo);\nbegin end;\nbegin end."))
        << MessageText(compiler);
    // Each name's place in this list is also its place in the index lists of the result: LevelInfo
    // is at 0, level at 1, COUNTER at 2 and work at 3. COUNTER and work are spelled in another
    // case than their declarations, so the lookup must ignore case.
    const LoadedImage loaded = LoadIntoExecuter(compiler.Output, {"LevelInfo", "level", "COUNTER", "work"});
    ASSERT_TRUE(loaded.Loaded) << loaded.Error << " " << loaded.ErrorParam;
    // Only that the type is found matters here; its number depends on how many types come before
    // it in the image.
    EXPECT_GE(loaded.TypeIndexes[0], 0);
    EXPECT_EQ(loaded.GlobalIndexes[1], 0);
    EXPECT_EQ(loaded.GlobalIndexes[2], 1);
    // The main routine takes 0, so the script's first own routine is 1.
    EXPECT_EQ(loaded.ProcIndexes[3], 1);
}

}  // namespace
