// The platform backend's formats and the file functions the program calls: round trips (lossless
// formats exactly, JPEG within a stated error), damaged files, and exports that fail without touching an
// existing file.  Runs in both trees: natively on Debian's libraries, under Wine on the imaging
// component.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "codecs/codec_platform.h"
#include "codecs/graph_file_io.h"
#include "raster/bmp_file.h"
#include "raster/pic_copy.h"
#include "tests/common/scratch_folder.h"
#include "tests/raster/pic_fixture.h"

namespace {

// A painting-like picture: smooth ramps with a few hard edges.
PicPtr Painting(int w, int h)
{
    return MakePic(w, h, 24, [=](int x, int y) {
        const uint32_t r = uint32_t(x * 255 / (w - 1)), g = uint32_t(y * 255 / (h - 1));
        const uint32_t b = (x / 8 + y / 8) % 2 ? 200u : 40u;
        return 0xFF000000u | r << 16 | g << 8 | b;
    });
}

// Largest difference of any channel.
int MaxError(const Bitmap* a, const Bitmap* b)
{
    int worst = 0;
    for (int y = 0; y < a->height; ++y)
        for (int x = 0; x < a->width; ++x) {
            const uint32_t p = ReadPx(a, x, y), q = ReadPx(b, x, y);
            for (int s = 0; s < 24; s += 8)
                worst = std::max(worst, std::abs(int(p >> s & 0xFF) - int(q >> s & 0xFF)));
        }
    return worst;
}

// Mean difference over every channel of every pixel.
double MeanError(const Bitmap* a, const Bitmap* b)
{
    double sum = 0;
    for (int y = 0; y < a->height; ++y)
        for (int x = 0; x < a->width; ++x) {
            const uint32_t p = ReadPx(a, x, y), q = ReadPx(b, x, y);
            for (int s = 0; s < 24; s += 8)
                sum += std::abs(int(p >> s & 0xFF) - int(q >> s & 0xFF));
        }
    return sum / (3.0 * a->width * a->height);
}

// The same colours, whatever depth each came back in.
bool SamePixels(const Bitmap* a, const Bitmap* b)
{
    if (a->width != b->width || a->height != b->height)
        return false;
    for (int y = 0; y < a->height; ++y)
        for (int x = 0; x < a->width; ++x)
            if ((ReadPx(a, x, y) & 0xFFFFFF) != (ReadPx(b, x, y) & 0xFFFFFF))
                return false;
    return true;
}

class PictureFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitGraphFileIO(nullptr);
        SetJPGOption(12, 0);
        SetTIFFOption(1);
        SetTGAOption(1);
        SetGIFInterlace(0);
    }
    void TearDown() override { ReleaseGraphFileIO(); }
    ScratchFolder dir;
};

TEST_F(PictureFiles, LosslessFormatsReadBackExactly)
{
    PicPtr pic = Painting(61, 37);
    for (PictureFormat f : {PictureFormat::Bmp, PictureFormat::Tiff, PictureFormat::Png, PictureFormat::Tga,
                            PictureFormat::Pcx}) {
        const std::string path = dir.File("p" + std::to_string(int(f)));
        ASSERT_EQ(WritePictureFile(pic.get(), f, path.c_str()), 1) << int(f);
        PicPtr back(ReadPictureFile(path.c_str(), f));
        ASSERT_TRUE(back) << int(f);
        EXPECT_TRUE(SamePixels(back.get(), pic.get())) << int(f);
    }
    SetTIFFOption(0);
    const std::string raw = dir.File("raw.tif");
    ASSERT_EQ(WritePictureFile(pic.get(), PictureFormat::Tiff, raw.c_str()), 1);
    PicPtr back(ReadPictureFile(raw.c_str(), PictureFormat::Tiff));
    ASSERT_TRUE(back);
    EXPECT_TRUE(SamePixels(back.get(), pic.get()));
}

// An uncompressed little-endian TIFF of 8-bit grey pixels, one strip.
std::string GreyTiff(uint16_t w, uint16_t h, const std::string& pixels)
{
    std::string t = "II*";
    t += '\0';
    auto put16 = [&](uint32_t v) { t += char(v & 0xFF), t += char(v >> 8 & 0xFF); };
    auto put32 = [&](uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
    const uint16_t entries = 8;
    put32(8);
    put16(entries);
    const uint32_t dataAt = 8 + 2 + entries * 12 + 4;
    const uint32_t fields[][3] = {{256, 3, w}, {257, 3, h},       {258, 3, 8},   {259, 3, 1},
                                  {262, 3, 1}, {273, 4, dataAt}, {278, 3, h},   {279, 4, uint32_t(pixels.size())}};
    for (const auto& f : fields) {
        put16(f[0]);
        put16(f[1]);
        put32(1);
        if (f[1] == 3) {
            put16(f[2]);
            put16(0);
        } else {
            put32(f[2]);
        }
    }
    put32(0);
    return t + pixels;
}

TEST_F(PictureFiles, TiffOfSeveralStripsAndOtherKinds)
{
    // 4500-byte rows in strips of about 256 KB: three strips, the last one short
    PicPtr wide = Painting(1500, 150);
    for (int compression : {1, 0}) {
        SetTIFFOption(compression);
        const std::string path = dir.File("wide" + std::to_string(compression) + ".tif");
        ASSERT_EQ(WritePictureFile(wide.get(), PictureFormat::Tiff, path.c_str()), 1);
        PicPtr back(ReadPictureFile(path.c_str(), PictureFormat::Tiff));
        ASSERT_TRUE(back) << compression;
        EXPECT_TRUE(SamePixels(back.get(), wide.get())) << compression;
    }
    // a grey picture from another program
    dir.Write("grey.tif", GreyTiff(3, 2, std::string("\x00\x40\x80\xC0\xFF\x10", 6)));
    PicPtr grey(ReadPictureFile(dir.File("grey.tif").c_str(), PictureFormat::Tiff));
    ASSERT_TRUE(grey);
    ASSERT_EQ(grey->width, 3);
    ASSERT_EQ(grey->height, 2);
    EXPECT_EQ(ReadPx(grey.get(), 1, 0) & 0xFFFFFF, 0x404040u);
    EXPECT_EQ(ReadPx(grey.get(), 0, 1) & 0xFFFFFF, 0xC0C0C0u);
    EXPECT_EQ(ReadPx(grey.get(), 2, 1) & 0xFFFFFF, 0x101010u);
}

TEST_F(PictureFiles, GifKeepsAPictureOfFewColoursExactly)
{
    PicPtr pic = MakePic(40, 23, 24, [](int x, int y) { return 0xFF000000u | uint32_t((x * 7 + y * 3) % 200) * 0x010203u; });
    for (int interlace : {0, 1}) {
        SetGIFInterlace(interlace);
        const std::string path = dir.File("i" + std::to_string(interlace) + ".gif");
        ASSERT_EQ(WritePictureFile(pic.get(), PictureFormat::Gif, path.c_str()), 1);
        PicPtr back(ReadPictureFile(path.c_str(), PictureFormat::Gif));
        ASSERT_TRUE(back);
        EXPECT_TRUE(SamePixels(back.get(), pic.get())) << interlace;
    }
    // More than 256 colours cannot be a GIF: refused, and the file already there stays.
    const std::string kept = dir.File("i0.gif");
    const std::string before = dir.Read("i0.gif");
    PicPtr many = Painting(64, 64);
    EXPECT_EQ(WritePictureFile(many.get(), PictureFormat::Gif, kept.c_str()), 0);
    EXPECT_EQ(dir.Read("i0.gif"), before);
}

// How close JPEG comes at best quality.  Wine's imaging component writes its own default quality
// (with halved colour resolution) whatever the options ask; Windows itself and the native libraries
// honour them.
#ifdef _WIN32
constexpr double kBestMeanError = 12.0;
constexpr int kBestMaxError = 80;
#else
constexpr double kBestMeanError = 1.5;
constexpr int kBestMaxError = 12;
#endif

TEST_F(PictureFiles, JpegStaysCloseAtEveryQuality)
{
    PicPtr pic = Painting(64, 48);
    // Best quality keeps every channel within 12 levels even at a painting's hard edges; lower levels
    // trade more error for smaller files but stay recognisable on average.
    for (auto [quality, mean] : {std::pair{12, kBestMeanError}, std::pair{6, 12.0}, std::pair{0, 24.0}}) {
        SetJPGOption(quality, 0);
        const std::string path = dir.File("q" + std::to_string(quality) + ".jpg");
        ASSERT_EQ(WritePictureFile(pic.get(), PictureFormat::Jpeg, path.c_str()), 1);
        PicPtr back(ReadPictureFile(path.c_str(), PictureFormat::Jpeg));
        ASSERT_TRUE(back);
        ASSERT_EQ(back->width, 64);
        ASSERT_EQ(back->height, 48);
        EXPECT_LE(MeanError(back.get(), pic.get()), mean) << quality;
        if (quality == 12) {
            EXPECT_LE(MaxError(back.get(), pic.get()), kBestMaxError);
        }
    }
}

TEST_F(PictureFiles, ImportWritesA24BitBmpAndExportReadsOne)
{
    PicPtr pic = Painting(30, 20);
    const std::string bmp = dir.File("in.bmp");
    ASSERT_EQ(PT_PutBITMAPFile(pic.get(), bmp.c_str()), 1);
    struct Pair {
        int (*exportTo)(const char*, const char*);
        int (*importFrom)(const char*, const char*);
        const char* name;
    };
    for (const Pair& p : {Pair{iExportTIF, iImportTIF, "a.tif"}, Pair{iExportTGA, iImportTGA, "a.tga"},
                          Pair{iExportPCX, iImportPCX, "a.pcx"}, Pair{iExportPNG, iImportPNG, "a.png"}}) {
        const std::string target = dir.File(p.name), back = dir.File(std::string(p.name) + ".bmp");
        ASSERT_EQ(p.exportTo(bmp.c_str(), target.c_str()), 1) << p.name;
        ASSERT_EQ(p.importFrom(target.c_str(), back.c_str()), 1) << p.name;
        const std::string bytes = dir.Read(std::string(p.name) + ".bmp");
        ASSERT_GT(bytes.size(), 54u);
        EXPECT_EQ(bytes[28], 24) << p.name;   // bits per pixel of the BMP handed back
        PicPtr read(PT_GetBITMAPFile(back.c_str()));
        ASSERT_TRUE(read);
        EXPECT_TRUE(SamePixels(read.get(), pic.get())) << p.name;
    }
    EXPECT_EQ(iImportBMP(bmp.c_str(), dir.File("copy.bmp").c_str()), 1);
}

TEST_F(PictureFiles, TransparencyIsLaidOnWhiteWhenImported)
{
    // A 32-bit TGA: one opaque red pixel, one transparent, one half-covered black.
    PicPtr pic = MakePic(3, 1, 32, [](int x, int) { return x == 0 ? 0xFFFF0000u : x == 1 ? 0x00123456u : 0x80000000u; });
    std::vector<uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 1, 0, 32, 8};
    tga.insert(tga.end(), pic->bits, pic->bits + 12);
    dir.Write("alpha.tga", std::string(tga.begin(), tga.end()));
    const std::string bmp = dir.File("alpha.bmp");
    ASSERT_EQ(iImportTGA(dir.File("alpha.tga").c_str(), bmp.c_str()), 1);
    PicPtr back(PT_GetBITMAPFile(bmp.c_str()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bitsPerPixel, 24);
    EXPECT_EQ(ReadPx(back.get(), 0, 0), 0xFFFF0000u);
    EXPECT_EQ(ReadPx(back.get(), 1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(ReadPx(back.get(), 2, 0), 0xFF7F7F7Fu);
}

TEST_F(PictureFiles, DamagedFilesAreRefused)
{
    PicPtr pic = Painting(50, 40);
    for (PictureFormat f : {PictureFormat::Tiff, PictureFormat::Png, PictureFormat::Jpeg, PictureFormat::Gif}) {
        const std::string name = "d" + std::to_string(int(f));
        PicPtr small = f == PictureFormat::Gif ? MakePic(50, 40, 24, [](int x, int) { return 0xFF000000u | uint32_t(x); })
                                               : PicPtr(BackupDIB(pic.get()));
        ASSERT_EQ(WritePictureFile(small.get(), f, dir.File(name).c_str()), 1);
        const std::string whole = dir.Read(name);
        // cut in half, and just the first bytes
        for (size_t keep : {whole.size() / 2, size_t(12)}) {
            dir.Write(name + "cut", whole.substr(0, keep));
            PicPtr cut(ReadPictureFile(dir.File(name + "cut").c_str(), f));
            // A decoder may show what arrived of a progressive picture, but never more than the picture.
            if (cut) {
                EXPECT_EQ(cut->width, 50);
                EXPECT_EQ(cut->height, 40);
            }
            EXPECT_TRUE(keep > 12 || !cut) << int(f);
        }
        dir.Write(name + "junk", std::string(300, '\x5A'));
        EXPECT_EQ(ReadPictureFile(dir.File(name + "junk").c_str(), f), nullptr) << int(f);
    }
    EXPECT_EQ(ReadPictureFile(dir.File("missing.png").c_str(), PictureFormat::Png), nullptr);
}

TEST_F(PictureFiles, GiantClaimsAreRefusedBeforeAllocating)
{
    // A PNG header claiming 30000 × 30000 pixels with almost no data.
    const uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                           0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30, 8, 2, 0, 0, 0, 0x5D, 0x8E, 0x9B, 0xC8};
    EXPECT_EQ(DecodePng(png, sizeof png), nullptr);
    // A GIF screen of 30000 × 30000 with one tiny picture on it: refused, or (where the backend shows
    // the picture without its screen) just the picture.
    const uint8_t gif[] = {'G', 'I', 'F', '8', '9', 'a', 0x30, 0x75, 0x30, 0x75, 0x80, 0, 0, 0, 0, 0, 255, 255, 255,
                           ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, ';'};
    PicPtr small(DecodeGif(gif, sizeof gif));
    EXPECT_TRUE(!small || (small->width == 1 && small->height == 1));
}

TEST_F(PictureFiles, FailedExportLeavesTheOldFile)
{
    dir.Write("keep.tif", "previous picture");
    // no BMP to read
    EXPECT_EQ(iExportTIF(dir.File("none.bmp").c_str(), dir.File("keep.tif").c_str()), 0);
    // a BMP that is not one
    dir.Write("bad.bmp", "BM but nothing more");
    EXPECT_EQ(iExportJPG(dir.File("bad.bmp").c_str(), dir.File("keep.tif").c_str()), 0);
    EXPECT_EQ(dir.Read("keep.tif"), "previous picture");
    // a folder that does not exist
    PicPtr pic = Painting(8, 8);
    EXPECT_EQ(WritePictureFile(pic.get(), PictureFormat::Png, dir.File("no/such/folder.png").c_str()), 0);
}

TEST(TempFiles, NamesFollowThePrefixAndNumber)
{
    const std::string fresh = codecs::TempFileName("~KMX", 0), other = codecs::TempFileName("~KM", 0);
    ASSERT_FALSE(fresh.empty());
    EXPECT_NE(fresh, other);
    const std::string name = fresh.substr(fresh.find_last_of("\\/") + 1);
    EXPECT_EQ(name.substr(0, 3), "~KM");   // at most three characters of the prefix
    EXPECT_TRUE(std::filesystem::exists(fresh));   // a fresh name is made as a file at once
    std::filesystem::remove(fresh);
    std::filesystem::remove(other);
    const std::string fixed = codecs::TempFileName("TMP", 1);
    EXPECT_EQ(fixed.substr(fixed.find_last_of("\\/") + 1), "TMP1.tmp");
}

}  // namespace
