// The brisalo tool's selection and fill commands on a document written by the program: a white
// 40 × 30 background with a blue 10 × 10 square at (5, 5) on a layer of its own.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "document/document_hooks.h"
#include "document/layer_commands.h"
#include "document/layer_list.h"
#include "document/vkd_file.h"
#include "raster/block_ops.h"
#include "raster/bmp_file.h"
#include "tools/brisalo/brisalo_commands.h"
#include "tools/brisalo/brisalo_support.h"

namespace {

class BrisaloSelect : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDocumentHooks();
        SetDefaultEffectParams();
        // a folder per test: ctest runs the cases side by side
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("brisalo_select_test_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(getpid()));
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
    // Pixel (x, y) of the top layer (or the one `below` steps under it) of a written document,
    // 0xAARRGGBB, in canvas coordinates; 0 beside its bitmap (saving trims a layer to what is painted).
    uint32_t TopPixel(const std::string& path, int32_t x, int32_t y, int below = 0)
    {
        Document doc{};
        EXPECT_EQ(ReadLayeredDocument(path.c_str(), &doc), 1);
        uint32_t v = 0;
        const Layer* l = LayerAt(&doc, below);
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

// Scenarios of brisalo edit on the fixture, each checked by pixels of the written document: the
// square's top-left quarter is made green inside a selection first.  (The top layer comes back from
// the file as the square alone, at (5, 5).)
TEST_F(BrisaloSelect, EditRunsScenariosOfTheSelectionFillAndClipboardTools)
{
    Bitmap* strip = NewRGBAPic(16, 8);   // two red frames
    BlockSet(strip, 0, 0, 16, 8, 0xFFFF0000);
    ASSERT_TRUE(PT_PutBITMAPFile(strip, File("red.mgc").c_str()));
    DeletePic(strip);
    const std::string green = "rect 0 0 9 9 colours 00FF00 000000 tolerance 0 fill 7 7";
    struct Probe {
        int32_t x, y;
        uint32_t argb;
        int below = 0;
    };
    const struct {
        std::string steps;
        std::vector<Probe> probes;
    } cases[] = {
        {green, {{7, 7, 0xFF00FF00}, {12, 12, 0xFF0000FF}}},   // the fill stays inside the selection
        // the copy is what of the selection lies on the layer: the green quarter alone
        {green + " cut paste 20 10 drop", {{7, 7, 0}, {22, 12, 0xFF00FF00}, {27, 17, 0}}},
        {green + " cut paste 20 10 drop undo", {{7, 7, 0}, {22, 12, 0}}},   // the drop is one change
        {green + " rect 5 5 14 14 copy paste 20 10 mirror lr", {{27, 12, 0xFF00FF00}, {22, 12, 0xFF0000FF}}},
        {green + " rect 5 5 14 14 copy paste 20 10 mirror tb", {{22, 17, 0xFF00FF00}, {22, 12, 0xFF0000FF}}},
        {green + " rect 5 5 14 14 copy paste 20 10 turn turn", {{27, 17, 0xFF00FF00}, {22, 12, 0xFF0000FF}}},
        {"rect 0 0 39 29 -rect 0 0 19 29 colours FF0000 000000 layer 2 fill 30 20",
         {{30, 20, 0xFFFF0000, 1}, {10, 20, 0xFFFFFFFF, 1}}},
        {"stamp " + File("red.mgc") + " 32 30,20", {{30, 20, 0xFFFF0000}, {30, 10, 0}}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"edit", in_, File("out.vkd")};
        std::istringstream words(c.steps);
        for (std::string w; words >> w;)
            args.push_back(w);
        ASSERT_EQ(Run(args), brisalo::kExitOk) << c.steps;
        for (const Probe& p : c.probes)
            EXPECT_EQ(TopPixel(File("out.vkd"), p.x, p.y, p.below), p.argb) << c.steps << " at " << p.x << "," << p.y;
    }
}

TEST_F(BrisaloSelect, EditRefusesStepsThatDoNotFitOrDoNothing)
{
    const struct {
        std::vector<std::string> steps;
        int status;
    } cases[] = {
        {{"frobnicate"}, brisalo::kExitUsage},
        {{"tolerance", "300"}, brisalo::kExitUsage},
        {{"fill", "7"}, brisalo::kExitUsage},
        {{"+all"}, brisalo::kExitUsage},
        {{"polygon", "1,1", "5,5"}, brisalo::kExitUsage},
        {{"paste", "0", "0"}, brisalo::kExitFailed},                      // nothing copied
        {{"drop"}, brisalo::kExitFailed},                                 // nothing floats
        {{"layer", "9"}, brisalo::kExitFailed},
        {{"rect", "0", "0", "3", "3", "fill", "10", "10"}, brisalo::kExitFailed},   // the square lies outside it
        {{"rect", "20", "20", "29", "29", "copy"}, brisalo::kExitFailed},  // the layer lies elsewhere
        {{"stamp", File("missing.mgc"), "10", "5,5"}, brisalo::kExitFailed},
        {{"undo"}, brisalo::kExitFailed},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"edit", in_, File("out.vkd")};
        args.insert(args.end(), c.steps.begin(), c.steps.end());
        EXPECT_EQ(Run(args), c.status) << c.steps.front();
        EXPECT_FALSE(std::filesystem::exists(File("out.vkd"))) << c.steps.front();
    }
}

}  // namespace
