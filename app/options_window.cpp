/*
 * Keeps two lists in step: AddIncludeFile appends one row and one include-list line for every path
 * that exists, and deletion takes the same index out of both. An added file passes through reading
 * and then compiling, and a failure at either stage ends in the same branch, with a message and a
 * "//" entry.
 */
#include "app/options_window.h"

#include <exception>

#include "app/file_util.h"

void TAOptions::ScriptInc_AddClick() {
    std::string path;
    if (view_.FileDialog(FileDialogKind::OpenInclude, path)) AddIncludeFile(path);
}

void TAOptions::AddIncludeFile(const std::string& path) {
    if (!PathExists(path)) return;
    std::string text, error, messages;
    bool compiled = false;
    if (!ReadRegularFile(path, MaxScriptFileSize, text, error)) {
        messages = "\r\nCould not read \"" + path + "\": " + error;
    } else {
        ops_.SetScriptText(JoinLines(SplitLines(text)));
        // An exception leaves compiled false, so it is listed like an ordinary compile error.
        try {
            compiled = ops_.Compile();
            if (!compiled)
                for (const std::string& m : ops_.CompilerMessages()) messages += "\r\n" + m;
        } catch (const std::exception& e) {
            messages = std::string("\r\n") + e.what();
        }
    }
    if (compiled) {
        rows.push_back({ExtractFileName(path), true});
        includeList_.push_back(path);
    } else {
        view_.ShowMessage(messages);
        rows.push_back({ExtractFileName(path), false});
        includeList_.push_back("//" + path);
    }
}

void TAOptions::ScriptInc_DeleteClick() {
    if (itemIndex < 0 || static_cast<std::size_t>(itemIndex) >= includeList_.size() ||
        static_cast<std::size_t>(itemIndex) >= rows.size())
        return;
    includeList_.erase(includeList_.begin() + itemIndex);
    rows.erase(rows.begin() + itemIndex);
    // Deleting the last of three rows leaves index 2 against size 2, so the selection moves to 1;
    // deleting the only row gives -1.
    if (itemIndex >= static_cast<int>(rows.size())) itemIndex = static_cast<int>(rows.size()) - 1;
}
