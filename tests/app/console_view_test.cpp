#include "app/console_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "core/message_sink.h"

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
    Console c("abc\r\nx\n500\n100\n\nmaybe\nno\n\n");
    std::string text = "old";
    EXPECT_TRUE(c.view.InputQuery("Cap", "Name?", false, text));
    EXPECT_EQ(text, "abc");
    int32_t n = 5;
    EXPECT_TRUE(c.view.InputInt("Cap", "N?", n, 1, 100));  // "x" and 500 are asked again
    EXPECT_EQ(n, 100);
    bool b = true;
    EXPECT_TRUE(c.view.InputBool("Cap", "B?", b));  // empty answer keeps the value
    EXPECT_TRUE(b);
    EXPECT_TRUE(c.view.InputBool("Cap", "B?", b));  // "maybe" is asked again
    EXPECT_FALSE(b);
    EXPECT_TRUE(c.view.InputQuery("Cap", "Name?", false, text));  // so does it for text
    EXPECT_EQ(text, "abc");
    // End of input answers Cancel and keeps the values.
    EXPECT_FALSE(c.view.InputQuery("Cap", "Name?", false, text));
    EXPECT_FALSE(c.view.InputInt("Cap", "N?", n, 1, 100));
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(n, 100);
}

// Standard output reads like the exchange: every answer ends its prompt
// line, a refused answer says why; the log gets each question with its
// answer, standard output nothing twice.
TEST(ConsoleView, AnswersEndThePromptLineAndGoToTheLog) {
    LineLog log;
    MessageLog* previous = SetMessageLog(&log);
    Console c("7\nx\n\nmaybe\ny\n");
    std::string text = "old";
    int32_t n = 5;
    bool b = false;
    EXPECT_TRUE(c.view.InputQuery("Cap", "Name?", false, text));
    EXPECT_TRUE(c.view.InputInt("Cap", "N?", n, 1, 9));
    EXPECT_TRUE(c.view.InputBool("Cap", "B?", b));
    EXPECT_FALSE(c.view.InputBool("Cap", "B?", b));
    SetMessageLog(previous);
    EXPECT_EQ(c.Output(),
              "Cap: Name? [old] 7\n"
              "Cap: N? (1..9) [5] x\n"
              "Not a whole number: please answer with a number from 1 to 9\n"
              "Cap: N? (1..9) [5] \n"
              "Cap: B? (y/n) [n] maybe\n"
              "Please answer y (yes) or n (no)\n"
              "Cap: B? (y/n) [n] y\n"
              "Cap: B? (y/n) [y] \n");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Cap: Name? [old] 7", "Cap: N? (1..9) [5] x",
                                                   "Not a whole number: please answer with a number from 1 to 9",
                                                   "Cap: N? (1..9) [5] ", "Cap: B? (y/n) [n] maybe",
                                                   "Please answer y (yes) or n (no)", "Cap: B? (y/n) [n] y",
                                                   "Cap: B? (y/n) [y] (cancelled)"}));
}

// InputInt keeps to its range as the dialog's spin edit does: the value
// it starts with is brought into the range, an answer outside it is
// refused and asked again like one that is not a number.
TEST(ConsoleView, InputIntRefusesAnswersOutsideItsRange) {
    struct Case {
        const char* input;
        int32_t start, min, max;
        bool confirmed;
        int32_t value;
        const char* output;
    };
    const Case cases[] = {
        {"250\n42\n", 5, 0, 100, true, 42,
         "Q: N (0..100) [5] 250\nOut of range: please answer with a number from 0 to 100\nQ: N (0..100) [5] 42\n"},
        {"-3\n\n", 5, 0, 100, true, 5,
         "Q: N (0..100) [5] -3\nOut of range: please answer with a number from 0 to 100\nQ: N (0..100) [5] \n"},
        {"101\n", 5, 0, 100, false, 5,
         "Q: N (0..100) [5] 101\nOut of range: please answer with a number from 0 to 100\nQ: N (0..100) [5] \n"},
        {"0\n", 5, 0, 100, true, 0, "Q: N (0..100) [5] 0\n"},
        {"100\n", 5, 0, 100, true, 100, "Q: N (0..100) [5] 100\n"},
        // The value it starts with is brought into the range.
        {"\n", 500, 0, 100, true, 100, "Q: N (0..100) [100] \n"},
        // Bounds the wrong way round do not apply.
        {"250\n", 5, 9, 1, true, 250, "Q: N (9..1) [5] 250\n"},
        {"x\n7\n", 5, 9, 1, true, 7,
         "Q: N (9..1) [5] x\nNot a whole number: please answer with a whole number\nQ: N (9..1) [5] 7\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.input);
        Console c(k.input);
        int32_t n = k.start;
        EXPECT_EQ(c.view.InputInt("Q", "N", n, k.min, k.max), k.confirmed);
        EXPECT_EQ(n, k.confirmed ? k.value : k.start);
        EXPECT_EQ(c.Output(), k.output);
    }
}

TEST(ConsoleView, MaskedInputIsNotShown) {
    LineLog log;
    MessageLog* previous = SetMessageLog(&log);
    Console c("s3cret\n");
    std::string secret = "old secret";
    EXPECT_TRUE(c.view.InputQuery("Login", "Password?", true, secret));
    SetMessageLog(previous);
    EXPECT_EQ(secret, "s3cret");
    EXPECT_EQ(c.Output(), "Login: Password? [***] ***\n");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Login: Password? [***] ***"}));
}

// On a terminal, what is typed for a masked question is not echoed; the
// terminal's settings come back afterwards.
TEST(ConsoleView, MaskedInputSwitchesTheTerminalsEchoOff) {
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) GTEST_SKIP() << "no pseudo terminal";
    int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    std::FILE* in = ::fdopen(slave, "r");
    std::FILE* out = std::tmpfile();
    ConsoleView view(in, out);
    termios before{};
    ASSERT_EQ(::tcgetattr(slave, &before), 0);
    ASSERT_TRUE(before.c_lflag & ECHO);
    // Types the answer once the question has switched the echo off.
    std::thread typist([&] {
        termios now{};
        for (int i = 0; i < 5000; ++i) {
            if (::tcgetattr(slave, &now) == 0 && !(now.c_lflag & ECHO)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(::write(master, "hidden\n", 7), 7);
    });
    std::string secret;
    EXPECT_TRUE(view.InputQuery("Login", "Password?", true, secret));
    typist.join();
    EXPECT_EQ(secret, "hidden");
    termios after{};
    ASSERT_EQ(::tcgetattr(slave, &after), 0);
    EXPECT_TRUE(after.c_lflag & ECHO);
    // Nothing came back on the terminal.
    int flags = ::fcntl(master, F_GETFL);
    ::fcntl(master, F_SETFL, flags | O_NONBLOCK);
    char echoed[64];
    EXPECT_LE(::read(master, echoed, sizeof echoed), 0);
    std::fclose(in);
    std::fclose(out);
    ::close(master);
}

TEST(ConsoleView, QuestionsAreAnsweredNegatively) {
    Console c("");
    EXPECT_EQ(c.view.MessageDlg("q", DialogType::Confirmation, DialogButtons::YesNoCancel), ModalResult::No);
    EXPECT_EQ(c.view.MessageDlg("q", DialogType::Error, DialogButtons::OkCancel), ModalResult::Cancel);
    std::string name;
    EXPECT_FALSE(c.view.FileDialog(FileDialogKind::SaveLevel, name));
    c.view.ShowMessage("shown");
    EXPECT_EQ(c.Output(), "q\nq\nshown\n");
}

// InputChoice lists the items and takes any text the combo box would
// hold: an empty answer keeps the value, a longer text is asked again.
TEST(ConsoleView, InputChoiceListsTheItemsAndTakesAnyText) {
    const std::string tooLong(256, 'x'), longest(255, 'y');
    Console c("\nwest\n" + tooLong + "\n" + longest + "\n");
    std::string value = "north";
    const std::vector<std::string> items = {"north", "south"};
    EXPECT_TRUE(c.view.InputChoice("Cap", "Where?", value, items));
    EXPECT_EQ(value, "north");
    EXPECT_TRUE(c.view.InputChoice("Cap", "Where?", value, items));
    EXPECT_EQ(value, "west");
    EXPECT_TRUE(c.view.InputChoice("Cap", "Where?", value, {}));
    EXPECT_EQ(value, longest);
    // End of input answers Cancel.
    EXPECT_FALSE(c.view.InputChoice("Cap", "Where?", value, items));
    EXPECT_EQ(value, longest);
    EXPECT_EQ(c.Output(), "Cap: Where? (north|south) [north] \n"
                          "Cap: Where? (north|south) [north] west\n"
                          "Cap: Where? [west] " + tooLong + "\n"
                          "Please answer with at most 255 characters\n"
                          "Cap: Where? [west] " + longest + "\n"
                          "Cap: Where? (north|south) [" + longest + "] \n");
}

// The directory dialog asks like the input dialogs, starting at the level
// dialogs' directory, and takes only an existing directory.
TEST(ConsoleView, TheDirectoryDialogTakesAnExistingDirectory) {
    const std::string dir = ::testing::TempDir() + "console_view_dirs";
    const std::string sub = dir + "/sub";
    std::filesystem::create_directories(sub);
    Console c("/no/such/dir\n\n\n" + sub + "\n");
    c.view.levelDialogDir = dir;
    std::string chosen;
    EXPECT_TRUE(c.view.SelectDirectory(chosen));  // refused, then the start
    EXPECT_EQ(chosen, dir);
    c.view.levelDialogDir.clear();
    chosen.clear();
    EXPECT_TRUE(c.view.SelectDirectory(chosen));  // nothing to keep, then a directory
    EXPECT_EQ(chosen, sub);
    EXPECT_FALSE(c.view.SelectDirectory(chosen));  // end of input cancels
    EXPECT_EQ(chosen, sub);
    EXPECT_EQ(c.Output(), "Select Levelset Directory: Directory [" + dir + "] /no/such/dir\n"
                          "Not a directory: /no/such/dir\n"
                          "Select Levelset Directory: Directory [" + dir + "] \n"
                          "Select Levelset Directory: Directory [] \n"
                          "Please answer with a directory\n"
                          "Select Levelset Directory: Directory [] " + sub + "\n"
                          "Select Levelset Directory: Directory [" + sub + "] \n");
    std::filesystem::remove_all(dir);
}
