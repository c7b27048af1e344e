// The brisalo tool's selection and fill commands on a document written by the program: a white
// 40 × 30 background with a blue 10 × 10 square at (5, 5) on a layer of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/document_hooks.h"
#include "document/layer_commands.h"
#include "document/layer_list.h"
#include "document/vkd_file.h"
#include "raster/block_ops.h"
#include "raster/bmp_file.h"
#include "tools/brisalo/brisalo_commands.h"

namespace {

class BrisaloSelect : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDocumentHooks();
        SetDefaultEffectParams();
        // a folder per test: ctest runs the cases side by side
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("brisalo_select_test_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        SetNewDocumentDefaults(40, 30, 0, "Untitled");
        Document* doc = CreateDocument(nullptr);
        ASSERT_NE(doc, nullptr);
        NewLayerCommand(doc);
        doc->current->pixels = NewRGBAPic(40, 30);
        BlockSet(doc->current->pixels, 5, 5, 10, 10, 0x0000FF);
        in_ = File("in.vkd");
        ASSERT_EQ(WriteLayeredDocument(in_.c_str(), doc), 1);
        CloseDocument(doc);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string File(const char* name) const { return (dir_ / name).string(); }
    int Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), "brisalo");
        std::vector<const char*> argv;
        for (const std::string& a : args)
            argv.push_back(a.c_str());
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        const int status = RunBrisalo(static_cast<int>(argv.size()), argv.data(), out, err);
        std::fclose(out);
        std::fclose(err);
        return status;
    }
    // Pixel (x, y) of the top layer of a written document, 0xAARRGGBB, in canvas coordinates; 0 beside
    // its bitmap (saving trims a layer to what is painted).
    uint32_t TopPixel(const std::string& path, int32_t x, int32_t y)
    {
        Document doc{};
        EXPECT_EQ(ReadLayeredDocument(path.c_str(), &doc), 1);
        uint32_t v = 0;
        const Layer* l = doc.top;
        if (l && l->pixels && x >= l->props.x && y >= l->props.y && x < l->props.x + l->pixels->width &&
            y < l->props.y + l->pixels->height) {
            const uint8_t* p = PicPixel(l->pixels, x - l->props.x, y - l->props.y);
            v = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
        }
        ReleaseDocumentContents(&doc);
        return v;
    }

    std::filesystem::path dir_;
    std::string in_;
};

TEST_F(BrisaloSelect, FillAndGradientPaintTheTopLayer)
{
    ASSERT_EQ(Run({"fill", in_, "7", "7", "FF0000", "0", File("filled.vkd")}), 0);
    EXPECT_EQ(TopPixel(File("filled.vkd"), 7, 7), 0xFFFF0000u);
    EXPECT_EQ(TopPixel(File("filled.vkd"), 20, 20), 0u);   // the transparent rest is another region

    ASSERT_EQ(Run({"gradient", in_, "colours", "0", "0", "39", "0", "000000", "FFFFFF", File("ramp.vkd")}), 0);
    EXPECT_EQ(TopPixel(File("ramp.vkd"), 0, 10), 0xFF000000u);
    EXPECT_EQ(TopPixel(File("ramp.vkd"), 39, 10), 0xFFFFFFFFu);

    EXPECT_NE(Run({"fill", in_, "99", "7", "FF0000", "0", File("x.vkd")}), 0);   // off the picture
    EXPECT_NE(Run({"fill", in_, "7", "7", "red", "0", File("x.vkd")}), 0);
    EXPECT_NE(Run({"gradient", in_, "spiral", "0", "0", "9", "9", "000000", "FFFFFF", File("x.vkd")}), 0);
}

TEST_F(BrisaloSelect, SelectWritesTheMaskOfEachShape)
{
    ASSERT_EQ(Run({"select", in_, "magic", "7", "7", "0", File("magic.bmp")}), 0);
    Bitmap* m = PT_GetBITMAPFile(File("magic.bmp").c_str());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(PicPixel(m, 5, 5)[0], 255);
    EXPECT_EQ(PicPixel(m, 15, 15)[0], 0);
    DeletePic(m);

    ASSERT_EQ(Run({"select", in_, "polygon", "0,0", "20,0", "0,20", File("poly.bmp")}), 0);
    ASSERT_EQ(Run({"select", in_, "rect", "1", "1", "3", "3", File("rect.bmp")}), 0);
    m = PT_GetBITMAPFile(File("rect.bmp").c_str());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(PicPixel(m, 3, 3)[0], 255);   // both corners included
    EXPECT_EQ(PicPixel(m, 4, 3)[0], 0);
    DeletePic(m);

    EXPECT_NE(Run({"select", in_, "polygon", "1,1", "5,5", File("x.bmp")}), 0);   // not enough corners
    EXPECT_NE(Run({"select", in_, "circle", "1", "1", "3", "3", File("x.bmp")}), 0);
}

}  // namespace
