#include "script/host/script_host.h"

#include "core/exceptions.h"
#include "host_test_support.h"
#include "script/compiler/compiler.h"
#include "script/compiler/preprocessor.h"
#include "script/host/plugins.h"
#include "script/vm/class_importer.h"
#include "script/vm/debug_executer.h"
#include "script/vm/native_binding.h"
#include "script/vm/native_events.h"
#include "script/vm/value_stack.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

std::string ExceptionText(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}

// Makes the protected notification-variant readers reachable.
class OpenHost : public TPSScript {
public:
    using TPSScript::ReadNotificationVariant;
    using TPSScript::WriteNotificationVariant;
};

TEST(TPSScript, Defaults) {
    TPSScript host;
    EXPECT_TRUE(host.UseDebugInfo);
    EXPECT_FALSE(host.UsePreProcessor);
    EXPECT_EQ(host.CompilerOptions, 0);
    EXPECT_EQ(host.MainFileName(), "");
    EXPECT_FALSE(host.IsRunning());
    EXPECT_FALSE(TPSScript::About().empty());
}

TEST(TPSScript, MisuseRaisesTheFixedTexts) {
    OpenHost host;
    int level = 0;
    struct Case {
        const char* what;
        std::function<void()> action;
        const char* text;
    };
    const Case cases[] = {
        {"stop while idle", [&] { host.StopScript(); }, "Not running"},
        {"bind before a compile", [&] { host.BindVariableToMemory("level", &level, nullptr); },
         "Unable to find variable"},
        {"image without a compile", [&] { std::string image; host.GetCompiledImage(image); },
         "Script is not compiled"},
        {"read a notification variant", [&] { host.ReadNotificationVariant("X"); }, "Unable to read variant"},
        {"write a notification variant", [&] { host.WriteNotificationVariant("X", Variant()); },
         "Unable to write variant"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExceptionText(c.action), c.text) << c.what;
}

TEST(TPSScript, ScriptTextSplitsAtEveryLineEndAndJoinsWithNewlines) {
    TPSScript host;
    host.SetScriptText("begin\r\n  x;\rend.\nlast");
    EXPECT_EQ(host.Script, (std::vector<std::string>{"begin", "  x;", "end.", "last"}));
    EXPECT_EQ(host.ScriptText(), "begin\n  x;\nend.\nlast\n");
}

TEST(TPSScript, BrokenImageRaisesTheLoadErrorText) {
    TPSScript host;
    std::string text = ExceptionText([&] { host.LoadCompiledImage("not an image"); });
    EXPECT_NE(text, "(no exception)");
    EXPECT_EQ(text, host.GetRuntimeErrorText());
    EXPECT_FALSE(host.IsRunning());
}

TEST(TPSScript, CompileRunsHooksAndEventsInTheirFixedOrder) {
    std::vector<std::string> log;
    TPSScript host;
    RecordingPlugin a("A", log), b("B", log);
    host.Plugins().Add(&a);
    host.Plugins().Add();  // an item without a plug-in is skipped
    host.Plugins().Add(&b);
    host.OnExecImport = [&](TPSScript&, TPSExec&, TPSRuntimeClassImporter*) { log.push_back("OnExecImport"); };
    host.OnCompImport = [&](TPSScript& sender, TPSPascalCompiler& x) {
        EXPECT_EQ(&x, &sender.Compiler());
        log.push_back("OnCompImport");
    };
    host.OnCompile = [&](TPSScript&) { log.push_back("OnCompile"); };
    host.SetScriptText("begin end.");
    host.CompileScript();
    const std::vector<std::string> expected = {
        "A.ExecImport1",  "B.ExecImport1",    "OnExecImport",     "A.ExecImport2",    "B.ExecImport2",
        "A.ExecOnUses",   "B.ExecOnUses",     "A.CompOnUses",     "B.CompOnUses",     "A.CompileImport1",
        "B.CompileImport1", "OnCompImport",   "A.CompileImport2", "B.CompileImport2", "OnCompile",
    };
    EXPECT_EQ(log, expected);
}

TEST(TPSScript, APluginListedTwiceRunsItsHooksTwice) {
    std::vector<std::string> log;
    TPSScript host;
    RecordingPlugin a("A", log);
    host.Plugins().Add(&a);
    host.Plugins().Add(&a);
    host.SetScriptText("begin end.");
    host.CompileScript();
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.CompileImport1"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.ExecImport1"), 2);
}

TEST(TPSScript, RegistrationWorksOnlyWhileACompileRuns) {
    TPSScript host;
    TPSProcPtr noop = [](TPSExec&, TPSExternalProcRec&, TPSStack&, TPSStack&) { return true; };
    EXPECT_FALSE(host.AddNativeFunction(noop, "procedure Beep;"));
    EXPECT_FALSE(host.DeclarePointerVariable("level", "Integer"));
    EXPECT_FALSE(host.DeclareExportedVariable("counter", "Integer"));
    bool added = false, pointer = false, unknownType = true, exported = false;
    host.OnCompImport = [&](TPSScript& sender, TPSPascalCompiler&) {
        added = sender.AddNativeFunction(noop, "procedure Beep;");
        pointer = sender.DeclarePointerVariable("level", "Integer");
        unknownType = sender.DeclarePointerVariable("other", "NoSuchType");
        exported = sender.DeclareExportedVariable("counter", "Integer");
    };
    host.SetScriptText("begin end.");
    host.CompileScript();
    EXPECT_TRUE(added);
    EXPECT_TRUE(pointer);
    EXPECT_FALSE(unknownType);
    EXPECT_TRUE(exported);
    EXPECT_FALSE(host.AddNativeFunction(noop, "procedure Beep2;"));
}

// ---- preprocessor ----

// A host with the preprocessor and a set of include files by name.
struct PreprocessingHost {
    TPSScript host;
    std::map<std::string, std::string> files;
    std::vector<std::string> requests;

    PreprocessingHost() {
        host.UsePreProcessor = true;
        host.OnNeedFile = [this](TPSScript& sender, const std::string& origin, std::string& fileName,
                                 std::string& output) {
            EXPECT_EQ(&sender, &host);
            requests.push_back(origin + ">" + fileName);
            auto it = files.find(fileName);
            if (it == files.end()) return false;
            output = it->second;
            return true;
        };
    }
};

TEST(TPSScript, IncludesComeThroughTheNeedFileEventWithTheHostAsSender) {
    PreprocessingHost p;
    p.files["a.inc"] = "{$I b.inc}";
    p.files["b.inc"] = "";
    p.host.SetMainFileName("main.pas");
    p.host.SetScriptText("{$I a.inc}\nbegin end.");
    p.host.CompileScript();
    EXPECT_EQ(p.requests, (std::vector<std::string>{"main.pas>a.inc", "a.inc>b.inc"}));
}

TEST(TPSScript, OnlyTheHostDefinesAndTheScriptsOwnAreDefined) {
    PreprocessingHost p;
    p.host.Defines = {"beta3"};
    std::map<std::string, bool> seen;  // directive -> active where it stands
    p.host.OnProcessUnknowDirective = [&](TPSPreProcessor&, TPSPascalPreProcessorParser&, bool active,
                                          const std::string& name, const std::string&, bool&) {
        seen[name] = active;
    };
    std::vector<std::string> unknown;
    p.host.OnProcessDirective = [&](TPSPreProcessor&, TPSPascalPreProcessorParser&, bool,
                                    const std::string& name, const std::string&, bool& cont) {
        unknown.push_back(name);
        cont = false;
    };
    p.host.SetScriptText(
        "{$IFDEF beta3}{$MARKBETA}{$ENDIF}\n"
        "{$IFDEF LINUX}{$MARKLINUX}{$ENDIF}\n"
        "{$DEFINE own}{$IFDEF own}{$MARKOWN}{$ENDIF}\n"
        "begin end.");
    p.host.CompileScript();
    EXPECT_TRUE(seen["MARKBETA"]);
    EXPECT_FALSE(seen["MARKLINUX"]);  // predefined by a bare preprocessor, not here
    EXPECT_TRUE(seen["MARKOWN"]);
    EXPECT_TRUE(seen.count("IFDEF"));  // the every-directive event sees known ones too
    // The unknown-directive event sees only directives the preprocessor
    // does not know, and only where text is written.
    EXPECT_NE(std::find(unknown.begin(), unknown.end(), "MARKBETA"), unknown.end());
    EXPECT_EQ(std::find(unknown.begin(), unknown.end(), "IFDEF"), unknown.end());
}

TEST(TPSScript, PreprocessorErrorsPassOutAndTheNextCompileStartsClean) {
    PreprocessingHost p;
    p.host.SetScriptText("{$IFDEF x}\nbegin end.");
    EXPECT_THROW(p.host.CompileScript(), EPSPreProcessor);
    // The open condition of the failed run is gone.
    p.host.SetScriptText("{$I missing.inc}\nbegin end.");
    EXPECT_THROW(p.host.CompileScript(), EPSPreProcessor);
    p.host.SetScriptText("begin end.");
    EXPECT_NO_THROW(p.host.CompileScript());
}

TEST(TPSScript, MessagesAreRetargetedToTheFileTheyCameFrom) {
    PreprocessingHost p;
    // The first token the compiler meets stands in the include, row 3,
    // column 3, and cannot begin a program.
    p.files["lib.inc"] = "\n\n  @";
    p.host.SetScriptText("{$I lib.inc}\nbegin end.");
    EXPECT_FALSE(p.host.CompileScript());
    ASSERT_GE(p.host.GetCompilerMessageCount(), 1u);
    TPSPascalCompilerMessage* m = p.host.GetCompilerMessage(0);
    EXPECT_EQ(m->Module, "lib.inc");
    EXPECT_EQ(m->Row, 3u);
    EXPECT_EQ(m->Col, 3u);
    EXPECT_EQ(p.host.GetCompilerMessage(p.host.GetCompilerMessageCount()), nullptr);
}

TEST(TPSScript, AFailedCompileLeavesNothingToRun) {
    TPSScript host;
    host.SetScriptText("this is no program");
    EXPECT_FALSE(host.CompileScript());
    EXPECT_FALSE(host.ExecuteScript());
}

// Reloading the last compile's program: the natives that compile bound
// are bound again and the globals start afresh, as after a compile; a
// failed compile, or another debug option, leaves nothing to reload.
TEST(TPSScript, ReloadingTheLastCompileGivesAFreshProgram) {
    TPSScript host;
    int beeps = 0, imports = 0;
    host.OnCompImport = [&](TPSScript& sender, TPSPascalCompiler&) {
        ++imports;
        sender.AddNativeFunction(
            [&beeps](TPSExec&, TPSExternalProcRec&, TPSStack&, TPSStack&) {
                ++beeps;
                return true;
            },
            "procedure Beep;");
    };
    EXPECT_FALSE(host.ReloadCompiledScript());  // nothing compiled yet
    host.SetScriptText("var g: Integer; begin g := g + 1; if g = 1 then Beep; end.");
    ASSERT_TRUE(host.CompileScript());
    EXPECT_TRUE(host.ExecuteScript());
    EXPECT_TRUE(host.ExecuteScript());  // the same program again: g is 2 now
    EXPECT_EQ(beeps, 1);
    for (int run = 2; run <= 3; ++run) {
        ASSERT_TRUE(host.ReloadCompiledScript());
        EXPECT_TRUE(host.ExecuteScript());
        EXPECT_EQ(beeps, run);
    }
    EXPECT_EQ(imports, 1);  // reloading compiles nothing

    host.UseDebugInfo = !host.UseDebugInfo;
    EXPECT_FALSE(host.ReloadCompiledScript());
    host.UseDebugInfo = !host.UseDebugInfo;
    host.SetScriptText("this is no program");
    EXPECT_FALSE(host.CompileScript());
    EXPECT_FALSE(host.ReloadCompiledScript());
    EXPECT_FALSE(host.ExecuteScript());
    EXPECT_EQ(beeps, 3);
}

// A reload keeps what the executer was armed with (the classes plug-in's
// bindings, the built-ins, the compile's natives) while nothing could have
// changed it, but never the program's state: every run starts with fresh
// globals, without the objects or the error an earlier run left behind.
TEST(TPSScript, AReloadKeepsTheImportsButNoStateOfTheRunBefore) {
    TPSImport_Classes classes;
    TPSScript host;
    host.Plugins().Add(&classes);
    std::vector<int64_t> notes;
    host.OnCompImport = [&](TPSScript& sender, TPSPascalCompiler&) {
        sender.AddNativeFunction(BindNative<void(int64_t)>([&notes](int64_t n) { notes.push_back(n); }),
                                 "procedure Note(n: Integer);");
    };
    // Run n fails when n is 2, after noting what it found: the global g,
    // whether L still held an object and how many lines that object had.
    host.SetScriptText(
        "var g, n: Integer; L: TStringList;\n"
        "begin\n"
        "  g := g + 1; Note(g);\n"
        "  if L <> nil then Note(L.Count) else Note(-1);\n"
        "  L := TStringList.Create; L.Add('a');\n"
        "  n := n + 2; if n = 2 then n := n div (g - 1);\n"
        "end.");
    ASSERT_TRUE(host.CompileScript());
    const TPSRuntimeClassImporter* importer = host.ClassImporter();
    const size_t objectsBefore = ObjLiveCount();
    for (int run = 0; run < 3; ++run) {
        if (run > 0) {
            ASSERT_TRUE(host.ReloadCompiledScript());
        }
        EXPECT_EQ(host.GetRuntimeErrorCode(), ErNoError) << "run " << run;
        EXPECT_FALSE(host.ExecuteScript());
        EXPECT_EQ(host.GetRuntimeErrorCode(), ErDivideByZero);
        EXPECT_EQ(host.GetRuntimeErrorRow(), 6u);
        EXPECT_EQ(notes, (std::vector<int64_t>{1, -1})) << "run " << run;
        EXPECT_EQ(ObjLiveCount(), objectsBefore);  // the run's list went with the run
        notes.clear();
    }
    EXPECT_EQ(host.ClassImporter(), importer);
}

// What could have changed the imports makes the reload arm the executer
// afresh, as a compile would: a routine registered on the executer since
// goes, the host's OnExecImport runs again, and a plug-in with other
// switches binds anew (here without the classes library, whose class the
// program can then no longer create).
TEST(TPSScript, AReloadArmsTheExecuterAfreshWhenItsImportsMayHaveChanged) {
    TPSImport_Classes classes;
    TPSScript host;
    host.Plugins().Add(&classes);
    host.SetScriptText("var L: TStringList; begin L := TStringList.Create; L.Free; end.");
    ASSERT_TRUE(host.CompileScript());

    host.Exec().RegisterNativeFunction("EXTRA", BindNative<void()>([] {}));
    ASSERT_TRUE(host.ReloadCompiledScript());
    EXPECT_EQ(host.Exec().LookupNamedProc("EXTRA"), nullptr);
    EXPECT_TRUE(host.ExecuteScript());

    int execImports = 0;
    host.OnExecImport = [&](TPSScript&, TPSExec&, TPSRuntimeClassImporter*) { ++execImports; };
    for (int run = 1; run <= 2; ++run) {
        ASSERT_TRUE(host.ReloadCompiledScript());
        EXPECT_EQ(execImports, run);
        EXPECT_TRUE(host.ExecuteScript());
    }
    host.OnExecImport = nullptr;

    const TPSRuntimeClassImporter* importer = host.ClassImporter();
    classes.EnableClasses = false;
    ASSERT_TRUE(host.ReloadCompiledScript());
    EXPECT_FALSE(host.ExecuteScript());
    EXPECT_NE(host.ClassImporter(), importer);
    EXPECT_EQ(host.ClassImporter()->FindRuntimeClass("TSTRINGLIST"), nullptr);
}

// The host calls the loaded program's procedures by name: OnExecute fires
// first (OnAfterExecute never does), the executer follows source positions
// as UseDebugInfo says, the globals keep their values between calls, and
// a call that fails raises. GetScriptProcMethod gives a procedure as an
// event for native code. A variable the compiler exported (declared by the
// host while the compile ran) is found by its name.
TEST(TPSScript, CallsTheProgramsProceduresByName) {
    TPSScript host;
    std::vector<std::string> events;
    host.OnExecute = [&](TPSScript&) { events.push_back("execute"); };
    host.OnAfterExecute = [&](TPSScript&) { events.push_back("after"); };
    host.OnCompImport = [](TPSScript&, TPSPascalCompiler& x) { x.DeclareExportedUsedVariable("Calls", "Integer"); };
    host.SetScriptText(
        "var Total: Integer;\n"
        "function Add(a, b: Integer): Integer;\n"
        "begin Calls := Calls + 1; Total := Total + a + b; Result := Total; end;\n"
        "procedure Fail; var z: Integer; begin z := 0; z := 1 div z; end;\n"
        "begin end.");
    ASSERT_TRUE(host.CompileScript());

    struct Call { bool debug; const char* name; int32_t a, b; int32_t result; };
    const Call calls[] = {{false, "add", 2, 3, 5}, {true, "ADD", 1, 1, 7}};
    for (const Call& c : calls) {
        host.UseDebugInfo = c.debug;
        Variant r = host.CallScriptFunction(c.name, {Variant::FromInteger(c.a), Variant::FromInteger(c.b)});
        EXPECT_EQ(r.ToInt32(), c.result) << c.name;
        EXPECT_EQ(host.DebugExec().DebugEnabled, c.debug) << c.name;
    }
    EXPECT_EQ(ExceptionText([&] { host.CallScriptFunction("Fail", {}); }), "Division by zero");
    EXPECT_EQ(ExceptionText([&] { host.CallScriptFunction("Missing", {}); }), "Unknown procedure");
    EXPECT_EQ(ExceptionText([&] { host.CallScriptFunction("Add", {Variant::FromInteger(1)}); }),
              "Not enough parameters");
    EXPECT_EQ(events, std::vector<std::string>(5, "execute"));
    PPSVariant counter = host.LookupVariable("calls");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(ReadInt32Value(ItemData(counter), counter->FType), 2);

    TPSNativeEvent<int32_t(int32_t, int32_t)> add(host.GetScriptProcMethod("add"));
    EXPECT_EQ(add(10, 0), 17);
    EXPECT_TRUE(host.GetScriptProcMethod("Missing").IsNil());
    EXPECT_FALSE(host.IsRunning());
}

TEST(TPSScript, AnUnknownUnitFailsWithoutTheFindUnknownFileEvent) {
    TPSScript host;
    bool result = true;
    host.OnCompImport = [&](TPSScript& sender, TPSPascalCompiler& x) { result = sender.HandleUses(x, "OTHER"); };
    host.SetScriptText("begin end.");
    host.CompileScript();
    EXPECT_FALSE(result);
}

}  // namespace
