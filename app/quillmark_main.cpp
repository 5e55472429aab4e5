// The quillmark executable: the command line of main_program.h, with the
// Qt window when the program was built with it.
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/host_script_runner.h"
#include "app/main_program.h"
#include "core/fd_write.h"
#ifdef QM_HAVE_QT
#include "app/qt_view.h"
#endif

int main(int argc, char** argv) {
    try {
        std::vector<std::string> params(argv + 1, argv + argc);
        ProgramEnvironment env;
        env.programFile = argc > 0 ? argv[0] : "";
        // The script engine: the main window's with the program's script
        // API, and the options window's plain one.
        env.makeRunner = [](ScriptRunnerKind kind) -> std::unique_ptr<ScriptRunner> {
            return std::make_unique<HostScriptRunner>(kind);
        };
#ifdef QM_HAVE_QT
        env.makeWindowView = [&argc, argv]() -> std::unique_ptr<MainView> { return MakeQtView(argc, argv); };
#endif
        return RunQuillmark(params, env);
    } catch (...) {
        // RunQuillmark reports what it meets; this is for what happens
        // before it starts (memory running out for the parameters).
        WriteFully(STDERR_FILENO, "quillmark: the program could not start (out of memory?)\n");
        return ExitJobFailed;
    }
}
