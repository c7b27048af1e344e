// brisalo swatches OUT.bmp [PROGRAM_DIR]: one stroke of every painting tool, on white and on a
// mid-grey layer, so a painter can judge the media at a glance.  With the program directory the
// papers and medium textures of its paper folder are used; without it the media paint bare.
#include "tools/brisalo/cmd_swatches.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "document/compose.h"
#include "document/document_hooks.h"
#include "document/layer_list.h"
#include "paint/canvas_hooks.h"
#include "paint/canvas_input.h"
#include "paint/stamp.h"
#include "paint/textures.h"
#include "paint/tool_settings.h"
#include "paint/tool_state.h"
#include "raster/block_ops.h"
#include "raster/bmp_file.h"

namespace {

using namespace paint;

constexpr int32_t kWidth = 1240, kRowHeight = 64, kHalf = 620;

struct Row {
    const char* name;
    int command;          // the tool button
    double size;
    Colour colour;
    bool stripes;         // needs paint under it to work on
    int passes = 1;       // tools that work a little per dab are scrubbed over a few times
};

const Row kRows[] = {
    {"Brush", kCmdBrush, 14, 0x1F3F9F, false},
    {"Airbrush", kCmdAirbrush, 24, 0xB0202A, false},
    {"Pencil", kCmdPencil, 3, 0x202020, false},
    {"Charcoal", kCmdCharcoal, 10, 0x181818, false},
    {"Chalk", kCmdChalk, 12, 0xE8C040, false},
    {"Marker", kCmdMarker, 10, 0x20A050, false},
    {"Paint tube", kCmdPaintTube, 14, 0xC05010, false},
    {"Oil paint brush", kCmdOilBrush, 20, 0x3A6EA8, false},
    {"Big paint brush", kCmdBigBrush, 40, 0x8A2BB0, false},
    {"Big wet oil-paint brush", kCmdBigWet, 40, 0xD0A020, true},
    {"Big transparent brush", kCmdBigTransparent, 40, 0x1070C0, false},
    {"Big thick oil-paint brush", kCmdBigThick, 40, 0x20804A, false},
    {"Watercolour brush", kCmdWatercolour, 14, 0x2060D0, true},
    {"Blur", kCmdBlur, 16, 0, true, 6},
    {"Sharpen", kCmdSharpen, 16, 0, true, 2},
    {"Highlighter", kCmdHighlighter, 16, 0, true, 3},
    {"Darkener", kCmdDarkener, 16, 0, true, 3},
    {"Clone pen", kCmdClone, 16, 0, true},
    {"Eraser", kCmdEraser, 16, 0, true},
    {"Red-eye removal", kCmdRedEye, 16, 0xFF0000, true},
    {"Magic wand", kCmdStamp, 12, 0, false},
};

// A 1:1 view of the whole sheet.
ViewMapping SheetView(const Document* doc) { return ViewMapping{0, 0, doc->width, doc->height, 0, 0, doc->width, doc->height}; }

// A wavy path across one half of a row.
std::vector<std::pair<int32_t, int32_t>> Path(int32_t x0, int32_t y)
{
    std::vector<std::pair<int32_t, int32_t>> pts;
    for (int32_t x = x0 + 30; x <= x0 + kHalf - 40; x += 6)
        pts.emplace_back(x, y + static_cast<int32_t>(std::lround(12.0 * std::sin((x - x0) / 45.0))));
    return pts;
}

void Stroke(Document* doc, const std::vector<std::pair<int32_t, int32_t>>& pts, uint32_t keys = 0)
{
    const ViewMapping v = SheetView(doc);
    CanvasPress(v, kKeyLButton | keys, pts.front().first, pts.front().second);
    for (size_t i = 1; i < pts.size(); ++i) {
        CanvasMove(v, kKeyLButton | keys, pts[i].first, pts[i].second);
        if (CurrentTool() == kToolAirbrush || CurrentTool() == kToolPaintTube)
            CanvasTimer(kPaintRepeatTimer);
    }
    CanvasRelease(v, keys, pts.back().first, pts.back().second);
}

// Upright bars of three colours across a half row, for the tools that work on paint already there:
// the stroke crosses an edge every few pixels, so blurring, sharpening and smudging show.
void Stripes(Document* doc, int32_t x0, int32_t y)
{
    const Colour colours[3] = {0xC02020, 0xE0C030, 0x2040B0};
    Layer* l = doc->current;
    for (int i = 0; i < 21; ++i)
        BlockSet(l->pixels, x0 + 40 + i * 26 - l->props.x, y - 22 - l->props.y, 26, 44, colours[i % 3]);
}

// A small stamp strip of four coloured discs, for the magic wand.
Bitmap* DiscStrip()
{
    const int32_t side = 24;
    Bitmap* strip = NewRGBAPic(side * 4, side);
    if (!strip)
        return nullptr;
    const Colour colours[4] = {0xE04040, 0x40B040, 0x4060E0, 0xE0B020};
    for (int f = 0; f < 4; ++f)
        for (int32_t y = 0; y < side; ++y)
            for (int32_t x = 0; x < side; ++x) {
                const double dx = x + 0.5 - side / 2.0, dy = y + 0.5 - side / 2.0;
                const double r = std::sqrt(dx * dx + dy * dy);
                const int a = r > side / 2.0 ? 0 : r > side / 2.0 - 1.5 ? static_cast<int>((side / 2.0 - r) / 1.5 * 255) : 255;
                uint8_t* p = PicPixel(strip, f * side + x, y);
                p[0] = static_cast<uint8_t>(colours[f]);
                p[1] = static_cast<uint8_t>(colours[f] >> 8);
                p[2] = static_cast<uint8_t>(colours[f] >> 16);
                p[3] = static_cast<uint8_t>(a);
            }
    return strip;
}

int Fail(std::FILE* err, const std::string& reason)
{
    std::fprintf(err, "brisalo: %s\n", reason.c_str());
    return 1;
}

}  // namespace

int Swatches(const char* out, const char* programDir, std::FILE* legend, std::FILE* err)
{
    ResetDocumentHooks();
    ResetCanvasHooks();
    ResetToolSettings();
    ResetToolState();
    ResetCanvasInput();
    SetPaperFolderBase(programDir ? programDir : "");
    const int32_t rows = static_cast<int32_t>(sizeof kRows / sizeof kRows[0]);
    SetNewDocumentDefaults(kWidth, rows * kRowHeight + 20, 0, "Swatches");
    Document* doc = CreateDocument(nullptr);
    Layer* grey = doc ? NewLayer("Grey") : nullptr;
    if (!doc || !grey)
        return Fail(err, "out of memory");
    InsertLayer(doc, grey, doc->top);
    grey->pixels = NewRGBAPic(kHalf, doc->height);
    if (!grey->pixels)
        return Fail(err, "out of memory");
    grey->props.x = kHalf;
    BlockSet(grey->pixels, 0, 0, kHalf, doc->height, 0x808080);
    if (programDir)
        ChoosePaper("paper3.dat");
    if (Bitmap* strip = DiscStrip()) {
        SetStampPicture(strip, 0);
        DeletePic(strip);
    }
    for (int32_t r = 0; r < rows; ++r) {
        const Row& row = kRows[r];
        const int32_t y = 10 + r * kRowHeight + kRowHeight / 2;
        std::fprintf(legend, "row %d: %s\n", static_cast<int>(r + 1), row.name);
        for (int half = 0; half < 2; ++half) {
            SelectLayer(doc, half ? grey : doc->bottom);
            const int32_t x0 = half * kHalf;
            if (row.stripes)
                Stripes(doc, x0, y);
            ToolBoxCommand(kCmdBrush);   // a fresh selection of the row's tool each time
            ToolBoxCommand(row.command);
            SetToolSize(row.size);
            SetColours(row.colour, 0xFFFFFF);
            g_toolSettings.colourLoad = 0;   // the watercolour brush smudges what is there
            g_toolSettings.eraseToTransparency = half;
            if (row.command == kCmdClone)
                Stroke(doc, {{x0 + 60, y}, {x0 + 60, y}}, kKeyControl);   // source on the red band
            for (int pass = 0; pass < row.passes; ++pass)
                Stroke(doc, Path(x0, y));
        }
    }
    RefreshDocumentRect(doc, nullptr);
    const int ok = PT_PutBITMAPFile(doc->composite, out);
    CloseDocument(doc);
    ReleaseStamp();
    ReleaseTextures();
    if (!ok)
        return Fail(err, std::string("cannot write ") + out);
    return 0;
}
