// The data files the generator draws, read back the way the program reads them: papers and medium
// textures through the BMP reader (24-bit, repeating without a seam), cursors as Windows cursor
// files with their hotspot on the tool, effect strips as square frames with real alpha.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "platform/wave_file.h"
#include "raster/bmp_file.h"
#include "../common/scratch_folder.h"

namespace {

struct Pic {
    Bitmap* b;
    explicit Pic(const std::string& path) : b(PT_GetBITMAPFile(path.c_str())) {}
    ~Pic() { DeletePic(b); }
};

// Mean absolute difference of the grey (blue) byte between two rows, or two columns.
double LineDifference(const Bitmap* b, int a, int c, bool columns)
{
    const int n = columns ? b->height : b->width;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const uint8_t* p = columns ? PicPixel(b, a, i) : PicPixel(b, i, a);
        const uint8_t* q = columns ? PicPixel(b, c, i) : PicPixel(b, i, c);
        sum += std::abs(int(p[0]) - int(q[0]));
    }
    return sum / n;
}

// How different neighbouring lines are inside the picture, on average: the yardstick a seam is
// measured against.
double InnerDifference(const Bitmap* b, bool columns)
{
    const int n = columns ? b->width : b->height;
    double sum = 0;
    for (int i = 0; i + 1 < n; ++i)
        sum += LineDifference(b, i, i + 1, columns);
    return sum / (n - 1);
}

std::vector<std::string> Files(const std::string& folder, const std::string& ext)
{
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ext)
            out.push_back(e.path().string());
    return out;
}

TEST(GeneratedFiles, PapersAndMediumTexturesAreGreyTilesWithoutSeams)
{
    ScratchFolder dir;
    ASSERT_TRUE(assets::DrawPapers(dir.Path()));
    std::vector<std::string> names;
    for (int n = 1; n <= 13; ++n)
        names.push_back("paper" + std::to_string(n) + ".dat");
    names.push_back("penc.brh");
    names.push_back("canvas.brh");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Pic pic(dir.File("paper/" + name));
        ASSERT_NE(pic.b, nullptr);
        EXPECT_EQ(pic.b->bitsPerPixel, 24);
        int lo = 255, hi = 0;
        for (int y = 0; y < pic.b->height; ++y)
            for (int x = 0; x < pic.b->width; ++x) {
                const uint8_t* p = PicPixel(pic.b, x, y);
                ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]) << "not grey at " << x << "," << y;
                lo = std::min(lo, int(p[0])), hi = std::max(hi, int(p[0]));
            }
        // a real grain, that still lets most of a dab through at its tops
        EXPECT_GE(hi - lo, 60);
        EXPECT_GE(hi, 240);
        // across the wrap the last line continues into the first no more abruptly than any two
        // neighbouring lines inside
        double rows = InnerDifference(pic.b, false), cols = InnerDifference(pic.b, true);
        EXPECT_LT(LineDifference(pic.b, pic.b->height - 1, 0, false), rows * 1.6 + 1);
        EXPECT_LT(LineDifference(pic.b, pic.b->width - 1, 0, true), cols * 1.6 + 1);
    }
    EXPECT_EQ(Files(dir.File("paper"), ".dat").size(), 13u);
}

// The cursor file's directory entry and image header, checked the way a reader of the format
// would; the hotspot must lie on a visible pixel of the tool.
TEST(GeneratedFiles, CursorsAreWindowsCursorFilesWithTheHotspotOnTheTool)
{
    ScratchFolder dir;
    ASSERT_TRUE(assets::DrawCursors(dir.Path()));
    const char* names[] = {"cbrush", "brush", "water", "sharp", "jet",    "fill",  "absorb", "stand",  "lasso",
                           "typer",  "light", "dark",  "stamp", "rubber", "magic", "pencil", "Carb",   "chalk",
                           "legend", "mike",  "pbrush", "lmove", "move",  "zoom+", "zoom-",  "selmove"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::string bytes = dir.Read(std::string("cursor/") + name + ".ncr");
        ASSERT_GE(bytes.size(), 22u);
        auto u16 = [&](size_t at) { return unsigned(uint8_t(bytes[at])) | unsigned(uint8_t(bytes[at + 1])) << 8; };
        auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
        EXPECT_EQ(u16(0), 0u);
        EXPECT_EQ(u16(2), 2u);  // a cursor, not an icon
        ASSERT_EQ(u16(4), 1u);
        const unsigned w = uint8_t(bytes[6]), h = uint8_t(bytes[7]), hx = u16(10), hy = u16(12);
        const unsigned size = u32(14), offset = u32(18);
        ASSERT_EQ(w, 32u);
        ASSERT_EQ(h, 32u);
        ASSERT_LT(hx, w);
        ASSERT_LT(hy, h);
        ASSERT_EQ(size_t(offset) + size, bytes.size());
        ASSERT_EQ(u32(offset), 40u);
        EXPECT_EQ(u32(offset + 4), w);
        EXPECT_EQ(u32(offset + 8), 2 * h);  // colour and mask rows
        EXPECT_EQ(u16(offset + 14), 32u);
        ASSERT_EQ(size, 40 + w * h * 4 + 4 * h);
        auto alpha = [&](unsigned x, unsigned y) {  // y from the top; rows are stored bottom-up
            return uint8_t(bytes[offset + 40 + ((h - 1 - y) * w + x) * 4 + 3]);
        };
        auto maskBit = [&](unsigned x, unsigned y) {
            return (uint8_t(bytes[offset + 40 + w * h * 4 + (h - 1 - y) * 4 + x / 8]) >> (7 - x % 8)) & 1;
        };
        int opaque = 0;
        for (unsigned y = 0; y < h; ++y)
            for (unsigned x = 0; x < w; ++x) {
                opaque += alpha(x, y) == 255;
                if (alpha(x, y) == 0) {  // nothing to XOR onto the screen where it shows through
                    size_t at = offset + 40 + ((h - 1 - y) * w + x) * 4;
                    ASSERT_EQ(bytes[at] | bytes[at + 1] | bytes[at + 2], 0) << x << "," << y;
                }
                ASSERT_EQ(maskBit(x, y), alpha(x, y) == 0 ? 1 : 0) << x << "," << y;
            }
        EXPECT_GT(opaque, 60);
        // the pointer's point is on the drawn tool (its pixel or a neighbour is solid)
        int around = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int x = int(hx) + dx, y = int(hy) + dy;
                if (x >= 0 && y >= 0 && x < int(w) && y < int(h))
                    around = std::max(around, int(alpha(unsigned(x), unsigned(y))));
            }
        EXPECT_GE(around, 200);
    }
}

TEST(GeneratedFiles, EffectStripsAreSquareFramesWithRealAlpha)
{
    ScratchFolder dir;
    ASSERT_TRUE(assets::DrawEffectStrips(dir.Path()));
    std::vector<std::string> files = Files(dir.File("magic"), ".mgc");
    EXPECT_GE(files.size(), 25u);
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        Pic pic(path);
        ASSERT_NE(pic.b, nullptr);
        ASSERT_EQ(pic.b->bitsPerPixel, 32);  // the reader found alpha in the file
        const int side = pic.b->height, frames = pic.b->width / side;
        EXPECT_EQ(pic.b->width % side, 0);
        EXPECT_GE(frames, 4);
        EXPECT_LE(frames, 12);
        for (int f = 0; f < frames; ++f) {
            int solid = 0, clear = 0, edge = 0;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    uint8_t a = PicPixel(pic.b, f * side + x, y)[3];
                    solid += a > 200;
                    clear += a == 0;
                    if (x == 0 || y == 0 || x == side - 1 || y == side - 1)
                        edge = std::max(edge, int(a));
                }
            EXPECT_GT(solid + (side * side - clear) / 4, side * side / 40) << "frame " << f << " is nearly empty";
            EXPECT_GT(clear, side * side / 5) << "frame " << f << " has no see-through ground";
            EXPECT_EQ(edge, 0) << "frame " << f << " is cut at its edge";
        }
    }
}

// Each looping painting sound: a wave file the sound library plays, long enough not to drone, and
// joined end to start no more abruptly than any two neighbouring samples inside it.
TEST(GeneratedFiles, PaintingSoundsLoopWithoutAClick)
{
    ScratchFolder dir;
    ASSERT_TRUE(assets::WriteToolSounds(dir.Path()));
    const char* names[] = {"brush.wav", "wet.wav", "airbrush.wav", "pencil.wav", "charcoal.wav", "chalk.wav",
                           "marker.wav", "tube.wav", "oil.wav", "eraser.wav", "retouch.wav", "magic.wav"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::string bytes = dir.Read(std::string("wave/") + name);
        platform::WaveSound s;
        ASSERT_TRUE(platform::ParseWave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &s));
        ASSERT_EQ(s.bitsPerSample, 16);
        const size_t n = s.data.size() / 2;
        EXPECT_GE(n, size_t(s.samplesPerSecond));  // a second or more
        auto sample = [&](size_t i) { return int(int16_t(s.data[2 * i] | s.data[2 * i + 1] << 8)); };
        double steps = 0;
        int peak = 0;
        for (size_t i = 0; i + 1 < n; ++i) {
            steps += std::abs(sample(i + 1) - sample(i));
            peak = std::max(peak, std::abs(sample(i)));
        }
        EXPECT_GT(peak, 6000);  // audible
        EXPECT_LT(std::abs(sample(0) - sample(n - 1)), 4 * steps / double(n - 1) + 64);
    }
}

}  // namespace
