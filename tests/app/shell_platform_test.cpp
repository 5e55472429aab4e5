#include "app/shell_platform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/main_window.h"
#include "app_test_support.h"
#include "level/general_utils.h"

namespace {
using ShellPlatformTest = ShellTest;

// The utilities reach the window through the shell: its message box, its
// directory dialog and its event pump. File ages go to the settings file
// in a section of their own, which the window's own settings leave alone.
TEST_F(ShellPlatformTest, UtilitiesReachTheViewAndTheSettingsFile) {
    TAMain& m = Create();
    ShellPlatform platform(m, "");
    EXPECT_EQ(&Platform(), &platform);

    BoolsToString({false});
    EXPECT_EQ(view.shown, (std::vector<std::string>{"BOOLS TO STRING ERROR: NULL TERMINATOR!"}));
    EXPECT_EQ(ChooseDirectory(), "");
    view.directoryAnswer = std::make_unique<std::string>(Home());
    EXPECT_EQ(ChooseDirectory(), Home());
    DelayProcessingMessages(0, 1);
    EXPECT_GE(view.pumps, 1);
    EXPECT_EQ(AverageCharWidth(FontSpec{}), DefaultCharWidth);  // a view without fonts
    EXPECT_EQ(MouseX(), 0);

    const std::string level = Work() + "/001.level";
    WriteFile(level, "level");
    EXPECT_TRUE(FileIsNewer(level));
    EXPECT_FALSE(FileIsNewer(level));
    m.FormClose();
    const std::string ini = ReadFile(DataDir() + "/quillmark.ini");
    EXPECT_NE(ini.find("[FileAges]\n" + FileAgeKey(level) + "="), std::string::npos) << ini;
    EXPECT_NE(ini.find("[Options]\n"), std::string::npos) << ini;

    view.shown.clear();
    EXPECT_FALSE(FileIsNewer(Work() + "/none.level"));
    EXPECT_EQ(view.shown, (std::vector<std::string>{"File not found: " + Work() + "/none.level"}));
}

// A batch only reads the settings: no age is stored, so a file stays
// newer. When the shell's services go, the default answers again.
TEST_F(ShellPlatformTest, ABatchStoresNoAgesAndTheDefaultComesBack) {
    main = std::make_unique<TAMain>(view, runner, Paths(), SettingsAccess::ReadOnly);
    view.directoryAnswer = std::make_unique<std::string>(Home());
    const std::string level = Work() + "/001.level";
    WriteFile(level, "level");
    {
        ShellPlatform platform(*main, "");
        EXPECT_TRUE(FileIsNewer(level));
        EXPECT_TRUE(FileIsNewer(level));
        EXPECT_EQ(ChooseDirectory(), Home());
    }
    EXPECT_FALSE(Exists(Work() + "/quillmark.ini"));
    EXPECT_EQ(ChooseDirectory(), "");
}

TEST_F(ShellPlatformTest, TheProgramDirectoryIsTheRunningProgramsOwn) {
    ShellPlatform platform(Create(), "/somewhere/else/quillmark");
    const std::string dir = ProgramDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(Exists(dir + "quill_app_tests")) << dir;
}

}  // namespace
