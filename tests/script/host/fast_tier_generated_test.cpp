// Generated programs that the fast tier must run exactly as the byte
// interpreter does. A seeded generator writes small programs aimed at the
// shapes the fast tier fuses: a for loop over an if statement's test of an
// element with the additions after the if (one op for the whole inner
// loop), an expression computed into an element through a pushed pointer,
// and recursive calls whose argument is pushed with the call, with base
// cases made without a frame. Each program runs in every tier and the
// whole end state must agree.
//
// Every loop ends: a loop's variable only moves in its own direction and
// indexes an array on every pass, so it leaves the array's bounds at the
// latest; recursions count their calls and stop recursing past a limit.
//
// A difference names the program's seed. To run that program alone:
//   QM_GENERATED_SEED=<seed> QM_GENERATED_PROGRAMS=1 quill_host_tests --gtest_filter='FastTierGenerated.*'
// QM_GENERATED_PROGRAMS raises the number of programs of each test for a
// longer run; QM_GENERATED_PRINT=1 prints each program.
#include "fast_tier_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace fast_tier_harness;

// splitmix64: the same numbers on every platform and standard library.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n - 1
    uint32_t Below(uint32_t n) { return uint32_t(Next() % n); }
    int32_t Between(int32_t lo, int32_t hi) { return lo + int32_t(Below(uint32_t(hi - lo + 1))); }
    bool Percent(uint32_t p) { return Below(100) < p; }
    template <class T, size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(N)];
    }
    std::string One(std::initializer_list<std::string> items) { return *(items.begin() + Below(uint32_t(items.size()))); }
    template <class T>
    const T& Pick(const std::vector<T>& items) {
        return items[Below(uint32_t(items.size()))];
    }

private:
    uint64_t state_;
};

// Integer types of the dialect with their ranges, for elements and indexes.
struct IntType {
    const char* name;
    int64_t lo, hi;
};
constexpr IntType ByteT{"Byte", 0, 255}, ShortIntT{"ShortInt", -128, 127}, WordT{"Word", 0, 65535},
    SmallIntT{"SmallInt", -32768, 32767}, IntegerT{"Integer", -2147483648ll, 2147483647},
    CardinalT{"Cardinal", 0, 4294967295ll};
const IntType ElementTypes[] = {ByteT, ShortIntT, WordT, SmallIntT, IntegerT, IntegerT, CardinalT};

// Constants a test compares with: the ends of every width and the values
// next to 0. (MINI, MAXI, MAXC are declared by every program.)
const char* const Extremes[] = {"0", "-1", "1", "2", "MINI", "MAXI", "MAXC", "MAXC - 1", "255", "-128",
                                "65535", "-32768", "127", "MINI + 1", "MAXI - 1"};
const char* const Relations[] = {"=", "<>", "<", "<=", ">", ">="};

// The programs' host side: Ext, a pointer variable bound to a record of
// the host (or left unbound), whose fields a loop's limit and a scan read.
Harness GeneratedHarness(uint64_t seed) {
    Rng r(seed ^ 0x5DEECE66Dull);
    Harness h;
    const bool bound = !r.Percent(5);
    ExtRec rec{r.Between(-2, 6), r.Between(-1, 4), {r.Between(-3, 9), r.Between(-3, 9), r.Between(-3, 9), r.Between(-3, 9)}};
    h.records = {rec};
    h.compImport = [](TPSScript& host, TPSPascalCompiler& c) {
        c.LookupOrDeclareType("TExtRec", "record a, b: Integer; c: array [0..3] of Integer; end");
        host.DeclarePointerVariable("Ext", "TExtRec");
    };
    h.beforeRun = [bound](TPSScript& host, Harness& self, int) {
        if (bound) host.BindVariableToMemory("EXT", &self.records[0], host.LookupRuntimeType("TEXTREC"));
    };
    return h;
}

// What the generator aims at.
enum class Aim { Scans, Updates, Calls };

class ProgramGenerator {
public:
    ProgramGenerator(uint64_t seed, Aim aim) : r_(seed), aim_(aim) {}

    std::string Program() {
        // The arrays: g (any element width) for the scans, h (32-bit
        // elements) for the updates, a one-dimensional.
        gType_ = r_.Percent(40) ? IntegerT : r_.Pick(ElementTypes);
        hType_ = r_.Percent(70) ? IntegerT : CardinalT;
        aType_ = r_.Pick(ElementTypes);
        for (Bounds* b : {&g0_, &g1_, &h0_, &h1_, &a0_}) {
            b->lo = r_.Percent(30) ? 0 : r_.Between(-5, 6);
            b->hi = b->lo + r_.Between(0, 5);
        }
        // Sometimes the one-dimensional array lies at an end of the
        // Integer range: a loop to its last index runs its variable over.
        if (r_.Percent(10)) {
            const int64_t n = r_.Between(0, 4);
            a0_ = r_.Percent(50) ? Bounds{2147483647 - n, 2147483647} : Bounds{-2147483647, -2147483647 + n};
        }
        records_ = r_.Percent(12);
        // Index variables mostly of 32 bits (the fused ops' shapes), else
        // of any width.
        const IntType wide[] = {IntegerT, IntegerT, IntegerT, CardinalT};
        const IntType anyWidth[] = {IntegerT, CardinalT, ByteT, ShortIntT, WordT, SmallIntT};
        const bool narrowIndexes = r_.Percent(30);
        xType_ = narrowIndexes ? r_.Pick(anyWidth) : r_.Pick(wide);
        yType_ = narrowIndexes ? r_.Pick(anyWidth) : r_.Pick(wide);
        iType_ = narrowIndexes ? r_.Pick(anyWidth) : r_.Pick(wide);

        std::string s = "const MINI = -2147483647 - 1; MAXI = 2147483647; MAXC = 4294967295;\n";
        s += "type TGrid = array [" + range(g0_) + "] of array [" + range(g1_) + "] of " + gType_.name + ";\n";
        s += "     THGrid = array [" + range(h0_) + "] of array [" + range(h1_) + "] of " + hType_.name + ";\n";
        if (records_)
            s += "     TCell = record pad: Byte; v: " + std::string(gType_.name) + "; end;\n     TRow = record pad: Word; cells: array [" +
                 range(g1_) + "] of TCell; end;\n";
        s += "var g, g2: TGrid; h: THGrid; a: array [" + range(a0_) + "] of " + aType_.name + ";\n";
        if (records_) s += "    rg: array [" + range(g0_) + "] of TRow;\n";
        s += std::string("    x: ") + xType_.name + "; y: " + yType_.name + "; i: " + iType_.name + ";\n";
        s += "    v, w, n, s, e, lim, lim2, d, k, p, calls, depth, steps, ii, jj, ai: Integer; c, u: Cardinal;\n";
        s += "    bb: Byte; sh: ShortInt; sm: SmallInt; wd: Word; big: Int64;\n";
        std::string procs;
        if (aim_ == Aim::Calls) procs = recursions();
        if (aim_ != Aim::Calls && r_.Percent(35)) procs += scanProcedure();
        std::string body = "begin\n" + initialise();
        const int statements = r_.Between(2, 5);
        for (int n = 0; n < statements; ++n) body += statement(1);
        body += "  Note(n); Note(s);\nend.\n";
        return s + procs + body;
    }

private:
    struct Bounds {
        int64_t lo = 0, hi = 0;
    };
    static std::string range(const Bounds& b) { return std::to_string(b.lo) + ".." + std::to_string(b.hi); }
    static std::string num(int64_t v) { return v < 0 ? "(" + std::to_string(v) + ")" : std::to_string(v); }
    // A limit of a loop, kept in the Integer range.
    static std::string lit(int64_t v) { return num(std::clamp<int64_t>(v, -2147483647, 2147483647)); }
    static std::string pad(int depth) { return std::string(size_t(depth) * 2, ' '); }

    std::string initialise() {
        std::string s;
        s += "  v := " + value() + "; w := " + value() + "; n := 0; s := 0; e := 0; k := " + std::to_string(r_.Percent(80) ? r_.Between(-1, 1) : r_.Between(-3, 3)) +
             ";\n";
        s += "  lim := " + std::to_string(r_.Between(-3, 8)) + "; lim2 := " + std::to_string(r_.Between(-3, 8)) +
             "; d := " + r_.One({"0", "1", "-1", "3", "-7", "MINI", "MAXI", "2"}) + "; p := " +
             std::to_string(r_.Between(0, 2)) + "; calls := 0; depth := 0; steps := 0; ai := 0;\n";
        s += "  bb := " + r_.One({"0", "1", "200", "255"}) + "; sh := " + r_.One({"-128", "-1", "5", "127"}) + "; sm := " +
             r_.One({"-32768", "-3", "0", "300"}) + "; wd := " + r_.One({"0", "2", "65535"}) + "; big := " +
             r_.One({"0", "-1", "5", "4294967296", "-9223372036854775807"}) + ";\n";
        s += "  c := " + r_.One({"0", "1", "7", "MAXC", "2147483648", "MAXC - 3"}) + "; u := " +
             r_.One({"0", "3", "MAXC", "100"}) + ";\n";
        const int m = r_.Between(3, 29), off = r_.Between(-9, 9);
        s += "  for ii := " + num(g0_.lo) + " to " + num(g0_.hi) + " do for jj := " + num(g1_.lo) + " to " +
             num(g1_.hi) + " do g[ii][jj] := (ii * " + std::to_string(r_.Between(1, 9)) + " + jj * " +
             std::to_string(r_.Between(1, 9)) + ") mod " + std::to_string(m) + " - " + num(off) + ";\n";
        s += "  for ii := " + num(h0_.lo) + " to " + num(h0_.hi) + " do for jj := " + num(h1_.lo) + " to " +
             num(h1_.hi) + " do h[ii][jj] := ii * 10 + jj;\n";
        for (int64_t at = a0_.lo; at <= a0_.hi; ++at)
            s += "  a[" + num(at) + "] := " + std::to_string((at * r_.Between(1, 9)) % m - off) + ";\n";
        if (records_)
            s += "  for ii := " + num(g0_.lo) + " to " + num(g0_.hi) + " do for jj := " + num(g1_.lo) + " to " +
                 num(g1_.hi) + " do rg[ii].cells[jj].v := g[ii][jj];\n";
        // A few cells at the ends of their range (wrapped to the element's width).
        for (int n = r_.Between(0, 3); n > 0; --n)
            s += "  g[" + num(r_.Between(g0_.lo, g0_.hi)) + "][" + num(r_.Between(g1_.lo, g1_.hi)) + "] := " +
                 r_.One({"MINI", "MAXI", "-1", "0", "255", "-128", "65535", "MAXI - 1"}) + ";\n";
        return s;
    }

    // A value to start a variable with.
    std::string value() {
        if (r_.Percent(40)) return std::to_string(r_.Between(-5, 12));
        return r_.One({"0", "-1", "1", "MINI", "MAXI", "MINI + 1", "MAXI - 1", "3", "-3", "100"});
    }

    // One statement of the main body or a procedure.
    std::string statement(int depth) {
        std::string st;
        switch (aim_) {
            case Aim::Scans: st = r_.Percent(80) ? scan(depth) : update(depth); break;
            case Aim::Updates: st = r_.Percent(70) ? update(depth) : scan(depth); break;
            case Aim::Calls: st = r_.Percent(75) ? callLoop(depth) : scan(depth); break;
        }
        if (r_.Percent(30) && procCalls_.size()) st += pad(depth) + r_.Pick(procCalls_) + ";\n";
        // Wrapped in a try statement, a case, or plain.
        switch (r_.Below(8)) {
            case 0: case 3: case 4:
                return pad(depth) + "try\n" + st + pad(depth) + "except\n" + pad(depth + 1) + "n := n + 1000;\n" +
                       pad(depth) + "end;\n";
            case 1:
                return pad(depth) + "try\n" + st + pad(depth) + "finally\n" + pad(depth + 1) + "s := s + 7;\n" +
                       pad(depth) + "end;\n";
            case 2:
                return pad(depth) + "case k mod 3 of\n" + pad(depth + 1) + "0, -1: begin\n" + st + pad(depth + 1) +
                       "end;\n" + pad(depth) + "else begin\n" + st + pad(depth) + "end; end;\n";
            default: return st;
        }
    }

    // ---- scans --------------------------------------------------------------------------------

    struct Loop {
        std::string var;     // x, y or i
        IntType type;
        bool down = false;
    };

    // The start and limit of a loop over bounds b: at and past the bounds,
    // the limit maybe the variable `var` (which only an inner loop's tail
    // changes), an expression of it or a field read through Ext.
    std::string loopHead(const Loop& l, const Bounds& b, const char* var, std::string& limitVar) {
        const int64_t first = l.down ? b.hi : b.lo, last = l.down ? b.lo : b.hi;
        const int64_t dir = l.down ? -1 : 1;
        std::string start = lit(first + (r_.Percent(6) ? -dir * r_.Between(1, 2) : 0));
        std::string limit, prefix;
        limitVar.clear();
        switch (r_.Below(8)) {
            case 0: case 1: limit = lit(last + (r_.Percent(8) ? dir * r_.Between(1, 2) : 0)); break;
            case 2: case 3: {
                // The variable set right before the loop, mostly to the bound.
                limitVar = var;
                const int64_t off = r_.Percent(85) ? 0 : dir * r_.Between(-1, 2);
                if (r_.Percent(50)) {
                    prefix = limitVar + " := " + lit(last + off) + "; ";
                    limit = limitVar;
                } else {
                    const int64_t delta = r_.Between(1, 3);
                    prefix = limitVar + " := " + lit(last + off + delta) + "; ";
                    limit = limitVar + " - " + std::to_string(delta);
                }
                break;
            }
            case 4: limit = var == std::string("lim") ? r_.One({"Ext.a - 1", "Ext.a"}) : r_.One({"Ext.b + 1", "Ext.b - 1"}); break;
            case 6:
                // An element read on every pass, by an index the inner
                // loop's tail may move out of range.
                if (r_.Percent(50)) {
                    if (var == std::string("lim")) limitVar = "ai";
                    prefix = "ai := " + lit(a0_.lo + r_.Between(r_.Percent(10) ? -1 : 0, 2)) + "; ";
                    limit = r_.Percent(70) ? "a[ai]" : "Ext.c[ai]";
                    break;
                }
                limit = lit(last);
                break;
            case 5: limit = num(last) + " + k"; break;
            default: limit = num(last); break;
        }
        // A start the loop variable cannot hold is mostly moved into its
        // range.
        if (!r_.Percent(10) && (l.type.lo > first || l.type.hi < first)) start = num(l.type.lo > first ? l.type.lo : l.type.hi);
        return prefix + "for " + l.var + " := " + start + (l.down ? " downto " : " to ") + limit + " do";
    }

    // A variable a tail or the then-branch may add to or subtract from.
    // The loop variables only move in their own loop's direction (by p, which
    // is never negative), so every loop ends.
    std::string tailStatement(const std::vector<Loop>& loops, const std::string& limitVar, const std::string& right) {
        const char* plain[] = {"n", "s", "e", "w", "v", "c", "u"};
        const char* sources[] = {"e", "w", "v", "k", "p", "c", "u", "n", "s", "1", "d", "x", "y", "MINI", "MAXC"};
        switch (r_.Below(9)) {
            case 0: {
                const Loop& l = r_.Pick(loops);
                return l.var + " := " + l.var + (l.down ? " - p" : " + p");
            }
            case 1:
                if (!limitVar.empty()) return limitVar + " := " + limitVar + (r_.Percent(50) ? " + " : " - ") + r_.Pick(sources);
                break;
            case 2:
                if (right == "v" || right == "w" || right == "c" || right == "n")
                    return right + " := " + right + (r_.Percent(50) ? " + " : " - ") + r_.Pick(sources);
                break;
            default: break;
        }
        const std::string dest = r_.Pick(plain);
        return dest + " := " + dest + (r_.Percent(60) ? " + " : " - ") + r_.Pick(sources);
    }

    // What a test compares an element with.
    std::string rightOperand() {
        if (r_.Percent(55)) return r_.One({"v", "w", "c", "n", "lim", "e", "x", "y", "k"});
        return r_.Pick(Extremes);
    }

    // The if statement's then-branch inside a scan.
    std::string thenBranch(const std::vector<Loop>& loops, const std::string& limitVar, const std::string& right,
                           const std::string& element) {
        switch (r_.Below(12)) {
            case 0: return "begin end";
            case 1: return "Break";
            case 2: return "Continue";
            case 3: return "begin n := n + 1; if n > " + std::to_string(r_.Between(1, 6)) + " then Break; end";
            case 4: return element + " := " + r_.One({"v", "w", "k", "0", "-1", "MAXI"});
            case 5:
                return "case " + loops.back().var + " mod 3 of 0: Continue; 1: n := n + 2; else s := s - 1; end";
            case 6: return "Ext.a := Ext.a + " + r_.One({"1", "p", "-1"});
            case 7: return "s := s + " + element;
            case 9:
                if (!recs_.empty()) return "s := s + " + r_.Pick(recs_).name + "(" + loops.back().var + " - 1)";
                break;
            case 8: return "begin n := n + 1; " + r_.One({"StopAt", "PauseAt"}) + "(n, " + std::to_string(r_.Between(1, 4)) + "); end";
            default: break;
        }
        return tailStatement(loops, limitVar, right);
    }

    std::string scan(int depth) {
        const bool grid = r_.Percent(70), throughExt = !grid && r_.Percent(20);
        std::vector<Loop> loops;
        std::string s, limitVar, limitVar2;
        std::string element;
        const std::string gridName = inProcedure_ ? "q" : "g";
        if (grid) {
            Loop outer{"x", xType_, r_.Percent(25)}, inner{"y", yType_, r_.Percent(30)};
            // Sometimes the row stays fixed and only the inner loop runs.
            const bool fixedRow = r_.Percent(15);
            if (fixedRow) {
                s += pad(depth) + "x := " + num(r_.Percent(90) ? r_.Between(g0_.lo, g0_.hi) : r_.One({"-1", "1"}) == "1" ? g0_.hi + 1 : g0_.lo - 1) + ";\n";
                loops = {inner};
                s += pad(depth) + loopHead(inner, g1_, "lim", limitVar) + "\n";
            } else {
                loops = {outer, inner};
                s += pad(depth) + loopHead(outer, g0_, "lim2", limitVar2) + "\n";
                s += pad(depth + 1) + "begin\n";
                s += pad(depth + 2) + loopHead(inner, g1_, "lim", limitVar) + "\n";
            }
            // Now and then the indexes the other way round (the inner loop
            // selects the row).
            element = r_.Percent(4)   ? gridName + "[y][x]"
                      : r_.Percent(3) ? gridName + "[y][y]"
                      : records_ && !inProcedure_ && r_.Percent(40) ? std::string("rg[x].cells[y].v")
                                                                   : gridName + "[x][y]";
        } else {
            loops = {Loop{"i", iType_, r_.Percent(30)}};
            s += pad(depth) + loopHead(loops[0], throughExt ? Bounds{0, 3} : a0_, "lim", limitVar) + "\n";
            element = throughExt ? "Ext.c[i]" : "a[i]";
        }
        const int inner = depth + 2 * int(loops.size()) - 1;
        const std::string right = rightOperand();
        // The element read into a variable first, mostly e; into the row's
        // index or the limit, the loops still end (the outer loop counts
        // its passes then).
        const bool load = r_.Percent(45);
        std::string loaded = "e";
        if (load && r_.Percent(30))
            loaded = loops.size() == 2 && !throughExt ? r_.One({"x", "lim", "v", "w", "c", "u"}) : r_.One({"lim", "v", "w", "c", "u"});
        const std::string test = load ? loaded : element;
        std::string body;
        if (load) body += pad(inner + 1) + loaded + " := " + element + ";\n";
        body += pad(inner + 1) + "if " + test + " " + r_.Pick(Relations) + " " + right + " then " +
                thenBranch(loops, limitVar, right, element) + ";\n";
        // Up to four statements after the if run inside the fused loop; a
        // fifth leaves it to the plain ops.
        const int tail = r_.Percent(8) ? 5 : r_.Percent(35) ? 4 : r_.Between(0, 3);
        for (int n = tail; n > 0; --n) body += pad(inner + 1) + tailStatement(loops, limitVar, right) + ";\n";
        s += pad(inner) + "begin\n" + body + pad(inner) + "end;\n";
        // The outer loop reads its row on every pass, so it ends whatever
        // its variable's type.
        if (loops.size() == 2) {
            s += pad(depth + 2) + "s := s + " + gridName + "[x][" + num(g1_.lo) + "];\n";
            if (loaded == "x") s += pad(depth + 2) + "steps := steps + 1; if steps > 50 then Break;\n";
            s += pad(depth + 1) + "end;\n";
        }
        return s;
    }

    // ---- element updates ---------------------------------------------------------------------

    std::string operand() {
        return r_.One({"v", "w", "d", "k", "p", "c", "e", "n", "s", "3", "-1", "0", "MINI", "MAXI", "7", "bb", "sh", "sm", "wd", "big"});
    }

    std::string expression(const std::string& element) {
        const char* ops[] = {" + ", " - ", " * ", " div ", " mod ", " + ", " - ", " shl ", " shr ", " and ", " or ", " xor "};
        // (An expression that starts with the element itself reads it into
        // a temporary first: no fused update.)
        std::string x = r_.Percent(15) ? element : operand();
        for (int n = r_.Between(1, 3); n > 0; --n) {
            const std::string op = r_.Pick(ops);
            // A divisor the compiler cannot fold: a variable.
            const std::string right = op == " div " || op == " mod " ? r_.One({"d", "k", "v", "p", "w"}) : operand();
            x = (n > 1 && r_.Percent(50) ? "(" + x + ")" : x) + op + right;
            if (r_.Percent(30)) x = "(" + x + ")";
        }
        return x;
    }

    // An expression computed into an element of grid `name` (bounds b0, b1)
    // or of Ext.c.
    std::string update(int depth, const std::string& name = "h") {
        const Bounds& b0 = name == "h" ? h0_ : g0_;
        const Bounds& b1 = name == "h" ? h1_ : g1_;
        const std::string element = r_.Percent(5)    ? name + "[y][x]"
                                    : r_.Percent(20) ? name + "[x][" + num(b1.lo) + "]"
                                                     : name + "[x][y]";
        const std::string assign = element + " := " + expression(element) + ";\n";
        switch (r_.Below(5)) {
            case 0:
                return pad(depth) + "x := " + num(r_.Between(b0.lo - (r_.Percent(10) ? 1 : 0), b0.hi)) + "; y := " +
                       num(r_.Between(b1.lo, b1.hi + (r_.Percent(10) ? 1 : 0))) + ";\n" + pad(depth) + assign;
            case 1:
                return pad(depth) + "for i := " + r_.One({"0", "0", "1"}) + " to " + r_.One({"3", "3", "2", "4"}) +
                       " do Ext.c[i] := " + expression("Ext.c[i]") + ";\n";
            default: {
                std::string limitVar, limitVar2;
                Loop outer{"x", xType_, r_.Percent(25)}, inner{"y", yType_, r_.Percent(25)};
                std::string s = pad(depth) + loopHead(outer, b0, "lim2", limitVar2) + "\n" + pad(depth + 1) +
                                "begin\n" + pad(depth + 2) + loopHead(inner, b1, "lim", limitVar) + "\n";
                std::string body = pad(depth + 3) + assign;
                if (r_.Percent(30)) body += pad(depth + 3) + "d := d - 1;\n";
                if (r_.Percent(30))
                    body = pad(depth + 3) + "try\n" + body + pad(depth + 3) + "except\n" + pad(depth + 4) +
                           "n := n + 1;\n" + pad(depth + 3) + "end;\n";
                // Both loops read an element by their variable on every
                // pass, so they end at the array's bounds.
                const std::string read = element == name + "[y][x]" ? element : name + "[x][y]";
                return s + pad(depth + 2) + "begin\n" + pad(depth + 3) + "if " + read + " = 12345 then n := n + 1;\n" +
                       body + pad(depth + 2) + "end;\n" + pad(depth + 2) + "s := s + " + name + "[x][" + num(b1.lo) +
                       "];\n" + pad(depth + 1) + "end;\n";
            }
        }
    }

    // ---- a procedure with scans over its own locals ---------------------------------------

    std::string scanProcedure() {
        std::string s = "procedure Work(var q: TGrid; lv: Integer);\n";
        s += std::string("var x: ") + xType_.name + "; y: " + yType_.name + "; i: " + iType_.name +
             "; v, w, n, e, lim: Integer; c: Cardinal;\n";
        s += "begin\n  v := lv * " + std::to_string(r_.Between(1, 5)) + "; w := " + value() +
             "; n := 0; e := 0; lim := " + std::to_string(r_.Between(-2, 8)) + "; c := " + std::to_string(r_.Between(0, 9)) +
             ";\n";
        inProcedure_ = true;
        const Aim saved = aim_;
        aim_ = Aim::Scans;
        for (int n = r_.Between(1, 3); n > 0; --n) s += r_.Percent(75) ? scan(1) : update(1, "q");
        aim_ = saved;
        inProcedure_ = false;
        s += "  s := s + n;\n  if lv > 0 then Work(q, lv - 1);\n";
        if (r_.Percent(50)) s += "  for x := 0 to 1 do if q[x][0] = v then n := n + 1;\n";
        s += "  Note(n);\nend;\n";
        procCalls_.push_back(std::string("Work(") + r_.One({"g", "g", "g2"}) + ", " + std::to_string(r_.Between(0, 3)) + ")");
        return s;
    }

    // ---- recursion -----------------------------------------------------------------------------

    struct Recursion {
        std::string name;
        IntType type;    // the argument's
        IntType result;  // mostly the argument's
    };

    // A base-case test's constant for an argument of type t.
    std::string baseConstant(const IntType& t) {
        if (t.name == CardinalT.name) return r_.One({"0", "1", "2", "MAXC", "MAXC - 1", "2147483648", "5"});
        if (t.name != IntegerT.name)
            return r_.One({std::to_string(t.lo), std::to_string(t.hi), "0", "1", "2", std::to_string(t.hi - 1)});
        return r_.One({"MINI", "-1", "0", "1", "2", "MAXI", "MINI + 1", "MAXI - 1", "-5", "7"});
    }

    // The argument of a recursive call: n and a constant or a variable.
    std::string step(const std::string& n) {
        return n + (r_.Percent(70) ? " - " : " + ") + r_.One({"1", "2", "1", "3", "k", "p"});
    }

    std::string recursions() {
        std::string s;
        const int count = r_.Between(1, 3);
        const int limit = r_.Between(20, 400);
        for (int f = 0; f < count; ++f) {
            const IntType t = r_.Percent(55) ? IntegerT : r_.Percent(55) ? CardinalT : r_.Pick(ElementTypes);
            recs_.push_back({"F" + std::to_string(f), t, r_.Percent(75) ? t : r_.Percent(50) ? IntegerT : CardinalT});
        }
        // Forward declarations for mutual recursion.
        for (const Recursion& f : recs_)
            s += "function " + f.name + "(n: " + f.type.name + "): " + f.result.name + "; forward;\n";
        for (size_t f = 0; f < recs_.size(); ++f) {
            const Recursion& me = recs_[f];
            const Recursion& other = r_.Percent(60) ? me : r_.Pick(recs_);
            s += "function " + me.name + "(n: " + me.type.name + "): " + me.result.name + ";\n" + (r_.Percent(15) ? "var t: Integer;\n" : "") + "begin\n";
            // Mostly the argument or a value (the base case made without a
            // frame), sometimes an element that may lie out of range.
            const std::string baseValue = r_.Percent(8) ? "a[n mod 4]" : r_.One({"n", "n", "0", "1", "k", "MAXI", "-1"});
            s += "  if n " + std::string(r_.Pick(Relations)) + " " + baseConstant(me.type) + " then Result := " +
                 (me.result.name == CardinalT.name && baseValue == std::string("-1") ? std::string("MAXC") : baseValue) +
                 "\n  else begin\n    calls := calls + 1;\n";
            s += "    if calls > " + std::to_string(limit) + " then Result := " + r_.One({"0", "n", "calls"}) +
                 "\n    else ";
            switch (r_.Below(5)) {
                case 4:
                    s += "try\n      Result := " + other.name + "(" + step("n") + ") + 1;\n    except\n      Result := -7;\n    end;\n";
                    break;
                case 0: s += "Result := " + me.name + "(" + step("n") + ") + " + other.name + "(" + step("n") + ");\n"; break;
                case 1: s += "Result := " + other.name + "(" + step("n") + ") - 1;\n"; break;
                case 2: s += "Result := " + other.name + "(" + step("n") + ") + n;\n"; break;
                default:
                    s += "begin\n      Result := " + me.name + "(" + step("n") + ");\n      Result := Result + " +
                         other.name + "(" + step("n") + ");\n    end;\n";
                    break;
            }
            s += "  end;\nend;\n";
        }
        // A procedure with a var parameter.
        s += "procedure Acc(n: Integer; var r: Integer);\nbegin\n  calls := calls + 1;\n  if n " +
             std::string(r_.Pick(Relations)) + " " + baseConstant(IntegerT) + " then r := r + n\n" +
             "  else if calls < " + std::to_string(limit) + " then begin Acc(" + step("n") + ", r); Acc(" + step("n") +
             ", r); end;\nend;\n";
        // A recursion that runs out of stack: a huge local leaves little.
        if (r_.Percent(4)) {
            s += "function Deep(n: Integer): Integer;\nbegin\n  depth := n;\n  if n < " + baseConstant(IntegerT) +
                 " then Result := n else Result := Deep(n + 1) + 1;\nend;\n";
            s += "procedure Padded;\nvar pad: array [0.." + std::to_string(4192000 + r_.Between(0, 40)) +
                 "] of Integer;\nbegin\n  Deep(0);\nend;\n";
            procCalls_.push_back("Padded");
        }
        return s;
    }

    std::string callLoop(int depth) {
        const Recursion& f = r_.Pick(recs_);
        const std::string arg = r_.One({"v + i", "i - k", "i + 1", "v - i", "c + i", "i - 3"});
        std::string call;
        switch (r_.Below(5)) {
            case 0:
                call = "Acc(" + arg + ", " +
                       r_.One({"n", "n", aType_.name == IntegerT.name ? "a[i]" : "s", "Ext.c[p]", "s"}) + ")";
                break;
            case 1: call = "s := s * 31 + " + f.name + "(" + arg + ") + " + r_.Pick(recs_).name + "(" + arg + ")"; break;
            default: call = "s := s * 31 + " + f.name + "(" + arg + ")"; break;
        }
        // Bounded by the array a: i indexes it on every pass.
        std::string limitVar;
        Loop l{"i", iType_, r_.Percent(30)};
        return pad(depth) + "calls := 0;\n" + pad(depth) + loopHead(l, a0_, "lim", limitVar) + "\n" + pad(depth + 1) +
               "begin\n" + pad(depth + 2) + "if a[i] = 12345 then n := n + 1;\n" + pad(depth + 2) + call + ";\n" +
               pad(depth + 2) + "calls := 0;\n" + pad(depth + 1) + "end;\n";
    }

    Rng r_;
    Aim aim_;
    IntType gType_ = IntegerT, hType_ = IntegerT, aType_ = IntegerT, xType_ = IntegerT, yType_ = IntegerT,
            iType_ = IntegerT;
    Bounds g0_, g1_, h0_, h1_, a0_;
    bool records_ = false;  // the grid g also as records in rows (rg)
    bool inProcedure_ = false;
    std::vector<Recursion> recs_;
    std::vector<std::string> procCalls_;
};

uint64_t EnvNumber(const char* name, uint64_t fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr uint64_t CountShare = 6;  // the sanitizer build runs a program some twenty times slower
#else
constexpr uint64_t CountShare = 1;
#endif

// The seeds of a test: its own range of `count` programs (a share of them
// in the sanitizer build), unless QM_GENERATED_SEED names the first and
// QM_GENERATED_PROGRAMS the count.
struct Seeds {
    uint64_t first, count;
};
Seeds SeedsFor(uint64_t base, uint64_t count) {
    return {EnvNumber("QM_GENERATED_SEED", base), EnvNumber("QM_GENERATED_PROGRAMS", count / CountShare)};
}

// Runs the programs of the seeds in every tier; stops after a few that
// differ (each is reported with its seed and text).
void RunGenerated(Aim aim, Seeds seeds) {
    int failures = 0;
    std::map<int, int> endings;  // error code -> programs, for a long run's summary
    for (uint64_t seed = seeds.first; seed < seeds.first + seeds.count && failures < 3; ++seed) {
        const std::string program = ProgramGenerator(seed, aim).Program();
        if (std::getenv("QM_GENERATED_PRINT")) std::printf("---- seed %" PRIu64 "\n%s", seed, program.c_str());
        SCOPED_TRACE("seed " + std::to_string(seed) + " (QM_GENERATED_SEED=" + std::to_string(seed) +
                     " QM_GENERATED_PROGRAMS=1 runs it alone):\n" + program);
        Harness hb = GeneratedHarness(seed);
        const EndState bytes = Run(Tier::Bytes, program, hb);
        bool same = true;
        for (Tier tier : {Tier::Fast, Tier::FastSwitch}) {
            Harness hf = GeneratedHarness(seed);
            const EndState fast = Run(tier, program, hf);
            if (fast.Text() != bytes.Text()) {
                same = false;
                ADD_FAILURE() << TierName(tier) << " differs from the byte interpreter:\n"
                              << fast.Text() << "\nbyte interpreter:\n"
                              << bytes.Text();
            }
        }
        if (!same) ++failures;
        ++endings[int(bytes.code)];
    }
    if (std::getenv("QM_GENERATED_PROGRAMS")) {
        std::printf("%" PRIu64 " programs from seed %" PRIu64 ", ending with error code:", seeds.count, seeds.first);
        for (const auto& [code, n] : endings) std::printf(" %d: %d", code, n);
        std::printf("\n");
    }
}

// Each test has seeds of its own; a normal run takes a few hundred programs.
TEST(FastTierGenerated, ScansOfElements) { RunGenerated(Aim::Scans, SeedsFor(1000000, 120)); }
TEST(FastTierGenerated, ExpressionsComputedIntoElements) { RunGenerated(Aim::Updates, SeedsFor(2000000, 80)); }
TEST(FastTierGenerated, RecursiveCalls) { RunGenerated(Aim::Calls, SeedsFor(3000000, 100)); }

// The generated programs reach the ops they are aimed at: the fast tier's
// translations of a run of each kind hold them, and nothing of them is
// left to the byte interpreter.
std::map<std::string, int> FusedOpCounts(Aim aim, Seeds seeds) {
    std::map<std::string, int> counts;
    const char* names[] = {"forstep.s32", "forstep.lt.s32", "forstep.gt.s32", "j.s32", "elem.s", "elem.d", "call", "step"};
    for (uint64_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        TierScope scope(Tier::Fast);
        Harness h = GeneratedHarness(seed);
        TPSScript host;
        host.OnCompImport = [&h](TPSScript& sender, TPSPascalCompiler& c) {
            AddNatives(sender, h);
            h.compImport(sender, c);
        };
        host.SetScriptText(ProgramGenerator(seed, aim).Program());
        if (!host.CompileScript()) continue;  // reported by the runs above
        h.beforeRun(host, h, 0);
        // Only a run that ends without an error, with Ext bound, must keep
        // everything in the fast tier (an unbound pointer or an index out of
        // range has the byte interpreter report it, where the run reaches it).
        PPSVariant ext = host.LookupVariable("EXT");
        const bool bound = ext && ReadPointerValue(ItemData(ext)).Target;
        const bool clean = host.ExecuteScript() && bound;
        TPSExec& exec = host.Exec();
        for (uint32_t p = 0; p < exec.ProcCount(); ++p) {
            auto* proc = dynamic_cast<TPSInternalProcRec*>(exec.GetProcRecord(p));
            if (!proc || !proc->Translation) continue;
            const std::string listing = DisassembleTranslation(*proc->Translation);
            for (const char* name : names) {
                // Whole handler names ("call" is also the start of "call.native").
                const std::string word = std::string("  ") + name + " ";
                for (size_t at = listing.find(word); at != std::string::npos; at = listing.find(word, at + 1))
                    ++counts[std::string(name) + (std::string(name) == "step" && clean ? " (clean run)" : "")];
            }
        }
    }
    return counts;
}

TEST(FastTierGenerated, ProgramsReachTheFusedOps) {
    const auto scans = FusedOpCounts(Aim::Scans, SeedsFor(1000000, 120));
    const auto updates = FusedOpCounts(Aim::Updates, SeedsFor(2000000, 80));
    const auto calls = FusedOpCounts(Aim::Calls, SeedsFor(3000000, 100));
    auto text = [](const std::map<std::string, int>& m) {
        std::string s;
        for (const auto& [name, n] : m) s += name + " " + std::to_string(n) + ", ";
        return s;
    };
    RecordProperty("scans", text(scans));
    RecordProperty("updates", text(updates));
    RecordProperty("calls", text(calls));
    if (std::getenv("QM_GENERATED_PROGRAMS"))
        std::printf("scans: %s\nupdates: %s\ncalls: %s\n", text(scans).c_str(), text(updates).c_str(), text(calls).c_str());
    auto count = [](const std::map<std::string, int>& m, const char* name) {
        auto it = m.find(name);
        return it == m.end() ? 0 : it->second;
    };
    // (About twice these, with the seeds of a normal run.)
    EXPECT_GT(count(scans, "forstep.s32") + count(scans, "forstep.lt.s32") + count(scans, "forstep.gt.s32"), 20 / int(CountShare))
        << text(scans);
    EXPECT_GT(count(scans, "elem.s"), 20 / int(CountShare)) << text(scans);
    EXPECT_GT(count(updates, "elem.s") + count(updates, "elem.d"), 40 / int(CountShare)) << text(updates);
    EXPECT_GT(count(calls, "call"), 100 / int(CountShare)) << text(calls);
    // Code a run does not reach may still be left to the byte interpreter
    // (an element of the unbound Ext, an index out of range).
    for (const auto* m : {&scans, &updates, &calls}) EXPECT_LE(count(*m, "step (clean run)"), 4) << text(*m);
}

}  // namespace
