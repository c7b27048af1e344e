// The selection tools' skins, read back as the controls read them: every button in its two states
// at its face size, and the effect browser's background (a picture file under its .pcx name).
#include <gtest/gtest.h>

#include <string>

#include "assets/assets.h"
#include "raster/bmp_file.h"
#include "../common/scratch_folder.h"

namespace {

TEST(SelectionSkins, ButtonsAndTheBrowserBackgroundReadBack)
{
    ScratchFolder dir;
    ASSERT_TRUE(assets::DrawSelectionSkins(dir.Path()));
    const struct {
        const char* name;
        int side;
    } buttons[] = {{"cutsel", 30}, {"copysel", 30}, {"pstsel", 30}, {"ps_rot", 24},  {"ps_hmir", 24},
                   {"ps_vmir", 24}, {"ps_real", 24}, {"ps_size", 24}, {"ps_del", 24}};
    for (const auto& b : buttons)
        for (const char* state : {"", "d"}) {
            const std::string path = dir.File(std::string("res/tools/") + b.name + state + ".img");
            Bitmap* pic = PT_GetBITMAPFile(path.c_str());
            ASSERT_NE(pic, nullptr) << path;
            EXPECT_EQ(pic->width, b.side) << path;
            EXPECT_EQ(pic->height, b.side) << path;
            DeletePic(pic);
        }
    Bitmap* back = PT_GetBITMAPFile(dir.File("res/tools/pastebk.pcx").c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_GE(back->width, 10 * 48);   // room for a page of ten thumbnails
    DeletePic(back);
}

}  // namespace
