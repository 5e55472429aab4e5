// The native object model behind the standard script library: TObject,
// TPersistent and TComponent as scripts see them, and the class
// descriptions every object of the two script libraries carries.
//
// Every object is a C++ object derived from TObject. Its constructor
// registers it in the object handle table under its class description
// (a TObjectClass), so scripts hold it as a generation-checked handle; its
// destructor unregisters it, and every copy of the handle a script still
// keeps becomes stale: using it is a script error, never freed memory.
// Objects are freed with `delete` through the virtual destructor, which
// frees what the object owns (a component's owned components, a
// collection's items) and detaches it from whatever owns it.
//
// Objects whose native code can call back into the script (a string list
// firing its change events) mark themselves, and every object they work
// on, as in use while they do (TObjectUse): a script that frees such an
// object from inside the event gets an error instead of pulling the
// object out from under the native code that is still running.
#pragma once

#include "core/exceptions.h"
#include "core/handle_tables.h"
#include "script/vm/class_importer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

class TObject;

// Makes a new object of one class with the state its default constructor
// gives (what TObject.Create gives a script for that class).
using TObjectFactory = TObject* (*)();
template <class T>
TObject* MakeObject() {
    return new T;
}

// The description of one of this program's native classes: what the class
// importer knows of every native class, and how scripts make its objects.
class TObjectClass : public TPSNativeClass {
public:
    // make may be nullptr for classes whose objects cannot be made without
    // their constructor's arguments.
    TObjectClass(std::string name, const TObjectClass* parent, TObjectFactory make);
    ~TObjectClass();

    // A new object of exactly this class; raises Exception when the class
    // has no factory.
    TObject* NewInstance() const;
    // Our description behind a registry class; nullptr for any other.
    static const TObjectClass* Of(const TPSNativeClass* cls);

private:
    TObjectFactory make_;
};

// Pascal-style failures of the class library, raised as script exceptions.
class EClassError : public Exception {
    using Exception::Exception;
};
// A method that is abstract in the object's class: "Abstract Error".
[[noreturn]] void AbstractError();

class TObject {
public:
    TObject() : TObject(StaticClass()) {}
    virtual ~TObject();
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    static const TObjectClass& StaticClass();

    // Every object is charged to the script memory budget while it lives,
    // so a script that makes objects without end runs out of budget
    // (EOutOfMemory) before the program runs out of memory.
    static void* operator new(size_t size);
    static void operator delete(void* object, size_t size) noexcept;

    // The handle scripts hold; valid while the object lives. (Not named
    // Handle: the handle streams have a Handle of their own.)
    ObjHandle ScriptHandle() const { return handle_; }
    const std::string& ClassName() const { return class_->ClassName(); }
    bool InheritsFrom(const TObjectClass& cls) const { return class_->InheritsFrom(&cls); }

    // Whether native code that can run script code is working on the
    // object or on something it owns (see TObjectUse).
    virtual bool InUse() const { return uses_ > 0; }
    // The object that frees this one with itself (a component's owner, a
    // collection item's collection); nullptr for an object nobody owns.
    virtual TObject* OwnedBy() const { return nullptr; }

    // The live object behind a handle when it is a T; nullptr for nil,
    // stale handles and objects of other classes.
    template <class T>
    static T* FromHandle(ObjHandle h) {
        void* object = nullptr;
        const void* tag = nullptr;
        if (!ObjLookup(h, object, tag) || !TObjectClass::Of(TPSNativeClass::OfTag(tag))) return nullptr;
        return As<T>(static_cast<TObject*>(object));
    }
    // The object as a T, or nullptr: dynamic_cast, which member calls ask
    // for every call. The type of object that passed last is remembered:
    // any object of that type is a T.
    template <class T>
    static T* As(TObject* object) {
        static thread_local const std::type_info* passed = nullptr;
        const std::type_info* type = &typeid(*object);
        if (type == passed) return static_cast<T*>(object);
        T* cast = dynamic_cast<T*>(object);
        if (cast) passed = type;
        return cast;
    }

protected:
    explicit TObject(const TObjectClass& cls);

private:
    friend class TObjectUse;
    const TObjectClass* class_;
    ObjHandle handle_ = 0;
    uint32_t uses_ = 0;
};

// Marks an object as in use for its lifetime (nested uses count).
class TObjectUse {
public:
    explicit TObjectUse(TObject& object) : object_(object) { ++object_.uses_; }
    ~TObjectUse() { --object_.uses_; }
    TObjectUse(const TObjectUse&) = delete;
    TObjectUse& operator=(const TObjectUse&) = delete;

private:
    TObject& object_;
};

// Frees an object as a script's Free does: nil does nothing; an object in
// use raises EClassError and stays.
void FreeObject(TObject* object);

class TPersistent : public TObject {
public:
    TPersistent() : TPersistent(StaticClass()) {}
    static const TObjectClass& StaticClass();

    // Copies source's state into this object. The base raises
    // EConvertError "Cannot assign a <source class> to a <class>"
    // ("a nil" for no source), as classes that know no such copy do.
    virtual void Assign(TPersistent* source);

protected:
    explicit TPersistent(const TObjectClass& cls) : TObject(cls) {}
    [[noreturn]] void AssignError(const TPersistent* source) const;
};

// The component states; scripts see the first eight as one byte
// (ComponentStateByte), the rest exist only natively.
enum TComponentStateE : uint8_t {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csAncestor,
    csUpdating,
    csFixups,
    csFreeNotification,
    csInline,
    csDesignInstance,
};
enum TOperation : uint8_t { opInsert, opRemove };

class TComponent : public TPersistent {
public:
    // A component with an owner is inserted into the owner's list; the
    // owner frees it with itself.
    explicit TComponent(TComponent* owner = nullptr) : TComponent(StaticClass(), owner) {}
    ~TComponent() override;
    static const TObjectClass& StaticClass();

    TComponent* Owner() const { return owner_; }
    TObject* OwnedBy() const override { return owner_; }

    // Name: empty, or an identifier (letters, digits, "_", not starting
    // with a digit) unique among the owner's components, case ignored.
    // Raises EClassError otherwise.
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);
    int32_t Tag = 0;
    int32_t DesignInfo = 0;

    int32_t ComponentCount() const { return int32_t(components_.size()); }
    // Raises EClassError "List index out of bounds (i)" outside the list.
    TComponent* Components(int32_t index) const;
    // -1 without an owner.
    int32_t ComponentIndex() const;
    // Moves the component within its owner's list (the index clamped to
    // the list); nothing without an owner.
    void SetComponentIndex(int32_t index);
    // The owned component of that name (case ignored); nullptr for none
    // and for the empty name.
    TComponent* FindComponent(std::string_view name) const;

    bool HasState(TComponentStateE s) const { return (state_ >> s) & 1; }
    // The eight states csLoading .. csFixups as one byte, bit n for state n.
    uint8_t ComponentStateByte() const { return uint8_t(state_); }

    // Frees every owned component, the last first.
    void DestroyComponents();
    // Marks the component as being destroyed (csDestroying) and tells its
    // owned components the same.
    void Destroying();
    // Owner list maintenance: InsertComponent takes a component that has
    // no owner (a component already owned elsewhere, this one or one of
    // its owners raises EClassError); RemoveComponent lets go of an owned one.
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    // Free notification: both components hear of the other's destruction
    // through Notification(other, opRemove), whichever goes first.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);
    // Called when a component this one owns is inserted or removed, and
    // when a component asked about goes. The base drops its references to
    // a component that goes.
    virtual void Notification(TComponent* component, TOperation operation);

protected:
    TComponent(const TObjectClass& cls, TComponent* owner);

private:
    void ValidateRename(const std::string& name) const;
    void SetState(TComponentStateE s) { state_ |= 1u << s; }

    TComponent* owner_ = nullptr;
    std::string name_;
    uint32_t state_ = 0;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
};

// ASCII case-insensitive comparison of two texts, as the class library
// compares names and, by default, the strings of string lists: negative,
// 0 or positive.
int CompareTextAscii(std::string_view a, std::string_view b);
inline bool SameTextAscii(std::string_view a, std::string_view b) { return CompareTextAscii(a, b) == 0; }
