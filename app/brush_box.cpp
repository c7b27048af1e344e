/*
 * Builds the brush tool box: a grid of PresetCell widgets over the caller's preset array, each
 * showing a thumbnail from DrawPresetThumbnail and the preset's rounded size. A left click fires
 * command 1100 + index. BrushPresetCommand then applies that preset, stores the index as the
 * current tool's head number, passes the encoded record to the tutorial hooks and syncs the boxes.
 * A right click calls Keep, which stores the current brush in that cell. Sync reads the current
 * tool's head number to decide the framed cell, and Learn copies option-panel changes back into
 * that preset. The file-level presetSet pointer lets the commands and hints work on the same array
 * as the box.
 */
#include "app/brush_box.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/box_commands.h"
#include "app/tool_boxes.h"
#include "document/tutorial_hooks.h"
#include "paint/tips.h"
#include "paint/tool_settings.h"
#include "paint/tool_state.h"
#include "paint/tool_table.h"
#include "platform/text.h"
#include "raster/block_ops.h"
#include "widgets/messages.h"
#include "widgets/skin.h"

namespace app {
namespace {

constexpr int kColumns = 6;
constexpr int32_t kCell = 34, kThumb = 30, kMargin = 6, kTop = widgets::kTitleBarHeight + 5;
constexpr int32_t kWidth = 2 * kMargin + kColumns * kCell;
// Rows come from integer division: 24 presets in 6 columns give 4 rows of 34 pixels below the
// title area.
constexpr int32_t kHeight = kTop + (kBrushPresetCount / kColumns) * kCell + 5;
constexpr Colour kPaper = 0xFBFAF7, kInk = 0x1F2A3A, kRim = 0xC3CAD3, kLit = 0x2F6FB2;

// Set by SetBrushPresets, which the BrushBox constructor calls. Hints and BrushPresetCommand do
// nothing with it while it is null.
paint::BrushPreset* presetSet = nullptr;

bool Same(const paint::BrushPreset& a, const paint::BrushPreset& b)
{
    auto near = [](double x, double y) { return std::fabs(x - y) < 1e-6; };
    // Doubles match within 1e-6. Angles are compared modulo 360, so 10 and 370 count as equal, and
    // the +720 keeps fmod's argument positive for differences down to −720. Strength must match
    // exactly, and the spare bytes are not compared.
    return near(a.size, b.size) && near(a.roundness, b.roundness) && near(std::fmod(a.angle - b.angle + 720.0, 360.0), 0.0) &&
           near(a.blur, b.blur) && near(a.step, b.step) && a.strength == b.strength;
}

// The place of a command, or -1.
int PresetOf(int command)
{
    const int n = command - kCmdFirstBrushPreset;
    // Worked: 1105 gives 5; 1124 (1100 + 24) is past the last place and gives −1.
    return n >= 0 && n < kBrushPresetCount ? n : -1;
}

bool ToolHasBrushes(int32_t tool)
{
    const paint::ToolInfo* info = paint::FindTool(tool);
    // Only a tool the table knows and whose headKey is non-zero counts as having brushes.
    return info && info->headKey;
}

// One place: the dab of its preset with the size in its corner, framed when in use.
class PresetCell : public virtual widgets::Widget {
public:
    PresetCell(const widgets::Rect& r, BrushBox* box, int index) : Widget(r), box_(box), index_(index)
    {
        font_ = platform::NewFont("Arial", 11, false);
    }
    ~PresetCell() override { platform::DeleteFont(font_); }

    int LButtonDown(void*, uintptr_t, intptr_t lParam) override
    {
        // A press only takes the mouse capture; the command fires on release, so dragging off the
        // cell before letting go cancels it.
        if (!Shown() || !Under(lParam) || !MayAct() || !AcquireCapture())
            return 0;
        return 1;
    }
    int LButtonUp(void*, uintptr_t, intptr_t lParam) override
    {
        if (!HoldsCapture())
            return 0;
        ReleaseCapture();
        if (Under(lParam))
            FireCommand(kCmdFirstBrushPreset + index_);
        return 1;
    }
    int RButtonDown(void*, uintptr_t, intptr_t lParam) override
    {
        if (!Shown() || !Under(lParam) || !MayAct())
            return 0;
        box_->Keep(index_);
        return 1;
    }
    // Moves are swallowed while this cell holds the capture, or while the pointer is over it.
    int MouseMove(void*, uintptr_t, intptr_t lParam) override { return HoldsCapture() || (Shown() && Under(lParam)) ? 1 : 0; }
    const char* HintAt(widgets::Point p) override
    {
        if (!Shown() || !AbsoluteRect().Contains(p) || !presetSet)
            return nullptr;
        // The text is kept in hint_ so the returned pointer stays valid after the call, until the
        // next hint from this cell.
        hint_ = BrushPresetName(presetSet[index_]) + "  (right-click: keep the current brush here)";
        return hint_.c_str();
    }
    void Draw(Bitmap* screen, const widgets::Rect& clip) override
    {
        const widgets::Rect a = AbsoluteRect();
        if (platform::Intersect(clip, a).Empty())
            return;
        const bool lit = box_->Selected() == index_;
        widgets::FillBox(screen, clip, a, lit ? kLit : kRim);
        widgets::FillBox(screen, clip, {a.left + 1, a.top + 1, a.right - 1, a.bottom - 1}, lit ? 0xFFFFFF : kPaper);
        const Bitmap* thumb = box_->Thumbnail(index_);
        if (thumb)
            widgets::DrawPic(screen, clip, a.left + (a.Width() - thumb->width) / 2, a.top + (a.Height() - thumb->height) / 2,
                             thumb);
        if (font_ && presetSet) {
            char size[8];
            const int n = std::snprintf(size, sizeof size, "%d", static_cast<int>(std::lround(presetSet[index_].size)));
            const int32_t w = platform::TextWidth(font_, size, n), h = platform::TextHeight(font_);
            // the size has a rim of the cell's paper, so that it reads over a large dab too
            const platform::Rect inside = platform::Intersect(clip, a);
            const int32_t x = a.right - w - 3, y = a.bottom - h - 1;
            // The size is painted in the paper colour at the eight one-pixel offsets and then in
            // ink on top, which gives the halo the comment above describes.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx || dy)
                        platform::PaintText(screen, inside, x + dx, y + dy, size, n, font_, lit ? 0xFFFFFF : kPaper);
            platform::PaintText(screen, inside, x, y, size, n, font_, lit ? kLit : 0x5A6470);
        }
    }

private:
    BrushBox* box_;
    int index_;
    platform::Font* font_ = nullptr;
    std::string hint_;
};

}  // namespace

Bitmap* DrawPresetThumbnail(const paint::BrushPreset& preset, int32_t side)
{
    // Null is returned only when the bitmap cannot be made; a tip that fails to build, or is
    // empty, leaves a plain paper square.
    Bitmap* b = NewRGBPic(side, side);
    if (!b)
        return nullptr;
    BlockSet(b, 0, 0, side, side, kPaper);
    paint::TipShape shape;
    shape.roundness = preset.roundness;
    // The preset stores degrees, while TipShape takes radians.
    shape.angle = preset.angle * 3.14159265358979323846 / 180.0;
    shape.blur = preset.blur;
    shape.step = preset.step;
    paint::Tip tip;
    // The size goes through the head index and then the head's radius, so the thumbnail shows the
    // head the engine would use rather than the raw size.
    if (!paint::BuildEllipticalTip(paint::HeadRadius(paint::HeadIndexForSize(preset.size)), shape, &tip) || tip.Empty())
        return b;
    // a large dab is shrunk to fit, each picture pixel the mean of the tip cells it covers
    const int32_t room = side - 4;
    // Worked: the box passes side 28, so room is 24. A 60-pixel tip gives scale 2.5 and a 24 × 24
    // picture, while a tip within 24 keeps scale 1 and is drawn at full size.
    const double scale = std::max(1.0, std::max(tip.width, tip.height) / double(room));
    const int32_t w = static_cast<int32_t>(std::ceil(tip.width / scale)), h = static_cast<int32_t>(std::ceil(tip.height / scale));
    const int32_t left = (side - w) / 2, top = (side - h) / 2;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            int64_t sum = 0, cells = 0;
            // Each picture pixel averages the tip cells from floor(y * scale) up to but not
            // including floor((y + 1) * scale), capped at the tip's size. At scale 2.5, pixel 1
            // covers tip rows 2 to 4.
            for (int32_t ty = static_cast<int32_t>(y * scale); ty < std::min<int32_t>(tip.height, static_cast<int32_t>((y + 1) * scale)); ++ty)
                for (int32_t tx = static_cast<int32_t>(x * scale); tx < std::min<int32_t>(tip.width, static_cast<int32_t>((x + 1) * scale)); ++tx) {
                    sum += tip.At(tx, ty);
                    ++cells;
                }
            // A pixel whose range holds no tip cells keeps the paper colour.
            if (!cells)
                continue;
            // The mean tip value is scaled by strength / 255. Worked: a mean of 200 at strength 96
            // gives 200 * 96 / 255 = 75.
            const int cover = static_cast<int>(sum / cells * static_cast<int64_t>(preset.strength) / 255);
            uint8_t* p = PicPixel(b, left + x, top + y);
            for (int i = 0; i < 3; ++i) {
                const int ink = (kInk >> (8 * i)) & 255;
                // Each channel moves from the paper towards kInk by cover / 255; channel i takes
                // byte i of kInk, counting from the lowest byte.
                p[i] = static_cast<uint8_t>(p[i] + (ink - p[i]) * cover / 255);
            }
        }
    return b;
}

BrushBox::BrushBox(const BoxState& state, paint::BrushPreset* presets)
    : Widget(Frame(state, kWidth, kHeight)), ToolBox(kBrushBoxPlace, state, kWidth, kHeight, "Brushes"), presets_(presets)
{
    SetBrushPresets(presets);
    for (int i = 0; i < kBrushPresetCount; ++i) {
        const int32_t x = kMargin + (i % kColumns) * kCell, y = kTop + (i / kColumns) * kCell;
        cells_[i] = new PresetCell({x + 1, y + 1, x + kCell - 1, y + kCell - 1}, this, i);
        AddChild(cells_[i]);
        // Thumbnails are two pixels smaller than kThumb, so 28 × 28.
        thumbnails_[i] = DrawPresetThumbnail(presets_[i], kThumb - 2);
    }
    // Frames the cell of the tool that is current when the box is built.
    Sync();
}

BrushBox::~BrushBox()
{
    // The box deletes the thumbnails it drew; the cells are not deleted here.
    for (Bitmap*& b : thumbnails_)
        DeletePic(b);
}

widgets::Rect BrushBox::Cell(int index) { return cells_[index]->AbsoluteRect(); }

void BrushBox::Refresh(int index)
{
    DeletePic(thumbnails_[index]);
    thumbnails_[index] = DrawPresetThumbnail(presets_[index], kThumb - 2);
    cells_[index]->Invalidate();
}

void BrushBox::Sync()
{
    const int32_t tool = paint::CurrentTool();
    int now = -1;
    if (ToolHasBrushes(tool)) {
        // A head number outside 0..kBrushPresetCount − 1 counts as no framed cell.
        now = paint::BrushHeadNumber(tool);
        if (now < 0 || now >= kBrushPresetCount)
            now = -1;
    }
    // Only on a change are the old and new cells redrawn, so repeated calls cost nothing.
    if (now != selected_) {
        if (selected_ >= 0)
            cells_[selected_]->Invalidate();
        selected_ = now;
        if (selected_ >= 0)
            cells_[selected_]->Invalidate();
    }
}

void BrushBox::Learn()
{
    // what the option panel changed stays with the brush (not what a lesson sets while it plays)
    Sync();
    // Does nothing when no cell is framed or while a tutorial plays.
    if (selected_ < 0 || g_tutorialHooks.playing())
        return;
    const paint::BrushPreset current = paint::CurrentBrushPreset();
    // Same keeps a change below the tolerance from rewriting the preset and redrawing its
    // thumbnail.
    if (Same(current, presets_[selected_]))
        return;
    const paint::BrushPreset kept = presets_[selected_];
    presets_[selected_] = current;
    // The place keeps its own spare bytes; only the brush values come from the current brush.
    std::copy(kept.spare, kept.spare + 4, presets_[selected_].spare);
    Refresh(selected_);
}

void BrushBox::Keep(int index)
{
    if (index < 0 || index >= kBrushPresetCount)
        return;
    // Unlike Learn, Keep replaces the whole preset, spare bytes included.
    presets_[index] = paint::CurrentBrushPreset();
    Refresh(index);
    const int32_t tool = paint::CurrentTool();
    // The tool then points at this place, and the following Sync frames it.
    if (ToolHasBrushes(tool))
        paint::SetBrushHeadNumber(tool, index);
    Sync();
}

void SetBrushPresets(paint::BrushPreset* presets) { presetSet = presets; }

int BrushPresetCommand(int command, intptr_t)
{
    const int n = command - kCmdFirstBrushPreset;
    // The whole range 1100..1300 is taken; a number past the preset count, or a call before the
    // set exists, returns 1 and does nothing.
    if (n < 0 || command > kCmdLastBrushPreset)
        return 0;
    if (!presetSet || n >= kBrushPresetCount)
        return 1;
    const paint::BrushPreset& preset = presetSet[n];
    paint::ApplyBrushPreset(preset);
    const int32_t tool = paint::CurrentTool();
    if (ToolHasBrushes(tool))
        paint::SetBrushHeadNumber(tool, n);
    uint8_t record[paint::kBrushPresetBytes];
    paint::EncodeBrushPreset(preset, record);
    // The tutorial gets the same encoded record that the preset file stores.
    g_tutorialHooks.brushPreset(record);
    SyncToolBoxes();
    return 1;
}

void SelectToolBrush(int32_t, int command)
{
    const int n = PresetOf(command);
    // No tutorial record is made and the head number is not stored, because the engine chose the
    // head itself.
    if (presetSet && n >= 0)
        paint::ApplyBrushPreset(presetSet[n]);
    // The framed cell is updated only when the brush box exists.
    if (BrushBox* brushes = Brushes())
        brushes->Sync();
}

}  // namespace app
