// The bridge between the program's bytes and Qt's strings.
#include "app/qt_text.h"

#include <gtest/gtest.h>

namespace {
TEST(QtText, ValidUtf8IsStrict) {
    struct Case {
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain ASCII", true},
        {"caf\xc3\xa9", true},
        {"\xe2\x82\xac and \xf0\x9f\x98\x80", true},   // three and four bytes
        {"\xef\xbf\xbf\xf4\x8f\xbf\xbf", true},         // U+FFFF, U+10FFFF
        {"caf\xe9", false},                               // Latin-1
        {"\xc0\x80", false},                              // overlong NUL
        {"\xe0\x9f\xbf", false},                          // overlong three bytes
        {"\xed\xa0\x80", false},                          // surrogate
        {"\xf4\x90\x80\x80", false},                      // above U+10FFFF
        {"\xe2\x82", false},                              // cut short
        {"\x80", false},                                  // lone continuation
        {"\xc3\x28", false},                              // bad continuation
        {"\xf5\x80\x80\x80", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(QtText, ShownAsUtf8OrLatin1AndBack) {
    const QString cafe = QString::fromUtf8("caf\xc3\xa9");
    bool latin1 = true;
    EXPECT_EQ(ToQt("caf\xc3\xa9", &latin1), cafe);
    EXPECT_FALSE(latin1);
    EXPECT_EQ(ToQt("caf\xe9", &latin1), cafe);
    EXPECT_TRUE(latin1);
    EXPECT_EQ(FromQt(cafe, false), "caf\xc3\xa9");
    EXPECT_EQ(FromQt(cafe, true), "caf\xe9");
    // What Latin-1 cannot hold comes back as UTF-8.
    EXPECT_EQ(FromQt(QString::fromUtf8("\xe2\x82\xac"), true), "\xe2\x82\xac");
}

TEST(QtText, ShownBytesComeBackUntilEdited) {
    ShownBytes field;
    const std::string bytes = "/levels/caf\xe9/001.level";
    QString shown = field.Set(bytes);
    EXPECT_EQ(shown, QString::fromUtf8("/levels/caf\xc3\xa9/001.level"));
    EXPECT_EQ(field.Get(shown), bytes);
    // Edited: in the reading it was shown in.
    shown.replace("001", "002");
    EXPECT_EQ(field.Get(shown), "/levels/caf\xe9/002.level");
    const std::string utf8 = "/levels/caf\xc3\xa9/001.level";
    shown = field.Set(utf8);
    EXPECT_EQ(field.Get(shown), utf8);
    EXPECT_EQ(field.Get(shown + "x"), utf8 + "x");
}

TEST(QtText, FileNamesKeepTheirBytes) {
    const std::string name = "/tmp/caf\xc3\xa9/001.level";
    EXPECT_EQ(FileNameToQt(name), QString::fromUtf8(name.c_str()));
    EXPECT_EQ(FileNameFromQt(FileNameToQt(name)), name);
}
}  // namespace
