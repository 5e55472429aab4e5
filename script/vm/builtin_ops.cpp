/*
 * Recognises calls to a fixed set of built-in script routines and runs them directly on the
 * addresses of their operands. FindBuiltin matches an external procedure record against the
 * constant table Routines and hands out a descriptor with the operand kinds, handler and id;
 * RunBuiltinOp switches on that id. String and float results are worked out completely before the
 * old result is replaced. A false answer leaves the call to the byte interpreter, which reports
 * the error.
 */
#include "script/vm/builtin_ops.h"

#include "core/ps_utils.h"
#include "core/string_store.h"
#include "script/vm/builtin_routines.h"
#include "script/vm/executer.h"
#include "script/vm/set_routines.h"
#include "script/vm/type_records.h"
#include "script/vm/value_storage.h"

#include <array>
#include <initializer_list>
#include <cmath>
#include <new>
#include <numbers>
#include <string_view>
#include <typeinfo>

namespace {

// BuiltinIdCount sizes both Routines and the table of declarations, so it must stay last, and each
// new id needs a table entry. Routines are found by name and carry their id with them, so nothing
// is indexed by the id itself.
enum BuiltinId : uint16_t {
    OpLength, OpIntToStr, OpRound, OpTrunc, OpSqrt, OpAbs, OpPos, OpCopy, OpStrToInt, OpDelete, OpVarType,
    OpGetArrayLength, OpSetArrayLength, OpStrGet, OpStrSet, OpInsert, OpUpperCase, OpLowerCase, OpSin, OpCos,
    OpInt, OpPi, OpTrim, OpStrToIntDef, BuiltinIdCount
};

// The name is compared exactly with the one in the procedure record, without changing case.
struct Named {
    std::string_view Name;
    BuiltinRoutine Routine;
};

// A routine's op: its result kind (0: none) and its parameters in the
// order declared, value parameters by kind, a var one as {0, kind}.
struct Param {
    uint8_t Kind = 0, VarKind = 0;
};
// Fills the two kind arrays in parallel, with 0 in the one that does not apply. STRGET's {VarStr,
// Int} gives Params 2, ParamKinds 0 and 6, VarKinds 10 and 0. An entry that names no handler gets
// FhStep.
constexpr BuiltinRoutine routine(BuiltinId id, uint8_t result, std::initializer_list<Param> params,
                                 bool quietRelease = false, uint16_t handler = FhStep) {
    BuiltinRoutine r;
    r.QuietRelease = quietRelease;
    r.Handler = handler;
    r.Id = id;
    r.HasResult = result != 0;
    r.ResultKind = result;
    for (const Param& p : params) {
        r.ParamKinds[r.Params] = p.Kind;
        r.VarKinds[r.Params] = p.VarKind;
        ++r.Params;
    }
    return r;
}
constexpr Param Str{BaseTypeAString}, Int{BaseTypeS32}, Ext{BaseTypeExtended}, VarStr{0, BaseTypeAString},
    Var{BaseTypeVariant}, VarArray{0, BaseTypeDynamicArray}, Chr{BaseTypeAChar};

constexpr std::array<Named, BuiltinIdCount> Routines = {{
    {"LENGTH", routine(OpLength, BaseTypeS32, {Str}, false, FhStrLength)},
    {"INTTOSTR", routine(OpIntToStr, BaseTypeAString, {Int})},
    {"ROUND", routine(OpRound, BaseTypeS32, {Ext})},
    {"TRUNC", routine(OpTrunc, BaseTypeS32, {Ext})},
    {"SQRT", routine(OpSqrt, BaseTypeExtended, {Ext}, false, FhSqrtF80)},
    {"ABS", routine(OpAbs, BaseTypeExtended, {Ext})},
    {"POS", routine(OpPos, BaseTypeS32, {Str, Str})},
    {"COPY", routine(OpCopy, BaseTypeAString, {Str, Int, Int})},
    {"STRTOINT", routine(OpStrToInt, BaseTypeS32, {Str})},
    {"DELETE", routine(OpDelete, 0, {VarStr, Int, Int})},
    {"VARTYPE", routine(OpVarType, BaseTypeU16, {Var}, false, FhVarType)},
    // The array comes as an item of its own after the declared parameters.
    {"GETARRAYLENGTH", routine(OpGetArrayLength, BaseTypeS32, {VarArray}, false, FhArrLength)},
    {"SETARRAYLENGTH", routine(OpSetArrayLength, 0, {VarArray, Int}, true, FhArrSetLength)},
    // s[i] read and written.
    {"STRGET", routine(OpStrGet, BaseTypeAChar, {VarStr, Int}, false, FhStrGet)},
    {"STRSET", routine(OpStrSet, 0, {Chr, Int, VarStr}, false, FhStrSet)},
    {"INSERT", routine(OpInsert, 0, {Str, VarStr, Int})},
    {"UPPERCASE", routine(OpUpperCase, BaseTypeAString, {Str})},
    {"LOWERCASE", routine(OpLowerCase, BaseTypeAString, {Str})},
    {"SIN", routine(OpSin, BaseTypeExtended, {Ext})},
    {"COS", routine(OpCos, BaseTypeExtended, {Ext})},
    {"INT", routine(OpInt, BaseTypeExtended, {Ext})},
    {"PI", routine(OpPi, BaseTypeExtended, {})},
    {"TRIM", routine(OpTrim, BaseTypeAString, {Str})},
    {"STRTOINTDEF", routine(OpStrToIntDef, BaseTypeS32, {Str, Int})},
}};

// A string result replaces the one at `at`; false (nothing changed) when
// memory runs out.
bool storeText(uint8_t* at, const std::string& text) {
    StrHandle h;
    try {
        h = StrCreate(text);
    } catch (...) {
        return false;  // the byte interpreter reports it
    }
    // The text is a copy of its own, so it outlives the string released here even when that string
    // was the routine's argument.
    StrRelease(LoadValue<StrHandle>(at));
    StoreValue<StrHandle>(at, h);
    return true;
}

// A float routine's result, or false where the routine fails.
bool storeFloat(uint8_t* at, long double argument, long double result) {
    if (FloatRoutineFails(argument, result)) return false;
    StoreExtended(at, result);
    return true;
}

// Takes a value already rounded to an integer. The result is written only after the conversion
// succeeds, so a failure leaves the old one in place.
bool low32(long double integral, uint8_t* result) {
    int32_t v;
    if (!IntegralToLow32(integral, v)) return false;  // the routine's fault
    StoreValue<int32_t>(result, v);
    return true;
}

}  // namespace

// Name, declaration and bound address must all agree, otherwise the answer is null. The returned
// pointer leads into the constant table, so it stays valid for the whole run and is not the
// caller's to free.
const BuiltinRoutine* FindBuiltin(const TPSExternalProcRec& proc) {
    // The declarations of the built-ins, found once.
    static const std::array<std::string_view, BuiltinIdCount> modes = [] {
        std::array<std::string_view, BuiltinIdCount> m{};
        for (size_t i = 0; i < Routines.size(); ++i)
            for (const TPSBuiltinRoutine& b : BuiltinRoutines())
                if (b.Name == Routines[i].Name) m[i] = b.ParamModes;
        return m;
    }();
    if (!proc.ProcPtr) return nullptr;
    // The built-in itself, called as it is declared (an image that declares
    // it otherwise gets the native call's report).
    for (size_t i = 0; i < Routines.size(); ++i)
        if (proc.Name == Routines[i].Name && proc.Decl == modes[i] && IsBuiltinBinding(proc.Name, proc.ProcPtr))
            return &Routines[i].Routine;
    return nullptr;
}

// Parameters start at at[1] in declared order even for a routine without a result, where at[0]
// goes unused. For a var string parameter the entry is the address of the string variable itself,
// which Insert and Delete change in place.
bool RunBuiltinOp(TPSExec& exec, uint16_t id, uint8_t* const* at) {
    (void)exec;
    switch (id) {
        case OpLength:
            StoreValue<int32_t>(at[0], int32_t(StrLength(LoadValue<StrHandle>(at[1]))));
            return true;
        case OpIntToStr: {
            std::string text;
            // Exceptions end here as false, so running out of memory takes the same way out as the
            // other failures.
            try {
                text = IntegerToText(LoadValue<int32_t>(at[1]));
            } catch (...) {
                return false;
            }
            return storeText(at[0], text);
        }
        case OpUpperCase:
        case OpLowerCase: {
            std::string text;
            try {
                const std::string_view s = StrView(LoadValue<StrHandle>(at[1]));
                text = id == OpUpperCase ? AsciiUpperCase(s) : AsciiLowerCase(s);
            } catch (...) {
                return false;
            }
            return storeText(at[0], text);
        }
        case OpInsert:
            try {
                // The declared order is text, variable, position, while InsertText wants the
                // variable first, hence at[2] before at[1].
                InsertText(at[2], StrView(LoadValue<StrHandle>(at[1])), LoadValue<int32_t>(at[3]));
            } catch (...) {
                return false;  // the longest string exceeded: reported by the byte interpreter
            }
            return true;
        case OpSin: {
            const long double e = LoadExtended(at[1]);
            return storeFloat(at[0], e, std::sin(e));
        }
        case OpCos: {
            const long double e = LoadExtended(at[1]);
            return storeFloat(at[0], e, std::cos(e));
        }
        // rint follows the current rounding mode; under the default one halves go to the even
        // neighbour, so 2.5 gives 2 and 3.5 gives 4. Trunc below drops the fraction towards zero,
        // so -2.7 gives -2.
        case OpRound: return low32(std::rint(LoadExtended(at[1])), at[0]);
        case OpTrunc: return low32(std::trunc(LoadExtended(at[1])), at[0]);
        case OpSqrt: {
            const long double e = LoadExtended(at[1]);
            return storeFloat(at[0], e, std::sqrt(e));  // fails for a negative number
        }
        case OpAbs: StoreExtended(at[0], std::fabs(LoadExtended(at[1]))); return true;
        case OpInt: StoreExtended(at[0], std::trunc(LoadExtended(at[1]))); return true;  // infinities and NaN as they are
        case OpPi: StoreExtended(at[0], std::numbers::pi_v<long double>); return true;
        case OpTrim: {
            const StrHandle s = LoadValue<StrHandle>(at[1]);
            const std::string_view whole = StrView(s);
            std::string text;
            try {
                text = TrimBlanks(whole);
            } catch (...) {
                return false;
            }
            // Trimming only removes characters, so an equal length proves the text unchanged. A
            // five-character string with three blanks around it becomes a new string of two; one
            // without outer blanks is shared instead.
            if (text.size() < whole.size()) return storeText(at[0], text);
            // The count is added before the old result is released: if at[0] already holds this
            // same string, releasing first could free it.
            StrAddRef(s);  // nothing to trim: the string itself, shared
            StrRelease(LoadValue<StrHandle>(at[0]));
            StoreValue<StrHandle>(at[0], s);
            return true;
        }
        case OpStrToIntDef:
            StoreValue<int32_t>(at[0], TextToIntegerDef(StrView(LoadValue<StrHandle>(at[1])), LoadValue<int32_t>(at[2])));
            return true;
        case OpPos:
            StoreValue<int32_t>(at[0], TextPos(StrView(LoadValue<StrHandle>(at[1])), StrView(LoadValue<StrHandle>(at[2]))));
            return true;
        case OpCopy: {
            const StrHandle s = LoadValue<StrHandle>(at[1]);
            const std::string_view piece = TextCopy(StrView(s), LoadValue<int32_t>(at[2]), LoadValue<int32_t>(at[3]));
            StrHandle h = 0;
            // A piece as long as the source can only be the whole source, so no copy is made. An
            // empty piece of a longer string leaves h at 0 and allocates nothing.
            if (piece.size() == StrLength(s)) {
                h = s;  // the whole string, shared
                StrAddRef(h);
            } else if (!piece.empty()) {
                try {
                    h = StrCreate(piece);
                } catch (...) {
                    return false;
                }
            }
            // The old result goes last because piece is a view into s, and the result slot may
            // hold that very string.
            StrRelease(LoadValue<StrHandle>(at[0]));
            StoreValue<StrHandle>(at[0], h);
            return true;
        }
        case OpStrToInt: {
            int32_t v;
            // v is stored only when the whole conversion succeeds, so the previous result survives
            // a text that is no number.
            if (!TryTextToInteger(StrView(LoadValue<StrHandle>(at[1])), v)) return false;  // its error is reported
            StoreValue<int32_t>(at[0], v);
            return true;
        }
        case OpDelete:
            try {
                DeleteText(at[1], LoadValue<int32_t>(at[2]), LoadValue<int32_t>(at[3]));
            } catch (...) {
                return false;
            }
            return true;
        case OpVarType: StoreValue<uint16_t>(at[0], LoadValue<uint16_t>(at[1])); return true;  // the type word first
        case OpStrGet: {
            const StrHandle h = LoadValue<StrHandle>(at[1]);
            const int32_t index = LoadValue<int32_t>(at[2]);
            // Indexes count from 1. The test for less than 1 comes first, so the unsigned cast
            // sees only positive numbers. With length 3, indexes 1 to 3 pass and 3 reads offset 2,
            // while 0 and 4 are refused; an empty string refuses every index.
            if (index < 1 || uint32_t(index) > StrLength(h)) return false;  // out of the string's range
            StoreValue<char>(at[0], StrView(h)[size_t(index - 1)]);
            return true;
        }
        // GETARRAYLENGTH, SETARRAYLENGTH and STRSET have no case above and end here; their table
        // entries name handlers of their own.
        default: return false;
    }
}
