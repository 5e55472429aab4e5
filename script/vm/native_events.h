// Script procedures as native events.
//
// Native code keeps an event as a method pointer: a code word and a data
// word. For a script procedure the code word is NativeToScriptStub and the
// data word names a procedure resource record of the executer (one per
// executer and procedure, freed with the program's resources); any other
// code word belongs to the native binding layer. The nil method pointer
// (both words 0) is no event.
//
// Native code fires an event through the typed trampoline
// TPSNativeEvent<R(A...)>: it copies each argument into a fresh script
// value of the parameter's declared type, runs the procedure through
// InvokeProc behind a barrier handler record (so a script error stops at
// the native boundary instead of running into the try statements of a
// script that may be running below), copies var parameters back and reads
// the result. A script error
// is raised in the native caller as the exception it held, or as an
// EPSException with the error's text, and is no longer recorded by the
// executer: the native caller owns it now (a script running below goes
// on unless the exception comes back into its native call).
#pragma once

#include "core/exceptions.h"
#include "core/string_store.h"
#include "script/vm/executer.h"
#include "script/vm/run_errors.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// A native method pointer. For native methods of the binding layer Data is
// an object handle (ObjHandle), as script procedural values store it.
struct TPSMethodPointer {
    uint32_t Code = 0;
    uintptr_t Data = 0;
    bool IsNil() const { return Code == 0 && Data == 0; }
    bool operator==(const TPSMethodPointer&) const = default;
};

// The code word of every script procedure's method pointer. The binding
// layer's own method codes stay below it.
constexpr uint32_t NativeToScriptStub = 0xFFFFFF00u;

// One per executer and script procedure.
struct ProcResourceRecord {
    TPSExec* Exec = nullptr;
    uint32_t ProcNo = 0;
};

// The resource free routine of procedure records.
void FreeProcResourceRecord(TPSExec* exec, void* data);
// The executer's record for the procedure, made (and kept as a resource)
// on first request.
ProcResourceRecord* GetProcResourceRecord(TPSExec& exec, uint32_t procNo);

// Procedure numbers 0 and -1 give the nil method pointer.
TPSMethodPointer MethodPointerForProc(TPSExec& exec, uint32_t procNo);
// The script procedure behind a method pointer; 0 for nil and native ones.
uint32_t ProcOfMethodPointer(const TPSMethodPointer& method);
// The executer a script method pointer runs in; nullptr for others.
TPSExec* ExecOfMethodPointer(const TPSMethodPointer& method);
// By procedure name (FindProcIndex); nil when there is none.
TPSMethodPointer MakeProcMethodPointer(TPSExec& exec, std::string_view procName);
inline TPSMethodPointer ProcNumberMethodPointer(TPSExec& exec, uint32_t procNo) {
    return MethodPointerForProc(exec, procNo);
}

// Raises the executer's recorded error in native code: the exception it
// holds (taken from the executer), or an EPSException with the error's
// text, procedure number and position. Nothing when no error is recorded.
void RaiseRecordedError(TPSExec& exec);

// ---- the typed trampoline ------------------------------------------------------------

// One argument of an event call as the trampoline hands it over: a C++
// value read or written through the script value's typed access.
class TPSEventArg {
public:
    virtual ~TPSEventArg() = default;
    // Writes the C++ value into a script value of the parameter's type;
    // false when the type cannot take it.
    virtual bool Store(uint8_t* data, const TPSTypeRec* type) const = 0;
    // Reads a var parameter back (nothing for value parameters).
    virtual void Load(const uint8_t* data, const TPSTypeRec* type) = 0;
};

// Runs the procedure with the arguments (first first) and, when `result`
// is given, reads the result into it. Checks the procedure's declaration
// text against the argument count: a mismatch raises Exception ("Not
// enough parameters", "Too many parameters", "Invalid parameter"); a
// procedure without declaration text (not exported) raises "Invalid
// parameter". A script error is raised as RaiseRecordedError raises it.
void CallScriptEvent(const TPSMethodPointer& method, const std::vector<TPSEventArg*>& args, TPSEventArg* result);

namespace native_events_detail {

// Script value <-> C++ value for the argument kinds events use.
template <class T>
struct EventValue;

bool StoreEventInt64(uint8_t* data, const TPSTypeRec* type, int64_t v);
bool StoreEventUInt32(uint8_t* data, const TPSTypeRec* type, uint32_t v);
bool StoreEventFloat(uint8_t* data, const TPSTypeRec* type, long double v);
bool StoreEventString(uint8_t* data, const TPSTypeRec* type, StrHandle v);
bool StoreEventObject(uint8_t* data, const TPSTypeRec* type, ObjHandle v);

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct EventValue<T> {
    static bool Store(uint8_t* d, const TPSTypeRec* t, T v) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) == 4) return StoreEventUInt32(d, t, v);
        else return StoreEventInt64(d, t, int64_t(v));
    }
    static T Load(const uint8_t* d, const TPSTypeRec* t) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) == 4) return T(ReadUInt32Value(d, t));
        else return T(ReadInt64Value(d, t));
    }
};
template <>
struct EventValue<bool> {
    static bool Store(uint8_t* d, const TPSTypeRec* t, bool v) { return StoreEventUInt32(d, t, v ? 1 : 0); }
    static bool Load(const uint8_t* d, const TPSTypeRec* t) { return ReadUInt32Value(d, t) != 0; }
};
template <class T>
    requires std::is_floating_point_v<T>
struct EventValue<T> {
    static bool Store(uint8_t* d, const TPSTypeRec* t, T v) { return StoreEventFloat(d, t, v); }
    static T Load(const uint8_t* d, const TPSTypeRec* t) { return T(ReadFloatValue(d, t)); }
};
template <>
struct EventValue<std::string> {
    static bool Store(uint8_t* d, const TPSTypeRec* t, const std::string& v) {
        HString s(v);
        return StoreEventString(d, t, s.handle());
    }
    static std::string Load(const uint8_t* d, const TPSTypeRec* t) { return ReadStringValue(d, t).str(); }
};
template <>
struct EventValue<HString> {
    static bool Store(uint8_t* d, const TPSTypeRec* t, const HString& v) { return StoreEventString(d, t, v.handle()); }
    static HString Load(const uint8_t* d, const TPSTypeRec* t) { return ReadStringValue(d, t); }
};
// Objects travel as their handles; a typed wrapper keeps them apart from
// plain numbers.
struct EventObject {
    ObjHandle Handle = 0;
};
template <>
struct EventValue<EventObject> {
    static bool Store(uint8_t* d, const TPSTypeRec* t, EventObject v) { return StoreEventObject(d, t, v.Handle); }
    static EventObject Load(const uint8_t* d, const TPSTypeRec* t) { return {ReadObjectValue(d, t)}; }
};

template <class A>
class Arg final : public TPSEventArg {
public:
    using Value = std::remove_cvref_t<A>;
    explicit Arg(Value* target) : target_(target) {}
    bool Store(uint8_t* d, const TPSTypeRec* t) const override { return EventValue<Value>::Store(d, t, *target_); }
    void Load(const uint8_t* d, const TPSTypeRec* t) override {
        if constexpr (std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>)
            *target_ = EventValue<Value>::Load(d, t);
        else {
            (void)d;
            (void)t;
        }
    }

private:
    Value* target_;
};

template <class R>
class ResultArg final : public TPSEventArg {
public:
    bool Store(uint8_t*, const TPSTypeRec*) const override { return true; }
    void Load(const uint8_t* d, const TPSTypeRec* t) override { value = EventValue<R>::Load(d, t); }
    R value{};
};

}  // namespace native_events_detail

using EventObject = native_events_detail::EventObject;

// A native event of a fixed signature. Arguments declared as non-const
// references are var parameters: the script's writes come back.
template <class Sig>
class TPSNativeEvent;

template <class R, class... A>
class TPSNativeEvent<R(A...)> {
public:
    TPSNativeEvent() = default;
    explicit TPSNativeEvent(TPSMethodPointer m) : method(m) {}
    bool Assigned() const { return !method.IsNil(); }

    // Fires the event; a nil event does nothing and gives R's empty value.
    R operator()(A... a) const {
        if (method.Code != NativeToScriptStub) return R();
        std::tuple<std::remove_cvref_t<A>...> values(a...);
        return call(values, std::index_sequence_for<A...>{}, a...);
    }

    TPSMethodPointer method;

private:
    template <class Tuple, size_t... I>
    R call(Tuple& values, std::index_sequence<I...>, A... a) const {
        std::tuple<native_events_detail::Arg<A>...> holders(
            native_events_detail::Arg<A>(&std::get<I>(values))...);
        std::vector<TPSEventArg*> args{&std::get<I>(holders)...};
        (void)holders;  // an event without parameters takes none of them
        if constexpr (std::is_void_v<R>) {
            CallScriptEvent(method, args, nullptr);
            copyBack<I...>(values, a...);
        } else {
            native_events_detail::ResultArg<R> result;
            CallScriptEvent(method, args, &result);
            copyBack<I...>(values, a...);
            return result.value;
        }
    }
    template <size_t... I, class Tuple>
    static void copyBack(Tuple& values, A... a) {
        (assignBack<A>(a, std::get<I>(values)), ...);
    }
    template <class P, class V>
    static void assignBack(P& target, const V& value) {
        if constexpr (std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>)
            target = value;
        else {
            (void)target;
            (void)value;
        }
    }
};
