// The run-time half of the script libraries, checked against their
// tables: every class bound to its native class and every member bound as
// listed (method, virtual method or constructor on a virtual slot,
// abstract method on the implementing class's slot, property accessors
// with or without a writer, event accessors), members declared only and
// published properties left unbound, and the [S] ones only with streams.
#include "core/ps_utils.h"
#include "script/host/classes_library.h"
#include "script/host/library_tables.h"
#include "script/host/native_objects.h"
#include "script/host/plugins.h"
#include "script/host/script_host.h"
#include "script/vm/class_importer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Looks only in the library given and ignores case. A name this library does not list gives null,
// which the caller reports as a virtual slot problem.
const TObjectClass* NativeNamed(const ScriptLibrary& library, const char* name) {
    for (const LibraryClass& c : library.Classes)
        if (AsciiUpperCase(c.Name) == AsciiUpperCase(name)) return &c.Native();
    return nullptr;
}

// Gathers every mismatch as text instead of stopping at the first, so one failing run shows them
// all. An empty result means that the importer and the table agree. Lookups use upper-case names.
std::vector<std::string> BindingProblems(const TPSRuntimeClassImporter& importer, const ScriptLibrary& library,
                                         bool streams) {
    std::vector<std::string> problems;
    auto problem = [&](const std::string& where, const std::string& what) { problems.push_back(where + ": " + what); };
    for (const LibraryClass& entry : library.Classes) {
        const std::string className = AsciiUpperCase(entry.Name);
        const TPSRuntimeClass* rc = importer.FindRuntimeClass(className);
        // A streams-only class is expected just when streams are on. The comparison below works in
        // both directions: a listed class that is missing and a class that should have stayed out
        // are both problems.
        const bool included = !entry.StreamsOnly || streams;
        if (bool(rc) != included) problem(className, included ? "class not bound" : "class bound");
        // Without a run-time class there are no items to look up, so its members are passed over
        // and the missing class counts as one problem at most.
        if (!rc) continue;
        if (rc->NativeClass() != &entry.Native()) problem(className, "native class");
        for (const LibraryMember& m : entry.Members) {
            const std::string name = AsciiUpperCase(LibraryMemberName(m));
            const std::string where = className + "." + name;
            const TClassItem* item = rc->FindClassItem(name);
            // Members marked None or Published must have no item at all, with or without streams.
            const bool bound = (!m.StreamsOnly || streams) && m.Binding != LibraryBinding::None &&
                               m.Binding != LibraryBinding::Published;
            if (bool(item) != bound) problem(where, bound ? "not bound" : "bound");
            // A published property has no class item to inspect, so it is looked for in the native
            // class itself. This comes before the jump for missing items, which would otherwise
            // skip it.
            if (m.Binding == LibraryBinding::Published && !entry.Native().FindPublishedProperty(name))
                problem(where, "no published property");
            if (!item) continue;
            // Reports the kind found, as a number, and lets the checks after it go on, so one
            // member can add several problems.
            auto kind = [&](TClassItemKind k) {
                if (item->Kind != k) problem(where, "kind " + std::to_string(item->Kind));
            };
            switch (m.Binding) {
                case LibraryBinding::Method:
                    kind(ckMethod);
                    // The flag for calls on a nil object must match the table too, not just the
                    // presence of code.
                    if (!item->Code || item->NilSelf != m.NilSelf) problem(where, "method code");
                    break;
                case LibraryBinding::VirtualMethod:
                case LibraryBinding::AbstractMethod: {
                    kind(ckVirtualMethod);
                    // An abstract method is compared with the slot of the class named in Through,
                    // any other virtual method with the slot of the class that lists it.
                    const TPSNativeClass* slotClass =
                        m.Binding == LibraryBinding::AbstractMethod ? NativeNamed(library, m.Through) : &entry.Native();
                    // A negative slot is a problem even when the lookup gives the same number, so
                    // two failed lookups cannot pass as a match.
                    if (!slotClass || item->Slot < 0 || item->Slot != slotClass->FindVirtualSlot(name))
                        problem(where, "virtual slot");
                    break;
                }
                case LibraryBinding::Constructor:
                    kind(ckConstructor);
                    if (!item->Code) problem(where, "constructor code");
                    break;
                case LibraryBinding::VirtualConstructor:
                    kind(ckVirtualConstructor);
                    // Only the presence of a slot is checked here; it is not compared with a
                    // class's own slot as for virtual methods.
                    if (item->Slot < 0) problem(where, "virtual slot");
                    break;
                case LibraryBinding::Property:
                case LibraryBinding::EventProperty:
                    kind(m.Binding == LibraryBinding::Property ? ckProperty : ckEventProperty);
                    // The read accessor is required. The write accessor must be there exactly when
                    // the table gives one, so a read-only property that can be written is caught
                    // as well.
                    if (!item->Code || bool(item->Write) != (m.Write != nullptr)) problem(where, "accessors");
                    break;
                // An item found for a None or Published member was already reported above as
                // bound.
                default: break;
            }
        }
    }
    return problems;
}

// The parameter is the value given to EnableStreams.
class LibraryBindings : public ::testing::TestWithParam<bool> {};

TEST_P(LibraryBindings, EveryClassAndMemberIsBoundAsTheTablesList) {
    const bool streams = GetParam();
    TPSImport_Classes classes;
    classes.EnableStreams = streams;
    TPSScript host;
    host.Plugins().Add(&classes);
    // An empty program is enough: the importer is filled by the time the compile returns, and the
    // script is never run.
    host.SetScriptText("begin end.");
    ASSERT_TRUE(host.CompileScript());
    ASSERT_NE(host.ClassImporter(), nullptr);
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // problems themselves.
    for (const ScriptLibrary* library : {&StandardLibrary(), &ClassesLibrary()})
        EXPECT_EQ(BindingProblems(*host.ClassImporter(), *library, streams), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Streams, LibraryBindings, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithStreams" : "WithoutStreams"; });

TEST(LibraryBindings, WithoutTheClassesLibraryOnlyTheStandardOneIsBound) {
    TPSImport_Classes classes;
    classes.EnableClasses = false;
    TPSScript host;
    host.Plugins().Add(&classes);
    host.SetScriptText("begin end.");
    ASSERT_TRUE(host.CompileScript());
    // TComponent belongs to the standard library, so it stays bound while TStringList goes away
    // with the classes library.
    EXPECT_NE(host.ClassImporter()->FindRuntimeClass("TCOMPONENT"), nullptr);
    EXPECT_EQ(host.ClassImporter()->FindRuntimeClass("TSTRINGLIST"), nullptr);
}

}  // namespace
