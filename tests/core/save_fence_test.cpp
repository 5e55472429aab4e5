#include "core/save_fence.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "core/regular_file.h"

// The fence is passed only while a script runs, is not entered again from
// inside itself, and stands before every file a script opens or reads.
TEST(SaveFence, IsPassedOnlyWhileAScriptRuns) {
    int passes = 0;
    SetSaveFence([&] {
        ++passes;
        PassSaveFence();  // the fence's own file work does not wait for itself
    });
    PassSaveFence();
    EXPECT_EQ(passes, 0);
    {
        SaveFenceArmed scriptRuns;
        PassSaveFence();
        EXPECT_EQ(passes, 1);
        std::string error, text;
        int fd = OpenRegularFile("/nonexistent/file", O_RDONLY, error);
        EXPECT_LT(fd, 0);
        EXPECT_FALSE(ReadRegularFile("/nonexistent/file", 100, text, error));
        EXPECT_EQ(passes, 3);
    }
    PassSaveFence();
    EXPECT_EQ(passes, 3);

    SetSaveFence({});
    SaveFenceArmed scriptRuns;
    PassSaveFence();  // no fence: nothing to do
    EXPECT_EQ(passes, 3);
}
