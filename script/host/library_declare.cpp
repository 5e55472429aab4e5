// The compile-time half of the script libraries: declares a library's
// table to the compiler.
#include "core/ps_utils.h"
#include "script/compiler/compiler.h"
#include "script/host/classes_library.h"
#include "script/host/library_tables.h"

#include <string>

namespace {

const LibraryClass* FindEntry(const ScriptLibrary& library, const char* name) {
    for (const LibraryClass& c : library.Classes)
        if (AsciiUpperCase(c.Name) == AsciiUpperCase(name)) return &c;
    return nullptr;
}

// The class of that name, declared under the parent's name when the
// compiler does not know it yet.
TPSCompileTimeClass* ClassFor(TPSPascalCompiler& compiler, const LibraryClass& entry) {
    const std::string name = AsciiUpperCase(entry.Name);
    if (TPSCompileTimeClass* known = compiler.LookupClass(name)) return known;
    TPSCompileTimeClass* parent = entry.Parent ? compiler.LookupClass(entry.Parent) : nullptr;
    return compiler.DeclareClass(parent, name);
}

void DeclareMember(TPSCompileTimeClass& cls, const LibraryMember& m) {
    if (m.Declaration) {
        // A heading naming a type that is not there (TParser's stream
        // methods without the stream classes) declares nothing.
        cls.DeclareMethod(m.Declaration);
        return;
    }
    if (!m.PropertyType) return;  // bound only
    // An unknown type leaves the property undeclared, as the compiler does
    // for every property.
    cls.DeclareProperty(m.Name, m.PropertyType, m.ReadOnly ? iptR : iptRW);
    if (m.Default) cls.MakeDefaultProperty(m.Name);
}

}  // namespace

void DeclareLibrary(TPSPascalCompiler& compiler, const ScriptLibrary& library, bool streams) {
    for (const LibraryConstant& c : library.Constants) {
        TPSConstant* constant = compiler.DeclareConstant(c.Name, c.TypeName);
        if (c.Kind == LibraryConstantKind::Char)
            constant->SetCharValue(uint8_t(c.Value));
        else
            constant->SetIntegerValue(c.Value);
    }
    for (const LibraryType& t : library.Types) compiler.DeclareType(t.Name, t.Declaration);
    for (const LibraryClass& entry : library.Classes) {
        if (entry.StreamsOnly && !streams) continue;
        if (entry.DeclaredBefore) {
            if (const LibraryClass* first = FindEntry(library, entry.DeclaredBefore)) ClassFor(compiler, *first);
        }
        TPSCompileTimeClass* cls = ClassFor(compiler, entry);
        if (entry.Abstract) cls->IsAbstractClass = true;
        for (const LibraryMember& m : entry.Members) {
            if (m.StreamsOnly && !streams) continue;
            DeclareMember(*cls, m);
        }
    }
}

// Each library is the same in every compile: a fixed group (one for each
// choice of the streams switch).
void CompileTimeImportStd(TPSPascalCompiler& compiler) {
    static constexpr TPSFixedDeclarations group{
        "standard library", [](TPSPascalCompiler& c) { DeclareLibrary(c, StandardLibrary(), true); }};
    compiler.DeclareFixed(group);
}

void CompileTimeImportClasses(TPSPascalCompiler& compiler, bool streams) {
    static constexpr TPSFixedDeclarations withStreams{
        "classes library", [](TPSPascalCompiler& c) { DeclareLibrary(c, ClassesLibrary(), true); }};
    static constexpr TPSFixedDeclarations withoutStreams{
        "classes library without streams", [](TPSPascalCompiler& c) { DeclareLibrary(c, ClassesLibrary(), false); }};
    compiler.DeclareFixed(streams ? withStreams : withoutStreams);
}
