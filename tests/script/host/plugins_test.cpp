/*
 * Tests the link between plug-ins and the hosts that list them, from both ends: freeing a plug-in
 * takes its items out of the lists, and freeing a host leaves the plug-in usable. No script is
 * compiled here, so the recording plug-ins serve only as named objects and their logs are not
 * looked at.
 */
#include "script/host/plugins.h"
#include "script/host/script_host.h"
#include "host_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(TPSPlugins, ItemsShowTheirPluginNameOrNil) {
    std::vector<std::string> log;
    TPSScript host;
    RecordingPlugin plugin("PSImport_Classes1", log);
    TPSPluginItem& empty = host.Plugins().Add();
    TPSPluginItem& named = host.Plugins().Add(&plugin);
    EXPECT_EQ(empty.DisplayName(), "<nil>");
    EXPECT_EQ(named.DisplayName(), "PSImport_Classes1");
    // Assigning copies the reference, so both items now show the same plug-in.
    empty.Assign(named);
    EXPECT_EQ(empty.Plugin(), &plugin);
}

TEST(TPSPlugins, FreeingAPluginRemovesEveryItemReferringToItFromEveryHost) {
    std::vector<std::string> log;
    TPSScript first, second;
    RecordingPlugin kept("Kept", log);
    auto freed = std::make_unique<RecordingPlugin>("Freed", log);
    // The plug-in is listed twice with another one between, so the removal has to find every item
    // and keep the one in the middle.
    first.Plugins().Add(freed.get());
    first.Plugins().Add(&kept);
    first.Plugins().Add(freed.get());
    second.Plugins().Add(freed.get());
    freed.reset();
    ASSERT_EQ(first.Plugins().Count(), 1u);
    EXPECT_EQ(first.Plugins().Items(0)->Plugin(), &kept);
    EXPECT_EQ(second.Plugins().Count(), 0u);
}

TEST(TPSPlugins, AHostFreedBeforeItsPluginIsForgottenByIt) {
    std::vector<std::string> log;
    RecordingPlugin plugin("P", log);
    {
        TPSScript host;
        host.Plugins().Add(&plugin);
    }
    // The plug-in's own destruction must not reach the freed host (the
    // sanitizer build catches a use after free here).
    auto other = std::make_unique<TPSScript>();
    // The plug-in is listed again after its first host has gone, then loses this host too. Its own
    // destructor runs last, at the end of the test.
    other->Plugins().Add(&plugin);
    other.reset();
    SUCCEED();
}

TEST(TPSImport_Classes, PublishedDefaults) {
    TPSImport_Classes plugin;
    EXPECT_TRUE(plugin.EnableStreams);
    EXPECT_TRUE(plugin.EnableClasses);
}

}  // namespace
