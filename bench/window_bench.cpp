// The benchmark programs run the way a batch runs them and the way the
// window runs them, close together in one process, and the window's time
// against the batch's.
//
// Both runs go through the window's logic (TAMain) on the real Qt view
// (QT_QPA_PLATFORM=offscreen unless set otherwise) and the program's
// script runner: "batch" with ConsoleMode set, so the run asks for no
// event pump, as `quillmark -rund` does; "window" without it, so the run
// pumps the window's events as a script run from the window does. Only
// the run itself is timed: each program is compiled, bound and run once
// untimed first.
//
//   window_bench [--benchmark_repetitions=N ...]   Google Benchmark's options
//                                                   (3 repetitions unless set)
//
// After Google Benchmark's own lines it prints a table (best run of each):
// batch seconds, window seconds, window/batch and the event pumps of the
// last window run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/host_script_runner.h"
#include "app/main_window.h"
#include "app/qt_view.h"
#include "core/message_sink.h"
#include "level/level_defaults.h"
#include "level/level_records.h"

namespace {

struct Program {
    const char* name;
    int size;  // the program's N: about a tenth of a second in a batch
};
const Program Programs[] = {
    {"fib", 30}, {"loop", 20000000}, {"sieve", 2000000}, {"records", 20000}, {"grid", 1500},
};

std::string ProgramText(const Program& p) {
    std::ifstream in(std::string(QM_BENCH_PROGRAMS) + "/" + p.name + ".pas", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    static const std::regex sizeLine("\n  N = [0-9]+;\n");
    return std::regex_replace(text.str(), sizeLine, "\n  N = " + std::to_string(p.size) + ";\n",
                              std::regex_constants::format_first_only);
}

// The view counts its event pumps for the table.
class CountingView : public MainView {
public:
    explicit CountingView(std::unique_ptr<MainView> inner) : inner_(std::move(inner)) {}
    int pumps = 0;

    void Attach(TAMain* main) override { inner_->Attach(main); }
    void RunEventLoop() override { inner_->RunEventLoop(); }
    void ProcessEvents() override {
        ++pumps;
        inner_->ProcessEvents();
    }
    void CloseWindow() override { inner_->CloseWindow(); }
    void ShowMessage(const std::string& text) override { std::fprintf(stderr, "message: %s\n", text.c_str()); }
    ModalResult MessageDlg(const std::string&, DialogType, DialogButtons) override { return ModalResult::Cancel; }
    bool FileDialog(FileDialogKind, std::string&) override { return false; }
    bool SelectDirectory(std::string&) override { return false; }
    void SetDialogDirectories(const std::string& a, const std::string& b) override {
        inner_->SetDialogDirectories(a, b);
    }
    bool InputQuery(const std::string&, const std::string&, bool, std::string&) override { return false; }
    bool InputInt(const std::string&, const std::string&, int32_t&, int32_t, int32_t) override { return false; }
    bool InputBool(const std::string&, const std::string&, bool&) override { return false; }
    std::string LevelFileText() override { return inner_->LevelFileText(); }
    void SetLevelFileText(const std::string& t) override { inner_->SetLevelFileText(t); }
    std::string ScriptFileText() override { return inner_->ScriptFileText(); }
    void SetScriptFileText(const std::string& t) override { inner_->SetScriptFileText(t); }
    std::string EditorText() override { return inner_->EditorText(); }
    void SetEditorText(const std::string& t) override { inner_->SetEditorText(t); }
    void InsertEditorFirstLine(const std::string& l) override { inner_->InsertEditorFirstLine(l); }
    void ShowEditorPosition(uint32_t r, uint32_t c) override { inner_->ShowEditorPosition(r, c); }
    void AppendLogLine(const std::string& l) override { inner_->AppendLogLine(l); }
    void ClearLog() override { inner_->ClearLog(); }
    std::string Caption() override { return inner_->Caption(); }
    void SetCaption(const std::string& c) override { inner_->SetCaption(c); }
    void SetMenuItemEnabled(MenuItemId id, bool e) override { inner_->SetMenuItemEnabled(id, e); }
    void SetMenuItemChecked(MenuItemId id, bool c) override { inner_->SetMenuItemChecked(id, c); }
    void SetFieldsEnabled(bool e) override { inner_->SetFieldsEnabled(e); }
    void SetPanesReadOnly(bool r) override { inner_->SetPanesReadOnly(r); }

private:
    std::unique_ptr<MainView> inner_;
};

// The window: the Qt view, the script runner and the window's logic, with
// its settings in a scratch home.
struct Window {
    std::filesystem::path home;
    std::unique_ptr<CountingView> view;
    HostScriptRunner runner{ScriptRunnerKind::MainWindow};
    std::unique_ptr<TAMain> main;
    std::string compiled;  // the program the runner holds

    Window(int& argc, char** argv) {
        char pattern[] = "/tmp/quillmark-window-bench-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("no scratch folder");
        home = pattern;
        std::filesystem::create_directories(home / ".quarrex");
        auto qt = MakeQtView(argc, argv);
        if (!qt) throw std::runtime_error("the Qt view could not start (QT_QPA_PLATFORM=offscreen?)");
        view = std::make_unique<CountingView>(std::move(qt));
        ConsoleMode = false;
        OutputMessLevel = 0;  // the programs' checksum lines stay out of the log
        main = std::make_unique<TAMain>(*view, runner, ShellPaths{home.string() + "/", home.string() + "/", ""});
    }
    ~Window() {
        main.reset();
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }

    bool Prepare(const Program& p) {
        if (compiled == p.name) return true;
        compiled.clear();
        runner.SetScriptText(ProgramText(p));
        if (!runner.Compile()) {
            for (const std::string& m : runner.CompilerMessages()) std::fprintf(stderr, "%s\n", m.c_str());
            return false;
        }
        InitLevel(level, element_info);
        runner.BindLevelData(level, element_info);
        // One run first, untimed: the procedures are translated for the
        // fast tier on their first run, which neither kind should pay.
        ConsoleMode = true;
        const bool ran = runner.Execute();
        ConsoleMode = false;
        if (!ran) std::fprintf(stderr, "%s\n", runner.RuntimeErrorText().c_str());
        compiled = ran ? p.name : "";
        return ran;
    }
};

Window* window = nullptr;
std::map<std::string, int> lastPumps;

void RunProgram(benchmark::State& state, const Program& p, bool inWindow) {
    if (!window->Prepare(p)) {
        state.SkipWithError("the program does not compile or run");
        return;
    }
    for (auto _ : state) {
        ConsoleMode = !inWindow;
        window->view->pumps = 0;
        const bool ok = window->runner.Execute();
        ConsoleMode = false;
        if (!ok) {
            state.SkipWithError(window->runner.RuntimeErrorText().c_str());
            break;
        }
    }
    if (inWindow) lastPumps[p.name] = window->view->pumps;
    state.counters["pumps"] = window->view->pumps;
}

// Google Benchmark's console lines, and the best time of each run name
// for the table.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const double seconds = run.real_accumulated_time / double(run.iterations);
            const std::string name = run.run_name.function_name;
            auto it = best_.find(name);
            if (it == best_.end() || seconds < it->second) best_[name] = seconds;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n| program | N | batch | window | window/batch | pumps |\n|---|---:|---:|---:|---:|---:|\n");
        for (const Program& p : Programs) {
            auto batch = best_.find(std::string("batch/") + p.name);
            auto win = best_.find(std::string("window/") + p.name);
            if (batch == best_.end() || win == best_.end()) continue;
            std::printf("| %s | %d | %.3f | %.3f | %.2f | %d |\n", p.name, p.size, batch->second, win->second,
                        win->second / batch->second, lastPumps[p.name]);
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, double> best_;
};

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Three runs of each, batch and window interleaved, unless the command
    // line says otherwise (its options come later and win).
    static char repetitions[] = "--benchmark_repetitions=3";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args{argv[0], repetitions, interleaving};
    args.insert(args.end(), argv + 1, argv + argc);
    args.push_back(nullptr);
    argc = int(args.size()) - 1;
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    try {
        Window w(argc, argv);
        window = &w;
        // Batch and window of one program are registered next to each
        // other, so that they run close together.
        for (const Program& p : Programs)
            for (bool inWindow : {false, true})
                benchmark::RegisterBenchmark((std::string(inWindow ? "window/" : "batch/") + p.name).c_str(),
                                             [&p, inWindow](benchmark::State& s) { RunProgram(s, p, inWindow); })
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1)
                    ->UseRealTime();
        TableReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        window = nullptr;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "window_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
