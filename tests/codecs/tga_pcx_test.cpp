// Our own TGA and PCX coders: every stored layout decodes to the same picture, what we write reads back
// exactly, and damaged files give null.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codecs/image_coders.h"
#include "tests/raster/pic_fixture.h"

namespace {

// The 3 × 2 picture every hand-made file below stores, as 0xAARRGGBB, top row first.
const uint32_t kPicture[2][3] = {{0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, {0xFFFFFFFF, 0xFF000000, 0xFF808080}};

void ExpectPicture(const Bitmap* b, bool alpha = false)
{
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->width, 3);
    ASSERT_EQ(b->height, 2);
    EXPECT_EQ(b->bitsPerPixel, alpha ? 32 : 24);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(ReadPx(b, x, y), kPicture[y][x]) << x << "," << y;
}

using File = std::vector<uint8_t>;

void Add16(File* f, unsigned v)
{
    f->push_back(uint8_t(v));
    f->push_back(uint8_t(v >> 8));
}

File TgaHeader(uint8_t type, uint8_t bits, uint8_t descriptor, int w = 3, int h = 2, uint8_t mapType = 0,
               unsigned mapLength = 0, uint8_t mapBits = 0)
{
    File f = {0, mapType, type};
    Add16(&f, 0);
    Add16(&f, mapLength);
    f.push_back(mapBits);
    Add16(&f, 0);
    Add16(&f, 0);
    Add16(&f, unsigned(w));
    Add16(&f, unsigned(h));
    f.push_back(bits);
    f.push_back(descriptor);
    return f;
}

void AddBgr(File* f, uint32_t argb, int bytes)
{
    f->push_back(uint8_t(argb));
    f->push_back(uint8_t(argb >> 8));
    f->push_back(uint8_t(argb >> 16));
    if (bytes == 4)
        f->push_back(uint8_t(argb >> 24));
}

struct Decoded {
    PicPtr pic;
    explicit Decoded(const File& f, bool tga = true) : pic(tga ? DecodeTga(f.data(), f.size()) : DecodePcx(f.data(), f.size())) {}
};

TEST(Tga, EveryLayoutDecodesToTheSamePicture)
{
    // 24 bits, bottom-up (the file's first row is the picture's last).
    File bottomUp = TgaHeader(2, 24, 0);
    for (int y = 1; y >= 0; --y)
        for (int x = 0; x < 3; ++x)
            AddBgr(&bottomUp, kPicture[y][x], 3);
    ExpectPicture(Decoded(bottomUp).pic.get());

    // 32 bits top-down, right to left, with real alpha kept.
    File topDown = TgaHeader(2, 32, 0x20 | 0x10 | 8);
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x >= 0; --x)
            AddBgr(&topDown, kPicture[y][x], 4);
    ExpectPicture(Decoded(topDown).pic.get(), true);

    // Run-length coded: the file's first row (the picture's bottom) as one raw packet, the second as a
    // raw packet of two and a run of one.
    File rle = TgaHeader(10, 24, 0);
    rle.push_back(0x02);
    for (int x = 0; x < 3; ++x)
        AddBgr(&rle, kPicture[1][x], 3);
    rle.push_back(0x01);
    AddBgr(&rle, kPicture[0][0], 3);
    AddBgr(&rle, kPicture[0][1], 3);
    rle.push_back(0x80);
    AddBgr(&rle, kPicture[0][2], 3);
    ExpectPicture(Decoded(rle).pic.get());

    // Colour-mapped, 8-bit indices into a 24-bit map that starts at entry 10.
    File mapped = TgaHeader(1, 8, 0x20, 3, 2, 1, 6, 24);
    mapped[3] = 10;   // first map entry
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            AddBgr(&mapped, kPicture[y][x], 3);
    for (int i = 0; i < 6; ++i)
        mapped.push_back(uint8_t(10 + i));
    ExpectPicture(Decoded(mapped).pic.get());
}

TEST(Tga, SixteenBitAndGreyPictures)
{
    File sixteen = TgaHeader(2, 16, 0x20, 2, 1);
    Add16(&sixteen, 0x7C00);   // red
    Add16(&sixteen, 0x03FF);   // green + blue, five bits each
    PicPtr p(DecodeTga(sixteen.data(), sixteen.size()));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->bitsPerPixel, 24);   // no alpha bits declared: opaque
    EXPECT_EQ(ReadPx(p.get(), 0, 0), 0xFFFF0000u);
    EXPECT_EQ(ReadPx(p.get(), 1, 0), 0xFF00FFFFu);

    File grey = TgaHeader(11, 8, 0x20, 3, 2);
    grey.push_back(0x85);   // one run of six pixels over both rows
    grey.push_back(0x40);
    PicPtr g(DecodeTga(grey.data(), grey.size()));
    ASSERT_TRUE(g);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(ReadPx(g.get(), x, y), 0xFF404040u);
}

TEST(Tga, WrittenFilesReadBackExactly)
{
    // Wide enough for packets of 128 pixels, with runs and noise.
    PicPtr pic = MakePic(300, 7, 24, [](int x, int y) {
        return 0xFF000000u | (x < 140 ? 0x336699u : uint32_t(x * 2654435761u >> 8) ^ uint32_t(y));
    });
    for (bool rle : {false, true}) {
        Bytes file;
        ASSERT_TRUE(EncodeTga(pic.get(), rle, &file));
        EXPECT_EQ(file[2], rle ? 10 : 2);
        PicPtr back(DecodeTga(file.data(), file.size()));
        ASSERT_TRUE(back);
        EXPECT_TRUE(SameBytes(back.get(), pic.get())) << "rle " << rle;
        if (rle) {
            EXPECT_LT(file.size(), PicBytes(pic.get()));
        }
    }
}

TEST(Tga, DamagedFilesGiveNull)
{
    File good = TgaHeader(2, 24, 0);
    for (int i = 0; i < 6; ++i)
        AddBgr(&good, 0xFF123456, 3);
    File truncated(good.begin(), good.end() - 1);

    File overrun = TgaHeader(10, 24, 0);
    overrun.push_back(0x86);   // a run of seven into six pixels
    AddBgr(&overrun, 0, 3);

    File shortMap = TgaHeader(1, 8, 0, 3, 2, 1, 200, 24);   // a map of 200 entries with 6 present
    for (int i = 0; i < 6 * 3 + 6; ++i)
        shortMap.push_back(0);

    File badIndex = TgaHeader(1, 8, 0, 3, 2, 1, 2, 24);   // a map of two entries, indices up to 5
    for (int i = 0; i < 6; ++i)
        badIndex.push_back(0);
    for (int i = 0; i < 6; ++i)
        badIndex.push_back(uint8_t(i));

    File giant = TgaHeader(10, 24, 0, 30000, 30000);   // nine hundred million pixels from four bytes
    giant.push_back(0xFF);
    AddBgr(&giant, 0, 3);

    File wide = TgaHeader(2, 24, 0, 40000, 1);

    for (const File* f : {&truncated, &overrun, &shortMap, &badIndex, &giant, &wide})
        EXPECT_EQ(DecodeTga(f->data(), f->size()), nullptr);
    EXPECT_EQ(DecodeTga(good.data(), 10), nullptr);
    PicPtr ok(DecodeTga(good.data(), good.size()));
    EXPECT_TRUE(ok);
}

// PCX files: a 128-byte header, then the coded lines.
File PcxHeader(uint8_t bits, uint8_t planes, unsigned bytesPerLine, int w = 3, int h = 2, uint8_t encoding = 1)
{
    File f;
    f.insert(f.end(), {0x0A, 5, encoding, bits, 0, 0, 0, 0});
    Add16(&f, unsigned(w - 1));
    Add16(&f, unsigned(h - 1));
    f.resize(65, 0);
    f.push_back(planes);
    Add16(&f, bytesPerLine);
    f.resize(128, 0);
    return f;
}

TEST(Pcx, EveryLayoutDecodesToTheSamePicture)
{
    // Three 8-bit planes per line, raw bytes below 0xC0 and counted ones above.
    File planes = PcxHeader(8, 3, 4);
    for (int y = 0; y < 2; ++y)
        for (int shift : {16, 8, 0}) {
            for (int x = 0; x < 4; ++x) {
                const uint8_t v = x < 3 ? uint8_t(kPicture[y][x] >> shift) : 0;
                if (v >= 0xC0)
                    planes.push_back(0xC1);
                planes.push_back(v);
            }
        }
    ExpectPicture(Decoded(planes, false).pic.get());

    // 8-bit indices with the 256-colour palette at the end; one line coded as a run.
    File indexed = PcxHeader(8, 1, 4);
    for (uint8_t v : {0, 1, 2, 0})
        indexed.push_back(v);
    indexed.insert(indexed.end(), {3, 4, 5, 0});
    indexed.push_back(0x0C);
    for (int i = 0; i < 256; ++i) {
        const uint32_t c = i < 6 ? kPicture[i / 3][i % 3] : 0;
        indexed.insert(indexed.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    }
    ExpectPicture(Decoded(indexed, false).pic.get());

    // Sixteen colours as four 1-bit planes with the header's palette.
    File ega = PcxHeader(1, 4, 2);
    for (int i = 0; i < 6; ++i) {
        const uint32_t c = kPicture[i / 3][i % 3];
        ega[16 + 3 * i] = uint8_t(c >> 16);
        ega[17 + 3 * i] = uint8_t(c >> 8);
        ega[18 + 3 * i] = uint8_t(c);
    }
    for (int y = 0; y < 2; ++y)
        for (int plane = 0; plane < 4; ++plane) {
            uint8_t bitsOfLine = 0;
            for (int x = 0; x < 3; ++x)
                bitsOfLine |= uint8_t(((y * 3 + x) >> plane & 1) << (7 - x));
            if (bitsOfLine >= 0xC0)
                ega.push_back(0xC1);
            ega.push_back(bitsOfLine);
            ega.push_back(0);
        }
    ExpectPicture(Decoded(ega, false).pic.get());
}

TEST(Pcx, MonochromeAndRunsAcrossLines)
{
    // 1 bit, one plane: 0 black, 1 white; one run covers both lines.
    File mono = PcxHeader(1, 1, 2, 9, 2);
    mono.push_back(0xC4);
    mono.push_back(0xAA);
    PicPtr p(DecodePcx(mono.data(), mono.size()));
    ASSERT_TRUE(p);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(ReadPx(p.get(), x, y), (x % 2 == 0) ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;
}

TEST(Pcx, WrittenFilesReadBackExactly)
{
    for (int w : {1, 2, 77}) {
        PicPtr pic = MakePic(w, 5, 24, [](int x, int y) {
            return 0xFF000000u | (y == 2 ? 0xC0C1C2u : uint32_t((x * 40503u) ^ (y * 0x9E3779B9u)) & 0xFFFFFF);
        });
        Bytes file;
        ASSERT_TRUE(EncodePcx(pic.get(), &file));
        PicPtr back(DecodePcx(file.data(), file.size()));
        ASSERT_TRUE(back) << w;
        EXPECT_TRUE(SameBytes(back.get(), pic.get())) << w;
    }
}

TEST(Pcx, DamagedFilesGiveNull)
{
    File truncated = PcxHeader(8, 3, 4);
    truncated.push_back(0xC5);
    truncated.push_back(1);   // five of the twenty-four bytes

    File narrowLines = PcxHeader(8, 3, 2);   // lines of 2 bytes for 3 pixels
    narrowLines.resize(128 + 12, 0);

    File giant = PcxHeader(8, 3, 30000, 30000, 30000);   // 2.7 gigabytes of lines from two bytes
    giant.push_back(0xFF);
    giant.push_back(0);

    File backwards = PcxHeader(8, 1, 4);
    backwards[4] = 9;   // xmin past xmax

    File oddPlanes = PcxHeader(4, 2, 4);
    oddPlanes.resize(200, 0);

    for (const File* f : {&truncated, &narrowLines, &giant, &backwards, &oddPlanes})
        EXPECT_EQ(DecodePcx(f->data(), f->size()), nullptr);
}

}  // namespace
