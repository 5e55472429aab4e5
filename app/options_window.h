// The options window's state: a list of script files meant as extra
// includes. Adding a file test-compiles it with the window's own plain
// engine (no libraries, no script API); a file that compiles is listed
// checked, one that does not is listed unchecked, its messages are shown,
// and its path goes to the include list behind "//". The program creates
// the window but never shows it, and nothing reads the include list.
#pragma once

#include <string>
#include <vector>

#include "app/main_view.h"
#include "app/script_runner.h"

class TAOptions {
public:
    TAOptions(MainView& view, ScriptRunner& ops, std::vector<std::string>& includeList)
        : view_(view), ops_(ops), includeList_(includeList) {}

    // "&Add": the open dialog, then AddIncludeFile with the chosen file.
    void ScriptInc_AddClick();
    // What Add does with a confirmed file (nothing when it does not exist).
    void AddIncludeFile(const std::string& path);
    // "&Delete": the selected row and its include-list line.
    void ScriptInc_DeleteClick();
    void ScriptInc_ListItemClick() {}

    struct Row {
        std::string name;  // the file name without its directory
        bool checked;
    };
    std::vector<Row> rows;  // row i belongs to include-list line i
    int itemIndex = -1;     // the selected row, -1 for none

private:
    MainView& view_;
    ScriptRunner& ops_;
    std::vector<std::string>& includeList_;
};
