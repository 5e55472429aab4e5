#include "script/vm/builtin_routines.h"

#include "core/exceptions.h"
#include "core/ps_utils.h"
#include "script/vm/arith_kernels.h"
#include "script/vm/class_importer.h"
#include "script/vm/native_binding.h"
#include "script/vm/run_errors.h"
#include "script/vm/set_routines.h"
#include "script/vm/variant.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

using namespace std::string_view_literals;

namespace {

// ---- helpers -------------------------------------------------------------------------------

// A length a script asked for, refused beyond what a built-in builds.
uint32_t checkedLength(int64_t length) {
    if (length <= 0) return 0;
    if (length > int64_t(MaxBuiltinStringLength)) throw EOutOfMemory();
    return uint32_t(length);
}

// A float result of a math routine: an invalid operation (a NaN made from
// a number, as the square root of -1 or the sine of infinity) is the
// floating-point fault the processor would have raised.
long double checkedFloat(long double argument, long double result) {
    if (FloatRoutineFails(argument, result)) throw EMathError("Invalid floating point operation");
    return result;
}

// The low 32 bits of a float already rounded to an integer; a value
// outside the 64-bit range (or NaN) cannot be converted at all.
int32_t low32OfIntegral(long double integral) {
    int32_t v;
    if (!IntegralToLow32(integral, v)) throw EMathError("Invalid floating point operation");
    return v;
}

// Custom handlers start here: the declaration must be the one the
// compiler writes for the routine and the stack must hold its items.
bool declared(TPSExec& exec, const TPSExternalProcRec& proc, TPSStack& stack, std::string_view modes) {
    if (proc.Decl != modes) {
        ReportDeclarationMismatch(exec, proc.Name);
        return false;
    }
    return stack.Count() >= modes.size() - 1 + (modes[0] ? 1 : 0);
}

// The var string parameter at a stack index: its data when the variable
// exists and is a string, else nullptr.
uint8_t* varStringAt(TPSStack& stack, int32_t index) {
    TPSVariantIFC r = ValueRefOfItem(stack.ItemAtIndex(index), true);
    if (!r.Dta || !r.aType || r.aType->BaseType != BaseTypeAString) return nullptr;
    return r.Dta;
}

bool reportOutOfStringRange(TPSExec& exec) {
    exec.ReportRuntimeErrorText(erCustomError, RuntimeMessageText(rps_outofstringrange));
    return false;
}

// ---- custom handlers -------------------------------------------------------------------------

constexpr std::string_view ModesSetNVariant = "\0\0\0"sv;  // (name, value)
constexpr std::string_view ModesGetNVariant = "\1\0"sv;    // (name): result
constexpr std::string_view ModesDelete = "\0\1\0\0"sv;     // (var s, from, count)
constexpr std::string_view ModesInsert = "\0\0\1\0"sv;     // (s, var s2, pos)
constexpr std::string_view ModesStrGet = "\1\1\0"sv;       // (var s, i): result
constexpr std::string_view ModesStrSet = "\0\0\0\1"sv;     // (c, i, var s)
constexpr std::string_view ModesSetLength = "\0\1\0"sv;    // (var s, n)
constexpr std::string_view ModesOneValue = "\1\0"sv;       // (value): result
// GetArrayLength, SetArrayLength and SizeOf take parameters that the
// compiler adds to their declarations itself; their image declarations
// carry only the mode bytes of the headings ("function getarraylength:
// integer;", "procedure setarraylength;", "function SizeOf: Longint;").
// The checks below compare those and count the added items separately.
constexpr std::string_view ModesGetArrayLength = "\1"sv;  // items: result, var arr
constexpr std::string_view ModesSetArrayLength = "\0"sv;  // items: var arr, n
constexpr std::string_view ModesSizeOf = "\1"sv;          // items: result, value
constexpr uint32_t AddedArrayParams = 2;                  // two items on the stack for each

// Positions below count from the top of the run stack: -1 is the top item.

bool setNotificationVariant(TPSExec& exec, TPSExternalProcRec& proc, TPSStack&, TPSStack& stack) {
    if (!declared(exec, proc, stack, ModesSetNVariant) || !exec.OnSetNVariant) return false;
    TPSVariantIFC value = ValueRefOfItem(stack.ItemAtIndex(-2), false);
    if (!value.Dta || !value.aType || value.aType->BaseType != BaseTypeVariant) return false;
    HString name = stack.ReadItemString(-1);
    exec.OnSetNVariant(exec, name.str(), VariantAt(value.Dta));
    return true;
}

bool getNotificationVariant(TPSExec& exec, TPSExternalProcRec& proc, TPSStack&, TPSStack& stack) {
    if (!declared(exec, proc, stack, ModesGetNVariant) || !exec.OnGetNVariant) return false;
    PPSVariant result = stack.ItemAtIndex(-1);
    if (!result->FType || result->FType->BaseType != BaseTypeVariant) return false;
    HString name = stack.ReadItemString(-2);
    Variant v = exec.OnGetNVariant(exec, name.str());
    VariantAt(ItemData(result)) = std::move(v);
    return true;
}

bool deleteChars(TPSExec& exec, TPSExternalProcRec& proc, TPSStack&, TPSStack& stack) {
    if (!declared(exec, proc, stack, ModesDelete)) return false;
    uint8_t* var = varStringAt(stack, -1);
    if (!var) return false;
    const int32_t from = stack.ReadItemInt32(-2);
    const int32_t count = stack.ReadItemInt32(-3);
    DeleteText(var, from, count);
    return true;
}

bool insertChars(TPSExec& exec, TPSExternalProcRec& proc, TPSStack&, TPSStack& stack) {
    if (!declared(exec, proc, stack, ModesInsert)) return false;
    uint8_t* var = varStringAt(stack, -2);
    if (!var) return false;
    HString source = stack.ReadItemString(-1);
    InsertText(var, source.view(), stack.ReadItemInt32(-3));
    return true;
}

bool stringCharAt(TPSExec& exec, TPSStack& stack, std::string_view text) {
    int32_t index = stack.ReadItemInt32(-3);
    if (index < 1 || uint32_t(index) > text.size()) return reportOutOfStringRange(exec);
    stack.WriteItemInt32(-1, static_cast<uint8_t>(text[size_t(index - 1)]));
    return true;
}

bool strGet(TPSExec& exec, TPSExternalProcRec& proc, TPSStack&, TPSStack& stack) {
    if (!declared(exec, proc, stack, ModesStrGet)) return false;
    uint8_t* var = varStringAt(stack, -2);
    if (!var) return false;
    HString text = HString::Share(LoadValue<StrHandle>(var));
    return stringCharAt(exec, stack, text.view());
}

bool strSet(TPSExec& exec, TPSExternalProcRec& proc, TPSStack&, TPSStack& stack) {
    if (!declared(exec, proc, stack, ModesStrSet)) return false;
    uint8_t* var = varStringAt(stack, -3);
    if (!var) return false;
    uint8_t c = static_cast<uint8_t>(stack.ReadItemUInt32(-1));
    int32_t index = stack.ReadItemInt32(-2);
    StrHandle h = LoadValue<StrHandle>(var);
    if (index < 1 || uint32_t(index) > StrLength(h)) return reportOutOfStringRange(exec);
    char* bytes = StrMakeUnique(&h);
    StoreValue(var, h);
    bytes[index - 1] = static_cast<char>(c);
    return true;
}

bool setStringLength(TPSExec& exec, TPSExternalProcRec& proc, TPSStack&, TPSStack& stack) {
    if (!declared(exec, proc, stack, ModesSetLength)) return false;
    uint8_t* var = varStringAt(stack, -1);
    if (!var) return false;
    uint32_t length = checkedLength(stack.ReadItemInt32(-2));
    StrHandle h = LoadValue<StrHandle>(var);
    StrSetLength(&h, length);
    StoreValue(var, h);
    return true;
}

bool assigned(TPSExec& exec, TPSExternalProcRec& proc, TPSStack&, TPSStack& stack) {
    if (!declared(exec, proc, stack, ModesOneValue)) return false;
    TPSVariantIFC value = ValueRefOfItem(stack.ItemAtIndex(-2), false);
    if (!value.Dta || !value.aType) return false;
    uint32_t width;
    switch (value.aType->BaseType) {
        case BaseTypeU8: case BaseTypeS8: width = 1; break;
        case BaseTypeU16: case BaseTypeS16: width = 2; break;
        case BaseTypeU32: case BaseTypeS32: case BaseTypeAString: case BaseTypePChar: case BaseTypeWString:
        case BaseTypeDynamicArray: case BaseTypeClass: case BaseTypeInterface:
            width = 4;
            break;
        default: return false;
    }
    bool any = false;
    for (uint32_t i = 0; i < width; ++i) any = any || value.Dta[i] != 0;
    stack.WriteItemInt32(-1, any ? 1 : 0);
    return true;
}

bool sizeOfValue(TPSExec& exec, TPSExternalProcRec& proc, TPSStack&, TPSStack& stack) {
    if (!declared(exec, proc, stack, ModesSizeOf) || stack.Count() < AddedArrayParams) return false;
    PPSVariant item = stack.ItemAtIndex(-2);
    stack.WriteItemInt32(-1, item->FType ? int32_t(item->FType->RealSize) : 0);
    return true;
}

bool getArrayLength(TPSExec& exec, TPSExternalProcRec& proc, TPSStack&, TPSStack& stack) {
    if (!declared(exec, proc, stack, ModesGetArrayLength) || stack.Count() < AddedArrayParams) return false;
    TPSVariantIFC arr = ValueRefOfItem(stack.ItemAtIndex(-2), true);
    if (!arr.Dta || !arr.aType || arr.aType->BaseType != BaseTypeDynamicArray) return false;
    stack.WriteItemInt32(-1, int32_t(DynArrayLength(arr.Dta, arr.aType)));
    return true;
}

bool setArrayLength(TPSExec& exec, TPSExternalProcRec& proc, TPSStack&, TPSStack& stack) {
    if (!declared(exec, proc, stack, ModesSetArrayLength) || stack.Count() < AddedArrayParams) return false;
    TPSVariantIFC arr = ValueRefOfItem(stack.ItemAtIndex(-1), true);
    if (!arr.Dta || !arr.aType || arr.aType->BaseType != BaseTypeDynamicArray) return false;
    ResizeDynArray(arr.Dta, arr.aType, stack.ReadItemInt32(-2));
    return true;
}

// ---- typed built-ins ---------------------------------------------------------------------------

HString text(std::string s) { return HString(std::string_view(s)); }

// A text that is no integer: recorded as the conversion error an
// EConvertError out of the routine gives (code, text and exception
// object), without throwing one. Scripts read numbers inside try
// statements in their loops, and a throw costs as much as a thousand
// instructions.
int32_t notAnInteger(TPSExec& exec, std::string_view text) {
    const std::string message = "'" + std::string(text) + "' is not a valid integer value";
    exec.ReportRuntimeError(erException, message, std::make_exception_ptr(EConvertError(message)));
    return 0;
}

int32_t strToInt(TPSExec& exec, HString s) {
    int32_t v;
    if (!TryTextToInteger(s.view(), v)) return notAnInteger(exec, s.view());
    return v;
}

int64_t strToInt64(TPSExec& exec, HString s) {
    int64_t v;
    if (!TryTextToInt64(s.view(), v)) return notAnInteger(exec, s.view());
    return v;
}

int32_t pos(HString sub, HString s) { return TextPos(sub.view(), s.view()); }

HString copy(HString s, int32_t from, int32_t count) {
    const std::string_view piece = TextCopy(s.view(), from, count);
    if (piece.size() == s.size()) return s;  // the whole string, shared
    return HString(piece);
}

HString replicate(char c, int32_t count) {
    uint32_t n = checkedLength(count);
    return text(std::string(n, c));
}

HString pad(std::string (*padder)(std::string_view, uint32_t), HString s, int32_t width) {
    if (width <= int64_t(s.size())) return s;
    return text(padder(s.view(), checkedLength(width)));
}

void raiseLastException(TPSExec& exec) {
    std::exception_ptr object = exec.TakeExceptionObject();
    const TPSErrorRecord& e = exec.LastError();
    std::string param = e.Param;
    exec.RecordException(e.ProcNo, e.Position, e.Code, param, std::move(object));
}

void raiseException(TPSExec& exec, int32_t code, HString param) {
    // Only the engine's own codes are raised as they are; anything else
    // (from a damaged image) still raises, as a custom error.
    TPSError error = code >= 0 && code < int32_t(TPSErrorCount) ? TPSError(code) : erCustomError;
    exec.ReportRuntimeErrorText(error, param.str());
}

// ---- the table --------------------------------------------------------------------------------

using Maker = TPSProcPtr (*)();

struct Entry {
    TPSBuiltinRoutine Info;
    Maker Make;
};

#define QM_TYPED(Sig, ...) []() -> TPSProcPtr { return BindNative<Sig>(__VA_ARGS__); }
#define QM_CUSTOM(fn) []() -> TPSProcPtr { return fn; }

const std::array<Entry, 51> Builtins = {{
    {{"!NOTIFICATIONVARIANTSET", 0, ModesSetNVariant, cdRegister}, QM_CUSTOM(setNotificationVariant)},
    {{"!NOTIFICATIONVARIANTGET", 1, ModesGetNVariant, cdRegister}, QM_CUSTOM(getNotificationVariant)},
    {{"INTTOSTR", 0, "\1\0"sv, cdRegister}, QM_TYPED(HString(int32_t), [](int32_t i) { return text(IntegerToText(i)); })},
    {{"STRTOINT", 1, "\1\0"sv, cdRegister}, QM_TYPED(int32_t(HString), strToInt)},
    {{"STRTOINTDEF", 2, "\1\0\0"sv, cdRegister},
     QM_TYPED(int32_t(HString, int32_t), [](HString s, int32_t def) { return TextToIntegerDef(s.view(), def); })},
    {{"POS", 3, "\1\0\0"sv, cdRegister}, QM_TYPED(int32_t(HString, HString), pos)},
    {{"COPY", 4, "\1\0\0\0"sv, cdRegister}, QM_TYPED(HString(HString, int32_t, int32_t), copy)},
    {{"DELETE", 5, ModesDelete, cdRegister}, QM_CUSTOM(deleteChars)},
    {{"INSERT", 6, ModesInsert, cdRegister}, QM_CUSTOM(insertChars)},
    {{"STRGET", 7, ModesStrGet, cdRegister}, QM_CUSTOM(strGet)},
    {{"STRSET", 8, ModesStrSet, cdRegister}, QM_CUSTOM(strSet)},
    {{"UPPERCASE", 10, "\1\0"sv, cdRegister},
     QM_TYPED(HString(HString), [](HString s) { return text(AsciiUpperCase(s.view())); })},
    {{"LOWERCASE", 11, "\1\0"sv, cdRegister},
     QM_TYPED(HString(HString), [](HString s) { return text(AsciiLowerCase(s.view())); })},
    {{"TRIM", 12, "\1\0"sv, cdRegister}, QM_TYPED(HString(HString), [](HString s) { return text(TrimBlanks(s.view())); })},
    {{"LENGTH", 13, "\1\0"sv, cdRegister}, QM_TYPED(int32_t(HString), [](HString s) { return int32_t(s.size()); })},
    {{"SETLENGTH", 14, ModesSetLength, cdRegister}, QM_CUSTOM(setStringLength)},
    {{"SIN", 15, "\1\0"sv, cdRegister},
     QM_TYPED(long double(long double), [](long double e) { return checkedFloat(e, std::sin(e)); })},
    {{"COS", 16, "\1\0"sv, cdRegister},
     QM_TYPED(long double(long double), [](long double e) { return checkedFloat(e, std::cos(e)); })},
    {{"SQRT", 17, "\1\0"sv, cdRegister},
     QM_TYPED(long double(long double), [](long double e) { return checkedFloat(e, std::sqrt(e)); })},
    // Ties go to the even neighbour, as the processor's default rounding does.
    {{"ROUND", 18, "\1\0"sv, cdRegister},
     QM_TYPED(int32_t(long double), [](long double e) { return low32OfIntegral(std::rint(e)); })},
    {{"TRUNC", 19, "\1\0"sv, cdRegister},
     QM_TYPED(int32_t(long double), [](long double e) { return low32OfIntegral(std::trunc(e)); })},
    {{"INT", 20, "\1\0"sv, cdRegister}, QM_TYPED(long double(long double), [](long double e) { return std::trunc(e); })},
    {{"PI", 21, "\1"sv, cdRegister}, QM_TYPED(long double(), [] { return std::numbers::pi_v<long double>; })},
    {{"ABS", 22, "\1\0"sv, cdRegister}, QM_TYPED(long double(long double), [](long double e) { return std::fabs(e); })},
    {{"STRTOFLOAT", 23, "\1\0"sv, cdRegister},
     QM_TYPED(long double(HString), [](HString s) { return TextToFloat(s.view()); })},
    {{"FLOATTOSTR", 24, "\1\0"sv, cdRegister},
     QM_TYPED(HString(long double), [](long double e) { return text(FloatToGeneralText(e)); })},
    {{"PADL", 25, "\1\0\0"sv, cdRegister},
     QM_TYPED(HString(HString, int32_t), [](HString s, int32_t w) { return pad(PadLeftBlanks, s, w); })},
    {{"PADR", 26, "\1\0\0"sv, cdRegister},
     QM_TYPED(HString(HString, int32_t), [](HString s, int32_t w) { return pad(PadRightBlanks, s, w); })},
    {{"PADZ", 27, "\1\0\0"sv, cdRegister},
     QM_TYPED(HString(HString, int32_t), [](HString s, int32_t w) { return pad(PadLeftZeros, s, w); })},
    {{"REPLICATE", 28, "\1\0\0"sv, cdRegister}, QM_TYPED(HString(char, int32_t), replicate)},
    {{"STRINGOFCHAR", 28, "\1\0\0"sv, cdRegister}, QM_TYPED(HString(char, int32_t), replicate)},
    {{"!ASSIGNED", 29, ModesOneValue, cdRegister}, QM_CUSTOM(assigned)},
    {{"UNASSIGNED", -1, "\1"sv, cdRegister}, QM_TYPED(Variant(), [] { return Variant(); })},
    {{"VARISEMPTY", -1, "\1\0"sv, cdRegister}, QM_TYPED(bool(const Variant&), [](const Variant& v) { return v.IsEmpty(); })},
    {{"NULL", -1, "\1"sv, cdRegister}, QM_TYPED(Variant(), [] { return Variant::Null(); })},
    {{"VARISNULL", -1, "\1\0"sv, cdRegister}, QM_TYPED(bool(const Variant&), [](const Variant& v) { return v.IsNull(); })},
    {{"VARTYPE", -1, "\1\0"sv, cdRegister},
     QM_TYPED(uint16_t(const Variant&), [](const Variant& v) { return v.VarType(); })},
    {{"GETARRAYLENGTH", 0, ModesGetArrayLength, cdRegister}, QM_CUSTOM(getArrayLength)},
    {{"SETARRAYLENGTH", 0, ModesSetArrayLength, cdRegister}, QM_CUSTOM(setArrayLength)},
    {{"RAISELASTEXCEPTION", 30, "\0"sv, cdRegister}, QM_TYPED(void(), raiseLastException)},
    {{"RAISEEXCEPTION", 31, "\0\0\0"sv, cdRegister}, QM_TYPED(void(int32_t, HString), raiseException)},
    {{"EXCEPTIONTYPE", 32, "\1"sv, cdRegister},
     QM_TYPED(int32_t(), [](TPSExec& e) { return int32_t(e.ExceptionCode()); })},
    {{"EXCEPTIONPARAM", 33, "\1"sv, cdRegister},
     QM_TYPED(HString(), [](TPSExec& e) { return HString(std::string_view(e.ExceptionString())); })},
    {{"EXCEPTIONPROC", 34, "\1"sv, cdRegister}, QM_TYPED(uint32_t(), [](TPSExec& e) { return e.ExceptionProcNo(); })},
    {{"EXCEPTIONPOS", 35, "\1"sv, cdRegister}, QM_TYPED(uint32_t(), [](TPSExec& e) { return e.ExceptionPos(); })},
    {{"EXCEPTIONTOSTRING", 36, "\1\0\0"sv, cdRegister},
     QM_TYPED(HString(int32_t, HString), [](int32_t code, HString p) { return text(ExceptionCodeText(code, p.view())); })},
    {{"ANSIUPPERCASE", 37, "\1\0"sv, cdRegister},
     QM_TYPED(HString(HString), [](HString s) { return text(Latin1UpperCase(s.view())); })},
    {{"ANSILOWERCASE", 38, "\1\0"sv, cdRegister},
     QM_TYPED(HString(HString), [](HString s) { return text(Latin1LowerCase(s.view())); })},
    {{"STRTOINT64", 39, "\1\0"sv, cdRegister}, QM_TYPED(int64_t(HString), strToInt64)},
    {{"INT64TOSTR", 40, "\1\0"sv, cdRegister},
     QM_TYPED(HString(int64_t), [](int64_t i) { return text(std::to_string(i)); })},
    {{"SIZEOF", 41, ModesSizeOf, cdRegister}, QM_CUSTOM(sizeOfValue)},
}};

#undef QM_TYPED
#undef QM_CUSTOM

const std::array<TPSBuiltinRoutine, Builtins.size()> BuiltinInfos = [] {
    std::array<TPSBuiltinRoutine, Builtins.size()> infos{};
    for (size_t i = 0; i < Builtins.size(); ++i) infos[i] = Builtins[i].Info;
    return infos;
}();

}  // namespace

std::span<const TPSBuiltinRoutine> BuiltinRoutines() { return BuiltinInfos; }

bool IsBuiltinBinding(std::string_view name, const TPSProcPtr& binding) {
    using Plain = bool (*)(TPSExec&, TPSExternalProcRec&, TPSStack&, TPSStack&);
    for (const Entry& e : Builtins) {
        if (e.Info.Name != name) continue;
        const TPSProcPtr own = e.Make();
        if (!binding || binding.target_type() != own.target_type()) return false;
        if (const Plain* f = own.target<Plain>()) return *binding.target<Plain>() == *f;
        return true;
    }
    return false;
}

void RegisterBuiltins(TPSExec& exec) {
    for (const Entry& e : Builtins)
        exec.RegisterNamedProc(e.Info.Name, e.Make(), 0, static_cast<uintptr_t>(static_cast<uint32_t>(e.Info.Number)),
                               e.Info.Convention);
    // Interface method calls ("intf:" imports) go with the built-ins.
    RegisterInterfaceImportHandler(exec);
}

std::string ExceptionCodeText(int32_t code, std::string_view param) {
    if (code >= 0 && code <= 255) return ErrorText(uint8_t(code), param);
    return std::string(RuntimeMessageText(rps_unknownerror)) + " (" + std::to_string(code) + ")";
}

std::string Latin1UpperCase(std::string_view text) {
    std::string out(text);
    for (char& ch : out) {
        auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) ch = static_cast<char>(c - 0x20);
    }
    return out;
}

std::string Latin1LowerCase(std::string_view text) {
    std::string out(text);
    for (char& ch : out) {
        auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) ch = static_cast<char>(c + 0x20);
    }
    return out;
}

int32_t TextPos(std::string_view sub, std::string_view s) {
    if (sub.empty()) return 0;
    const size_t at = s.find(sub);
    return at == std::string_view::npos ? 0 : int32_t(at + 1);
}

std::string_view TextCopy(std::string_view s, int32_t from, int32_t count) {
    const int64_t length = int64_t(s.size());
    const int64_t start = std::max<int64_t>(from, 1) - 1;  // a start before the string begins at its first character
    if (start >= length || count <= 0) return {};
    const int64_t n = std::min<int64_t>(count, length - start);
    return s.substr(size_t(start), size_t(n));
}

void InsertText(uint8_t* var, std::string_view source, int32_t at) {
    if (source.empty()) return;
    StrHandle h = LoadValue<StrHandle>(var);
    const int64_t length = StrLength(h);
    checkedLength(length + int64_t(source.size()));
    // A position before the string inserts at its start, one after its end appends.
    const size_t pos = size_t(std::clamp<int64_t>(at, 1, length + 1) - 1);
    // The text may be inserted into itself: keep a copy of it before the
    // string is grown (which may move it).
    std::string own;
    const auto data = h != 0 ? reinterpret_cast<uintptr_t>(StrView(h).data()) : 0;
    const auto from = reinterpret_cast<uintptr_t>(source.data());
    if (data != 0 && from >= data && from <= data + uintptr_t(length)) source = own.assign(source);
    // The string grows where it lies when no one else holds it.
    char* chars = StrSetLength(&h, uint32_t(length + int64_t(source.size())));
    std::memmove(chars + pos + source.size(), chars + pos, size_t(length) - pos);
    std::memcpy(chars + pos, source.data(), source.size());
    StoreValue(var, h);
}

void DeleteText(uint8_t* var, int32_t from, int32_t count) {
    StrHandle h = LoadValue<StrHandle>(var);
    const int64_t length = StrLength(h);
    // Nothing happens for a start outside the string or a count below 1.
    if (from < 1 || from > length || count <= 0) return;
    const int64_t n = std::min<int64_t>(count, length - from + 1);
    // The characters after the deleted ones move down where they lie when no
    // one else holds the string; a shared string is copied first.
    char* chars = StrMakeUnique(&h);
    std::memmove(chars + from - 1, chars + from - 1 + n, size_t(length - (from - 1) - n));
    StrSetLength(&h, uint32_t(length - n));
    StoreValue(var, h);
}

bool IntegralToLow32(long double integral, int32_t& low) {
    constexpr long double Limit = 9223372036854775808.0L;  // 2^63
    if (!(integral >= -Limit && integral < Limit)) return false;
    // (An integral value: the conversion of the current rounding mode is exact
    // and needs no switch to truncation.)
    low = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(IntegralToInt64(integral))));
    return true;
}
