#include "app/console_view.h"

#include <algorithm>

#include "core/ps_utils.h"

namespace {
// Input lines longer than this are cut: an answer is a number, a yes or
// no, or one line of text.
constexpr std::size_t MaxInputLine = 64 * 1024;
}  // namespace

void ConsoleView::Write(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), out_);
    std::fflush(out_);
}

bool ConsoleView::ReadLine(std::string& line) {
    line.clear();
    int c;
    bool any = false;
    while ((c = std::fgetc(in_)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (line.size() < MaxInputLine) line += static_cast<char>(c);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

void ConsoleView::ShowMessage(const std::string& text) { Write(text + "\n"); }

ModalResult ConsoleView::MessageDlg(const std::string& text, DialogType, DialogButtons buttons) {
    Write(text + "\n");
    switch (buttons) {
    case DialogButtons::Ok: return ModalResult::Ok;
    case DialogButtons::OkCancel: return ModalResult::Cancel;
    default: return ModalResult::No;
    }
}

bool ConsoleView::InputQuery(const std::string& caption, const std::string& prompt, bool, std::string& value) {
    Write(caption + ": " + prompt + " [" + value + "] ");
    std::string line;
    if (!ReadLine(line)) return false;
    value = line;
    return true;
}

bool ConsoleView::InputInt(const std::string& caption, const std::string& prompt, int32_t& value, int32_t min,
                           int32_t max) {
    for (;;) {
        Write(caption + ": " + prompt + " (" + std::to_string(min) + ".." + std::to_string(max) + ") [" +
              std::to_string(value) + "] ");
        std::string line;
        if (!ReadLine(line)) return false;
        int32_t n;
        if (line.empty()) n = value;
        else if (!TryTextToInteger(line, n)) continue;
        // Like the dialog's spin edit: the bounds apply to the answer.
        value = max >= min ? std::clamp(n, min, max) : n;
        return true;
    }
}

bool ConsoleView::InputBool(const std::string& caption, const std::string& prompt, bool& value) {
    for (;;) {
        Write(caption + ": " + prompt + " (y/n) [" + (value ? "y" : "n") + "] ");
        std::string line;
        if (!ReadLine(line)) return false;
        std::string answer = AsciiLowerCase(line);
        if (answer.empty()) return true;
        if (answer == "y" || answer == "yes" || answer == "1" || answer == "true") {
            value = true;
            return true;
        }
        if (answer == "n" || answer == "no" || answer == "0" || answer == "false") {
            value = false;
            return true;
        }
    }
}
