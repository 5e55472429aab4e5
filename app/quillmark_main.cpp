// The quillmark executable: the command line of main_program.h. The window
// lives in a module of its own beside the executable (quillmark-window.so,
// when the program was built with Qt), loaded only for a window mode: a
// batch run never loads the toolkit's libraries.
#include <dlfcn.h>
#include <malloc.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/host_script_runner.h"
#include "app/main_program.h"
#include "app/ready_declarations.h"
#include "core/fd_write.h"

namespace {

#ifdef QM_WINDOW_MODULE
// The module's file beside the running executable.
std::string WindowModulePath() {
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return QM_WINDOW_MODULE;
    std::string path(self, size_t(n));
    return path.substr(0, path.rfind('/') + 1) + QM_WINDOW_MODULE;
}

// The window from the module; nullptr (reported) when the module is
// missing or cannot be loaded, or when no display can be reached.
std::unique_ptr<MainView> LoadWindow(int& argc, char** argv) {
    const std::string path = WindowModulePath();
    // Kept loaded for the rest of the run: the view's code lives there.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "quillmark: cannot load the window: %s\n", ::dlerror());
        return nullptr;
    }
    using MakeView = MainView* (*)(int*, char**);
    auto make = reinterpret_cast<MakeView>(::dlsym(module, "QuillmarkMakeWindowView"));
    if (!make) {
        std::fprintf(stderr, "quillmark: %s is not the window module\n", path.c_str());
        return nullptr;
    }
    return std::unique_ptr<MainView>(make(&argc, argv));
}
#endif

}  // namespace

int main(int argc, char** argv) {
    // A batch allocates and frees much the same memory for every level (the
    // file's bytes, the compile, the run with its two 16 MiB stack blocks):
    // keep what is freed for the next level instead of handing it back to
    // the system and mapping and faulting it in again, which costs more than
    // the work itself in a virtual machine. 32 MiB is the largest threshold
    // the allocator takes.
    ::mallopt(M_TRIM_THRESHOLD, 64 << 20);
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);

    // The build's snapshots of the fixed declarations: no compile of this
    // process declares them from their texts.
    InstallReadyDeclarations(ReadyDeclarations());

    try {
        std::vector<std::string> params(argv + 1, argv + argc);
        ProgramEnvironment env;
        env.programFile = argc > 0 ? argv[0] : "";
        // The script engine: the main window's with the program's script
        // API, and the options window's plain one.
        env.makeRunner = [](ScriptRunnerKind kind) -> std::unique_ptr<ScriptRunner> {
            return std::make_unique<HostScriptRunner>(kind);
        };
#ifdef QM_WINDOW_MODULE
        env.makeWindowView = [&argc, argv]() { return LoadWindow(argc, argv); };
#endif
        return RunQuillmark(params, env);
    } catch (...) {
        // RunQuillmark reports what it meets; this is for what happens
        // before it starts (memory running out for the parameters).
        WriteFully(STDERR_FILENO, "quillmark: the program could not start (out of memory?)\n");
        return ExitJobFailed;
    }
}
