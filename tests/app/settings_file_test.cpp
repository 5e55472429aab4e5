/*
 * Runs SettingsFile against real files in a temporary directory. A test loads the file, reads
 * typed values with a fallback or writes single keys, then compares the file's exact text or reads
 * it through a second object. A write is expected on disk as soon as it returns, since the text is
 * checked while the writing object still exists. After a failed load, reads still give their
 * fallbacks but writes must be refused.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/file_util.h"
#include "app_test_support.h"

TEST(SettingsFile, WritesAndReadsBack) {
    TempDir tmp;
    std::string path = tmp / "quillmark.ini", error;
    {
        SettingsFile ini(path);
        // The path does not exist yet, so loading a missing file has to succeed before the first
        // write can create it.
        ASSERT_TRUE(ini.Load(error));
        EXPECT_TRUE(ini.WriteBool("Options", "Backup", false, error));
        EXPECT_TRUE(ini.WriteInteger("Options", "OutputMess", 1, error));
        EXPECT_TRUE(ini.WriteBool("Options", "Include", true, error));
        EXPECT_TRUE(ini.WriteBool("Options", "Backup", true, error));  // replaced, not added
    }
    // Backup was written as 0, then as 1 after two other keys, yet stays first: a rewritten key
    // keeps its place.
    EXPECT_EQ(ReadFile(path), "[Options]\nBackup=1\nOutputMess=1\nInclude=1\n");
    SettingsFile again(path);
    ASSERT_TRUE(again.Load(error));
    EXPECT_TRUE(again.ReadBool("options", "BACKUP", false));  // names ignore case
    EXPECT_EQ(again.ReadInteger("Options", "OutputMess", 2), 1);
    EXPECT_EQ(again.ReadInteger("Options", "Missing", 2), 2);
    EXPECT_FALSE(again.ReadBool("Other", "Backup", false));
}

TEST(SettingsFile, KeepsOtherLinesAndSections) {
    TempDir tmp;
    std::string path = tmp / "s.ini", error;
    WriteFile(path, "; comment\r\n[Window]\r\nLeft=5\r\n\r\n[Options]\r\nInclude=0\r\n\r\n[Last]\r\nX=1\r\n");
    SettingsFile ini(path);
    ASSERT_TRUE(ini.Load(error));
    EXPECT_FALSE(ini.ReadBool("Options", "Include", true));
    ASSERT_TRUE(ini.WriteBool("Options", "Backup", true, error));
    ASSERT_TRUE(ini.WriteString("New", "K", "v", error));
    // CRLF endings come back as LF. Backup lands after Include but before the blank line that
    // closes the section, and the unknown section goes to the end of the file.
    EXPECT_EQ(ReadFile(path),
              "; comment\n[Window]\nLeft=5\n\n[Options]\nInclude=0\nBackup=1\n\n[Last]\nX=1\n[New]\nK=v\n");
}

TEST(SettingsFile, ValueForms) {
    TempDir tmp;
    std::string path = tmp / "s.ini", error;
    WriteFile(path, "[O]\na=0\nb=false\nc=1\nd=true\ne=\nf = 7 \ng=x\n");
    SettingsFile ini(path);
    ASSERT_TRUE(ini.Load(error));
    struct Case { const char* key; bool def; bool value; };
    // Each fallback is the opposite of the expected value, so a key that was not parsed would
    // show. The empty e appears with both fallbacks, because it must return whichever is given.
    const Case cases[] = {{"a", true, false}, {"b", true, false}, {"c", false, true},
                          {"d", false, true}, {"e", true, true},  {"e", false, false}};
    for (const auto& c : cases) EXPECT_EQ(ini.ReadBool("O", c.key, c.def), c.value) << c.key;
    EXPECT_EQ(ini.ReadInteger("O", "f", 0), 7);
    EXPECT_EQ(ini.ReadInteger("O", "g", 3), 3);
}

TEST(SettingsFile, UnusableFileIsReportedAndNeverOverwritten) {
    TempDir tmp;
    std::string error;
    // Not a regular file.
    std::filesystem::create_directory(tmp / "dir.ini");
    SettingsFile dir(tmp / "dir.ini");
    EXPECT_FALSE(dir.Load(error));
    EXPECT_EQ(error, "not a regular file");
    EXPECT_FALSE(dir.WriteBool("Options", "Backup", true, error));
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "dir.ini"));

    // Too large: read as empty, left as it is.
    std::string big(MaxSettingsFileSize + 1, 'x');
    // One byte over the limit is the smallest size that must be refused.
    WriteFile(tmp / "big.ini", big);
    SettingsFile large(tmp / "big.ini");
    EXPECT_FALSE(large.Load(error));
    EXPECT_TRUE(large.ReadBool("Options", "Backup", true));
    EXPECT_FALSE(large.WriteBool("Options", "Backup", false, error));
    EXPECT_EQ(ReadFile(tmp / "big.ini").size(), big.size());

    // A missing file is empty; CreateIfMissing makes it.
    SettingsFile fresh(tmp / "new.ini");
    EXPECT_TRUE(fresh.Load(error));
    EXPECT_TRUE(fresh.CreateIfMissing(error));
    EXPECT_TRUE(Exists(tmp / "new.ini"));
    // A directory that does not exist cannot hold it.
    SettingsFile nowhere(tmp / "no/such/dir.ini");
    // Loading treats a missing directory like a missing file, so the problem only surfaces when
    // the file is created.
    EXPECT_TRUE(nowhere.Load(error));
    EXPECT_FALSE(nowhere.CreateIfMissing(error));
    EXPECT_FALSE(error.empty());
}
