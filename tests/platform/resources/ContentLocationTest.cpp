#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/resources/ContentLocation.h"
#include "tests/support/TempFolder.h"

namespace {

using eng::ContentLocation;
using test_support::TempFolder;

struct LocationCase {
    const char* name;
    std::vector<std::string> folders;  // made below a fresh root
    std::string executableDir;         // relative to that root
    std::string expected;              // relative to that root; empty: the build tree's content
};

class ContentLocationTest : public ::testing::TestWithParam<LocationCase> {};

// The build tree's content folder exists while the suite runs, so every case also shows
// that a program's own surroundings win over the folder compiled in.
TEST_P(ContentLocationTest, FindsTheContentOfTheProgramsOwnTree) {
    const LocationCase& c = GetParam();
    TempFolder root("content-location");
    for (const std::string& folder : c.folders) std::filesystem::create_directories(root / folder);
    const std::filesystem::path expected =
        c.expected.empty() ? std::filesystem::path(KLONDIKE_BUILD_CONTENT_DIR) : root / c.expected;
    EXPECT_EQ(ContentLocation::Find(root / c.executableDir), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, ContentLocationTest,
    ::testing::Values(
        LocationCase{"InstalledPrefix", {"usr/bin", "usr/share/klondike/content"}, "usr/bin",
                     "usr/share/klondike/content"},
        LocationCase{"StagedPrefixInsideAnother",
                     {"stage/opt/game/bin", "stage/opt/game/share/klondike/content"},
                     "stage/opt/game/bin",
                     "stage/opt/game/share/klondike/content"},
        LocationCase{"BuildTreeContentBesideTheProgram",
                     {"build/content", "share/klondike/content"},
                     "build",
                     "build/content"},
        LocationCase{"ShareFolderOfAnotherGameIsNotTaken", {"usr/bin", "usr/share/other/content"}, "usr/bin", ""},
        LocationCase{"NothingAroundTheProgram", {"somewhere/bin"}, "somewhere/bin", ""}),
    [](const ::testing::TestParamInfo<LocationCase>& info) { return info.param.name; });

}  // namespace
