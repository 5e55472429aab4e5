// Native classes for scripts: the class registry that describes them, and
// the run-time class importer that binds the compiler's class import texts
// to their members.
//
// Class registry. A TPSNativeClass describes one native class the way
// scripts see it: its name, its parent, its virtual slots (methods and
// constructors that descendants may override), its published properties
// and the interfaces its objects offer. Descriptions are made by the
// host's libraries, usually as static objects; each one is registered
// process-wide while it exists, under a 32-bit class reference number.
// Objects are 32-bit handles (core/handle_tables.h) whose class tag is
// their description: RegisterInstance gives a new object its handle, and
// whoever frees the object unregisters it, so a script that uses a freed
// object gets an error, never freed memory.
//
// Member handlers (TPSNativeMember) receive one TPSNativeCall: the object,
// the arguments as references to the script values (first argument first;
// var parameters can be written), the result, and for property writes the
// value. An exception of our hierarchy thrown by a handler becomes the
// script error erCustomError with the exception's message; memory running
// out (EOutOfMemory, std::bad_alloc) becomes erOutOfMemory.
//
// Class importer. For every class member a script uses, the compiler makes
// an external procedure with an import text (script/compiler/compile_classes.h):
//   "class:" CLASS "|" MEMBER "|" convention mode-text   method, constructor
//   "class:" CLASS "|" PROPERTY "|" count32              property read
//   "class:" CLASS "|" PROPERTY "@|" count32             property write
//   "class:+"  cast     "class:-"  clear to nil
//   "intf:." slot32 convention mode-text                  interface method
// The importer, registered as the executer's special import "class",
// finds CLASS among its runtime classes and MEMBER among the members bound
// to it (the newest binding of a name wins) or, failing that, among the
// published properties of the native class, and installs a call handler
// in the procedure record. An import that names nothing bound fails the
// load with erCannotImport.
//
// Run-stack layouts the call handlers read (top item last):
//   method            last arg .. first arg, Self, [result]
//   constructor       last arg .. first arg, class type number, result
//   property read     last index .. first index, Self, result
//   property write    value, last index .. first index, Self
//   cast              target type number, source, result
//   clear             variable
#pragma once

#include "core/handle_tables.h"
#include "core/string_store.h"
#include "script/vm/executer.h"
#include "script/vm/native_events.h"
#include "script/vm/value_storage.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class TPSNativeClass;

using TPSGuid = std::array<uint8_t, 16>;

// ---- member calls ------------------------------------------------------------------

// The arguments of a member call: as many as members have held in place,
// more on the heap. Sized once, before the arguments are written.
class TPSNativeArgs {
public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void resize(size_t n) {
        if (n > held_.size()) more_.resize(n);
        size_ = n;
    }
    TPSVariantIFC& operator[](size_t i) { return data()[i]; }
    const TPSVariantIFC& operator[](size_t i) const { return const_cast<TPSNativeArgs&>(*this).data()[i]; }

private:
    TPSVariantIFC* data() { return size_ > held_.size() ? more_.data() : held_.data(); }
    std::array<TPSVariantIFC, 4> held_{};
    std::vector<TPSVariantIFC> more_;
    size_t size_ = 0;
};

class TPSNativeCall {
public:
    explicit TPSNativeCall(TPSExec& exec) : Exec(exec) {}

    TPSExec& Exec;
    // The object (0 for constructors) and its class; for constructors the
    // class to construct, which may be a descendant of the one that bound
    // the constructor.
    ObjHandle Self = 0;
    const TPSNativeClass* Class = nullptr;
    // Arguments, first first; for properties the index arguments.
    TPSNativeArgs Args;
    // Function result or property read target; Dta is nullptr when none.
    TPSVariantIFC Result;
    // The value of a property write.
    TPSVariantIFC Value;
    // Event properties: what a read hands back, what a write stores.
    TPSMethodPointer Method;
    // Properties bound by name: the property's name (upper case).
    std::string PropertyName;

    // The object itself (nullptr for none).
    void* Object() const { return ObjResolve(Self); }
    template <class T>
    T* ObjectAs() const {
        return static_cast<T*>(Object());
    }

    // Typed reads of arguments; a kind that does not fit, or an index out of
    // range, raises Exception("Type Mismatch").
    int64_t ArgInt(size_t i) const;
    long double ArgFloat(size_t i) const;
    HString ArgString(size_t i) const;
    bool ArgBool(size_t i) const { return ArgInt(i) != 0; }
    ObjHandle ArgObject(size_t i) const;
    // Writes to var arguments.
    void SetArgInt(size_t i, int64_t v);
    void SetArgString(size_t i, std::string_view v);

    // The same for the property write value.
    int64_t ValueInt() const;
    long double ValueFloat() const;
    HString ValueString() const;
    ObjHandle ValueObject() const;

    // Result writes; nothing when the member has no result.
    void SetResultInt(int64_t v);
    void SetResultBool(bool v) { SetResultInt(v ? 1 : 0); }
    void SetResultFloat(long double v);
    void SetResultString(std::string_view v);
    void SetResultObject(ObjHandle v);
};

using TPSNativeMember = std::function<void(TPSNativeCall& call)>;

// ---- the class registry -----------------------------------------------------------

// Published properties, reached by name without a binding: what the
// property holds decides how the script's value travels.
enum class TPSPropertyKind : uint8_t { Ordinal, Float, String, WideString, Method };

struct TPSPropValue {
    int64_t Ordinal = 0;  // ordinals, enumerations, sets of up to 4 bytes, objects (handles)
    long double Float = 0;
    HString Str;
    HWideString WStr;
    TPSMethodPointer Method;
};

struct TPSPublishedProperty {
    std::string Name;      // as written
    std::string TypeName;  // the script type's name, for the compile side
    TPSPropertyKind Kind = TPSPropertyKind::Ordinal;
    std::function<TPSPropValue(void* object)> Get;  // empty: write-only
    std::function<void(void* object, const TPSPropValue& value)> Set;  // empty: read-only
};

// A set of classes that is asked about over and over, mostly for one
// class at a time (every member call asks about its object's class): the
// class found last is kept beside the set.
class TPSClassSet {
public:
    void Insert(const TPSNativeClass* cls) { classes_.insert(cls); }
    void Erase(const TPSNativeClass* cls) {
        classes_.erase(cls);
        const TPSNativeClass* expected = cls;
        last_.compare_exchange_strong(expected, nullptr, std::memory_order_relaxed);
    }
    bool Contains(const TPSNativeClass* cls) const {
        if (!cls) return false;
        if (cls == last_.load(std::memory_order_relaxed)) return true;
        if (!classes_.count(cls)) return false;
        last_.store(cls, std::memory_order_relaxed);
        return true;
    }

private:
    std::unordered_set<const TPSNativeClass*> classes_;
    mutable std::atomic<const TPSNativeClass*> last_{nullptr};
};

class TPSNativeClass {
public:
    // The parent must outlive the class.
    explicit TPSNativeClass(std::string name, const TPSNativeClass* parent = nullptr);
    ~TPSNativeClass();
    TPSNativeClass(const TPSNativeClass&) = delete;
    TPSNativeClass& operator=(const TPSNativeClass&) = delete;

    const std::string& ClassName() const { return name_; }
    const TPSNativeClass* Parent() const { return parent_; }
    // The process-wide number scripts and constructors carry as the class
    // reference; never 0.
    uint32_t ClassRef() const { return ref_; }
    // This class or one of its ancestors.
    bool InheritsFrom(const TPSNativeClass* other) const;

    // A handle for a new object of this class (or of a descendant's
    // description when called on it).
    ObjHandle RegisterInstance(void* object) const { return ObjRegister(object, this); }
    // The class of a live object; nullptr for nil, stale and foreign handles.
    static const TPSNativeClass* OfObject(ObjHandle object);
    // The same for an object's class tag: the tag when it is a live class.
    static const TPSNativeClass* OfTag(const void* tag);
    static const TPSNativeClass* FromRef(uint32_t ref);
    // By name, ASCII case-insensitive; the newest class of a name wins.
    static const TPSNativeClass* Find(std::string_view name);

    // Virtual slots, found by their native name (case-insensitive) in the
    // class or its nearest ancestor that has it. A new slot gets a number
    // of its own (unique in the process, so classes may be described in any
    // order); overriding gives an inherited or own slot new code in this
    // class and its descendants (false when there is no such slot).
    uint32_t AddVirtual(std::string_view name, TPSNativeMember code);
    bool OverrideVirtual(std::string_view name, TPSNativeMember code);
    // -1 when neither the class nor an ancestor has a slot of that name.
    int32_t FindVirtualSlot(std::string_view name) const;
    // The code this class runs for the slot; nullptr when it has none.
    const TPSNativeMember* VirtualSlot(uint32_t slot) const;

    void AddPublishedProperty(TPSPublishedProperty property);
    // This class's own properties first (newest first), then the ancestors'.
    const TPSPublishedProperty* FindPublishedProperty(std::string_view name) const;
    const std::vector<TPSPublishedProperty>& PublishedProperties() const { return published_; }

    // Interfaces the objects offer: a factory that gives the object's
    // interface with one reference for the caller.
    using InterfaceFactory = std::function<IntfHandle(ObjHandle object)>;
    void AddInterface(const TPSGuid& guid, InterfaceFactory factory);
    // 0 when neither the class nor an ancestor offers the interface.
    IntfHandle QueryInterface(ObjHandle object, const TPSGuid& guid) const;

private:
    struct Slot {
        std::string Name;  // upper case
        uint32_t Number;
        TPSNativeMember Code;
    };
    std::string name_;
    const TPSNativeClass* parent_;
    uint32_t ref_;
    std::vector<Slot> slots_;  // introduced or overridden here
    std::vector<TPSPublishedProperty> published_;
    std::vector<std::pair<TPSGuid, InterfaceFactory>> interfaces_;
};

// Native interface objects: every interface a script calls methods on is
// made with IntfCreate over a TPSNativeInterface, whose method table the
// "intf:" imports index.
class TPSNativeInterface {
public:
    virtual ~TPSNativeInterface() = default;
    // The method at a slot of the interface's method table; nullptr when none.
    virtual const TPSNativeMember* Method(uint32_t slot) const = 0;
    // The interface of another GUID with one reference, or 0.
    virtual IntfHandle Query(const TPSGuid& guid) = 0;
};

// ---- the runtime classes -------------------------------------------------------------

enum TClassItemKind : uint8_t {
    ckMethod = 0,
    ckVirtualMethod = 1,
    ckProperty = 3,
    ckConstructor = 4,
    ckVirtualConstructor = 5,
    ckEventProperty = 6,
    ckPropertyByName = 7,
};

struct TClassItem {
    std::string FName;  // upper case
    uint32_t FNameHash = 0;
    TClassItemKind Kind = ckMethod;
    TPSNativeMember Code;   // method, constructor; property read helper
    TPSNativeMember Write;  // property write helper
    TPSProcPtr Typed;       // method bound through the typed adapters
    int32_t Slot = -1;      // virtual slot; -1 when the class has none of that name
    bool NilSelf = false;   // a method that also runs for a nil object
    TPSMemberReader Reader;  // property: its direct read, when it has one
};

class TPSRuntimeClass {
public:
    // An empty name takes the native class's name; stored upper case.
    TPSRuntimeClass(const TPSNativeClass* nativeClass, std::string_view name);

    // With nilSelf the method also runs when Self is nil (call.Self 0):
    // a Free, which does nothing for nil. Any other member refuses a nil Self.
    void BindMethod(TPSNativeMember code, std::string_view name, bool nilSelf = false);
    // A method bound through the typed call adapters of native_binding.h
    // (BindNativeMethod<Sig>(callable)): the handler reads Self and the
    // arguments from the run stack by their C++ types and checks the
    // member's declaration against its signature at every call.
    void BindTypedMethod(TPSProcPtr handler, std::string_view name);
    // The member calls whatever the object's class holds in the slot named
    // slotName (default: the member's name), so overrides run.
    void BindVirtualMethod(std::string_view name, std::string_view slotName = {});
    // For a method abstract in this class: the slot as the implementing
    // class has it.
    void BindAbstractMethod(const TPSNativeClass* implementing, std::string_view name,
                            std::string_view slotName = {});
    // The reader, when given, reads the property as `read` does (the fast
    // tier calls it instead).
    void BindPropertyAccessors(TPSNativeMember read, TPSNativeMember write, std::string_view name,
                               TPSMemberReader reader = {});
    void BindConstructor(TPSNativeMember code, std::string_view name);
    void BindVirtualConstructor(std::string_view name, std::string_view slotName = {});
    void BindEventPropertyAccessors(TPSNativeMember read, TPSNativeMember write, std::string_view name);
    void BindPropertyByName(TPSNativeMember read, TPSNativeMember write, std::string_view name);

    // The newest member of that upper-case name; nullptr when none.
    const TClassItem* FindClassItem(std::string_view upperName) const;

    const std::string& ClassName() const { return FClassName; }
    uint32_t ClassNameHash() const { return FClassNameHash; }
    const TPSNativeClass* NativeClass() const { return FClass; }

private:
    TClassItem& add(std::string_view name, TClassItemKind kind);

    std::string FClassName;
    uint32_t FClassNameHash;
    std::vector<TClassItem> FClassItems;
    const TPSNativeClass* FClass;
};

class TPSRuntimeClassImporter {
public:
    TPSRuntimeClassImporter() = default;
    TPSRuntimeClassImporter(const TPSRuntimeClassImporter&) = delete;
    TPSRuntimeClassImporter& operator=(const TPSRuntimeClassImporter&) = delete;

    // The runtime class under the native class's name (upper case): the
    // existing one, or a new one.
    TPSRuntimeClass* BindClass(const TPSNativeClass* nativeClass);
    TPSRuntimeClass* BindClassNamed(const TPSNativeClass* nativeClass, std::string_view name);
    // The newest runtime class of that upper-case name; nullptr when none.
    TPSRuntimeClass* FindRuntimeClass(std::string_view upperName) const;
    void ClearRuntimeClasses() { FClasses.clear(); }
    uint32_t Count() const { return uint32_t(FClasses.size()); }

private:
    std::vector<std::unique_ptr<TPSRuntimeClass>> FClasses;
};

// Registers the importer as the executer's special import "class". The
// procedures it binds refer to the importer: it must outlive the program.
void RegisterClassImportHandler(TPSExec& exec, TPSRuntimeClassImporter* importer);
// Registers the special import "intf" for interface methods.
void RegisterInterfaceImportHandler(TPSExec& exec);
// An importer registered with the executer; with autoFree the executer
// frees it with the program's resources.
TPSRuntimeClassImporter* CreateImporterForExec(TPSExec& exec, bool autoFree);

// The two special import handlers.
bool ResolveClassImport(TPSExec* exec, TPSExternalProcRec* proc, void* importer);
bool ResolveInterfaceImport(TPSExec* exec, TPSExternalProcRec* proc, void* tag);

// Whether the object is of the native class that the executer's importer
// binds under the name, or of a descendant (the `is` test).
bool ObjectIsClassType(TPSExec& exec, ObjHandle object, std::string_view className);

// Stores an object into a class variable; other variables are left alone.
void SetObjectValue(PPSVariant variable, ObjHandle object);
// Assigns an interface (counted) to an interface variable; others are left alone.
void SetInterfaceValue(PPSVariant variable, IntfHandle intf);
