// The fixed declarations (the standard library, the script libraries and
// the script API) come from the build's snapshots and from models kept
// between compiles, yet every compile must start as if it declared them from
// their texts: the same byte code, debug information and messages, whatever
// was compiled before, by this compiler or another one.
#include "app/ready_declarations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "app/host_script_runner.h"
#include "core/message_sink.h"
#include "script/compiler/compiler.h"
#include "script/compiler/compiler_messages.h"
#include "script/compiler/fixed_declarations.h"
#include "script/host/script_host.h"

namespace {

// What the shell gives a compile: the level file field and include files.
class CompileShell : public ScriptHostEvents {
public:
    bool NeedFile(const std::string&, std::string& fileName, std::string& output) override {
        auto found = includes.find(fileName);
        output = found == includes.end() ? std::string() : found->second;
        return true;
    }
    void ScriptExecuting() override {}
    void ScriptAfterExecute() override {}
    uint32_t ScriptPumpInterval() override { return 0; }
    void ScriptPump() override {}
    std::string LevelFileName() override { return levelFile; }
    void Alert(const std::string&) override {}
    bool InputQuery(const std::string&, const std::string&, bool, std::string&) override { return false; }
    bool InputInt(const std::string&, const std::string&, int32_t&, int32_t, int32_t) override { return false; }
    bool InputBool(const std::string&, const std::string&, bool&) override { return false; }

    std::string levelFile = "levels/000.level";
    std::map<std::string, std::string> includes;
};

// One script and what the shell answers while it compiles.
struct CompileCase {
    std::string name;
    std::string text;
    std::string levelFile = "levels/000.level";
    bool processing = false;
    std::vector<std::string> mainIncludes = {};
};

// Everything a compile leaves that the program uses, as one comparable
// text: success, byte code, debug information, and each message with its
// place (a raised preprocessor error gives its text instead).
std::string Compile(HostScriptRunner& runner, CompileShell& shell, const CompileCase& c, bool reuse) {
    shell.levelFile = c.levelFile;
    struct ProcessingFlag {
        explicit ProcessingFlag(bool on) { Processing = on; }
        ~ProcessingFlag() { Processing = false; }
    } processing(c.processing);
    runner.SetMainIncludes(c.mainIncludes);
    runner.SetScriptText(c.text);
    TPSScript& host = runner.Host();
    host.Compiler().ReuseFixedDeclarations = reuse;
    std::ostringstream out;
    try {
        const bool ok = host.CompileScript();
        std::string image;
        if (ok) host.GetCompiledImage(image);
        out << "ok " << ok << "\nimage " << image.size() << ":" << image << "\ndebug " << host.Compiler().DebugOutput
            << "\n";
    } catch (const std::exception& e) {
        // The compiler never ran: its messages are the last compile's.
        return "raised " + std::string(e.what()) + "\n";
    }
    for (uint32_t i = 0; i < host.GetCompilerMessageCount(); ++i) {
        const TPSPascalCompilerMessage* m = host.GetCompilerMessage(i);
        out << host.GetCompilerMessageText(i) << " @" << m->Module << ":" << m->Row << ":" << m->Col << ":" << m->Pos
            << "\n";
    }
    return out.str();
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every example script and benchmark program.
std::vector<CompileCase> ScriptFiles() {
    std::vector<CompileCase> cases;
    for (const char* dir : {"/examples/scripts", "/bench/programs"})
        for (const auto& entry : std::filesystem::directory_iterator(std::string(QM_SOURCE_DIR) + dir))
            if (entry.path().extension() == ".pas")
                cases.push_back({entry.path().filename().string(), ReadText(entry.path())});
    std::sort(cases.begin(), cases.end(), [](const CompileCase& a, const CompileCase& b) { return a.name < b.name; });
    return cases;
}

// Scripts that fail in different places: in the first line, in the uses
// clause, on a name the standard library or the script API declares, in a
// declaration halfway through after using the API.
const std::vector<CompileCase>& FailingScripts() {
    static const std::vector<CompileCase> cases = {
        {"first line", "@ begin end."},
        {"first line, program heading", "program ; begin end."},
        {"unknown type", "var x: TNoSuchType;\nbegin end."},
        {"unknown identifier", "begin\n  NoSuchThing := 1;\nend."},
        {"unknown routine", "begin NoSuchRoutine(level.name); end."},
        {"unknown unit", "uses NoSuchUnit;\nbegin end."},
        {"empty uses clause", "uses ;\nbegin end."},
        {"uses clause after code", "begin end;\nuses Classes;\nbegin end."},
        {"API variable redeclared", "var level: Integer;\nbegin end."},
        {"API constant redeclared", "const MAX_NUM_ELEMENTS = 3;\nbegin end."},
        {"API type redeclared", "type LevelInfo = Integer;\nbegin end."},
        {"standard type redeclared", "type Integer = string;\nbegin end."},
        {"library class redeclared", "type TStringList = class end;\nbegin end."},
        {"bad declaration after API use",
         "var sl: TStringList;\n"
         "procedure P;\nbegin\n  sl := TStringList.Create;\n  sl.Add(IntToStr(LEVELNUMBER) + level.name);\n"
         "  CountElements(ElementCountArray(nil), level, True, True);\nend;\n"
         "type TBad = record a: Integer; b: NoSuchType; end;\nbegin P; end."},
        {"bad constant after own types",
         "type TColor = (cRed, cGreen); TColors = set of TColor;\n"
         "TRec = record c: TColors; n: array of LevelInfo; end;\n"
         "const C = Max(1, 2) + NoSuchConst;\nbegin end."},
        {"bad statement in a method call",
         "var l: TStringList;\nbegin\n  l := TStringList.Create;\n  l.NoSuchMethod;\nend."},
        {"unknown include", "{$I missing.inc}\nbegin\n  Undeclared;\nend."},
        {"bad directive", "{$IFDEF beta3}\nbegin end."},
    };
    return cases;
}

// Scripts that declare a routine or variable of their own under a name of
// the standard library or the script API, which hides it for the script:
// the compile after them must find the original again.
const std::vector<CompileCase>& ShadowingScripts() {
    static const std::vector<CompileCase> cases = {
        {"API routine hidden", "procedure Mess(s: string); begin end;\nbegin Mess(level.name); end."},
        {"standard routine hidden",
         "function IntToStr(i: Integer): string; begin Result := 'n'; end;\nbegin Mess(IntToStr(1)); end."},
        {"standard routine hidden by a variable", "var Length: Integer;\nbegin Length := 2; end."},
        {"internal routine hidden",
         "procedure Inc(var i: Integer); begin i := i + 2; end;\nvar n: Integer;\nbegin Inc(n); end."},
        {"exception kind hidden", "var Exception: Integer;\nbegin Exception := 1; end."},
    };
    return cases;
}

// Scripts whose byte code holds the values of the shell's constants, each
// with other values: the values must be those of the compile at hand.
std::vector<CompileCase> ValueScripts() {
    const std::string text =
        "const Twice = LEVELNUMBER * 2;\n"
        "var s: string;\n"
        "begin\n"
        "  s := FILENAME;\n"
        "  if PROCESSING then Mess(IntToStr(Twice) + s);\n"
        "  case LEVELNUMBER of 7: Mess('seven'); 123: Mess('many'); end;\n"
        "end.";
    // The level number alone, in a type's size.
    const std::string bounds =
        "type TCells = array [0..LEVELNUMBER] of Byte;\n"
        "var c: TCells;\n"
        "  n: Integer;\n"
        "begin\n"
        "  n := SizeOf(c);\n"
        "  Mess(IntToStr(n));\n"
        "end.";
    std::vector<CompileCase> cases;
    struct Value {
        const char* file;
        bool processing;
    };
    for (const Value v : {Value{"levels/007.level", false}, Value{"/x/123.level", true}, Value{"abc.level", true},
                          Value{"", false}, Value{"levels/007.level", true}})
        cases.push_back(
            {"values " + std::string(v.file) + (v.processing ? " processing" : ""), text, v.file, v.processing});
    for (const char* file : {"levels/007.level", "/x/123.level", "abc.level"})
        cases.push_back({"bounds " + std::string(file), bounds, file});
    return cases;
}

// Scripts that bring declarations of their own through include files.
std::vector<CompileCase> IncludeScripts() {
    return {
        {"include", "{$I lib.inc}\nbegin Mess(Said(LEVELNUMBER)); end."},
        {"main include", "begin Mess(Said(1)); end.", "levels/000.level", false, {"quillmark.qmk"}},
        {"define", "{$IFDEF beta3}\nbegin Mess('beta'); end.\n{$ELSE}\nbegin NotBeta; end.\n{$ENDIF}"},
    };
}

void AddIncludes(CompileShell& shell) {
    shell.includes["lib.inc"] = "function Said(n: Integer): string; begin Result := IntToStr(n) + level.name; end;";
    shell.includes["quillmark.qmk"] = "function Said(n: Integer): string; begin Result := 'qmk ' + IntToStr(n); end;";
}

void InstallBuildSnapshots() {
    static std::once_flag installed;
    std::call_once(installed, [] { InstallReadyDeclarations(ReadyDeclarations()); });
}

// A compiler of each kind, with its shell.
struct Engine {
    explicit Engine(ScriptRunnerKind kind) : runner(kind) {
        AddIncludes(shell);
        runner.SetEvents(&shell);
    }
    std::string Compile(const CompileCase& c, bool reuse) { return ::Compile(runner, shell, c, reuse); }
    uint32_t FromTexts() { return runner.Host().Compiler().FixedGroupsDeclaredFromTexts(); }
    CompileShell shell;
    HostScriptRunner runner;
};

// A compile that declares more than the fixed groups in its uses callbacks
// (here a second unit, which is not there) does not give its model back:
// the compile after it reads the build's snapshot again.
void DropKeptModel(Engine& engine) { engine.Compile({"drop", "uses NoSuchUnit;\nbegin end."}, true); }

std::vector<CompileCase> AllCases() {
    std::vector<CompileCase> cases = ScriptFiles();
    for (const auto& more : {FailingScripts(), ShadowingScripts(), ValueScripts(), IncludeScripts()})
        cases.insert(cases.end(), more.begin(), more.end());
    return cases;
}

}  // namespace

// Each script is compiled from the texts, then from the build's snapshot,
// from the model that compile kept, and from that model again by another
// compiler; the scripts follow one another, so each compile also comes
// after a different one.
TEST(ReadyDeclarations, CompilesGiveWhatDeclaringFromTheTextsGives) {
    InstallBuildSnapshots();
    const std::vector<CompileCase> cases = AllCases();
    ASSERT_GT(cases.size(), 60u);  // the example and benchmark folders were found
    for (ScriptRunnerKind kind : {ScriptRunnerKind::MainWindow, ScriptRunnerKind::PlainCompile}) {
        Engine texts(kind), first(kind), second(kind);
        for (const CompileCase& c : cases) {
            const std::string expected = texts.Compile(c, false);
            DropKeptModel(first);
            EXPECT_EQ(first.Compile(c, true), expected) << c.name << ": from the snapshot";
            EXPECT_EQ(first.Compile(c, true), expected) << c.name << ": from the kept model";
            EXPECT_EQ(second.Compile(c, true), expected) << c.name << ": another compiler, from the kept model";
        }
        EXPECT_GT(texts.FromTexts(), 0u);
        EXPECT_EQ(first.FromTexts(), 0u);
        EXPECT_EQ(second.FromTexts(), 0u);
    }
}

// The program's own scripts compile (a broken one would compare nothing but
// messages), and the failing ones fail.
TEST(ReadyDeclarations, TheComparedScriptsCompileOrFailAsMeant) {
    Engine texts(ScriptRunnerKind::MainWindow);
    for (const auto& group : {ScriptFiles(), ShadowingScripts(), ValueScripts(), IncludeScripts()})
        for (const CompileCase& c : group) {
            const std::string result = texts.Compile(c, false);
            EXPECT_EQ(result.rfind("ok 1\n", 0), 0u) << c.name << "\n" << result;
        }
    for (const CompileCase& c : FailingScripts()) {
        const std::string result = texts.Compile(c, false);
        const bool failed = result.rfind("ok 0\n", 0) == 0 && result.find("[Error]") != std::string::npos;
        EXPECT_TRUE(failed || result.rfind("raised", 0) == 0) << c.name << "\n" << result;
    }
}

// LEVELNUMBER, FILENAME and PROCESSING are part of the byte code: each value
// gives another program, and a compile from a snapshot or a kept model
// takes the values of its own compile, here changing back and forth.
TEST(ReadyDeclarations, ShellValuesFollowEachCompile) {
    InstallBuildSnapshots();
    Engine texts(ScriptRunnerKind::MainWindow), reused(ScriptRunnerKind::MainWindow);
    const std::vector<CompileCase> cases = ValueScripts();
    std::vector<std::string> expected;
    for (const CompileCase& c : cases) expected.push_back(texts.Compile(c, false));
    for (size_t i = 0; i < cases.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (cases[i].text == cases[j].text) {
                EXPECT_NE(expected[i], expected[j]) << cases[i].name << " / " << cases[j].name;
            }
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(reused.Compile(cases[i], true), expected[i]) << cases[i].name;
}

// A compile that fails halfway, after its own declarations and after using
// the API and the libraries, or that hides their names, leaves nothing in
// the model the next compile starts from, on this compiler or another.
TEST(ReadyDeclarations, AFailedOrHidingCompileLeavesNoTraceInTheNext) {
    InstallBuildSnapshots();
    std::vector<CompileCase> good = {
        {"empty", "begin end."},
        {"hidden names", "var n: Integer;\nbegin\n  Inc(n);\n  Mess(IntToStr(Length(level.name) + n));\nend."},
        ValueScripts().front(),
        IncludeScripts().front(),
    };
    for (const CompileCase& c : ScriptFiles())
        if (c.name == "time_bonus.pas" || c.name == "stringlist.pas" || c.name == "json.pas") good.push_back(c);
    ASSERT_EQ(good.size(), 7u);
    std::vector<CompileCase> before = FailingScripts();
    before.insert(before.end(), ShadowingScripts().begin(), ShadowingScripts().end());
    Engine texts(ScriptRunnerKind::MainWindow), first(ScriptRunnerKind::MainWindow),
        other(ScriptRunnerKind::MainWindow);
    std::vector<std::string> expected;
    for (const CompileCase& g : good) expected.push_back(texts.Compile(g, false));
    for (const CompileCase& f : before) {
        for (size_t i = 0; i < good.size(); ++i) {
            first.Compile(f, true);
            EXPECT_EQ(other.Compile(good[i], true), expected[i])
                << f.name << " then " << good[i].name << ", another compiler";
            first.Compile(f, true);
            EXPECT_EQ(first.Compile(good[i], true), expected[i]) << f.name << " then " << good[i].name;
        }
    }
}
