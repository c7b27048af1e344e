#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../common/scratch_folder.h"
#include "platform/safefile/safe_file.h"

namespace {

// Names in the folder: a replacement leaves nothing of its own behind.
size_t Entries(const ScratchFolder& dir)
{
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        n += e.exists() ? 1 : 0;
    return n;
}

}  // namespace

TEST(SafeFile, ACommittedWriteReplacesTheWholeFileAndLeavesNothingElse)
{
    ScratchFolder dir;
    dir.Write("picture.vkd", "a longer previous content");
    SafeFile out;
    ASSERT_TRUE(out.Open(dir.File("picture.vkd").c_str()));
    // the previous file stays as it was until the new one is complete
    out.Write("new ", 4);
    EXPECT_EQ(dir.Read("picture.vkd"), "a longer previous content");
    out.Write("bytes", 5);
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(dir.Read("picture.vkd"), "new bytes");
    EXPECT_EQ(Entries(dir), 1u);

    ASSERT_TRUE(WriteFileReplacing(dir.File("picture.vkd").c_str(), "whole", 5));
    EXPECT_EQ(dir.Read("picture.vkd"), "whole");
    ASSERT_TRUE(WriteFileReplacing(dir.File("fresh.bmp").c_str(), "", 0));
    EXPECT_TRUE(dir.Exists("fresh.bmp"));
    EXPECT_EQ(Entries(dir), 2u);
}

TEST(SafeFile, AnUnfinishedOrImpossibleWriteKeepsThePreviousFile)
{
    ScratchFolder dir;
    dir.Write("picture.vkd", "previous");
    {
        SafeFile out;
        ASSERT_TRUE(out.Open(dir.File("picture.vkd").c_str()));
        out.Write("half", 4);
        // dropped without Commit, as a writer that meets an error midway does
    }
    EXPECT_EQ(dir.Read("picture.vkd"), "previous");
    EXPECT_EQ(Entries(dir), 1u);

    SafeFile out;
    ASSERT_TRUE(out.Open(dir.File("picture.vkd").c_str()));
    out.Abandon();
    EXPECT_FALSE(out.Commit());
    EXPECT_EQ(dir.Read("picture.vkd"), "previous");

    // a folder that does not exist, and a target that is a folder
    EXPECT_FALSE(out.Open(dir.File("missing/picture.vkd").c_str()));
    EXPECT_FALSE(WriteFileReplacing(dir.File("missing/picture.vkd").c_str(), "x", 1));
    std::filesystem::create_directory(dir.File("folder.vkd"));
    EXPECT_FALSE(WriteFileReplacing(dir.File("folder.vkd").c_str(), "x", 1));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder.vkd")));
    EXPECT_FALSE(WriteFileReplacing(nullptr, "x", 1));
    EXPECT_EQ(Entries(dir), 2u);
}
