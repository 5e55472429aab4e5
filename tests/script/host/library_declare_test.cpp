// The compile-time half of the script libraries, checked against their
// tables: every class with its parent and abstract mark, every member
// declared as listed (methods and constructors by heading, properties
// with their modes and index parameters), the default property, and the
// [S] classes and members present only with the stream classes.
#include "core/ps_utils.h"
#include "script/compiler/compiler.h"
#include "script/host/classes_library.h"
#include "script/host/library_tables.h"
#include "script/host/plugins.h"
#include "script/host/script_api.h"
#include "script/host/script_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const TPSNativeClassItem* OwnItem(const TPSCompileTimeClass& cls, const std::string& upperName) {
    for (uint32_t i = 0; i < cls.ClassItemCount(); ++i)
        if (cls.ClassItemAt(i)->KeyName == upperName) return cls.ClassItemAt(i);
    return nullptr;
}

bool AllTypesKnown(TPSPascalCompiler& compiler, std::string text) {
    while (!text.empty())
        if (!compiler.LookupType(CutFirstWord(text))) return false;
    return true;
}

// Every difference between the compiler's classes and the table, as text.
std::vector<std::string> DeclarationProblems(TPSPascalCompiler& compiler, const ScriptLibrary& library,
                                             bool streams) {
    std::vector<std::string> problems;
    auto problem = [&](const std::string& where, const std::string& what) { problems.push_back(where + ": " + what); };
    for (const LibraryType& t : library.Types)
        if (!compiler.LookupType(t.Name)) problem(t.Name, "type not declared");
    for (const LibraryConstant& k : library.Constants) {
        bool found = false;
        for (uint32_t i = 0; i < compiler.ConstantCount(); ++i)
            found = found || compiler.ConstantAt(i)->KeyName == AsciiUpperCase(k.Name);
        if (!found) problem(k.Name, "constant not declared");
    }
    for (const LibraryClass& entry : library.Classes) {
        const std::string className = AsciiUpperCase(entry.Name);
        TPSCompileTimeClass* cls = compiler.LookupClass(className);
        const bool included = !entry.StreamsOnly || streams;
        if (!cls) {
            if (included) problem(className, "class not declared");
            continue;
        }
        if (!included) problem(className, "declared without the stream classes");
        const std::string parent = cls->ParentClass ? cls->ParentClass->ClassKeyName : "";
        if (parent != (entry.Parent ? AsciiUpperCase(entry.Parent) : "")) problem(className, "parent " + parent);
        if (cls->IsAbstractClass != entry.Abstract) problem(className, "abstract mark");
        for (const LibraryMember& m : entry.Members) {
            const std::string name = AsciiUpperCase(LibraryMemberName(m));
            const std::string where = className + "." + name;
            const TPSNativeClassItem* item = OwnItem(*cls, name);
            bool expected = !m.StreamsOnly || streams;
            if (m.Declaration) {
                // A heading that names a stream type has nothing to name without them.
                std::string heading = AsciiUpperCase(m.Declaration);
                if (!streams && heading.find("TSTREAM") != std::string::npos) expected = false;
                if (bool(item) != expected) problem(where, expected ? "method not declared" : "method declared");
                if (!item) continue;
                bool constructor = heading.rfind("CONSTRUCTOR", 0) == 0;
                if (bool(dynamic_cast<const TPSNativeClassItemConstructor*>(item)) != constructor)
                    problem(where, "constructor or not");
                if (!dynamic_cast<const TPSNativeClassItemMethod*>(item)) problem(where, "not a method");
            } else if (m.PropertyType) {
                // The compiler drops a property whose type it does not know.
                expected = expected && AllTypesKnown(compiler, AsciiUpperCase(m.PropertyType));
                if (bool(item) != expected) problem(where, expected ? "property not declared" : "property declared");
                auto* p = dynamic_cast<const TPSNativeClassItemProperty*>(item);
                if (!item) continue;
                if (!p) {
                    problem(where, "not a property");
                    continue;
                }
                if (p->AccessMode != (m.ReadOnly ? iptR : iptRW)) problem(where, "access mode");
                std::string words = m.PropertyType;
                uint32_t indexes = 0;
                for (CutFirstWord(words); !words.empty(); CutFirstWord(words)) ++indexes;
                if (p->ItemHeader->ParamCount() != indexes) problem(where, "index parameters");
                bool isDefault = cls->DefaultPropertyIndex >= 0 && cls->ClassItemAt(cls->DefaultPropertyIndex) == item;
                if (isDefault != m.Default) problem(where, "default property");
            } else if (item) {
                problem(where, "bound only, but declared");
            }
        }
    }
    return problems;
}

class LibraryDeclarations : public ::testing::TestWithParam<bool> {};

TEST_P(LibraryDeclarations, EveryClassAndMemberIsDeclaredAsTheTablesList) {
    const bool streams = GetParam();
    TPSImport_Classes classes;
    classes.EnableStreams = streams;
    TPSScript host;
    host.Plugins().Add(&classes);
    std::vector<std::string> problems;
    int checks = 0;
    // The libraries are declared before the program's own imports.
    host.OnCompImport = [&](TPSScript&, TPSPascalCompiler& compiler) {
        ++checks;
        for (const ScriptLibrary* library : {&StandardLibrary(), &ClassesLibrary()})
            for (const std::string& p : DeclarationProblems(compiler, *library, streams)) problems.push_back(p);
    };
    host.SetScriptText("begin end.");
    ASSERT_TRUE(host.CompileScript());
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(problems, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Streams, LibraryDeclarations, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithStreams" : "WithoutStreams"; });

}  // namespace

namespace {

// Every compile registers the libraries and the script API again, as the
// main window's host does; the compiler scans each of their declaration
// texts (routine and method headings, type texts) once, keeps them beside
// the standard routines' texts, and reads the kept tokens in every later
// compile.
TEST(LibraryDeclarations, TheirTextsAreScannedOncePerCompiler) {
    const std::string script = "var L: TStringList; begin L := TStringList.Create; L.Free; end.";
    TPSScript bare;
    bare.SetScriptText("begin end.");
    ASSERT_TRUE(bare.CompileScript());
    const size_t standardTexts = bare.Compiler().RegisteredTexts.TextCount();

    TPSImport_Classes classes;
    TPSScript host;
    host.Plugins().Add(&classes);
    host.OnCompImport = [](TPSScript&, TPSPascalCompiler& compiler) { RegisterScriptApi(compiler, nullptr); };
    host.SetScriptText(script);
    ASSERT_TRUE(host.CompileScript());
    const size_t kept = host.Compiler().RegisteredTexts.TextCount();
    EXPECT_GT(kept, standardTexts);
    ASSERT_TRUE(host.CompileScript());
    EXPECT_EQ(host.Compiler().RegisteredTexts.TextCount(), kept);
}

}  // namespace
