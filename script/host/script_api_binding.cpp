// The run-time half of the script API: the function table (headings,
// bind names and typed call handlers) and BindScriptApi. Kept apart from
// the registration because the compiler's and the virtual machine's
// headers do not mix in one unit.
#include "script/host/script_api.h"
#include "script/host/script_host.h"

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "core/exceptions.h"
#include "script/host/script_input.h"
#include "script/vm/native_binding.h"

// The header repeats the executer's handler type instead of including its headers; this stops the
// build if the two ever differ.
static_assert(std::is_same_v<ScriptApiHandler, TPSProcPtr>);

namespace {

using Ctx = ScriptApiContext;

// The routines behind Messi, MinIntValue and MaxIntValue take a vector, so the script's open array
// is copied element by element. An empty array gives an empty vector, and changes to the copy do
// not reach the script.
std::vector<int32_t> IntsOf(const OpenArray<int32_t>& values) {
    std::vector<int32_t> v(values.size());
    for (uint32_t i = 0; i < values.size(); ++i) v[i] = values[i];
    return v;
}

// The script's record or array behind a reference, after checking that it
// is of the kind and exactly the size of the C++ type: a script compiled
// against other declarations cannot make a routine read or write past it.
template <class T>
T& ScriptRecord(const TPSVariantIFC& ref, uint8_t baseType, const char* routine) {
    // The null tests come first because the later ones read through aType. The size must be equal,
    // not just large enough: a longer record would mean other declarations and so other field
    // offsets.
    if (!ref.Dta || !ref.aType || ref.aType->BaseType != baseType || ref.aType->RealSize != sizeof(T))
        throw Exception(std::string(routine) + ": the argument is not of the API's record type");
    // The routine works on the script's own memory, not on a copy, so what it writes is in the
    // script's variable at once. This relies on the fields lying at the same offsets on both
    // sides, which the field tables in script_api_records.cpp keep.
    return *reinterpret_cast<T*>(ref.Dta);
}
// The routine's name is passed along only for the text of the exception.
LevelInfo& LevelArg(const TPSVariantIFC& ref, const char* routine) {
    return ScriptRecord<LevelInfo>(ref, BaseTypeRecord, routine);
}
// The script declares this type as array [0..MAX_NUM_ELEMENTS], so the size test expects
// MAX_NUM_ELEMENTS + 1 elements in the C++ type as well.
ElemInfoArr& ElementsArg(const TPSVariantIFC& ref, const char* routine) {
    return ScriptRecord<ElemInfoArr>(ref, BaseTypeStaticArray, routine);
}

// Stores counts into the script's ElementCountArray.
void StoreElementCounts(const TPSVariantIFC& ref, const std::vector<ElementCount>& counts) {
    // The cast gives null both for a null type and for a type that is no array, so the one test of
    // type below covers the two cases.
    const auto* type = dynamic_cast<const TPSTypeRec_Array*>(ref.aType);
    // ScriptRecord cannot serve here, as a dynamic array has no fixed total size. The kind of the
    // array and the kind and size of its element are checked instead, each pointer before it is
    // read through.
    if (!ref.Dta || !type || type->BaseType != BaseTypeDynamicArray || !type->ArrayType ||
        type->ArrayType->BaseType != BaseTypeRecord || type->ArrayType->RealSize != sizeof(ElementCount))
        throw Exception("CountElements: the result is not an ElementCountArray");
    // Sets the length to exactly the number of counts, whatever the script's array held before;
    // with no counts the script gets an empty array.
    ResizeDynArray(ref.Dta, ref.aType, int64_t(counts.size()));
    for (uint32_t i = 0; i < counts.size(); ++i) {
        // Looked up after the resize, since that may move the elements to other memory.
        TPSVariantIFC e = ElementRef(ref, i);
        if (!e.Dta) throw Exception("CountElements: the result is not an ElementCountArray");
        // A plain byte copy is enough: the element is two integers, with no string or array whose
        // references would need counting, and its size was checked above.
        std::memcpy(e.Dta, &counts[i], sizeof(ElementCount));
    }
}

// One handler maker per routine: the C++ signature of the script heading,
// and the routine it calls. The context is captured by address; it
// outlives the handlers.
#define QM_BINDER(Name, Sig, ...)                         \
    ScriptApiHandler Bind##Name(Ctx& context) {           \
        [[maybe_unused]] Ctx* ctx = &context;             \
        return BindNative<Sig>(__VA_ARGS__);              \
    }

// In the signatures below, a var parameter of a simple type becomes a C++ reference, an array of
// integer an OpenArray, and a record or record array a NativeVarRef or NativeValueRef that the
// lambda checks itself. A signature must agree with its heading in Functions in order and kind of
// parameters. Routines that already have a fitting C++ signature are given by name, the others
// through a lambda that adapts the arguments.
QM_BINDER(Mess, void(std::string_view), [](std::string_view s) { Mess(s); })
QM_BINDER(Messi, void(std::string_view, OpenArray<int32_t>),
          [](std::string_view s, OpenArray<int32_t> i) { Messi(s, IntsOf(i)); })
QM_BINDER(CE, int32_t(int32_t), CE)
QM_BINDER(GE, int32_t(int32_t), GE)
QM_BINDER(EnsureRange, int32_t(int32_t, int32_t, int32_t), ScriptEnsureRange)
QM_BINDER(InRange, bool(int32_t, int32_t, int32_t), ScriptInRange)
QM_BINDER(Min, int32_t(int32_t, int32_t), ScriptMin)
QM_BINDER(Max, int32_t(int32_t, int32_t), ScriptMax)
QM_BINDER(Random, int32_t(int32_t, int32_t), ScriptRandom)
QM_BINDER(MinIntValue, int32_t(OpenArray<int32_t>), [](OpenArray<int32_t> d) { return ScriptMinIntValue(IntsOf(d)); })
QM_BINDER(MaxIntValue, int32_t(OpenArray<int32_t>), [](OpenArray<int32_t> d) { return ScriptMaxIntValue(IntsOf(d)); })
QM_BINDER(FindCE, int32_t(std::string_view), FindCE)
QM_BINDER(FindGE, int32_t(std::string_view), FindGE)
QM_BINDER(LoadLevel, bool(int32_t, NativeVarRef, NativeVarRef), [ctx](int32_t nr, NativeVarRef l, NativeVarRef e) {
    // Both arguments are checked before LoadLevel is entered, so a wrong type raises while the
    // level and the element table are still untouched.
    return LoadLevel(*ctx, nr, LevelArg(l.Ref, "LoadLevel"), ElementsArg(e.Ref, "LoadLevel"));
})
QM_BINDER(ClearElement, void(NativeVarRef, int32_t), [ctx](NativeVarRef e, int32_t element) {
    // The context goes along because the routine may adopt the script's element table, which the
    // host releases when the run ends.
    ScriptClearElement(*ctx, ElementsArg(e.Ref, "ClearElement"), element);
})
QM_BINDER(IfThen, int32_t(bool, int32_t, int32_t), ScriptIfThen)
QM_BINDER(IntPower, long double(long double, int32_t), ScriptIntPower)
QM_BINDER(SetElement, void(int32_t, std::string_view), SetElement)
QM_BINDER(InputInt, bool(std::string, std::string, int32_t&, int32_t, int32_t),
          [ctx](std::string caption, std::string prompt, int32_t& value, int32_t lo, int32_t hi) {
              // The services are asked for at each call, not when the handler is made. The
              // reference to value lets the routine write straight into the script's variable.
              return InputInt(ctx->Services(), caption, prompt, value, lo, hi);
          })
QM_BINDER(InputQuery, bool(std::string, std::string, bool, std::string&),
          [ctx](std::string caption, std::string prompt, bool mask, std::string& value) {
              // The mask flag stands before the value, as in the script heading.
              return ScriptInputQuery(ctx->Services(), caption, prompt, mask, value);
          })
QM_BINDER(InputBool, bool(std::string, std::string, bool&),
          [ctx](std::string caption, std::string prompt, bool& value) {
              return InputBool(ctx->Services(), caption, prompt, value);
          })
QM_BINDER(Alert, void(std::string_view), [ctx](std::string_view s) { Alert(*ctx, s); })
QM_BINDER(CountElements, void(NativeVarRef, NativeValueRef, bool, bool),
          [](NativeVarRef result, NativeValueRef level, bool countsort, bool descendingorder) {
              // The counts are complete before the script's array is touched, so a level of the
              // wrong type raises and leaves the array as it was. Result is an ordinary var
              // parameter here, since the heading declares a procedure.
              StoreElementCounts(result.Ref,
                                 CountElements(LevelArg(level.Ref, "CountElements"), countsort, descendingorder));
          })
#undef QM_BINDER

constexpr ScriptApiFunction Functions[] = {
    {"procedure Mess(const S: string);", "MESS", BindMess},
    {"procedure Messi(const S: String; const i: array of integer);", "MESSI", BindMessi},
    {"function CE(const i: integer): integer;", "CE", BindCE},
    {"function GE(const i: integer): integer;", "GE", BindGE},
    {"function EnsureRange(const AValue, AMin, AMax: Integer): Integer;", "ENSURERANGE", BindEnsureRange},
    {"function InRange(const AValue, AMin, AMax: Integer): Boolean;", "INRANGE", BindInRange},
    {"function Min(a, b: Integer): Integer;", "MIN", BindMin},
    {"function Max(a, b: Integer): Integer;", "MAX", BindMax},
    {"function Random(min, max: Integer): Integer;", "RANDOM", BindRandom},
    {"function MinIntValue(const Data: array of Integer): Integer;", "MININTVALUE", BindMinIntValue},
    {"function MaxIntValue(const Data: array of Integer): Integer;", "MAXINTVALUE", BindMaxIntValue},
    {"function FindCE(const CEname: string): Integer;", "FINDCE", BindFindCE},
    {"function FindGE(const GEname: string): Integer;", "FINDGE", BindFindGE},
    {"function LoadLevel(const LevelNumber: Integer; var level: LevelInfo; var elements: ElemInfoArr): Boolean;",
     "LOADLEVEL", BindLoadLevel},
    {"procedure ClearElement(var elements: ElemInfoArr; element: integer);", "CLEARELEMENT", BindClearElement},
    {"function IfThen(val:boolean; const iftrue, iffalse:integer): integer;", "IFTHEN", BindIfThen},
    {"function IntPower(base: extended; const exponent : Integer): extended;", "INTPOWER", BindIntPower},
    {"procedure SetElement(element: integer; hexdata: string);", "SETELEMENT", BindSetElement},
    {"function InputInt(const ACaption, APrompt: string; var AValue: Integer; const Min, Max: Integer): Boolean;",
     "INPUTINT", BindInputInt},
    {"function InputQuery(const ACaption, APrompt : String; MaskInput : Boolean; var Value : String) : Boolean;",
     "INPUTQUERY", BindInputQuery},
    {"function InputBool(const ACaption, APrompt: string; var AValue: Boolean): Boolean;", "INPUTBOOL",
     BindInputBool},
    {"procedure Alert(const aMsg: string);", "ALERT", BindAlert},
    {"procedure CountElements(var Result: ElementCountArray; level: LevelInfo; countsort, descendingorder: "
     "boolean);",
     "COUNTELEMENTS", BindCountElements},
};

}  // namespace

// The compiler's headings and the executer's handlers both come from this one table, so adding a
// row serves both sides. The table is static, so the span stays valid.
std::span<const ScriptApiFunction> ScriptApiFunctions() { return Functions; }

// The routines that only compute an Integer or a Boolean from Integers and
// Booleans: the engine's fast tier calls them directly.
constexpr struct {
    // Must equal a bind name in Functions: BindScriptApi skips a name it does not find without any
    // message, and the routine then keeps only its ordinary handler.
    std::string_view bindName;
    // The functions share one shape of three int32_t arguments, and the ones a routine does not
    // need are ignored. The letters give the result first and then the parameters, i for Integer
    // and b for Boolean: "ibii" for IFTHEN is an Integer from a Boolean and two Integers. Booleans
    // travel as numbers, hence c != 0 on the way in and the int32_t cast on the way out.
    TPSPureIntFunction function;
} PureFunctions[] = {
    {"MIN", {[](int32_t a, int32_t b, int32_t) { return ScriptMin(a, b); }, "iii"}},
    {"MAX", {[](int32_t a, int32_t b, int32_t) { return ScriptMax(a, b); }, "iii"}},
    {"CE", {[](int32_t i, int32_t, int32_t) { return CE(i); }, "ii"}},
    {"GE", {[](int32_t i, int32_t, int32_t) { return GE(i); }, "ii"}},
    {"ENSURERANGE", {[](int32_t v, int32_t lo, int32_t hi) { return ScriptEnsureRange(v, lo, hi); }, "iiii"}},
    {"INRANGE", {[](int32_t v, int32_t lo, int32_t hi) { return int32_t(ScriptInRange(v, lo, hi)); }, "biii"}},
    {"IFTHEN", {[](int32_t c, int32_t t, int32_t f) { return ScriptIfThen(c != 0, t, f); }, "ibii"}},
};

// Works in two passes, and the order is fixed: the direct functions are attached to the entries
// that the first pass registers. The ordinary handler stays in place beside them.
void BindScriptApi(TPSExec& exec, ScriptApiContext& context) {
    // Each handler made here holds the address of the context, not a copy of it.
    for (const ScriptApiFunction& f : Functions) exec.RegisterNativeFunction(f.bindName, f.makeHandler(context));
    // (On the routines just registered: the last under their names.)
    for (const auto& pure : PureFunctions)
        if (TPSNamedProc* proc = exec.LookupNamedProc(pure.bindName)) proc->PureInt = pure.function;
}

// The importer is left unused because these are plain routines, not classes; they go straight to
// the sender's executer, and a null importer makes no difference.
void ScriptApiBinding::HookExecImport1(TPSScript& sender, TPSRuntimeClassImporter*) {
    BindScriptApi(sender.Exec(), context_);
}
