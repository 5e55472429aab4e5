// The view of batch runs: no window and no display. Message boxes are
// written to standard output; the questions of the window are answered
// "No" (or "Cancel" where there is no "No"), file dialogs are cancelled;
// the script's input dialogs print their prompt to standard output and
// read the answer from standard input, where end of input answers Cancel.
#pragma once

#include <cstdio>

#include "app/main_view.h"

class ConsoleView : public HeadlessView {
public:
    explicit ConsoleView(std::FILE* in = stdin, std::FILE* out = stdout) : in_(in), out_(out) {}

    void ShowMessage(const std::string& text) override;
    ModalResult MessageDlg(const std::string& text, DialogType type, DialogButtons buttons) override;
    bool FileDialog(FileDialogKind, std::string&) override { return false; }
    bool SelectDirectory(std::string&) override { return false; }
    bool InputQuery(const std::string& caption, const std::string& prompt, bool maskInput,
                    std::string& value) override;
    bool InputInt(const std::string& caption, const std::string& prompt, int32_t& value, int32_t min,
                  int32_t max) override;
    bool InputBool(const std::string& caption, const std::string& prompt, bool& value) override;

private:
    void Write(const std::string& text);
    // One line of standard input without its line end; false at its end.
    bool ReadLine(std::string& line);

    std::FILE* in_;
    std::FILE* out_;
};
