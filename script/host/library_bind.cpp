// The run-time half of the script libraries: binds a library's table in a
// run-time class importer.
#include "core/ps_utils.h"
#include "script/host/library_tables.h"
#include "script/host/native_objects.h"

#include <string>
#include <unordered_set>

namespace {

bool IsVirtual(LibraryBinding b) {
    return b == LibraryBinding::VirtualMethod || b == LibraryBinding::AbstractMethod ||
           b == LibraryBinding::VirtualConstructor;
}

// The virtual members of a library are virtual slots of the native class
// that declares them, made once for the process. The slot's code runs the
// member's handler, which calls the C++ object's virtual function, so a
// call bound to the slot reaches the override of the actual object's class.
void MakeVirtualSlots(const ScriptLibrary& library) {
    static std::unordered_set<const void*> done;
    if (!done.insert(library.Classes.data()).second) return;
    for (const LibraryClass& entry : library.Classes) {
        // The descriptions are static objects of their classes, created
        // non-const; only their slot lists change here.
        auto& native = const_cast<TObjectClass&>(entry.Native());
        for (const LibraryMember& m : entry.Members)
            if (IsVirtual(m.Binding)) native.AddVirtual(LibraryMemberName(m), m.Read);
    }
}

const TObjectClass* NativeOf(const ScriptLibrary& library, const char* name) {
    for (const LibraryClass& c : library.Classes)
        if (AsciiUpperCase(c.Name) == AsciiUpperCase(name)) return &c.Native();
    return nullptr;
}

}  // namespace

void BindLibrary(TPSRuntimeClassImporter& importer, const ScriptLibrary& library, bool streams) {
    MakeVirtualSlots(library);
    for (const LibraryClass& entry : library.Classes) {
        if (entry.StreamsOnly && !streams) continue;
        TPSRuntimeClass* rc = importer.BindClass(&entry.Native());
        for (const LibraryMember& m : entry.Members) {
            if (m.StreamsOnly && !streams) continue;
            const std::string name = LibraryMemberName(m);
            switch (m.Binding) {
                case LibraryBinding::None:
                case LibraryBinding::Published: break;
                case LibraryBinding::Method: rc->BindMethod(m.Read, name, m.NilSelf); break;
                case LibraryBinding::VirtualMethod: rc->BindVirtualMethod(name); break;
                case LibraryBinding::AbstractMethod:
                    rc->BindAbstractMethod(NativeOf(library, m.Through), name);
                    break;
                case LibraryBinding::Constructor: rc->BindConstructor(m.Read, name); break;
                case LibraryBinding::VirtualConstructor: rc->BindVirtualConstructor(name); break;
                case LibraryBinding::Property:
                    rc->BindPropertyAccessors(m.Read, m.Write, name, m.Reader);
                    break;
                case LibraryBinding::EventProperty: rc->BindEventPropertyAccessors(m.Read, m.Write, name); break;
            }
        }
    }
}
