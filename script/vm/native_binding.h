// Native routines: how a C++ routine of the host (the program's script API,
// the standard libraries, members of native classes) is bound to a script
// routine and called with the script's values.
//
// A script calls a native routine like one of its own procedures. The
// caller leaves the parameters on top of the run stack: for a function the
// result variable is the top item, the first parameter lies below it and
// the last parameter lowest; for a method the Self item sits between the
// first parameter and the result. A var (or out) parameter is a pointer
// item to the variable. The routine record's declaration is its
// parameter-mode text: one byte 1/0 for "has a result", then one byte per
// parameter in declaration order, 1 for var/out and 0 for value/const.
//
// Binding is typed. BindNative<R(Args...)>(callable) makes the call handler
// from a C++ signature; every call then
//   1. checks the declaration against the signature (result, parameter
//      count, var flags) - a routine declared differently from how it was
//      bound is never called;
//   2. checks the calling convention and the marshalling rules below on the
//      actual script values (a refused call calls nothing);
//   3. reads each argument by its C++ type (converting as the typed reads
//      of value_stack.h do), calls the callable, writes the var parameters
//      back and stores the result with the typed writes.
// Refusals make the handler return false, which the execution loop records
// as erCouldNotCallProc. Exceptions thrown by the callable (our own
// exception hierarchy, core/exceptions.h) pass through the handler, after
// everything it took is released, to the caller, which records them as the
// engine's errors; nothing is written back then.
//
// The calling convention is metadata here: no routine is called through a
// machine-level call layer. It still decides what the engine accepts, as
// it did when the words were laid out for the processor: cdSafeCall and
// unknown values register nothing (TPSExec::RegisterNativeFunction), and
// some result kinds are refused under some conventions
// (NativeResultAllowed).
//
// C++ parameter types a bound callable may take, and what they accept:
//   value parameters  int8_t uint8_t int16_t uint16_t int32_t uint32_t
//                     int64_t bool char (Char) char16_t (WideChar) float
//                     double long double HString std::string
//                     std::string_view (valid during the call) HWideString
//                     std::u16string Variant (const Variant&: a Variant
//                     argument is passed in place, any other value is
//                     converted) NativeObject (a class reference)
//                     NativeValueRef (any value, unconverted)
//                     OpenArray<T> (array parameters, elements read as T)
//                     ArrayOfConst (array of const)
//   var parameters    T& for each value type above except the views and
//                     references (read before the call, written back after
//                     it); Variant& (in place; the variable must be a
//                     Variant); NativeVarRef (any variable, unconverted);
//                     VarOpenArray<T> (elements written in place)
// Result types: void and the value types above except the views, arrays
// and references. A callable may also take TPSExec& before its script
// parameters; it is not part of the script's declaration. Methods
// (BindNativeMethod, BindNativeObjectMethod) get the Self object as a
// NativeObject after that and before the script parameters.
//
// A host routine, registered while its script heading is declared to the
// compiler as "function CountOf(s: string; var n: Integer): Boolean;":
//   RegisterNativeRoutine<bool(HString, int32_t&)>(exec, "CountOf",
//       [](HString s, int32_t& n) { n = int32_t(s.size()); return n > 0; });
#pragma once

#include "core/exceptions.h"
#include "core/handle_tables.h"
#include "core/string_store.h"
#include "core/wide_string_store.h"
#include "script/vm/executer.h"
#include "script/vm/script_variants.h"
#include "script/vm/value_stack.h"
#include "script/vm/value_storage.h"
#include "script/vm/variant.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// ---- value references of stack items ------------------------------------------------

// The item's value (nil item: an empty reference). An item of a pointer
// type gives the pointer's target instead (one level; no target: nil data).
TPSVariantIFC ValueRefOfItem(PPSVariant item, bool varParam);
// A reference whose type is a pointer type is replaced by the pointer's
// target (nil data when it has none); any other reference is returned as
// it is.
TPSVariantIFC ResolveValueRef(const TPSVariantIFC& ref);
// Field n of a record reference; empty for other types and n out of range.
TPSVariantIFC FieldRef(const TPSVariantIFC& ref, uint32_t n);
// Element n of a dynamic or static array reference; empty for other types
// and n outside 0 .. count - 1.
TPSVariantIFC ElementRef(const TPSVariantIFC& ref, uint32_t n);
// Element count of a dynamic or static array reference; 0 for anything else.
uint32_t ArrayRefLength(const TPSVariantIFC& ref);
// The compiler's type of an open-array parameter: a dynamic array whose
// export name begins with "!OPENARRAY".
bool IsOpenArrayType(const TPSTypeRec* type);

// ---- marshalling rules ----------------------------------------------------------------

// Conventions a native routine may be called with (register, pascal,
// cdecl, stdcall, safecall); registration accepts only the first four.
constexpr bool IsKnownConvention(uint8_t convention) { return convention <= cdSafeCall; }

// Whether a resolved argument reference may be passed. Both need data and
// a type. By reference: every kind but Pointer, PChar, ProcPtr, the return
// address and code 15 (the engine has no variable address to give for
// those). By value: every kind but Pointer, the return address and code 15.
bool NativeArgumentAllowed(const TPSVariantIFC& ref);

// Whether a function result of the type can be returned under the
// convention (the result reference must have data):
//   U8 S8 AChar U16 S16 WChar U32 S32 Class PChar S64 Single Double
//   Extended AString Record Variant Interface   every convention
//   DynamicArray WString                        not pascal
//   Currency Set StaticArray                    register only
//   Pointer ProcPtr ReturnAddress 15            never
// Safecall returns every result through a reference, so it takes every
// kind but Pointer, PChar, ProcPtr, the return address and code 15.
bool NativeResultAllowed(const TPSVariantIFC& result, TPSCallingConvention convention);

// ---- the frame of one call ------------------------------------------------------------

// The most parameters a routine may declare (its mode text is a counted
// string of at most 255 bytes, one of which is the result flag).
constexpr size_t MaxNativeParams = 254;

// Locates the items of one native call on the run stack and checks them
// before anything is read: the mode text must be a valid one with
// params.size() parameters, the stack must hold every item, the
// convention must be known, every argument must pass
// NativeArgumentAllowed and a result NativeResultAllowed. params[0] is the
// first parameter; every reference is resolved (ResolveValueRef) and
// carries its var flag. With withSelf the item between the parameters and
// the result is returned in *self. False: refused.
bool PrepareNativeFrame(TPSStack& stack, std::string_view modeText, TPSCallingConvention convention, bool withSelf,
                        std::span<TPSVariantIFC> params, TPSVariantIFC& result, PPSVariant* self);

// The same for callers that learn the parameter count from the mode text
// (the class importer's handlers).
struct TPSNativeFrame {
    std::vector<TPSVariantIFC> Params;  // entry 0 is the first parameter
    TPSVariantIFC Result;               // empty without a result
    PPSVariant Self = nullptr;          // only with withSelf
    bool HasResult = false;
};
bool ReadNativeFrame(TPSStack& stack, std::string_view modeText, TPSCallingConvention convention, bool withSelf,
                     TPSNativeFrame& frame);

// Records erCouldNotCallProc naming the routine whose declaration does not
// match its binding.
void ReportDeclarationMismatch(TPSExec& exec, std::string_view routineName);

// ---- argument types of bound callables ------------------------------------------------------

// A class reference argument or result; Resolve gives the registered object.
struct NativeObject {
    ObjHandle Handle = 0;
    void* Resolve() const { return ObjResolve(Handle); }
    bool operator==(const NativeObject&) const = default;
};

// Any value or variable, passed as the engine's reference (resolved, with
// its var flag). The callable reads and writes it with the typed value
// access of value_stack.h or CopyValue.
struct NativeValueRef {
    TPSVariantIFC Ref;
};
struct NativeVarRef {
    TPSVariantIFC Ref;
};

// Where a method's Self comes from: the run-stack item between the
// parameters and the result (class members), or the routine record's
// object word (routines registered with an object, native method pointers).
enum class NativeSelf : uint8_t { None, StackItem, RecordWord };

namespace native_detail {

[[noreturn]] void ThrowTypeMismatch();
[[noreturn]] void ThrowOutOfRange();

// Reads and writes one C++ type through the typed value access.
template <class T>
struct Codec;

#define QM_NATIVE_INT_CODEC(T, ReadFn, WriteFn, WriteType)                                      \
    template <>                                                                                  \
    struct Codec<T> {                                                                            \
        static T Read(const uint8_t* d, const TPSTypeRec* t) { return static_cast<T>(ReadFn(d, t)); } \
        static void Write(TPSExec&, uint8_t* d, const TPSTypeRec* t, const T& v) {              \
            bool ok = true;                                                                      \
            WriteFn(d, t, ok, static_cast<WriteType>(v));                                        \
            if (!ok) ThrowTypeMismatch();                                                        \
        }                                                                                        \
    };
QM_NATIVE_INT_CODEC(int8_t, ReadInt32Value, WriteInt32Value, int32_t)
QM_NATIVE_INT_CODEC(int16_t, ReadInt32Value, WriteInt32Value, int32_t)
QM_NATIVE_INT_CODEC(int32_t, ReadInt32Value, WriteInt32Value, int32_t)
QM_NATIVE_INT_CODEC(uint8_t, ReadUInt32Value, WriteUInt32Value, uint32_t)
QM_NATIVE_INT_CODEC(uint16_t, ReadUInt32Value, WriteUInt32Value, uint32_t)
QM_NATIVE_INT_CODEC(uint32_t, ReadUInt32Value, WriteUInt32Value, uint32_t)
QM_NATIVE_INT_CODEC(char16_t, ReadUInt32Value, WriteUInt32Value, uint32_t)
QM_NATIVE_INT_CODEC(int64_t, ReadInt64Value, WriteInt64Value, int64_t)
QM_NATIVE_INT_CODEC(float, ReadFloatValue, WriteFloatValue, long double)
QM_NATIVE_INT_CODEC(double, ReadFloatValue, WriteFloatValue, long double)
QM_NATIVE_INT_CODEC(long double, ReadFloatValue, WriteFloatValue, long double)
#undef QM_NATIVE_INT_CODEC

template <>
struct Codec<bool> {
    static bool Read(const uint8_t* d, const TPSTypeRec* t) { return ReadUInt32Value(d, t) != 0; }
    static void Write(TPSExec&, uint8_t* d, const TPSTypeRec* t, bool v) {
        bool ok = true;
        WriteUInt32Value(d, t, ok, v ? 1u : 0u);
        if (!ok) ThrowTypeMismatch();
    }
};
// Char: the low byte of the value's code.
template <>
struct Codec<char> {
    static char Read(const uint8_t* d, const TPSTypeRec* t) {
        return static_cast<char>(static_cast<uint8_t>(ReadUInt32Value(d, t)));
    }
    static void Write(TPSExec&, uint8_t* d, const TPSTypeRec* t, char v) {
        bool ok = true;
        WriteUInt32Value(d, t, ok, static_cast<uint8_t>(v));
        if (!ok) ThrowTypeMismatch();
    }
};
template <>
struct Codec<HString> {
    static HString Read(const uint8_t* d, const TPSTypeRec* t) { return ReadStringValue(d, t); }
    static void Write(TPSExec&, uint8_t* d, const TPSTypeRec* t, const HString& v) {
        bool ok = true;
        WriteStringValue(d, t, ok, v.handle());
        if (!ok) ThrowTypeMismatch();
    }
};
template <>
struct Codec<std::string> {
    static std::string Read(const uint8_t* d, const TPSTypeRec* t) { return ReadStringValue(d, t).str(); }
    static void Write(TPSExec& e, uint8_t* d, const TPSTypeRec* t, const std::string& v) {
        Codec<HString>::Write(e, d, t, HString(std::string_view(v)));
    }
};
template <>
struct Codec<HWideString> {
    static HWideString Read(const uint8_t* d, const TPSTypeRec* t) {
        return HWideString::Adopt(ReadWideStringValue(d, t));
    }
    static void Write(TPSExec&, uint8_t* d, const TPSTypeRec* t, const HWideString& v) {
        bool ok = true;
        WriteWideStringValue(d, t, ok, v.handle());
        if (!ok) ThrowTypeMismatch();
    }
};
template <>
struct Codec<std::u16string> {
    static std::u16string Read(const uint8_t* d, const TPSTypeRec* t) { return Codec<HWideString>::Read(d, t).str(); }
    static void Write(TPSExec& e, uint8_t* d, const TPSTypeRec* t, const std::u16string& v) {
        Codec<HWideString>::Write(e, d, t, HWideString(std::u16string_view(v)));
    }
};
template <>
struct Codec<NativeObject> {
    static NativeObject Read(const uint8_t* d, const TPSTypeRec* t) { return {ReadObjectValue(d, t)}; }
    static void Write(TPSExec&, uint8_t* d, const TPSTypeRec* t, const NativeObject& v) {
        WriteObjectValue(d, t, v.Handle);
    }
};
// A variant result or var parameter: a Variant variable takes it as it
// is, any other variable by the assignment's conversion.
template <>
struct Codec<Variant> {
    static Variant Read(const uint8_t* d, const TPSTypeRec* t) {
        if (t && t->BaseType == BaseTypeVariant) return VariantAt(d);
        Variant v;
        if (!ValueToVariant(d, t, v)) ThrowTypeMismatch();
        return v;
    }
    static void Write(TPSExec& e, uint8_t* d, const TPSTypeRec* t, const Variant& v);
};

template <class T>
concept HasCodec = requires { Codec<T>::Read(nullptr, nullptr); };

}  // namespace native_detail

// An open-array (or any array) parameter, elements read as T.
template <class T>
class OpenArray {
public:
    explicit OpenArray(const TPSVariantIFC& ref) : ref_(ref), size_(ArrayRefLength(ref)) {}
    uint32_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Element i converted to T; Exception("Out Of Range") for i >= size().
    T operator[](uint32_t i) const {
        TPSVariantIFC e = Element(i);
        return native_detail::Codec<T>::Read(e.Dta, e.aType);
    }
    TPSVariantIFC Element(uint32_t i) const {
        TPSVariantIFC e = ElementRef(ref_, i);
        if (!e.Dta) native_detail::ThrowOutOfRange();
        return e;
    }
    const TPSVariantIFC& Ref() const { return ref_; }

private:
    TPSVariantIFC ref_;
    uint32_t size_;
};

// A var open-array parameter: elements are written in place.
template <class T>
class VarOpenArray : public OpenArray<T> {
public:
    VarOpenArray(TPSExec& exec, const TPSVariantIFC& ref) : OpenArray<T>(ref), exec_(&exec) {}
    void Set(uint32_t i, const T& value) {
        TPSVariantIFC e = this->Element(i);
        native_detail::Codec<T>::Write(*exec_, e.Dta, e.aType, value);
    }

private:
    TPSExec* exec_;
};

// An array of const parameter: every element is a pointer to the actual
// argument; operator[] gives the argument itself (an empty reference for a
// nil element). A var array of const reaches the arguments in place.
class ArrayOfConst {
public:
    explicit ArrayOfConst(const TPSVariantIFC& ref) : ref_(ref), size_(ArrayRefLength(ref)) {}
    uint32_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    TPSVariantIFC operator[](uint32_t i) const;

private:
    TPSVariantIFC ref_;
    uint32_t size_;
};

namespace native_detail {

// How one C++ parameter type takes its argument: IsVar (the mode byte it
// needs), Accepts (checked before anything is read), Read (into a holder
// that lives for the call), Pass (what the callable gets) and WriteBack.
template <class T>
struct Arg;

template <HasCodec T>
struct Arg<T> {
    static constexpr bool IsVar = false;
    using Holder = T;
    static bool Accepts(const TPSVariantIFC&) { return true; }
    static Holder Read(TPSExec&, const TPSVariantIFC& r) { return Codec<T>::Read(r.Dta, r.aType); }
    static T Pass(Holder& h) { return std::move(h); }
    static void WriteBack(TPSExec&, const TPSVariantIFC&, Holder&) {}
};
template <HasCodec T>
struct Arg<const T&> : Arg<T> {
    static const T& Pass(typename Arg<T>::Holder& h) { return h; }
};
template <HasCodec T>
struct Arg<T&> {
    static constexpr bool IsVar = true;
    using Holder = T;
    static bool Accepts(const TPSVariantIFC&) { return true; }
    static Holder Read(TPSExec&, const TPSVariantIFC& r) { return Codec<T>::Read(r.Dta, r.aType); }
    static T& Pass(Holder& h) { return h; }
    static void WriteBack(TPSExec& e, const TPSVariantIFC& r, Holder& h) { Codec<T>::Write(e, r.Dta, r.aType, h); }
};
// A value Variant: a Variant argument in place, anything else converted.
struct VariantHolder {
    Variant Converted;
    const Variant* InPlace = nullptr;
    const Variant& Get() const { return InPlace ? *InPlace : Converted; }
};
template <>
struct Arg<const Variant&> {
    static constexpr bool IsVar = false;
    using Holder = VariantHolder;
    static bool Accepts(const TPSVariantIFC&) { return true; }
    static Holder Read(TPSExec&, const TPSVariantIFC& r) {
        Holder h;
        if (r.aType->BaseType == BaseTypeVariant)
            h.InPlace = &VariantAt(r.Dta);
        else if (!ValueToVariant(r.Dta, r.aType, h.Converted))
            ThrowTypeMismatch();
        return h;
    }
    static const Variant& Pass(Holder& h) { return h.Get(); }
    static void WriteBack(TPSExec&, const TPSVariantIFC&, Holder&) {}
};
template <>
struct Arg<Variant> : Arg<const Variant&> {
    static Variant Pass(Holder& h) { return h.Get(); }
};
// A var Variant is the variable itself.
template <>
struct Arg<Variant&> {
    static constexpr bool IsVar = true;
    using Holder = Variant*;
    static bool Accepts(const TPSVariantIFC& r) { return r.aType->BaseType == BaseTypeVariant; }
    static Holder Read(TPSExec&, const TPSVariantIFC& r) { return &VariantAt(r.Dta); }
    static Variant& Pass(Holder& h) { return *h; }
    static void WriteBack(TPSExec&, const TPSVariantIFC&, Holder&) {}
};
template <>
struct Arg<std::string_view> {
    static constexpr bool IsVar = false;
    using Holder = HString;
    static bool Accepts(const TPSVariantIFC&) { return true; }
    static Holder Read(TPSExec&, const TPSVariantIFC& r) { return ReadStringValue(r.Dta, r.aType); }
    static std::string_view Pass(Holder& h) { return h.view(); }
    static void WriteBack(TPSExec&, const TPSVariantIFC&, Holder&) {}
};
template <>
struct Arg<NativeValueRef> {
    static constexpr bool IsVar = false;
    using Holder = NativeValueRef;
    static bool Accepts(const TPSVariantIFC&) { return true; }
    static Holder Read(TPSExec&, const TPSVariantIFC& r) { return {r}; }
    static NativeValueRef Pass(Holder& h) { return h; }
    static void WriteBack(TPSExec&, const TPSVariantIFC&, Holder&) {}
};
template <>
struct Arg<NativeVarRef> {
    static constexpr bool IsVar = true;
    using Holder = NativeVarRef;
    static bool Accepts(const TPSVariantIFC&) { return true; }
    static Holder Read(TPSExec&, const TPSVariantIFC& r) { return {r}; }
    static NativeVarRef Pass(Holder& h) { return h; }
    static void WriteBack(TPSExec&, const TPSVariantIFC&, Holder&) {}
};

bool IsArrayRef(const TPSVariantIFC& r);
bool IsArrayOfConstRef(const TPSVariantIFC& r);

template <HasCodec T>
struct Arg<OpenArray<T>> {
    static constexpr bool IsVar = false;
    using Holder = OpenArray<T>;
    static bool Accepts(const TPSVariantIFC& r) { return IsArrayRef(r); }
    static Holder Read(TPSExec&, const TPSVariantIFC& r) { return Holder(r); }
    static const OpenArray<T>& Pass(Holder& h) { return h; }
    static void WriteBack(TPSExec&, const TPSVariantIFC&, Holder&) {}
};
template <HasCodec T>
struct Arg<const OpenArray<T>&> : Arg<OpenArray<T>> {};
template <HasCodec T>
struct Arg<VarOpenArray<T>> {
    static constexpr bool IsVar = true;
    using Holder = VarOpenArray<T>;
    static bool Accepts(const TPSVariantIFC& r) { return IsArrayRef(r); }
    static Holder Read(TPSExec& e, const TPSVariantIFC& r) { return Holder(e, r); }
    static VarOpenArray<T>& Pass(Holder& h) { return h; }
    static void WriteBack(TPSExec&, const TPSVariantIFC&, Holder&) {}
};
template <HasCodec T>
struct Arg<VarOpenArray<T>&> : Arg<VarOpenArray<T>> {};
template <>
struct Arg<ArrayOfConst> {
    static constexpr bool IsVar = false;
    using Holder = ArrayOfConst;
    static bool Accepts(const TPSVariantIFC& r) { return IsArrayOfConstRef(r); }
    static Holder Read(TPSExec&, const TPSVariantIFC& r) { return Holder(r); }
    static const ArrayOfConst& Pass(Holder& h) { return h; }
    static void WriteBack(TPSExec&, const TPSVariantIFC&, Holder&) {}
};
template <>
struct Arg<const ArrayOfConst&> : Arg<ArrayOfConst> {};

// Stores a callable's result.
template <class R>
void StoreResult(TPSExec& exec, const TPSVariantIFC& result, const R& value) {
    Codec<std::remove_cvref_t<R>>::Write(exec, result.Dta, result.aType, value);
}

// The mode text a signature needs.
template <class R, class... Args>
constexpr std::array<char, sizeof...(Args) + 1> ExpectedModeText() {
    return {char(std::is_void_v<R> ? 0 : 1), char(Arg<Args>::IsVar ? 1 : 0)...};
}

// Calls the callable, giving it the executer first when it takes one.
template <class F, class... A>
decltype(auto) Invoke(F& f, TPSExec& exec, A&&... args) {
    if constexpr (std::is_invocable_v<F&, TPSExec&, A...>)
        return f(exec, std::forward<A>(args)...);
    else
        return f(std::forward<A>(args)...);
}

template <bool WithSelf, class R, class... Args, class F, size_t... I>
bool CallWithFrame(TPSExec& exec, F& f, TPSStack& stack, std::span<TPSVariantIFC> params, const TPSVariantIFC& result,
                   NativeObject self, std::index_sequence<I...>) {
    if (!(Arg<Args>::Accepts(params[I]) && ...)) return false;
    // Braced initialisation reads the arguments from the first to the last.
    std::tuple<typename Arg<Args>::Holder...> holders{Arg<Args>::Read(exec, params[I])...};
    auto call = [&]() -> decltype(auto) {
        if constexpr (WithSelf)
            return Invoke(f, exec, self, Arg<Args>::Pass(std::get<I>(holders))...);
        else
            return Invoke(f, exec, Arg<Args>::Pass(std::get<I>(holders))...);
    };
    (void)self;
    // A callable that records a script error lets the error unwind to a
    // script handler, which may pop this call's items: then there is
    // nothing left to write to, and the loop goes on at the handler.
    const uint32_t frameCount = stack.Count();
    if constexpr (std::is_void_v<R>) {
        call();
        if (stack.Count() != frameCount) return true;
        (Arg<Args>::WriteBack(exec, params[I], std::get<I>(holders)), ...);
    } else {
        R value = call();
        if (stack.Count() != frameCount) return true;
        (Arg<Args>::WriteBack(exec, params[I], std::get<I>(holders)), ...);
        StoreResult(exec, result, value);
    }
    return true;
}

template <NativeSelf SelfFrom, class R, class... Args, class F>
bool CallBound(TPSExec& exec, F& f, std::string_view modeText, std::string_view name, TPSCallingConvention convention,
               uintptr_t selfWord, TPSStack& stack) {
    static constexpr auto expected = ExpectedModeText<R, Args...>();
    if (modeText != std::string_view(expected.data(), expected.size())) {
        ReportDeclarationMismatch(exec, name);
        return false;
    }
    constexpr bool onStack = SelfFrom == NativeSelf::StackItem;
    std::array<TPSVariantIFC, sizeof...(Args)> params{};
    TPSVariantIFC result;
    PPSVariant selfItem = nullptr;
    if (!PrepareNativeFrame(stack, modeText, convention, onStack, params, result, &selfItem)) return false;
    NativeObject self;
    if constexpr (onStack) {
        if (!selfItem->FType || selfItem->FType->BaseType != BaseTypeClass) return false;
        self.Handle = LoadValue<ObjHandle>(ItemData(selfItem));
    } else if constexpr (SelfFrom == NativeSelf::RecordWord) {
        self.Handle = static_cast<ObjHandle>(selfWord);
    }
    // A method needs a live object as Self.
    if constexpr (SelfFrom != NativeSelf::None)
        if (!self.Resolve()) return false;
    return CallWithFrame<SelfFrom != NativeSelf::None, R, Args...>(exec, f, stack, params, result, self,
                                                                  std::index_sequence_for<Args...>{});
}

template <class Sig>
struct Signature;
template <class R, class... Args>
struct Signature<R(Args...)> {
    template <NativeSelf SelfFrom, class F>
    static bool Call(TPSExec& exec, F& f, std::string_view modeText, std::string_view name,
                     TPSCallingConvention convention, uintptr_t selfWord, TPSStack& stack) {
        return CallBound<SelfFrom, R, Args...>(exec, f, modeText, name, convention, selfWord, stack);
    }
};

}  // namespace native_detail

// ---- binding ----------------------------------------------------------------------------------

// Runs a bound callable for handlers that learn the declaration, the
// convention and the Self word elsewhere (the class importer's member
// handlers): Sig lists the script parameters; with SelfFrom other than
// None the callable takes the Self object (NativeObject) first.
template <class Sig, NativeSelf SelfFrom = NativeSelf::None, class F>
bool CallNativeBound(TPSExec& exec, F& callable, std::string_view modeText, std::string_view name,
                     TPSCallingConvention convention, uintptr_t selfWord, TPSStack& stack) {
    return native_detail::Signature<Sig>::template Call<SelfFrom>(exec, callable, modeText, name, convention,
                                                                   selfWord, stack);
}

// The call handler of a routine with the script signature Sig (R(Args...);
// a leading TPSExec& of the callable is not part of it). The record's
// declaration and calling convention are checked at every call. With
// SelfFrom other than None the callable takes the Self object first:
// BindNativeMethod takes it from the run stack, BindNativeObjectMethod from
// the record's object word. Either way Self must be a live object, else
// the call is refused.
template <class Sig, NativeSelf SelfFrom = NativeSelf::None, class F>
TPSProcPtr BindNative(F callable) {
    return [f = std::move(callable)](TPSExec& exec, TPSExternalProcRec& proc, TPSStack&, TPSStack& stack) mutable {
        return CallNativeBound<Sig, SelfFrom>(exec, f, proc.Decl, proc.Name, proc.CallingConvention, proc.Self, stack);
    };
}

template <class Sig, class F>
TPSProcPtr BindNativeMethod(F callable) {
    return BindNative<Sig, NativeSelf::StackItem>(std::move(callable));
}

template <class Sig, class F>
TPSProcPtr BindNativeObjectMethod(F callable) {
    return BindNative<Sig, NativeSelf::RecordWord>(std::move(callable));
}

// Binds and registers a host routine under the (upper-cased) name; nullptr
// when the convention cannot be registered (cdSafeCall, unknown values).
template <class Sig, class F>
TPSNamedProc* RegisterNativeRoutine(TPSExec& exec, std::string_view name, F callable,
                                    TPSCallingConvention convention = cdRegister) {
    return exec.RegisterNativeFunction(name, BindNative<Sig>(std::move(callable)), convention);
}

// The same for a method of a native object: the object is the routine's
// object word and reaches the callable as its first argument.
template <class Sig, class F>
TPSNamedProc* RegisterNativeObjectMethod(TPSExec& exec, ObjHandle object, std::string_view name, F callable,
                                         TPSCallingConvention convention = cdRegister) {
    return exec.RegisterNativeMethod(object, name, BindNativeObjectMethod<Sig>(std::move(callable)), convention);
}

// ---- native method pointers ----------------------------------------------------------------------

// A procedural value holding a native method keeps the method's object and
// a code token (ProcPtrValue). Tokens name call handlers registered here
// for the life of the process; 0 is no method.
uint32_t RegisterNativeCode(TPSProcPtr handler);
// Drops a token; calls through it are refused afterwards.
void UnregisterNativeCode(uint32_t token);
bool IsNativeCodeToken(uint32_t token);

// Calls a native method pointer with its parameters on the run stack as
// for any native call: the declaration is the procedural type's ParamInfo,
// the convention cdRegister, the object word the method's object. False
// when the token names no handler or the handler refuses the call.
bool CallNativeMethodPointer(TPSExec& exec, const TPSTypeRec_ProcPtr& type, ObjHandle object, uint32_t code,
                             TPSStack& stack);
