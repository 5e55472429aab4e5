// What the language's statements mean, seen from whole scripts run against
// the program's level: the results a user reads back, not the code.
#include "api_host.h"

#include "script/compiler/compiler.h"
#include "script/vm/array_references.h"
#include "script/vm/native_binding.h"
#include "script/vm/value_storage.h"

#include <string>

namespace {

// Each script writes its results with Mess; the expected text joins them
// with "|".
struct ScriptCase {
    const char* script;
    const char* expected;
};

// A for loop over `type` from `from` to (or down to) `limit`: how many
// passes it makes and the control variable's value after it ends. A loop
// that never ends is cut off after 70000 passes.
struct ForCase {
    const char* type;
    const char* from;
    const char* direction;
    const char* limit;
    const char* expected;  // "<passes> <value after the loop>"
};
constexpr ForCase kForCases[] = {
    {"Byte", "250", "to", "255", "6 0"},
    {"Byte", "0", "to", "255", "256 0"},
    {"Byte", "5", "downto", "0", "6 255"},
    {"Word", "65530", "to", "65535", "6 0"},
    {"Word", "3", "downto", "0", "4 65535"},
    {"ShortInt", "120", "to", "127", "8 -128"},
    {"ShortInt", "-125", "downto", "-128", "4 127"},
    {"SmallInt", "32760", "to", "32767", "8 -32768"},
    {"SmallInt", "-32765", "downto", "-32768", "4 32767"},
    {"Integer", "2147483645", "to", "2147483647", "3 -2147483648"},
    {"LongInt", "-2147483646", "downto", "-2147483648", "3 2147483647"},
    {"Cardinal", "4294967293", "to", "4294967295", "3 0"},
    {"Cardinal", "2", "downto", "0", "3 4294967295"},
    // Away from the limits the value after the loop is one step past it.
    {"Integer", "1", "to", "10", "10 11"},
    {"Integer", "10", "downto", "1", "10 0"},
    {"Integer", "-1", "to", "1", "3 2"},
    // Empty ranges run no pass and leave the start value.
    {"Integer", "5", "to", "4", "0 5"},
    {"Integer", "4", "downto", "5", "0 4"},
    {"Byte", "255", "to", "0", "0 255"},
    {"Byte", "0", "downto", "255", "0 0"},
    {"Cardinal", "4294967295", "to", "0", "0 4294967295"},
    {"ShortInt", "-128", "downto", "127", "0 -128"},
};

TEST_F(ApiHost, ForLoopsEndAfterTheirLastValue) {
    for (const ForCase& c : kForCases) {
        const std::string loop = std::string(c.from) + " " + c.direction + " " + c.limit;
        SCOPED_TRACE(std::string(c.type) + ": " + loop);
        EXPECT_EQ(Output(std::string("var v: ") + c.type + "; n: Integer;\n"
                         "begin\n"
                         "  n := 0;\n"
                         "  for v := " + loop + " do begin n := n + 1; if n = 70000 then Break; end;\n"
                         "  Mess(IntToStr(n) + ' ' + Int64ToStr(v));\n"
                         "end."),
                  c.expected);
    }
}

TEST_F(ApiHost, ForLoopLimitsAreReadBeforeEveryPassInTheControlsType) {
    const ScriptCase cases[] = {
        // A limit of a wider type, at the end of the control's range (a
        // loop that would not end is cut off after 1000 passes).
        {"var b: Byte; n, last: Integer; begin last := 255; n := 0;"
         " for b := 253 to last do begin n := n + 1; if n = 1000 then Break; end; Mess(IntToStr(n)); end.",
         "3"},
        {"var w: Word; n: Integer; last: Int64; begin last := 0; n := 0;"
         " for w := 2 downto last do begin n := n + 1; if n = 1000 then Break; end; Mess(IntToStr(n)); end.",
         "3"},
        // The limit changes while the loop runs.
        {"var i, n, last: Integer; begin last := 10; n := 0;"
         " for i := 1 to last do begin n := n + 1; last := last - 1; end; Mess(IntToStr(n)); end.",
         "5"},
        // The limit is a call, evaluated at every test.
        {"var i, n, calls: Integer;\n"
         "function Limit: Integer; begin calls := calls + 1; Result := 3; end;\n"
         "begin n := 0; calls := 0; for i := 1 to Limit do n := n + i; Mess(IntToStr(n) + ' ' + IntToStr(calls)); end.",
         "6 4"},
        // ... and may resize the array that holds the control variable.
        {"type TPoint = record x, y: Integer; end; var list: array of TPoint; calls: Integer;\n"
         "function Limit: Integer; begin calls := calls + 1; SetArrayLength(list, 10 * calls); Result := 3; end;\n"
         "begin SetArrayLength(list, 1); for list[0].x := 1 to Limit do ; Mess(IntToStr(list[0].x)); end.",
         "4"},
        // Break and Continue at the limit.
        {"var b: Byte; n: Integer; begin n := 0;"
         " for b := 254 to 255 do begin if b = 254 then Continue; n := n + b; end; Mess(IntToStr(n)); end.",
         "255"},
        {"var b: Byte; begin for b := 250 to 255 do if b = 255 then Break; Mess(IntToStr(b)); end.", "255"},
        {"var i, j, n: Integer; begin n := 0;"
         " for i := 1 to 3 do for j := i downto 1 do n := n + 1; Mess(IntToStr(n)); end.",
         "6"},
    };
    ExpectOutputs(cases);
}

TEST_F(ApiHost, TheRightSideIsCompleteBeforeTheDestinationChanges) {
    const ScriptCase cases[] = {
        // A routine called on the right side reads the destination's old value.
        {"var total: Integer;\n"
         "function F: Integer; begin Result := total * 10; end;\n"
         "begin total := 5; total := 1 + F; Mess(IntToStr(total));"
         " total := 5; total := F + total; Mess(IntToStr(total)); end.",
         "51|55"},
        // A function's result is its own, not the variable it is assigned to.
        {"var total: Integer;\n"
         "function Sum(n: Integer): Integer; begin Result := 0; Result := Result + total + n; end;\n"
         "begin total := 5; total := Sum(3); Mess(IntToStr(total)); end.",
         "8"},
        {"var s: string;\n"
         "function Shout: string; begin Result := 'x'; Result := s + '!'; end;\n"
         "begin s := 'b'; s := 'a' + Shout; Mess(s); s := 'c'; s := Shout; Mess(s); end.",
         "ab!|c!"},
        {"function T: Integer; begin Result := level.time * 2; end;\n"
         "begin level.time := 10; level.time := 1 + T; Mess(IntToStr(level.time)); end.",
         "21"},
        // A by-reference parameter may be the very variable the right side reads.
        {"var g: Integer;\n"
         "procedure P(var x: Integer); begin x := 1 + g; end;\n"
         "procedure Q(var x, y: Integer); begin x := 2 * y; end;\n"
         "begin g := 5; P(g); Mess(IntToStr(g)); Q(g, g); Mess(IntToStr(g)); end.",
         "6|12"},
        // Two dynamic arrays may share their elements.
        {"var a, b: array of Integer;\n"
         "begin SetArrayLength(b, 1); b[0] := 5; a := b; a[0] := 1 + b[0]; Mess(IntToStr(b[0])); end.",
         "6"},
        // One variable, one of its parts.
        {"type TPair = record x, y: Integer; end; var p: TPair; i: Integer; list: array[0..2] of Integer;\n"
         "begin p.x := 3; p.y := 4; p.x := p.y + p.x; Mess(IntToStr(p.x));"
         " list[1] := 7; i := 1; i := 1 + list[i]; Mess(IntToStr(i)); end.",
         "7|8"},
        // A destination inside a dynamic array is found after the calls
        // that may resize the array.
        {"type TPoint = record x, y: Integer; end; var list: array of TPoint;\n"
         "function Grow: Integer; begin SetArrayLength(list, 1000); Result := 5; end;\n"
         "begin SetArrayLength(list, 1); list[0].x := Grow + 1; Mess(IntToStr(list[0].x));\n"
         "  SetArrayLength(list, 1); list[0].y := -Grow; Mess(IntToStr(list[0].y));\n"
         "  SetArrayLength(list, 1); list[0].x := Grow; Mess(IntToStr(list[0].x)); end.",
         "6|-5|5"},
        // Locals, results and recursion keep their direct writes.
        {"function Twice(k: Integer): Integer; begin Result := k + k; end;\n"
         "function G: Integer; var loc: Integer; begin loc := 2; loc := loc + Twice(loc); Result := loc; end;\n"
         "function Fib(n: Integer): Integer; begin if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2); end;\n"
         "begin Mess(IntToStr(G)); Mess(IntToStr(Fib(15))); end.",
         "6|610"},
    };
    ExpectOutputs(cases);
}

TEST_F(ApiHost, WithWorksOnTheVariableItself) {
    const ScriptCase cases[] = {
        {"begin level.time := 10; with level do time := time + 1; Mess(IntToStr(level.time)); end.", "11"},
        {"type TPoint = record x, y: Integer; end; TThing = record name: string; pos: TPoint; end;\n"
         "var p: TThing;\n"
         "begin p.pos.x := 4; with p.pos do x := x + 1; with p do name := 'moved'; Mess(p.name + IntToStr(p.pos.x)); end.",
         "moved5"},
        // The index is read once, at the with.
        {"type TPoint = record x, y: Integer; end; var list: array of TPoint; i: Integer;\n"
         "begin SetArrayLength(list, 3); i := 1;\n"
         "  with list[i] do begin i := 2; x := 5; y := x + 1; end;\n"
         "  Mess(IntToStr(list[1].x) + IntToStr(list[1].y) + IntToStr(list[2].x)); end.",
         "560"},
        {"var e: Integer;\n"
         "begin e := CE(1); with element_info[e] do begin e := CE(2); change_page[0].delay_fixed := 41; end;\n"
         "  Mess(IntToStr(element_info[CE(1)].change_page[0].delay_fixed) + ' ' + IntToStr(element_info[CE(2)].change_page[0].delay_fixed)); end.",
         "41 0"},
        // Nested, and names that are no fields found as usual.
        {"var n: Integer;\n"
         "begin level.fieldx := 12; level.time := 3;\n"
         "  with level do with envelope[1] do begin text := 'hi'; xsize := fieldx; n := time; end;\n"
         "  Mess(level.envelope[1].text + IntToStr(level.envelope[1].xsize) + IntToStr(n)); end.",
         "hi123"},
        // Break, Continue and Exit leave the with on the way.
        {"var i: Integer;\n"
         "procedure SetTime; begin with level do begin time := 7; Exit; time := 8; end; end;\n"
         "begin\n"
         "  for i := 0 to 3 do with level.envelope[i] do begin if i = 1 then Continue; if i = 2 then Break; xsize := 9; end;\n"
         "  i := 0; while i < 3 do with level do begin i := i + 1; if i = 2 then Continue; time := time + 10; end;\n"
         "  Mess(IntToStr(level.envelope[0].xsize) + ' ' + IntToStr(level.envelope[1].xsize) + ' ' + IntToStr(level.envelope[2].xsize));\n"
         "  Mess(IntToStr(level.time)); SetTime; Mess(IntToStr(level.time)); end.",
         "9 30 30|" "120|7"},
        // A by-reference parameter: the caller's record.
        {"type TPoint = record x, y: Integer; end; var p: TPoint;\n"
         "procedure Bump(var q: TPoint); begin with q do x := x + 1; end;\n"
         "begin p.x := 1; Bump(p); Bump(p); Mess(IntToStr(p.x)); end.",
         "3"},
        // The right side reads the record through its own name.
        {"begin level.time := 10; with level do time := 1 + level.time;\n"
         "  with level.envelope[0] do xsize := 1 + level.envelope[0].xsize; Mess(IntToStr(level.time) + ' ' + IntToStr(level.envelope[0].xsize)); end.",
         "11 31"},
        // A value that is no variable's: its fields read, writes go to a copy.
        {"type TPoint = record x, y: Integer; end;\n"
         "function Make(v: Integer): TPoint; begin Result.x := v; Result.y := v * 2; end;\n"
         "begin with Make(4) do begin x := x + 1; Mess(IntToStr(x) + IntToStr(y)); end; end.",
         "58"},
    };
    ExpectOutputs(cases);
}

TEST_F(ApiHost, WithOnAnElementSurvivesItsArrayBeingResized) {
    const ScriptCase cases[] = {
        {"type TPoint = record x, y: Integer; end; var list: array of TPoint;\n"
         "begin SetArrayLength(list, 3); with list[2] do begin SetArrayLength(list, 10); x := 7; end; Mess(IntToStr(list[2].x)); end.",
         "7"},
        {"type TPoint = record x, y: Integer; end; var list: array of TPoint;\n"
         "begin SetArrayLength(list, 3); with list[2] do begin SetArrayLength(list, 1); x := 7; end; end.",
         "|ERROR: Out Of Range"},
    };
    ExpectOutputs(cases);
}

// A var parameter naming an element of a dynamic array (or a field or a
// string inside one) names that element as it was at the call: a callee
// that resizes the array or lets it go writes into the old element, which
// lives until the parameter goes; the resized array is a copy. Nothing of
// either stays held after the run.
TEST_F(ApiHost, VarParametersIntoDynamicArraysOutliveResizes) {
    const std::string types =
        "type TInts = array of Integer; TThing = record name: string; n: Integer; end;\n"
        "var a, b: TInts; list: array of TThing; grid: array of TInts;\n";
    const ScriptCase cases[] = {
        {"procedure P(var x: Integer); begin SetArrayLength(a, 100000); x := 5; Mess(IntToStr(x)); end;\n"
         "begin SetArrayLength(a, 1); P(a[0]); Mess(IntToStr(a[0]) + ' ' + IntToStr(GetArrayLength(a))); end.",
         "5|0 100000"},
        // Shrunk to nothing, and replaced by another array.
        {"procedure P(var x: Integer); begin SetArrayLength(a, 0); x := 5; Mess(IntToStr(x)); end;\n"
         "begin SetArrayLength(a, 3); P(a[2]); Mess(IntToStr(GetArrayLength(a))); end.",
         "5|0"},
        {"procedure P(var x: Integer); begin a := b; x := x + 6; Mess(IntToStr(x)); end;\n"
         "begin SetArrayLength(b, 2); b[0] := 9; SetArrayLength(a, 1); a[0] := 1; P(a[0]); Mess(IntToStr(a[0])); end.",
         "7|9"},
        // Writes before the resize reach the array; the resized one keeps them.
        {"procedure P(var x: Integer); begin x := 4; SetArrayLength(a, 5000); x := x + 1; Mess(IntToStr(x)); end;\n"
         "begin SetArrayLength(a, 1); P(a[0]); Mess(IntToStr(a[0])); end.",
         "5|4"},
        // A string field of a record element.
        {"procedure P(var s: string); begin SetArrayLength(list, 50000); s := s + ' changed'; Mess(s); end;\n"
         "begin SetArrayLength(list, 1); list[0].name := 'first'; P(list[0].name); Mess(list[0].name); end.",
         "first changed|first"},
        {"procedure P(var t: TThing); begin SetArrayLength(list, 0); t.name := t.name + '!'; t.n := 3; Mess(t.name + IntToStr(t.n)); end;\n"
         "begin SetArrayLength(list, 2); list[1].name := 'second'; P(list[1]); Mess(IntToStr(GetArrayLength(list))); end.",
         "second!3|0"},
        // Passed on through nested calls.
        {"procedure Inner(var y: Integer); begin SetArrayLength(a, 70000); y := y + 10; end;\n"
         "procedure Outer(var x: Integer); begin Inner(x); x := x + 1; SetArrayLength(a, 0); Mess(IntToStr(x)); end;\n"
         "begin SetArrayLength(a, 1); a[0] := 3; Outer(a[0]); Mess(IntToStr(GetArrayLength(a))); end.",
         "14|0"},
        // An element of an inner array, resized, then the outer array let go.
        {"procedure P(var x: Integer); begin SetArrayLength(grid[0], 90000); x := 8; SetArrayLength(grid, 0); x := x + 1; Mess(IntToStr(x)); end;\n"
         "begin SetArrayLength(grid, 1); SetArrayLength(grid[0], 2); P(grid[0][1]); Mess(IntToStr(GetArrayLength(grid))); end.",
         "9|0"},
        {"procedure P(var row: TInts); begin SetArrayLength(grid, 0); SetArrayLength(row, 3); row[2] := 6; Mess(IntToStr(row[2])); end;\n"
         "begin SetArrayLength(grid, 2); P(grid[1]); Mess(IntToStr(GetArrayLength(grid))); end.",
         "6|0"},
        // A field of a with's element passed on, the element's array resized.
        {"procedure P(var s: string); begin SetArrayLength(list, 0); s := 'gone'; Mess(s); end;\n"
         "begin SetArrayLength(list, 3); with list[2] do P(name); Mess(IntToStr(GetArrayLength(list))); end.",
         "gone|0"},
        // A function result goes to the element once the function is done,
        // here to an element that is gone.
        {"function F: Integer; begin SetArrayLength(a, 0); Result := 12; end;\n"
         "begin SetArrayLength(a, 1); a[0] := F; Mess(IntToStr(GetArrayLength(a))); end.",
         "|ERROR: Out Of Range"},
        // The parameter is a reference like any other until then.
        {"procedure P(var x: Integer); begin a[0] := 2; x := x * 10; end;\n"
         "begin SetArrayLength(a, 1); P(a[0]); Mess(IntToStr(a[0])); end.",
         "20"},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.script);
        InitLevel(level, element_info);
        EXPECT_EQ(Output(types + c.script), c.expected);
        EXPECT_EQ(HeldArrayReferenceCount(), 0u);
    }
}

// A native routine's var parameter into an array that the routine resizes
// through another parameter: its write goes to the element as it was.
TEST_F(ApiHost, NativeVarParameterIntoAnArrayItResizes) {
    host.OnCompImport = [](TPSScript&, TPSPascalCompiler& compiler) {
        RegisterScriptApi(compiler, nullptr);
        compiler.DeclareFunction("procedure GrowThenSet(var list: ElementCountArray; var x: Integer);");
    };
    host.OnExecImport = [this](TPSScript&, TPSExec& exec, TPSRuntimeClassImporter*) {
        BindScriptApi(exec, context);
        exec.RegisterNativeFunction("GROWTHENSET", BindNative<void(NativeVarRef, int32_t&)>([](NativeVarRef list, int32_t& x) {
            ResizeDynArray(list.Ref.Dta, list.Ref.aType, 100000);
            x = 5;
        }));
    };
    EXPECT_EQ(Output("var list: ElementCountArray;\n"
                     "begin SetArrayLength(list, 1); list[0].count := 1; GrowThenSet(list, list[0].count);\n"
                     "  Mess(IntToStr(list[0].count) + ' ' + IntToStr(GetArrayLength(list))); end."),
              "1 100000");
    EXPECT_EQ(HeldArrayReferenceCount(), 0u);
}

// "/" between integers: the real quotient wherever a real takes the value,
// the integer quotient elsewhere; div is always an integer division. The
// integer operators a real cannot compute give their integer value there.
TEST_F(ApiHost, SlashGivesTheRealQuotientWhereARealTakesIt) {
    struct Case {
        const char* type;        // of r
        const char* statement;   // a = 7, b = 2, n = -7
        const char* expected;
    };
    const Case cases[] = {
        {"Extended", "r := a / b", "3.5"},
        {"Double", "r := a / b", "3.5"},
        {"Single", "r := a / b", "3.5"},
        {"Currency", "r := a / b", "3.5"},
        {"Extended", "r := n / b", "-3.5"},
        {"Extended", "r := 7 / 2", "3.5"},
        {"Extended", "r := (a + 1) / b", "4"},
        {"Extended", "r := a / b * 2", "7"},
        {"Extended", "r := 1 + a / b", "4.5"},
        {"Extended", "r := a / b; r := r + a / b", "7"},
        {"Double", "r := 0; r := r + a / b", "3.5"},
        // An integer quotient where no real takes it.
        {"Extended", "r := a div b", "3"},
        {"Extended", "r := Round(a / b)", "4"},
        // Integer operators a real cannot compute, in an integer temporary.
        {"Double", "r := (a mod 4) * 0.5", "1.5"},
        {"Single", "r := (a shl 2) + 1", "29"},
        {"Currency", "r := (a xor b) * 2", "10"},
        {"Extended", "r := Sqrt(a mod 4 + 1)", "2"},
        {"Double", "r := (a and b) / 4", "0.5"},
        {"Currency", "r := not a", "-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + ": " + c.statement);
        InitLevel(level, element_info);
        EXPECT_EQ(Output(std::string("var a, b, n: Integer; r: ") + c.type + ";\n"
                         "begin a := 7; b := 2; n := -7; " + c.statement + "; Mess(FloatToStr(r)); end."),
                  c.expected);
    }
    const ScriptCase others[] = {
        {"var a, b, i: Integer; begin a := 7; b := 2; i := a / b; Mess(IntToStr(i) + ' ' + IntToStr(a / b)); end.", "3 3"},
        {"var a, b: Integer; begin a := 7; b := 2; Mess(FloatToStr(a / b) + ' ' + FloatToStr(a div b)); end.", "3.5 3"},
        {"var a, b: Integer; e: Extended; begin a := 7; b := 2; e := 3.25;"
         " if a / b > e then Mess('more'); if a / b < 4 then Mess('less'); end.",
         "more|less"},
        {"function Half(v: Integer): Double; begin Result := v / 2; end; begin Mess(FloatToStr(Half(5))); end.", "2.5"},
        {"function Half(v: Double): Double; begin Result := v / 2; end; var a: Integer;"
         " begin a := 7; Mess(FloatToStr(Half(a mod 4))); end.",
         "1.5"},
        // Variant operations: div stays a variant's integer division in a
        // real; an integer takes a variant's product with a real.
        {"var v: Variant; d: Double; i: Integer; begin v := 7; d := v div 2; i := v * 1.5;"
         " Mess(FloatToStr(d) + ' ' + IntToStr(i)); end.",
         "3 10"},
    };
    ExpectOutputs(others);
}

// Integers against reals, in either order: every relation by value.
// A character of a string that is no variable: read from a copy of the
// string, which is let go after the read.
TEST_F(ApiHost, ACharacterOfAStringThatIsNoVariable) {
    const ScriptCase cases[] = {
        {"function F: string; begin Result := 'hello'; end; begin Mess(F[1] + F[5]); end.", "ho"},
        {"var s: string; begin s := 'abc'; Mess(IntToStr(4096)[2] + Copy(s, 2, 2)[2] + UpperCase(s)[1]); end.", "0cA"},
        {"function Up(const x: string): string; begin Result := UpperCase(x); end;\n"
         "var s: string; i, n: Integer; c: Char;\n"
         "begin s := 'abc'; n := 0;\n"
         "  for i := 1 to 3000 do if Up(s)[i mod 3 + 1] = 'B' then n := n + 1;\n"
         "  c := Up(s + s)[6]; Mess(IntToStr(n) + c + s); end.",
         "1000Cabc"},
        {"function F: string; begin Result := 'abc'; end; begin Mess(F[2]); Mess(F[4]); end.",
         "b|ERROR: Out of string range"},
    };
    ExpectOutputs(cases);
}

TEST_F(ApiHost, IntegersAndRealsCompareInEitherOrder) {
    struct Case {
        const char* integerType;
        const char* realType;
    };
    const Case cases[] = {{"Integer", "Extended"}, {"Byte", "Double"},     {"ShortInt", "Single"}, {"Word", "Currency"},
                          {"SmallInt", "Extended"}, {"Cardinal", "Double"}, {"Int64", "Extended"}, {"LongInt", "Currency"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.integerType) + " against " + c.realType);
        EXPECT_EQ(Output(std::string("var i: ") + c.integerType + "; r: " + c.realType + ";\n"
                         "procedure Show(b: Boolean); begin if b then Mess('T') else Mess('F'); end;\n"
                         "begin i := 3; r := 3.5;\n"
                         "  Show(i < r); Show(i <= r); Show(i > r); Show(i >= r); Show(i = r); Show(i <> r);\n"
                         "  Show(r > i); Show(r = i); r := 3; Show(i = r); Show(r >= i); Show(3 < r); end."),
                  "T|T|F|F|F|T|T|F|T|T|F");
    }
}

}  // namespace
