/*
 * Drives TAOptions with a fake view and runner to check that its rows and the caller's includes
 * vector stay in step as files are added and deleted.
 */
#include "app/options_window.h"

#include <gtest/gtest.h>

#include "app_test_support.h"

TEST(OptionsWindow, AddsCompiledAndFailedFiles) {
    TempDir tmp;
    FakeView view;
    FakeRunner ops;
    std::vector<std::string> includes;
    TAOptions options(view, ops, includes);
    WriteFile(tmp / "good.inc", "procedure A; begin end;");
    WriteFile(tmp / "bad.inc", "procedure");

    options.AddIncludeFile(tmp / "good.inc");
    // The file has no final line end, yet the compiled text ends in one.
    EXPECT_EQ(ops.compiled.back(), "procedure A; begin end;\n");
    ops.compileResult = false;
    ops.messages = {"[Error] (1:10): x", "[Error] (1:10): y"};
    options.AddIncludeFile(tmp / "bad.inc");
    options.AddIncludeFile(tmp / "missing.inc");  // nothing happens

    // A file that fails to compile is still kept, with "//" before its path and its row unchecked;
    // the missing file leaves neither line nor row.
    EXPECT_EQ(includes, (std::vector<std::string>{tmp / "good.inc", "//" + tmp / "bad.inc"}));
    ASSERT_EQ(options.rows.size(), 2u);
    EXPECT_EQ(options.rows[0].name, "good.inc");
    EXPECT_TRUE(options.rows[0].checked);
    EXPECT_EQ(options.rows[1].name, "bad.inc");
    EXPECT_FALSE(options.rows[1].checked);
    // Only the failed compile shows anything: one text, with CR LF before each message.
    EXPECT_EQ(view.shown, (std::vector<std::string>{"\r\n[Error] (1:10): x\r\n[Error] (1:10): y"}));

    // Delete: nothing without a selection, else the row and its line.
    options.ScriptInc_DeleteClick();
    EXPECT_EQ(includes.size(), 2u);
    options.itemIndex = 0;
    options.ScriptInc_DeleteClick();
    EXPECT_EQ(includes, (std::vector<std::string>{"//" + tmp / "bad.inc"}));
    EXPECT_EQ(options.rows.size(), 1u);

    // Add through the dialog.
    ops.compileResult = true;
    view.fileDialogAnswer = std::make_unique<std::string>(tmp / "good.inc");
    options.ScriptInc_AddClick();
    EXPECT_EQ(view.dialogs.back(), FileDialogKind::OpenInclude);
    EXPECT_EQ(includes.size(), 2u);
}
