// The fast tier against the byte interpreter: the same compiled scripts run
// on each, and the whole end state must agree - the run's result and
// status, the recorded error with its procedure, position, row and column,
// every global and the run stack left behind - as must what the scripts'
// native routines saw on the way.
#include "fast_tier_harness.h"

#include "api_host.h"
#include "script/vm/debug_executer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace fast_tier_harness;

// ---- the cases ------------------------------------------------------------------------------

struct Case {
    const char* name;
    const char* script;
    TPSError error;  // what the run ends with
};

// Compiled as the program compiles scripts: `and` and `or` jump past the
// rest of a test once its outcome is known.
Harness ShortCircuit() {
    Harness h;
    h.compImport = [](TPSScript&, TPSPascalCompiler& c) { c.SetCompilerOptions(icBooleanShortCircuit); };
    return h;
}

// Each case ends alike in every tier, with its error, compiled either way.
template <size_t N>
void ExpectEveryCase(const char* prelude, const Case (&cases)[N]) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string script = std::string(prelude) + c.script;
        EXPECT_EQ(ExpectSameInEveryTier(script).code, c.error);
        EXPECT_EQ(ExpectSameInEveryTier(script, ShortCircuit).code, c.error) << "evaluated short-circuit";
    }
}
template <size_t N>
void ExpectEveryCase(const Case (&cases)[N]) {
    ExpectEveryCase("", cases);
}

TEST(FastTier, ElementAccessErrorsAtEitherIndex) {
    const Case cases[] = {
        {"second index read", R"(
var g: array [0..3] of array [0..4] of Integer; i, j, s: Integer;
begin
  for i := 0 to 3 do for j := 0 to 4 do g[i][j] := i * 10 + j;
  s := 0;
  for j := 0 to 9 do s := s + g[2][j];
end.)", ErOutOfRange},
        {"first index write", R"(
var g: array [0..3] of array [0..4] of Integer; i, j: Integer;
begin
  for i := 0 to 9 do g[i][1] := i;
end.)", ErOutOfRange},
        {"first index in a test", R"(
var g: array [0..3] of array [0..4] of Integer; i, n: Integer;
begin
  n := 0;
  for i := 0 to 9 do if g[i][2] = 0 then n := n + 1;
end.)", ErOutOfRange},
        {"second index in a test", R"(
var g: array [0..3] of array [0..4] of Integer; i, n: Integer;
begin
  n := 0;
  for i := -1 to 9 do if g[1][i] <> 7 then n := n + 1;
end.)", ErOutOfRange},
        {"dynamic rows", R"(
type TRow = array of Integer;
var g: array of TRow; i, j, s: Integer;
begin
  SetArrayLength(g, 3);
  for i := 0 to 2 do SetArrayLength(g[i], i + 1);
  s := 0;
  for i := 0 to 2 do for j := 0 to 2 do s := s + g[i][j];
end.)", ErOutOfRange},
        {"all in range", R"(
var g: array [0..15] of array [0..15] of Byte; x, y, n: Integer;
begin
  for x := 0 to 15 do for y := 0 to 15 do g[x][y] := (x * 7 + y * 3) mod 11;
  n := 0;
  for x := 0 to 15 do for y := 0 to 15 do
    if g[x][y] = 5 then begin n := n + 1; g[x][y] := 6; end
    else if g[x][y] = 6 then g[x][y] := 5;
end.)", ErNoError},
    };
    ExpectEveryCase(cases);
}

// Scans of a 2-D static array: a for loop over an if statement's test of
// a cell runs as one op in the fast tier; reads of a cell into a variable
// run as one op. Each case ends as the byte interpreter does, failing
// cells included.
TEST(FastTier, GridScansAndCellReads) {
    // A script over g: array [XLO..XHI] of array [YLO..YHI] of Integer,
    // filled with x * 10 + y, then the BODY statements.
    auto grid = [](const char* bounds, const char* body) {
        return std::string("const ") + bounds + R"(;
var g: array [XLO..XHI] of array [YLO..YHI] of Integer;
    x, y, v, n, e, s: Integer; c: Cardinal; b: Byte; sm: SmallInt;
begin
  for x := XLO to XHI do for y := YLO to YHI do g[x][y] := x * 10 + y;
  n := 0; s := 0; v := 3;
)" + body + "\nend.";
    };
    const char* zero = "XLO = 0; XHI = 3; YLO = 0; YHI = 4";
    const char* offset = "XLO = 5; XHI = 8; YLO = -3; YHI = 2";
    struct GridCase {
        const char* name;
        const char* bounds;
        const char* body;
        TPSError error;
    };
    const GridCase cases[] = {
        // The failing cell, at either index, below and above its bound.
        {"second index above", zero, "for x := 0 to 3 do for y := 0 to 5 do if g[x][y] = v then n := n + 1;",
         ErOutOfRange},
        {"second index below", zero, "x := 2; for y := 4 downto -1 do if g[x][y] <> v then n := n + 1;",
         ErOutOfRange},
        {"first index above", zero, "y := 1; for x := 0 to 4 do if g[x][y] > v then n := n + 1;", ErOutOfRange},
        {"first index below", zero, "y := 1; for x := 3 downto -1 do if g[x][y] < v then n := n + 1;",
         ErOutOfRange},
        {"offset bounds in range", offset,
         "for x := XLO to XHI do for y := YLO to YHI do if g[x][y] >= 62 then n := n + g[x][y];", ErNoError},
        {"offset second index below", offset, "x := 6; for y := 2 downto -4 do if g[x][y] <= 58 then n := n + 1;",
         ErOutOfRange},
        {"offset first index below", offset, "y := 0; for x := 8 downto 4 do if g[x][y] = 60 then n := n + 1;",
         ErOutOfRange},
        {"offset first index above", offset, "y := -3; for x := 5 to 9 do if g[x][y] <> 0 then n := n + 1;",
         ErOutOfRange},
        // Signed and unsigned relations, negative values.
        {"signed relations", zero, R"(
  g[1][2] := -5; g[2][3] := -2147483647 - 1; v := -3;
  for x := 0 to 3 do for y := 0 to 4 do if g[x][y] < v then n := n + 1;
  for x := 0 to 3 do for y := 0 to 4 do if g[x][y] >= v then s := s + 1;
  for x := 0 to 3 do for y := 4 downto 0 do if g[x][y] <= -5 then s := s + 100;)", ErNoError},
        // The body changes the loop's bound, its variable and the value
        // tested against; the bound is read again on every pass.
        {"body changes bound and variable", zero, R"(
  e := 4;
  for x := 0 to 3 do for y := 0 to e do if g[x][y] > v then begin e := e - 1; v := v + 2; end;
  for x := 0 to 3 do for y := 0 to 4 do if g[x][y] = 12 then y := y + 1;)", ErNoError},
        {"bound runs past the array", zero, "e := 2; for x := 0 to 3 do for y := 0 to e + x do if g[x][y] = 99 then n := n + 1;",
         ErOutOfRange},
        // Index variables of 8 and 16 bits, a Cardinal compared.
        {"narrow index variables", zero, R"(
  sm := 2;
  for b := 0 to 3 do if g[b][sm] = 22 then n := n + 1;
  sm := -1;
  for b := 0 to 3 do if g[b][sm] = 22 then n := n + 1;)", ErOutOfRange},
        // Cells read into a variable, in range and not.
        {"cells read", zero, R"(
  for x := 0 to 3 do for y := 0 to 4 do begin e := g[x][y]; if e = 21 then n := n + 1; s := s + e; end;
  x := 1; for y := 0 to 9 do begin e := g[x][y]; s := s + e; end;)", ErOutOfRange},
        // Cells read, tested and added up, the loop's back edge running the
        // statements after the if: additions and subtractions that change
        // the loop's variable, its bound, the row, the value tested against.
        {"read, test, add up", offset, R"(
  for x := XLO to XHI do for y := YLO to YHI do begin e := g[x][y]; if e = 61 then n := n + 1; s := s + e; end;
  for x := XHI downto XLO do for y := YHI downto YLO do begin e := g[x][y]; if e <> 70 then n := n - e; s := s - e; v := v + e; n := n + y; end;)",
         ErNoError},
        {"tail changes the loop variable", zero, R"(
  e := 1;
  for x := 0 to 3 do for y := 0 to 4 do begin v := g[x][y]; if v = 22 then n := n + 1; y := y + e; end;)", ErNoError},
        {"tail moves the row past the array", zero, R"(
  e := 0; c := 1; x := 0;
  for y := 0 to 4 do begin v := g[x][y]; if v = 99 then n := n + 1; x := x + e; e := e + c; end;)",
         ErOutOfRange},
        {"tail lowers the bound below the index", zero, R"(
  v := 4; c := 2;
  for x := 0 to 3 do begin v := 4; for y := 0 to v do begin e := g[x][y]; if e = 99 then n := n + 1; v := v - c; s := s + y; end; end;)",
         ErNoError},
        {"tail changes the value tested against", zero, R"(
  v := 0; e := 1;
  for x := 0 to 3 do for y := 0 to 4 do if g[x][y] > v then begin end else v := v + e;
  for x := 0 to 3 do for y := 0 to 4 do begin s := g[x][y]; if s < v then n := n + 1; v := v + e; end;)", ErNoError},
        {"four and five statements after the if", zero, R"(
  for x := 0 to 3 do for y := 0 to 4 do begin e := g[x][y]; if e = 3 then n := n + 1; s := s + e; v := v - e; n := n + e; s := s - y; end;
  for x := 0 to 3 do for y := 0 to 4 do begin e := g[x][y]; if e = 3 then n := n + 1; s := s + e; v := v - e; n := n + e; s := s - y; v := v + x; end;)",
         ErNoError},
        {"signed read and relations", zero, R"(
  g[1][2] := -5; g[2][3] := -2147483647 - 1; g[3][1] := 2147483647; v := -3;
  for x := 0 to 3 do for y := 0 to 4 do begin e := g[x][y]; if e < v then n := n + 1; s := s + e; end;
  for x := 0 to 3 do for y := 0 to 4 do begin e := g[x][y]; if e >= v then n := n + 10; s := s + e; end;
  for x := 0 to 3 do for y := 0 to 4 do begin c := g[x][y]; if c > 5 then n := n + 100; s := s + e; end;
  for x := 0 to 3 do for y := 4 downto 0 do begin e := g[x][y]; if e <= -5 then n := n + 1000; s := s + y; end;)",
         ErNoError},
        {"read past the end with a tail", zero, "x := 3; for y := 2 to 7 do begin e := g[x][y]; if e = 0 then n := n + 1; s := s + e; end;",
         ErOutOfRange},
        // Loops that leave from inside the scan, jumps into its groups.
        {"break out of nested case", zero, R"(
  for x := 0 to 3 do
    case x mod 3 of
      0: for y := 0 to 4 do if g[x][y] = 3 then break;
      1: for y := 0 to 4 do if g[x][y] > 11 then begin n := n + 1; if n > 2 then break; end;
    else
      for y := 0 to 4 do
        case y of
          1: if g[x][y] = 21 then continue;
          3: break;
        else
          if g[x][y] <> 0 then s := s + y;
        end;
    end;)", ErNoError},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExpectSameInEveryTier(grid(c.bounds, c.body)).code, c.error);
    }
}

// Cells of every integer width read into an Integer, and cells whose
// array goes away under the loop.
TEST(FastTier, NarrowCellsAndArraysFreedInsideTheLoop) {
    const Case cases[] = {
        {"narrow cells", R"(
var gb: array [0..2] of array [0..3] of Byte; gs: array [0..2] of array [0..3] of ShortInt;
    gw: array [0..2] of array [0..3] of Word; gm: array [0..2] of array [0..3] of SmallInt;
    gc: array [0..2] of array [0..3] of Cardinal; x, y, e, s: Integer; t: Cardinal;
begin
  s := 0;
  for x := 0 to 2 do for y := 0 to 3 do begin
    gb[x][y] := 250 + x + y; gs[x][y] := -120 - x * y; gw[x][y] := 65530 + y;
    gm[x][y] := -32760 - x - y; gc[x][y] := 4294967290 + x;
  end;
  for x := 0 to 2 do for y := 0 to 3 do begin
    e := gb[x][y]; s := s + e; e := gs[x][y]; s := s + e; e := gw[x][y]; s := s + e;
    e := gm[x][y]; s := s + e; t := gc[x][y]; if gc[x][y] > 4294967291 then s := s + 1;
    e := gs[x][y]; if e < -122 then s := s + 1000;
    e := gw[x][y]; if e >= 65532 then s := s + 10000;
  end;
end.)", ErNoError},
        {"cells inside records", R"(
type TCell = record a, b: Integer; end;
     TRow = record pad: Byte; cells: array [1..4] of TCell; end;
var rows: array [0..2] of TRow; x, y, e, n: Integer;
begin
  n := 0;
  for x := 0 to 2 do for y := 1 to 4 do begin rows[x].cells[y].b := x * y; rows[x].cells[y].a := -y; end;
  for x := 0 to 2 do for y := 1 to 4 do if rows[x].cells[y].b = 2 then n := n + 1;
  for x := 0 to 2 do for y := 1 to 4 do begin e := rows[x].cells[y].a; if e > -3 then n := n + 10; end;
  for x := 0 to 2 do for y := 4 downto 0 do if rows[x].cells[y].b = 4 then n := n + 100;
end.)", ErOutOfRange},
        {"dynamic grid freed", R"(
type TRow = array of Integer;
var g: array of TRow; x, y, n: Integer;
begin
  SetArrayLength(g, 4);
  for x := 0 to 3 do SetArrayLength(g[x], 5);
  n := 0;
  for x := 0 to 3 do for y := 0 to 4 do begin
    if g[x][y] = 0 then n := n + 1;
    if (x = 2) and (y = 3) then SetArrayLength(g, 0);
  end;
end.)", ErOutOfRange},
        {"dynamic row resized", R"(
type TRow = array of Integer;
var g: array of TRow; x, y, n: Integer;
begin
  SetArrayLength(g, 3);
  for x := 0 to 2 do SetArrayLength(g[x], 6);
  n := 0;
  for x := 0 to 2 do for y := 0 to 5 do begin
    if g[x][y] = 0 then n := n + y;
    if y = 2 then SetArrayLength(g[x], 3 + x);
  end;
end.)", ErOutOfRange},
    };
    ExpectEveryCase(cases);
}

// A scan over locals of a procedure that runs in frames at different
// depths (its setup is kept for the frame it last ran in), the row read
// through a pointer parameter.
TEST(FastTier, ScansInProceduresAtEveryDepth) {
    const char* script = R"(
type TGrid = array [0..3] of array [0..4] of Integer;
var g, h: TGrid; i, j, n: Integer;

procedure Scan(var a: TGrid; d: Integer);
var x, y, e, s: Integer;
begin
  s := 0;
  for x := 0 to 3 do for y := 0 to 4 do begin e := a[x][y]; if e = 12 then n := n + 1; s := s + e; end;
  Note(s + d * 1000);
  if d > 0 then Scan(h, d - 1);
  for x := 0 to 3 do for y := 0 to 4 do begin e := a[x][y]; if e > d then n := n + 1; s := s - e; end;
  Note(s);
end;

procedure Outer(d: Integer);
var pad: array [0..7] of Integer;
begin
  pad[d] := d;
  Scan(g, d);
end;

begin
  for i := 0 to 3 do for j := 0 to 4 do begin g[i][j] := i * 10 + j; h[i][j] := j * 10 + i; end;
  n := 0;
  Scan(g, 2);
  Outer(1);
  Scan(h, 0);
  Outer(3);
  Note(n);
end.)";
    EndState e = ExpectSameInEveryTier(script);
    EXPECT_EQ(e.code, ErNoError);
    EXPECT_GT(e.notes.size(), 10u);
}

// Cells of every integer width read, tested and added up in a scan.
TEST(FastTier, NarrowCellsReadAndTestedInAScan) {
    const char* types[] = {"Byte", "ShortInt", "Word", "SmallInt", "Cardinal", "Integer"};
    for (const char* type : types) {
        SCOPED_TRACE(type);
        const std::string script = std::string("var g: array [0..2] of array [0..3] of ") + type + R"(;
    x, y, e, n, s, t: Integer; c: Cardinal;
begin
  n := 0; s := 0; t := 0;
  for x := 0 to 2 do for y := 0 to 3 do g[x][y] := 250 - x * 100 - y * 33;
  for x := 0 to 2 do for y := 0 to 3 do begin e := g[x][y]; if e = 217 then n := n + 1; s := s + e; end;
  for x := 0 to 2 do for y := 0 to 3 do begin e := g[x][y]; if e < 17 then n := n + 10; t := t - e; end;
  for x := 0 to 2 do for y := 0 to 3 do begin c := g[x][y]; if c > 150 then n := n + 100; s := s + y; end;
end.)";
        EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
    }
}

// An expression assigned to an element: the compiler computes it in the
// element through a pointer it pushes; the fast tier keeps the element's
// address in a local. A fault on the way leaves the pointer pushed, as in
// the byte interpreter.
TEST(FastTier, ExpressionsAssignedToAnElement) {
    const std::string head = R"(
var g: array [0..3] of array [0..4] of Integer; x, y, v, d, n: Integer;
begin
  v := 7; d := 3; n := 0;
  for x := 0 to 3 do for y := 0 to 4 do g[x][y] := x * 10 + y;
)";
    const Case cases[] = {
        {"in range", R"(
  for x := 0 to 3 do for y := 0 to 4 do if g[x][y] > v then g[x][y] := (v + 5) mod 16 else g[x][y] := v - d * 2;
  for x := 0 to 3 do for y := 0 to 4 do g[x][y] := g[x][y] - v;)", ErNoError},
        {"the element is an operand too", R"(
  x := 1; y := 1; g[1][1] := 2;
  g[x][y] := (g[1][1] + 3) div g[1][1];
  g[x][y] := (g[1][1] + 5) mod g[1][1];)", ErNoError},
        {"division by zero on the way", R"(
  d := 0;
  for x := 0 to 3 do for y := 0 to 4 do if g[x][y] = 12 then g[x][y] := (v + 5) div d;)", ErDivideByZero},
        {"most negative value divided by -1", R"(
  v := -2147483647 - 1; d := -1; x := 2; y := 3;
  g[x][y] := v div d;)", ErMathError},
        {"caught on the way", R"(
  for x := 0 to 3 do
    for y := 0 to 4 do begin
      d := y - 2;
      try
        g[x][y] := (v + 5) div d;
      except
        n := n + 1;
      end;
    end;)", ErNoError},
        {"index out of range", R"(
  for x := 0 to 3 do for y := 0 to 5 do g[x][y] := (v + y) mod 5;)", ErOutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExpectSameInEveryTier(head + c.script + "\nend.").code, c.error);
    }
}

TEST(FastTier, RecordArrayResizedInsideTheLoop) {
    const Case cases[] = {
        {"shrunk under the loop", R"(
type TBody = record x, y, vx, vy: Integer; end;
var a: array of TBody; i, n: Integer;
begin
  n := 10;
  SetArrayLength(a, n);
  for i := 0 to n - 1 do begin a[i].vx := i; a[i].vy := -i; end;
  for i := 0 to n - 1 do begin
    a[i].x := a[i].x + a[i].vx;
    a[i].y := a[i].y + a[i].vy;
    if i = 4 then SetArrayLength(a, 3);
  end;
end.)", ErOutOfRange},
        {"grown under the loop", R"(
type TBody = record x, vx: Integer; end;
var a: array of TBody; i, s: Integer;
begin
  SetArrayLength(a, 2);
  s := 0;
  for i := 0 to 200 do begin
    if i >= GetArrayLength(a) - 1 then SetArrayLength(a, GetArrayLength(a) * 2);
    a[i].vx := i mod 7;
    a[i].x := a[i].x + a[i].vx;
    s := s + a[i].x;
  end;
end.)", ErNoError},
    };
    ExpectEveryCase(cases);
}

// More rows than the fast tier keeps arrays at hand, read around each cell
// while rows are moved (grown past their storage) or shrunk.
TEST(FastTier, RowsOfATwoDimensionalArrayResizedUnderTheLoop) {
    const std::string head = R"(
var g: array of array of Integer; x, y, s: Integer;
begin
  SetArrayLength(g, 70);
  for x := 0 to 69 do begin SetArrayLength(g[x], 8); for y := 0 to 7 do g[x][y] := x * 8 + y; end;
  s := 0;
  for y := 0 to 7 do
    for x := 1 to 68 do
    begin
      s := (s + g[x - 1][y] + g[x][y] * 3 + g[x + 1][y]) mod 1000003;
      g[x][y] := s mod 1000;)";
    const Case cases[] = {
        {"rows moved", R"(
      if x = 40 then SetArrayLength(g[41 + y], 20 + y);
      if x = 66 then SetArrayLength(g[2], 100 + y);
    end;
  Note(s);
end.)",
         ErNoError},
        {"a row shrunk", R"(
      if (y = 2) and (x = 30) then SetArrayLength(g[45], 3);
    end;
  Note(s);
end.)",
         ErOutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExpectSameInEveryTier(head + c.script).code, c.error);
    }
}

TEST(FastTier, DivisionFaults) {
    const Case cases[] = {
        {"div by zero", "var a, b, c, i: Integer; begin a := 7; for i := 3 downto 0 do c := a div i; end.", ErDivideByZero},
        {"mod by zero", "var a, c, i: Integer; begin a := 7; for i := 3 downto 0 do c := a mod i; end.", ErDivideByZero},
        {"min div -1", "var a, b, c: Integer; begin a := -2147483647 - 1; b := -1; c := a div b; end.", ErMathError},
        {"min mod -1", "var a, b, c: Integer; begin a := -2147483647 - 1; b := -1; c := a mod b; end.", ErNoError},
        {"int64 min div -1",
         "var a, b, c: Int64; begin a := -9223372036854775807 - 1; b := -1; c := a div b; end.", ErMathError},
        {"int64 min mod -1",
         "var a, b, c: Int64; begin a := -9223372036854775807 - 1; b := -1; c := a mod b; end.", ErNoError},
        {"int64 div by zero",
         "var a, c, d: Int64; i: Integer; begin a := 7; for i := 3 downto 0 do begin d := i; c := a div d; end; end.",
         ErDivideByZero},
        {"int64 mod by zero",
         "var a, c, d: Int64; i: Integer; begin a := 7; for i := 3 downto 0 do begin d := i; c := a mod d; end; end.",
         ErDivideByZero},
        {"byte div by zero", "var a, b: Byte; begin a := 7; b := 0; a := a div b; end.", ErDivideByZero},
        {"float div by zero", "var a, b: Double; begin a := 1.0; b := 0.0; a := a / b; end.", ErDivideByZero},
        {"float 0/0", "var a, b: Double; begin a := 0.0; b := 0.0; a := a / b; end.", ErMathError},
        {"float overflow", "var a: Double; i: Integer; begin a := 1e300; for i := 1 to 5 do a := a * 1e10; end.",
         ErMathError},
        {"single overflow", "var a: Single; d: Double; begin d := 1e300; a := d; end.", ErMathError},
        {"caught in try", R"(
var a, b, c, n: Integer;
begin
  n := 0;
  for a := 5 downto -1 do
    try
      c := 100 div a;
      n := n + c;
    except
      n := n + 1000;
    end;
end.)", ErNoError},
    };
    ExpectEveryCase(cases);
}

// Division and modulo by constants, which the fast tier computes without a
// divide: every sign of dividend and divisor, narrow destinations, the
// extremes, and a constant divisor of a narrower or unsigned type.
TEST(FastTier, DivisionAndModuloByConstants) {
    const char* script = R"(
const
  Big = 2147483647;
var
  i, n, s, q: Integer;
  b: Byte;
  sm: SmallInt;
  c: Cardinal;
  k: Word;
begin
  s := 0;
  for i := -70 to 70 do
  begin
    n := i * 30011;
    if i = -70 then n := -2147483647 - 1;
    if i = 70 then n := Big;
    q := n div 7; s := s * 31 + q;
    q := n mod 7; s := s * 31 + q;
    q := n div -10; s := s * 31 + q;
    q := n mod -10; s := s * 31 + q;
    s := s * 31 + n div 1000003 + n mod 1000003 + n div Big + n mod Big;
    s := s * 31 + n div 65536 - n mod 65536 + n div -2 + n mod 2;
    s := s * 31 + (n + 5) div 3 + (n - 5) mod 3;
    b := n; b := b div 3; sm := n; sm := sm mod 100; sm := sm div -7;
    c := n; c := c div 3; c := c mod 10;
    k := n; k := k mod 1000;
    s := s * 31 + b + sm + c + k + n mod Byte(200) + n div Cardinal(4294967294);
  end;
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
}

// Int64 div and mod by constants, Int64 and Integer ones, of either sign,
// over dividends up to both ends of the range; Integer constants compared
// with and stored into Int64s.
TEST(FastTier, Int64DivisionAndModuloByConstants) {
    const char* script = R"(
var
  i: Integer;
  n, q, s: Int64;
begin
  s := 0;
  for i := -60 to 60 do
  begin
    n := i * 153722867280912930;
    if i = -60 then n := -9223372036854775807 - 1;
    if i = 60 then n := 9223372036854775807;
    if i = 0 then n := 5;
    q := n div 7; s := s * 31 + q;
    q := n mod 7; s := s * 31 + q;
    q := n div -10; s := s * 31 + q;
    q := n mod -10; s := s * 31 + q;
    s := s * 31 + n div 4294967296 + n mod 4294967296 + n div 2 + n mod 2;
    s := s * 31 + n div 9223372036854775807 + n mod -9223372036854775807 + n div -1024 + n mod 1024;
    if n mod 2 = 0 then s := s + 1 else s := s * 3 + 1;
    if n div 3 > 5 then s := s xor 12345;
    q := 3; q := q * n + 1; s := s + q;
  end;
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
}

// Int64 operators whose right side is a variable: div and mod of every
// sign pairing up to both ends of the range, and shifts whose counts lie
// outside 0..63 or above 32 bits (only the low 32 bits count, as a signed
// number).
TEST(FastTier, Int64OperatorsOnVariables) {
    const char* script = R"(
var
  v: array[0..7] of Int64;
  i, j: Integer;
  a, b, s: Int64;
begin
  v[0] := -9223372036854775807 - 1; v[1] := 9223372036854775807; v[2] := -7; v[3] := 7;
  v[4] := 1; v[5] := 4294967297; v[6] := -4294967296; v[7] := 65;
  s := 0;
  for i := 0 to 7 do
    for j := 0 to 7 do
    begin
      a := v[i];
      b := v[j];
      if not ((a = v[0]) and (b = -1)) then
        s := s * 31 + a div b + a mod b;
      s := s * 31 + (a shl b) + (a shr b) + (b shl 63) + (b shr 63);
      b := -j;
      s := s xor (a shl b) xor (a shr (b + 64));
    end;
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
}

// `x := a op b` into a variable that is no frame item is one op reading a
// and b; when it fails, the variable must hold a, as the byte code's copy
// of a left it, and the error is the operator's.
TEST(FastTier, AnOperatorTakesTheCopyBeforeIt) {
    const Case cases[] = {
        {"global div, caught", R"(
var a, c, n, z: Integer;
begin
  a := 40; c := 1; n := 0;
  for z := 3 downto -1 do
    try c := a div z; n := n + c; except n := n + c * 1000; end;
end.)", ErNoError},
        {"global mod, uncaught", "var a, c, z: Integer; begin a := 9; z := 0; c := a mod z; end.", ErDivideByZero},
        {"int64", R"(
var a, c: Int64; z: Integer; n: Integer;
begin
  a := 123456789012; c := 5; n := 0;
  for z := 2 downto 0 do
    try c := a div z; except n := n + 1; end;
end.)", ErNoError},
        {"double overflow into a global", R"(
var d, e: Double; i, n: Integer;
begin
  e := 1e300; n := 0;
  for i := 1 to 3 do
    try d := e * 1e5; except n := n + 1; end;
end.)", ErNoError},
        {"an element", R"(
var a: array of Integer; i, z, n: Integer;
begin
  SetArrayLength(a, 4); n := 0;
  for i := 0 to 3 do a[i] := 50 + i;
  for z := 3 downto 0 do
    try a[z] := a[3 - z] div z; except n := n + a[0]; end;
end.)", ErNoError},
        {"a var parameter", R"(
var g, n, z: Integer;
procedure Put(var x: Integer; a, b: Integer);
begin
  x := a div b;
end;
begin
  n := 0; g := 1;
  for z := 2 downto -1 do
    try Put(g, 70 + z, z); n := n + g; except n := n + g * 100; end;
end.)", ErNoError},
        {"the other side's element out of range", R"(
var g, i, n: Integer; a: array of Integer;
begin
  SetArrayLength(a, 2);
  for i := 0 to 3 do
    try g := i; g := (68 - 98) + a[i]; except n := n * 100 + g; end;
end.)", ErNoError},
        {"the other side reads the destination", R"(
var a, c, i: Integer;
begin
  c := 3;
  for i := 1 to 5 do begin a := i; c := a - c; c := c * c; c := 7 - c; end;
end.)", ErNoError},
    };
    ExpectEveryCase(cases);
}

// An element's address is computed once while neither its index nor its
// array can have changed; each case changes one of them between two uses
// of the same element.
TEST(FastTier, AnElementUsedAgainAfterItsIndexOrArrayChanged) {
    const Case cases[] = {
        {"the index", R"(
var a: array of Integer; i, s: Integer;
begin
  SetArrayLength(a, 5); i := 1;
  a[i] := 10; i := i + 1; a[i] := a[i] + 5; s := a[i];
  a[i] := 3; i := 0; s := s + a[i];
end.)", ErNoError},
        {"resized between", R"(
var a: array of Integer; i, s: Integer;
begin
  SetArrayLength(a, 2); i := 1;
  a[i] := 10; SetArrayLength(a, 1000); a[i] := a[i] + 5; s := a[i];
end.)", ErNoError},
        {"another array assigned", R"(
var a, b: array of Integer; s: Integer;
begin
  SetArrayLength(a, 2); SetArrayLength(b, 2); b[1] := 40;
  a[1] := 1; a := b; a[1] := a[1] + 1; s := a[1] + b[1];
end.)", ErNoError},
        {"the index is an element of the array", R"(
var a: array of Integer; s: Integer;
begin
  SetArrayLength(a, 4); a[0] := 2;
  a[a[0]] := 7; a[0] := 3; s := a[a[0]]; a[a[0]] := a[a[0]] + 1;
end.)", ErNoError},
        {"the index through a var parameter", R"(
var a: array of Integer; g, s: Integer;
procedure P(var k: Integer);
begin
  a[k] := 5; k := k + 1; a[k] := a[k] + 1; s := a[k];
end;
begin
  SetArrayLength(a, 4); g := 1; P(g); s := s + g;
end.)", ErNoError},
        {"a row replaced", R"(
type TRow = array of Integer;
var g: array of TRow; r: TRow; i, j, s: Integer;
begin
  SetArrayLength(g, 2); SetArrayLength(g[1], 3); SetArrayLength(r, 3); r[2] := 50; i := 1; j := 2;
  g[i][j] := 1; g[i] := r; g[i][j] := g[i][j] + 1; s := g[i][j] + r[2];
end.)", ErNoError},
        {"index and array in one record", R"(
type TR = record idx: Integer; arr: array [0..3] of Integer; end;
var r: TR; s: Integer;
begin
  r.idx := 1; r.arr[r.idx] := 5; r.idx := 2; r.arr[r.idx] := r.arr[r.idx] + 1; s := r.arr[1] * 10 + r.arr[2];
end.)", ErNoError},
        {"out of range after the index changed", R"(
var a: array of Integer; i: Integer;
begin
  SetArrayLength(a, 3); i := 2; a[i] := 1; i := i + 1; a[i] := a[i] + 1;
end.)", ErOutOfRange},
        {"in a with statement", R"(
type TP = record x, y: Integer; end;
var a: array of TP; i, s: Integer;
begin
  SetArrayLength(a, 3); i := 0;
  with a[i] do begin x := 4; i := i + 1; y := x; end;
  a[i].x := a[i].x + 9; s := a[0].y * 100 + a[1].x;
end.)", ErNoError},
    };
    ExpectEveryCase(cases);
}

// GetArrayLength and SetArrayLength as ops: growth one at a time, a
// negative length, arrays of values that need releasing (the native
// call's), an array reached through a var parameter, and a resize inside
// a with statement on one of its elements.
TEST(FastTier, ArrayLengthsSetAndRead) {
    const Case cases[] = {
        {"grown one at a time", R"(
type TP = record x, y: Integer; end;
var a: array of Integer; r: array of TP; i, s: Integer;
begin
  s := GetArrayLength(a);
  for i := 0 to 99 do begin
    SetArrayLength(a, GetArrayLength(a) + 1); a[i] := i * 3;
    SetArrayLength(r, i + 1); r[i].y := a[i];
  end;
  SetArrayLength(a, 10);
  for i := 0 to GetArrayLength(a) - 1 do s := s + a[i] + r[i * 2].y;
  SetArrayLength(a, 0); s := s + GetArrayLength(a);
end.)", ErNoError},
        {"a negative length, caught", R"(
var a: array of Integer; n, s: Integer;
begin
  SetArrayLength(a, 3); a[2] := 9;
  for n := 1 downto -1 do
    try SetArrayLength(a, n); s := s + GetArrayLength(a); except s := s + 100; end;
end.)", ErNoError},
        {"strings", R"(
var a: array of string; i: Integer; t: string;
begin
  for i := 1 to 5 do begin SetArrayLength(a, i); a[i - 1] := IntToStr(i); end;
  SetArrayLength(a, 2); t := a[0] + a[1] + IntToStr(GetArrayLength(a));
end.)", ErNoError},
        {"of records of strings and of arrays, shared and shrunk", R"(
type TR = record s: string; n: Integer; end;
var a, b: array of string; r: array of TR; m: array of array of string; i: Integer; t: string;
begin
  for i := 1 to 6 do begin SetArrayLength(a, i); a[i - 1] := 'v' + IntToStr(i); end;
  b := a; SetArrayLength(b, 8); b[7] := 'w'; SetArrayLength(a, 3);
  for i := 1 to 4 do begin SetArrayLength(r, i); r[i - 1].s := a[(i - 1) mod 3] + b[7]; r[i - 1].n := i; end;
  SetArrayLength(r, 2);
  SetArrayLength(m, 3);
  for i := 0 to 2 do begin SetArrayLength(m[i], i + 1); m[i][i] := a[i]; end;
  SetArrayLength(m, 1);
  t := a[2] + b[5] + b[7] + r[1].s + IntToStr(GetArrayLength(b)) + m[0][0];
end.)", ErNoError},
        {"through a var parameter", R"(
type TIntArray = array of Integer;
var g: TIntArray; s: Integer;
procedure Grow(var a: TIntArray; n: Integer);
var i: Integer;
begin
  for i := 1 to n do begin SetArrayLength(a, GetArrayLength(a) + 1); a[GetArrayLength(a) - 1] := i; end;
end;
begin
  Grow(g, 20); Grow(g, 5); s := GetArrayLength(g) * 1000 + g[24] + g[19];
end.)", ErNoError},
        {"inside a with statement on an element", R"(
type TP = record x, y: Integer; end;
var a: array of TP; s: Integer;
begin
  SetArrayLength(a, 2);
  with a[1] do begin x := 5; SetArrayLength(a, 1); y := x + 1; s := x + y; end;
  s := s + GetArrayLength(a);
end.)", ErOutOfRange},
    };
    ExpectEveryCase(cases);
}

// A string's characters read and written by index: at both ends, out of
// range either way (caught and not), and a write into a text another
// variable shares, which must leave the other variable's text alone.
TEST(FastTier, StringCharactersByIndex) {
    const Case cases[] = {
        {"read and written", R"(
var s, t, u: string; i, n, faults: Integer; c: Char;
begin
  s := 'hello world'; t := s; u := '';
  for i := 0 to Length(s) + 1 do
    try
      c := s[i];
      if c = 'o' then begin n := n + i; s[i] := '0'; end;
      u := u + c;
    except faults := faults + 1; end;
  s[1] := 'H'; s[Length(s)] := 'D';
  try s[0] := 'x'; except faults := faults + 10; end;
  try t[100] := 'x'; except faults := faults + 100; end;
  u := u + s + t;
end.)", ErNoError},
        {"empty", "var s: string; c: Char; begin c := s[1]; end.", erCustomError},
        {"written past the end", "var s: string; begin s := 'ab'; s[3] := 'c'; end.", erCustomError},
    };
    ExpectEveryCase(cases);
}

// Strings compared by every operator, as a value and as a jump: the same
// string, equal texts held apart, a prefix, texts of one length that
// differ, empty strings; and Length of each.
TEST(FastTier, StringComparisonsOfEveryKind) {
    const char* script = R"(
var a: array[0..5] of string; i, j, n, lengths: Integer; b: Boolean;
begin
  a[0] := 'abc'; a[1] := a[0]; a[2] := 'ab' + 'c'; a[3] := 'ab'; a[4] := 'abd'; a[5] := '';
  for i := 0 to 5 do
  begin
    lengths := lengths * 4 + Length(a[i]);
    for j := 0 to 5 do
    begin
      b := a[i] = a[j]; n := n * 2 + Ord(b);
      b := a[i] <> a[j]; n := n * 2 + Ord(b);
      b := a[i] < a[j]; n := n * 2 + Ord(b);
      b := a[i] >= a[j]; n := (n * 2 + Ord(b)) mod 1000003;
      if a[i] = a[j] then n := n + 1;
      if a[i] <> a[j] then n := n + 2;
      if a[i] > a[j] then n := n + 4;
      if a[i] <= a[j] then n := n + 8;
    end;
  end;
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
}

// Compare-and-branch ops of each comparison, on Integers, Cardinals, Bytes
// and Int64s at both ends of their ranges and across the sign bit (and
// Int64s that differ in one half alone), and on Doubles (zeros of both
// signs, the largest ones), as the test and as its negation.
TEST(FastTier, BranchesOnEveryComparisonAtTheEdges) {
    const char* script = R"(
var s: array[0..5] of Integer; u: array[0..5] of Cardinal; b: array[0..3] of Byte; i, j, n, m, k: Integer;
    d: array[0..5] of Double; f: Integer; w: array[0..5] of Int64; g: Integer;
begin
  w[0] := -9223372036854775807 - 1; w[1] := -1; w[2] := 4294967296; w[3] := 1; w[4] := 9223372036854775807; w[5] := 4294967295;
  for i := 0 to 5 do
    for j := 0 to 5 do
    begin
      g := (g * 7 + 1) mod 1000003;
      if w[i] < w[j] then g := g + 1;
      if w[i] <= w[j] then g := g + 2;
      if w[i] > w[j] then g := g + 4;
      if w[i] >= w[j] then g := g + 8;
      if w[i] = w[j] then g := g + 16;
      if w[i] <> w[j] then g := g + 32;
    end;
  d[0] := -1.7e308; d[1] := -1.5; d[2] := 0; d[2] := d[2] * -1; d[3] := 0; d[4] := 2.5; d[5] := 1.7e308;
  for i := 0 to 5 do
    for j := 0 to 5 do
    begin
      f := (f * 7 + 1) mod 1000003;
      if d[i] < d[j] then f := f + 1;
      if d[i] <= d[j] then f := f + 2;
      if d[i] > d[j] then f := f + 4;
      if d[i] >= d[j] then f := f + 8;
      if d[i] = d[j] then f := f + 16;
      if d[i] <> d[j] then f := f + 32;
      if not (d[i] < d[j]) then f := f + 64;
      if not (d[i] <= d[j]) then f := f + 128;
      if not (d[i] = d[j]) then f := f + 256;
      if not (d[i] >= d[j]) then f := f + 512;
    end;
  s[0] := -2147483647 - 1; s[1] := -1; s[2] := 0; s[3] := 1; s[4] := 2147483647; s[5] := -5;
  u[0] := 0; u[1] := 1; u[2] := $7FFFFFFF; u[3] := $80000000; u[4] := $FFFFFFFF; u[5] := 5;
  b[0] := 0; b[1] := 1; b[2] := 127; b[3] := 255;
  for i := 0 to 5 do
    for j := 0 to 5 do
    begin
      n := (n * 7 + 1) mod 1000003; m := (m * 7 + 1) mod 1000003;
      if s[i] < s[j] then n := n + 1;
      if s[i] <= s[j] then n := n + 2;
      if s[i] > s[j] then n := n + 4;
      if s[i] >= s[j] then n := n + 8;
      if s[i] = s[j] then n := n + 16;
      if s[i] <> s[j] then n := n + 32;
      if u[i] < u[j] then m := m + 1;
      if u[i] <= u[j] then m := m + 2;
      if u[i] > u[j] then m := m + 4;
      if u[i] >= u[j] then m := m + 8;
      if u[i] = u[j] then m := m + 16;
      if u[i] <> u[j] then m := m + 32;
      if (i < 4) and (j < 4) then
      begin
        k := (k * 7 + 1) mod 1000003;
        if b[i] < b[j] then k := k + 1;
        if b[i] >= b[j] then k := k + 2;
        if b[i] > b[j] then k := k + 4;
        if b[i] <= b[j] then k := k + 8;
      end;
    end;
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
}

// Case statements dispatched through a jump table: every selector value
// from below the lowest label to above the highest, of each selector
// kind, with holes, negative labels, an else part, a label list that
// ends the run of single labels, a label given twice, and a Cardinal
// selector beyond Integer's range.
TEST(FastTier, CaseStatementsOnEverySelectorValue) {
    const Case cases[] = {
        {"integers", R"(
var i, n, s: Integer;
begin
  for i := -5 to 25 do
  begin
    case i of
      0: n := 1;
      1: n := 7;
      2: n := 3;
      4: n := 11;
      5: n := 13;
      -3: n := 17;
      9: n := 19;
      7, 8: n := 23;
      12: n := 29;
    else
      n := -i;
    end;
    s := s * 3 + n;
  end;
end.)", ErNoError},
        {"characters and bytes", R"(
var t: string; i, n, s: Integer; b: Byte;
begin
  t := 'the quick brown fox jumps over the lazy dog';
  for i := 1 to Length(t) do
  begin
    case t[i] of
      'a': n := 1; 'b': n := 2; 'c': n := 3; 'e': n := 4; 'o': n := 5; 'h': n := 0;
    end;
    b := Ord(t[i]) - 90;
    case b of
      10: n := n + 100; 11: n := n + 200; 12: n := n + 300; 13: n := n + 400; 20: n := n * 2;
    end;
    s := s * 7 + n;
  end;
end.)", ErNoError},
        {"the same label twice", R"(
var i, n: Integer;
begin
  for i := 0 to 6 do
    case i of
      1: n := n + 1; 2: n := n + 10; 1: n := n + 100; 3: n := n + 1000; 4: n := n + 10000;
    end;
end.)", ErNoError},
        {"a Cardinal beyond Integer", R"(
var c: Cardinal; n, k: Integer;
begin
  c := 4294967295;
  for k := 0 to 3 do
  begin
    case c of
      0: n := n + 1; 1: n := n + 2; 2: n := n + 3; 3: n := n + 4;
    else
      n := n + 100;
    end;
    c := c + 1;
  end;
end.)", ErNoError},
        {"a failing arm", R"(
var i, n, z: Integer;
begin
  for i := 0 to 5 do
    case i of
      0: n := 1; 1: n := 2; 2: n := 3; 3: n := n div z; 4: n := 5;
    end;
end.)", ErDivideByZero},
    };
    ExpectEveryCase(cases);
}

// Bytes and characters compared with each other and with constants of
// the byte range and beyond it, on either side, as jumps, as Booleans and
// inside an or chain; a character read out of range while such a test is
// pending.
TEST(FastTier, BytesAndCharactersComparedAsStored) {
    const Case cases[] = {
        {"every operator at the edges", R"(
var b: array[0..3] of Byte; c: array[0..3] of Char; i, j, k, n: Integer; t: Boolean;
begin
  b[0] := 0; b[1] := 1; b[2] := 127; b[3] := 255;
  c[0] := #0; c[1] := 'A'; c[2] := #127; c[3] := #255;
  for i := 0 to 3 do
  begin
    k := (k * 7 + 1) mod 1000003;
    if b[i] < 1 then k := k + 1;
    if b[i] <= 127 then k := k + 2;
    if b[i] > 254 then k := k + 4;
    if b[i] >= 0 then k := k + 8;
    if b[i] = 255 then k := k + 16;
    if b[i] <> 256 then k := k + 32;
    if b[i] > -1 then k := k + 64;
    if 128 > b[i] then k := k + 128;
    if c[i] < 'B' then k := k + 256;
    if c[i] >= #128 then k := k + 512;
    if c[i] = #255 then k := k + 1024;
    for j := 0 to 3 do
    begin
      n := (n * 7 + 1) mod 1000003;
      if c[i] < c[j] then n := n + 1;
      if c[i] <> c[j] then n := n + 2;
      if b[i] >= b[j] then n := n + 4;
      t := c[i] <= c[j];
      if t then n := n + 8;
      t := (b[i] = 127) or (c[j] > 'Z');
      if t then n := n + 16;
    end;
  end;
end.)", ErNoError},
        {"a character out of range in an or chain", R"(
var s: string; i, n: Integer;
begin
  s := 'abcba';
  for i := 1 to 5 do
    if (s[i] = 'b') or (s[i + 1] = 'a') then n := n + i;
end.)", erCustomError},
    };
    ExpectEveryCase(cases);
}

// Membership in sets of Char and of Byte: tested where it is used (a jump,
// a Boolean, an and/or chain, a negation), kept pending across a failing
// operation that gives the run back to the byte interpreter.
TEST(FastTier, MembershipInSetsOfEveryByte) {
    const Case cases[] = {
        {"characters", R"(
type TChars = set of Char;
var t: string; i, n, words, digits, z: Integer; c: Char; letters: TChars; b, inWord: Boolean; bs: set of Byte;
begin
  t := 'Set 42 of chars, 7 words; and #3!';
  letters := ['a', 'c', 'd', 'e', 'h', 'n', 'o', 'r', 's', 't', 'w', 'S'];
  bs := [0, 7, 255];
  for i := 1 to Length(t) do
  begin
    c := t[i];
    if c in ['0', '2', '3', '4', '7'] then digits := digits + 1;
    b := c in letters;
    if b and not inWord then words := words + 1;
    inWord := b;
    if not (c in [' ', ',', ';']) or (c in ['!', '#']) then n := n + 1;
    if (Ord(c) mod 256) in bs then n := n + 100;
  end;
  b := 'q' in letters;
  try
    inWord := t[3] in letters; n := n div z;
  except
    n := n + Ord(inWord) * 1000;
  end;
  // The first test waits in a temporary while the division fails.
  try b := (t[5] in letters) and (n div z > 0); except n := n + 5000; end;
  for i := 1 to 3 do
    try b := (t[i] in letters) or (t[i] in ['4']) and (n div (z + i - 2) > 0); except n := n + 70000; end;
end.)", ErNoError},
        {"pending while a call goes to the byte interpreter", R"(
var n, i: Integer; c: Char; letters: set of Char;
function Q: Integer;
begin
  Result := 7;
end;
procedure P(y: Integer; x: Boolean);
begin
  if x then n := n + y else n := n - 1;
end;
begin
  letters := ['a', 'e'];
  for i := 0 to 5 do begin c := Chr(Ord('a') + i); P(Q, c in letters); end;
end.)", ErNoError},
        {"an enumeration's elements, tested in a loop", R"(
type TColor = (cRed, cGreen, cBlue, cCyan, cGrey); TColors = set of TColor;
var s: TColors; c: TColor; k, n: Integer; b: Boolean;
begin
  s := [cGreen, cCyan];
  c := cRed;
  for k := 1 to 5 do begin
    if c in s then n := n + k;
    b := not (c in s) and (c in [cRed, cBlue]);
    if b then n := n + 10;
    if k < 5 then c := Succ(c);
  end;
end.)", ErNoError},
        {"an enumeration value past the set's range", R"(
type TColor = (cRed, cGreen, cBlue); TColors = set of TColor;
var s: TColors; c: TColor; k, n: Integer;
begin
  s := [cGreen];
  c := cRed;
  for k := 1 to 5 do begin
    if c in s then n := n + k;
    c := Succ(c);
  end;
end.)", erOutofRecordRange},
        {"a ShortInt below 0", R"(
var bs: set of Byte; v: ShortInt; n: Integer;
begin
  bs := [0, 255];
  v := 0;
  if v in bs then n := 1;
  v := -1;
  if v in bs then n := 2;
end.)", erOutofRecordRange},
    };
    ExpectEveryCase(cases);
}

TEST(FastTier, WrapAroundAndSignednessRules) {
    const char* script = R"(
var b: Byte; sh: ShortInt; w: Word; sm: SmallInt; c: Cardinal; i: Integer; l: Int64;
    r1, r2, r3, r4, r5, r6, r7, r8: Integer; t1, t2, t3, t4: Boolean; ch, ch2: Char;
begin
  b := 250; b := b + 10; r1 := b;
  sh := 100; sh := sh + 100; r2 := sh;
  w := 0; w := w - 1; r3 := w;
  sm := -32768; sm := sm - 1; r4 := sm;
  c := 4294967295; t1 := c > 1;
  i := -1; t2 := i < c;
  i := -7; r5 := i div 2; r6 := i mod 2;
  c := 7; c := c div 3; r7 := c;
  c := 1; c := c shl 33; r8 := c;
  l := 1; l := l shl 64; t3 := l = 0;
  l := -1; l := l shr 1; t4 := l = 9223372036854775807;
  sh := -128; sh := sh shr 1;
  i := 2147483647; i := i + 1;
  i := i + 1; b := b - 1; b := b + 1; sh := sh - 1;
  ch := 'a'; ch := Chr(Ord(ch) + 1); ch2 := 'c'; t1 := ch < ch2;
  l := 5; l := l * i; i := -i; b := not b;
  // Narrow destinations with wider sources, negative ones and products.
  i := -3;
  for r1 := 1 to 40 do
  begin
    b := b * 7 + i; b := b - r1; b := b xor i; b := b or 3; b := b and (i * 5);
    sh := sh * 3 - i; sh := sh + 100000; sh := sh and -r1;
    w := w * 301 + i * 1000; w := w - r1 * 70000; w := w xor i; w := w or 8;
    sm := sm * 3 - i; sm := sm + 70000; sm := sm and (i - r1); sm := sm * sm;
    ch := Chr(Ord(ch) * 3 + r1);
    i := i * -5 + r1;
    r2 := r2 * 31 + b + sh + w + sm + Ord(ch) + Ord(ch2);
  end;
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
}

// Int64s stored into every narrower integer kind and into characters
// (their low bytes), characters and bytes into Int64s (their codes): the
// conversions behind `Chr(Ord(c) + 13)`.
TEST(FastTier, Int64sIntoNarrowerKindsAndBack) {
    const char* script = R"(
var w: array[0..6] of Int64; i, n: Integer; b: Byte; c: Char; sh: SmallInt; si: ShortInt; wd: Word; k: Cardinal;
    x, t: Int64; s: string; bs: array[0..3] of Byte; ws: array[0..1] of Word;
begin
  w[0] := -1; w[1] := 255; w[2] := 256 + 65; w[3] := 4294967296 + 7; w[4] := -9223372036854775807 - 1;
  w[5] := 40000; w[6] := 2147483648;
  for i := 0 to 6 do
  begin
    b := w[i]; c := Chr(w[i]); sh := w[i]; si := w[i]; wd := w[i]; k := w[i]; n := w[i];
    // (Each element after the ones above it: a wider store would show.)
    bs[3] := w[i] + 3; bs[2] := w[i] + 2; bs[1] := w[i] + 1; bs[0] := w[i];
    ws[1] := w[i] + 1; ws[0] := w[i];
    n := n + bs[0] + bs[1] * 3 + bs[2] * 7 + bs[3] * 11 + ws[0] + ws[1] * 5;
    s := s + c;
    x := Ord(c) + 13;
    x := x + b;
    t := t * 3 + x + sh + si + wd + k + n;
    s := s + Chr(Ord(c) + 13);
  end;
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
}

TEST(FastTier, FloatsAndStrings) {
    const char* script = R"(
var d, e: Double; s: Single; x: Extended; i: Integer; t: string; u: string; n: Integer; ok: Boolean;
begin
  d := 1.5; e := 0.1; s := 2.25; x := 3;
  for i := 1 to 10 do begin d := d + e; d := d * 1.0001; s := s - 0.125; x := x / 3; end;
  ok := d > e; i := 3; ok := (d < i) or ok;
  t := 'abc'; u := 'abd'; n := 0;
  if t < u then n := n + 1;
  if t + 'd' > u then n := n + 2;
  if t = 'abc' then n := n + 4;
  for i := 1 to 5 do t := t + 'x';
  u := t;
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
}

// Each width's operators at the edges of their range: results past the
// largest finite value, division by zero, 0/0, NaN and infinity passed
// on, and constants of another kind (exact and inexact in the variable's
// kind) in arithmetic and comparisons.

// Calls through procedural values: a table of functions taken in turn by
// one call, a value passed as a parameter, recursion through a value, a
// fault inside the callee caught by the caller, and an unassigned value.
TEST(FastTier, CallsThroughProceduralValues) {
    const char* script = R"(
type TOp = function(a, b: Integer): Integer;
     TStep = procedure(var n: Integer);
var ops: array[0..3] of TOp; stepper: TStep; none: TOp; i, acc, faults, depth: Integer; log: string;
function Add(a, b: Integer): Integer; begin Result := a + b; end;
function Quot(a, b: Integer): Integer; begin Result := a div (b mod 5); end;
function Big(a, b: Integer): Integer; var t: string; begin t := IntToStr(a); Result := Length(t) * b; end;
function Deep(a, b: Integer): Integer;
begin
  depth := depth + 1;
  if b <= 0 then Result := a else Result := ops[3](a + 1, b - 1);
end;
procedure Twice(var n: Integer); begin n := n * 2; end;
function Fold(op: TOp; start, count: Integer): Integer;
var k: Integer;
begin
  Result := start;
  for k := 1 to count do Result := op(Result, k);
end;
begin
  ops[0] := @Add; ops[1] := @Quot; ops[2] := @Big; ops[3] := @Deep; stepper := @Twice;
  acc := 1;
  for i := 1 to 40 do
    try
      acc := ops[i mod 4](acc, i mod 7) mod 100003;
      stepper(acc);
    except
      faults := faults + 1;
      log := log + IntToStr(i) + ExceptionParam + ';';
    end;
  acc := acc + Fold(ops[0], 3, 10) + Fold(@Big, 5, 3);
  try acc := none(1, 2); except log := log + 'nil:' + ExceptionParam; end;
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
}

// Procedural values copied as they are: in a record copied whole, in an
// array whose elements a procedure swaps, handed down a recursion, and a
// nil one called.
TEST(FastTier, ProceduralValuesCopiedPassedAndSwapped) {
    const char* script = R"(
type TOp = function(a, b: Integer): Integer;
     TRec = record op: TOp; k: Integer; end;
var r, q: TRec; ops: array[0..2] of TOp; f, g: TOp; i, acc: Integer;
function Add(a, b: Integer): Integer; begin Result := a + b; end;
function Mul(a, b: Integer): Integer; begin Result := a * b mod 1009; end;
function Apply(op: TOp; depth, x: Integer): Integer;
begin
  if depth = 0 then Result := op(x, 3) else Result := Apply(op, depth - 1, x + 1);
end;
procedure SwapOps(var x, y: TOp); var z: TOp; begin z := x; x := y; y := z; end;
begin
  ops[0] := @Add; ops[1] := @Mul; ops[2] := nil;
  r.op := ops[1]; r.k := 5; q := r; q.op := @Add;
  acc := r.op(acc + 1, r.k) + q.op(2, q.k);
  for i := 0 to 20 do begin
    SwapOps(ops[i mod 2], ops[(i + 1) mod 2]);
    f := ops[0]; g := f;
    acc := (acc + Apply(g, i mod 4, acc)) mod 100003;
  end;
  try acc := acc + ops[2](1, 2); except acc := acc + 1000; end;
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
}

// One call through a value meets procedures of other frame sizes in turn,
// more of them than it remembers, and then a few it does: each call must
// enter its own callee.
TEST(FastTier, ACallThroughAValueMeetingManyProceduresInTurn) {
    const char* script = R"(
type TOp = function(a, b: Integer): Integer;
var ops: array[0..6] of TOp; i, acc: Integer;
function P0(a, b: Integer): Integer; begin Result := a + b; end;
function P1(a, b: Integer): Integer; var x: Integer; begin x := a * 3; Result := x - b; end;
function P2(a, b: Integer): Integer; var x, y: Integer; begin x := a; y := b; Result := x xor y; end;
function P3(a, b: Integer): Integer; var s: string; begin s := IntToStr(b); Result := a + Length(s); end;
function P4(a, b: Integer): Integer; var r: array[0..9] of Integer; begin r[b mod 10] := a; Result := r[b mod 10] + 7; end;
function P5(a, b: Integer): Integer; begin if a > b then Result := a - b else Result := b - a; end;
function P6(a, b: Integer): Integer; var d: Double; begin d := a / 2; Result := Trunc(d) + b; end;
begin
  ops[0] := @P0; ops[1] := @P1; ops[2] := @P2; ops[3] := @P3; ops[4] := @P4; ops[5] := @P5; ops[6] := @P6;
  acc := 1;
  for i := 1 to 300 do
    acc := ops[(i * 5) mod 7](acc, i) mod 1000003;
  for i := 1 to 300 do
    acc := ops[(i div 3) mod 7](acc, i) mod 1000003;
  for i := 1 to 300 do
    acc := ops[i mod 3 + 2 * (i mod 2)](acc, i) mod 1000003;
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
}

// An element whose index is a call's result: the reference to the array
// the statement made before the call is retargeted to the element after
// it, whatever the call did to the array (changed it, resized it, gave an
// index out of range).
TEST(FastTier, ElementsIndexedByACallsResult) {
    const Case cases[] = {
        {"static arrays of sets, records and numbers", R"(
type TColor = (cRed, cGreen, cBlue, cGrey); TColors = set of TColor;
     TRec = record a: Integer; s: string; end;
var sets: array[0..3] of TColors; recs: array[1..4] of TRec; nums: array[0..3] of Integer;
    c: TColors; r: TRec; i, n, calls: Integer;
function Pick(k: Integer): Integer;
begin
  calls := calls + 1;
  sets[calls mod 4] := sets[calls mod 4] + [cGrey];
  recs[1 + calls mod 4].a := calls;
  nums[k mod 4] := nums[k mod 4] + k;
  Result := (k * 7 + calls) mod 4;
end;
begin
  sets[0] := [cRed]; sets[1] := [cGreen, cBlue]; recs[2].s := 'two';
  for i := 1 to 30 do begin
    c := sets[Pick(i)];
    if cGrey in c then n := n + 1;
    r := recs[1 + Pick(i + 1)];
    n := n + r.a + Length(r.s) + recs[1 + Pick(i)].a;
    nums[Pick(i)] := nums[Pick(i + 2)] + i;
  end;
end.)", ErNoError},
        {"a dynamic array the call resizes", R"(
type TRec = record a, b: Integer; end;
var d: array of TRec; r: TRec; i, n: Integer;
function Grow(k: Integer): Integer;
begin
  SetArrayLength(d, GetArrayLength(d) + 1);
  d[GetArrayLength(d) - 1].a := k;
  Result := k div 2;
end;
begin
  for i := 1 to 20 do begin
    r := d[Grow(i)];
    n := n + r.a + d[Grow(i)].b;
    d[Grow(i)].b := i;
  end;
end.)", ErNoError},
        {"an element of an array inside a dynamic array's element", R"(
type TRec = record a: Integer; arr: array[0..3] of Integer; end;
var d: array of TRec; i, n: Integer;
function Pick(k: Integer): Integer; begin d[k mod 5].a := k; Result := k mod 4; end;
begin
  SetArrayLength(d, 5);
  for i := 0 to 19 do begin
    d[i mod 5].arr[Pick(i)] := i;
    n := n + d[(i + 1) mod 5].arr[Pick(i + 1)] + d[i mod 5].a;
  end;
end.)", ErNoError},
        {"... which the call resizes", R"(
type TRec = record a: Integer; arr: array[0..3] of Integer; end;
var d: array of TRec; i, n: Integer;
function Pick(k: Integer): Integer; begin SetArrayLength(d, 6 + k); Result := k mod 4; end;
begin
  SetArrayLength(d, 5);
  for i := 0 to 19 do n := n + d[i mod 5].arr[Pick(i)];
end.)", ErNoError},
        {"an index out of range from the call", R"(
var nums: array[0..3] of Integer; i, n: Integer;
function Pick(k: Integer): Integer; begin Result := k; end;
begin
  for i := 0 to 9 do n := n + nums[Pick(i)];
end.)", ErOutOfRange},
    };
    ExpectEveryCase(cases);
}

// The built-ins that run as ops: their results at the edges, and their
// faults (a rounding beyond 64 bits, the root of a negative number) taken
// by the byte interpreter as it reports them.
TEST(FastTier, BuiltInRoutinesRunAsOps) {
    const char* script = R"(
var i, n, faults: Integer; e: Extended; d: Double; t, u: string; v: Variant; vs: array of Variant;
begin
  t := '';
  for i := -3 to 3 do
  begin
    e := i * 0.5 + 0.25 * (i mod 2);
    n := n + Round(e) * 7 + Trunc(e) * 3 + Round(i + 0.5) + Trunc(-e * 1e9);
    d := Sqrt(Abs(e)) + Abs(i);
    t := t + IntToStr(n) + ':' + IntToStr(Length(t)) + ' ';
    try n := n + Round(e * 1e30); except faults := faults + 1; end;
    try d := d + Sqrt(e); except faults := faults + 10; end;
    try n := n + Trunc(e * 1e18); except faults := faults + 100; end;
  end;
  u := IntToStr(-2147483647 - 1) + IntToStr(Length(u)) + IntToStr(Round(2.5)) + IntToStr(Round(-3.5));
  // Pos, Copy, Delete and StrToInt at every edge of their counts.
  t := 'a,bb,,ccc,-12,x';
  for i := -2 to 18 do
  begin
    u := u + Copy(t, i, 3) + '|' + Copy(t, i, i - 2) + '|' + IntToStr(Pos(Copy(t, i, 2), t)) + IntToStr(Pos('', t));
    try n := n + StrToInt(Copy(t, i, 3)); except faults := faults + 1000; end;
  end;
  while Pos(',', t) > 0 do
  begin
    u := u + Copy(t, 1, Pos(',', t) - 1) + ';';
    Delete(t, 1, Pos(',', t));
  end;
  Delete(t, 0, 5); Delete(t, 1, 0); Delete(t, 2, 100); Delete(t, 100, 1);
  u := u + t;
  // Insert at every kind of position, of a text into itself; the cases;
  // Sin and Cos, failing for an infinite argument.
  t := 'abc';
  for i := -1 to 5 do begin u := t; Insert('<' + IntToStr(i) + '>', u, i); Insert('', u, i); t := t + u; end;
  Insert(t, t, 3);
  u := UpperCase('mIxEd 1' + #228 + #255) + LowerCase('MiXeD ' + t + #196);
  e := 1e4000 * 10;
  for i := 0 to 3 do
  begin
    d := d + Sin(i * 0.7) + Cos(-i * 1.3);
    try d := d + Sin(e); except faults := faults + 10000; end;
    try d := d + Cos(-e); except faults := faults + 100000; end;
    e := -e;
  end;
  // Int of halves and of the largest values, Pi; Trim with blanks on
  // either side, none, or nothing else; StrToIntDef of what StrToInt refuses.
  for i := -3 to 3 do
  begin
    e := i * 0.75 + 1e4931 * Ord(i = 3) - 1e4931 * Ord(i = -3);
    e := e - Int(e) + Int(e) / 1e4920;
    d := d + e + Int(-e / 7) + Pi * i;
    t := Copy('   ', 1, i + 2) + IntToStr(i) + Copy('  ', 1, 1 - i);
    u := u + '[' + Trim(t) + Trim('  ') + Trim('') + ']';
    n := n + StrToIntDef(Trim(t), 99) + StrToIntDef(t, 1000) + StrToIntDef('x' + t, -7) + StrToIntDef('', i);
  end;
  // VarType of each kind a variant holds, of a variable and of an element.
  SetArrayLength(vs, 5);
  vs[1] := 7; vs[2] := 2.5; vs[3] := 'text'; vs[4] := Null;
  for i := 0 to 4 do begin v := vs[i]; n := n * 3 + VarType(v) + VarType(vs[i]); end;
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
}

// Dynamic arrays passed by value and by const, moved between variables
// while shared, onto themselves, and over the last reference to another
// array (whose strings then go): the same ends, and nothing left held.
TEST(FastTier, DynamicArraysMovedAndReleased) {
    const char* script = R"(
type TA = array of Integer; TS = array of string;
var a, b, c: TA; s, u: TS; i, n: Integer;
function Sum(const p: TA): Integer;
var k: Integer;
begin
  Result := 0;
  for k := 0 to GetArrayLength(p) - 1 do Result := Result + p[k];
end;
function Join(q: TS): string;
var k: Integer;
begin
  Result := '';
  for k := 0 to GetArrayLength(q) - 1 do Result := Result + q[k];
end;
function Fresh(k: Integer): TS;
begin
  SetArrayLength(Result, 2);
  Result[0] := IntToStr(k);
  Result[1] := 'x';
end;
begin
  SetArrayLength(a, 3); a[0] := 1; a[1] := 2; a[2] := 3;
  for i := 1 to 40 do
  begin
    b := a;
    b := b;
    if i mod 3 = 0 then begin SetArrayLength(c, i mod 5 + 1); c[0] := i; c := b; end;
    if i mod 4 = 0 then begin b[1] := i; SetArrayLength(b, 2); end;
    n := n + Sum(a) + Sum(b) + Sum(c) + GetArrayLength(c);
    s := Fresh(i);
    u := s;
    if i mod 5 = 0 then s := Fresh(-i);
    n := n + Length(Join(u)) + Length(Join(s));
  end;
end.)";
    const size_t arrays = DynArrLiveCount(), strings = StrLiveCount();
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
    EXPECT_EQ(DynArrLiveCount(), arrays);
    EXPECT_EQ(StrLiveCount(), strings);
}

// A string compared with a character constant, on either side: as the
// string of that one character, bytes above 127 after the others.
TEST(FastTier, StringsComparedWithACharacter) {
    const char* script = R"(
var i, n: Integer; s: string; b: Boolean; w: array[0..5] of string;
begin
  w[0] := ''; w[1] := 'a'; w[2] := 'ab'; w[3] := 'b'; w[4] := #200; w[5] := 'a' + #0;
  for i := 0 to 5 do
  begin
    s := w[i];
    if s = 'a' then n := n + 1;
    if s <> 'a' then n := n + 2;
    if s < 'a' then n := n + 4;
    if s <= 'a' then n := n + 8;
    if s > 'a' then n := n + 16;
    if s >= 'a' then n := n + 32;
    if 'a' < s then n := n + 64;
    if #200 > s then n := n + 128;
    b := (s = 'b') or ('b' = s);
    n := n * 3 + Ord(b) + Ord(s >= #200) * 1000;
  end;
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
}

// Variants moved between variables and elements, onto themselves, and
// released, holding each kind: numbers, strings (shared and not), wide
// strings, Null and nothing.
TEST(FastTier, VariantsOfEveryKindMovedAndReleased) {
    const char* script = R"(
var i, j, n: Integer; w: WideString; v, u: Variant; vs: array of Variant; t: string;
function Kinds(k: Integer): Variant;
var local, other: Variant;
begin
  case k mod 8 of
    0: local := k;
    1: local := k + 0.5;
    2: local := 'v' + IntToStr(k);
    3: begin local := k; local := Null; end;
    4: local := w + IntToStr(k);
    5: local := Null;
  end;
  other := local;
  Result := other;
end;
begin
  w := 'wide';
  SetArrayLength(vs, 8);
  for i := 0 to 7 do vs[i] := Kinds(i);
  for i := 0 to 23 do
  begin
    j := (i * 5) mod 8;
    v := vs[j];
    u := v;
    vs[j] := vs[i mod 8];
    vs[i mod 8] := u;
    vs[j] := vs[j];
    v := v;
    n := n * 3 + VarType(v) + VarType(vs[j]);
  end;
  for i := 0 to 7 do if VarType(vs[i]) = varString then t := t + vs[i];
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
}

// Arithmetic on a Variant: in place while it holds an Integer or a Double
// and the result stays one, the general way otherwise (a result beyond 32
// bits, a string, a Single, another Variant, an Int64), and the
// general rules' errors (a division by zero, a string that is no number).
TEST(FastTier, VariantArithmeticInPlaceAndTheGeneralWay) {
    const char* const prelude = R"(
var i, n: Integer; f: Double; sg: Single; big: Int64; v, u, w: Variant; vs: array of Variant;
)";
    const Case cases[] = {
        {"numbers of each kind", R"(
begin
  SetArrayLength(vs, 6);
  sg := 2.5; big := 5000000000; u := 2.25; w := 3;
  for i := 0 to 29 do begin
    vs[i mod 6] := i * 1000;
    if i mod 6 = 1 then vs[1] := i / 4;
    v := vs[i mod 6];
    v := v * 3 + i; v := v - 7; v := v div 2; v := v mod 1000; v := v / 2;
    vs[i mod 6] := vs[i mod 6] * 100000;
    vs[i mod 6] := vs[i mod 6] * 100000;
    vs[(i + 1) mod 6] := vs[(i + 1) mod 6] + f + u + w;
    vs[(i + 2) mod 6] := vs[(i + 2) mod 6] + big;
    vs[(i + 3) mod 6] := vs[(i + 3) mod 6] + sg;
    f := f + v;
  end;
  for i := 0 to 5 do n := n * 7 + VarType(vs[i]);
end.)", ErNoError},
        {"Doubles by Integers", R"(
begin
  v := 2.5; u := -0.75;
  for i := 1 to 6 do begin v := v * 3 + i; v := v / 2; v := v - i; u := u * i; u := u / i; u := u + 1 end;
end.)", ErNoError},
        {"strings and numbers", R"(
begin
  v := 'ab'; u := 5;
  for i := 1 to 5 do begin v := v + IntToStr(i); u := u + '7'; u := u * 2; end;
end.)", ErNoError},
        {"an Integer Variant divided by zero", R"(
begin
  v := 10; n := 3;
  for i := 3 downto 0 do begin v := v + 1; u := v div i; end;
end.)", ErDivideByZero},
        {"a Double Variant divided by zero", R"(
begin
  v := 2.5; f := 1;
  for i := 0 to 3 do begin f := f - 0.5; v := v / f; end;
end.)", ErDivideByZero},
        {"a string that is no number", R"(
begin
  v := 4;
  for i := 0 to 3 do begin v := v * 2; if i = 2 then u := 'x' else u := 3; v := v + u; v := v * 2; end;
end.)", erException},
    };
    ExpectEveryCase(prelude, cases);
}

TEST(FastTier, PointerVariablesNilBoundAndRetargeted) {
    const char* scripts[] = {R"(
var i, s: Integer;
begin
  s := 0;
  for i := 0 to 3 do
    if Ext.c[i] > 4 then s := s + Ext.c[i] else Ext.c[i] := Ext.c[i] + 1;
  Ext.a := s;
  Note(s);
end.)",
        // The loop's bound is read through the pointer on every test; the
        // second record's bound runs past the array.
        R"(
var i, s: Integer;
begin
  s := 0;
  for i := 0 to Ext.a + 2 do
    s := s + Ext.c[i];
  Note(s);
end.)"};
    enum Binding { Never, Once, Retargeted };
    for (const char* script : scripts)
    for (Binding binding : {Never, Once, Retargeted}) {
        SCOPED_TRACE(int(binding));
        auto harness = [binding] {
            Harness h;
            h.records = {ExtRec{1, 2, {3, 4, 5, 6}}, ExtRec{7, 8, {9, 1, 2, 3}}};
            h.compImport = [](TPSScript& host, TPSPascalCompiler& c) {
                c.LookupOrDeclareType("TExtRec", "record a, b: Integer; c: array [0..3] of Integer; end");
                host.DeclarePointerVariable("Ext", "TExtRec");
            };
            h.runs = binding == Retargeted ? 3 : 1;
            h.beforeRun = [binding](TPSScript& host, Harness& self, int run) {
                if (binding == Never) return;
                // The second run reads other memory through the same variable.
                ExtRec* target = &self.records[binding == Retargeted ? size_t(run % 2) : 0];
                host.BindVariableToMemory("EXT", target, host.LookupRuntimeType("TEXTREC"));
            };
            return h;
        };
        EndState e = ExpectSameInEveryTier(script, harness);
        if (script == scripts[0] || binding != Retargeted) {
            EXPECT_EQ(e.code, binding == Never ? erNullPointerException : ErNoError);
        } else {
            // The run on the second record stopped past the array.
            const std::string failed = "error " + std::to_string(int(ErOutOfRange)) + " ";
            EXPECT_TRUE(std::any_of(e.notes.begin(), e.notes.end(),
                                    [&](const std::string& n) { return n.find(failed) != std::string::npos; }));
        }
    }
}

// Host memory laid out like a level: a field read through the bound
// pointer, its used size read again on every pass.
struct FieldRec {
    int32_t fx, fy;
    uint16_t field[4][5];
};

TEST(FastTier, AFieldReadThroughABoundPointer) {
    const char* script = R"(
var x, y, e, hits, sum: Integer;
begin
  hits := 0; sum := 0;
  for x := 0 to Lev.fx - 1 do
    for y := 0 to Lev.fy - 1 do begin
      e := Lev.field[x][y];
      if e = 7 then hits := hits + 1;
      sum := sum + e;
    end;
  for x := 0 to Lev.fx - 1 do
    for y := 0 to Lev.fy - 1 do
      if Lev.field[x][y] = 7 then Lev.field[x][y] := 8;
  Note(hits); Note(sum);
end.)";
    enum Binding { Never, Fits, TooWide, TooHigh };
    for (Binding binding : {Never, Fits, TooWide, TooHigh}) {
        SCOPED_TRACE(int(binding));
        auto harness = [binding] {
            Harness h;
            auto rec = std::make_shared<FieldRec>();
            rec->fx = binding == TooWide ? 5 : 4;
            rec->fy = binding == TooHigh ? 6 : 5;
            for (int x = 0; x < 4; ++x)
                for (int y = 0; y < 5; ++y) rec->field[x][y] = uint16_t((x * 5 + y) % 9 + (y == 4 ? 65530 : 0));
            h.compImport = [](TPSScript& host, TPSPascalCompiler& c) {
                c.LookupOrDeclareType("TFieldRec",
                                      "record fx, fy: Integer; field: array [0..3] of array [0..4] of Word; end");
                host.DeclarePointerVariable("Lev", "TFieldRec");
            };
            h.beforeRun = [binding, rec](TPSScript& host, Harness&, int) {
                if (binding != Never) host.BindVariableToMemory("LEV", rec.get(), host.LookupRuntimeType("TFIELDREC"));
            };
            return h;
        };
        EndState e = ExpectSameInEveryTier(script, harness);
        EXPECT_EQ(e.code, binding == Never ? erNullPointerException : binding == Fits ? ErNoError : ErOutOfRange);
    }
}

// Scans of a field read through a bound pointer whose body changes what
// the scan reads: the used size (from the script or from a native
// routine), the row, the pointer's binding.
TEST(FastTier, FieldScansWhoseBodyChangesTheField) {
    struct BodyCase {
        const char* name;
        const char* body;  // of `for x := 0 to Lev.fx - 1 do for y := 0 to Lev.fy - 1 do begin ... end`
        TPSError error;
    };
    const BodyCase cases[] = {
        {"reads and adds up", "e := Lev.field[x][y]; if e = 7 then hits := hits + 1; sum := sum + e;", ErNoError},
        {"script lowers the used size", "e := Lev.field[x][y]; if e = 7 then Lev.fy := Lev.fy - 1; sum := sum + e;",
         ErNoError},
        {"script raises the used size past the field",
         "e := Lev.field[x][y]; if e = 7 then Lev.fy := Lev.fy + 1; sum := sum + e;", ErOutOfRange},
        {"size lowered after the if", "e := Lev.field[x][y]; if e = 7 then hits := hits + 1; Lev.fy := Lev.fy - 1;",
         ErNoError},
        {"native lowers the used size", "e := Lev.field[x][y]; if e = 7 then SetFy(y); sum := sum + e;", ErNoError},
        {"native raises the used size", "e := Lev.field[x][y]; if e = 8 then SetFy(9); sum := sum + e;", ErOutOfRange},
        {"row moved", "e := Lev.field[x][y]; if e = 7 then x := x + 1; sum := sum + e;", ErOutOfRange},
        {"rebound to the other field", "e := Lev.field[x][y]; if e = 7 then Swap; sum := sum + e;", ErNoError},
        {"unbound", "e := Lev.field[x][y]; if e = 7 then Unbind; sum := sum + e;", erNullPointerException},
    };
    const std::string head = R"(
var x, y, e, hits, sum: Integer;
begin
  hits := 0; sum := 0;
  for x := 0 to Lev.fx - 1 do
    for y := 0 to Lev.fy - 1 do begin
      )";
    const std::string foot = R"(
    end;
  Note(hits); Note(sum);
end.)";
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto harness = [] {
            Harness h;
            auto recs = std::make_shared<std::array<FieldRec, 2>>();
            for (int r = 0; r < 2; ++r) {
                FieldRec& rec = (*recs)[size_t(r)];
                rec.fx = 4;
                rec.fy = 5 - r;
                for (int x = 0; x < 4; ++x)
                    for (int y = 0; y < 5; ++y) rec.field[x][y] = uint16_t((x * 5 + y + r) % 9);
            }
            h.compImport = [recs](TPSScript& host, TPSPascalCompiler& c) {
                c.LookupOrDeclareType("TFieldRec",
                                      "record fx, fy: Integer; field: array [0..3] of array [0..4] of Word; end");
                host.DeclarePointerVariable("Lev", "TFieldRec");
                // procedure SetFy(n: Integer);  the host changes the used size of the first field
                host.AddNativeFunction(
                    [recs](TPSExec&, TPSExternalProcRec&, TPSStack&, TPSStack& s) {
                        (*recs)[0].fy = IntParam(s, -1);
                        return true;
                    },
                    "procedure SetFy(n: Integer);");
                // procedure Swap;  binds Lev to the second field
                host.AddNativeFunction(
                    [recs, &host](TPSExec&, TPSExternalProcRec&, TPSStack&, TPSStack&) {
                        host.BindVariableToMemory("LEV", &(*recs)[1], host.LookupRuntimeType("TFIELDREC"));
                        return true;
                    },
                    "procedure Swap;");
                // procedure Unbind;  binds Lev to nothing
                host.AddNativeFunction(
                    [&host](TPSExec&, TPSExternalProcRec&, TPSStack&, TPSStack&) {
                        host.BindVariableToMemory("LEV", nullptr, host.LookupRuntimeType("TFIELDREC"));
                        return true;
                    },
                    "procedure Unbind;");
            };
            h.beforeRun = [recs](TPSScript& host, Harness&, int) {
                host.BindVariableToMemory("LEV", &(*recs)[0], host.LookupRuntimeType("TFIELDREC"));
            };
            return h;
        };
        EndState e = ExpectSameInEveryTier(head + c.body + foot, harness);
        EXPECT_EQ(e.code, c.error);
    }
}

// The program's own level read through the bound `level`, as the level
// scripts do: both tiers write the same and fail at the same place when
// the used size runs past the field.
TEST_F(ApiHost, ALevelFieldScanEndsAlikeInBothTiers) {
    const char* script = R"(
var x, y, e, hits, sum: Integer;
begin
  hits := 0; sum := 0;
  for x := 0 to level.fieldx - 1 do
    for y := 0 to level.fieldy - 1 do begin
      e := level.field[x][y];
      if e = 12 then hits := hits + 1;
      sum := sum + e;
    end;
  Mess(IntToStr(hits) + ' ' + IntToStr(sum));
end.)";
    for (int32_t fieldy : {40, MAX_LEV_FIELDY, MAX_LEV_FIELDY + 1}) {
        SCOPED_TRACE(fieldy);
        std::string out[2];
        for (Tier tier : {Tier::Bytes, Tier::Fast}) {
            TierScope scope(tier);
            InitLevel(level, element_info);
            level.fieldx = 30;
            level.fieldy = fieldy;
            for (int x = 0; x < MAX_LEV_FIELDX; ++x)
                for (int y = 0; y < MAX_LEV_FIELDY; ++y) level.field[x][y] = uint16_t((x * 3 + y * 7) % 20);
            out[tier == Tier::Fast] = Output(script);
        }
        EXPECT_EQ(out[1], out[0]);
        EXPECT_EQ(out[0].find("ERROR") != std::string::npos, fieldy > MAX_LEV_FIELDY) << out[0];
    }
}

TEST(FastTier, TryStatementsAroundFailingFusedStatements) {
    const Case cases[] = {
        {"except", R"(
var g: array [0..3] of Integer; i, n: Integer;
begin
  n := 0;
  try
    for i := 0 to 9 do if g[i] = 0 then n := n + 1;
  except
    n := n + 100;
  end;
end.)", ErNoError},
        {"finally re-raises", R"(
var g: array [0..3] of Integer; i, n: Integer;
begin
  n := 0;
  try
    for i := 0 to 9 do g[i] := i;
  finally
    n := n + 100;
  end;
end.)", ErOutOfRange},
        {"return inside finally", R"(
var g: array [0..3] of Integer; n: Integer;
function F(k: Integer): Integer;
var i: Integer;
begin
  Result := 0;
  try
    for i := 0 to k do Result := Result + g[i];
    exit;
  finally
    n := n + 1;
    Result := Result + 1000;
  end;
end;
begin
  n := 0;
  g[1] := 5;
  n := n + F(2);
  n := n + F(8);
end.)", ErOutOfRange},
        {"nested try in a called procedure", R"(
var g: array [0..3] of Integer; n: Integer;
procedure P(k: Integer);
var i: Integer;
begin
  try
    try
      for i := 0 to k do g[i] := g[i] + i;
    finally
      n := n + 1;
    end;
  except
    n := n + 10;
  end;
end;
var j: Integer;
begin
  n := 0;
  for j := 1 to 6 do P(j);
end.)", ErNoError},
    };
    ExpectEveryCase(cases);
}

// Try statements whose sections end in the fast tier: the next block (a
// finally block) or the statement's end is taken there only when no error
// travels and the handler is this frame's.
TEST(FastTier, TryStatementsEndedInsideALoop) {
    const Case cases[] = {
        {"except blocks taken on some passes", R"(
var i, n, bad, big, e: Integer;
function Read(k: Integer): Integer;
begin
  Result := StrToInt(IntToStr(k) + Copy('x', 1, Ord(k mod 7 = 0)));
  if Result mod 5 = 0 then RaiseException(erCustomError, 'five');
end;
begin
  for i := 1 to 60 do
    try
      n := n + Read(i);
    except
      if ExceptionType = erCustomError then big := big + 1 else bad := bad + 1;
    end;
  e := Ord(ExceptionType);
end.)", ErNoError},
        {"nested statements, the inner one inside an except block", R"(
var i, n, z: Integer;
begin
  z := 0;
  for i := 1 to 40 do
    try
      try
        if i mod 3 = 0 then n := n div z;
        n := n + i;
      except
        n := n + 1000;
        try
          if i mod 2 = 0 then n := i div z;
        except
          n := n + 7;
        end;
      end;
      if i mod 5 = 0 then n := n div z;
    except
      n := n - 1;
    end;
end.)", ErNoError},
        {"a finally block after the except block, and one around it", R"(
var i, n, f, z: Integer;
begin
  z := 0;
  for i := 1 to 30 do
  begin
    try
      if i mod 4 = 0 then n := n div z;
      n := n + 1;
    except
      n := n + 100;
    finally
      f := f + 1;
    end;
    try
      try
        if i mod 3 = 0 then n := n div z;
      except
        n := n + 10;
      end;
    finally
      f := f + 1000;
    end;
  end;
end.)", ErNoError},
        {"finally blocks on every pass, an error raised in some", R"(
var i, n, f, z: Integer;
function Look(k: Integer): Integer;
var j: Integer;
begin
  Result := -1;
  try
    for j := 0 to 9 do
      if j * 3 = k mod 31 then begin Result := j; exit; end;
    if k mod 11 = 0 then Result := k div z;
  finally
    f := f + 1;
  end;
end;
begin
  z := 0;
  for i := 1 to 40 do
  begin
    try
      n := n + i;
    finally
      f := f + 10;
    end;
    try
      try
        n := n + Look(i);
      finally
        f := f + 100;
        if i mod 13 = 0 then n := n div z;
      end;
    except
      n := n - 1000;
    finally
      f := f + 1000;
    end;
  end;
end.)", ErNoError},
        {"exit and an error left travelling out of the except block", R"(
var i, n, z: Integer;
function F(k: Integer): Integer;
begin
  Result := k;
  try
    if k mod 3 = 0 then exit;
    Result := k div (k mod 2);
  except
    Result := -1;
    if k = 20 then Result := k div z;
  end;
end;
begin
  z := 0;
  for i := 1 to 25 do n := n + F(i);
end.)", ErDivideByZero},
    };
    ExpectEveryCase(cases);
}

// Currency sums and differences reach the ends of the range exactly; one
// step past either end is the byte interpreter's math error.
TEST(FastTier, CurrencyArithmeticAtTheEndsOfItsRange) {
    const Case cases[] = {
        {"up to the largest and down to the smallest value", R"(
var c, e, d, m: Currency; i: Integer;
begin
  c := 922337203685477.5000; e := -922337203685477.5000; d := 0.0269;
  for i := 1 to 3 do begin c := c + d; e := e - d; end;
  m := c;
  for i := 1 to 3 do begin m := m - d * 2; m := m / 2 * 2; end;
  e := e + 0.0001 * 3;
  d := e - (-1);
end.)", ErNoError},
        {"past the largest value", R"(
var c, d: Currency; i, n: Integer;
begin
  c := 922337203685477.5000; d := 0.0269;
  for i := 1 to 4 do begin c := c + d; n := n + 1; end;
end.)", ErMathError},
        {"past the smallest value", R"(
var c, d: Currency; i, n: Integer;
begin
  c := -922337203685477.5000; d := 0.0269;
  for i := 1 to 4 do begin c := c - d; n := n + 1; end;
end.)", ErMathError},
        {"integers of every width added, subtracted and multiplied", R"(
var c, d, e, p, q: Currency; i: Integer; b: Byte; s: ShortInt; w: Word; m: SmallInt; k: Cardinal;
begin
  c := 922337203684000; e := -922337203000000; p := 1000.25;
  b := 200; s := -100; w := 60000; m := -30000; k := 4000000000;
  for i := 1 to 3 do
  begin
    c := c + b; c := c - s; e := e - w; e := e + m;
    d := p * i; d := d * s; d := d * b; d := d * w;
    q := p * m; q := q - k; q := q + k * 2;
  end;
  d := 461168601842738 * 2;
  d := e * -1;
end.)", ErNoError},
        {"a product past the largest value", R"(
var c, d: Currency; i: Integer;
begin
  c := 230584300921369;
  for i := 1 to 5 do d := c * i;
end.)", ErMathError},
        {"an integer sum past the smallest value", R"(
var c: Currency; i, n: Integer;
begin
  c := -922337203685000;
  for i := 1 to 5 do begin c := c - 200; n := n + 1; end;
end.)", ErMathError},
    };
    ExpectEveryCase(cases);
}

TEST(FastTier, BreakAndContinueOutOfNestedCase) {
    const char* script = R"(
var i, k, s: Integer;
begin
  s := 0;
  for i := 1 to 20 do
  begin
    case i mod 4 of
      0: s := s + 1;
      1, 2: begin
           case i of
             9: break;
             2, 5: continue;
           else
             s := s + 100;
           end;
         end;
    else
      s := s - 1;
    end;
    k := i;
  end;
  while s < 1000 do s := s + 7;
  repeat s := s - 3 until s < 500;
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
}

// A chain of `and` whose first test is false: the branch on it is known
// on one edge and jumps there, and the statements after the chain still
// see the stack as it is (queens by recursive placement).
TEST(FastTier, BooleanChainsWhoseFirstTestDecidesTheJump) {
    const char* script = R"(
const Size = 6;
var column: array[0..Size - 1] of Boolean;
    rising, falling: array[0..2 * Size] of Boolean;
    placed: array[0..Size - 1] of Integer;
    total: Integer; first: string;
function Solve(row: Integer): Integer;
var col, i: Integer;
begin
  if row = Size then
  begin
    if first = '' then
      for i := 0 to Size - 1 do first := first + IntToStr(placed[i] + 1);
    Result := 1;
    Exit;
  end;
  Result := 0;
  for col := 0 to Size - 1 do
    if not column[col] and not rising[row + col] and not falling[row - col + Size] then
    begin
      column[col] := True; rising[row + col] := True; falling[row - col + Size] := True;
      placed[row] := col;
      Result := Result + Solve(row + 1);
      column[col] := False; rising[row + col] := False; falling[row - col + Size] := False;
    end;
end;
begin
  total := Solve(0);
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script, ShortCircuit).code, ErNoError);
}

TEST(FastTier, NativesStopPauseAndCallBackFromInsideAFastLoop) {
    const Case cases[] = {
        {"stop", "var i, s: Integer; begin s := 0; for i := 1 to 100 do begin s := s + i; StopAt(i, 37); end; end.",
         ErNoError},
        {"pause and resume",
         "var i, s: Integer; begin s := 0; for i := 1 to 100 do begin s := s + i; PauseAt(i, 37); Note(s); end; end.",
         ErNoError},
        {"call back", R"(
function Twice(a: Integer): Integer;
begin
  Result := a * 2;
end;
var i, s: Integer;
begin
  s := 0;
  for i := 1 to 20 do s := s + CallBack(i) + Twice(i);
  Note(s);
end.)", ErNoError},
        {"native failure", "var i, s: Integer; begin s := 0; for i := 1 to 9 do begin s := s + i; Fail(i, 6); end; end.",
         erCouldNotCallProc},
    };
    ExpectEveryCase(cases);
}

// A var parameter into a dynamic array holds the array while the callee
// resizes or drops it: the fast tier makes no such reference itself.
TEST(FastTier, VarParametersIntoArraysTheCalleeResizes) {
    const char* script = R"(
type TRec = record x, y: Integer; end;
var a: array of Integer; r: array of TRec; i, s: Integer;
procedure Grow(var v: Integer; n: Integer);
begin
  SetArrayLength(a, n);
  v := v + n;
end;
procedure Pass(var v: Integer; n: Integer);
begin
  Grow(v, n);
end;
procedure Drop(var p: TRec);
begin
  SetArrayLength(r, 0);
  p.y := p.x + 1;
  s := s + p.y;
end;
begin
  s := 0;
  for i := 1 to 20 do
  begin
    SetArrayLength(a, 4);
    a[2] := i;
    Grow(a[2], 3 + i mod 5);
    s := s + a[2] + GetArrayLength(a);
    Pass(a[1], 2 + i mod 3);
    s := s + a[1] + GetArrayLength(a);
    SetArrayLength(r, 3);
    r[1].x := i;
    Drop(r[1]);
  end;
  Note(s);
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
}

// The references a call takes are released after it, one to four of them,
// whether they hold nothing (locals, globals, a function's result) or an
// array (elements passed by var), in any mix, the callee resizing the array
// or not.
TEST(FastTier, ReleasesAfterCallsOfOneToFourVarParameters) {
    // Three and Four call One, so they are called, not copied in.
    const char* script = R"(
var a: array of Integer; g, i, s: Integer;
procedure One(var p: Integer); begin p := p + 1; end;
function Two(var p, q: Integer): Integer; begin p := p + q; One(q); Result := p - q; end;
procedure Three(var p, q, r: Integer); begin One(p); q := q + p; r := r + q; end;
function Four(var p, q, r, t: Integer): Integer;
begin
  if t mod 3 = 0 then SetArrayLength(a, 2 + t mod 5);
  p := p + t; One(q); r := r + q; t := t + 1;
  Result := p + q + r + t;
end;
procedure Local(n: Integer);
var x, y, z, w: Integer;
begin
  x := n; y := 1; z := 2; w := n;
  One(x); s := s + Two(x, y);
  Three(x, y, z); s := s + x + y + z;
  s := s + Four(x, y, z, w) + Four(a[0], y, g, z) + Four(x, a[1], y, a[0]);
end;
begin
  s := 0; g := 5;
  for i := 1 to 30 do
  begin
    SetArrayLength(a, 4);
    a[0] := i; a[1] := 2 * i;
    One(a[0]); One(g);
    s := s + Two(a[0], g) + Two(g, a[1]) + Two(a[0], a[1]);
    Three(g, a[1], a[0]); Three(a[0], a[1], g); Three(g, g, g);
    g := g mod 1000;
    s := s + Four(g, a[0], a[1], g) + Four(a[0], a[0], a[1], a[1]);
    Local(i);
    g := g mod 1000;
    s := (s + GetArrayLength(a)) mod 1000003;
  end;
  Note(s);
end.)";
    const size_t arrays = DynArrLiveCount();
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
    EXPECT_EQ(DynArrLiveCount(), arrays);
}

// An array grown one element at a time keeps its elements where they are
// (its storage has room), unless a var parameter refers into it: then the
// growth copies the array, as every resize does, and the parameter goes on
// referring to the old elements.
TEST(FastTier, ArraysGrownByOneElement) {
    const char* script = R"(
var a: array of Integer; i, s: Integer;
procedure Add(var v: Integer; k: Integer);
var j: Integer;
begin
  for j := 1 to k do
  begin
    SetArrayLength(a, GetArrayLength(a) + 1);
    a[GetArrayLength(a) - 1] := j;
  end;
  v := v + 1000;
  s := s + v;
end;
begin
  for i := 1 to 40 do
  begin
    SetArrayLength(a, GetArrayLength(a) + 1);
    a[i - 1] := i;
    s := s + a[i div 2];
  end;
  Add(a[5], 1);
  Add(a[6], 30);
  for i := 0 to GetArrayLength(a) - 1 do s := (s * 3 + a[i]) mod 1000003;
  Note(s);
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
}

// One array grown and shrunk among others read in the same loop: rows of
// an array of arrays grown one element at a time (their blocks move now
// and then), a row emptied and grown again, the outer array shrunk (its
// dropped rows freed), and a row shared with another variable resized
// (copied). Every read after each change must see the array as it is.
TEST(FastTier, ArraysReadWhileAnotherOneMoves) {
    const char* script = R"(
var rows: array of array of Integer; keep, flat: array of Integer; i, j, n, s: Integer;
begin
  SetArrayLength(rows, 6);
  SetArrayLength(flat, 5);
  s := 0;
  for i := 1 to 300 do
  begin
    j := i mod 6;
    n := GetArrayLength(rows[j]);
    SetArrayLength(rows[j], n + 1);
    rows[j][0] := rows[j][0] + 1;
    rows[j][n] := rows[j][n] + i;
    flat[i mod 5] := flat[i mod 5] + i;
    s := (s * 7 + rows[j][n div 2] + flat[(i + 1) mod 5]) mod 1000003;
    if GetArrayLength(rows[(j + 3) mod 6]) > 0 then
      s := (s + rows[(j + 3) mod 6][GetArrayLength(rows[(j + 3) mod 6]) - 1]) mod 1000003;
    if i mod 50 = 0 then
    begin
      SetArrayLength(rows[2], 0);
      keep := rows[4];
      SetArrayLength(rows[4], GetArrayLength(rows[4]) + 3);
      rows[4][0] := -i;
      s := (s + keep[0] + rows[4][0] + GetArrayLength(keep)) mod 1000003;
    end;
    if i = 200 then
    begin
      SetArrayLength(rows, 4);
      SetArrayLength(rows, 6);
    end;
  end;
  for i := 0 to 5 do
    for j := 0 to GetArrayLength(rows[i]) - 1 do s := (s * 3 + rows[i][j]) mod 1000003;
  Note(s);
end.)";
    const size_t arrays = DynArrLiveCount();
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
    EXPECT_EQ(DynArrLiveCount(), arrays);
}

TEST(FastTier, AParameterWhoseTypeDiffersBetweenCallSites) {
    // Twice runs with a value parameter from the script and with a pointer
    // to the value when the native routine calls it; whichever comes first
    // is the one it was translated for.
    const char* scripts[] = {R"(
function Twice(a: Integer): Integer;
var k: Integer;
begin
  Result := 0;
  for k := 1 to 2 do Result := Result + a;
end;
var i, s: Integer;
begin
  s := 0;
  for i := 1 to 5 do s := s + Twice(i) + CallBack(i);
end.)",
                             R"(
function Twice(a: Integer): Integer;
var k: Integer;
begin
  Result := 0;
  for k := 1 to 2 do Result := Result + a;
end;
var i, s: Integer;
begin
  s := 0;
  for i := 1 to 5 do s := s + CallBack(i) + Twice(i);
end.)"};
    for (const char* s : scripts) EXPECT_EQ(ExpectSameInEveryTier(s).code, ErNoError);
}

TEST(FastTier, AnOnLineHandlerThatStopsOnTheTenthInstruction) {
    const char* script = R"(
var g: array [0..9] of Integer; i, s: Integer;
begin
  s := 0;
  for i := 0 to 9 do if g[i] = 0 then s := s + i;
end.)";
    for (int stopAt : {1, 10, 25, 60}) {
        SCOPED_TRACE(stopAt);
        auto harness = [stopAt] {
            Harness h;
            h.stopOnLine = stopAt;
            return h;
        };
        EndState e = ExpectSameInEveryTier(script, harness);
        EXPECT_EQ(e.status, isLoaded);
    }
}

TEST(FastTier, AnOnLineHandlerThatStopsInsideAGridScan) {
    const char* script = R"(
var g: array [0..3] of array [0..5] of Integer; x, y, n: Integer;
begin
  n := 0;
  g[2][4] := 1;
  for x := 0 to 3 do for y := 0 to 5 do if g[x][y] = 0 then n := n + 1;
end.)";
    for (int stopAt : {3, 40, 41, 42, 150}) {
        SCOPED_TRACE(stopAt);
        auto harness = [stopAt] {
            Harness h;
            h.stopOnLine = stopAt;
            return h;
        };
        EndState e = ExpectSameInEveryTier(script, harness);
        EXPECT_EQ(e.status, isLoaded);
    }
}

TEST(FastTier, ProceduresLocalsStringsAndRecursion) {
    const char* script = R"(
type TPoint = record x, y: Integer; name: string; end;
var pts: array of TPoint; total: Integer; names: string;

function Fib(n: Integer): Integer;
begin
  if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2);
end;

procedure Move(var p: TPoint; dx, dy: Integer);
var t: string;
begin
  p.x := p.x + dx;
  p.y := p.y + dy;
  t := p.name + '!';
  p.name := t;
end;

function Sum(const a: array of TPoint): Integer;
var i: Integer;
begin
  Result := 0;
  for i := 0 to GetArrayLength(a) - 1 do Result := Result + a[i].x * a[i].y;
end;

var i: Integer;
begin
  SetArrayLength(pts, 5);
  for i := 0 to 4 do begin pts[i].x := i; pts[i].y := i * i; pts[i].name := 'p' + IntToStr(i); end;
  for i := 0 to 4 do Move(pts[i], 1, -1);
  total := Sum(pts) + Fib(15);
  names := '';
  for i := 0 to 4 do names := names + pts[i].name;
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
}

// Calls whose argument is pushed with the call (an expression like n - 1
// for a value parameter, then the pointer to the result), returns that pop
// those items with the frame, and what may go wrong on the way.
TEST(FastTier, CallsWithTheirArgumentPushedWithTheCall) {
    const Case cases[] = {
        {"recursion", R"(
var calls, total: Integer;
function Fib(n: Integer): Integer;
begin
  calls := calls + 1;
  if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2);
end;
function Up(n, limit: Integer): Integer;
begin
  if n >= limit then Result := 0 else Result := Up(n + 1, limit) + n;
end;
begin
  calls := 0;
  total := Fib(16) + Up(-5, 40);
  Note(total);
  Note(calls);
end.)", ErNoError},
        {"a var parameter and a procedure", R"(
var s: Integer;
procedure Add(var v: Integer; n: Integer);
begin
  v := v + n;
  if n > 0 then Add(v, n - 1);
end;
var i, t: Integer;
begin
  s := 0;
  for i := 1 to 12 do
  begin
    t := i;
    Add(s, i - 1);
    Add(t, t + 3);
    s := s + t;
  end;
  Note(s);
end.)", ErNoError},
        {"an error deep in the recursion unwinds through the frames", R"(
var g: array [0..3] of Integer; depth: Integer;
function Down(n: Integer): Integer;
begin
  depth := depth + 1;
  if n = 0 then Result := g[n + 7] else Result := Down(n - 1) + n;
end;
begin
  depth := 0;
  Note(Down(40));
end.)", ErOutOfRange},
        {"caught by a try around the call", R"(
var g: array [0..3] of Integer; s, i: Integer;
function Down(n: Integer): Integer;
begin
  if n = 0 then Result := g[n + 7] else Result := Down(n - 1) + n;
end;
begin
  s := 0;
  for i := 0 to 5 do
    try
      s := s + Down(i - 1 + 1);
    except
      s := s + 1000;
    end;
  Note(s);
end.)", ErNoError},
        {"a try in the callee, a return inside finally", R"(
var g: array [0..3] of Integer; n: Integer;
function F(k: Integer): Integer;
begin
  Result := 0;
  try
    if k > 0 then Result := F(k - 1) + g[k];
    exit;
  finally
    n := n + 1;
    Result := Result + 10;
  end;
end;
function Guarded(k: Integer): Integer;
begin
  try
    Result := F(k - 1);
  except
    Result := -1;
  end;
end;
begin
  n := 0;
  g[2] := 5;
  Note(Guarded(4));
  Note(Guarded(9));
  Note(n);
  n := n + F(7 - 1);
end.)", ErOutOfRange},
        {"called back from a native routine", R"(
function Twice(a: Integer): Integer;
begin
  if a <= 0 then Result := 0 else Result := Twice(a - 1) + 2;
end;
var i, s: Integer;
begin
  s := 0;
  for i := 1 to 6 do s := s + CallBack(i) + Twice(i + 1);
  Note(s);
end.)", ErNoError},
        {"called back first", R"(
function Twice(a: Integer): Integer;
begin
  if a <= 0 then Result := 0 else Result := Twice(a - 1) + 2;
end;
var i, s: Integer;
begin
  s := CallBack(3);
  for i := 1 to 6 do s := s + Twice(i + 1) + CallBack(i);
  Note(s);
end.)", ErNoError},
        {"stopped from a native routine inside the recursion", R"(
var depth: Integer;
function Down(n: Integer): Integer;
begin
  depth := depth + 1;
  StopAt(depth, 30);
  if n = 0 then Result := 0 else Result := Down(n - 1) + n;
end;
begin
  depth := 0;
  Note(Down(50));
end.)", ErNoError},
        {"paused inside the recursion and resumed", R"(
var depth: Integer;
function Down(n: Integer): Integer;
begin
  depth := depth + 1;
  if n = 0 then Result := 0 else Result := Down(n - 1) + n;
  PauseAt(depth, 30);
end;
begin
  depth := 0;
  Note(Down(50));
  Note(depth);
end.)", ErNoError},
        {"base cases: the argument, a constant, a global bound, unsigned, a var parameter", R"(
var bound, calls: Integer; r: Integer;
function Fib(n: Integer): Integer;
begin
  if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2);
end;
function Count(n: Integer): Integer;
begin
  if n <= 0 then Result := 1 else Result := Count(n - 1) + Count(n - 3);
end;
function Bounded(n: Integer): Integer;
begin
  if n < bound then Result := n
  else begin
    bound := bound + 1;
    Result := Bounded(n - 2) + Bounded(n - 1);
  end;
end;
function U(n: Cardinal): Cardinal;
begin
  if n < 2 then Result := n else Result := U(n - 1) + U(n - 2);
end;
procedure P(n: Integer; var v: Integer);
begin
  calls := calls + 1;
  if n > 3 then v := n else begin P(n + 2, v); P(n + 1, v); end;
end;
begin
  bound := 3;
  calls := 0;
  Note(Fib(15));
  Note(Fib(1));
  Note(Count(12));
  Note(Bounded(14));
  Note(bound);
  Note(U(14));
  P(-4, r);
  Note(r);
  Note(calls);
end.)", ErNoError},
        {"base cases inside a try statement", R"(
var g: array [0..3] of Integer; s: Integer;
function Fib(n: Integer): Integer;
begin
  if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2);
end;
function Odd(n: Integer): Integer;
begin
  if n < 2 then Result := g[n + 5] else Result := Odd(n - 1) + Odd(n - 2);
end;
begin
  s := Fib(8);
  try
    s := s + Fib(10);
    s := s + Odd(6);
  except
    s := s + 1000;
  end;
  Note(s);
end.)", ErNoError},
        {"an error right after a base case made without a frame", R"(
var g: array [0..3] of Integer;
function Fib(n: Integer): Integer;
begin
  if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2);
end;
function Caller(n: Integer): Integer;
begin
  Result := Fib(n - 1);
  Result := Result + g[n + 1];
end;
begin
  Note(Caller(1));
  Note(Caller(2));
  Note(Caller(3));
end.)", ErOutOfRange},
        {"an error right after a return into a frame of the fast tier", R"(
var g: array [0..3] of Integer;
function Fib(n: Integer): Integer;
begin
  if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2);
end;
function Caller(n: Integer): Integer;
begin
  Result := Fib(n - 1) + g[n - 4];
end;
begin
  Note(Caller(5));
  Note(Caller(7));
  Note(Caller(9));
end.)", ErOutOfRange},
        {"stopped right after a base case", R"(
var i, s: Integer;
function Fib(n: Integer): Integer;
begin
  if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2);
end;
begin
  s := 0;
  for i := 0 to 20 do
  begin
    s := s + Fib(i - 18);
    StopAt(i, 17);
  end;
  Note(s);
end.)", ErNoError},
    };
    ExpectEveryCase(cases);
}

TEST(FastTier, StackOverflowInsideAFusedPush) {
    // A huge local fills the run stack (16 MiB) to a few kilobytes; the
    // recursion then runs out of it within a few hundred calls, at one of
    // the pushes of its if statement's fused test (a Boolean, a pointer and
    // an index temporary), of its local or of a call. The pad's size moves
    // in 8-byte steps, so the overflow meets each of them.
    for (int step = 0; step < 8; ++step) {
        SCOPED_TRACE(step);
        const std::string script = R"(
var g: array [0..3] of Integer; depth: Integer;
procedure Deep(n: Integer);
var k: Integer;
begin
  depth := n;
  k := n mod 4;
  if g[k] = 0 then k := n else k := 0;
  Deep(n + 1);
end;
procedure Padded;
var pad: array [0..)" + std::to_string(4192000 + 2 * step) + R"(] of Integer;
begin
  Deep(0);
end;
begin
  Padded;
end.)";
        EndState e = ExpectSameInEveryTier(script);
        EXPECT_EQ(e.code, erOutOfStackRange);
    }
}

TEST(FastTier, StackOverflowInsideAFusedCall) {
    // As above, for a recursion whose every level pushes a result
    // temporary, the argument, the pointer to the result and the return
    // address (80 bytes): the pad's size moves in 8-byte steps across them.
    for (int step = 0; step < 10; ++step) {
        SCOPED_TRACE(step);
        const std::string script = R"(
var depth: Integer;
function Down(n: Integer): Integer;
begin
  depth := n;
  if n < 0 then Result := 0 else Result := Down(n + 1) + 1;
end;
procedure Padded;
var pad: array [0..)" + std::to_string(4192000 + 2 * step) + R"(] of Integer;
begin
  Down(0);
end;
begin
  Padded;
end.)";
        EndState e = ExpectSameInEveryTier(script);
        EXPECT_EQ(e.code, erOutOfStackRange);
    }
}

TEST(FastTier, BaseCaseTestsAtTheBoundsOfTheirConstants) {
    // Base cases whose test compares the argument with a constant, each
    // comparison, signed and not, at and around the ends of the range: the
    // calls made without frames must choose the base case exactly where
    // the callee's own test does.
    struct Bound {
        const char* type;
        const char* k;
    };
    const Bound bounds[] = {{"Integer", "-2147483647 - 1"}, {"Integer", "-1"}, {"Integer", "0"},
                            {"Integer", "2"},  {"Integer", "2147483647"}, {"Cardinal", "0"},
                            {"Cardinal", "1"}, {"Cardinal", "4294967295"}};
    const char* comparisons[] = {"<", "<=", ">", ">=", "=", "<>"};
    for (const Bound& b : bounds) {
        for (const char* cmp : comparisons) {
            SCOPED_TRACE(std::string(b.type) + " " + cmp + " " + b.k);
            const std::string t = b.type;
            const std::string script = "const K = " + std::string(b.k) + ";\n" + R"(
var v, s: )" + t + R"(; i: Integer;
function F(n: )" + t + "): " + t + R"(;
begin
  if n )" + cmp + R"( K then Result := n else Result := 7;
end;
function G(n: )" + t + "): " + t + R"(;
begin
  if n )" + cmp + R"( K then Result := 5 else Result := n + 1;
end;
begin
  v := K;
  v := v - 3;
  s := 0;
  for i := 0 to 6 do
  begin
    s := s * 31 + F(v + i);
    s := s * 31 + G(v + i);
  end;
end.)";
            ExpectSameInEveryTier(script);
        }
    }
}

TEST(FastTier, StackOverflowAmongBaseCasesMadeWithoutFrames) {
    // As above, for a recursion whose every level first calls a base case
    // (which needs room for its frame all the same) and then goes deeper.
    for (int step = 0; step < 10; ++step) {
        SCOPED_TRACE(step);
        const std::string script = R"(
var depth, big: Integer;
function Down(n: Integer): Integer;
begin
  depth := n;
  if n < 0 then Result := n else Result := Down(n - big) + Down(n + 1);
end;
procedure Padded;
var pad: array [0..)" + std::to_string(4192000 + 2 * step) + R"(] of Integer;
begin
  Down(0);
end;
begin
  big := 1000000;
  Padded;
end.)";
        EndState e = ExpectSameInEveryTier(script);
        EXPECT_EQ(e.code, erOutOfStackRange);
    }
}

// A debugger front end stepping through a compiled script: step into the
// first lines, then step over each call; every pause is recorded with the
// run's place and state.
std::vector<std::string> DebugSession(Tier tier, const std::string& image, const std::string& debug) {
    TierScope scope(tier);
    TPSDebugExec d;
    std::vector<std::string> log;
    EXPECT_TRUE(d.LoadByteCode(image));
    d.LoadDebugInfo(debug);
    int pauses = 0;
    d.OnSourceLine = [&log](TPSDebugExec&, const std::string&, uint32_t, uint32_t row, uint32_t) {
        log.push_back("line " + std::to_string(row));
    };
    d.OnIdleCall = [&](TPSDebugExec& e) {
        std::string state = "pause at row " + std::to_string(e.CurrentRow()) + " proc " +
                            std::to_string(e.CurrentProcNumber()) + " pos " + std::to_string(e.CurrentPosition()) +
                            " stack " + std::to_string(e.RunStack().Count()) + " globals";
        for (uint32_t i = 0; i < e.GlobalVarCount(); ++i) {
            PPSVariant v = e.GetGlobalVarItem(i);
            state += " " + Dump(ItemData(v), v->FType, Places{});
        }
        log.push_back(state);
        ++pauses;
        if (pauses < 3) e.StepIntoNext();
        else if (pauses < 12) e.StepOverCall();
        else e.ResumeRun();
    };
    d.StepIntoNext();
    bool ok = d.RunScript();
    log.push_back("end " + std::to_string(ok) + " status " + std::to_string(int(d.Status())) + " error " +
                  std::to_string(int(d.ExceptionCode())));
    return log;
}

TEST(FastTier, ADebuggerSteppingOver) {
    const char* scripts[] = {R"(
var g: array [0..5] of Integer; s, i: Integer;
procedure Work(k: Integer);
var j: Integer;
begin
  for j := 0 to k do
    if g[j] = 0 then
      s := s + j;
end;
begin
  s := 0;
  for i := 0 to 3 do
  begin
    Work(i);
    s := s + 1;
  end;
end.)",
                             // calls whose argument is pushed with the call
                             R"(
var s, i: Integer;
function Fib(n: Integer): Integer;
begin
  if n < 2 then
    Result := n
  else
    Result := Fib(n - 1) + Fib(n - 2);
end;
begin
  s := 0;
  for i := 0 to 5 do
  begin
    s := s + Fib(i + 3);
    s := s + 1;
  end;
end.)"};
    for (const char* script : scripts) {
        TPSScript host;
        host.SetScriptText(script);
        ASSERT_TRUE(host.CompileScript());
        std::string image, debug;
        ASSERT_TRUE(host.Compiler().GetByteCode(image));
        ASSERT_TRUE(host.Compiler().GetDebugInfo(debug));
        std::vector<std::string> bytes = DebugSession(Tier::Bytes, image, debug);
        EXPECT_GT(bytes.size(), 12u);
        EXPECT_EQ(DebugSession(Tier::Fast, image, debug), bytes) << script;
        EXPECT_EQ(DebugSession(Tier::FastSwitch, image, debug), bytes) << script;
    }
}

// A debugging executer that no debugger follows has no line hook, so the
// fast tier runs it at full speed; where the run stops, its current source
// location is the one the line hook would have left.
TEST(FastTier, AnUnfollowedDebuggingExecuterCatchesUpItsSourceLocation) {
    const char* cases[] = {
        // fails inside a called procedure
        R"(
var g: array [0..5] of Integer; s, i: Integer;
procedure Work(k: Integer);
begin
  s := s + g[k];
end;
begin
  s := 0;
  for i := 0 to 9 do
    Work(i);
end.)",
        // a native routine stops it
        R"(
var s, i: Integer;
begin
  s := 0;
  for i := 1 to 9 do
  begin
    StopAt(i, 4);
    s := s + i;
  end;
end.)",
        // ends
        "var s, i: Integer;\nbegin\n  s := 0;\n  for i := 1 to 9 do\n    s := s + i;\nend.",
    };
    for (const char* script : cases) {
        for (Tier tier : {Tier::Bytes, Tier::Fast}) {
            SCOPED_TRACE(TierName(tier));
            std::string where[2];
            for (bool follow : {true, false}) {
                TierScope scope(tier);
                Harness h;
                TPSScript host;
                host.OnCompImport = [&h](TPSScript& sender, TPSPascalCompiler&) { AddNatives(sender, h); };
                host.SetScriptText(script);
                ASSERT_TRUE(host.CompileScript());
                TPSDebugExec& d = host.DebugExec();
                if (follow) d.OnSourceLine = [](TPSDebugExec&, const std::string&, uint32_t, uint32_t, uint32_t) {};
                EXPECT_EQ(d.HasOwnLineHook(), follow);
                host.ExecuteScript();
                where[follow] = std::to_string(d.Status()) + " error " + std::to_string(d.ExceptionCode()) + " at " +
                                d.CurrentFile() + ":" + std::to_string(d.CurrentRow()) + ":" +
                                std::to_string(d.CurrentCol()) + " @" + std::to_string(d.CurrentSourcePos());
            }
            EXPECT_EQ(where[false], where[true]) << script;
            EXPECT_EQ(where[true].find(":0:0"), std::string::npos) << where[true];
        }
    }
}

// ---- the fast tier is really used ------------------------------------------------------------

// The translation of a procedure (the main procedure when no name is
// given) after a run in the fast tier; the run must have entered it. The
// compile evaluates Booleans short-circuit, as the program's does.
std::string Translation(const std::string& script, const char* procName = nullptr) {
    TierScope scope(Tier::Fast);
    TPSScript host;
    host.CompilerOptions = icBooleanShortCircuit;
    host.SetScriptText(script);
    EXPECT_TRUE(host.CompileScript());
    EXPECT_TRUE(host.ExecuteScript()) << host.GetRuntimeErrorText();
    TPSExec& exec = host.Exec();
    const int32_t number = procName ? exec.FindProcIndex(procName) : int32_t(exec.MainProcNo());
    EXPECT_GE(number, 0) << procName;
    if (number < 0) return std::string();
    auto* proc = static_cast<TPSInternalProcRec*>(exec.GetProcRecord(uint32_t(number)));
    if (!proc->Translation) return std::string();
    // (A procedure that only the fast tier calls is never entered from the
    // byte interpreter.)
    if (!procName) {
        EXPECT_GT(proc->Translation->Entries, 0u) << "the main procedure ran on the byte interpreter alone";
    }
    return DisassembleTranslation(*proc->Translation);
}
std::string MainTranslation(const std::string& script) { return Translation(script); }

// The script ends the same way in every tier, with the error `code` (or
// none); the main procedure's translation when it ends without one.
std::string TranslationIfItEndsWith(const std::string& script, TPSError code) {
    SCOPED_TRACE(script);
    EXPECT_EQ(ExpectSameInEveryTier(script).code, code);
    return code == ErNoError ? MainTranslation(script) : std::string();
}

// How many ops of a handler a listing holds.
size_t CountOps(const std::string& listing, const std::string& handler) {
    size_t n = 0;
    const std::string word = "  " + handler + " ";
    for (size_t at = listing.find(word); at != std::string::npos; at = listing.find(word, at + 1)) ++n;
    return n;
}

// The ops of a listing (lines that are not block headings).
size_t CountAllOps(const std::string& listing) {
    return size_t(std::count(listing.begin(), listing.end(), '\n')) - CountOps(listing, "block");
}

// Small procedures that call nothing run among their caller's ops: var
// parameters into static and dynamic arrays, records and other var
// parameters; function results; loops, case tables and built-ins in the
// callee; and the callee's ops failing at every kind of exit (the byte
// interpreter finishes the callee and reports what it reports, with the
// run stack as it leaves it).
TEST(FastTier, SmallProceduresRunAmongTheCallersOps) {
    const char* const prelude = R"(
type TBall = record x, y, dx: Integer; name: string; end; TA = array of Integer;
var a: array[0..9] of Integer; d: TA; balls: array of TBall; i, j, n, z: Integer; f: Double; s: string;
procedure Swap(var p, q: Integer); var t: Integer; begin t := p; p := q; q := t; end;
function Cell(i, j: Integer): Double; begin Result := 1.0 / ((i + j) * (i + j + 1) div 2 + i + 1); end;
procedure Bounce(var b: TBall; w: Integer);
begin
  b.x := b.x + b.dx;
  if (b.x < 0) or (b.x > w) then b.dx := -b.dx;
end;
function Kind(k: Integer): Integer;
begin
  case k mod 6 of
    0: Result := 10; 1: Result := 20; 2: Result := 30; 3: Result := 40;
  else Result := Length(s) + k;
  end;
end;
function Steps(k: Integer): Integer; begin Result := 0; while k > 1 do begin k := k div 2; Result := Result + 1; end; end;
function Quot(p, q: Integer): Integer; begin Result := p div q; end;
procedure Pass(var p, q: Integer); begin Swap(p, q); end;
procedure Grow(var v: TA; k: Integer); begin v[0] := v[0] + k; end;
procedure AddTo(var x: Integer; k: Integer); begin x := x + k; n := n * 2 + x; x := x - n mod 7; end;
)";
    const Case cases[] = {
        {"swaps in arrays, records bounced, results in expressions", R"(
begin
  SetArrayLength(d, 10); SetArrayLength(balls, 4); s := 'abc';
  for i := 0 to 9 do begin a[i] := (i * 7) mod 10; d[i] := (i * 3) mod 10; end;
  for i := 0 to 9 do for j := i + 1 to 9 do begin
    if a[j] < a[i] then Swap(a[i], a[j]);
    if d[j] > d[i] then Swap(d[i], d[j]);
  end;
  Swap(n, a[3]); Swap(d[2], n);
  for i := 0 to 3 do begin balls[i].dx := i + 1; balls[i].name := 'b'; end;
  for j := 1 to 30 do for i := 0 to 3 do Bounce(balls[i], 10);
  for i := 0 to 9 do for j := 0 to 9 do f := f + Cell(i, j) * (i - j);
  for i := 0 to 20 do n := n + Kind(i) * 3 + Steps(i * 100);
  Pass(a[1], d[1]); Grow(d, 5);
  for i := 1 to 3 do begin AddTo(n, i); AddTo(j, n); AddTo(a[i], j); end;
end.)", ErNoError},
        {"a division by zero in the callee, caught by the caller", R"(
begin
  z := 0;
  for i := -3 to 3 do
    try n := n + Quot(100, i) + Quot(i, 1); except n := n + 1000; end;
end.)", ErNoError},
        {"a division by zero in the callee, reported", R"(
begin
  n := Quot(7, 2);
  n := n + Quot(n, z);
end.)", ErDivideByZero},
        {"an element out of range read through the callee's var parameter", R"(
begin
  SetArrayLength(d, 3);
  for i := 0 to 5 do Swap(d[0], d[i]);
end.)", ErOutOfRange},
        {"a call that resizes the array its argument lies in, around an inlined call", R"(
function Bump(var x: Integer): Integer; begin x := x + 1; Result := x; end;
procedure Refill(k: Integer; var x: Integer); begin SetArrayLength(d, k); d[k - 1] := 3; x := x + k; end;
begin
  SetArrayLength(d, 4); d[1] := 5; d[2] := 7;
  for i := 1 to 3 do Refill(Bump(d[2]) + 10 * i, d[1]);
  n := d[1] + d[GetArrayLength(d) - 1] + GetArrayLength(d);
end.)", ErNoError},
        {"a division by zero through an element's var parameter, the array resized after", R"(
procedure Part(var x: Integer; k: Integer); begin x := x div k; end;
begin
  SetArrayLength(d, 5);
  for i := 0 to 4 do d[i] := 100 + i;
  for i := 0 to 4 do try Part(d[i], i - 2); except n := n + 1; end;
  SetArrayLength(d, 1); SetArrayLength(d, 6);
  for i := 0 to 5 do n := n * 3 + d[i];
end.)", ErNoError},
        {"a callee that grows the array its var parameter lies in", R"(
procedure Resize(var v: TA; var e: Integer); begin SetArrayLength(v, 40); e := 9; v[39] := e; end;
begin
  SetArrayLength(d, 2);
  for i := 1 to 3 do Resize(d, d[1]);
  n := d[39] + d[1] + GetArrayLength(d);
end.)", ErNoError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string script = std::string(prelude) + c.script;
        EXPECT_EQ(ExpectSameInEveryTier(script).code, c.error);
    }
    // The calls of the first case run inline, the ones of procedures that
    // call or release something do not.
    const std::string t = MainTranslation(std::string(prelude) + cases[0].script);
    EXPECT_EQ(CountOps(t, "call"), 1u) << t;  // Pass, which calls Swap
    SetFusionEnabled(FuseInline, false);
    const std::string off = MainTranslation(std::string(prelude) + cases[0].script);
    SetFusionEnabled(FuseInline, true);
    EXPECT_GE(CountOps(off, "call"), 9u) << off;
}

// The arguments of a call that runs inline are read where the caller holds
// them (its locals, constants) unless the callee writes its parameter or a
// pointer may change the variable meanwhile, and a result the callee's
// first op writes whole is not cleared first; a fault in the callee leaves
// the parameters on the stack as the byte interpreter has them.
TEST(FastTier, ArgumentsOfAnInlinedCallAreReadWhereTheCallerHoldsThem) {
    const char* const prelude = R"(
var n, m: Integer;
function Ratio(p, q: Integer): Integer; begin Result := (p * 3 + q) div q; end;
function Halvings(k: Integer): Integer; begin Result := 0; while k > 1 do begin k := k div 2; Result := Result + 1; end; end;
procedure Twice(var x: Integer; k: Integer); begin x := x + k; x := x + k * 2; end;
function Acc(k: Integer): Integer; begin Result := Result + k; end;
)";
    const Case cases[] = {
        {"locals and constants read in place", R"(
procedure Run;
var a, b, k: Integer;
begin
  a := 40; b := 7;
  for k := 1 to 50 do begin n := n + Ratio(a, b) + Ratio(k, 3); m := m + Halvings(a) + a + Acc(k); a := a + 1; end;
  Twice(b, b); n := n + b;
end;
begin Run; end.)", ErNoError},
        {"a division by zero in the callee, reported", R"(
procedure Run;
var a, b, k: Integer;
begin
  a := 40; b := 3;
  for k := 1 to 5 do begin n := n + Ratio(a, b); b := b - 1; end;
end;
begin Run; end.)", ErDivideByZero},
        {"a division by zero in the callee, caught", R"(
procedure Run;
var a, b, k: Integer;
begin
  a := 40; b := 3;
  for k := 1 to 5 do begin try n := n + Ratio(a, b); except n := n + 1000; end; b := b - 1; end;
end;
begin Run; n := n + Ratio(1000, 0); end.)", ErDivideByZero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExpectSameInEveryTier(std::string(prelude) + c.script).code, c.error);
    }
    // Every call runs inline. Ratio's arguments a (F+8) and k (F+40) are
    // read where they are: the one copy of either into an item is a for
    // Halvings, which writes its parameter. (b, whose address Twice takes,
    // is copied for each call.)
    const std::string t = Translation(std::string(prelude) + cases[0].script, "RUN");
    EXPECT_EQ(CountOps(t, "call"), 0u) << t;
    const std::regex copyOfAOrK(R"(mov4 +F\+[0-9]+ F\+(8|40)\n)");
    EXPECT_EQ(std::distance(std::sregex_iterator(t.begin(), t.end(), copyOfAOrK), std::sregex_iterator()), 1) << t;
    // The results of Ratio and Halvings are not cleared before their first
    // ops write them; Acc's is, as Acc reads it.
    EXPECT_EQ(CountOps(t, "zero"), 1u) << t;
}

// A static array (of records too) handed by value or const to a callee
// that runs inline is read where the caller holds it when the callee only
// reads its elements; a callee that writes into its copy, or may see the
// caller's array change through another parameter, gets a copy of its
// own. Faults in the callee end alike.
TEST(FastTier, ArraysHandedByValueToAnInlinedCalleeAreReadInPlace) {
    const char* const prelude = R"(
type TPoly = array[0..6] of Double; TPt = record x, y: Integer; end; TPts = array[0..3] of TPt;
var s: Double; n: Integer;
function Eval(const p: TPoly; x: Double): Double;
var k: Integer;
begin Result := p[6]; for k := 5 downto 0 do Result := Result * x + p[k]; end;
function SumX(q: TPts; upto: Integer): Integer;
var k: Integer;
begin Result := 0; for k := 0 to upto do Result := Result + q[k].x * 3 - q[k].y; end;
function Scratch(p: TPoly; k: Integer): Double;
begin p[k] := p[k] * 2; Result := p[k] + p[0]; end;
function Both(const a: TPoly; var b: TPoly): Double;
begin b[0] := b[0] + 100; Result := a[0]; end;
)";
    const Case cases[] = {
        {"read in place", R"(
var gp: TPoly; gq: TPts; k: Integer;
procedure Run(const p: TPoly; q: TPts);
var i: Integer;
begin
  for i := 1 to 30 do begin s := s + Eval(p, i / 10); n := n + SumX(q, i mod 4); end;
end;
begin
  for k := 0 to 6 do gp[k] := k / 4 - 1;
  for k := 0 to 3 do begin gq[k].x := k * 7; gq[k].y := k - 2; end;
  Run(gp, gq); gp[3] := 7; Run(gp, gq);
end.)", ErNoError},
        {"the callee's own copy written", R"(
procedure Run(p: TPoly);
var i: Integer;
begin
  for i := 1 to 5 do s := s + Scratch(p, i) * 100 + Eval(p, 0.5) + Scratch(p, 6 - i);
end;
var g: TPoly; k: Integer;
begin
  for k := 0 to 6 do g[k] := k;
  Run(g);
end.)", ErNoError},
        {"the caller's array changed through another parameter", R"(
var g: TPoly;
procedure Run;
var i: Integer;
begin
  for i := 0 to 6 do g[i] := i * i;
  for i := 1 to 5 do s := s + Both(g, g) * 1000 + g[0] + Eval(g, 0.5);
end;
begin Run; end.)", ErNoError},
        {"an index out of range in the callee", R"(
procedure Run;
var q: TPts; i: Integer;
begin
  for i := 0 to 3 do q[i].x := i;
  for i := 1 to 9 do n := n + SumX(q, i);
end;
begin Run; end.)", ErOutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExpectSameInEveryTier(std::string(prelude) + c.script).code, c.error);
    }
    // Eval and SumX run inline on the caller's arrays: no copy of either.
    const std::string t = Translation(std::string(prelude) + cases[0].script, "RUN");
    EXPECT_EQ(CountOps(t, "call"), 0u) << t;
    EXPECT_EQ(CountOps(t, "movn"), 0u) << t;
    // Scratch writes into its copy: each call makes one.
    const std::string w = Translation(std::string(prelude) + cases[1].script, "RUN");
    EXPECT_GE(CountOps(w, "movn"), 1u) << w;
}

// A callee that runs inline reads a constant argument as the constant
// (a division by it needs no fault check unless the constant is 0 or -1),
// reads a record handed by value from an array's element or a global where
// it lies when nothing it does can change that, and writes through a var
// parameter of an array's element into the element itself; its result is
// not cleared when one of its ops writes it whole before anything reads
// it. A callee that writes its own copy, or that changes the element
// through another parameter, works on a copy; faults in the callee end
// alike, the run stack left as the byte interpreter leaves it.
TEST(FastTier, InlinedCallsOnConstantsElementsAndVarElements) {
    const char* const prelude = R"(
type TPt = record x, y: Integer; end;
var seed: Int64; n: Integer; e: Int64; f: Double; g: TPt; ps: array[0..7] of TPt; ds: array of TPt;
  ai: array[0..9] of Integer; di: array of Integer;
function NextRand(limit: Integer): Integer;
begin seed := seed * 48271 mod 2147483647; Result := seed mod limit; end;
function Quot(p: Integer; q: Integer): Integer; begin Result := p div q; end;
function QuotL(p: Int64; q: Int64): Int64; begin Result := p div q + p mod q; end;
function Scaled(x: Double; k: Double): Double; begin Result := x * k + k; end;
function Pick(b: Boolean; c: Char): Integer; begin if b then Result := Ord(c) else Result := 1000 - Ord(c); end;
function Halve(k: Integer): Integer; begin Result := 0; while k > 1 do begin k := k div 2; Result := Result + 1; end; end;
function Before(const a, b: TPt): Boolean;
begin if a.x <> b.x then Result := a.x < b.x else Result := a.y < b.y; end;
function Dist(a, b: TPt): Integer; begin Result := (a.x - b.x) * 3 + (a.y - b.y); end;
function Moved(a: TPt; var b: TPt): Integer; begin b.x := b.x + 5; Result := a.x * 100 + b.x; end;
function Own(a: TPt): Integer; begin a.x := a.x * 2; Result := a.x + a.y; end;
procedure Swap(var a, b: TPt); var t: TPt; begin t := a; a := b; b := t; end;
procedure SwapI(var a, b: Integer); var t: Integer; begin t := a; a := b; b := t; end;
procedure Cut(var x: Integer; d: Integer); begin x := x + 1; x := x div d; end;
function Sign3(k: Integer): Integer; begin if k > 0 then Result := 1 else if k < 0 then Result := -1; end;
procedure Fill;
var k: Integer;
begin
  SetArrayLength(ds, 8); SetArrayLength(di, 10);
  for k := 0 to 7 do begin
    ps[k].x := (k * 5) mod 8; ps[k].y := k; ds[k].x := (k * 3) mod 8; ds[k].y := -k;
  end;
  for k := 0 to 9 do begin ai[k] := (k * 7) mod 10; di[k] := (k * 3) mod 10; end;
  g.x := 4; g.y := 9;
end;
)";
    const Case cases[] = {
        {"constants, elements and var elements", R"(
procedure Run;
var i, j: Integer;
begin
  seed := 1618;
  for i := 1 to 40 do begin
    n := n + NextRand(9) + NextRand(100) * 3 + Quot(i * 7, 3) + Quot(i, -7) + Pick(True, 'a') + Pick(False, 'b');
    e := e + QuotL(Int64(i) * 1000000007, 1000000) + QuotL(i, -3);
    f := f + Scaled(i / 8, 2.5) + Halve(1000) + Halve(i);
  end;
  for i := 0 to 7 do for j := 0 to 7 do begin
    if Before(ps[j], ps[i]) then Swap(ps[i], ps[j]);
    if Before(ds[i], ds[j]) then Swap(ds[i], ds[j]);
    n := n + Dist(ps[i], ds[j]) + Dist(g, ps[j]) + Own(ds[i]);
  end;
  for i := 0 to 9 do for j := i to 9 do begin
    if ai[j] < ai[i] then SwapI(ai[i], ai[j]);
    if di[j] > di[i] then SwapI(di[i], di[j]);
  end;
  SwapI(ai[2], ai[2]); Swap(ds[3], ds[3]); SwapI(ai[1], di[1]);
  for i := 0 to 7 do n := n + Moved(ps[i], ps[i]) + Moved(ds[i], ds[7 - i]) + Moved(g, g) + Moved(ps[i], ps[(i * 3) mod 8]);
  for i := -9 to 9 do n := n * 3 + Sign3(i mod 3 * 5) + Sign3(i);
end;
begin Fill; Run; end.)", ErNoError},
        {"a division by the constant 0 in the callee", R"(
procedure Run;
var i: Integer;
begin
  for i := 1 to 5 do n := n + Quot(i, 3) + Quot(i, -1) + Quot(i, 0);
end;
begin Run; end.)", ErDivideByZero},
        {"the least Int64 divided by the constant -1 in the callee", R"(
procedure Run;
var i: Integer;
begin
  e := -9223372036854775807 - 1;
  for i := 1 to 5 do e := QuotL(e + 1, 4) + QuotL(e - 1, -1);
end;
begin Run; end.)", ErNoError},
        {"faults in callees with elements and var elements pending", R"(
procedure Run;
var i: Integer;
begin
  for i := 0 to 9 do
    try Cut(ai[i], i - 3); except n := n + Dist(ps[i mod 8], ds[(i + 2) mod 8]); end;
  SetArrayLength(ds, 3);
  for i := 0 to 9 do n := n + Dist(ps[i mod 8], ds[i]);
end;
begin Fill; Run; end.)", ErOutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExpectSameInEveryTier(std::string(prelude) + c.script).code, c.error);
    }
    const std::string t = Translation(std::string(prelude) + cases[0].script, "RUN");
    EXPECT_EQ(CountOps(t, "call"), 0u) << t;
    // The divisions by constant arguments take the constants' ops (as
    // Halve's do, which halves its own copy).
    EXPECT_EQ(CountOps(t, "mod.s64") + CountOps(t, "div.s64") + CountOps(t, "div.s32"), 0u) << t;
    // No pointer is made for the swaps of elements, and no element is
    // copied to the frame but for Own's copy (which it writes), Moved's three
    // (whose var parameter may change the element) and Swap's three
    // temporaries.
    EXPECT_EQ(CountOps(t, "ptr.set"), 0u) << t;
    const std::regex elementCopied(R"(mov8 +F\+[0-9]+ \[F\+)");
    EXPECT_EQ(std::distance(std::sregex_iterator(t.begin(), t.end(), elementCopied), std::sregex_iterator()), 1 + 3 + 3)
        << t;
    // A result written on every way through the callee is not cleared
    // first; Sign3's is (it is left as it is for 0).
    const std::string r = Translation(std::string(prelude) + R"(
procedure Run;
var i: Integer;
begin
  for i := 0 to 7 do if Before(ps[i], ds[i]) then n := n + Sign3(i - 3) + QuotL(i, 3);
end;
begin Fill; Run; end.)", "RUN");
    EXPECT_EQ(CountOps(r, "zero"), 1u) << r;
}

// An element's address and the op after it that reads the element into a
// value or writes one into it run as one op: elements of every width, of
// static and dynamic arrays, and of arrays of records, read widened and as
// they are, written narrowed and as they are, one element into another,
// an index read from an element, indexes out of range (the error is the
// byte interpreter's, with what was written before it), and accesses of
// a callee run among its caller's ops.
TEST(FastTier, AnElementsAddressRunsTheAccessAfterIt) {
    const char* const prelude = R"(
type TRec = record a: Byte; b: SmallInt; c: Integer; d: Double; e: Int64; end;
var
  bs: array of Byte; ss: array[0..9] of ShortInt; ws: array of Word; sms: array[0..9] of SmallInt;
  ints: array of Integer; ds: array[0..9] of Double; es: array of Int64; cs: array of Char;
  recs: array of TRec; grid: array[0..4] of array[0..4] of Byte;
  i, j, n, m: Integer; x: Int64; f: Double; b: Byte; c: Char; sm: SmallInt; w: Word; sh: ShortInt;
procedure Put(k, v: Integer); begin ints[k] := v; bs[k] := v; end;
function Get(k: Integer): Integer; begin Result := bs[k] + sms[k mod 10] * ints[k]; end;
procedure Setup;
begin
  SetArrayLength(bs, 10); SetArrayLength(ws, 10); SetArrayLength(ints, 10); SetArrayLength(es, 10);
  SetArrayLength(cs, 10); SetArrayLength(recs, 4);
end;
)";
    const Case cases[] = {
        {"every width, written and read back", R"(
begin
  Setup;
  for i := 0 to 9 do begin
    n := i * 77 - 300; x := Int64(n) * 1000000007;
    bs[i] := n; ss[i] := n; ws[i] := n * 300; sms[i] := n * 300; ints[i] := n * 100003;
    ds[i] := n / 7; es[i] := x; cs[i] := Chr(65 + i);
  end;
  m := 0; f := 0; x := 0;
  for i := 0 to 9 do begin
    n := bs[i]; m := m * 3 + n;
    n := ss[i]; m := m * 3 + n;
    n := ws[i]; m := m * 3 + n;
    n := sms[i]; m := m * 3 + n;
    n := ints[i]; m := m xor n;
    b := bs[i]; sh := ss[i]; w := ws[i]; sm := sms[i]; c := cs[i];
    m := m + b + sh + w + sm + Ord(c);
    f := f + ds[i]; x := x + es[i];
    f := ds[9 - i]; m := m + Trunc(f); x := es[9 - i]; m := m + x mod 1000;
  end;
end.)", ErNoError},
        {"records, nested arrays, one element into another, an index from an element", R"(
begin
  Setup;
  for i := 0 to 3 do begin
    recs[i].a := i * 70; recs[i].b := -i * 1000; recs[i].c := i * 123457; recs[i].d := i / 3; recs[i].e := -i;
  end;
  for i := 0 to 4 do for j := 0 to 4 do grid[i][j] := i * 5 + j;
  for i := 0 to 9 do begin bs[i] := (i * 7) mod 10; ints[i] := bs[i]; end;
  for i := 0 to 9 do begin
    bs[i] := bs[bs[i]];
    ints[bs[i]] := ints[i] + ints[bs[i]];
    n := recs[i mod 4].a + recs[i mod 4].b + recs[i mod 4].c + grid[i mod 5][bs[i] mod 5];
    f := recs[i mod 4].d; x := recs[i mod 4].e;
    m := m * 7 + n + Trunc(f * 10) + x;
  end;
end.)", ErNoError},
        {"a callee's element accesses among its caller's ops", R"(
begin
  Setup;
  for i := 0 to 9 do sms[i] := i - 5;
  for i := 0 to 9 do Put(i, i * 31);
  for i := 0 to 9 do m := m * 3 + Get(i) + Get(9 - i);
end.)", ErNoError},
        {"a read out of range", R"(
begin
  Setup;
  for i := 0 to 20 do begin bs[i mod 10] := i; n := n + ints[i]; end;
end.)", ErOutOfRange},
        {"a write out of range", R"(
begin
  Setup;
  for i := 0 to 20 do begin n := n + bs[i mod 10]; ws[i] := n; end;
end.)", ErOutOfRange},
        {"a static array's element out of range", R"(
begin
  Setup;
  i := 3;
  while True do begin sms[i] := i; i := i + 2; end;
end.)", ErOutOfRange},
    };
    ExpectEveryCase(prelude, cases);
    const std::string script = std::string(prelude) + cases[0].script;
    const std::string t = MainTranslation(script);
    for (const char* fused : {"elem.d+zx8", "elem.s+sx8", "elem.d+zx16", "elem.s+sx16", "elem.d+mov4", "elem.d+mov1",
                              "elem.s+mov8", "elem.d+st8", "elem.d+st16", "elem.d+mov8"})
        EXPECT_GE(CountOps(t, fused), 1u) << fused << "\n" << t;
    SetFusionEnabled(FuseElemAccess, false);
    const std::string off = MainTranslation(script);
    SetFusionEnabled(FuseElemAccess, true);
    EXPECT_EQ(off.find("elem.d+"), std::string::npos) << off;
    EXPECT_EQ(off.find("elem.s+"), std::string::npos) << off;
}

// The ops named `op` inside the innermost loops that for-steps jumping
// back close (from the target to the for-step), in a listing: in the
// first such loop only, or in all of them.
size_t OpsInLoops(const std::string& listing, const std::string& op, bool firstOnly) {
    std::istringstream in(listing);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.find("  block ") == std::string::npos) lines.push_back(line);
    std::vector<std::pair<size_t, size_t>> loops;
    for (size_t k = 0; k < lines.size(); ++k) {
        const size_t arrow = lines[k].find("-> ");
        if (lines[k].find("forstep") == std::string::npos || arrow == std::string::npos) continue;
        const size_t head = std::stoul(lines[k].substr(arrow + 3));
        if (head <= k) loops.emplace_back(head, k);
    }
    size_t n = 0;
    for (const auto& loop : loops) {
        const size_t head = loop.first, end = loop.second;
        const bool inner = std::none_of(loops.begin(), loops.end(), [&](const auto& l) {
            return l != loop && head <= l.first && l.second <= end;
        });
        if (!inner) continue;
        for (size_t j = head; j <= end; ++j) n += lines[j].find("  " + op) != std::string::npos;
        if (firstOnly) break;
    }
    return n;
}

// A static array's element at an index its loop does not change is taken
// once before the loop: the rows of two-dimensional arrays at local and
// global indices, read and written. Where the loop changes the index (by
// itself, through a var parameter, through another name of a global) or
// the index is out of range on a pass that does not reach the element,
// every tier ends as the byte interpreter does.
TEST(FastTier, LoopInvariantElementsTakenBeforeTheirLoops) {
    const char* const prelude = R"(
type TRows = array of array of Integer;
var g: array[0..4] of array[0..9] of Integer; w: array[0..4] of Integer; gi, gj, s: Integer; rows: TRows;
procedure Fill;
var i, j: Integer;
begin
  for i := 0 to 4 do begin w[i] := i * 3 + 1; for j := 0 to 9 do g[i][j] := i * 10 + j; end;
end;
)";
    const Case cases[] = {
        {"local indices", R"(
procedure Run;
var i, j: Integer;
begin
  for i := 1 to 4 do
    for j := 0 to 9 do
    begin
      g[i][j] := g[i - 1][j] + w[i] * j;
      if g[i][j] > 100 then s := s + g[i][j] mod 7;
    end;
end;
begin Fill; Run; end.)", ErNoError},
        {"global indices", R"(
procedure Run;
begin
  for gi := 1 to 4 do
    for gj := 1 to 9 do
      g[gi][gj] := (g[gi - 1][gj] + g[gi][gj - 1] + w[gi]) mod 1000;
end;
begin Fill; Run; end.)", ErNoError},
        {"rows of dynamic arrays", R"(
procedure Run(d: TRows);
var x, y: Integer;
begin
  for x := 1 to 3 do
    for y := 0 to 5 do
      d[x][y] := d[x - 1][y] * 2 + w[x] + y;
  s := d[3][5];
end;
begin
  Fill;
  SetArrayLength(rows, 4);
  for gi := 0 to 3 do SetArrayLength(rows[gi], 6);
  Run(rows);
  for gi := 1 to 3 do
    for gj := 0 to 5 do
      rows[gi][gj] := rows[gi][gj] - rows[gi - 1][gj];
end.)", ErNoError},
        {"the index changed in the loop", R"(
begin
  Fill;
  gi := 0;
  for gj := 0 to 9 do begin s := s + g[gi][gj]; if gj mod 3 = 2 then gi := gi + 1; end;
end.)", ErNoError},
        {"another row through the same word in another branch", R"(
begin
  Fill;
  for gi := 0 to 3 do
    for gj := 0 to 9 do begin
      s := s + g[gi][gj];
      if gj mod 2 = 0 then s := s + g[gi][gj] * 2 else s := s - g[gi + 1][gj];
    end;
end.)", ErNoError},
        {"a global index changed through a var parameter", R"(
procedure Run(var k: Integer);
var j: Integer;
begin
  for j := 0 to 9 do begin s := s * 3 + g[gi][j]; if j = 4 then k := k + 2; end;
end;
begin Fill; gi := 1; Run(gi); end.)", ErNoError},
        {"out of range on passes that skip it", R"(
function Sum(rows: Integer): Integer;
var r, c: Integer;
begin
  Result := 0;
  for r := 0 to rows do
    for c := 0 to 9 do
      if r > 0 then Result := Result + g[r - 1][c] else Result := Result - c;
end;
begin Fill; s := Sum(4); end.)", ErNoError},
        {"out of range on a pass that reaches it, in a while loop", R"(
procedure Run;
var i, j: Integer;
begin
  i := 0;
  repeat
    j := 0;
    while j < 10 do begin s := s + 1000; s := s + g[i][j]; j := j + 1; end;
    i := i + 1;
  until i > 5;
end;
begin Fill; Run; end.)", ErOutOfRange},
    };
    ExpectEveryCase(prelude, cases);
    // g[i - 1], g[i] and w[i]; g[gi - 1], g[gi] and w[gi]; d[x - 1] and
    // rows[gi - 1] (Run runs among the main program's ops).
    std::string on[3], off[3];
    for (size_t k = 0; k < 3; ++k) {
        const std::string script = std::string(prelude) + cases[k].script;
        on[k] = k < 2 ? Translation(script, "RUN") : MainTranslation(script);
        SetFusionEnabled(FuseHoist, false);
        off[k] = k < 2 ? Translation(script, "RUN") : MainTranslation(script);
        SetFusionEnabled(FuseHoist, true);
    }
    for (size_t k = 0; k < 2; ++k)
        EXPECT_EQ(OpsInLoops(on[k], "elem.", true) + 3, OpsInLoops(off[k], "elem.", true)) << on[k] << off[k];
    EXPECT_EQ(OpsInLoops(on[2], "elem.d.add", false), 0u) << on[2];
    EXPECT_EQ(OpsInLoops(off[2], "elem.d.add", false), 2u) << off[2];
}

// A character added to a string: in place, into another string (the
// source shared or not), the string's own character, #0.
TEST(FastTier, CharactersAddedToStrings) {
    const char* script = R"(
type TRec = record name: string; end;
var s, t, u, empty: string; parts: array[0..2] of string; r: TRec; i: Integer; c: Char; b: Byte;
begin
  for i := 1 to 40 do begin
    c := Chr(65 + i mod 26); b := 48 + i mod 10;
    s := s + c;
    t := s;
    s := s + Chr(b);
    u := t + c;
    parts[i mod 3] := parts[(i + 1) mod 3] + s[1 + i mod Length(s)];
    r.name := r.name + Chr(i mod 3);
    s := s + s[Length(s)];
  end;
  empty := empty + #0;
  u := u + t + parts[0] + parts[1] + parts[2] + r.name + IntToStr(Length(empty));
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
    EXPECT_GE(CountOps(MainTranslation(script), "cat.chr"), 5u);
}

TEST(FastTier, AppendsThroughATemporaryGoToTheStringItself) {
    // `w := w + x` where x is no plain variable (an element, a call) is
    // compiled through a temporary copy of w: the sum goes straight into w,
    // a global or a local, shared with another variable or not, copied
    // into a local just before, and ends as in the byte interpreter, also
    // when the run stops in the loop.
    for (const char* divisor : {"i + 1", "30 - i"}) {
        const std::string script = std::string(R"(
var text, w, kept, other, both: string; i, n: Integer;
function Build(const s: string): string;
var i: Integer; loc: string;
begin
  loc := 'L';
  for i := 1 to Length(s) do loc := loc + s[i];
  Result := loc;
end;
procedure Grow(n: Integer);
var before: string; i: Integer;
begin
  for i := 1 to n do begin
    before := w;
    w := w + text[i];
    other := other + before + '|';
  end;
end;
begin
  text := 'the quick brown fox jumps over';
  for i := 1 to Length(text) do begin
    w := w + text[i];
    if i mod 7 = 0 then kept := w;
    w := w + IntToStr(i mod 10);
    other := w + text[i];
    both := both + text[i] + text[1];
    n := 100 div ()") + divisor + R"();
  end;
  kept := kept + Build(text);
  Grow(9);
end.)";
        const std::string t =
            TranslationIfItEndsWith(script, std::string(divisor) == "i + 1" ? ErNoError : ErDivideByZero);
        if (!t.empty()) {
            // The loop's two appends to w take no copy of it: the string
            // moves left are text's constant, kept := w, other's copy of w
            // and its store, both's copy there and back (its sum goes on
            // after the first character), and the last statement's three.
            EXPECT_EQ(CountOps(t, "cat.chr") + CountOps(t, "cat.str"), 6u) << t;
            EXPECT_EQ(CountOps(t, "mov.str"), 9u) << t;
        }
    }
}

// Compound conditions of comparisons, Booleans and elements in `if`,
// `while` and `repeat`, and assigned to Booleans; compiled short-circuit
// as the program compiles scripts, and not (then the text's loops read
// past its end).
TEST(FastTier, CompoundConditionsInEveryStatement) {
    const char* script = R"(
type TA = array of Integer;
var a: array[0..19] of Integer; d: TA; i, j, n, last: Integer; done, flag, b: Boolean; s: string;
procedure Sift(var a: TA; root, last: Integer);
var child: Integer; done: Boolean;
begin
  done := False;
  while (root * 2 + 1 <= last) and not done do begin
    child := root * 2 + 1;
    if (child < last) and (a[child] < a[child + 1]) then child := child + 1;
    if (a[root] < a[child]) or (a[child] = 7) and (root > 2) then begin
      n := n + a[child]; a[child] := a[root] + 1; root := child;
    end else done := True;
  end;
end;
begin
  for i := 0 to 19 do a[i] := (i * 7) mod 11;
  SetArrayLength(d, 20);
  for i := 0 to 19 do d[i] := (i * 5) mod 13;
  for i := 9 downto 0 do Sift(d, i, 19);
  last := 19; s := 'ab  cd e  ';
  for i := 0 to 18 do begin
    if (i < last) and (a[i] < a[i + 1]) then n := n + 1;
    if (a[i] > 5) or (i mod 3 = 0) and not (a[i] = 2) then n := n + 10;
    flag := (a[i] < 4) and (i > 2);
    b := not flag or (a[i + 1] >= a[i]);
    if flag and b then n := n + 100;
  end;
  i := 0; done := False;
  while (i * 2 + 1 <= last) and not done do begin
    j := i * 2 + 1;
    if (j < last) and (a[j] < a[j + 1]) then j := j + 1;
    if a[i] < a[j] then begin n := n + a[j]; i := j; end else done := True;
  end;
  i := 1;
  repeat
    while (i <= Length(s)) and (s[i] = ' ') do i := i + 1;
    while (i <= Length(s)) and (s[i] <> ' ') do begin n := n + Ord(s[i]); i := i + 1; end;
  until (i > Length(s)) or (n > 100000);
end.)";
    for (bool shortCircuit : {true, false}) {
        SCOPED_TRACE(shortCircuit);
        const Harness h = shortCircuit ? ShortCircuit() : Harness{};
        const TPSError error = ExpectSameInEveryTier(script, [&] { return h; }).code;
        if (shortCircuit) EXPECT_EQ(error, ErNoError);
        else EXPECT_NE(error, ErNoError);
    }
    // A test of `a and b` is a chain of compare-and-branch ops, also where
    // the compiler copies the test into another temporary.
    const std::string t = MainTranslation(script);
    EXPECT_EQ(CountOps(t, "step") + CountOps(t, "exit"), 0u) << t;
    const std::string sift = Translation(script, "SIFT");
    EXPECT_EQ(CountOps(sift, "cmp.s32"), 0u) << sift;
}

TEST(FastTier, FloatOperatorsAtTheEdgesOfEachWidth) {
    const char* script = R"(
var s, s2: Single; d, d2: Double; x, x2: Extended; i, faults, others, n: Integer; log: string;
procedure Note(const what: string; ok: Boolean);
begin
  if ok then log := log + what + '+' else log := log + what + '-';
end;
begin
  for i := 0 to 5 do
  begin
    s := 1e38 * (i - 2); d := 0.5e308 * (i - 2); x := 3;
    try s := s * 3; except faults := faults + 1; end;
    try d := d + d; except faults := faults + 10; end;
    try s2 := s / (i - 3); except faults := faults + 100; end;
    try d2 := d / (i - 3); except faults := faults + 1000; end;
    try x2 := (x - 3) / (i - 3); except faults := faults + 10000; end;
    try x := x * x * x * x * x * x * x * x * x * x; except faults := faults + 100000; end;
    Note('s', s > 0.1); Note('d', d < 0.1); Note('x', x >= 4.0);
    Note('e', d2 = 2); Note('f', 0.5 <= s2); Note('g', x2 <> 0);
    d := 0.1; s := 0.1; x := 0.1;
    Note('h', s = 0.1); Note('i', d = 0.1); Note('j', x = 0.1);
    s := s * 2 + 0.1; d := d * 2.0 - 0.3; x := x / 3 - 1;
    n := n + Round(s * 100) + Round(d * 1000) + Round(x * 10);
    // The other side wider than the destination: an Extended constant, a
    // Double, an Extended, an Integer into a Single; their faults.
    s := 1.5; d := 2.5;
    s := s * 1.01 - 0.3; d := d * 0.1 + 0.7; s := s + d; s := s / x; d := d - x;
    s := s * (i + 16777217); d := d / 0.3;
    n := n + Round(s * 1000) + Round(d * 1000);
    try s := s * 1e300; except faults := faults + 1000000; end;
    try d := d / (0.1 * (i - 3)); except faults := faults + 10000000; end;
    try s := s + 1e39 * (i - 2); except faults := faults + 100000000; end;
    // An Extended into a Double: out of its range, or just beyond its
    // largest value (which would round to it).
    x2 := 1e300 * 1e10 * (i - 2);
    try d2 := x2; except others := others + 100; end;
    x2 := 1.797693134862315e308 + (i - 3) * 1e292;
    try d2 := x2; except others := others + 1000; end;
    n := n + Round(d2 / 1e300);
    // An Extended with a Double: computed from the Double as it lies.
    x := 2.5 + i; x := x * d - d; x := x / d + d * d;
    n := n + Round(x * 1000);
    try x2 := x * 1e4900 * (d * 1e300); except others := others + 1; end;
    try x := x * 1e4900 / (d - d); except others := others + 10; end;
  end;
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
    // Each of those is one op of its own.
    const std::string t = MainTranslation(script);
    EXPECT_EQ(CountOps(t, "calc"), 0u) << t;
}

TEST(FastTier, ExtendedResultsRoundedStraightIntoDoubles) {
    // A float constant first makes the expression Extended: its last op
    // rounds into the Double itself (a global, a local, a var parameter,
    // one the expression reads). Its own faults and the rounding's (out
    // of a Double's range) stop where the byte interpreter stops, with the
    // Double as it was.
    const char* script = R"(
var g, h: Double; i, faults, n: Integer;
procedure Scale(var v: Double; k: Integer);
begin
  v := 0.5 * v * k / (k + 1) + 0.25;
end;
function Run(k: Integer): Integer;
var a, b: Double; j: Integer;
begin
  a := 1.5; b := 0.25;
  for j := 1 to 20 do
  begin
    b := 0.5 * a * b + b;
    a := 1.5 * a / (b + 1.0);
    try a := 2.0 * a / (j - k); except faults := faults + 1; end;
    try b := 1e300 * b * 1e300 * (j - k); except faults := faults + 100; end;
    Scale(a, j);
  end;
  Result := Round(a * 1000) + Round(b / 1e290);
end;
begin
  for i := 0 to 4 do
  begin
    g := 0.75 + i; h := 3;
    g := 0.1 * g * h - g;
    try h := 1.0 * h / (i - 2); except faults := faults + 10000; end;
    try g := 1e300 * g * 1e10 * (i - 1); except faults := faults + 100000; end;
    Scale(h, i);
    n := n + Round(g / 1e290) + Round(h * 1000) + Run(i * 5);
  end;
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
    // (Scale runs inline, in both.)
    for (const char* proc : {"", "RUN"}) {
        const std::string t = *proc ? Translation(script, proc) : MainTranslation(script);
        EXPECT_EQ(CountOps(t, "cvt.f80.f64"), 0u) << t;
        EXPECT_GE(CountOps(t, "mul.f80dn") + CountOps(t, "sub.f80dn") + CountOps(t, "add.f80dn") +
                      CountOps(t, "div.f80n"),
                  3u)
            << t;
    }
}

TEST(FastTier, DoublesRoundedFromExtendedResultsBitForBit) {
    // Double operations whose extended result lies on a Double's halfway
    // point (or within a Double's rounding of its largest value) round
    // otherwise than one rounding of the exact result would: each tier
    // stores what the byte interpreter stores, and the sum past the largest
    // Double is a fault.
    const char* script = R"(
var m1, m2, d1, d2, add1, sub1, maxPlus, tiny: Double; faults: Integer;
function Wide(hi, lo: Integer): Double;
begin
  Result := hi;
  Result := (Result * 67108864 + lo) / 4503599627370496.0;
end;
procedure Run;
var a, b, h, big, t: Double; k: Integer;
begin
  a := Wide(91526490, 28868776); b := Wide(109546493, 630735);
  m1 := a * b;
  a := Wide(103578523, 40611822); b := Wide(75172651, 62261816);
  m2 := a * b;
  a := Wide(125093066, 12609361); b := Wide(122725781, 47764825);
  d1 := a / b;
  a := Wide(100692417, 34350430); b := Wide(131467357, 28542984);
  d2 := a / b;
  h := 1;
  for k := 1 to 53 do h := h * 0.5;
  a := 1; b := h / 4096;
  b := h + b;
  add1 := a + b;
  b := b * 0.5;
  sub1 := a - b;
  big := Wide(134217727, 67108863);
  t := 1;
  for k := 1 to 1023 do big := big * 2;
  for k := 1 to 960 do t := t * 2;
  try maxPlus := big + t; except faults := faults + 1; end;
  tiny := h;
  for k := 1 to 1000 do tiny := tiny * 0.5;
  tiny := tiny * 0.75;
end;
begin
  Run;
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
    const std::string t = Translation(script, "RUN");
    for (const char* op : {"mul.f64", "div.f64", "add.f64", "sub.f64"}) EXPECT_GE(CountOps(t, op), 1u) << op << "\n" << t;
}

TEST(FastTier, ExactConversionsToFloats) {
    // Integers into Doubles and Extendeds, Doubles into Extendeds: as
    // assignments, as operands of mixed expressions and as arguments of a
    // routine taking an Extended, at the ends of their ranges.
    const char* script = R"(
var i, k: Integer; d, dd, sd: Double; e, ee, se: Extended;
  ints: array[0..5] of Integer; reals: array[0..5] of Double;
begin
  ints[0] := -2147483647 - 1; ints[1] := 2147483647; ints[2] := 0; ints[3] := -1; ints[4] := 7; ints[5] := -123456789;
  reals[0] := 1.7976931348623157e308; reals[1] := -4.9406564584124654e-324; reals[2] := 0.1;
  reals[3] := -0.0; reals[4] := 2.2250738585072014e-308; reals[5] := 3;
  for k := 0 to 5 do
  begin
    i := ints[k]; d := reals[k];
    dd := i; e := i; ee := d;
    d := d * 0.5 + i * 0.25;
    e := e + Sqrt(Abs(dd)) + Sqrt(Abs(reals[k])) + ee / 3;
    dd := dd / 3 + i;
    sd := sd + dd + d / 1e10; se := se + e;
  end;
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
    const std::string t = MainTranslation(script);
    EXPECT_GE(CountOps(t, "cvt.s32.f64"), 1u) << t;
    EXPECT_GE(CountOps(t, "cvt.s32.f80"), 1u) << t;
    EXPECT_GE(CountOps(t, "cvt.f64.f80"), 1u) << t;
    EXPECT_EQ(CountOps(t, "cvt.float"), 0u) << t;
}

// Float expressions whose Extended temporaries go from op to op (every
// real constant is an Extended): Doubles stepped with constants, Extended
// variables, a Single, var parameters, a small function copied into its
// caller; results past a Double's range carried in Extendeds; an infinity
// met halfway, which makes an op look at its operands again where they
// lie (after a temporary whose value had not been stored yet); overflow,
// division by zero, the square root of a negative number and a square
// root too large for the Double it goes into, halfway, caught; a division
// by zero after results handed on that no op overwrites; and a procedure's
// Extended variable handed on to the op after it and read again later.
TEST(FastTier, ExtendedTemporariesHandedOnFromOpToOp) {
    const char* script = R"(
var inf, e, f, g, h: Extended; d, v, w, s, r: Double; sg: Single; i, faults: Integer;
procedure Nothing;
begin
end;
procedure Locals;  { (a procedure that calls one: not copied into its caller) }
var e, f, g: Extended; k: Integer;
begin
  e := 2.0;
  for k := 1 to 5 do
  begin
    e := e * 1.5;
    f := e + 1.0;
    g := g + e * f;
  end;
  h := g;
  Nothing;
end;
procedure Step(var x: Double; var y: Extended);
begin
  x := x - 0.0025 * s * x * 0.002;
  y := (y + 1.5) * 0.5 - y / 3.0;
end;
function Damp(x: Double): Double;
begin
  Result := x - 0.0025 * x * x * 0.002;
end;
begin
  Locals;
  inf := Infinity;
  d := 1.25; v := 48.5; w := 3.0; e := 2.0;
  for i := 1 to 60 do
  begin
    s := Sqrt(v * v + w * w);
    v := v - 0.0025 * s * v * 0.002;
    w := w - (9.81 + 0.0025 * s * w) * 0.002;
    e := e * 1.0000001 + i / 7.0;
    f := (e + 2.5) * (e - 1.5) / 3.25;
    sg := sg + 0.1 * i * 0.3;
    Step(d, e);
    r := r + Damp(v) * 0.5;
  end;
  g := e * 1e4000 * 3.0 / 1e4000;
  f := (e + 5.0) * 2.0 - 1.0;
  f := (e - 1000.0) * inf - 1.0;
  g := (e - 1000.0) * 2.0 * inf * 0.5;
  for i := 0 to 3 do
  begin
    try
      g := (e + 2.5) * 1e4000 * 1e4000 * (i - 1) * 1.5;
    except
      faults := faults + 1;
    end;
    try
      w := (e + 2.5) / (i - 2) * 2.0 - 1.0;
    except
      faults := faults + 10;
    end;
    try
      r := (e + 2.5) * 1e300 * 1e300 / 1e100;
    except
      faults := faults + 100;
    end;
    f := i - 1;
    try
      d := Sqrt((e + 2.5) * 1e4000 * f);
      s := Sqrt(d * d + e * 0.5);
    except
      faults := faults + 1000;
    end;
    g := e - 1000.0 * i;
    r := r + 1.0;
    try
      f := Sqrt(g);
    except
      faults := faults + 10000;
    end;
    f := i - 1;
    try
      g := 1.0 / (f + f * 2.0);
    except
      faults := faults + 100000;
    end;
  end;
end.)";
    const auto harness = [] {
        Harness h;
        h.compImport = [](TPSScript& host, TPSPascalCompiler&) {
            host.AddNativeFunction(
                [](TPSExec&, TPSExternalProcRec&, TPSStack&, TPSStack& s) {
                    s.WriteItemFloat(-1, std::numeric_limits<long double>::infinity());
                    return true;
                },
                "function Infinity: Extended;");
        };
        return h;
    };
    const EndState end = ExpectSameInEveryTier(script, harness);
    EXPECT_EQ(end.code, ErNoError);
    // The listings (a run without the host's Infinity).
    const std::string plain = std::regex_replace(script, std::regex("Infinity"), "0");
    const std::string t = MainTranslation(plain);
    EXPECT_GE(CountOps(t, "chain.f80"), 8u) << t;
    EXPECT_GE(CountOps(t, "sqrt.f80"), 2u) << t;
    SetFusionEnabled(FuseFloatChain, false);
    const std::string off = MainTranslation(plain);
    SetFusionEnabled(FuseFloatChain, true);
    EXPECT_EQ(CountOps(off, "chain.f80"), 0u) << off;
}

// A procedure's variable given an expression (`d := d - 0.5 * d * e`, the
// compiler's temporary popped right after) is written by the op that
// computes it, not copied there from the temporary; where that op fails,
// the variable keeps its value, as in the byte interpreter.
TEST(FastTier, ProcedureVariablesWrittenByTheirExpressionsOp) {
    const char* script = R"(
var gk, gq: Integer; g64: Int64; gd, ge: Double; gx: Extended; gs: Single; faults: Integer;
procedure Touch(var v: Double);
begin
  v := v + 0.25;
end;
procedure Run(n: Integer);
var i, k, q: Integer; big: Int64; d, e: Double; x: Extended; s: Single;
begin
  k := 7; big := 3; d := 1.5; e := 2.0; x := 0.5; s := 1;
  for i := 1 to n do
  begin
    k := k * 3 + i mod 5;
    q := k xor i;
    big := big * 5 - k;
    d := d - 0.5 * d * e;
    e := e * d + 1.0;
    Touch(e);
    d := e;
    d := d - 0.25 * d;
    x := x * 1.5 - d;
    s := s * 2.0 + 1.0;
    try
      d := (d + 1.0) / (i - 20);
    except
      faults := faults + 1;
    end;
    try
      k := k div (i - 20) + q;
    except
      faults := faults + 100;
    end;
  end;
  gk := k; gq := q; g64 := big; gd := d; ge := e; gx := x; gs := s;
end;
begin
  Run(30);
end.)";
    const EndState end = ExpectSameInEveryTier(script);
    EXPECT_EQ(end.code, ErNoError);
    EXPECT_NE(end.globals.find("G7=101 "), std::string::npos) << end.globals;  // both failures met
    // No value goes from one frame slot to another.
    const std::string t = Translation(script, "RUN");
    EXPECT_FALSE(std::regex_search(t, std::regex(R"(mov\d+ +F\+\d+ F\+\d+)"))) << t;
}

TEST(FastTier, ShortBlocksCopiedToTheJumpsThatReachThem) {
    // The statements after an `if` in a while loop are copied to the `if`'s
    // jump past its branch, and the loop's test to the jump back: a
    // division by zero in either copy or in the block itself stops the
    // script where the byte interpreter stops it, with the same values.
    struct CopyCase {
        const char* start;
        const char* divisor;
    } const cases[] = {
        {"1", "i - 1"},    // the first pass: in the copy on the `if`'s jump
        {"0", "i - 80"},   // after the copied test, the `if` not taken
        {"0", "i - 81"},   // after the copied test, the `if` taken
        {"0", "i + 1"},    // none
    };
    for (const CopyCase& c : cases) {
        const std::string script = std::string(R"(
var i, n: Integer;
begin
  n := 0; i := )") + c.start + R"(;
  while i < 100 do
  begin
    if i mod 3 = 0 then n := n + 1;
    n := n + 1000 div ()" + c.divisor + R"();
    i := i + 1;
  end;
end.)";
        SCOPED_TRACE(script);
        const EndState end = ExpectSameInEveryTier(script);
        EXPECT_EQ(end.code, std::string(c.divisor) == "i + 1" ? ErNoError : ErDivideByZero);
        // The block after the `if` runs from two places.
        if (end.code == ErNoError) {
            const std::string t = MainTranslation(script);
            EXPECT_EQ(CountOps(t, "div.s32"), 2u) << t;
        }
    }
}

// A chain of tests of one value after another: each a single test and
// jump on the way through, however long it is; and a chain longer than
// any that may be followed so, which ends the same in both tiers.
TEST(FastTier, LongChainsOfTestsTestEachValueOnce) {
    std::string test = "(x = -7000)";
    for (int k = 1; k < 30; ++k) test += " or (x = " + std::to_string(k * 1000 - 7000) + ")";
    const std::string script = R"(
var x, a, others: Integer;
begin
  for x := -8000 to 30000 do
    if )" + test + R"( then a := a + x else others := others + 1;
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script, ShortCircuit).code, ErNoError);
    const std::string t = TranslationIfItEndsWith(script, ErNoError);
    EXPECT_GE(CountOps(t, "j.eq.s32") + CountOps(t, "j.ne.s32"), 30u) << t;
    std::string chain = "var x, n: Integer;\nbegin\n  for x := -2 to 130 do\n    if (x = 0)";
    for (int k = 1; k < 128; ++k) chain += " or (x = " + std::to_string(k * 3 % 128) + ")";
    chain += " then n := n + x else n := n - 1;\nend.";
    EXPECT_LT(CountAllOps(TranslationIfItEndsWith(chain, ErNoError)), 4000u);
}

// Case labels too far apart for a jump table are searched: every value
// next to each label, for Integer and Cardinal selectors (beyond Integer's
// range too), labels of one value and of several, a value given twice (the
// first label decides), an else part or none, and a failing statement.
TEST(FastTier, CaseLabelsFarApartAreSearched) {
    const Case cases[] = {
        {"integers", R"(
var i, k, n, s: Integer;
begin
  for i := -30 to 130 do
  begin
    k := (i div 3) * 1000 + i mod 3 - 1;
    case k of
      -9000: n := 1;
      0, 2000, 4000: n := 2;
      7000: n := 3;
      11000, -5000: n := 4;
      13000: n := 5;
      2000: n := 6;
      29000, 31000, 37000: n := 7;
      -10000: n := 8;
      40000: n := 9;
    else
      n := -k;
    end;
    s := s * 3 + n;
  end;
end.)", ErNoError},
        {"a Cardinal", R"(
var c: Cardinal; i, n, s: Integer;
begin
  c := 4294967290;
  for i := 0 to 40 do
  begin
    case c of
      0: n := 1; 1: n := 2; 1000: n := 3; 2000: n := 4; 3000: n := 5; 70000: n := 6;
      2147483647: n := 7; 5000000: n := 8; 9000: n := 9;
    else
      n := 100;
    end;
    s := s * 3 + n;
    if i = 20 then c := 2147483640 else c := c + 1;
  end;
end.)", ErNoError},
        {"a failing statement", R"(
var i, n, z: Integer;
begin
  for i := 0 to 200 do
    case i * 10 of
      0, 100: n := n + 1; 300: n := n + 2; 500, 700: n := n + 3; 900: n := n + 4; 1100: n := n + 5;
      1300: n := n + 6; 1500: n := n + 7; 1700: n := n div z;
    end;
end.)", ErDivideByZero},
    };
    ExpectEveryCase(cases);
    const std::string t = TranslationIfItEndsWith(cases[0].script, ErNoError);
    EXPECT_EQ(CountOps(t, "jtab"), 0u) << t;
    EXPECT_GE(CountOps(t, "j.ge.s32"), 3u) << t;
}

// A length read into a temporary is written whole by its op, which
// cannot fail: the temporary is not cleared first.
TEST(FastTier, LengthsReadWithoutClearingTheirTemporary) {
    const std::string t = TranslationIfItEndsWith(R"(
var s: string; a: array of Integer; i, n: Integer;
begin
  s := 'abcdef'; SetArrayLength(a, 4);
  for i := 1 to Length(s) do n := n + i;
  for i := 0 to GetArrayLength(a) - 1 do n := n + i;
end.)", ErNoError);
    EXPECT_EQ(CountOps(t, "zero"), 0u) << t;
}

// The built-ins of two parameters or fewer are ops of their own operands,
// also in a small function's ops copied into its caller.
TEST(FastTier, BuiltInsOfTheirOwnOperands) {
    const std::string script = R"(
var i, n: Integer; d: Double; t: string;
function Root(x: Extended; const s: string): Extended;
begin
  Result := Sqrt(Abs(x)) + Pos('b', s) + StrToInt(s[1]);
end;
begin
  t := '7ab';
  for i := -20 to 20 do begin d := d + Root(i * 1.5, t); n := n + Round(d) + Trunc(-d); end;
)";
    const std::string t = TranslationIfItEndsWith(script + "end.", ErNoError);
    EXPECT_EQ(CountOps(t, "builtin"), 0u) << t;
    EXPECT_GE(CountOps(t, "builtin2"), 5u) << t;
    EXPECT_GE(CountOps(t, "sqrt.f80"), 1u) << t;
    EXPECT_EQ(CountOps(t, "call"), 0u) << t;
    // One that fails in the copied ops.
    EXPECT_EQ(ExpectSameInEveryTier(script + "t := 'x'; d := d + Root(2, t); end.").code, erException);
}

// What `run` gives in the byte interpreter, after it gave the same in the
// fast tier.
std::string SameInBothTiers(const std::function<std::string()>& run) {
    std::string out[2];
    for (Tier tier : {Tier::Bytes, Tier::Fast}) {
        TierScope scope(tier);
        out[tier == Tier::Fast] = run();
    }
    EXPECT_EQ(out[1], out[0]);
    return out[0];
}

// The main procedure's translation after the last run (empty when it has
// none).
std::string MainListing(TPSExec& exec) {
    auto* proc = static_cast<TPSInternalProcRec*>(exec.GetProcRecord(exec.MainProcNo()));
    EXPECT_TRUE(proc->Translation);
    return proc->Translation ? DisassembleTranslation(*proc->Translation) : std::string();
}

// The program's Min and Max are called as the host's functions, without a
// native frame, also in a routine that runs inline beside a caller of the
// other: the same results as through the native call.
TEST_F(ApiHost, MinAndMaxCalledDirectly) {
    const char* script = R"(
var i, j, n: Integer; a: array[0..9] of Integer;
function Clip(v, lo, hi: Integer): Integer;
begin
  Result := Min(Max(v, lo), hi);
end;
begin
  for i := 0 to 9 do a[i] := (i * 7919) mod 23 - 11;
  for i := -40 to 40 do
    for j := 0 to 9 do
      n := n + Max(a[j], i) * 3 - Clip(i * 1000003, a[j], 2147483647) mod 1000 +
           Min(-2147483647 - 1, a[9 - j]) div 1000000;
  Mess(IntToStr(n));
end.)";
    const std::string out = SameInBothTiers([&] { return Output(script); });
    EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
    const std::string t = MainListing(host.Exec());
    EXPECT_EQ(CountOps(t, "call.pure"), 4u) << t;
    EXPECT_EQ(CountOps(t, "call.native"), 1u) << t;  // Mess
}

// The API's other routines that only compute their result, of one to three
// Integers or Booleans, are called directly too: the same results at the
// ends of their ranges, Booleans as arguments and as results (tested,
// stored, compared).
TEST_F(ApiHost, RangeAndChoiceRoutinesCalledDirectly) {
    const char* script = R"(
var i, j, n: Integer; b, c: Boolean; a: array[0..9] of Integer;
begin
  for i := 0 to 9 do a[i] := (i * 7919) mod 23 - 11;
  a[0] := -2147483647 - 1; a[9] := 2147483647;
  for i := -12 to 12 do
    for j := 0 to 9 do begin
      if InRange(a[j], i, i + 5) then n := n + 1;
      b := InRange(i, a[j], a[9 - j]);
      c := not InRange(a[j], a[9 - j], a[j]);
      if b <> c then n := n * 3 + 1;
      n := n + EnsureRange(a[j], i, 7) mod 100 + IfThen(b, a[j], i) mod 7 + IfThen(a[j] > i, 1000, -1000) +
           CE(a[j] and 255) + GE(i and 15);
    end;
  Mess(IntToStr(n) + ' ' + IntToStr(EnsureRange(5, 9, 1)) + ' ' + IntToStr(CE(-2147483647 - 1)));
end.)";
    const std::string out = SameInBothTiers([&] { return Output(script); });
    EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
    const std::string t = MainListing(host.Exec());
    EXPECT_EQ(CountOps(t, "call.pure3"), 7u) << t;  // InRange, EnsureRange, IfThen
    EXPECT_EQ(CountOps(t, "call.pure"), 3u) << t;   // CE, GE
}

// A routine the host registers under the name Min after the script API
// replaces the API's in both tiers: the fast tier calls it through the
// native frame, not the API's function.
TEST_F(ApiHost, MinRegisteredAgainIsTheOneCalled) {
    host.OnExecImport = [this](TPSScript&, TPSExec& exec, TPSRuntimeClassImporter*) {
        BindScriptApi(exec, context);
        exec.RegisterNativeFunction("MIN", [](TPSExec&, TPSExternalProcRec&, TPSStack&, TPSStack& s) {
            s.WriteItemInt32(-1, s.ReadItemInt32(-2) * 100 + s.ReadItemInt32(-3));
            return true;
        });
        exec.RegisterNativeFunction("ENSURERANGE", [](TPSExec&, TPSExternalProcRec&, TPSStack&, TPSStack& s) {
            s.WriteItemInt32(-1, s.ReadItemInt32(-2) + 1000);
            return true;
        });
    };
    const char* script = R"(
var i, n: Integer;
begin
  for i := 1 to 5 do n := n + Min(i, 9) + Max(i, 3) + EnsureRange(i, 0, 2);
  Mess(IntToStr(n));
end.)";
    // i * 100 + 9 summed, 18 from Max (33 with the API's Min) and 5015 from
    // EnsureRange (9 with the API's)
    EXPECT_EQ(SameInBothTiers([&] { return Output(script); }), "6578");
    const std::string t = MainListing(host.Exec());
    EXPECT_EQ(CountOps(t, "call.pure"), 1u) << t;  // Max
    EXPECT_EQ(CountOps(t, "call.pure3"), 0u) << t;
}

// Records whose only fields that own something are strings (also in a
// nested record) are copied and released by ops of their own: copies into
// and out of array elements, onto themselves, into const parameters; the
// copies keep their texts when the originals change or go.
TEST(FastTier, RecordsOfStringsCopiedAndReleased) {
    const char* script = R"(
type
  TName = record first, last: string; end;
  TPerson = record name: TName; age: Integer; note: string; end;
  TTagged = record id: Int64; who: TPerson; tag: string; end;
  TOne = record s: string; end;
var
  people: array of TPerson; p, q: TPerson; i, j, n: Integer; log: string;
  tags: array[0..3] of TTagged; ones: array[0..3] of TOne;
function Older(const a, b: TPerson): Boolean;
begin
  Result := (a.age > b.age) or ((a.age = b.age) and (a.name.last > b.name.last));
end;
function Initials(const a: TPerson): string;
var copy: TPerson;
begin
  copy := a;
  Result := copy.name.first + copy.name.last;
end;
begin
  SetArrayLength(people, 12);
  for i := 0 to 11 do
  begin
    people[i].name.first := 'f' + IntToStr(i);
    people[i].name.last := Chr(Ord('a') + (i * 7) mod 12) + IntToStr(i);
    people[i].age := (i * 5) mod 4;
    people[i].note := '';
  end;
  for i := 1 to 11 do
  begin
    p := people[i];
    j := i - 1;
    while (j >= 0) and Older(people[j], p) do
    begin
      people[j + 1] := people[j];
      j := j - 1;
    end;
    people[j + 1] := p;
  end;
  q := people[3];
  q := q;
  people[3].name.first := people[3].name.first + '!';
  p := people[3];
  SetArrayLength(people, 2);
  for i := 0 to 1 do log := log + people[i].name.first + people[i].name.last + ' ';
  log := log + q.name.first + q.name.last + p.name.first + IntToStr(n) + Initials(people[1]) + Initials(q);
  for i := 0 to 3 do
  begin
    tags[i].id := i * 1000000007; tags[i].who := p; tags[i].tag := 't' + IntToStr(i);
    ones[i].s := 'o' + IntToStr(i);
  end;
  for i := 1 to 3 do begin tags[i] := tags[i - 1]; ones[i] := ones[i - 1]; end;
  tags[0].who.name.last := ''; ones[0].s := '';
  for i := 0 to 3 do log := log + tags[i].tag + tags[i].who.name.last + IntToStr(tags[i].id) + ones[i].s;
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
    const std::string t = MainTranslation(script);
    EXPECT_GE(CountOps(t, "mov.recstr"), 6u) << t;
    EXPECT_GE(CountOps(t, "final.recstr"), 2u) << t;
}

// A local string, or record of strings, given to a const parameter of a
// routine that runs inline is read where it lies; a division by zero in
// the routine makes the parameter's copy (its strings counted), which the
// error's unwinding releases: the local keeps its text.
TEST(FastTier, RecordOfStringsArgumentReadInPlace) {
    const char* script = R"(
type TItem = record name: string; qty: Integer; end;
var n: Integer; log: string;
function Per(const a: TItem; d: Integer): Integer;
begin
  Result := a.qty div d + Length(a.name);
end;
function Part(const s: string; d: Integer): Integer;
begin
  Result := Length(s) div d;
end;
function Total(k: Integer): Integer;
var a: TItem; i: Integer; w: string;
begin
  a.name := 'alpha' + IntToStr(k); a.qty := 100; w := a.name + '!';
  for i := -3 to 3 do
    try
      Result := Result + Per(a, i) + Part(w, i + 1);
    except
      Result := Result + 1000;
    end;
  log := log + a.name + w + ' ';
end;
begin
  for n := 1 to 3 do log := log + IntToStr(Total(n));
end.)";
    EXPECT_EQ(ExpectSameInEveryTier(script).code, ErNoError);
    const std::string t = Translation(script, "TOTAL");
    // No copy made, none released (but IntToStr's temporary).
    EXPECT_EQ(CountOps(t, "mov.recstr") + CountOps(t, "final.recstr"), 0u) << t;
    EXPECT_EQ(CountOps(t, "final"), 1u) << t;
    EXPECT_EQ(CountOps(t, "call"), 0u) << t;
}

// A built-in's result of plain data is written whole (s[i], Sqrt, Round,
// StrToInt): its temporary is not cleared first. When the built-in
// fails, the temporary (which held the last result) is left cleared, as
// the byte interpreter's push left it, on the stack the error leaves.
TEST(FastTier, BuiltInResultsWrittenWithoutClearingTheirTemporary) {
    const Case cases[] = {
        {"in range", R"(
var s: string; i, n: Integer; x: Double;
begin
  s := 'abcdef';
  for i := 1 to Length(s) do
  begin
    n := n * 3 + Ord(s[i]) + Round(i * 2.5);
    x := x + Sqrt(i);
  end;
end.)", ErNoError},
        {"a character out of range", R"(
var s: string; i, n: Integer;
begin
  s := 'abcdef';
  for i := 1 to 10 do n := n * 3 + Ord(s[i]);
end.)", erCustomError},
        {"the root of a negative number", R"(
var i: Integer; x: Double;
begin
  for i := 5 downto -5 do x := x + Sqrt(i);
end.)", ErMathError},
        {"a rounded number out of range", R"(
var i, n: Integer; x: Double;
begin
  x := 1000;
  for i := 1 to 20 do begin n := n + Round(x); x := x * 100; end;
end.)", ErMathError},
        {"a number that is not one", R"(
var i, n: Integer; t: string;
begin
  t := '7';
  for i := 1 to 5 do begin n := n + StrToInt(t) + Pos('7', t); if i = 3 then t := 'x'; end;
end.)", erException},
    };
    ExpectEveryCase(cases);
    const std::string t = TranslationIfItEndsWith(cases[0].script, ErNoError);
    EXPECT_EQ(CountOps(t, "str.get"), 1u) << t;
    EXPECT_EQ(CountOps(t, "zero"), 0u) << t;
}

// Case labels of several values go through a jump table straight to their
// statements: every selector value from below the lowest label to above
// the highest, for Integer, Char and Byte selectors, a value given in two
// labels (the first decides), labels of one value among them, an else
// part or none, and a statement that fails with the labels' test result
// still on the stack.
TEST(FastTier, CaseLabelsOfSeveralValuesJumpThroughATable) {
    const Case cases[] = {
        {"integers", R"(
var i, n, s: Integer;
begin
  for i := -5 to 40 do
  begin
    case i of
      0, 2, 4, 6: n := 1;
      1, 3, 5: n := 7;
      10: n := 3;
      12, 14, 4, 20, 21, 22: n := 11;
      -3, -2: n := 13;
    else
      n := -i;
    end;
    s := s * 3 + n;
  end;
end.)", ErNoError},
        {"characters and bytes", R"(
var t: string; i, n, s: Integer; b: Byte;
begin
  t := 'The quick brown fox, 12 lazy dogs & 3 cats!';
  for i := 1 to Length(t) do
  begin
    case t[i] of
      'a', 'e', 'i', 'o', 'u': n := 1;
      'b', 'c', 'd', 'f', 'g', 'h', 'j', 'k', 'l', 'm', 'n': n := 2;
      '0', '1', '2', '3': n := 3;
      ' ': n := 4;
    end;
    b := Ord(t[i]);
    case b of
      97, 98, 99: n := n + 100;
      100, 101: n := n + 200;
      102, 103, 104: n := n * 2;
    end;
    s := s * 7 + n;
  end;
end.)", ErNoError},
        {"a failing statement", R"(
var i, n, z: Integer;
begin
  for i := 0 to 9 do
    case i of
      0, 1: n := n + 1;
      2, 3, 4: n := n + 2;
      5, 6: n := n div z;
    else
      n := n + 5;
    end;
end.)", ErDivideByZero},
        {"a failing else part", R"(
var i, n, z: Integer;
begin
  for i := 0 to 9 do
    case i of
      0, 1: n := n + 1;
      2, 3, 4: n := n + 2;
    else
      n := n div z;
    end;
end.)", ErDivideByZero},
        {"statements that pause", R"(
var i, n: Integer;
begin
  for i := 0 to 9 do
    case i of
      0, 1: n := n + 1;
      2, 3, 4: begin PauseAt(i, 3); n := n + 2; end;
    else
      PauseAt(i, 8);
    end;
end.)", ErNoError},
        {"labels of one value each", R"(
var i, n, s: Integer;
begin
  for i := -3 to 30 do
  begin
    case i mod 9 of
      0: n := 5;
      1: n := n + 1;
      2: n := n * 2;
      3: n := n - 7;
      4: n := 11;
      5: n := n xor 3;
    else
      n := n + i;
    end;
    s := s * 3 + n;
  end;
end.)", ErNoError},
        {"characters of one value each, one failing", R"(
var t: string; i, n, z: Integer;
begin
  t := '+-<>[].+-+-+>>.]]<,';
  for i := 1 to Length(t) do
    case t[i] of
      '+': n := n + 1;
      '-': n := n - 1;
      '<': n := n * 2;
      '>': n := n + 10;
      '[': n := n - 3;
      ']': n := n + 7;
      ',': n := n div z;
    end;
end.)", ErDivideByZero},
    };
    ExpectEveryCase(cases);
    const std::string t = TranslationIfItEndsWith(cases[0].script, ErNoError);
    EXPECT_EQ(CountOps(t, "jtab"), 1u) << t;
    EXPECT_EQ(CountOps(TranslationIfItEndsWith(cases[1].script, ErNoError), "jtab"), 2u);
    // The tests' truth value, which each label's test overwrites, is not
    // cleared before the table.
    const std::string one = TranslationIfItEndsWith(cases[5].script, ErNoError);
    EXPECT_EQ(CountOps(one, "jtab"), 1u) << one;
    EXPECT_EQ(CountOps(one, "zero"), 0u) << one;
}

TEST(FastTier, ALoopsTestIsNotWrittenOnTheWayBack) {
    // The Boolean a while loop's compound test leaves is overwritten by the
    // next pass's test before anything reads it: the jumps back to the
    // test, past an `if` and integer statements on the way, leave it
    // unwritten. The loop runs as in the byte interpreter, also when the
    // test's second half stops the script (a division by zero).
    for (const char* divisor : {"i + 1", "40 - i"}) {
        const std::string script = std::string(R"(
var i, n, peak: Integer;
begin
  i := 0; n := 0; peak := 0;
  while (i <> 77) and (n < 10000 div ()") + divisor + R"()) do
  begin
    if i > peak then peak := i;
    n := n + i mod 5;
    i := i + 1;
  end;
end.)";
        const std::string t =
            TranslationIfItEndsWith(script, std::string(divisor) == "i + 1" ? ErNoError : ErDivideByZero);
        if (!t.empty()) {
            EXPECT_EQ(CountOps(t, "mov1"), 0u) << t;
        }
    }
}

// For loops up to a length plus a constant: the limit is read again on
// every pass, so a body that shrinks or grows the array or the string moves
// the end; limits below zero, constants at and past a byte's range, nil
// arrays and empty strings, arrays and strings reached through var
// parameters, Continue, which jumps to the limit's reading, and an array a
// called procedure grows in place while an element is held (which leaves
// the loop's cached view of the array at the old length).
TEST(FastTier, ForLoopsUpToALength) {
    const Case cases[] = {
        {"arrays", R"(
var a, e: array of Integer; i, j, s, t: Integer;
begin
  SetArrayLength(a, 9);
  for i := 0 to GetArrayLength(a) - 1 do a[i] := i * 7 mod 5;
  for i := 0 to GetArrayLength(a) - 1 do begin
    if a[i] = 0 then Continue;
    s := s * 3 + a[i];
  end;
  for i := 0 to GetArrayLength(a) - 1 do
    if i = 3 then SetArrayLength(a, 5) else s := s + a[i] + i;
  for i := 0 to GetArrayLength(a) do begin
    if i < 8 then SetArrayLength(a, GetArrayLength(a) + 1);
    s := s + i;
  end;
  t := 0;
  for i := -130 to GetArrayLength(e) - 128 do t := t + 1;
  for i := -3 to GetArrayLength(e) + 127 do t := t + 1;
  for i := -3 to GetArrayLength(e) + 128 do t := t + 1;
  for i := 0 to GetArrayLength(e) - 1 do t := t + 1000;
  for j := 2 to GetArrayLength(a) - 2 do t := t + a[j - 1];
end.)", ErNoError},
        {"strings", R"(
var s, e: string; i, n: Integer;
begin
  s := 'abcdefgh';
  for i := 1 to Length(s) do n := n * 5 + Ord(s[i]);
  for i := 1 to Length(s) do
    if s[i] = 'c' then Delete(s, i, 2) else n := n + i;
  for i := 1 to Length(s) - 1 do
    if i < 6 then s := s + IntToStr(i) else n := n + Ord(s[i + 1]);
  for i := 1 to Length(e) do n := n + 1000;
  for i := 0 to Length(e) - 128 do n := n + 1;
  for i := -2 to Length(s) + 200 do n := n + 1;
end.)", ErNoError},
        {"through var parameters", R"(
type TInts = array of Integer;
var g: TInts; t: string; s: Integer;
procedure Walk(var a: TInts; var x: string; const c: TInts);
var i: Integer;
begin
  for i := 0 to GetArrayLength(a) - 1 do begin
    s := s + a[i];
    if i = 1 then SetArrayLength(a, GetArrayLength(a) - 1);
  end;
  for i := 0 to GetArrayLength(c) - 2 do s := s * 2 + c[i];
  for i := 1 to Length(x) do if i mod 2 = 0 then x := x + '.';
end;
begin
  SetArrayLength(g, 4); g[0] := 3; g[1] := 5; g[2] := 7; g[3] := 11;
  t := 'xyz';
  Walk(g, t, g);
  s := s + GetArrayLength(g) + Length(t);
end.)", ErNoError},
        {"grown in place by a procedure the loop calls, an element held meanwhile", R"(
var a, b: array of Integer; i, s: Integer;
procedure Grow(var v: Integer);
begin
  SetArrayLength(a, GetArrayLength(a) + 1); v := v + 1;
end;
begin
  SetArrayLength(a, 2); a[1] := 3; SetArrayLength(b, 1);
  for i := 0 to GetArrayLength(a) - 1 do begin
    s := s * 2 + a[i];
    if i < 9 then Grow(b[0]);
  end;
  s := s + b[0];
end.)", ErNoError},
        {"the length read into a variable by the body's last statement", R"(
var a: array of Integer; r: Integer;
procedure P;
var i, n: Integer;
begin
  n := 3;
  for i := 0 to n - 1 do begin
    r := r * 3 + i + n;
    if i < 4 then SetArrayLength(a, GetArrayLength(a) + 2);
    n := GetArrayLength(a);
  end;
  r := r + n * 1000;
end;
begin
  SetArrayLength(a, 2);
  P;
end.)", ErNoError},
        {"an element past the end once the array shrank", R"(
var a: array of Integer; i, s: Integer;
begin
  SetArrayLength(a, 6);
  for i := 0 to GetArrayLength(a) + 1 do begin
    if i = 2 then SetArrayLength(a, 3);
    s := s + a[i];
  end;
end.)", ErOutOfRange},
    };
    ExpectEveryCase(cases);
    const std::string t = TranslationIfItEndsWith(R"(
var a: array of Integer; x: string; i, s: Integer;
begin
  SetArrayLength(a, 5); x := 'text';
  for i := 0 to GetArrayLength(a) - 1 do s := s + a[i] + i;
  for i := 1 to Length(x) do s := s + Ord(x[i]);
end.)", ErNoError);
    if (!t.empty()) {
        EXPECT_EQ(CountOps(t, "forlen.arr"), 1u) << t;
        EXPECT_EQ(CountOps(t, "forlen.str"), 1u) << t;
    }
    // The length of an array given as a var parameter goes through a
    // temporary of its own (the procedure's ops run among main's).
    const std::string p = MainTranslation(R"(
type TInts = array of Integer;
var g: TInts; s: Integer;
procedure Walk(var a: TInts);
var i: Integer;
begin
  for i := 0 to GetArrayLength(a) - 2 do s := s + a[i] * a[i + 1];
end;
begin
  SetArrayLength(g, 5);
  Walk(g);
end.)");
    EXPECT_EQ(CountOps(p, "forlen.arr"), 1u) << p;
}

// Indexes plus or minus a constant (a[i + 1], g[x - 1][y], s[i - 1]): the
// element or character op adds the constant to the index where it lies.
// Neighbours on both sides of the range, sums of sums and of a computed
// base (2 * i - i + 1), constants past what an op holds, Integer
// wrap-around, the index changed by a call before its element is reached,
// and the sum still pending where the run pauses, a native call fails or
// an exception leaves the statement.
TEST(FastTier, IndexesPlusAConstant) {
    const Case cases[] = {
        {"neighbours in arrays and a grid", R"(
var a: array of Integer; b: array [0..9] of Integer; g: array of array of Integer; i, j, s: Integer;
begin
  SetArrayLength(a, 10);
  for i := 0 to 9 do begin a[i] := i * i; b[i] := 10 - i; end;
  for i := 1 to 8 do s := s * 3 + a[i - 1] - a[i + 1] + b[i + 1 - 2] + b[2 * i - i + 1];
  for i := 0 to 8 do a[i + 1] := a[i] + b[9 - i];
  SetArrayLength(g, 5);
  for i := 0 to 4 do SetArrayLength(g[i], 4);
  for i := 1 to 3 do
    for j := 1 to 2 do
      g[i][j] := g[i - 1][j] + g[i + 1][j] + g[i][j - 1] + g[i][j + 1] + i * j;
  s := s + g[2][2] + a[9];
end.)", ErNoError},
        {"below the start", R"(
var a: array of Integer; i, s: Integer;
begin
  SetArrayLength(a, 3);
  for i := 2 downto 0 do s := s + a[i - 1];
end.)", ErOutOfRange},
        {"past the end of a static array", R"(
var b: array [0..3] of Integer; i: Integer;
begin
  for i := 0 to 3 do b[i + 1] := i;
end.)", ErOutOfRange},
        {"constants past what an op holds, and wrap-around", R"(
var a: array of Integer; i, s, faults: Integer; c: Cardinal;
begin
  SetArrayLength(a, 40010); i := 3;
  a[i + 40000] := 5; a[i - 3 + 32767] := 6; a[i + 32765] := 7;
  s := a[i + 40003 - 3] * 100 + a[i + 32764] * 10 + a[i - 3];
  i := 40005; s := s + a[i - 40000 + 1] + a[i - 32768];
  i := 2147483647;
  try s := s + a[i + 1]; except faults := faults + 1; end;
  i := -2147483647 - 1;
  try s := s + a[i - 1]; except faults := faults + 10; end;
  c := 4; s := s + a[c - 1] + a[c + 2];
end.)", ErNoError},
        {"characters", R"(
var s, t: string; i, n, faults: Integer;
begin
  s := 'abcdefgh'; t := s;
  for i := 1 to Length(s) - 1 do n := n * 7 + Ord(s[i + 1]) - Ord(s[i]);
  for i := Length(s) downto 2 do s[i] := s[i - 1];
  for i := 0 to 1 do
    try n := n + Ord(s[i - 1 + 1]); except faults := faults + 1; end;
  i := Length(s);
  try s[i + 1] := 'z'; except faults := faults + 10; end;
  try n := n + Ord(t[i + 1]); except faults := faults + 100; end;
  t := t + s;
end.)", ErNoError},
        {"the index changed by a call before its element is reached", R"(
var a: array of Integer; i, s: Integer;
function Bump: Integer; begin i := i + 2; Result := i; end;
function BumpVar(var k: Integer): Integer; begin k := k + 1; Result := k * 10; end;
begin
  SetArrayLength(a, 12);
  for s := 0 to 11 do a[s] := s * s;
  i := 1; s := 0;
  s := a[i + 1] + Bump + a[i + 1];
  a[i + 1] := BumpVar(i);
  a[i - 1] := a[i + 1] + BumpVar(i) + a[i + 1];
  s := s + a[i] + a[i + 1] + a[i - 1] + a[2] * 1000;
end.)", ErNoError},
        {"paused while the index is pending", R"(
var a: array of Integer; i, s: Integer;
function Paused(k: Integer): Integer; begin PauseAt(k, 3); Result := k; end;
begin
  SetArrayLength(a, 8);
  for i := 0 to 6 do a[i + 1] := Paused(i) + a[i];
  s := a[7];
end.)", ErNoError},
        {"a native failure while the index is pending", R"(
var a: array of Integer; i: Integer;
function Failing(k: Integer): Integer; begin Fail(k, 4); Result := k; end;
begin
  SetArrayLength(a, 8);
  for i := 0 to 6 do a[i + 1] := Failing(i);
end.)", erCouldNotCallProc},
        {"an exception while the index is pending", R"(
var a: array of Integer; i, z, faults: Integer;
begin
  SetArrayLength(a, 8);
  for i := 0 to 6 do
    try a[i + 1] := 10 div (i - 3 + z); except faults := faults + a[i]; end;
end.)", ErNoError},
    };
    ExpectEveryCase(cases);
    // The sums are never made: the adds are the statements' own.
    const std::string t = TranslationIfItEndsWith(R"(
var a: array of Integer; s: string; i, n: Integer;
begin
  SetArrayLength(a, 10); s := 'abcdefghij';
  for i := 1 to 8 do begin
    n := n + a[i - 1] + a[i + 1];
    if s[i + 2] <> s[i - 1 + 1] then n := n * 2;
  end;
end.)", ErNoError);
    if (!t.empty()) {
        EXPECT_EQ(CountOps(t, "add.i32"), 2u) << t;
        EXPECT_EQ(CountOps(t, "sub.i32"), 0u) << t;
    }
}

TEST(FastTier, CompilerShapesTranslateToAnOpPerOperation) {
    // A grid scan with a test and an update of the cell: each loop is one
    // op at its back edge, each element one address op (the update uses
    // the test's address), the test one compare-and-branch, and nothing is
    // left to the byte interpreter.
    std::string t = MainTranslation(R"(
var g: array [0..7] of array [0..7] of Integer; x, y, n: Integer;
begin
  n := 0;
  for x := 0 to 7 do
    for y := 0 to 7 do
      if g[x][y] = 0 then begin n := n + 1; g[x][y] := 5; end;
end.)");
    // (The outer loop's back edge is copied to the edge that skips the
    // inner loop.)
    EXPECT_EQ(CountOps(t, "forstep.lt.s32"), 3u) << t;
    EXPECT_EQ(CountOps(t, "elem.s"), 2u) << t;
    EXPECT_EQ(CountOps(t, "step") + CountOps(t, "exit"), 0u) << t;
    EXPECT_LE(CountAllOps(t), 20u) << t;

    // A Word cell read into an Integer is widened straight into it; the
    // Boolean temporaries of the tests never reach memory.
    t = MainTranslation(R"(
var g: array [0..7] of array [0..7] of Word; x, y, e, n, s: Integer;
begin
  n := 0; s := 0;
  for x := 0 to 7 do
    for y := 0 to 7 do begin
      e := g[x][y];
      if e = 3 then n := n + 1;
      s := s + e;
    end;
end.)");
    EXPECT_EQ(CountOps(t, "zx16"), 1u) << t;
    EXPECT_EQ(CountOps(t, "mov4"), 4u) << t;  // the assignments of constants
    EXPECT_EQ(CountOps(t, "cmp.s32"), 0u) << t;
    EXPECT_LE(CountAllOps(t), 22u) << t;

    // An expression into a global: one op per operator, no copy first.
    t = MainTranslation(R"(
var s, i: Integer;
begin
  s := 0;
  for i := 1 to 100 do s := (s + i * 3 + i mod 7) mod 1000003;
end.)");
    EXPECT_EQ(CountOps(t, "mov4"), 2u) << t;  // s := 0, and the loop's start
    EXPECT_EQ(CountOps(t, "step") + CountOps(t, "exit"), 0u) << t;

    // An element read and written in one statement: one address op.
    t = MainTranslation(R"(
var a: array of Integer; c: array [0..9] of Integer; i: Integer;
begin
  SetArrayLength(a, 10);
  for i := 0 to 9 do begin a[i] := a[i] + i; c[i] := c[i] * 2 + a[i]; end;
end.)");
    EXPECT_EQ(CountOps(t, "elem.d"), 1u) << t;
    EXPECT_EQ(CountOps(t, "elem.s"), 1u) << t;

    // Growing an array of numbers calls nothing native.
    t = MainTranslation(R"(
var a: array of Integer; i: Integer;
begin
  i := 0;
  while i < 50 do begin SetArrayLength(a, GetArrayLength(a) + 1); i := i + 1; end;
end.)");
    EXPECT_EQ(CountOps(t, "call.native"), 0u) << t;

    // A case statement of dense labels dispatches through a table.
    t = MainTranslation(R"(
var i, n: Integer;
begin
  for i := 0 to 20 do
    case i mod 8 of
      0: n := n + 1; 1: n := n - 2; 2: n := n * 3; 3: n := n + 4; 5: n := n xor 5;
    end;
end.)");
    EXPECT_EQ(CountOps(t, "jtab"), 1u) << t;

    // `a and b` of comparisons is a chain of compare-and-branch ops.
    t = MainTranslation(R"(
var i, j, n: Integer;
begin
  for i := 1 to 10 do
    if (i > 2) and (i < 8) or (i = 9) then n := n + 1;
end.)");
    size_t branches = 0;
    for (const char* name : {"j.s32", "j.lt.s32", "j.le.s32", "j.gt.s32", "j.ge.s32", "j.eq.s32", "j.ne.s32"})
        branches += CountOps(t, name);
    EXPECT_GE(branches, 3u) << t;

    // A recursive function: the arguments, the result's pointer and the
    // calls, with nothing between them (the test's jump flag is not kept
    // for the calls: a procedure sets it before it tests it).
    t = Translation(R"(
var s: Integer;
function Fib(n: Integer): Integer;
begin
  if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2);
end;
begin
  s := Fib(12);
end.)", "FIB");
    EXPECT_EQ(CountOps(t, "call"), 2u) << t;
    EXPECT_EQ(CountOps(t, "step") + CountOps(t, "exit"), 0u) << t;
    EXPECT_EQ(CountOps(t, "flag.k") + CountOps(t, "setflag"), 0u) << t;
    EXPECT_LE(CountAllOps(t), 15u) << t;
}

}  // namespace
