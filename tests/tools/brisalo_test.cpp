// The brisalo tool's commands on documents written by the program itself.
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "document/document_hooks.h"
#include "document/layer_commands.h"
#include "document/layer_list.h"
#include "chainstore/chainstore.h"
#include "codecs/image_coders.h"
#include "document/vkd_file.h"
#include "raster/bmp_file.h"
#include "tools/brisalo/brisalo_commands.h"
#include "run_brisalo.h"

namespace {

// JPEG at best quality keeps the red layer's hard edges within this; Wine's imaging component writes
// its own default quality with halved colour resolution, whatever is asked of it.
#ifdef _WIN32
constexpr int kJpegTolerance = 64;
#else
// The largest difference allowed in any one byte between the JPEG round trip and the first render;
// every other picture type must match exactly.
constexpr int kJpegTolerance = 16;
#endif

// Fixture for the document commands. BrisaloRun provides Run with captured out and err, and SetUp
// writes in.vkd, a two-layer document, into a per-test folder that TearDown removes.
class BrisaloTool : public ::testing::Test, public BrisaloRun {
protected:
    using BrisaloRun::Run;   // ::testing::Test has a Run of its own
    void SetUp() override
    {
        // Document hooks and effect parameters are reset before CreateDocument, so the document
        // starts from the same defaults in every test.
        ResetDocumentHooks();
        SetDefaultEffectParams();
        // a folder per test: ctest runs the cases side by side
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("brisalo_tool_test_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(getpid()));
        // Left-overs from an earlier run of the same test and process are cleared before the
        // folder is made again.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // Background 30 × 20 white, and a red 4 × 3 layer named with a quote at (5, 6), half opaque.
        SetNewDocumentDefaults(30, 20, 0, "Untitled");
        // CreateDocument takes its 30 × 20 size from SetNewDocumentDefaults. If it fails,
        // ASSERT_NE leaves SetUp and the test fails.
        Document* doc = CreateDocument(nullptr);
        ASSERT_NE(doc, nullptr);
        // info reports this value as "word": 42, after it has been written to and read back from
        // the file.
        doc->storedWord = 42;
        NewLayerCommand(doc);
        // Index 0 names the layer NewLayerCommand just added, the top one. info escapes the quotes
        // in this name in its JSON.
        RenameLayer(doc, 0, "red \"top\"");
        Layer* l = doc->current;
        l->pixels = NewRGBAPic(4, 3);
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 4; ++x) {
                // Bytes 2 and 3 are the channels the render checks read as red and as alpha, so
                // each of the 12 pixels is opaque red.
                uint8_t* p = PicPixel(l->pixels, x, y);
                p[2] = p[3] = 255;
            }
        // The layer covers x 5 to 8 and y 6 to 8, so the render probe at (6, 7) falls inside it
        // and (0, 0) falls outside.
        l->props.x = 5;
        l->props.y = 6;
        // 128 of 255: over white, the green channel comes to about 255 × 127 / 255 = 127, hence
        // the tolerance of 2 in the render test.
        l->props.opacity = 128;
        vkd_ = (dir_ / "in.vkd").string();
        // WriteLayeredDocument returns 1 on success; the document is closed once it is on disk.
        ASSERT_EQ(WriteLayeredDocument(vkd_.c_str(), doc), 1);
        CloseDocument(doc);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
    std::string vkd_;
};

TEST_F(BrisaloTool, InfoDescribesTheLayersFromTheBottomUp)
{
    // --json gives the whole description as one line, which the test compares in full.
    ASSERT_EQ(Run({"info", "--json", vkd_.c_str()}), 0) << err;
    // Layers are listed bottom up: first the Background at full size, then the red layer with its
    // offset, opacity 128 and its own 4 × 3 size.
    EXPECT_EQ(out,
              "{\"width\": 30, \"height\": 20, \"version\": 100, \"word\": 42, \"layers\": ["
              "{\"name\": \"Background\", \"opacity\": 255, \"kind\": 1, \"blend\": 0, \"effects\": 0, \"x\": 0, "
              "\"y\": 0, \"state\": 2, \"width\": 30, \"height\": 20}, "
              "{\"name\": \"red \\\"top\\\"\", \"opacity\": 128, \"kind\": 1, \"blend\": 0, \"effects\": 0, "
              "\"x\": 5, \"y\": 6, \"state\": 2, \"width\": 4, \"height\": 3}]}\n");
    EXPECT_EQ(err, "");
}

TEST_F(BrisaloTool, RenderWritesTheComposedPictureAndResaveKeepsTheDocument)
{
    const std::string bmp = (dir_ / "out.bmp").string();
    // render composes the layers into one flat 24-bit BMP of the paper's size.
    ASSERT_EQ(Run({"render", vkd_.c_str(), bmp.c_str()}), 0) << err;
    Bitmap* pic = PT_GetBITMAPFile(bmp.c_str());
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->bitsPerPixel, 24);
    EXPECT_EQ(pic->width, 30);
    const uint8_t* inside = PicPixel(pic, 6, 7);
    EXPECT_EQ(inside[2], 255);
    EXPECT_NEAR(inside[1], 127, 2);   // red at half opacity over white
    const uint8_t* outside = PicPixel(pic, 0, 0);
    // All three channels are 255 outside the layer: the plain white background.
    EXPECT_EQ(outside[0] + outside[1] + outside[2], 3 * 255);
    DeletePic(pic);

    const std::string again = (dir_ / "again.vkd").string();
    // resave reads in.vkd and writes it again. The two files must match byte for byte, so the
    // round trip loses and adds nothing.
    ASSERT_EQ(Run({"resave", vkd_.c_str(), again.c_str()}), 0) << err;
    std::ifstream a(vkd_, std::ios::binary), b(again, std::ios::binary);
    std::stringstream sa, sb;
    sa << a.rdbuf();
    sb << b.rdbuf();
    EXPECT_EQ(sa.str(), sb.str());
}

TEST_F(BrisaloTool, ExportAndImportEveryPictureType)
{
    // Lossless types come back exactly (the 256-colour BMP and GIF too: the picture has three colours);
    // JPEG closely.
    const std::string rendered = (dir_ / "render.bmp").string();
    ASSERT_EQ(Run({"render", vkd_.c_str(), rendered.c_str()}), 0) << err;
    // This first render is the reference each round trip is compared with.
    Bitmap* want = PT_GetBITMAPFile(rendered.c_str());
    ASSERT_NE(want, nullptr);
    // For each type: export the document to a picture, import that picture as a new document,
    // render it, and compare the result with the reference.
    for (const char* ext : {".bmp", ".tif", ".jpg", ".tga", ".gif", ".pcx", ".png"}) {
        SCOPED_TRACE(ext);
        const std::string picture = (dir_ / (std::string("out") + ext)).string();
        const std::string back = (dir_ / (std::string("back") + ext + ".vkd")).string();
        ASSERT_EQ(Run({"export", vkd_.c_str(), picture.c_str()}), 0) << err;
        ASSERT_EQ(Run({"import", picture.c_str(), back.c_str()}), 0) << err;
        // The render's name appends .bmp to the document's name, so back.jpg.vkd is rendered to
        // back.jpg.vkd.bmp.
        const std::string backBmp = back + ".bmp";
        ASSERT_EQ(Run({"render", back.c_str(), backBmp.c_str()}), 0) << err;
        Bitmap* got = PT_GetBITMAPFile(backBmp.c_str());
        ASSERT_NE(got, nullptr);
        ASSERT_EQ(got->width, 30);
        ASSERT_EQ(got->height, 20);
        const int tolerance = std::string(ext) == ".jpg" ? kJpegTolerance : 0;
        int worst = 0;
        // Each row holds 30 pixels of 3 bytes, so x runs over 90 bytes; worst keeps the largest
        // byte difference found in any row.
        for (int32_t y = 0; y < 20; ++y)
            for (int32_t x = 0; x < 30 * 3; ++x)
                worst = std::max(worst, std::abs(int(PicRow(got, y)[x]) - int(PicRow(want, y)[x])));
        EXPECT_LE(worst, tolerance);
        DeletePic(got);
    }
    DeletePic(want);
    // The 256-colour BMP is an index-colour file, as the program writes it.
    std::ifstream bmp(dir_ / "out.bmp", std::ios::binary);
    char header[30] = {};
    bmp.read(header, sizeof header);
    // Byte 28 of a BMP file is the low byte of its bits-per-pixel field; 8 means indexed colour, a
    // palette of at most 256 entries.
    EXPECT_EQ(header[28], 8);
}

TEST_F(BrisaloTool, SwatchesPaintEveryToolOnWhiteAndOnGrey)
{
    const std::string bmp = (dir_ / "swatches.bmp").string();
    // swatches names each row's tool on out and writes the sheet; rows 1 and 21 are two of the
    // names checked.
    ASSERT_EQ(Run({"swatches", bmp.c_str()}), 0) << err;
    EXPECT_NE(out.find("row 1: Brush"), std::string::npos);
    EXPECT_NE(out.find("row 21: Magic wand"), std::string::npos);
    Bitmap* sheet = PT_GetBITMAPFile(bmp.c_str());
    ASSERT_NE(sheet, nullptr);
    // 1240 pixels wide: a 620-wide white half and a grey half, so the same point of a row lies 620
    // pixels further right on grey.
    ASSERT_EQ(sheet->width, 1240);
    // the brush's blue stroke starts on the left (white) and on the right (grey) at its row
    auto pixel = [sheet](int x, int y) {
        const uint8_t* p = PicPixel(sheet, x, y);
        return std::vector<int>{p[2], p[1], p[0]};
    };
    // The lambda returns red, green, blue, the reverse of the stored order, so this stroke colour
    // is 0x1F red, 0x3F green, 0x9F blue.
    const std::vector<int> blue = {0x1F, 0x3F, 0x9F};
    // At x = 60, 42 + 12 × sin(1.33) ≈ 42 + 11.7 = 53.7, which rounds to row 54.
    EXPECT_EQ(pixel(60, 54), blue);   // on the wavy path: 42 + 12 sin(60 / 45)
    EXPECT_EQ(pixel(620 + 60, 54), blue);
    EXPECT_EQ(pixel(30, 12), (std::vector<int>{255, 255, 255}));
    // On the right half the grey is 128 in every channel.
    EXPECT_EQ(pixel(620 + 30, 12), (std::vector<int>{128, 128, 128}));
    DeletePic(sheet);
}

TEST_F(BrisaloTool, FailuresGiveOneLineAndNonZeroStatus)
{
    const std::string junk = (dir_ / "junk.vkd").string();
    std::ofstream(junk) << "not a document";
    // The folder "no" is never created, so writing into it fails with cannot write.
    const std::string missingFolder = (dir_ / "no" / "x.bmp").string();
    const std::string missingPng = (dir_ / "no" / "x.png").string(), absentPng = (dir_ / "missing.png").string();
    const struct {
        std::vector<const char*> args;
        int status;
        const char* reason;
    } cases[] = {
        {{}, 2, "usage"},
        {{"info", vkd_.c_str()}, 2, "usage"},
        {{"render", vkd_.c_str()}, 2, "usage"},
        {{"info", "--json", junk.c_str()}, 1, "cannot read"},
        {{"render", junk.c_str(), "x.bmp"}, 1, "cannot read"},
        {{"render", vkd_.c_str(), missingFolder.c_str()}, 1, "cannot write"},
        {{"resave", vkd_.c_str(), missingFolder.c_str()}, 1, "cannot write"},
        {{"export", vkd_.c_str(), "x.jpeg"}, 2, "no picture type"},
        {{"export", junk.c_str(), "x.png"}, 1, "cannot read"},
        {{"export", vkd_.c_str(), missingPng.c_str()}, 1, "cannot write"},
        {{"import", "x.tiff", "x.vkd"}, 2, "no picture type"},
        {{"import", absentPng.c_str(), "x.vkd"}, 1, "cannot read"},
    };
    // Status 2 means a usage or picture-type error, 1 a file that cannot be read or written. Every
    // message starts with "brisalo: " and nothing reaches out.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(Run(c.args), c.status);
        EXPECT_EQ(err.rfind("brisalo: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        // The only newline in err is its last character, so the message is one line.
        EXPECT_EQ(err.find('\n'), err.size() - 1);
        EXPECT_EQ(out, "");
    }
}

}  // namespace

// A lesson of a 30 × 20 paper: colours, a new layer, a red 2 × 1 picture placed at (3, 4), and a
// pointer press, which the headless tool plays through the same player as the program.
class BrisaloLesson : public BrisaloTool {
protected:
    // Uses the document fixture's folder, then writes lesson.tur: a 30 × 20 block chain of five
    // records that the lesson, play and timelapse tests read.
    void SetUp() override
    {
        BrisaloTool::SetUp();
        // The chain carries the paper size that play must reproduce.
        unsigned char* chain = PT_AllocBlockLink(30, 20);
        // Appends a block of the given code and size and keeps the chain returned by the append.
        // It then copies the payload into the data of the chain's last block, the one just added.
        auto add = [&chain](int code, std::vector<uint8_t> payload) {
            chain = PT_AppendBlock(chain, code, static_cast<int>(payload.size()));
            std::copy(payload.begin(), payload.end(), PT_GetDataFromBlk(PT_GetLstBlk(chain)));
        };
        // Colours record: the little-endian words 0x00FF0000 and 0x00FFFFFF, which lesson lists as
        // 16711680 and 16777215.
        add(7, {0, 0, 255, 0, 255, 255, 255, 0});
        add(24, {0});
        // Placed-image record: five little-endian 32-bit values, namely x 3, y 4, width 2, height
        // 1 and bits 24.
        add(34, {3, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 24, 0, 0, 0});
        // Continuation record: two pixels stored blue, green, red (0, 0, 255 each), plus two bytes
        // to make the 8 bytes lesson reports.
        add(35, {0, 0, 255, 0, 0, 255, 0, 0});
        // Pointer event: the bytes 1, 2, 0, 0 give message 513 (1 + 2 × 256), then x 5, and y
        // 0xFFFF, which is read as -1.
        add(2, {1, 2, 0, 0, 5, 0, 0xFF, 0xFF});
        lesson_ = (dir_ / "lesson.tur").string();
        ASSERT_EQ(PT_WriteBlockLink(chain, lesson_.c_str()), 1);
        // The chain is freed once it is written; the tests use only the file.
        PT_FreeBlockLink(chain);
    }
    std::string lesson_;
};

TEST_F(BrisaloLesson, LessonListsEveryRecordDecoded)
{
    ASSERT_EQ(Run({"lesson", "--json", lesson_.c_str()}), 0) << err;
    // Every record is listed in file order with its decoded fields. The lesson's one pointer press
    // counts as 1 stroke, and it has no chapters.
    EXPECT_EQ(out,
              "{\"format\": \"current\", \"width\": 30, \"height\": 20, \"records\": ["
              "{\"code\": 7, \"name\": \"colours\", \"foreground\": 16711680, \"background\": 16777215}, "
              "{\"code\": 24, \"name\": \"new layer\"}, "
              "{\"code\": 34, \"name\": \"placed image\", \"x\": 3, \"y\": 4, \"width\": 2, \"height\": 1, "
              "\"bits\": 24, \"bytes\": 8}, "
              "{\"code\": 35, \"name\": \"continuation\", \"bytes\": 8}, "
              "{\"code\": 2, \"name\": \"pointer event\", \"message\": 513, \"x\": 5, \"y\": -1}], "
              "\"strokes\": 1, \"chapters\": []}\n");
}

TEST_F(BrisaloLesson, PlayPaintsTheLessonOnAPaperOfItsSize)
{
    const std::string vkd = (dir_ / "played.vkd").string(), bmp = (dir_ / "played.bmp").string();
    // play chooses its output by extension: .vkd gives a document, checked here through info, and
    // .bmp gives a picture.
    ASSERT_EQ(Run({"play", lesson_.c_str(), vkd.c_str()}), 0) << err;
    ASSERT_EQ(Run({"info", "--json", vkd.c_str()}), 0) << err;
    EXPECT_NE(out.find("\"width\": 30, \"height\": 20"), std::string::npos) << out;
    // The new-layer record added a layer, which info lists as Layer 1.
    EXPECT_NE(out.find("\"name\": \"Layer 1\""), std::string::npos) << out;
    ASSERT_EQ(Run({"play", lesson_.c_str(), bmp.c_str()}), 0) << err;
    Bitmap* pic = PT_GetBITMAPFile(bmp.c_str());
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->width, 30);
    // (3, 4) is the first pixel of the placed picture: red 255, green 0.
    EXPECT_EQ(PicPixel(pic, 3, 4)[2], 255);
    EXPECT_EQ(PicPixel(pic, 3, 4)[1], 0);
    // x 5 is past the 2-pixel picture, which ends at x 4.
    EXPECT_EQ(PicPixel(pic, 5, 4)[1], 255);   // beside the picture the paper is white
    DeletePic(pic);
}

TEST_F(BrisaloLesson, TimelapseWritesAnAnimatedGifOfThePaperSize)
{
    const std::string gif = (dir_ / "lesson.gif").string();
    // Two frames at 5 per second, hold 1.5, and --final-first, which puts the finished picture at
    // the front of the animation.
    ASSERT_EQ(Run({"timelapse", lesson_.c_str(), gif.c_str(), "--frames", "2", "--fps", "5", "--hold", "1.5",
                   "--final-first"}),
              0)
        << err;
    std::ifstream in(gif, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // More than the 13 bytes of the GIF signature and screen descriptor, so the file has data past
    // its header.
    ASSERT_GT(bytes.size(), 13u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF89a");
    // The first picture decoded is the finished one, so the placed red pixel is already present at
    // (3, 4).
    Bitmap* first = DecodeGif(bytes.data(), bytes.size());   // the finished picture opens it
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 30);
    EXPECT_EQ(first->height, 20);
    EXPECT_EQ(PicPixel(first, 3, 4)[1], 0);
    EXPECT_EQ(PicPixel(first, 3, 4)[2], 255);
    DeletePic(first);
}

TEST_F(BrisaloLesson, FilesThatAreNoLessonsFail)
{
    const std::string junk = (dir_ / "junk.tur").string();
    std::ofstream(junk) << "not a lesson";
    const std::string bmp = (dir_ / "x.bmp").string(), gif = (dir_ / "x.gif").string();
    const struct {
        std::vector<const char*> args;
        int status;
        const char* reason;
    } cases[] = {
        {{"lesson", "--json", junk.c_str()}, 1, "cannot read"},
        {{"play", junk.c_str(), bmp.c_str()}, 1, "cannot read"},
        {{"play", lesson_.c_str(), "out.png"}, 1, "cannot tell"},
        {{"play", lesson_.c_str()}, 2, "usage"},
        {{"play", lesson_.c_str(), bmp.c_str(), "--until", "2"}, 1, "has 1 strokes, not 2"},
        {{"play", lesson_.c_str(), bmp.c_str(), "--until", "-1"}, 2, "a number of strokes"},
        {{"play", lesson_.c_str(), bmp.c_str(), "--until", "9999999999"}, 2, "a number of strokes"},
        {{"play", lesson_.c_str(), bmp.c_str(), "--scale-to", "60"}, 2, "--scale-to takes WxH, not 60"},
        {{"play", lesson_.c_str(), bmp.c_str(), "--scale-to", "1000x20"}, 1, "30 x 20 paper is too far from the 1000 x 20"},
        {{"play", lesson_.c_str(), bmp.c_str(), "--until"}, 2, "--until needs a value"},
        {{"timelapse", lesson_.c_str()}, 2, "usage: brisalo timelapse"},
        {{"timelapse", lesson_.c_str(), gif.c_str(), "--fps"}, 2, "--fps needs a value"},
        {{"timelapse", lesson_.c_str(), gif.c_str(), "--crop", "1,2,3"}, 2, "bad value 1,2,3 for --crop"},
        {{"timelapse", lesson_.c_str(), gif.c_str(), "--hold", "-1"}, 2, "bad value -1 for --hold"},
        {{"timelapse", lesson_.c_str(), gif.c_str(), "--loop", "1"}, 2, "unknown option --loop"},
        {{"timelapse", lesson_.c_str(), gif.c_str(), "--crop", "40,0,5,5"}, 1, "outside the 30 x 20 picture"},
        {{"timelapse", junk.c_str(), gif.c_str()}, 1, "cannot read"},
    };
    // Status 1 for unreadable files and values outside the lesson or picture, 2 for a malformed
    // command. For example, --until 2 fails because the lesson has only 1 stroke, and --crop
    // 40,0,5,5 starts past the 30-pixel width. Each message is one line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(Run(c.args), c.status);
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1);
    }
}

// Captions and chapters as the recorder writes them, a damaged caption, and the two strokes they lie
// between; --until stops before the press of the next stroke.
TEST_F(BrisaloLesson, CaptionsAndChaptersAreListedAndUntilStopsAtAStroke)
{
    // A second chain on the same paper: a chapter caption, one stroke, two captions, the placed
    // picture, and the press that starts stroke 2.
    unsigned char* chain = PT_AllocBlockLink(30, 20);
    auto add = [&chain](int code, std::vector<uint8_t> payload) {
        chain = PT_AppendBlock(chain, code, static_cast<int>(payload.size()));
        std::copy(payload.begin(), payload.end(), PT_GetDataFromBlk(PT_GetLstBlk(chain)));
    };
    // The flag byte 3 lists as wait and chapter, and 6 below lists as chapter and practice, so bit
    // 1 is wait, bit 2 is chapter and bit 4 is practice.
    add(45, {3, 'S', 'k', 'y', 0});
    // Messages 513, then 514 (2 + 2 × 256), make up the first stroke.
    add(2, {1, 2, 0, 0, 5, 0, 5, 0});
    add(2, {2, 2, 0, 0, 5, 0, 5, 0});
    // The text has no 0 byte, so lesson lists this caption as damaged, without its text. Its flag
    // 1 carries no chapter bit, so it is not among the chapters either.
    add(45, {1, 'L', 'o', 'o', 'k'});   // not terminated
    add(45, {6, 'T', 'r', 'e', 'e', 0});   // a chapter where the learner practises
    // The picture is placed between the first stroke and the second press.
    add(34, {3, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 24, 0, 0, 0});
    add(35, {0, 0, 255, 0, 0, 255, 0, 0});
    // The second 513 record, which makes "strokes": 2.
    add(2, {1, 2, 0, 0, 5, 0, 5, 0});
    const std::string captioned = (dir_ / "captioned.tur").string();
    ASSERT_EQ(PT_WriteBlockLink(chain, captioned.c_str()), 1);
    PT_FreeBlockLink(chain);

    ASSERT_EQ(Run({"lesson", "--json", captioned.c_str()}), 0) << err;
    EXPECT_NE(out.find("{\"code\": 45, \"name\": \"caption\", \"text\": \"Sky\", \"wait\": true, \"chapter\": true, "
                       "\"practice\": false}"),
              std::string::npos) << out;
    EXPECT_NE(out.find("\"text\": \"Tree\", \"wait\": false, \"chapter\": true, \"practice\": true}"), std::string::npos)
        << out;
    EXPECT_NE(out.find("{\"code\": 45, \"name\": \"caption\", \"damaged\": true}"), std::string::npos) << out;
    // Sky comes before any stroke, so it is chapter stroke 0; Tree comes after the first stroke,
    // so it is chapter stroke 1.
    EXPECT_NE(out.find("\"strokes\": 2, \"chapters\": [{\"stroke\": 0, \"title\": \"Sky\"}, "
                       "{\"stroke\": 1, \"title\": \"Tree\"}]}"),
              std::string::npos) << out;

    // before the first stroke the picture is not placed yet; once the first is finished it is (the
    // records between two strokes belong to the position after the first)
    const struct {
        // The --until value, or nullptr to play the whole lesson.
        const char* until;
        int green;   // white paper 255, the red picture 0
    } cases[] = {{"0", 255}, {"1", 0}, {nullptr, 0}};
    for (const auto& c : cases) {
        const std::string bmp = (dir_ / "until.bmp").string();
        std::vector<const char*> args = {"play", captioned.c_str(), bmp.c_str()};
        // --until is added only when the case has a value.
        if (c.until) {
            args.push_back("--until");
            args.push_back(c.until);
        }
        ASSERT_EQ(Run(args), 0) << err;
        Bitmap* pic = PT_GetBITMAPFile(bmp.c_str());
        ASSERT_NE(pic, nullptr);
        EXPECT_EQ(PicPixel(pic, 3, 4)[2], 255) << (c.until ? c.until : "all");
        // --until 0 stops before the first press, so the paper is still white there. --until 1 and
        // the whole lesson both include the picture placed after stroke 1.
        EXPECT_EQ(PicPixel(pic, 3, 4)[1], c.green) << (c.until ? c.until : "all");
        DeletePic(pic);
    }
}
