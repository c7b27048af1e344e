// Pictures in and out of documents: import by extension, the BMP the codecs hand over, save as with the
// eight types, and inserting a picture as a layer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "codecs/codec_platform.h"
#include "codecs/graph_file_io.h"
#include "doc_fixture.h"
#include "document/compose.h"
#include "document/document_save.h"
#include "document/picture_export.h"
#include "document/picture_import.h"
#include "document/undo.h"
#include "document/vkd_file.h"
#include "raster/bmp_file.h"
#include "vkd_test_util.h"

namespace {

// Texts of the message boxes the code under test shows, in order; the messageBox hook appends to
// it and answers every box with g_answer.
std::vector<std::string> g_questions;
int g_answer = kAnswerYes;
// What the save-as hook reports back, the export type, folder and name, and how many times it has
// been opened; SetUp does not reset the type or the name, so each test that opens the dialog sets
// them.
int g_dialogType = kExportVkd;
int g_dialogCalls = 0, g_dialogLimit = 100;   // the dialog is cancelled after this many openings
// Copied with strcpy into the dialog's buffers, so they must fit within those buffers.
std::string g_dialogFolder, g_dialogName;

// Points the system's temporary folder at another folder while it lives.
class TemporaryFolderScope {
public:
    // saved_ is read by its member initializer before this body runs, so the destructor restores
    // the value from before the scope.
    explicit TemporaryFolderScope(const std::string& folder) { Set(folder); }
    ~TemporaryFolderScope() { Set(saved_); }
    TemporaryFolderScope(const TemporaryFolderScope&) = delete;
    TemporaryFolderScope& operator=(const TemporaryFolderScope&) = delete;

private:
#ifdef _WIN32
    static constexpr const char* kVariable = "TMP";   // the first the system's temporary path reads
    static void Set(const std::string& value) { _putenv_s(kVariable, value.c_str()); }
#else
    static constexpr const char* kVariable = "TMPDIR";
    static void Set(const std::string& value)
    {
        // An empty saved value means the variable was absent, so it is removed rather than set to
        // an empty string.
        if (value.empty())
            unsetenv(kVariable);
        else
            setenv(kVariable, value.c_str(), 1);
    }
#endif
    // An absent variable is stored as an empty string.
    std::string saved_ = std::getenv(kVariable) ? std::getenv(kVariable) : "";
};

class PictureFilesTest : public DocTest {
protected:
    // The base fixture comes first, then every hook is reset to its default before this fixture's
    // own hooks go in, so nothing carries over from an earlier test.
    void SetUp() override
    {
        DocTest::SetUp();
        ResetExportHooks();
        ResetSaveHooks();
        InstallPictureImport();
        g_documentHooks.readDocument = ReadLayeredDocument;
        g_documentHooks.messageBox = [](const char* text, const char*) {
            g_questions.push_back(text);
            return g_answer;
        };
        // Answers as if the user had picked g_dialogFolder, g_dialogName and g_dialogType; once it
        // has been opened more than g_dialogLimit times it returns 0, as a cancelled dialog does.
        g_exportHooks.saveAsDialog = [](const char*, char* folder, char* name, int* type) {
            if (++g_dialogCalls > g_dialogLimit)
                return 0;
            std::strcpy(folder, g_dialogFolder.c_str());
            std::strcpy(name, g_dialogName.c_str());
            *type = g_dialogType;
            return 1;
        };
        g_questions.clear();
        g_answer = kAnswerYes;
        g_dialogCalls = 0;
        g_dialogLimit = 100;
        // Saves land in the scratch folder unless a test changes it.
        g_dialogFolder = dir.Path().string();
    }
    void TearDown() override
    {
        // Export hooks are reset again so the lambdas installed in SetUp do not outlive the
        // fixture.
        ResetExportHooks();
        DocTest::TearDown();
    }

    // A document whose composite shows a few colours in blocks.
    Document* Picture()
    {
        // In the 48 × 32 document the top-left quarter (0..23, 0..15) gets one colour and the
        // bottom-right quarter (24..47, 16..31) another; the other two quarters keep what Blank
        // gave them. Point (30, 20), used below, lies in the second block.
        Document* doc = Blank(48, 32);
        FillArgb(doc->current->pixels, 0, 0, 24, 16, 0xFFCC2200);
        FillArgb(doc->current->pixels, 24, 16, 24, 16, 0xFF0044AA);
        // Composing fills doc->composite, the bitmap the tests write out and compare.
        ComposeDocument(doc, nullptr);
        return doc;
    }
    std::string File(const char* name) const { return (dir.Path() / name).string(); }
    ScratchDir dir;
};

TEST_F(PictureFilesTest, ImportChoosesTheCodecByTheLastFourCharacters)
{
    Document* doc = Picture();
    // The picture is written as BMP, then converted to JPEG and TIFF; the copies give the same
    // contents names whose last four characters differ.
    ASSERT_EQ(PT_PutBITMAPFile(doc->composite, File("pic.bmp").c_str()), 1);
    ASSERT_EQ(iExportJPG(File("pic.bmp").c_str(), File("PIC.JPG").c_str()), 1);
    ASSERT_EQ(iExportTIF(File("pic.bmp").c_str(), File("pic.tif").c_str()), 1);
    std::filesystem::copy_file(File("PIC.JPG"), File("pic.jpeg"));
    std::filesystem::copy_file(File("pic.tif"), File("pic.tiff"));
    // TIFF bytes under a JPEG name: its failure shows the codec is chosen by the name alone, not
    // by the contents.
    std::filesystem::copy_file(File("pic.tif"), File("tif_inside.jpg"));
    struct Case {
        const char* name;
        bool opens;
    };
    // Upper-case ".JPG" opens, so the comparison ignores case; "jpeg" and "tiff" fail because
    // those last four characters hold no dot; the missing file fails as well.
    for (const Case& c : {Case{"PIC.JPG", true}, Case{"pic.tif", true}, Case{"pic.bmp", true}, Case{"pic.jpeg", false},
                          Case{"pic.tiff", false}, Case{"tif_inside.jpg", false}, Case{"missing.png", false}}) {
        Bitmap* b = ImportRasterFile(File(c.name).c_str());
        EXPECT_EQ(b != nullptr, c.opens) << c.name;
        if (b) {
            // Whatever the codec, the imported bitmap has 24 bits per pixel and the source width.
            EXPECT_EQ(b->bitsPerPixel, 24);
            EXPECT_EQ(b->width, 48);
        }
        DeletePic(b);
    }
    // Opening a picture makes a document of it, named after the file.
    Document* opened = CreateDocument(File("pic.tif").c_str());
    ASSERT_NE(opened, nullptr);
    // Only the file name is kept, without its folder.
    EXPECT_STREQ(opened->fileName, "pic.tif");
    EXPECT_EQ(Argb(opened->current->pixels, 30, 20), 0xFF0044AAu);
    // A file that cannot be imported gives no document.
    EXPECT_EQ(CreateDocument(File("pic.jpeg").c_str()), nullptr);
}

TEST_F(PictureFilesTest, BmpHandedOverNeedsItsSignatureAndGetsItsHeaderFilled)
{
    // An 8-bit BMP whose writer left the image size and colour count empty.
    std::vector<uint8_t> bmp(54 + 256 * 4 + 4 * 2, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    // Pixel data starts after the 54 header bytes and the 256 four-byte palette entries, at 1078,
    // stored low byte first.
    bmp[10] = uint8_t((54 + 1024) & 0xFF);
    bmp[11] = uint8_t((54 + 1024) >> 8);
    bmp[14] = 40;
    bmp[18] = 3;   // 3 × 2
    bmp[22] = 2;
    bmp[26] = 1;
    bmp[28] = 8;
    bmp[54 + 4 * 7 + 2] = 0xFF;   // entry 7 is red
    // Rows are padded to four bytes, so each 3-pixel row takes 4 and the 8 pixel bytes make two
    // rows; every other pixel is entry 0, whose bytes are all zero.
    bmp[54 + 1024 + 1] = 7;        // bottom row: black, red, black
    WriteAll(File("empty_fields.bmp"), bmp);
    Bitmap* b = ReadBmpFile(File("empty_fields.bmp").c_str());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Rgb(b, 1, 1), 0xFF0000u);
    EXPECT_EQ(Rgb(b, 0, 1), 0u);
    DeletePic(b);
    // Only the first byte changes, so the null result comes from the signature alone.
    bmp[0] = 'X';
    WriteAll(File("no_signature.bmp"), bmp);
    EXPECT_EQ(ReadBmpFile(File("no_signature.bmp").c_str()), nullptr);
}

TEST_F(PictureFilesTest, ExtensionsAreAddedUnlessPresentInAnyCase)
{
    struct Case {
        const char* name;
        int type;
        const char* result;
    };
    // The type's extension is appended unless the name already ends in it, in any case: "sky.jpg"
    // saved as TIFF becomes "sky.jpg.tif", while "SKY.JPG" saved as JPEG is kept as it is.
    for (const Case& c : {Case{"sky.jpg", kExportJpeg, "sky.jpg"}, Case{"sky", kExportJpeg, "sky.jpg"},
                          Case{"SKY.JPG", kExportJpeg, "SKY.JPG"}, Case{"sky.jpg", kExportTiff, "sky.jpg.tif"},
                          Case{"a.Vkd", kExportVkd, "a.Vkd"}, Case{"pg", kExportPng, "pg.png"}})
        EXPECT_EQ(WithExportExtension(c.name, c.type), c.result) << c.name;
    EXPECT_STREQ(ExportTypeName(6), "GIF");
    EXPECT_STREQ(ExportTypePattern(2), "*.bmp");
    // An index past the known types gives nullptr.
    EXPECT_EQ(ExportTypeName(9), nullptr);
}

TEST_F(PictureFilesTest, OnlyTheLayeredTypeClearsModifiedAndRenames)
{
    Document* doc = Picture();
    // Each picture type writes "out" plus its extension into the folder, yet leaves the document
    // modified and still named "Untitled": a picture export does not become the document's file.
    for (int type = kExportBmp; type <= kExportTypeCount; ++type) {
        doc->modified = 1;
        g_dialogType = type;
        g_dialogName = "out";
        EXPECT_EQ(SaveAsWithTypes(doc), 1) << type;
        EXPECT_EQ(doc->modified, 1u) << type;
        EXPECT_STREQ(doc->fileName, "Untitled");
        EXPECT_TRUE(std::filesystem::exists(File((std::string("out") + ExportTypeExtension(type)).c_str()))) << type;
    }
    // Saving as the layered type is a real save; the flag is cleared and the document takes the
    // name with ".vkd" added.
    g_dialogType = kExportVkd;
    EXPECT_EQ(SaveAsWithTypes(doc), 1);
    EXPECT_EQ(doc->modified, 0u);
    EXPECT_STREQ(doc->fileName, "out.vkd");
    // Every file name was new, so no overwrite question came up.
    EXPECT_TRUE(g_questions.empty());
}

TEST_F(PictureFilesTest, EveryTypeHoldsThePicture)
{
    Document* doc = Picture();
    for (int type = kExportBmp; type <= kExportTypeCount; ++type) {
        const std::string path = File((std::string("p") + ExportTypeExtension(type)).c_str());
        ASSERT_EQ(ExportPicture(doc->composite, type, path.c_str()), 1) << type;
        Bitmap* back = ImportRasterFile(path.c_str());
        ASSERT_NE(back, nullptr) << type;
        // Three colours survive the 256-colour types and the lossless ones exactly; JPEG closely.
        const int tolerance = type == kExportJpeg ? 8 : 0;
        // (2, 2) lies in the first block, (40, 30) in the second and (40, 2) in an untouched
        // quarter.
        for (auto [x, y] : {std::pair{2, 2}, std::pair{40, 30}, std::pair{40, 2}}) {
            const uint32_t want = Rgb(doc->composite, x, y), got = Rgb(back, x, y);
            // Shifts 0, 8 and 16 compare blue, green and red of the 0xRRGGBB value one by one.
            for (int s = 0; s < 24; s += 8)
                EXPECT_NEAR(int(got >> s & 0xFF), int(want >> s & 0xFF), tolerance) << type << " at " << x;
        }
        DeletePic(back);
    }
    // The 256-colour BMP is an index-colour file.
    EXPECT_EQ(ReadAll(File("p.bmp"))[28], 8);
}

// Exports pass the picture through temporary files.  Another program may be exporting at the same
// time: names already in the temporary folder are neither written over nor removed, and the export
// leaves nothing behind.
TEST_F(PictureFilesTest, ExportsKeepOutOfOtherTemporaryFiles)
{
    // The scope is made before the busy files and the exports and ends after the final count, so
    // every temporary name below falls in this folder.
    const std::filesystem::path temp = dir.Path() / "temp";
    std::filesystem::create_directories(temp);
    TemporaryFolderScope scope(temp.string());
    std::vector<std::string> busy;
    for (unsigned number = 1; number <= 3; ++number) {
        // Three names from the same temporary-name function, taken and filled with known bytes
        // before any export runs.
        busy.push_back(codecs::TempFileName("TMP", number));
        ASSERT_EQ(std::filesystem::path(busy.back()).parent_path(), temp);
        WriteAll(busy.back(), {'b', 'u', 's', 'y'});
    }
    Document* doc = Picture();
    for (int type = kExportBmp; type <= kExportTypeCount; ++type) {
        const std::string path = File((std::string("e") + ExportTypeExtension(type)).c_str());
        EXPECT_EQ(ExportPicture(doc->composite, type, path.c_str()), 1) << type;
    }
    // Unchanged contents show no export wrote over them.
    for (const std::string& name : busy)
        EXPECT_EQ(ReadAll(name), (std::vector<uint8_t>{'b', 'u', 's', 'y'})) << name;
    // Exactly three entries show no export removed them or left its own files behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp), std::filesystem::directory_iterator()), 3);
}

TEST_F(PictureFilesTest, AnExtensionThatMakesAnotherExistingNameAsksFirst)
{
    Document* doc = Picture();
    // Three bytes are fewer than any exported picture needs, so the size shows whether the file
    // was replaced.
    WriteAll(File("keep.png"), {1, 2, 3});
    g_dialogType = kExportPng;
    g_dialogName = "keep";
    g_answer = kAnswerNo;
    g_dialogLimit = 1;   // "no" opens the dialog again, which is then cancelled
    // -1 is the cancelled result; the dialog opened twice, once for the first choice and once
    // after the "no".
    EXPECT_EQ(SaveAsWithTypes(doc), -1);
    EXPECT_EQ(g_dialogCalls, 2);
    ASSERT_EQ(g_questions.size(), 1u);
    // The question names the file with the added extension.
    EXPECT_NE(g_questions[0].find("keep.png"), std::string::npos);
    EXPECT_EQ(ReadAll(File("keep.png")), (std::vector<uint8_t>{1, 2, 3}));
    g_answer = kAnswerYes;
    g_dialogLimit = 100;
    // With "yes" the existing file is replaced by the exported picture.
    EXPECT_EQ(SaveAsWithTypes(doc), 1);
    EXPECT_GT(ReadAll(File("keep.png")).size(), 3u);
    // The name the dialog confirmed itself is not asked about again.
    g_questions.clear();
    // The typed name already ends in ".png", so nothing is appended and no question is asked.
    g_dialogName = "keep.png";
    EXPECT_EQ(SaveAsWithTypes(doc), 1);
    EXPECT_TRUE(g_questions.empty());
}

TEST_F(PictureFilesTest, InsertedPictureIsANewLayerCentredAndUndoableInTwoSteps)
{
    InstallUndoHistory();
    // Undo records go to the scratch folder.
    SetUndoFolder(dir.Path().string().c_str());
    Document* doc = Picture();
    ASSERT_EQ(PT_PutBITMAPFile(doc->composite, File("ins.bmp").c_str()), 1);
    Document* target = Blank(200, 100);
    Layer* background = target->current;
    // The 48 × 32 picture centred on (100, 50) starts at (76, 34), so its pixel (30, 20) shows at
    // (106, 54) in the composite.
    ASSERT_EQ(InsertPictureAsLayer(target, File("ins.bmp").c_str(), 100, 50), 1);
    ASSERT_EQ(target->layerCount, 2);
    Layer* inserted = target->current;
    // The new layer goes on top and becomes current.
    EXPECT_EQ(inserted->above, nullptr);
    EXPECT_EQ(inserted->below, background);
    EXPECT_EQ(inserted->props.x, 100 - 24);
    EXPECT_EQ(inserted->props.y, 50 - 16);
    EXPECT_EQ(Argb(inserted->pixels, 30, 20), 0xFF0044AAu);
    EXPECT_EQ(Rgb(target->composite, 100 - 24 + 30, 50 - 16 + 20), 0x0044AAu);
    EXPECT_EQ(target->modified, 1u);
    // Insertion makes two records: the first undo leaves an empty, fully transparent layer and the
    // second removes it.
    ASSERT_EQ(Undo(target), 1);   // the picture goes
    EXPECT_EQ(Argb(target->current->pixels, 30, 20) >> 24, 0u);
    ASSERT_EQ(Undo(target), 1);   // then the layer
    EXPECT_EQ(target->layerCount, 1);
    ASSERT_EQ(Redo(target), 1);
    ASSERT_EQ(Redo(target), 1);
    EXPECT_EQ(Argb(target->current->pixels, 30, 20), 0xFF0044AAu);
    // A missing file returns 0 and adds no layer.
    EXPECT_EQ(InsertPictureAsLayer(target, File("none.bmp").c_str(), 0, 0), 0);
    EXPECT_EQ(target->layerCount, 2);
    // Unset before the fixture removes the scratch folder.
    SetUndoFolder(nullptr);
}

}  // namespace
