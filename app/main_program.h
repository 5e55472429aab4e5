// The main program: creates the window state, decides from the number of
// command-line parameters whether the program runs with its window or as a
// batch without one, carries out the batch, and at the end writes the log
// pane to "quillmarklog.txt" in the working directory.
//
//   quillmark                          the window, empty
//   quillmark FILE                     the window with FILE loaded: as the
//                                      level when its name ends in ".level",
//                                      else as the script
//   quillmark LEVEL SCRIPT             the window with both loaded
//   quillmark -run|-rund PATH SCRIPT   batch: run SCRIPT on the level file
//                                      PATH, or on every NNN.level of the
//                                      directory PATH; "-run" saves each
//                                      level (with a ".bak" backup),
//                                      "-rund" does not
//
// In the batch every message also goes to standard output. The log file
// gets every line as it is logged (see TAMain::StartLogFile). A level is
// saved by "-run" only after its script ran without error; Ctrl-C or
// SIGTERM stops a batch (app/interrupt.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_view.h"
#include "app/script_runner.h"

// Exit status of the program.
enum ExitCode : int {
    ExitSuccess = 0,    // the whole job succeeded (and every window session)
    ExitJobFailed = 1,  // a level failed to load, the script failed to compile or
                        // run, a level failed to save or lost its backup, a
                        // level-set directory without level files, memory ran
                        // out; also the two-parameter start whose level cannot
                        // be loaded
    ExitUsage = 2,      // wrong invocation: a first of three parameters other than
                        // "-run"/"-rund", a script file that is missing or cannot
                        // be read, a level path that is neither file nor
                        // directory, four or more parameters
    ExitNoWindow = 3,   // a window mode, but no window can be opened (no display,
                        // a display without a server, a platform plugin that
                        // does not start, or a build without the Qt view)
    ExitSignalBase = 128,  // + the signal that stopped a batch: 130 for Ctrl-C
                           // (SIGINT), 143 for SIGTERM
};

// Standard error's text when a window mode finds no window to open.
inline constexpr const char* NoWindowText =
    "quillmark: no window can be opened here; use -run or -rund for a batch run";

struct ProgramEnvironment {
    std::string programFile;  // command-line parameter 0
    std::string homeDir;      // empty: $HOME, else the password database's entry
    std::string workingDir;   // "" (the process's) or a path ending in "/"
    ScriptRunnerFactory makeRunner;
    // The window; an empty function or a null result means there is none.
    std::function<std::unique_ptr<MainView>()> makeWindowView;
    // The view of batch runs and of the four-parameter start (default:
    // ConsoleView on standard input and output).
    std::function<std::unique_ptr<MainView>()> makeConsoleView;
};

// params are the command-line parameters without parameter 0.
int RunQuillmark(const std::vector<std::string>& params, const ProgramEnvironment& env);

// The user's home directory as "~/" expands ($HOME, else the password
// database); empty when neither knows it.
std::string UserHomeDirectory();
