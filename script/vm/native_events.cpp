/*
 * Turns script procedures into method pointers and back, and carries errors and values across the
 * native boundary. The data word is the address of a record kept among the executer's resources,
 * so both lookups by method pointer test the code word before they treat Data as that address. The
 * store helpers write a C++ value into script data and tell the header's templates whether it was
 * taken.
 */
#include "script/vm/native_events.h"

#include "script/vm/value_stack.h"

void FreeProcResourceRecord(TPSExec*, void* data) { delete static_cast<ProcResourceRecord*>(data); }

// An existing record is reused, so two requests for one procedure give the same Data word and
// their method pointers compare equal.
ProcResourceRecord* GetProcResourceRecord(TPSExec& exec, uint32_t procNo) {
    int32_t index = INT32_MAX;
    while (void* p = exec.FindResourceDataFrom(FreeProcResourceRecord, index)) {
        auto* r = static_cast<ProcResourceRecord*>(p);
        if (r->ProcNo == procNo) return r;
        if (index < 0) break;
    }
    auto* r = new ProcResourceRecord{&exec, procNo};
    exec.AddResource(FreeProcResourceRecord, r);
    return r;
}

TPSMethodPointer MethodPointerForProc(TPSExec& exec, uint32_t procNo) {
    if (procNo == 0 || procNo == 0xFFFFFFFFu) return {};
    return {NativeToScriptStub, reinterpret_cast<uintptr_t>(GetProcResourceRecord(exec, procNo))};
}

uint32_t ProcOfMethodPointer(const TPSMethodPointer& method) {
    if (method.Code != NativeToScriptStub || method.Data == 0) return 0;
    return reinterpret_cast<const ProcResourceRecord*>(method.Data)->ProcNo;
}

TPSExec* ExecOfMethodPointer(const TPSMethodPointer& method) {
    if (method.Code != NativeToScriptStub || method.Data == 0) return nullptr;
    return reinterpret_cast<const ProcResourceRecord*>(method.Data)->Exec;
}

TPSMethodPointer MakeProcMethodPointer(TPSExec& exec, std::string_view procName) {
    int32_t n = exec.FindProcIndex(procName);
    return n < 0 ? TPSMethodPointer{} : MethodPointerForProc(exec, uint32_t(n));
}

void RaiseRecordedError(TPSExec& exec) {
    const TPSErrorRecord& e = exec.LastError();
    if (e.Code == ErNoError) return;
    // The held exception goes first, so the native caller can catch it by its own type; an
    // EPSException is built only when none is held.
    if (std::exception_ptr held = exec.TakeExceptionObject()) std::rethrow_exception(held);
    throw EPSException(e.Text(), &exec, e.ProcNo, e.Position);
}

namespace native_events_detail {

bool StoreEventInt64(uint8_t* data, const TPSTypeRec* type, int64_t v) {
    bool ok = true;
    WriteInt64Value(data, type, ok, v);
    return ok;
}

bool StoreEventUInt32(uint8_t* data, const TPSTypeRec* type, uint32_t v) {
    bool ok = true;
    WriteUInt32Value(data, type, ok, v);
    return ok;
}

bool StoreEventFloat(uint8_t* data, const TPSTypeRec* type, long double v) {
    bool ok = true;
    WriteFloatValue(data, type, ok, v);
    return ok;
}

bool StoreEventString(uint8_t* data, const TPSTypeRec* type, StrHandle v) {
    bool ok = true;
    WriteStringValue(data, type, ok, v);
    return ok;
}

bool StoreEventObject(uint8_t* data, const TPSTypeRec* type, ObjHandle v) {
    // WriteObjectValue gets no ok flag, so the type is tested beforehand; a null or non-class type
    // gives false with nothing written.
    if (!type || type->BaseType != BaseTypeClass) return false;
    WriteObjectValue(data, type, v);
    return true;
}

}  // namespace native_events_detail
