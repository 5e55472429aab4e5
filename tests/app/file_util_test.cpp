/*
 * Checks line splitting and joining, path and level name building, capped reads and existence
 * tests. The string cases need no disk, while each disk test works in its own TempDir, so they
 * share no files. A refused read is checked by its result and error text.
 */
#include "app/file_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "app_test_support.h"

// CR, LF and CRLF each end one line, and a final line end adds no empty line: "a\r\n\r\n" gives
// "a" and "".
TEST(SplitLines, LineEndsAsTheEditorReadsThem) {
    struct Case { const char* text; std::vector<std::string> lines; };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"\n\n", {"", ""}},
        {"a\r\n\r\n", {"a", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
    EXPECT_EQ(JoinLines({"x", "", "y"}), "x\n\ny\n");
}

TEST(FileUtil, PathsAndLevelSetNames) {
    EXPECT_EQ(ExtractFilePath("/a/b/c.level"), "/a/b/");
    EXPECT_EQ(ExtractFilePath("c.level"), "");
    EXPECT_EQ(ExtractFileName("/a/b/c.level"), "c.level");
    EXPECT_EQ(PadNumber(7, 3), "007");
    // The width is a minimum, so longer numbers are not cut.
    EXPECT_EQ(PadNumber(1234, 3), "1234");
    EXPECT_EQ(LevelSetFileName("dir/", 17), "dir/017.level");
    EXPECT_EQ(LevelSetFileName("", 999), "999.level");
}

TEST(FileUtil, ReadsOnlyRegularFilesWithinTheCap) {
    TempDir tmp;
    std::string text = "keep", error;
    WriteFile(tmp / "small", "12345");
    // The cap is inclusive: five bytes pass at 5 and fail at 4.
    EXPECT_TRUE(ReadRegularFile(tmp / "small", 5, text, error));
    EXPECT_EQ(text, "12345");

    // Reset so that the check below proves a refused read leaves the caller's text alone.
    text = "keep";
    EXPECT_FALSE(ReadRegularFile(tmp / "small", 4, text, error));
    EXPECT_NE(error.find("larger than 4 bytes"), std::string::npos);
    EXPECT_EQ(text, "keep");

    EXPECT_FALSE(ReadRegularFile(tmp.path(), 100, text, error));
    EXPECT_EQ(error, "not a regular file");

    // A FIFO must not block the program.
    ASSERT_EQ(::mkfifo((tmp / "fifo").c_str(), 0600), 0);
    EXPECT_FALSE(ReadRegularFile(tmp / "fifo", 100, text, error));
    EXPECT_EQ(error, "not a regular file");

    EXPECT_FALSE(ReadRegularFile(tmp / "missing", 100, text, error));
    EXPECT_FALSE(error.empty());
}

TEST(FileUtil, ExistenceTests) {
    TempDir tmp;
    WriteFile(tmp / "f", "");
    std::filesystem::create_symlink(tmp / "nowhere", tmp / "dangling");
    EXPECT_TRUE(PathExists(tmp / "f"));
    EXPECT_TRUE(PathExists(tmp.path()));
    // The link itself exists, but the test follows it to its missing target.
    EXPECT_FALSE(PathExists(tmp / "dangling"));
    EXPECT_FALSE(PathExists(""));
    EXPECT_TRUE(IsRegularFile(tmp / "f"));
    EXPECT_FALSE(IsRegularFile(tmp.path()));
    EXPECT_TRUE(IsDirectory(tmp.path()));
}
