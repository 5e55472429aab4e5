#include "app/console_view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {
// A console view reading the given input; the prompts are kept.
struct Console {
    explicit Console(const std::string& input) : in(std::tmpfile()), out(std::tmpfile()), view(in, out) {
        std::fputs(input.c_str(), in);
        std::rewind(in);
    }
    ~Console() {
        std::fclose(in);
        std::fclose(out);
    }
    std::string Output() {
        std::rewind(out);
        std::string text;
        int c;
        while ((c = std::fgetc(out)) != EOF) text += static_cast<char>(c);
        return text;
    }
    std::FILE* in;
    std::FILE* out;
    ConsoleView view;
};
}  // namespace

TEST(ConsoleView, InputDialogsReadStandardInput) {
    Console c("abc\r\nx\n500\n\nmaybe\nno\n");
    std::string text = "old";
    EXPECT_TRUE(c.view.InputQuery("Cap", "Name?", false, text));
    EXPECT_EQ(text, "abc");
    int32_t n = 5;
    EXPECT_TRUE(c.view.InputInt("Cap", "N?", n, 1, 100));  // "x" is asked again, 500 is bounded
    EXPECT_EQ(n, 100);
    bool b = true;
    EXPECT_TRUE(c.view.InputBool("Cap", "B?", b));  // empty answer keeps the value
    EXPECT_TRUE(b);
    EXPECT_TRUE(c.view.InputBool("Cap", "B?", b));
    EXPECT_FALSE(b);
    // End of input answers Cancel and keeps the values.
    EXPECT_FALSE(c.view.InputQuery("Cap", "Name?", false, text));
    EXPECT_FALSE(c.view.InputInt("Cap", "N?", n, 1, 100));
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(n, 100);
    EXPECT_EQ(c.Output().substr(0, 19), "Cap: Name? [old] Ca");
}

TEST(ConsoleView, QuestionsAreAnsweredNegatively) {
    Console c("");
    EXPECT_EQ(c.view.MessageDlg("q", DialogType::Confirmation, DialogButtons::YesNoCancel), ModalResult::No);
    EXPECT_EQ(c.view.MessageDlg("q", DialogType::Error, DialogButtons::OkCancel), ModalResult::Cancel);
    std::string name;
    EXPECT_FALSE(c.view.FileDialog(FileDialogKind::SaveLevel, name));
    EXPECT_FALSE(c.view.SelectDirectory(name));
    c.view.ShowMessage("shown");
    EXPECT_EQ(c.Output(), "q\nq\nshown\n");
}
