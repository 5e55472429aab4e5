/*
 * Holds the program-independent half of the virtual machine object: setup and teardown, the
 * registries that external routines are bound from, lookups in the loaded program, script
 * resources and error unwinding. Registrations fill the registries first; ResolveImport then
 * copies a matching entry into an external procedure record, and ImportsVersion moves with
 * registry changes so a host can tell whether its imports still stand. A reported error goes from
 * ReportRuntimeError through RecordException to ContinueRecordedError, which moves the procedure,
 * stack base and position to a handler or pauses the run. Teardown order matters throughout,
 * because values, procedures and resources can refer to type records.
 */
#include "script/vm/executer.h"

#include "core/ps_utils.h"
#include "script/vm/fast_code.h"
#include "script/vm/instruction_set.h"

#include <algorithm>
#include <cstring>

namespace {

// The temporary stack holds the inline constants of one instruction (at
// most two, none bigger than a 32-byte set).
constexpr size_t TempStackCapacity = 64u << 10;

}  // namespace

// ---- procedure records -------------------------------------------------------

TPSProcRec::TPSProcRec(TPSExec* owner, bool external)
    : attributes_(std::make_unique<TPSRuntimeAttributes>(owner)), external_(external) {}

TPSProcRec::~TPSProcRec() = default;

TPSInternalProcRec::TPSInternalProcRec(TPSExec* owner) : TPSProcRec(owner, false) {}
// Defined here because the header merely forward-declares TranslatedProc, and the unique_ptr
// holding the translation needs the complete type from fast_code.h to delete it.
TPSInternalProcRec::~TPSInternalProcRec() = default;

// ---- lifecycle -------------------------------------------------------------------

TPSExec::TPSExec()
    : FGlobalVars(std::make_unique<TPSStack>(0)), FTempStack(TempStackCapacity), FStack(DefaultStackCapacity) {
    // The three own type records are still null while the built-ins register, so registration must
    // not ask for ReturnAddressType, VariantType or VariantArrayType.
    RegisterBuiltins(*this);
    FReturnAddressType = std::make_unique<TPSTypeRec>(this, BaseTypeReturnAddress);
    FReturnAddressType->ComputeSize();
    FVariantType = std::make_unique<TPSTypeRec>(this, BaseTypeVariant);
    FVariantType->ComputeSize();
    FVariantArrayType = std::make_unique<TPSTypeRec_Array>(this);
    // A borrowed pointer. FVariantArrayType is declared after FVariantType, so it is destroyed
    // first and never outlives its element type.
    FVariantArrayType->ArrayType = FVariantType.get();
    FVariantArrayType->ComputeSize();
}

// A virtual call from a destructor runs this class's ClearProgram, not a subclass's override. It
// may park the type records in FKeptTypes, so those are freed afterwards, and the named routines
// go once no program is left that was bound to them.
TPSExec::~TPSExec() {
    ClearProgram();
    freeTypes(FKeptTypes);
    // The recorded exception object goes with FError; special imports and
    // attribute types need no hooks.
    FSpecialProcList.clear();
    freeNamedProcs();
    FAttributeTypes.clear();
}

// Works from the users of data down to the data: handlers, resources, procedures, globals and
// stacks go before the type records that describe their values. Moving the type step up would
// leave values whose types are gone when they are finalized.
void TPSExec::ClearProgram() {
    FExceptionStack.clear();
    // Resources may refer to each other in creation order: newest first.
    while (!FResources.empty()) {
        TPSResource r = FResources.back();
        // The record leaves the list before its hook runs, so a hook that calls DeleteResource on
        // its own data cannot cause a second free. A resource added by a hook is picked up by the
        // same loop.
        FResources.pop_back();
        if (r.Proc) r.Proc(this, r.P);
    }
    FExportedVars.clear();
    // The current procedure goes with the records; nothing may point into them.
    SetCurrentProc(nullptr);
    FCurrentPosition = 0;
    while (!FProcs.empty()) FProcs.pop_back();
    FGlobalVars = std::make_unique<TPSStack>(0);
    FStack.ClearItems();
    FTempStack.ClearItems();
    // Comes after the globals and both stacks are emptied, since values there may still refer to
    // these texts.
    releaseKeptPChars();
    // Cleared once more (a load clears first): what was kept stays.
    if (!FTypes.empty()) {
        freeTypes(FKeptTypes);
        // Moving the vector keeps the records at their addresses. Without a valid source the
        // records cannot be reused, so the source is reset and they are freed below.
        if (FTypeSource.Valid)
            FKeptTypes = std::move(FTypes);
        else
            FTypeSource = TPSTypeSource{};
        // Frees the records newest first when they were not kept; after the move there is nothing
        // left to free.
        freeTypes(FTypes);
    }
    FStatus = isNotLoaded;
    FCurrStackBase = NoStackBase;
}

// Pops one by one because vector::clear promises no order of destruction.
void TPSExec::freeTypes(std::vector<std::unique_ptr<TPSTypeRec>>& types) {
    while (!types.empty()) types.pop_back();
}

void TPSExec::ResetRunState() {
    if (FStatus != isLoaded) return;
    FStack.ClearItems();
    FTempStack.ClearItems();
    // The test comes before the decrement, so three globals are visited as 2, 1, 0 and none at all
    // ends the loop at once without wrapping.
    for (uint32_t i = FGlobalVars->Count(); i-- > 0;) {
        PPSVariant v = FGlobalVars->ValueAt(i);
        // A managed value must release what it holds before InitializeValue overwrites its
        // storage.
        if (IsManagedType(v->FType->BaseType)) FinalizeValue(ItemData(v), v->FType);
        InitializeValue(ItemData(v), v->FType);
    }
}

void TPSExec::PauseExecution() {
    if (FStatus == isRunning) FStatus = isPaused;
}

void TPSExec::StopExecution() {
    if (FStatus == isRunning) {
        // The stacks are left alone here because the running loop is still using them; in the
        // paused case no loop is active, so they are emptied at once.
        FStatus = isLoaded;
    } else if (FStatus == isPaused) {
        FStatus = isLoaded;
        FStack.ClearItems();
        FTempStack.ClearItems();
    }
}

const char* TPSExec::About() { return "Quillmark script engine: byte-code virtual machine for Quarrex level scripts"; }

bool TPSExec::ReadCodeBytes(void* dest, uint32_t count) {
    // The sum is taken in 64 bits. At position 10 a count of 0xFFFFFFFF would wrap to 9 in 32 bits
    // and pass the check.
    if (uint64_t(FCurrentPosition) + count > FDataLength) return false;
    // FData is null when no procedure is current, and memcpy must not be given a null pointer even
    // for zero bytes.
    if (count) std::memcpy(dest, FData + FCurrentPosition, count);
    FCurrentPosition += count;
    return true;
}

void TPSExec::LineHook() {
    if (OnRunLine) OnRunLine(*this);
}

// ---- named routines ------------------------------------------------------------------

TPSNamedProc* TPSExec::RegisterNamedProc(std::string_view name, TPSProcPtr handler, uintptr_t object, uintptr_t code,
                                         TPSCallingConvention convention) {
    ++FImportsVersion;
    std::string key = AsciiUpperCase(name);
    auto p = std::make_unique<TPSNamedProc>();
    p->Hash = ComputeNameHash(key);
    p->Name = key.substr(0, MaxNamedProcName);
    p->ProcPtr = std::move(handler);
    p->Object = object;
    p->Code = code;
    p->CallingConvention = convention;
    FRegProcs.push_back(std::move(p));
    // The pointer stays good while the registry grows, because the vector holds unique_ptrs; it
    // ends with freeNamedProcs.
    return FRegProcs.back().get();
}

TPSNamedProc* TPSExec::RegisterNativeFunction(std::string_view name, TPSProcPtr handler,
                                              TPSCallingConvention convention) {
    return RegisterNativeMethod(0, name, std::move(handler), convention);
}

// The object word reaches the bound routine's Self and the code word is 0. The refusal compares
// enum values, so it depends on the order in which TPSCallingConvention declares them.
TPSNamedProc* TPSExec::RegisterNativeMethod(uintptr_t object, std::string_view name, TPSProcPtr handler,
                                            TPSCallingConvention convention) {
    // Safecall routines return their result through a status word that
    // the engine cannot check: they are refused as the original refused them.
    if (convention > cdStdCall || !handler) return nullptr;
    return RegisterNamedProc(name, std::move(handler), object, 0, convention);
}

TPSNamedProc* TPSExec::LookupNamedProc(std::string_view name) const {
    uint32_t hash = ComputeNameHash(name);
    // Earlier registrations of a name stay in the list; searching from the back is what makes the
    // last one win.
    for (size_t i = FRegProcs.size(); i-- > 0;) {
        TPSNamedProc* p = FRegProcs[i].get();
        if (p->Hash == hash && p->Name == name) return p;
    }
    return nullptr;
}

void TPSExec::freeNamedProcs() {
    ++FImportsVersion;
    // The hooks run over the whole list before any record is destroyed. A hook must not register a
    // named routine, as growing the vector would invalidate this loop.
    for (auto& p : FRegProcs)
        if (p->FreeProc) p->FreeProc(this, p.get());
    FRegProcs.clear();
}

// Special imports survive this call; ClearPrefixImports drops those.
void TPSExec::ResetRegisteredProcs() {
    ++FImportsVersion;
    while (!FAttributeTypes.empty()) FAttributeTypes.pop_back();
    freeNamedProcs();
    RegisterBuiltins(*this);
}

bool TPSExec::ResolveImport(std::string_view name, TPSExternalProcRec& proc) {
    if (!name.empty()) {
        TPSNamedProc* p = LookupNamedProc(name);
        // A named routine that is not registered fails here, without a try at the special imports.
        if (!p) return false;
        proc.ProcPtr = p->ProcPtr;
        proc.PureInt = p->PureInt;
        proc.ProcAddr = p->Code;
        proc.Self = p->Object;
        proc.CallingConvention = p->CallingConvention;
        return true;
    }
    std::string_view decl = proc.Decl;
    // "class:X" gives "class". Without a colon, find returns npos and min turns that into the full
    // length, so the whole declaration is the prefix.
    std::string_view prefix = decl.substr(0, std::min(decl.find(':'), decl.size()));
    uint32_t hash = ComputeNameHash(prefix);
    // A handler may register further imports; walk by index, newest first.
    for (size_t i = FSpecialProcList.size(); i-- > 0;) {
        // A handler may also have shortened the list, leaving the index past its end.
        if (i >= FSpecialProcList.size()) continue;
        // A copy, because a registration made inside the handler can reallocate the vector.
        TSpecialProc sp = FSpecialProcList[i];
        if (!sp.Name.empty() && (sp.NameHash != hash || sp.Name != prefix)) continue;
        if (sp.P && sp.P(this, &proc, sp.Tag)) return true;
    }
    return false;
}

void TPSExec::RegisterPrefixImport(TPSOnSpecialProcImport handler, std::string prefix, void* tag) {
    ++FImportsVersion;
    TSpecialProc sp;
    sp.P = handler;
    sp.NameHash = ComputeNameHash(prefix);
    sp.Name = std::move(prefix);
    sp.Tag = tag;
    FSpecialProcList.push_back(std::move(sp));
}

void TPSExec::ClearPrefixImports() {
    ++FImportsVersion;
    FSpecialProcList.clear();
}

void* TPSExec::FindPrefixImportTag(TPSOnSpecialProcImport handler) const {
    for (size_t i = FSpecialProcList.size(); i-- > 0;)
        if (FSpecialProcList[i].P == handler) return FSpecialProcList[i].Tag;
    return nullptr;
}

void TPSExec::AddAttributeType(TPSAttributeTypeHandler handler, std::string name) {
    ++FImportsVersion;
    TPSRuntimeAttributeType t;
    t.TypeNameHash = ComputeNameHash(name);
    t.TypeName = std::move(name);
    t.Handler = handler;
    FAttributeTypes.push_back(std::move(t));
}

// ---- lookups --------------------------------------------------------------------------

TPSTypeRec* TPSExec::GetTypeRecord(uint32_t typeNo) const {
    return typeNo < FTypes.size() ? FTypes[typeNo].get() : nullptr;
}

int32_t TPSExec::FindProcIndex(std::string_view name) const {
    std::string key = AsciiUpperCase(name);
    uint32_t hash = ComputeNameHash(key);
    // When names repeat, the highest procedure number wins; FindTypeIndex below searches upward
    // and gives the lowest type number.
    for (size_t i = FProcs.size(); i-- > 0;) {
        const TPSProcRec* p = FProcs[i].get();
        if (p->IsExternal()) {
            if (static_cast<const TPSExternalProcRec*>(p)->Name == key) return int32_t(i);
        } else {
            auto* ip = static_cast<const TPSInternalProcRec*>(p);
            if (ip->ExportNameHash == hash && ip->ExportName == key) return int32_t(i);
        }
    }
    return -1;
}

int32_t TPSExec::FindTypeIndex(std::string_view name) const {
    std::string key = AsciiUpperCase(name);
    uint32_t hash = ComputeNameHash(key);
    for (size_t i = 0; i < FTypes.size(); ++i) {
        const TPSTypeRec* t = FTypes[i].get();
        if (!t->ExportName.empty() && t->ExportNameHash == hash && t->ExportName == key) return int32_t(i);
    }
    return -1;
}

// found is written on success alone. To walk all matches, pass found + 1 as the next start; a
// start past the end gives nullptr.
TPSTypeRec* TPSExec::FindTypeByBaseTypeFrom(uint8_t baseType, uint32_t start, uint32_t& found) const {
    for (size_t i = start; i < FTypes.size(); ++i)
        if (FTypes[i]->BaseType == baseType) {
            found = uint32_t(i);
            return FTypes[i].get();
        }
    return nullptr;
}

TPSTypeRec* TPSExec::FindTypeByBaseType(uint8_t baseType) const {
    uint32_t found;
    return FindTypeByBaseTypeFrom(baseType, 0, found);
}

int32_t TPSExec::FindGlobalVarIndex(std::string_view name) const {
    std::string key = AsciiUpperCase(name);
    uint32_t hash = ComputeNameHash(key);
    // The result is the global's own number, not its place in the export list.
    for (size_t i = FExportedVars.size(); i-- > 0;)
        if (FExportedVars[i].FNameHash == hash && FExportedVars[i].FName == key) return int32_t(FExportedVars[i].FVarNo);
    return -1;
}

PPSVariant TPSExec::GetGlobalVarByName(std::string_view name) const {
    int32_t i = FindGlobalVarIndex(name);
    return i < 0 ? nullptr : GetGlobalVarItem(uint32_t(i));
}

std::string TPSExec::DisassembleProc(uint32_t procNo) const {
    const TPSProcRec* p = GetProcRecord(procNo);
    if (!p || p->IsExternal()) return std::string();
    // Entries stand at the same indexes as in FTypes, so type numbers in the code can index them;
    // types other than sets get size 0.
    std::vector<CodeTypeInfo> types;
    types.reserve(FTypes.size());
    for (const auto& t : FTypes)
        types.push_back({t->BaseType, t->BaseType == BaseTypeSet ? static_cast<TPSTypeRec_Set&>(*t).ByteSize : 0});
    return Disassemble(static_cast<const TPSInternalProcRec*>(p)->Code, types);
}

// ---- resources ------------------------------------------------------------------------

void TPSExec::AddResource(TPSResourceFreeProc proc, void* data) { FResources.push_back({proc, data}); }

void* TPSExec::FindResourceDataFrom(TPSResourceFreeProc proc, int32_t& index) const {
    // With three records, INT32_MAX starts at 2. A match at 1 sets index to 0, where the next call
    // starts; a match at 0 sets -1, which ends the walk. Signed 64-bit arithmetic makes an empty
    // list start at -1.
    int64_t i = std::min<int64_t>(index, int64_t(FResources.size()) - 1);
    for (; i >= 0; --i)
        if (FResources[size_t(i)].Proc == proc) {
            index = int32_t(i - 1);
            return FResources[size_t(i)].P;
        }
    index = -1;
    return nullptr;
}

void* TPSExec::FindResourceData(TPSResourceFreeProc proc) const {
    int32_t index = INT32_MAX;
    return FindResourceDataFrom(proc, index);
}

void TPSExec::DeleteResource(void* data) {
    for (size_t i = FResources.size(); i-- > 0;)
        if (FResources[i].P == data) {
            FResources.erase(FResources.begin() + ptrdiff_t(i));
            return;
        }
}

bool TPSExec::IsValidResource(TPSResourceFreeProc proc, void* data) const {
    for (const auto& r : FResources)
        if (r.P == data) return r.Proc == proc;
    return false;
}

// ---- errors -----------------------------------------------------------------------------

void TPSExec::RecordException(uint32_t procNo, uint32_t position, TPSError code, const std::string& param,
                              std::exception_ptr exceptionObject) {
    FError.Store(procNo, position, code, param, std::move(exceptionObject));
    // Storing ErNoError clears the record without counting an error or unwinding.
    if (code != ErNoError) {
        ++FErrorSerial;
        ContinueRecordedError();
    }
}

void TPSExec::ReportRuntimeError(TPSError code, const std::string& param, std::exception_ptr exceptionObject) {
    uint32_t procNo = FCurrProc ? FCurrProc->ProcNo : NoErrorProc;
    // The callback runs before recording, because unwinding may move the current procedure and
    // position to a handler.
    if (OnException) OnException(*this, code, param, exceptionObject, procNo, FCurrentPosition);
    RecordException(procNo, FCurrentPosition, code, param, std::move(exceptionObject));
}

std::exception_ptr TPSExec::TakeExceptionObject() {
    std::exception_ptr e = std::move(FError.ExceptionObject);
    // Set explicitly so the record surely holds no object; the code, parameter and position stay
    // readable.
    FError.ExceptionObject = nullptr;
    return e;
}

// Walks the handler records from the innermost outward until one can take the error. Values above
// the record's StackCount are popped first, so the handler finds the stack as deep as the record
// states.
void TPSExec::ContinueRecordedError() {
    while (!FExceptionStack.empty()) {
        TPSExceptionHandler& h = *FExceptionStack.back();
        while (FStack.Count() > h.StackCount) FStack.PopValue();
        if (!h.Proc) {  // a barrier: the error goes back to the native caller
            // The barrier alone is removed. Outer records stay in place for the native caller to
            // deal with the error.
            FExceptionStack.pop_back();
            FStatus = isPaused;
            return;
        }
        // The error may come from a deeper call, so procedure and stack base go back to those of
        // the try statement.
        SetCurrentProc(h.Proc);
        FCurrStackBase = h.StackBase;
        if (h.FinallyPos != NoHandlerPosition) {
            FCurrentPosition = h.FinallyPos;
            // Each section is marked as used before it is entered, so an error raised inside it
            // moves on. With FinallyPos 40 and ExceptPos 60, a first error resumes at 40, a second
            // one inside that block at 60, and a third goes to SecondFinallyPos or an outer
            // record.
            h.FinallyPos = NoHandlerPosition;
            return;
        }
        if (h.ExceptPos != NoHandlerPosition && h.ExceptPos != HandlerExceptRunning) {
            FCurrentPosition = h.ExceptPos;
            h.ExceptPos = HandlerExceptRunning;
            return;
        }
        if (h.SecondFinallyPos != NoHandlerPosition) {
            FCurrentPosition = h.SecondFinallyPos;
            h.SecondFinallyPos = NoHandlerPosition;
            return;
        }
        // No section is left to enter, so the error passes to the next outer record.
        FExceptionStack.pop_back();
    }
    // An error recorded without a loaded program must not make the status look like a run that can
    // be resumed.
    if (FStatus != isNotLoaded) FStatus = isPaused;
}

// ---- value host -----------------------------------------------------------------------------

void TPSExec::KeepPCharText(PCharHandle text) { FKeptPChars.push_back(text); }

void TPSExec::releaseKeptPChars() {
    for (size_t i = FKeptPChars.size(); i-- > 0;) PCharRelease(FKeptPChars[i]);
    FKeptPChars.clear();
}
