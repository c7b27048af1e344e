/*
 * Tests how pictures are prepared for the clipboard. Copying the selection takes the current
 * layer's pixels, with each alpha limited by the selection coverage and clipped to where the layer
 * lies. The private format is a 40-byte header followed by 32-bit rows. It comes back byte for
 * byte, and short or malformed blocks are refused. The bitmap for other programs is flattened onto
 * a backdrop colour and reads back opaque. Clearing a cut is one undo record, separate from the
 * selection's own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "document/layer_list.h"
#include "raster/bmp_file.h"
#include "select/clipboard_data.h"
#include "select/place_image.h"
#include "select_fixture.h"

namespace {

using ClipboardData = SelectTest;

// A 10 × 6 canvas whose current layer at (1, 1), 6 × 4, is half-transparent green.
Layer* GreenLayer(Document* doc)
{
    // The layer is inserted and made current, so copying and clearing act on its pixels, which
    // have alpha 128.
    Layer* l = SolidLayer("paint", 1, 1, 6, 4, 0x8000FF00);
    InsertLayer(doc, l, doc->top);
    SelectLayer(doc, l);
    return l;
}

TEST_F(ClipboardData, CopyTakesTheSelectedPixelsWithTheSmallerAlpha)
{
    Document* doc = Blank(10, 6);
    GreenLayer(doc);
    const uint8_t coverage[3 * 2] = {255, 40, 0, 200, 255, 255};
    // The record is 3 × 2 at (0, 1), and its left column lies left of the layer at x 1. Copy pixel
    // (0, 0) is therefore picture (1, 1), with coverage 40.
    ASSERT_EQ(SetSelectionRecord(doc, 0, 1, 3, 2, coverage), 1);
    Rect area;
    Bitmap* copy = CopySelectedPixels(doc, &area);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(area, (Rect{1, 1, 3, 3}));        // the selection met with the layer
    EXPECT_EQ(Argb(copy, 0, 0), 0x2800FF00u);   // coverage 40 below the layer's 128
    EXPECT_EQ(Argb(copy, 1, 0), 0u);            // not selected
    EXPECT_EQ(Argb(copy, 0, 1), 0x8000FF00u);   // the layer's 128 below full coverage
    EXPECT_EQ(Argb(copy, 1, 1), 0x8000FF00u);
    DeletePic(copy);

    // A 1 × 1 selection at (0, 0) lies wholly outside the layer.
    ASSERT_EQ(SetSelectionRecord(doc, 0, 0, 1, 1, coverage), 1);
    EXPECT_EQ(CopySelectedPixels(doc, &area), nullptr);   // no layer pixel under the selection
    EXPECT_TRUE(area.Empty());
}

TEST_F(ClipboardData, PrivatePicturesComeBackExactlyAndDamagedOnesAreRefused)
{
    Bitmap* pic = NewRGBAPic(3, 2);
    SetArgb(pic, 0, 0, 0x80112233);
    SetArgb(pic, 2, 1, 0xFF445566);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(PackPrivatePicture(pic, &bytes));
    // 40 header bytes plus 3 pixels × 4 bytes × 2 rows makes 64.
    ASSERT_EQ(bytes.size(), 40u + 3 * 4 * 2);
    Bitmap* back = UnpackPrivatePicture(bytes.data(), bytes.size());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::memcmp(back->bits, pic->bits, PicBytes(pic)), 0);
    DeletePic(back);

    EXPECT_EQ(UnpackPrivatePicture(bytes.data(), bytes.size() - 1), nullptr);   // shorter than it claims
    EXPECT_EQ(UnpackPrivatePicture(bytes.data(), 39), nullptr);
    std::vector<uint8_t> huge = bytes;
    huge[4] = 0xFF, huge[5] = 0xFF, huge[6] = 0xFF, huge[7] = 0x7F;   // absurd width
    EXPECT_EQ(UnpackPrivatePicture(huge.data(), huge.size()), nullptr);
    std::vector<uint8_t> wrongDepth = bytes;
    // Byte 14 is the low byte of the bit-count field, and a 24 there is refused.
    wrongDepth[14] = 24;
    EXPECT_EQ(UnpackPrivatePicture(wrongDepth.data(), wrongDepth.size()), nullptr);

    // Top-down rows (a negative height) are read the right way up.
    std::vector<uint8_t> topDown = bytes;
    // The rows are rewritten with picture row 0 first, so reading them top-down must put
    // 0x80112233 back at the top left.
    const int32_t minus2 = -2;
    std::memcpy(&topDown[8], &minus2, 4);
    std::memcpy(&topDown[40], PicRow(pic, 0), 12);
    std::memcpy(&topDown[52], PicRow(pic, 1), 12);
    back = UnpackPrivatePicture(topDown.data(), topDown.size());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Argb(back, 0, 0), 0x80112233u);
    DeletePic(back);
    DeletePic(pic);
}

TEST_F(ClipboardData, OtherProgramsGetThePictureOverTheBackdropAndGiveOpaquePictures)
{
    Bitmap* pic = NewRGBAPic(2, 1);
    SetArgb(pic, 0, 0, 0xFF0000FF);   // opaque blue, and a transparent pixel
    std::vector<uint8_t> dib;
    // The transparent pixel becomes the 0xC0C0C0 backdrop, and the opaque blue is kept.
    ASSERT_TRUE(PackOpaqueDib(pic, 0xC0C0C0, &dib));
    Bitmap* rgb = DIBHandletoRGBDIB(dib.data(), dib.size());
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->bitsPerPixel, 24);
    EXPECT_EQ(Rgb(rgb, 0, 0), 0x0000FFu);
    EXPECT_EQ(Rgb(rgb, 1, 0), 0xC0C0C0u);
    DeletePic(rgb);

    Bitmap* foreign = UnpackForeignDib(dib.data(), dib.size());
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(foreign->bitsPerPixel, 32);
    // Read back, the backdrop pixel is fully opaque grey, so the transparency does not return.
    EXPECT_EQ(Argb(foreign, 1, 0), 0xFFC0C0C0u);
    DeletePic(foreign);
    EXPECT_EQ(UnpackForeignDib(dib.data(), 20), nullptr);
    DeletePic(pic);
}

TEST_F(ClipboardData, ClearingACutIsOneUndoableChange)
{
    Document* doc = Blank(10, 6);
    Layer* l = GreenLayer(doc);
    SetArgb(l->pixels, 0, 0, 0xFF00FF00);
    const uint8_t coverage[2] = {255, 128};
    ASSERT_EQ(SetSelectionRecord(doc, 1, 1, 2, 1, coverage), 1);
    // Cleared first, so the check below shows that clearing marks the document changed.
    doc->modified = 0;
    ASSERT_EQ(ClearSelectedPixels(doc, Rect{1, 1, 3, 2}), 1);
    EXPECT_EQ(Argb(l->pixels, 0, 0), 0u);
    // Coverage 128 leaves the alpha scaled by 255 − 128 = 127, so 128 × 127 / 255 gives 63.
    EXPECT_EQ(Argb(l->pixels, 1, 0) >> 24, 0x80u * 127 / 255);
    EXPECT_EQ(Argb(l->pixels, 2, 0), 0x8000FF00u);
    EXPECT_EQ(doc->modified, 1u);
    ASSERT_EQ(Undo(doc), 1);
    EXPECT_EQ(Argb(l->pixels, 0, 0), 0xFF00FF00u);
    EXPECT_EQ(Argb(l->pixels, 1, 0), 0x8000FF00u);
    // The clear was its own record, so this second undo removes the selection.
    ASSERT_EQ(Undo(doc), 1);   // then the selection
    EXPECT_FALSE(HasSelection(doc));
}

}  // namespace
