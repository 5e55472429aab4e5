// The view of batch runs: no window and no display. Message boxes are
// written to standard output; the questions of the window are answered
// "No" (or "Cancel" where there is no "No"), file dialogs are cancelled.
//
// The script's input dialogs and the directory dialog ask on standard
// output and read the answer from standard input, one line each:
//   "Caption: Prompt [value] "                       InputQuery
//   "Caption: Prompt (min..max) [value] "            InputInt
//   "Caption: Prompt (y/n) [y] "                     InputBool
//   "Caption: Prompt (a|b|c) [value] "               InputChoice (any text of
//                                                    at most 255 characters,
//                                                    not only the items)
//   "Select Levelset Directory: Directory [dir] "    SelectDirectory
// The directory dialog starts at the directory it is given, else at the
// level dialogs' directory, and takes only an existing directory.
// An empty answer keeps the value in brackets (InputInt's brought into
// its range first); end of input (or a signal that stops the batch)
// answers Cancel. An answer that is refused (not a number, a number
// outside the range) says why and the question is asked again. A masked
// InputQuery shows "***" for the value and, when standard input is a
// terminal, does not echo what is typed. The answer always ends the
// prompt line, so the script's next message starts on a line of its own,
// and each question with its answer goes to the log as one line.
#pragma once

#include <cstdio>

#include "app/main_view.h"

class ConsoleView : public HeadlessView {
public:
    explicit ConsoleView(std::FILE* in = stdin, std::FILE* out = stdout) : in_(in), out_(out) {}

    void ShowMessage(const std::string& text) override;
    ModalResult MessageDlg(const std::string& text, DialogType type, DialogButtons buttons) override;
    bool FileDialog(FileDialogKind, std::string&) override { return false; }
    bool SelectDirectory(std::string& directory) override;
    bool InputQuery(const std::string& caption, const std::string& prompt, bool maskInput,
                    std::string& value) override;
    bool InputInt(const std::string& caption, const std::string& prompt, int32_t& value, int32_t min,
                  int32_t max) override;
    bool InputBool(const std::string& caption, const std::string& prompt, bool& value) override;
    bool InputChoice(const std::string& caption, const std::string& prompt, std::string& value,
                     const std::vector<std::string>& items) override;

private:
    void Write(const std::string& text);
    // Asks question and reads one line of standard input into answer;
    // false at the end of input. Ends the prompt line and logs the
    // exchange (a masked answer as "***").
    bool Ask(const std::string& question, bool masked, std::string& answer);
    // Why an answer was refused, on standard output and in the log.
    void Refuse(const std::string& reason);
    // One line of standard input without its line end; false at its end.
    // lineEnd tells whether the line ended with a line end.
    bool ReadLine(std::string& line, bool& lineEnd);

    std::FILE* in_;
    std::FILE* out_;
};

// Switches the terminal's echo back on when a masked question switched it
// off and was cut short. Safe to call from a signal handler.
void RestoreConsoleEcho() noexcept;
