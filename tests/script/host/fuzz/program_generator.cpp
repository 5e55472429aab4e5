/*
 * Writes a random Pascal program, meant to compile, as text for the script engine. It is built top
 * down: types and globals, then routines, then the main body, with each method drawing from one
 * shared source of choices and returning the text it made. The generator tracks which variables
 * are in scope, which routines may be called and an estimate of the statements executed. Depth
 * limits end the nesting of statements and expressions, and the estimate limits calls, to keep a
 * run short.
 */
#include "tests/script/host/fuzz/program_generator.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The choices: the given bytes first, then splitmix64 of the seed.
class Choices {
public:
    // The multiplier is odd, so different seeds start from different states, and seed 0 works too
    // because next() steps the state before mixing it. The bytes are not copied and must outlive
    // this object.
    explicit Choices(const ProgramChoices& c) : bytes_(c.bytes), size_(c.size), state_(c.seed * 0x9E3779B97F4A7C15ull) {}
    uint32_t Below(uint32_t n) {
        // Nothing is drawn when there is no choice. Otherwise one byte serves up to 256 values and
        // two bytes, high one first, serve more: bytes 1 and 2 give 258. The remainder brings the
        // value into range, so byte 200 with n = 100 gives 0. Two bytes reach 65535 at most, even
        // when n is larger, and a lone last byte is used by itself.
        if (n <= 1) return 0;
        if (at_ < size_) {
            uint32_t v = bytes_[at_++];
            if (n > 256 && at_ < size_) v = v << 8 | bytes_[at_++];
            return v % n;
        }
        return uint32_t(next() % n);
    }
    // Both ends are included, and hi must not be below lo: Between(-3, 3) draws one of 7 values
    // and adds -3.
    int32_t Between(int32_t lo, int32_t hi) { return lo + int32_t(Below(uint32_t(hi - lo + 1))); }
    bool Percent(uint32_t p) { return Below(100) < p; }
    const char* One(std::initializer_list<const char*> items) { return *(items.begin() + Below(uint32_t(items.size()))); }

private:
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    const uint8_t* bytes_;
    size_t size_;
    size_t at_ = 0;
    uint64_t state_;
};

// What a variable holds. The integer kinds come first, in IntKinds' order.
enum class Kind { Byte, ShortInt, Word, SmallInt, Integer, Cardinal, Int64, Double, String, Boolean, Color, Colors, IntArray, DynArray, Record, RecordArray };
// Indexed with Below(6) where variables are declared, so a kind added here needs that number
// changed too.
constexpr Kind IntKinds[] = {Kind::Byte, Kind::ShortInt, Kind::Word, Kind::SmallInt, Kind::Integer, Kind::Cardinal};
const char* TypeName(Kind k) {
    switch (k) {
        case Kind::Byte: return "Byte";
        case Kind::ShortInt: return "ShortInt";
        case Kind::Word: return "Word";
        case Kind::SmallInt: return "SmallInt";
        case Kind::Integer: return "Integer";
        case Kind::Cardinal: return "Cardinal";
        case Kind::Int64: return "Int64";
        case Kind::Double: return "Double";
        case Kind::String: return "string";
        case Kind::Boolean: return "Boolean";
        case Kind::Color: return "TColor";
        case Kind::Colors: return "TColors";
        case Kind::IntArray: return "TInts";
        case Kind::DynArray: return "array of Integer";
        case Kind::Record: return "TRec";
        case Kind::RecordArray: return "TRecs";
    }
    return "";
}
// Holds only while Cardinal is the last integer kind in the enumeration. Int64 comes after it and
// does not count here, since it has expressions of its own.
bool IsInt(Kind k) { return k <= Kind::Cardinal; }

const char* const Colors[] = {"cRed", "cGreen", "cBlue", "cGray", "cWhite"};
constexpr int IntArrayLow = 1;  // TInts = array[1..4] of Integer: indexes are (x and 3) + 1

// A variable the program text may name. One that is not assignable can still be read by
// expressions, but no assignment or var argument picks it, which keeps loops and recursion finite.
struct Var {
    std::string name;
    Kind kind;
    bool assignable = true;  // false: a loop's own counter or a value parameter kept
};

struct Param {
    Kind kind;
    bool byRef;
};

struct Routine {
    std::string name;
    bool function = false;   // : Integer
    bool recursive = false;  // its first parameter a depth, counted down
    std::vector<Param> params;
    uint64_t cost = 1;  // statements one call executes at most
};

// The statements a program may execute in all: loops and calls multiply.
constexpr uint64_t MaxProgramCost = 20000;
// Caps the calls made inside a routine; a routine that still ends up above it is written out but
// never called.
constexpr uint64_t MaxRoutineCost = 3000;
constexpr int MaxLoopPasses = 6;
// The longest string a program stores (as text, for the programs).
constexpr const char* MaxText = "120";

// Holds a pointer to its own globals_, so a copy would work on the original's variables. It is
// made for one program and used in place.
class Generator {
public:
    explicit Generator(const ProgramChoices& c) : r_(c), streams_(c.streams) {}

    std::string Program() {
        std::string text = "{ generated }\ntype\n  TColor = (cRed, cGreen, cBlue, cGray, cWhite);\n  TColors = set of TColor;\n"
                           "  TInts = array[1..4] of Integer;\n"
                           "  TRec = record a: Integer; b: Byte; s: string; d: Double; end;\n"
                           "  TRecs = array[0..2] of TRec;\nvar\n";
        // Globals: some of every kind.
        const Kind globalKinds[] = {Kind::Integer, Kind::Integer, Kind::Int64,     Kind::Double,   Kind::String,
                                    Kind::String,  Kind::Boolean, Kind::Color,     Kind::Colors,   Kind::IntArray,
                                    Kind::DynArray, Kind::Record, Kind::RecordArray};
        // Gives at least one variable of each kind that is looked up by kind, so var(), pick() and
        // pickInt() find something wherever they are called. The expressions rely on this and use
        // the result without a null test.
        for (Kind k : globalKinds) declare(globals_, k, "g", "  ");
        for (int i = r_.Between(1, 4); i > 0; --i) declare(globals_, IntKinds[r_.Below(6)], "g", "  ");
        text += out_;
        out_.clear();
        std::string routines;
        // A routine can call only those finished before it, besides itself, so the calls form no
        // cycle and the text order suits Pascal's declaration before use.
        for (int i = r_.Between(1, 5); i > 0; --i) routines += routine(0);
        // The main program, whose loop counters are globals too.
        std::string body;
        indent_ = "  ";
        for (int i = 0, n = r_.Between(4, 14); i < n; ++i) body += statement(0);
        body += "  Mess('end ' + IntToStr(" + var(Kind::Integer) + ") + ' ' + " + var(Kind::String) + ");\n";
        // The names are known only now that the body is written, but the declarations go in front
        // of it, into the var section that text still ends with.
        for (const std::string& k : counters_) text += "  " + k + ": Integer;\n";
        return text + "\n" + routines + "begin\n" + body + "end.\n";
    }

private:
    // ---- declarations ----
    std::string declare(std::vector<Var>& in, Kind k, const char* prefix, const std::string& indent) {
        // The number is shared by variables, parameters, routines, counters and files, so no
        // generated name hides another. The 13 fixed globals take g0 to g12, and the next is g13.
        std::string name = prefix + std::to_string(names_++);
        in.push_back({name, k});
        out_ += indent + name + ": " + TypeName(k) + ";\n";
        return name;
    }

    // A procedure or function, maybe with a nested one, maybe recursive;
    // depth 1 for a nested routine (which sees its outer routine's locals).
    std::string routine(int depth) {
        Routine rt;
        rt.name = std::string(depth ? "Inner" : "R") + std::to_string(names_++);
        rt.function = r_.Percent(60);
        rt.recursive = r_.Percent(30);
        // A short routine of assignments with integer locals, as helpers
        // are written (a swap, a small formula).
        const bool leaf = !rt.recursive && r_.Percent(40);
        std::vector<Var> params;
        std::string head = (rt.function ? "function " : "procedure ") + rt.name;
        std::vector<std::string> parts;
        // The depth goes first and is not assignable, so no statement in the body can raise it and
        // keep the recursion going. It stays out of rt.params because callOf() supplies it
        // separately.
        if (rt.recursive) {
            params.push_back({"depth", Kind::Integer, false});
            parts.push_back("depth: Integer");
        }
        for (int i = 0, count = r_.Between(0, 3); i < count; ++i) {
            static constexpr Param Shapes[] = {{Kind::Integer, false}, {Kind::Integer, false}, {Kind::String, false},
                                               {Kind::Double, false},  {Kind::Int64, false},   {Kind::Integer, true},
                                               {Kind::String, true},   {Kind::Record, true}};
            const Param p = Shapes[r_.Below(8)];
            const std::string name = "p" + std::to_string(names_++);
            rt.params.push_back(p);
            params.push_back({name, p.kind, true});
            parts.push_back(std::string(p.byRef ? "var " : "") + name + ": " + TypeName(p.kind));
        }
        if (!parts.empty()) {
            head += "(";
            for (size_t i = 0; i < parts.size(); ++i) head += (i ? "; " : "") + parts[i];
            head += ")";
        }
        head += rt.function ? ": Integer;\n" : ";\n";

        // A copy, so that parameters and locals are gone when the routine is done, while the
        // globals stay visible in the body.
        std::vector<Var> scope;
        for (const Var& v : depth ? *scope_ : globals_)
            if (v.name != "Result") scope.push_back(v);
        for (const Var& p : params) scope.push_back(p);
        if (rt.function) scope.push_back({"Result", Kind::Integer, true});
        std::string decls = "var\n";
        {
            const std::string outerOut = std::move(out_);
            out_.clear();
            declare(scope, Kind::Integer, "l", "  ");
            for (int i = 0, locals = r_.Between(0, 4); i < locals; ++i)
                declare(scope, !leaf && r_.Percent(25) ? Kind::String : IntKinds[r_.Below(6)], "l", "  ");
            decls += out_;
            out_ = outerOut;
        }

        // The routine is generated with a state of its own: cost starts at 0 and the multiplier at
        // 1, so that rt.cost describes one call wherever it is made later. scope_ points at a
        // local vector from here and has to be set back before returning.
        std::vector<Var>* outerScope = scope_;
        const uint64_t outerCost = cost_, outerMult = mult_;
        const std::vector<std::string> outerCounters = std::move(counters_);
        const std::vector<Routine> outerRoutines = routines_;
        const std::string outerIndent = indent_;
        counters_.clear();
        scope_ = &scope;
        cost_ = 0;
        mult_ = 1;
        // A nested routine, declared after the locals it may use.
        const std::string nested = "";
        indent_ = "  ";
        std::string body;
        if (rt.function) body += "  Result := " + intExpr(1) + ";\n";
        if (rt.recursive) {
            // Counted down: every call passes a smaller depth, to depth 3
            // at most and twice a level at most.
            body += "  if depth > 0 then\n  begin\n";
            indent_ = "    ";
            for (int i = r_.Percent(40) ? 2 : 1; i > 0; --i) {
                // rt is not yet in routines_, so this is the only place where a routine calls
                // itself, and the depth it passes is always one less.
                const std::string call = callOf(rt, "depth - 1");
                body += indent_ + (rt.function ? "Result := Result " + std::string(r_.One({"+", "xor", "-"})) + " " + call : call) + ";\n";
            }
            indent_ = "  ";
            body += "  end;\n";
        }
        for (int i = 0, n = r_.Between(1, leaf ? 3 : 6); i < n; ++i) {
            if (!leaf) body += statement(0);
            else if (r_.Percent(20)) body += loop(1);
            else if (r_.Percent(25)) body += indent_ + "if " + boolExpr(1) + " then\n" + indent_ + "  " + assignment(1).substr(indent_.size());
            else body += assignment(0);
        }
        // Callers pass a depth of 3 at most, so two calls a level make 1 + 2 + 4 + 8 = 15 runs of
        // the body, rounded up to 16. The minimum of 1 is for a leaf of plain assignments, which
        // charge nothing by themselves.
        rt.cost = std::max<uint64_t>(1, cost_) * (rt.recursive ? 16 : 1);
        for (const std::string& k : counters_) decls += "  " + k + ": Integer;\n";
        scope_ = outerScope;
        cost_ = outerCost;
        mult_ = outerMult;
        counters_ = outerCounters;
        routines_ = outerRoutines;
        indent_ = outerIndent;
        // Added only after the caller's list is back. A recursive body of 188 statements costs
        // 3008 and is left uncalled; one of 187 costs 2992 and can be called.
        if (rt.cost <= MaxRoutineCost) routines_.push_back(rt);
        return head + decls + nested + "begin\n" + body + "end;\n\n";
    }

    // ---- variables ----
    const Var* pick(Kind k, bool assign) {
        // The pointer leads into the scope vector and can go stale when a loop adds its counter,
        // so callers take the name before they generate statements. The result is null when
        // nothing fits.
        std::vector<const Var*> found;
        for (const Var& v : *scope_)
            if (v.kind == k && (!assign || v.assignable)) found.push_back(&v);
        return found.empty() ? nullptr : found[r_.Below(uint32_t(found.size()))];
    }
    // Matches any of the six integer kinds, so an Integer expression also gets stored in a Byte or
    // a SmallInt.
    const Var* pickInt(bool assign) {
        std::vector<const Var*> found;
        for (const Var& v : *scope_)
            if (IsInt(v.kind) && (!assign || v.assignable)) found.push_back(&v);
        return found.empty() ? nullptr : found[r_.Below(uint32_t(found.size()))];
    }
    // A variable of kind k: there is always a global one.
    std::string var(Kind k) {
        const Var* v = pick(k, false);
        return v ? v->name : "";
    }
    // An index into a TInts: in range unless the program asks for a range
    // error now and then.
    std::string intsIndex(int depth) {
        // The mask keeps the low two bits: 7 becomes 3 and then index 4, and -1 gives 4 as well.
        if (r_.Percent(4)) return "(" + intExpr(depth + 1) + ")";
        return "((" + intExpr(depth + 1) + ") and 3) + " + std::to_string(IntArrayLow);
    }
    std::string recsIndex(int depth) {
        // The mask gives 0 or 1, so the third record, index 2, is reached only through the
        // unmasked form.
        if (r_.Percent(4)) return "(" + intExpr(depth + 1) + ")";
        return "((" + intExpr(depth + 1) + ") and 1)";
    }

    // ---- expressions ----
    std::string literal() {
        switch (r_.Below(8)) {
            case 0: return r_.One({"0", "1", "-1", "2147483647", "-2147483647", "255", "65535", "-128", "32767", "-32768"});
            case 1: return std::to_string(r_.Between(-1000000, 1000000));
            default: return std::to_string(r_.Between(-20, 100));
        }
    }

    std::string intExpr(int depth) {
        // Nested expressions get depth + 1, so the recursion ends here at the latest. An
        // assignment hands down its own depth, so a deeply nested one gets a shorter expression.
        if (depth > 3) return r_.Percent(50) ? literal() : pickInt(false)->name;
        switch (r_.Below(18)) {
            case 0: case 1: return literal();
            case 2: case 3: case 4: return pickInt(false)->name;
            case 5: return "(" + intExpr(depth + 1) + " " + r_.One({"+", "-", "*", "and", "or", "xor"}) + " " + intExpr(depth + 1) + ")";
            case 6: return "(" + intExpr(depth + 1) + " " + r_.One({"+", "-"}) + " " + intExpr(depth + 1) + ")";
            case 7: {
                // A divisor that is 0 now and then (inside a try statement or
                // not), or a constant.
                std::string divisor = r_.Percent(15) ? intExpr(depth + 1) : "((" + intExpr(depth + 1) + ") or 1)";
                // x or 1 is odd and so never 0: 0 becomes 1 and -2 becomes -1. A constant replaces
                // the divisor only after it was drawn, so the choices spent on it stay spent.
                if (r_.Percent(30)) divisor = r_.One({"2", "3", "7", "10", "16", "(-5)", "1000003", "65536"});
                return "(" + intExpr(depth + 1) + " " + r_.One({"div", "mod"}) + " " + divisor + ")";
            }
            // The count is a constant from 0 to 30, below the width of a 32-bit value.
            case 8: return "(" + intExpr(depth + 1) + " " + r_.One({"shl", "shr"}) + " " + std::to_string(r_.Below(31)) + ")";
            case 9: return var(Kind::IntArray) + "[" + intsIndex(depth) + "]";
            case 10: {
                const std::string da = var(Kind::DynArray);
                // The index is left unmasked and the array may be empty, so this read can go out
                // of range.
                if (r_.Percent(8)) return da + "[" + intExpr(depth + 1) + "]";
                return "GetArrayLength(" + da + ")";
            }
            case 11:
                // A character read past a short string's end now and then.
                if (r_.Percent(30)) return "Ord(" + pick(Kind::String, false)->name + "[1 + ((" + intExpr(depth + 1) + ") and 3)])";
                return r_.Percent(50) ? "Length(" + strExpr(depth + 1) + ")" : "Pos(" + strExpr(depth + 1) + ", " + strExpr(depth + 1) + ")";
            case 12: return r_.Percent(50) ? var(Kind::Record) + "." + r_.One({"a", "b"}) : var(Kind::RecordArray) + "[" + recsIndex(depth) + "]." + r_.One({"a", "b"});
            case 13: {
                // Out of range and NaN give run-time errors.
                return std::string(r_.One({"Trunc", "Round"})) + "(" + dblExpr(depth + 1) + ")";
            }
            case 14: return "Ord(" + colorExpr() + ")";
            case 15: return "StrToIntDef(" + strExpr(depth + 1) + ", " + literal() + ")";
            // No function may exist yet or fit the cost that is left; then a literal stands in.
            case 16: if (const std::string call = functionCall(depth); !call.empty()) return call; return literal();
            default: return "(" + intExpr(depth + 1) + " " + r_.One({"+", "*", "-"}) + " " + literal() + ")";
        }
    }

    std::string int64Expr(int depth) {
        if (depth > 3) return var(Kind::Int64);
        switch (r_.Below(6)) {
            // Multiplied as 64 bits: 1000000 times 100000 is 100000000000, a size the Integer
            // literals do not reach.
            case 0: return std::to_string(int64_t(r_.Between(-1000000, 1000000)) * r_.Between(1, 100000));
            case 1: return var(Kind::Int64);
            case 2: return "Int64(" + intExpr(depth + 1) + ")";
            case 3: return "(" + int64Expr(depth + 1) + " " + r_.One({"+", "-", "*"}) + " " + int64Expr(depth + 1) + ")";
            case 4: {
                const std::string divisor =
                    r_.Percent(30) ? r_.One({"2", "7", "(-10)", "4294967296", "1000000007"}) : "(" + intExpr(depth + 1) + " or 1)";
                return "(" + int64Expr(depth + 1) + " " + r_.One({"div", "mod"}) + " " + divisor + ")";
            }
            default: return "StrToInt64(IntToStr(" + intExpr(depth + 1) + "))";
        }
    }

    std::string dblExpr(int depth) {
        if (depth > 3) return var(Kind::Double);
        switch (r_.Below(7)) {
            // The digits after the point are not padded: 3 and 5 give 3.5, and 3 and 42 give 3.42.
            case 0: return std::to_string(r_.Between(-500, 500)) + "." + std::to_string(r_.Below(100));
            case 1: case 2: return var(Kind::Double);
            case 3: return "(" + dblExpr(depth + 1) + " " + r_.One({"+", "-", "*", "/"}) + " " + dblExpr(depth + 1) + ")";
            case 4: return "(" + intExpr(depth + 1) + " / " + r_.One({"2", "3", "7", "0.5"}) + ")";
            case 5: return std::string(r_.One({"Sqrt", "Sin", "Cos", "Abs", "Int"})) + "(" + dblExpr(depth + 1) + ")";
            default: return r_.Percent(50) ? var(Kind::Record) + ".d" : var(Kind::RecordArray) + "[" + recsIndex(depth) + "].d";
        }
    }

    std::string strExpr(int depth) {
        if (depth > 3) return var(Kind::String);
        switch (r_.Below(12)) {
            case 0: return std::string("'") + r_.One({"", "a", "abc", "Hello", "x y z", "12", "-7", " pad ", "3.5"}) + "'";
            case 1: case 2: return pick(Kind::String, false)->name;
            case 3: return "(" + strExpr(depth + 1) + " + " + strExpr(depth + 1) + ")";
            case 4: return "Copy(" + strExpr(depth + 1) + ", " + intExpr(depth + 1) + ", " + std::to_string(r_.Between(-1, 8)) + ")";
            case 5: return "IntToStr(" + intExpr(depth + 1) + ")";
            case 6: return std::string(r_.One({"UpperCase", "LowerCase", "Trim"})) + "(" + strExpr(depth + 1) + ")";
            // The count is masked to 0 to 7, which also turns a negative one into a valid length.
            case 7: return "StringOfChar('" + std::string(1, char('a' + r_.Below(26))) + "', (" + intExpr(depth + 1) + ") and 7)";
            case 8: return r_.Percent(50) ? var(Kind::Record) + ".s" : var(Kind::RecordArray) + "[" + recsIndex(depth) + "].s";
            case 9: return "Int64ToStr(" + int64Expr(depth + 1) + ")";
            case 10: return "FloatToStr(" + dblExpr(depth + 1) + ")";
            default: return "Copy(" + strExpr(depth + 1) + ", 1, 3)";
        }
    }

    // A string value to store: short however long the variables in it are,
    // so that no loop or recursion doubles a string again and again.
    std::string strValue(int depth) { return "Copy(" + strExpr(depth) + ", 1, " + MaxText + ")"; }

    std::string colorExpr() { return r_.Percent(50) ? var(Kind::Color) : Colors[r_.Below(5)]; }
    std::string setLiteral() {
        std::string s = "[";
        for (int i = 0, n = r_.Between(0, 3); i < n; ++i) s += (i ? ", " : "") + std::string(Colors[r_.Below(5)]);
        return s + "]";
    }
    // (A set literal takes its type from the other operand: the left one
    // of an operation is a variable or an operation.)
    std::string setExpr(int depth) {
        // Ends at depth 3 with a variable or a literal; setOperation() ends its left side at depth
        // 2 with a variable.
        if (depth > 2 || r_.Percent(40)) return r_.Percent(50) ? var(Kind::Colors) : setLiteral();
        return setOperation(depth);
    }
    std::string setOperation(int depth) {
        const std::string left = depth > 1 || r_.Percent(60) ? var(Kind::Colors) : setOperation(depth + 1);
        return "(" + left + " " + r_.One({"+", "-", "*"}) + " " + setExpr(depth + 1) + ")";
    }

    std::string boolExpr(int depth) {
        if (depth > 2) return var(Kind::Boolean);
        switch (r_.Below(9)) {
            case 0: case 1: return "(" + intExpr(depth + 1) + " " + r_.One({"=", "<>", "<", "<=", ">", ">="}) + " " + intExpr(depth + 1) + ")";
            case 2: return "(" + strExpr(depth + 1) + " " + r_.One({"=", "<>", "<", ">", "<=", ">="}) + " " + strExpr(depth + 1) + ")";
            case 3: return "(" + dblExpr(depth + 1) + " " + r_.One({"<", ">", "<=", ">="}) + " " + dblExpr(depth + 1) + ")";
            case 4: return "(" + colorExpr() + " in " + setExpr(depth + 1) + ")";
            // With short-circuit evaluation the right side may not run, but calls in it are
            // charged all the same, so here the estimate counts too much rather than too little.
            case 5: return "(" + boolExpr(depth + 1) + " " + r_.One({"and", "or", "xor"}) + " " + boolExpr(depth + 1) + ")";
            // Needs no parentheses of its own: what follows is a name, a parenthesised expression
            // or another not.
            case 6: return "not " + boolExpr(depth + 1);
            case 7: return "(" + int64Expr(depth + 1) + " " + r_.One({"<", ">", "="}) + " " + int64Expr(depth + 1) + ")";
            default: return var(Kind::Boolean);
        }
    }

    // ---- calls ----
    // A call's arguments, with the given depth argument for a recursive one.
    std::string callOf(const Routine& rt, const std::string& depthArg);
    std::string functionCall(int depth) {
        (void)depth;
        std::vector<const Routine*> found;
        for (const Routine& rt : routines_)
            if (rt.function && affordable(rt.cost)) found.push_back(&rt);
        if (found.empty()) return "";
        const Routine& rt = *found[r_.Below(uint32_t(found.size()))];
        // Charged before the arguments are made, as they can hold calls too. Those start again at
        // depth 2 whatever the depth here, so it is the shrinking allowance, not the depth, that
        // ends a chain of calls within calls.
        charge(rt.cost);
        return callOf(rt, std::to_string(r_.Between(0, 3)));
    }
    // A call costs its routine's statements times the passes of the loops around it. With 100
    // spent, a routine of 500 in a loop of 6 makes 100 + 3000 = 3100: accepted in the main
    // program, refused inside a routine, whose limit is 3000.
    bool affordable(uint64_t cost) const { return cost_ + mult_ * cost <= (scope_ == &globals_ ? MaxProgramCost : MaxRoutineCost); }
    void charge(uint64_t cost) { cost_ += mult_ * cost; }

    // ---- statements ----
    std::string line(const std::string& s) { return indent_ + s + ";\n"; }
    // begin ... end (without the semicolon), with last as its last
    // statement when given.
    std::string block(int depth, const std::string& last = "") {
        // The caller ends the statement, because Pascal allows no semicolon between the end of an
        // if branch and its else.
        const std::string outer = indent_;
        indent_ += "  ";
        std::string s = outer + "begin\n";
        for (int i = 0, n = r_.Between(1, 3); i < n; ++i) s += statement(depth + 1);
        if (!last.empty()) s += line(last);
        indent_ = outer;
        return s + outer + "end";
    }

    std::string assignment(int depth) {
        switch (r_.Below(12)) {
            case 0: case 1: case 2: {
                const Var* v = pickInt(true);
                return line(v->name + " := " + intExpr(depth));
            }
            // A kind with nothing assignable hands over to the next one, down to the Boolean,
            // which needs no test as a global exists.
            case 3: if (const Var* v = pick(Kind::Int64, true)) return line(v->name + " := " + int64Expr(depth)); [[fallthrough]];
            case 4: if (const Var* v = pick(Kind::Double, true)) return line(v->name + " := " + dblExpr(depth)); [[fallthrough]];
            case 5: if (const Var* v = pick(Kind::String, true)) return line(v->name + " := " + strValue(depth)); [[fallthrough]];
            case 6: return line(var(Kind::Boolean) + " := " + boolExpr(depth));
            case 7: return line(r_.Percent(50) ? var(Kind::Colors) + " := " + setExpr(0) : var(Kind::Color) + " := " + Colors[r_.Below(5)]);
            case 8: return line(var(Kind::IntArray) + "[" + intsIndex(depth) + "] := " + intExpr(depth));
            case 9: {
                const std::string rec = r_.Percent(50) ? var(Kind::Record) : var(Kind::RecordArray) + "[" + recsIndex(depth) + "]";
                switch (r_.Below(4)) {
                    case 0: return line(rec + ".a := " + intExpr(depth));
                    case 1: return line(rec + ".b := " + intExpr(depth));
                    case 2: return line(rec + ".s := " + strValue(depth));
                    default: return line(rec + ".d := " + dblExpr(depth));
                }
            }
            case 10: {
                const std::string da = var(Kind::DynArray);
                if (r_.Percent(40)) return line("SetArrayLength(" + da + ", (" + intExpr(depth) + ") and 7)");
                // The length test guards the mod, and the mask makes the number non-negative,
                // since mod keeps the sign: -3 mod 5 would be -3, but -3 and 255 is 253, and 253
                // mod 5 is 3.
                return indent_ + "if GetArrayLength(" + da + ") > 0 then " + da + "[((" + intExpr(depth) +
                       ") and 255) mod GetArrayLength(" + da + ")] := " + intExpr(depth) + ";\n";
            }
            default: {
                const std::string rec = var(Kind::Record);
                return line(var(Kind::RecordArray) + "[" + recsIndex(depth) + "] := " + rec);
            }
        }
    }

    std::string stringStatement(int depth) {
        const Var* s = pick(Kind::String, true);
        switch (r_.Below(5)) {
            case 0: return line("Delete(" + s->name + ", " + intExpr(depth) + ", " + std::to_string(r_.Between(0, 4)) + ")");
            case 1:
                // The length is tested before the text grows: 119 bytes gain 8 at most and end at
                // 127, so a loop cannot swell the string without end.
                return indent_ + "if Length(" + s->name + ") < " + MaxText + " then Insert(Copy(" + strExpr(depth) + ", 1, 8), " +
                       s->name + ", " + intExpr(depth) + ");\n";
            // The longest addition here is a 32-bit number such as -2147483648 with 11 characters,
            // so the text ends at 130 at most, below the 140 that loop() reckons with.
            case 2:
                // The append the engine grows in place.
                return indent_ + "if Length(" + s->name + ") < " + MaxText + " then " + s->name + " := " + s->name + " + " +
                       (r_.Percent(40) ? std::string(r_.One({"'x'", "'abc'", "' '"}))
                        : r_.Percent(50) ? "IntToStr(" + intExpr(depth) + ")"
                                         : "Copy(" + strExpr(depth) + ", 1, 8)") +
                       ";\n";
            case 3: return indent_ + "if Length(" + s->name + ") > 1 then " + s->name + "[2] := '" + char('A' + r_.Below(26)) + "';\n";
            default: return line(s->name + "[" + intExpr(depth) + "] := 'q'");  // a range error, often
        }
    }

    // A loop counter of its own, that nothing else assigns.
    std::string loop(int depth) {
        // Now and then a for loop up to a length the body may change (read
        // again on every pass): up to 7 elements, or a text's 140 bytes at most.
        const int lengthLoop = r_.Percent(12) ? r_.Below(2) + 1 : 0;
        // The length loops take a fixed estimate, since their real limit is known only when the
        // program runs; the others draw their number of passes here.
        const int passes = lengthLoop == 1 ? 8 : lengthLoop == 2 ? 140 : r_.Between(0, MaxLoopPasses);
        // Limits nested loops by the product of their passes: 6 * 6 * 5 = 180 is allowed, 6 * 6 *
        // 6 = 216 is not, and a loop of 140 fits only where the product is still 1. An assignment
        // takes the place of a refused loop.
        if (mult_ * uint64_t(std::max(passes, 1)) > 200) return assignment(depth);
        const std::string counter = "k" + std::to_string(names_++);
        counters_.push_back(counter);
        const uint64_t outerMult = mult_;
        // A loop of no passes counts as one, as a multiplier of 0 would make everything in it
        // free.
        mult_ *= uint64_t(std::max(passes, 1));
        // The body can read the counter but not assign it. It is removed again below, so later
        // statements do not see it, and a nested loop leaves the vector as it found it.
        scope_->push_back({counter, Kind::Integer, false});
        std::string s;
        switch (lengthLoop ? 4 : r_.Below(4)) {
            case 4: {
                const std::string limit = lengthLoop == 1 ? "GetArrayLength(" + var(Kind::DynArray) + ")"
                                                          : "Length(" + pick(Kind::String, false)->name + ")";
                s = indent_ + "for " + counter + " := " + std::to_string(r_.Between(-2, 1)) + " to " + limit + " " +
                    r_.One({"- 1", "+ 0", "- 2", "+ 1"}) + " do\n" + block(depth) + ";\n";
                break;
            }
            case 0: case 1: {
                // With from = -1 and 3 passes this is -1 to 1, or 1 downto -1. With 0 passes the
                // end lies one before the start, as in 2 to 1, and the body does not run.
                const int from = r_.Between(-3, 3);
                const bool down = r_.Percent(30);
                s = indent_ + "for " + counter + " := " + std::to_string(down ? from + passes - 1 : from) + (down ? " downto " : " to ") +
                    std::to_string(down ? from : from + passes - 1) + " do\n" + block(depth) + ";\n";
                break;
            }
            case 2:
                // The step is the block's last statement, and no Continue is ever generated that
                // could jump over it.
                s = line(counter + " := 0") + indent_ + "while " + counter + " < " + std::to_string(passes) + " do\n" +
                    block(depth, counter + " := " + counter + " + 1") + ";\n";
                break;
            default:
                // The body runs before the test, so there is one pass even when 0 was drawn, and
                // the limit is raised to match.
                s = line(counter + " := 0") + indent_ + "repeat\n";
                {
                    const std::string outer = indent_;
                    indent_ += "  ";
                    for (int i = 0, n = r_.Between(1, 3); i < n; ++i) s += statement(depth + 1);
                    s += line(counter + " := " + counter + " + 1");
                    indent_ = outer;
                }
                s += indent_ + "until " + counter + " >= " + std::to_string(std::max(passes, 1)) + ";\n";
                break;
        }
        scope_->pop_back();
        mult_ = outerMult;
        return s;
    }

    // The mask limits the selector to 0 to 7. A label leaves the list once drawn, so none appears
    // twice. A value without a label goes to the else part, if one is written. The cost estimate
    // adds up all branches, though one at most runs.
    std::string caseStatement(int depth) {
        std::string s = indent_ + "case (" + intExpr(depth) + ") and 7 of\n";
        std::vector<int> labels = {0, 1, 2, 3, 4, 5, 6, 7};
        const std::string outer = indent_;
        indent_ += "  ";
        for (int i = 0, n = r_.Between(1, 4); i < n; ++i) {
            const int at = int(r_.Below(uint32_t(labels.size())));
            const int label = labels[size_t(at)];
            labels.erase(labels.begin() + at);
            s += indent_ + std::to_string(label) + ":\n" + block(depth) + ";\n";
        }
        if (r_.Percent(50)) s += indent_ + "else\n" + block(depth) + ";\n";
        indent_ = outer;
        return s + indent_ + "end;\n";
    }

    std::string tryStatement(int depth) {
        const std::string outer = indent_;
        std::string s = indent_ + "try\n";
        indent_ += "  ";
        for (int i = 0, n = r_.Between(1, 3); i < n; ++i) s += statement(depth + 1);
        if (r_.Percent(30))
            s += line(std::string("RaiseException(erCustomError, '") + r_.One({"custom", "boom", ""}) + "')");
        indent_ = outer;
        if (r_.Percent(65)) {
            s += indent_ + "except\n";
            indent_ += "  ";
            s += line(var(Kind::String) + " := ExceptionToString(ExceptionType, ExceptionParam)");
            if (r_.Percent(50)) s += statement(depth + 1);
            // Hands the exception on to the next try statement outside, or ends the program with
            // it.
            if (r_.Percent(10)) s += line("RaiseLastException");
        } else {
            // Unlike except, finally does not swallow the error, which goes on outward once this
            // part has run.
            s += indent_ + "finally\n";
            indent_ += "  ";
            s += statement(depth + 1);
        }
        indent_ = outer;
        return s + indent_ + "end;\n";
    }

    std::string callStatement(int depth) {
        (void)depth;
        std::vector<const Routine*> found;
        for (const Routine& rt : routines_)
            if (affordable(rt.cost)) found.push_back(&rt);
        if (found.empty()) return assignment(depth);
        const Routine& rt = *found[r_.Below(uint32_t(found.size()))];
        // Charged before the arguments, for the same reason as in functionCall().
        charge(rt.cost);
        const std::string call = callOf(rt, std::to_string(r_.Between(0, 3)));
        if (rt.function) return line(pickInt(true)->name + " := " + call);
        return line(call);
    }

    std::string streamStatement(int depth) {
        const Var* s = pick(Kind::String, true);
        const std::string text = s->name;
        // Each stream statement takes a number of its own, so no two in a program share a file; a
        // loop writes the same one again.
        const std::string n = std::to_string(names_++);
        switch (r_.Below(3)) {
            // Position may start behind the first byte, so Read can return fewer bytes than asked
            // for. Free stands in finally so that an error does not leave the stream open.
            case 0: {
                // A memory stream written and read back into a string made for it.
                return indent_ + "with TMemoryStream.Create do\n" + indent_ + "try\n" +
                       indent_ + "  Write(" + text + ", Length(" + text + "));\n" +
                       indent_ + "  Position := " + std::to_string(r_.Between(0, 2)) + ";\n" +
                       indent_ + "  " + pick(Kind::Integer, true)->name + " := Size;\n" +
                       indent_ + "  " + text + " := StringOfChar(' ', (" + intExpr(depth) + ") and 7);\n" +
                       indent_ + "  " + pick(Kind::Integer, true)->name + " := Read(" + text + ", Length(" + text + "));\n" +
                       indent_ + "finally\n" + indent_ + "  Free;\n" + indent_ + "end;\n";
            }
            case 1: {
                const std::string file = "'f" + n + ".txt'";
                return indent_ + "with TStringList.Create do\n" + indent_ + "try\n" +
                       indent_ + "  Add(" + strExpr(depth) + ");\n" +
                       indent_ + "  Add(" + text + ");\n" +
                       indent_ + "  Sorted := " + (r_.Percent(50) ? "True" : "False") + ";\n" +
                       indent_ + "  SaveToFile(" + file + ");\n" +
                       indent_ + "  LoadFromFile(" + file + ");\n" +
                       indent_ + "  " + text + " := Copy(CommaText + IntToStr(Count), 1, " + MaxText + ");\n" +
                       indent_ + "finally\n" + indent_ + "  Free;\n" + indent_ + "end;\n";
            }
            // The first stream is freed, and the file closed, before it is opened for reading. The
            // string is stretched to Size first because ReadBuffer fills bytes that must exist
            // already.
            default: {
                const std::string file = "'d" + n + ".bin'";
                return indent_ + "with TFileStream.Create(" + file + ", fmCreate) do\n" + indent_ + "try\n" +
                       indent_ + "  Write(" + text + ", Length(" + text + "));\n" +
                       indent_ + "finally\n" + indent_ + "  Free;\n" + indent_ + "end;\n" +
                       indent_ + "with TFileStream.Create(" + file + ", fmOpenRead) do\n" + indent_ + "try\n" +
                       indent_ + "  " + pick(Kind::Integer, true)->name + " := Size;\n" +
                       indent_ + "  " + text + " := StringOfChar('-', Size);\n" +
                       indent_ + "  ReadBuffer(" + text + ", Size);\n" +
                       indent_ + "finally\n" + indent_ + "  Free;\n" + indent_ + "end;\n";
            }
        }
    }

    std::string statement(int depth) {
        // Charged at the current multiplier, so in a loop of 6 passes a statement counts 6.
        charge(1);
        // Blocks pass depth + 1, so this ends the nesting of statements.
        if (depth > 3) return assignment(depth);
        switch (r_.Below(20)) {
            case 0: case 1: case 2: case 3: case 4: case 5: return assignment(depth);
            case 6: return indent_ + "if " + boolExpr(0) + " then\n" + block(depth) + (r_.Percent(40) ? "\n" + indent_ + "else\n" + block(depth) : "") + ";\n";
            case 7: case 8: return loop(depth);
            case 9: return caseStatement(depth);
            case 10: case 11: return tryStatement(depth);
            case 12: case 13: return callStatement(depth);
            case 14: case 15: return stringStatement(depth);
            // Stream statements create files, so they are written only when choices.streams asks
            // for them.
            case 16: return streams_ ? streamStatement(depth) : stringStatement(depth);
            case 17: return line(var(Kind::Colors) + " := " + var(Kind::Colors) + " " + r_.One({"+", "-"}) + " [" + Colors[r_.Below(5)] + "]");
            case 18: if (const Var* v = pickInt(true)) return line(v->name + " := " + v->name + " + 1"); return assignment(depth);
            default: return line("Mess(" + strExpr(depth) + ")");
        }
    }

    Choices r_;
    bool streams_;
    std::string out_;
    std::string indent_;
    int names_ = 0;
    std::vector<Var> globals_;
    // The vector in use: globals_ for the main program, a routine's own otherwise. affordable()
    // tells by this pointer which limit applies.
    std::vector<Var>* scope_ = &globals_;
    std::vector<Routine> routines_;
    std::vector<std::string> counters_;  // loop counters of the routine being written
    // The statements estimated so far in the current routine or the main program, and the product
    // of the passes of the loops around the current point.
    uint64_t cost_ = 0, mult_ = 1;
};

std::string Generator::callOf(const Routine& rt, const std::string& depthArg) {
    std::string args = rt.recursive ? depthArg : "";
    for (const Param& p : rt.params) {
        std::string a;
        // A var parameter takes only a variable of its exact type, hence field a, an Integer, and
        // not the Byte b.
        if (p.byRef && p.kind == Kind::Integer && r_.Percent(40)) {
            // An element or a field, of a static or a dynamic array.
            switch (r_.Below(3)) {
                case 0: a = var(Kind::IntArray) + "[" + intsIndex(2) + "]"; break;
                case 1: a = var(Kind::RecordArray) + "[" + recsIndex(2) + "].a"; break;
                // The array may be shorter than the index, even empty, so this can give a range
                // error at run time.
                default: a = var(Kind::DynArray) + "[(" + intExpr(3) + ") and 3]"; break;
            }
        } else if (p.byRef && p.kind == Kind::Record && r_.Percent(40)) {
            a = var(Kind::RecordArray) + "[" + recsIndex(2) + "]";
        } else if (p.byRef) {
            // Only assignable variables are picked, so a loop counter or the depth cannot be
            // changed by way of a var parameter.
            const Var* v = pick(p.kind, true);
            a = v ? v->name : var(p.kind);
        } else if (p.kind == Kind::String) {
            a = strExpr(2);
        } else if (p.kind == Kind::Double) {
            a = dblExpr(2);
        } else if (p.kind == Kind::Int64) {
            a = int64Expr(2);
        } else {
            a = intExpr(2);
        }
        args += (args.empty() ? "" : ", ") + a;
    }
    return rt.name + (args.empty() ? "" : "(" + args + ")");
}

}  // namespace

// A new generator serves each call, so no names or costs carry over, and the bytes in choices are
// read only until it returns.
std::string GenerateProgram(const ProgramChoices& choices) { return Generator(choices).Program(); }
