// The tables the standard and classes script libraries are made of. One
// table per library lists its constants, types and classes with every
// member: how it is declared to the compiler and how it is bound in the
// run-time class importer. The compile-time import (DeclareLibrary) and
// the run-time import (BindLibrary) both walk the same table, so the two
// sides cannot drift apart, and the tests walk it too.
//
// This header needs neither the compiler's nor the virtual machine's
// headers (which do not mix in one unit): the member handlers are plain
// function pointers over a forward-declared call record (and a property's
// direct read the engine's own header-free type).
#pragma once

#include "script/vm/member_reader.h"

#include <cstdint>
#include <span>
#include <string>

class TPSNativeCall;
class TObjectClass;
class TPSPascalCompiler;
class TPSRuntimeClassImporter;

// A member's native code (method, constructor, property read or write helper).
using LibraryHandler = void (*)(TPSNativeCall& call);

// How a member is bound at run time.
enum class LibraryBinding : uint8_t {
    None,                // declared only: a script using it compiles but does not load
    Method,              // BindMethod
    VirtualMethod,       // BindVirtualMethod: a virtual slot of the declaring class
    AbstractMethod,      // BindAbstractMethod: the slot as the class named by Through has it
    Constructor,         // BindConstructor
    VirtualConstructor,  // BindVirtualConstructor: a virtual slot of the declaring class
    Property,            // BindPropertyAccessors (Read, Write; Write may be nullptr)
    EventProperty,       // BindEventPropertyAccessors
    Published,           // no binding: a published property of the native class
};

struct LibraryMember {
    // The method heading declared to the compiler; nullptr for properties
    // and for members bound without a declaration.
    const char* Declaration;
    // The member's name: the property's, or the name a member without
    // declaration is bound under (a method's comes from its heading).
    const char* Name;
    // Properties: the compiler's type text (the type, then one type per
    // index parameter); nullptr for methods.
    const char* PropertyType;
    bool ReadOnly;       // properties: iptR, else iptRW
    bool Default;        // made the class's default property once declared
    bool StreamsOnly;    // only with the stream classes ([S])
    LibraryBinding Binding;
    LibraryHandler Read;   // the code, or a property's read helper
    LibraryHandler Write;  // a property's write helper
    const char* Through;   // AbstractMethod: the implementing class's name
    bool NilSelf;          // Method: also runs for a nil object (Free)
    TPSMemberReader Reader = {};  // Property: its direct read, which the fast tier may call instead of Read
};

// Table rows.
// A method bound as given (Through: the implementing class of an abstract one).
constexpr LibraryMember LibMethod(const char* heading, LibraryBinding binding, LibraryHandler code,
                                  const char* through = nullptr) {
    return {heading, nullptr, nullptr, false, false, false, binding, code, nullptr, through, false};
}
// A method declared to scripts with no binding.
constexpr LibraryMember LibDeclaredOnly(const char* heading) {
    return {heading, nullptr, nullptr, false, false, false, LibraryBinding::None, nullptr, nullptr, nullptr, false};
}
// A member bound without a declaration.
constexpr LibraryMember LibBoundOnly(const char* name, LibraryBinding binding, LibraryHandler code) {
    return {nullptr, name, nullptr, false, false, false, binding, code, nullptr, nullptr, false};
}
// A property bound to accessors (write nullptr: read only at run time).
constexpr LibraryMember LibProperty(const char* name, const char* type, bool readOnly, LibraryHandler read,
                                    LibraryHandler write, LibraryBinding binding = LibraryBinding::Property) {
    return {nullptr, name, type, readOnly, false, false, binding, read, write, nullptr, false};
}
// A read-write property reached as a published property of the native class.
constexpr LibraryMember LibPublished(const char* name, const char* type) {
    return {nullptr, name, type, false, false, false, LibraryBinding::Published, nullptr, nullptr, nullptr, false};
}
constexpr LibraryMember LibStreamsOnly(LibraryMember m) {
    m.StreamsOnly = true;
    return m;
}
constexpr LibraryMember LibDefault(LibraryMember m) {
    m.Default = true;
    return m;
}
// A property whose read the fast tier may also run through the reader.
constexpr LibraryMember LibReader(LibraryMember m, TPSMemberReader reader) {
    m.Reader = reader;
    return m;
}
constexpr LibraryMember LibNilSelf(LibraryMember m) {
    m.NilSelf = true;
    return m;
}

struct LibraryClass {
    const char* Name;    // the native class's name; declared and bound upper-cased
    const char* Parent;  // nullptr for the root
    const TObjectClass& (*Native)();
    bool Abstract;       // constructing it from a script gives a compiler warning
    bool StreamsOnly;
    // A class of this library that the members refer to before its own
    // entry: declared first (with its entry's parent) when still unknown.
    const char* DeclaredBefore;
    std::span<const LibraryMember> Members;
};

// Constants: Char constants take Value as the character's code.
enum class LibraryConstantKind : uint8_t { Integer, Char };
struct LibraryConstant {
    const char* Name;
    const char* TypeName;
    LibraryConstantKind Kind;
    int32_t Value;
};

struct LibraryType {
    const char* Name;
    const char* Declaration;
};

struct ScriptLibrary {
    std::span<const LibraryConstant> Constants;
    std::span<const LibraryType> Types;
    std::span<const LibraryClass> Classes;
};

// The name a member is bound and looked up under: its Name, or the
// routine name of its heading ("function Add(S: string): Integer;" gives "Add").
std::string LibraryMemberName(const LibraryMember& member);

// Declares the library's constants, types and classes with their members,
// in table order; with streams false the [S] classes and members are left
// out. Runs inside a compile (the compiler's uses callback).
void DeclareLibrary(TPSPascalCompiler& compiler, const ScriptLibrary& library, bool streams);
// Binds the library's classes and their members in table order (members
// declared only are skipped), giving the native classes their virtual slots
// the first time.
void BindLibrary(TPSRuntimeClassImporter& importer, const ScriptLibrary& library, bool streams);
