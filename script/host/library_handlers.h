// What the member handlers of the two script libraries share: reaching
// Self and object arguments as C++ objects, and handing a new object to
// the script that constructed it.
#pragma once

#include "script/host/native_objects.h"
#include "script/host/script_objects.h"
#include "script/vm/class_importer.h"

#include <memory>
#include <string>

namespace library_handlers {

// Self as the member's class. The class importer has checked that Self is
// a live object of the class the member is bound to.
template <class T>
T& Self(const TPSNativeCall& c) {
    T* object = TObject::FromHandle<T>(c.Self);
    if (!object) throw EClassError("Invalid class typecast");
    return *object;
}

// An object argument: nullptr for nil; a freed object or one of another
// class raises EClassError.
template <class T>
T* ObjectArg(const TPSNativeCall& c, size_t i) {
    ObjHandle h = c.ArgObject(i);
    if (h == 0) return nullptr;
    if (!ObjIsLive(h)) throw EClassError("The object passed has been freed");
    T* object = TObject::FromHandle<T>(h);
    if (!object) throw EClassError("Invalid class typecast");
    return object;
}
// The same for an argument that may not be nil.
template <class T>
T& NeededObjectArg(const TPSNativeCall& c, size_t i) {
    T* object = ObjectArg<T>(c, i);
    if (!object) throw EClassError("An object is needed, not nil");
    return *object;
}

inline int32_t IntArg(const TPSNativeCall& c, size_t i) { return int32_t(c.ArgInt(i)); }
inline std::string StrArg(const TPSNativeCall& c, size_t i) { return c.ArgString(i).str(); }
inline int32_t IntValue(const TPSNativeCall& c) { return int32_t(c.ValueInt()); }
inline void SetResultObject(TPSNativeCall& c, const TObject* object) { c.SetResultObject(object ? object->ScriptHandle() : 0); }

// The class a constructor call makes: ours, else EClassError.
inline const TObjectClass& ClassToConstruct(const TPSNativeCall& c) {
    const TObjectClass* cls = TObjectClass::Of(c.Class);
    if (!cls) throw EClassError("Cannot create an object of this class");
    return *cls;
}
// A new object of the class to construct, as T.
template <class T>
std::unique_ptr<T> NewInstanceAs(const TPSNativeCall& c) {
    std::unique_ptr<TObject> made(ClassToConstruct(c).NewInstance());
    if (!dynamic_cast<T*>(made.get())) throw EClassError("Invalid class typecast");
    return std::unique_ptr<T>(static_cast<T*>(made.release()));
}
// The constructor's result: the script gets the object, and the executer
// remembers it so that the end of the run frees it if the script does not.
template <class T>
void Constructed(TPSNativeCall& c, std::unique_ptr<T> object) {
    AdoptScriptObject(c.Exec, object.get());
    c.SetResultObject(object->ScriptHandle());
    object.release();
}

}  // namespace library_handlers
