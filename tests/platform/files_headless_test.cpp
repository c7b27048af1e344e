#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "platform/files.h"

TEST(FilesHeadless, FullPathResolvesNamesAgainstTheCurrentFolder)
{
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    const std::string here = std::string(cwd) == "/" ? "" : cwd;
    EXPECT_EQ(platform::FullPath("pic.vkd"), here + "/pic.vkd");
    EXPECT_EQ(platform::FullPath("art\\pic.vkd"), here + "/art/pic.vkd");
    EXPECT_EQ(platform::FullPath("/tmp/pic.vkd"), "/tmp/pic.vkd");
    EXPECT_EQ(platform::FullPath("C:\\art\\pic.vkd"), "C:\\art\\pic.vkd");
    EXPECT_EQ(platform::FullPath(""), "");
}
