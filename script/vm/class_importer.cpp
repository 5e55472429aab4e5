/*
 * Lets scripts call members of native classes. Native classes register themselves with their
 * virtual slots, published properties and interfaces; runtime classes, held by an importer, map
 * upper-case names to the members a script may use. When an import is resolved, its declaration
 * text is parsed once and turned into a handler stored in the procedure record. At call time that
 * handler takes Self, arguments and result from the script stack, fills a TPSNativeCall and runs
 * the member, and exceptions become executer errors. Classes, slots and members must therefore be
 * bound before the imports that name them are resolved.
 */
#include "script/vm/class_importer.h"

#include "core/exceptions.h"
#include "core/ps_utils.h"
#include "script/vm/byte_cursor.h"
#include "script/vm/run_errors.h"
#include "script/vm/value_stack.h"

#include <algorithm>

// ---- member calls ------------------------------------------------------------------

namespace {

// Gives the accessors below one place to refuse a bad index or an argument without data. The
// exception passes through the member to RunMember, which reports it as erCustomError with this
// text.
const TPSVariantIFC& ArgRef(const TPSNativeArgs& args, size_t i) {
    if (i >= args.size() || !args[i].Dta) throw Exception(TypeMismatchText);
    return args[i];
}

void Written(bool ok) {
    if (!ok) throw Exception(TypeMismatchText);
}

// A null destination is ignored so that a member may set its result even when the script call has
// none. For arguments the test has no effect, because ArgRef has already thrown for null data.
void WriteInt(const TPSVariantIFC& r, int64_t v) {
    if (!r.Dta) return;
    bool ok = true;
    WriteInt64Value(r.Dta, r.aType, ok, v);
    Written(ok);
}

void WriteString(const TPSVariantIFC& r, std::string_view v) {
    if (!r.Dta) return;
    bool ok = true;
    HString s(v);
    WriteStringValue(r.Dta, r.aType, ok, s.handle());
    Written(ok);
}

// Demands a class type instead of converting: an integer that happens to equal a handle is
// refused.
ObjHandle ReadObject(const TPSVariantIFC& r) {
    if (!r.aType || r.aType->BaseType != BaseTypeClass) throw Exception(TypeMismatchText);
    return ReadObjectValue(r.Dta, r.aType);
}

}  // namespace

int64_t TPSNativeCall::ArgInt(size_t i) const {
    const TPSVariantIFC& r = ArgRef(Args, i);
    return ReadInt64Value(r.Dta, r.aType);
}
long double TPSNativeCall::ArgFloat(size_t i) const {
    const TPSVariantIFC& r = ArgRef(Args, i);
    return ReadFloatValue(r.Dta, r.aType);
}
HString TPSNativeCall::ArgString(size_t i) const {
    const TPSVariantIFC& r = ArgRef(Args, i);
    return ReadStringValue(r.Dta, r.aType);
}
ObjHandle TPSNativeCall::ArgObject(size_t i) const { return ReadObject(ArgRef(Args, i)); }
void TPSNativeCall::SetArgInt(size_t i, int64_t v) { WriteInt(ArgRef(Args, i), v); }
void TPSNativeCall::SetArgString(size_t i, std::string_view v) { WriteString(ArgRef(Args, i), v); }

// Value is filled by CallPropertyHelper for a plain or by-name property write. In the other calls
// made here it has no data, and reading it throws instead of returning a made-up zero.
int64_t TPSNativeCall::ValueInt() const {
    if (!Value.Dta) throw Exception(TypeMismatchText);
    return ReadInt64Value(Value.Dta, Value.aType);
}
long double TPSNativeCall::ValueFloat() const {
    if (!Value.Dta) throw Exception(TypeMismatchText);
    return ReadFloatValue(Value.Dta, Value.aType);
}
HString TPSNativeCall::ValueString() const {
    if (!Value.Dta) throw Exception(TypeMismatchText);
    return ReadStringValue(Value.Dta, Value.aType);
}
ObjHandle TPSNativeCall::ValueObject() const { return ReadObject(Value); }

void TPSNativeCall::SetResultInt(int64_t v) { WriteInt(Result, v); }
void TPSNativeCall::SetResultFloat(long double v) {
    if (!Result.Dta) return;
    bool ok = true;
    WriteFloatValue(Result.Dta, Result.aType, ok, v);
    Written(ok);
}
void TPSNativeCall::SetResultString(std::string_view v) { WriteString(Result, v); }
// The type is tested here because WriteObjectValue takes no ok flag through which it could report
// a mismatch.
void TPSNativeCall::SetResultObject(ObjHandle v) {
    if (!Result.Dta) return;
    if (!Result.aType || Result.aType->BaseType != BaseTypeClass) throw Exception(TypeMismatchText);
    WriteObjectValue(Result.Dta, Result.aType, v);
}

// ---- the class registry -----------------------------------------------------------

namespace {

// Two views of the same classes: byRef turns a small number into a class, and live answers whether
// a raw pointer is a class that still exists. Constructor and destructor of TPSNativeClass must
// update both.
struct ClassRegistry {
    std::vector<TPSNativeClass*> byRef{nullptr};  // reference 0 is no class
    TPSClassSet live;
};

ClassRegistry& Registry() {
    // Built on first use, so native classes that are static objects can register whatever order
    // their source files are initialised in. It is complete before the first such class is, and is
    // therefore destroyed after it.
    static ClassRegistry r;
    return r;
}

}  // namespace

TPSNativeClass::TPSNativeClass(std::string name, const TPSNativeClass* parent)
    : name_(std::move(name)), parent_(parent) {
    ClassRegistry& r = Registry();
    // The reference is the index the class is about to take. Because byRef starts with one null
    // entry, the first class gets 1 and 0 stays free to mean no class.
    ref_ = uint32_t(r.byRef.size());
    r.byRef.push_back(this);
    r.live.Insert(this);
}

TPSNativeClass::~TPSNativeClass() {
    ClassRegistry& r = Registry();
    // The entry is cleared, not removed: removing it would shift the later classes and make their
    // references point at the wrong one. A reference is therefore not used again.
    r.byRef[ref_] = nullptr;
    r.live.Erase(this);
}

// A class counts as inheriting from itself. A null argument gives false, since the loop ends
// before a null is compared.
bool TPSNativeClass::InheritsFrom(const TPSNativeClass* other) const {
    for (const TPSNativeClass* c = this; c; c = c->parent_)
        if (c == other) return true;
    return false;
}

const TPSNativeClass* TPSNativeClass::OfObject(ObjHandle object) { return OfTag(ObjClassTag(object)); }

const TPSNativeClass* TPSNativeClass::OfTag(const void* tag) {
    // The tag is only compared as a pointer, not dereferenced, until the live set confirms it. A
    // tag that is not a registered class, or whose class has been destroyed, gives null.
    auto* cls = static_cast<const TPSNativeClass*>(tag);
    return Registry().live.Contains(cls) ? cls : nullptr;
}

const TPSNativeClass* TPSNativeClass::FromRef(uint32_t ref) {
    const ClassRegistry& r = Registry();
    return ref < r.byRef.size() ? r.byRef[ref] : nullptr;
}

const TPSNativeClass* TPSNativeClass::Find(std::string_view name) {
    std::string key = AsciiUpperCase(name);
    const ClassRegistry& r = Registry();
    // Runs from the newest class to index 1, so the latest registration of a name wins. With three
    // entries i takes the values 2 and 1, and the null entry 0 is not visited.
    for (size_t i = r.byRef.size(); i-- > 1;)
        if (r.byRef[i] && AsciiUpperCase(r.byRef[i]->name_) == key) return r.byRef[i];
    return nullptr;
}

uint32_t TPSNativeClass::AddVirtual(std::string_view name, TPSNativeMember code) {
    // The counter is shared by all classes, so a slot number belongs to one declaration in the
    // whole program. If one class gets 0, an unrelated class gets 1, and looking up 1 on the first
    // finds nothing instead of a wrong member.
    static uint32_t nextSlot = 0;
    uint32_t number = nextSlot++;
    slots_.push_back({AsciiUpperCase(name), number, std::move(code)});
    return number;
}

bool TPSNativeClass::OverrideVirtual(std::string_view name, TPSNativeMember code) {
    // The override reuses the number found along the parent chain, which is what links it to the
    // base declaration. If a base declared a member as slot 4, the derived class gets its own
    // entry with number 4; VirtualSlot(4) then finds the derived code on the derived class and
    // still the base code on the base. An unknown name adds nothing.
    int32_t slot = FindVirtualSlot(name);
    if (slot < 0) return false;
    slots_.push_back({AsciiUpperCase(name), uint32_t(slot), std::move(code)});
    return true;
}

// Searches this class first and its ancestors afterwards, newest entry first, so a name declared
// again in a derived class hides the inherited one. Returns -1 when no class in the chain has the
// name.
int32_t TPSNativeClass::FindVirtualSlot(std::string_view name) const {
    std::string key = AsciiUpperCase(name);
    for (const TPSNativeClass* c = this; c; c = c->parent_)
        for (size_t i = c->slots_.size(); i-- > 0;)
            if (c->slots_[i].Name == key) return int32_t(c->slots_[i].Number);
    return -1;
}

// Called with the class of the actual object, this is the virtual dispatch. The nearest entry
// decides: if its code is empty the answer is null and the search does not go on to an ancestor,
// so an abstract declaration can hide inherited code. The pointer refers into the class's own slot
// list and is meant for immediate use.
const TPSNativeMember* TPSNativeClass::VirtualSlot(uint32_t slot) const {
    for (const TPSNativeClass* c = this; c; c = c->parent_)
        for (size_t i = c->slots_.size(); i-- > 0;)
            if (c->slots_[i].Number == slot) return c->slots_[i].Code ? &c->slots_[i].Code : nullptr;
    return nullptr;
}

// ResolveClassImport keeps a pointer to the entry it finds, so the entries must stay in place for
// as long as a resolved import can be called. Add the properties before scripts are loaded.
void TPSNativeClass::AddPublishedProperty(TPSPublishedProperty property) { published_.push_back(std::move(property)); }

const TPSPublishedProperty* TPSNativeClass::FindPublishedProperty(std::string_view name) const {
    std::string key = AsciiUpperCase(name);
    for (const TPSNativeClass* c = this; c; c = c->parent_)
        for (size_t i = c->published_.size(); i-- > 0;)
            if (AsciiUpperCase(c->published_[i].Name) == key) return &c->published_[i];
    return nullptr;
}

void TPSNativeClass::AddInterface(const TPSGuid& guid, InterfaceFactory factory) {
    interfaces_.emplace_back(guid, std::move(factory));
}

// The nearest class that lists the GUID decides, and its factory's answer is returned even if it
// is 0. A derived class can thus replace an inherited interface. 0 also means that no class in the
// chain lists the GUID.
IntfHandle TPSNativeClass::QueryInterface(ObjHandle object, const TPSGuid& guid) const {
    for (const TPSNativeClass* c = this; c; c = c->parent_)
        for (size_t i = c->interfaces_.size(); i-- > 0;)
            if (c->interfaces_[i].first == guid) return c->interfaces_[i].second(object);
    return 0;
}

// ---- the runtime classes -------------------------------------------------------------

TPSRuntimeClass::TPSRuntimeClass(const TPSNativeClass* nativeClass, std::string_view name)
    : FClassName(AsciiUpperCase(name.empty() && nativeClass ? std::string_view(nativeClass->ClassName()) : name)),
      FClassNameHash(ComputeNameHash(FClassName)),
      FClass(nativeClass) {}

// Appends without looking for an earlier item of the same name; FindClassItem searches from the
// end, so the later binding wins. The returned reference must be filled in at once, because the
// next call may move the items.
TClassItem& TPSRuntimeClass::add(std::string_view name, TClassItemKind kind) {
    TClassItem item;
    item.FName = AsciiUpperCase(name);
    item.FNameHash = ComputeNameHash(item.FName);
    item.Kind = kind;
    FClassItems.push_back(std::move(item));
    return FClassItems.back();
}

void TPSRuntimeClass::BindMethod(TPSNativeMember code, std::string_view name, bool nilSelf) {
    TClassItem& item = add(name, ckMethod);
    item.Code = std::move(code);
    item.NilSelf = nilSelf;
}

void TPSRuntimeClass::BindTypedMethod(TPSProcPtr handler, std::string_view name) {
    add(name, ckMethod).Typed = std::move(handler);
}

// The slot number is fixed here, so the virtual must already exist on the native class or an
// ancestor. Otherwise Slot becomes -1, which shows up only later, when ResolveClassImport refuses
// the import. An empty slotName means the slot has the script name.
void TPSRuntimeClass::BindVirtualMethod(std::string_view name, std::string_view slotName) {
    add(name, ckVirtualMethod).Slot = FClass ? FClass->FindVirtualSlot(slotName.empty() ? name : slotName) : -1;
}

void TPSRuntimeClass::BindAbstractMethod(const TPSNativeClass* implementing, std::string_view name,
                                         std::string_view slotName) {
    // The number is taken from a class that has the slot, not from FClass, which need not declare
    // it. This works because slot numbers are unique across classes and the call looks the number
    // up in the class of the actual object.
    add(name, ckVirtualMethod).Slot =
        implementing ? implementing->FindVirtualSlot(slotName.empty() ? name : slotName) : -1;
}

// The read helper goes into Code and the write helper into Write. Either may be empty: an import
// for that direction is then refused when it is resolved, which is how a property becomes
// read-only or write-only.
void TPSRuntimeClass::BindPropertyAccessors(TPSNativeMember read, TPSNativeMember write, std::string_view name,
                                            TPSMemberReader reader) {
    TClassItem& item = add(name, ckProperty);
    item.Code = std::move(read);
    item.Write = std::move(write);
    item.Reader = reader;
}

void TPSRuntimeClass::BindConstructor(TPSNativeMember code, std::string_view name) {
    add(name, ckConstructor).Code = std::move(code);
}

void TPSRuntimeClass::BindVirtualConstructor(std::string_view name, std::string_view slotName) {
    add(name, ckVirtualConstructor).Slot =
        FClass ? FClass->FindVirtualSlot(slotName.empty() ? name : slotName) : -1;
}

void TPSRuntimeClass::BindEventPropertyAccessors(TPSNativeMember read, TPSNativeMember write,
                                                 std::string_view name) {
    TClassItem& item = add(name, ckEventProperty);
    item.Code = std::move(read);
    item.Write = std::move(write);
}

// The handler passes the property's name to the helper in call.PropertyName, so a single helper
// can serve many properties.
void TPSRuntimeClass::BindPropertyByName(TPSNativeMember read, TPSNativeMember write, std::string_view name) {
    TClassItem& item = add(name, ckPropertyByName);
    item.Code = std::move(read);
    item.Write = std::move(write);
}

const TClassItem* TPSRuntimeClass::FindClassItem(std::string_view upperName) const {
    // The hash sorts out most items cheaply and the text comparison settles collisions. The name
    // must already be in upper case, as stored names are; a mixed-case name is simply not found.
    uint32_t hash = ComputeNameHash(upperName);
    for (size_t i = FClassItems.size(); i-- > 0;)
        if (FClassItems[i].FNameHash == hash && FClassItems[i].FName == upperName) return &FClassItems[i];
    return nullptr;
}

TPSRuntimeClass* TPSRuntimeClassImporter::BindClass(const TPSNativeClass* nativeClass) {
    return BindClassNamed(nativeClass, nativeClass ? nativeClass->ClassName() : std::string_view());
}

TPSRuntimeClass* TPSRuntimeClassImporter::BindClassNamed(const TPSNativeClass* nativeClass, std::string_view name) {
    // A name already bound returns the existing runtime class, even if nativeClass differs from
    // the one it was created with. Repeated calls therefore add members to the same class.
    if (TPSRuntimeClass* c = FindRuntimeClass(AsciiUpperCase(name))) return c;
    // Each class is allocated separately, so pointers handed out earlier stay valid while the list
    // grows.
    FClasses.push_back(std::make_unique<TPSRuntimeClass>(nativeClass, name));
    return FClasses.back().get();
}

TPSRuntimeClass* TPSRuntimeClassImporter::FindRuntimeClass(std::string_view upperName) const {
    uint32_t hash = ComputeNameHash(upperName);
    for (size_t i = FClasses.size(); i-- > 0;)
        if (FClasses[i]->ClassNameHash() == hash && FClasses[i]->ClassName() == upperName) return FClasses[i].get();
    return nullptr;
}

// ---- call handlers -------------------------------------------------------------------

namespace {

// A reference to an item's value: a pointer item (a var parameter) is
// followed to its target, one level.
TPSVariantIFC ValueRefOfItem(PPSVariant item, bool varParam) {
    TPSVariantIFC r;
    if (!item) return r;
    r.Dta = ItemData(item);
    r.aType = item->FType;
    r.VarParam = varParam;
    // For a var parameter the item holds a pointer, and the member should see the variable itself:
    // its address and type replace those of the item. A pointer without a target leaves Dta null,
    // which the accessors treat as a missing value.
    if (r.aType && r.aType->BaseType == BaseTypePointer) {
        PointerFields p = ReadPointerValue(r.Dta);
        r.Dta = static_cast<uint8_t*>(p.Target);
        r.aType = p.TargetType;
    }
    return r;
}

PPSVariant ItemBelowTop(TPSStack& stack, uint32_t depth) {
    // Depth 0 is the top. With 5 items, depth 1 is index 3. The comparison comes first because the
    // subtraction is unsigned and would wrap for a depth beyond the stack.
    return depth < stack.Count() ? stack.ValueAt(stack.Count() - 1 - depth) : nullptr;
}

// What a handler threw, as the executer's error: memory running out is
// erOutOfMemory, another exception of ours erCustomError with its message,
// anything else erCustomError "Could not call proc".
void ReportMemberException(TPSExec& exec, std::exception_ptr ex) {
    try {
        // Rethrowing is how the type behind an exception_ptr is found out. The memory errors are
        // caught ahead of the general handlers so that they keep their own code, and ex is passed
        // on so the executer still has the original exception.
        std::rethrow_exception(ex);
    } catch (const EOutOfMemory&) {
        exec.ReportRuntimeError(erOutOfMemory, std::string(), ex);
    } catch (const std::bad_alloc&) {
        exec.ReportRuntimeError(erOutOfMemory, std::string(), ex);
    } catch (const Exception& e) {
        exec.ReportRuntimeError(erCustomError, e.what(), ex);
    } catch (...) {
        exec.ReportRuntimeError(erCustomError, RuntimeMessageText(rps_couldnotcallproc), ex);
    }
}

// Runs a member handler, turning what it throws into the executer's error.
bool RunMember(TPSExec& exec, const TPSNativeMember& member, TPSNativeCall& call) {
    try {
        member(call);
        return true;
    } catch (...) {
        ReportMemberException(exec, std::current_exception());
    }
    return false;
}

// Self for a member call: a class value holding a live object of the
// member's class. A freed object is an error of its own.
bool TakeSelf(TPSExec& exec, PPSVariant item, const TPSNativeClass* boundClass, TPSNativeCall& call) {
    TPSVariantIFC self = ValueRefOfItem(item, false);
    // A wrong type or a nil object is refused without a report, unlike the two cases below.
    // Callers that want an error for nil must test for it before calling.
    if (!self.Dta || !self.aType || self.aType->BaseType != BaseTypeClass) return false;
    ObjHandle h = LoadValue<ObjHandle>(self.Dta);
    if (h == 0) return false;
    void* object = nullptr;
    const void* tag = nullptr;
    if (!ObjLookup(h, object, tag)) {
        exec.ReportRuntimeError(erCouldNotCallProc, "object has been freed", nullptr);
        return false;
    }
    // A handle can be live and still belong to something that is not a registered class, so the
    // tag is verified before InheritsFrom is called. A null boundClass accepts any registered
    // class.
    const TPSNativeClass* cls = TPSNativeClass::OfTag(tag);
    if (!cls || (boundClass && !cls->InheritsFrom(boundClass))) {
        exec.ReportRuntimeError(erCouldNotCallProc, "object of another class", nullptr);
        return false;
    }
    call.Self = h;
    // This is the object's own class, not the bound one. CallClassMethod looks up virtual slots in
    // it, and with boundClass here overrides would not be reached.
    call.Class = cls;
    return true;
}

// A class value holding nil.
bool IsNilObject(PPSVariant item) {
    TPSVariantIFC v = ValueRefOfItem(item, false);
    return v.Dta && v.aType && v.aType->BaseType == BaseTypeClass && LoadValue<ObjHandle>(v.Dta) == 0;
}

// The declared arguments below an item: entry 0 (the first argument) is
// the item right below it. Mode text: result flag, then a flag per
// parameter (1 = var).
void TakeArgs(TPSStack& stack, uint32_t depthOfFirst, std::string_view mode, TPSNativeCall& call) {
    // For the flags 1, 0, 1 the first is the result's, so n is 2: argument 0 is by value and
    // argument 1 is var. The caller must have removed the calling convention byte, or every flag
    // would be read one place off.
    size_t n = mode.empty() ? 0 : mode.size() - 1;
    call.Args.resize(n);
    for (size_t i = 0; i < n; ++i)
        call.Args[i] = ValueRefOfItem(ItemBelowTop(stack, depthOfFirst + uint32_t(i)), mode[i + 1] != 0);
}

// Checks the stack holds the members' items: n arguments plus `extra`.
bool HasItems(const TPSStack& stack, size_t n) { return stack.Count() >= n; }

// Captured by value in the handler that ResolveClassImport creates, so a call does not depend on
// the TClassItem staying where it was.
struct MethodBinding {
    const TPSNativeClass* boundClass;
    TPSNativeMember code;  // empty for a virtual method
    int32_t slot;
    bool nilSelf;  // the member runs for a nil object too (Free)
};

// Expects, from the top down, the result if there is one, then Self, then the arguments with the
// first nearest to Self. A function with two parameters has mode size 3 and selfDepth 1, so it
// needs 1 + 1 + 2 = 4 items, and its first argument lies at depth 2.
bool CallClassMethod(TPSExec& exec, const TPSExternalProcRec& proc, TPSStack& stack, const MethodBinding& b) {
    std::string_view mode = proc.Decl;
    if (mode.size() < 2) return false;
    mode.remove_prefix(1);  // the calling convention
    bool hasResult = mode[0] != 0;
    uint32_t selfDepth = hasResult ? 1 : 0;
    if (!HasItems(stack, selfDepth + 1 + mode.size() - 1)) return false;
    TPSNativeCall call(exec);
    PPSVariant selfItem = ItemBelowTop(stack, selfDepth);
    // TakeSelf would refuse nil, so this case must come first. There is no object to take a class
    // from; the bound class stands in, so that a virtual slot can still be looked up.
    if (b.nilSelf && IsNilObject(selfItem)) {
        call.Class = b.boundClass;
    } else if (!TakeSelf(exec, selfItem, b.boundClass, call)) {
        return false;
    }
    TakeArgs(stack, selfDepth + 1, mode, call);
    if (hasResult) call.Result = ValueRefOfItem(ItemBelowTop(stack, 0), true);
    const TPSNativeMember* code = b.slot >= 0 && call.Class ? call.Class->VirtualSlot(uint32_t(b.slot)) : &b.code;
    // Covers an abstract slot, a slot unknown to the class and an empty plain member; calling an
    // empty function object would throw.
    if (!code || !*code) return false;
    return RunMember(exec, *code, call);
}

// The importer is used again on each call to turn a type number into a class, so it must outlive
// the script procedures resolved through it.
struct ConstructorBinding {
    TPSRuntimeClassImporter* importer;
    TPSNativeMember code;
    int32_t slot;
};

bool CallClassConstructor(TPSExec& exec, const TPSExternalProcRec& proc, TPSStack& stack,
                          const ConstructorBinding& b) {
    // A constructor has no Self yet; the script passes the number of the wanted class type in its
    // place, below the result. Two parameters therefore need 2 + 2 = 4 items. The result flag in
    // the mode text is skipped, since a result item is expected in any case.
    std::string_view mode = proc.Decl;
    if (mode.size() < 2) return false;
    mode.remove_prefix(1);
    // result, class type number, arguments
    if (!HasItems(stack, 2 + mode.size() - 1)) return false;
    PPSVariant typeItem = ItemBelowTop(stack, 1);
    if (typeItem->FType->BaseType != BaseTypeU32) return false;
    TPSTypeRec* type = exec.GetTypeRecord(LoadValue<uint32_t>(ItemData(typeItem)));
    if (!type) return false;
    TPSRuntimeClass* rc = b.importer->FindRuntimeClass(type->ExportName);
    if (!rc || !rc->NativeClass()) return false;
    TPSNativeCall call(exec);
    // The class comes from the type the script names, not from the class the constructor was bound
    // on. A constructor bound on a base can so create a descendant, and a virtual one finds the
    // descendant's override through the slot.
    call.Class = rc->NativeClass();
    TakeArgs(stack, 2, mode, call);
    call.Result = ValueRefOfItem(ItemBelowTop(stack, 0), true);
    const TPSNativeMember* code = b.slot >= 0 ? call.Class->VirtualSlot(uint32_t(b.slot)) : &b.code;
    if (!code || !*code) return false;
    return RunMember(exec, *code, call);
}

// Property helpers: the declaration holds the count (index parameters + 1).
bool PropertyCount(const TPSExternalProcRec& proc, uint32_t& n) {
    if (proc.Decl.size() < 4) return false;
    n = GetUInt32LE(proc.Decl.data());
    // A zero count is refused because the caller computes n - 1 for the index parameters, which
    // would wrap. A property with one index has count 2.
    return n >= 1;
}

struct PropertyBinding {
    const TPSNativeClass* boundClass;
    TPSNativeMember helper;
    bool write;
    TClassItemKind kind;
    std::string name;
};

bool IsEventValueType(const TPSTypeRec* t) {
    return t && (t->BaseType == BaseTypeU32 || t->BaseType == BaseTypeProcPtr);
}

// An event's method pointer as the script's procedural (or number) value.
void StoreMethodPointer(const TPSVariantIFC& dest, const TPSMethodPointer& m) {
    // The result is 0 when the pointer does not stand for a script procedure. A number variable
    // can keep nothing more than that.
    uint32_t procNo = ProcOfMethodPointer(m);
    if (dest.aType->BaseType == BaseTypeU32) {
        StoreValue(dest.Dta, procNo);
        return;
    }
    ProcPtrValue v;
    v.ProcNo = procNo;
    // A native handler has no procedure number, so its object and code are stored instead. For a
    // script procedure the number alone identifies it and the other two fields keep their
    // defaults.
    if (procNo == 0) {
        v.Self = ObjHandle(m.Data);
        v.Code = m.Code;
    }
    StoreValue(dest.Dta, v);
}

// A procedural (or number) value as a method pointer: only script
// procedures travel; a native method pointer becomes nil.
TPSMethodPointer MethodPointerOfValue(TPSExec& exec, const TPSVariantIFC& src) {
    uint32_t procNo = LoadValue<uint32_t>(src.Dta);  // the first word in both kinds
    return MethodPointerForProc(exec, procNo);
}

bool CallPropertyHelper(TPSExec& exec, const TPSExternalProcRec& proc, TPSStack& stack, const PropertyBinding& b) {
    uint32_t n = 0;
    // Reading and writing both use n + 1 items. With one index, n is 2: a read has the result at
    // depth 0, Self at 1 and the index at 2; a write has Self at 0, the index at 1 and the value
    // at 2.
    if (!PropertyCount(proc, n) || !HasItems(stack, size_t(n) + 1)) return false;
    TPSNativeCall call(exec);
    // read: result on top, Self below; write: Self on top.
    uint32_t selfDepth = b.write ? 0 : 1;
    PPSVariant selfItem = ItemBelowTop(stack, selfDepth);
    TPSVariantIFC self = ValueRefOfItem(selfItem, false);
    if (!self.aType || self.aType->BaseType != BaseTypeClass) return false;
    // Tested ahead of TakeSelf, which returns false for nil without reporting anything; here the
    // script gets erCouldNotCallProc.
    if (LoadValue<ObjHandle>(self.Dta) == 0) {
        exec.ReportRuntimeError(erCouldNotCallProc, "", nullptr);
        return false;
    }
    if (!TakeSelf(exec, selfItem, b.boundClass, call)) return false;
    call.Args.resize(n - 1);
    for (uint32_t i = 0; i + 1 < n; ++i) call.Args[i] = ValueRefOfItem(ItemBelowTop(stack, selfDepth + 1 + i), false);
    TPSVariantIFC value = ValueRefOfItem(ItemBelowTop(stack, b.write ? n : 0), !b.write);
    if (b.kind == ckPropertyByName) call.PropertyName = b.name;
    // Events travel through call.Method, not through Value or Result, because the script holds a
    // procedure and the helper needs a method pointer. A write converts before the helper runs. A
    // read converts afterwards, and only if the helper succeeded, so a failed read leaves the
    // script variable as it was.
    if (b.kind == ckEventProperty) {
        if (!IsEventValueType(value.aType)) return false;
        if (b.write) {
            call.Method = MethodPointerOfValue(exec, value);
            return RunMember(exec, b.helper, call);
        }
        if (!RunMember(exec, b.helper, call)) return false;
        StoreMethodPointer(value, call.Method);
        return true;
    }
    (b.write ? call.Value : call.Result) = value;
    return RunMember(exec, b.helper, call);
}

// Published properties: the value travels by the kind of the property
// and the script value's base type.
bool ReadPublished(const TPSPublishedProperty& p, void* object, const TPSVariantIFC& dest) {
    TPSPropValue v = p.Get(object);
    uint8_t bt = dest.aType->BaseType;
    // Comes before the switch because U32 is also a number type there: without this test a method
    // property read into a U32 would deliver Ordinal instead of the procedure number.
    if (p.Kind == TPSPropertyKind::Method && IsEventValueType(dest.aType)) {
        StoreMethodPointer(dest, v.Method);
        return true;
    }
    bool ok = true;
    switch (bt) {
        // Signed and unsigned types share a case since only the low bits are stored. An ordinal of
        // -1 goes into a byte as 0xFF, which an S8 variable reads back as -1 and a U8 variable as
        // 255.
        case BaseTypeU8: case BaseTypeS8: StoreValue(dest.Dta, uint8_t(v.Ordinal)); break;
        case BaseTypeU16: case BaseTypeS16: StoreValue(dest.Dta, uint16_t(v.Ordinal)); break;
        case BaseTypeU32: case BaseTypeS32: case BaseTypeClass: StoreValue(dest.Dta, uint32_t(v.Ordinal)); break;
        case BaseTypeSingle: case BaseTypeDouble: case BaseTypeExtended: WriteFloatValue(dest.Dta, dest.aType, ok, v.Float); break;
        case BaseTypeAString: WriteStringValue(dest.Dta, dest.aType, ok, v.Str.handle()); break;
        case BaseTypeWString: WriteWideStringValue(dest.Dta, dest.aType, ok, v.WStr.handle()); break;
        case BaseTypeSet: {
            // A published ordinal holds 4 bytes: larger sets are refused.
            uint32_t size = dest.aType->RealSize;
            if (size > 4) return false;
            uint32_t bits = uint32_t(v.Ordinal);
            std::memcpy(dest.Dta, &bits, size);
            break;
        }
        default: return false;
    }
    return ok;
}

bool WritePublished(const TPSPublishedProperty& p, void* object, const TPSVariantIFC& src, TPSExec& exec) {
    // Works in two steps: the value is loaded according to the script type, then matched to the
    // kind of the property. Set is called after the checks, so a refused value leaves the object
    // untouched.
    TPSPropValue v;
    uint8_t bt = src.aType->BaseType;
    if (p.Kind == TPSPropertyKind::Method && IsEventValueType(src.aType)) {
        v.Method = MethodPointerOfValue(exec, src);
        p.Set(object, v);
        return true;
    }
    switch (bt) {
        case BaseTypeU8: case BaseTypeAChar: v.Ordinal = LoadValue<uint8_t>(src.Dta); break;
        case BaseTypeU16: case BaseTypeWChar: v.Ordinal = LoadValue<uint16_t>(src.Dta); break;
        case BaseTypeU32: v.Ordinal = LoadValue<uint32_t>(src.Dta); break;
        // Signed types need their own cases when loading: the byte 0xFF must become -1 here, but
        // 255 for U8.
        case BaseTypeS8: v.Ordinal = LoadValue<int8_t>(src.Dta); break;
        case BaseTypeS16: v.Ordinal = LoadValue<int16_t>(src.Dta); break;
        case BaseTypeS32: case BaseTypeClass: v.Ordinal = LoadValue<int32_t>(src.Dta); break;
        case BaseTypeSingle: case BaseTypeDouble: case BaseTypeExtended:
            v.Float = ReadFloatValue(src.Dta, src.aType);
            break;
        case BaseTypeAString: case BaseTypePChar: v.Str = ReadStringValue(src.Dta, src.aType); break;
        case BaseTypeWString: v.WStr = HWideString::Adopt(ReadWideStringValue(src.Dta, src.aType)); break;
        case BaseTypeSet: {
            uint32_t size = src.aType->RealSize;
            if (size > 4) return false;
            // Cleared first because a set smaller than 4 bytes fills only part of it. A 1-byte set
            // leaves the other three bytes zero.
            uint32_t bits = 0;
            std::memcpy(&bits, src.Dta, size);
            v.Ordinal = bits;
            break;
        }
        default: return false;
    }
    // Strings go to string properties; a number to a string property and
    // the reverse are refused rather than guessed.
    bool isText = bt == BaseTypeAString || bt == BaseTypePChar || bt == BaseTypeWString;
    bool wantsText = p.Kind == TPSPropertyKind::String || p.Kind == TPSPropertyKind::WideString;
    if (isText != wantsText) return false;
    // The two string kinds convert into each other through Latin-1, so Set finds the text in the
    // field that matches the property's kind.
    if (p.Kind == TPSPropertyKind::String && bt == BaseTypeWString) v.Str = HString(v.WStr.ToLatin1());
    if (p.Kind == TPSPropertyKind::WideString && bt != BaseTypeWString) v.WStr = HWideString::FromLatin1(v.Str.view());
    bool isFloat = bt == BaseTypeSingle || bt == BaseTypeDouble || bt == BaseTypeExtended;
    // An integer widens to a float property, so 3 arrives as 3.0. The reverse is refused on the
    // next line, even for a whole number like 3.0, and no rounding rule is applied silently.
    if (p.Kind == TPSPropertyKind::Float && !isFloat) v.Float = (long double)v.Ordinal;
    if (p.Kind == TPSPropertyKind::Ordinal && isFloat) return false;
    p.Set(object, v);
    return true;
}

bool AccessPublishedProperty(TPSExec& exec, TPSStack& stack, const TPSNativeClass* boundClass,
                             const TPSPublishedProperty* p, bool read) {
    // The stack has the layout CallPropertyHelper uses for a property without index: value above
    // Self when reading, Self above value when writing.
    if (!HasItems(stack, 2)) return false;
    PPSVariant selfItem = ItemBelowTop(stack, read ? 1 : 0);
    TPSVariantIFC self = ValueRefOfItem(selfItem, false);
    if (!self.aType || self.aType->BaseType != BaseTypeClass) return false;
    if (LoadValue<ObjHandle>(self.Dta) == 0) {
        exec.ReportRuntimeError(erCouldNotCallProc, "", nullptr);
        return false;
    }
    TPSNativeCall call(exec);
    if (!TakeSelf(exec, selfItem, boundClass, call)) return false;
    TPSVariantIFC value = ValueRefOfItem(ItemBelowTop(stack, read ? 0 : 1), read);
    if (!value.Dta || !value.aType) return false;
    // An accessor left empty makes the property read-only or write-only. Resolving the import does
    // not test this, so the refusal comes at the call.
    if (read ? !p->Get : !p->Set) return false;
    try {
        return read ? ReadPublished(*p, call.Object(), value) : WritePublished(*p, call.Object(), value, exec);
    } catch (...) {
        ReportMemberException(exec, std::current_exception());
    }
    return false;
}

bool CastClassValue(TPSExec& exec, TPSStack& stack, TPSRuntimeClassImporter* importer) {
    // From the top down the stack holds the destination, the source and the number of the target
    // type.
    if (!HasItems(stack, 3)) return false;
    PPSVariant typeItem = ItemBelowTop(stack, 2);
    if (typeItem->FType->BaseType != BaseTypeU32) return false;
    TPSTypeRec* target = exec.GetTypeRecord(LoadValue<uint32_t>(ItemData(typeItem)));
    TPSVariantIFC src = ValueRefOfItem(ItemBelowTop(stack, 1), false);
    TPSVariantIFC dest = ValueRefOfItem(ItemBelowTop(stack, 0), true);
    // The destination must have exactly the target's type record. The code below stores a handle
    // into it according to the target's base type, which would corrupt a variable of another kind.
    if (!target || !src.aType || dest.aType != target) return false;
    const std::string cannotCast = RuntimeMessageText(rps_cannotcastinterface);
    if (target->BaseType == BaseTypeInterface) {
        const TPSGuid& guid = static_cast<TPSTypeRec_Interface*>(target)->Guid;
        IntfHandle old = LoadValue<IntfHandle>(dest.Dta);
        // The variable is emptied before the old reference is released, so it does not hold a
        // handle that may just have become invalid. It also means that a failed cast leaves nil in
        // the destination, not the former interface.
        StoreValue<IntfHandle>(dest.Dta, 0);
        IntfRelease(old);
        IntfHandle got = 0;
        if (src.aType->BaseType == BaseTypeInterface) {
            auto* intf = static_cast<TPSNativeInterface*>(IntfObject(LoadValue<IntfHandle>(src.Dta)));
            if (intf) got = intf->Query(guid);
        } else if (src.aType->BaseType == BaseTypeClass) {
            ObjHandle h = LoadValue<ObjHandle>(src.Dta);
            if (const TPSNativeClass* cls = TPSNativeClass::OfObject(h)) got = cls->QueryInterface(h, guid);
        } else {
            return false;
        }
        // Reached with 0 when the source has no interface object, its object has no registered
        // class, or the GUID is not supported. All of these give the script the same error.
        if (!got) {
            exec.ReportRuntimeError(erCustomError, cannotCast, nullptr);
            return false;
        }
        // The handle from the query is stored without IntfAddRef, so the variable takes over that
        // reference. SetInterfaceValue differs, because there the caller keeps its own.
        StoreValue<IntfHandle>(dest.Dta, got);
        return true;
    }
    if (target->BaseType == BaseTypeClass && src.aType->BaseType == BaseTypeClass) {
        TPSRuntimeClass* rc = importer->FindRuntimeClass(target->ExportName);
        if (!rc || !rc->NativeClass()) return false;
        ObjHandle h = LoadValue<ObjHandle>(src.Dta);
        // Nil can be cast to any class. Another handle must belong to a registered class that is
        // the target or a descendant; otherwise the cast fails and, unlike in the interface
        // branch, the destination keeps its value.
        if (h != 0) {
            const TPSNativeClass* cls = TPSNativeClass::OfObject(h);
            if (!cls || !cls->InheritsFrom(rc->NativeClass())) return false;
        }
        StoreValue<ObjHandle>(dest.Dta, h);
        return true;
    }
    return false;
}

bool ClearClassValue(TPSStack& stack) {
    TPSVariantIFC v = ValueRefOfItem(ItemBelowTop(stack, 0), true);
    if (!v.Dta || !v.aType) return false;
    if (v.aType->BaseType == BaseTypeClass) {
        // Only the variable is cleared; the object lives on, since a class value holds no
        // reference count. The interface case below does give up its reference.
        StoreValue<ObjHandle>(v.Dta, 0);
        return true;
    }
    if (v.aType->BaseType == BaseTypeInterface) {
        IntfHandle old = LoadValue<IntfHandle>(v.Dta);
        StoreValue<IntfHandle>(v.Dta, 0);
        IntfRelease(old);
        return true;
    }
    return false;
}

// Uses the stack layout of CallClassMethod, but Self is an interface and the slot is passed to
// that interface's own Method lookup, not to a native class. Self and Class of the call are not
// filled in, so the member has to get its object from elsewhere.
bool CallInterfaceMethod(TPSExec& exec, const TPSExternalProcRec& proc, TPSStack& stack, uint32_t slot) {
    std::string_view mode = proc.Decl;
    if (mode.size() < 2) return false;
    mode.remove_prefix(1);
    bool hasResult = mode[0] != 0;
    uint32_t selfDepth = hasResult ? 1 : 0;
    if (!HasItems(stack, selfDepth + 1 + mode.size() - 1)) return false;
    TPSVariantIFC self = ValueRefOfItem(ItemBelowTop(stack, selfDepth), false);
    if (!self.aType || self.aType->BaseType != BaseTypeInterface) return false;
    auto* intf = static_cast<TPSNativeInterface*>(IntfObject(LoadValue<IntfHandle>(self.Dta)));
    if (!intf) return false;
    const TPSNativeMember* code = intf->Method(slot);
    if (!code || !*code) return false;
    TPSNativeCall call(exec);
    TakeArgs(stack, selfDepth + 1, mode, call);
    if (hasResult) call.Result = ValueRefOfItem(ItemBelowTop(stack, 0), true);
    return RunMember(exec, *code, call);
}

// Splits off the text before the next '|'; false when there is none.
bool CutField(std::string_view& text, std::string_view& field) {
    // From "TLIST|COUNT|x" this takes "TLIST" and leaves "COUNT|x". When there is no bar, both
    // views stay unchanged. Text after the last cut is not searched, so binary data there may
    // contain the byte of a bar.
    size_t bar = text.find('|');
    if (bar == std::string_view::npos) return false;
    field = text.substr(0, bar);
    text.remove_prefix(bar + 1);
    return true;
}

}  // namespace

bool ResolveClassImport(TPSExec* exec, TPSExternalProcRec* proc, void* tag) {
    auto* importer = static_cast<TPSRuntimeClassImporter*>(tag);
    if (!exec || !proc || !importer) return false;
    // After the prefix, "-" clears a value, "+" casts one, and anything else is class, member and
    // a binary tail, separated by bars. "TLIST|COUNT@|" followed by a count means a write to COUNT
    // of TLIST, because the trailing @ marks the write direction. The names are looked up as they
    // stand and must be in upper case.
    std::string_view text = proc->Decl;
    if (text.substr(0, 6) != "class:") return false;
    text.remove_prefix(6);
    if (text == "-") {
        proc->ProcPtr = [](TPSExec&, TPSExternalProcRec&, TPSStack&, TPSStack& stack) {
            return ClearClassValue(stack);
        };
        return true;
    }
    if (text == "+") {
        proc->ProcPtr = [importer](TPSExec& e, TPSExternalProcRec&, TPSStack&, TPSStack& stack) {
            return CastClassValue(e, stack, importer);
        };
        proc->Self = reinterpret_cast<uintptr_t>(importer);
        return true;
    }
    std::string_view className, member;
    if (!CutField(text, className) || !CutField(text, member)) return false;
    TPSRuntimeClass* rc = importer->FindRuntimeClass(className);
    if (!rc) return false;
    bool write = !member.empty() && member.back() == '@';
    if (write) member.remove_suffix(1);
    // Both parts are copied because text and member are views into proc->Decl, which is replaced
    // further down.
    std::string memberName(member);
    std::string rest(text);
    const TClassItem* item = rc->FindClassItem(memberName);
    const TPSNativeClass* boundClass = rc->NativeClass();
    // Explicitly bound members take precedence; published properties are the fallback and are also
    // found on ancestors of the native class. Decl stays as it is on this path, since
    // AccessPublishedProperty does not read it.
    if (!item) {
        const TPSPublishedProperty* p = boundClass ? boundClass->FindPublishedProperty(memberName) : nullptr;
        if (!p) return false;
        proc->Name = memberName;
        proc->ProcPtr = [boundClass, p, write](TPSExec& e, TPSExternalProcRec&, TPSStack&, TPSStack& stack) {
            return AccessPublishedProperty(e, stack, boundClass, p, !write);
        };
        return true;
    }
    if (item->Kind == ckMethod && item->Typed) {
        // The typed adapters read the parameter-mode text and the
        // convention from the record; their exceptions are the member's.
        if (rest.empty() || uint8_t(rest[0]) > cdSafeCall) return false;
        proc->Name = memberName;
        proc->CallingConvention = TPSCallingConvention(uint8_t(rest[0]));
        // Typed adapters receive Decl without the convention byte, whereas CallClassMethod and
        // CallClassConstructor expect it at the front and strip it themselves. Mixing up the two
        // forms would shift the parameter flags by one.
        proc->Decl = rest.substr(1);
        TPSProcPtr typed = item->Typed;
        proc->ProcPtr = [typed](TPSExec& e, TPSExternalProcRec& p, TPSStack& g, TPSStack& stack) {
            try {
                return typed(e, p, g, stack);
            } catch (...) {
                ReportMemberException(e, std::current_exception());
            }
            return false;
        };
        return true;
    }
    switch (item->Kind) {
        case ckMethod:
        case ckVirtualMethod: {
            // An import that could not run is refused now, while the script is being loaded, and
            // not at its first call. For a virtual method this is where a slot name unknown at
            // binding time comes to light.
            if (item->Kind == ckMethod ? !item->Code : item->Slot < 0) return false;
            if (rest.empty() || uint8_t(rest[0]) > cdSafeCall) return false;
            MethodBinding b{boundClass, item->Code, item->Kind == ckVirtualMethod ? item->Slot : -1, item->NilSelf};
            proc->ProcPtr = [b](TPSExec& e, TPSExternalProcRec& p, TPSStack&, TPSStack& stack) {
                return CallClassMethod(e, p, stack, b);
            };
            break;
        }
        case ckConstructor:
        case ckVirtualConstructor: {
            if (item->Kind == ckConstructor ? !item->Code : item->Slot < 0) return false;
            if (rest.empty() || uint8_t(rest[0]) > cdSafeCall) return false;
            ConstructorBinding b{importer, item->Code, item->Kind == ckVirtualConstructor ? item->Slot : -1};
            proc->ProcPtr = [b](TPSExec& e, TPSExternalProcRec& p, TPSStack&, TPSStack& stack) {
                return CallClassConstructor(e, p, stack, b);
            };
            break;
        }
        case ckProperty:
        case ckEventProperty:
        case ckPropertyByName: {
            // The direction is settled here once, so a resolved procedure either reads or writes.
            // A script that writes a property bound without a write helper fails to resolve.
            const TPSNativeMember& helper = write ? item->Write : item->Code;
            if (!helper) return false;
            PropertyBinding b{boundClass, helper, write, item->Kind, item->FName};
            proc->ProcPtr = [b](TPSExec& e, TPSExternalProcRec& p, TPSStack&, TPSStack& stack) {
                return CallPropertyHelper(e, p, stack, b);
            };
            // The reader belongs to plain property reads; attaching it to a write would offer a
            // read path for a procedure that must store.
            if (!write && item->Kind == ckProperty) proc->Reader = item->Reader;
            break;
        }
        default: return false;
    }
    proc->Name = memberName;
    proc->Decl = rest;
    // For the property kinds the tail begins with the count, not with a calling convention. A
    // count of 2 has 2 as its first byte and would be taken for a convention.
    if (!rest.empty() && (item->Kind != ckProperty && item->Kind != ckEventProperty && item->Kind != ckPropertyByName))
        proc->CallingConvention = TPSCallingConvention(uint8_t(rest[0]));
    return true;
}

bool ResolveInterfaceImport(TPSExec*, TPSExternalProcRec* proc, void*) {
    if (!proc) return false;
    std::string_view text = proc->Decl;
    if (text.substr(0, 5) != "intf:") return false;
    text.remove_prefix(5);
    if (text.empty() || text[0] != '.') return false;
    text.remove_prefix(1);
    // Six bytes are the least that makes sense: four for the slot number, one for the calling
    // convention and one for the result flag. This also guarantees that Decl is not empty when its
    // first byte is read below.
    if (text.size() < 6) return false;
    uint32_t slot = GetUInt32LE(text.data());
    proc->ProcPtr = [slot](TPSExec& e, TPSExternalProcRec& p, TPSStack&, TPSStack& stack) {
        return CallInterfaceMethod(e, p, stack, slot);
    };
    proc->ProcAddr = slot;
    // text is a view into Decl. The copy is finished before Decl is replaced, and text must not be
    // used after this line.
    proc->Decl = std::string(text.substr(4));
    proc->CallingConvention = TPSCallingConvention(uint8_t(proc->Decl[0]));
    return true;
}

void RegisterClassImportHandler(TPSExec& exec, TPSRuntimeClassImporter* importer) {
    // The importer is the tag that ResolveClassImport gets back as a void pointer, so the type
    // given here must match its cast. ObjectIsClassType finds the importer again through the same
    // registration.
    exec.RegisterPrefixImport(ResolveClassImport, "class", importer);
}

void RegisterInterfaceImportHandler(TPSExec& exec) { exec.RegisterPrefixImport(ResolveInterfaceImport, "intf", nullptr); }

namespace {
void FreeImporterResource(TPSExec*, void* data) { delete static_cast<TPSRuntimeClassImporter*>(data); }
}  // namespace

TPSRuntimeClassImporter* CreateImporterForExec(TPSExec& exec, bool autoFree) {
    auto* importer = new TPSRuntimeClassImporter();
    RegisterClassImportHandler(exec, importer);
    // With autoFree the executer owns the importer and the caller must not delete it. Without it
    // the caller owns it and has to keep it until no script can call or resolve class members any
    // more.
    if (autoFree) exec.AddResource(FreeImporterResource, importer);
    return importer;
}

bool TPSExec::IsObjectOfClass(ObjHandle object, const std::string& className) {
    return ObjectIsClassType(*this, object, className);
}

IntfHandle TPSExec::QueryObjectInterface(ObjHandle object, const std::array<uint8_t, 16>& guid) {
    const TPSNativeClass* cls = TPSNativeClass::OfObject(object);
    return cls ? cls->QueryInterface(object, guid) : 0;
}

bool ObjectIsClassType(TPSExec& exec, ObjHandle object, std::string_view className) {
    auto* importer = static_cast<TPSRuntimeClassImporter*>(exec.FindPrefixImportTag(ResolveClassImport));
    if (!importer) return false;
    // The name is brought into upper case here because FindRuntimeClass compares exactly.
    TPSRuntimeClass* rc = importer->FindRuntimeClass(AsciiUpperCase(className));
    const TPSNativeClass* cls = TPSNativeClass::OfObject(object);
    // Descendants count as objects of the class. An unknown name, an object without a registered
    // class or a runtime class without a native class gives false.
    return rc && cls && rc->NativeClass() && cls->InheritsFrom(rc->NativeClass());
}

void SetObjectValue(PPSVariant variable, ObjHandle object) {
    // A variable of another type is left alone without an error. The previous object is not freed;
    // the handle is merely replaced.
    if (variable && variable->FType && variable->FType->BaseType == BaseTypeClass)
        StoreValue<ObjHandle>(ItemData(variable), object);
}

void SetInterfaceValue(PPSVariant variable, IntfHandle intf) {
    if (!variable || !variable->FType || variable->FType->BaseType != BaseTypeInterface) return;
    // The new reference is added before the old one is released. If the variable already holds
    // this interface with its last reference, the other order would destroy it before it is stored
    // again.
    IntfAddRef(intf);
    IntfHandle old = LoadValue<IntfHandle>(ItemData(variable));
    StoreValue<IntfHandle>(ItemData(variable), intf);
    IntfRelease(old);
}
