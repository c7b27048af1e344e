/*
 * Tests the platform file helpers with no display: FullPath makes relative names absolute under
 * the current folder and turns backslashes into slashes, while leaving absolute and drive-letter
 * paths as given. ListFiles matches wildcards without regard to case and lists only plain files.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../common/scratch_folder.h"
#include "platform/files.h"

TEST(FilesHeadless, FullPathResolvesNamesAgainstTheCurrentFolder)
{
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // When the current folder is the root, the prefix is empty, so the expected path is "/pic.vkd"
    // and not "//pic.vkd".
    const std::string here = std::string(cwd) == "/" ? "" : cwd;
    EXPECT_EQ(platform::FullPath("pic.vkd"), here + "/pic.vkd");
    EXPECT_EQ(platform::FullPath("art\\pic.vkd"), here + "/art/pic.vkd");
    EXPECT_EQ(platform::FullPath("/tmp/pic.vkd"), "/tmp/pic.vkd");
    EXPECT_EQ(platform::FullPath("C:\\art\\pic.vkd"), "C:\\art\\pic.vkd");
    EXPECT_EQ(platform::FullPath(""), "");
}

TEST(FilesHeadless, ListFilesMatchesThePatternWithoutRegardToCase)
{
    ScratchFolder dir;
    dir.Write("paper1.dat", "x");
    dir.Write("Paper12.DAT", "x");
    dir.Write("paper.txt", "x");
    dir.Write("mypaper1.dat", "x");
    // A folder whose name matches the pattern must still be left out of the list.
    std::filesystem::create_directories(std::filesystem::path(dir.Path()) / "paper9.dat");
    std::vector<std::string> names = platform::ListFiles(dir.Path().c_str(), "paper*.dat");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Paper12.DAT", "paper1.dat"}));
    EXPECT_EQ(platform::ListFiles(dir.Path().c_str(), "paper?.dat"), std::vector<std::string>{"paper1.dat"});
    // A folder that does not exist gives an empty list instead of an error.
    EXPECT_TRUE(platform::ListFiles(dir.File("none").c_str(), "*").empty());
}
