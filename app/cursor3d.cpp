/*
 * Builds and places the program's own cursor over the canvas. UpdateOwnCursor checks the option,
 * the tutorial state and OverCanvas, then calls Show or hides the cursor. Show rebuilds the
 * picture only when the tool's cursor name or the tip's screen size or angle differ from `built`.
 * It then moves the cursor and repaints the union of its old and new areas. Tool pictures are read
 * once into `pictures` and kept until ReleaseOwnCursor, and `current` holds the built picture.
 */
#include "app/cursor3d.h"

#include <map>
#include <string>

#include "app/app.h"
#include "app/document_desk.h"
#include "app/document_window.h"
#include "app/own_cursor.h"
#include "app/workspace.h"
#include "paint/canvas_hooks.h"
#include "paint/canvas_input.h"
#include "paint/stroke.h"
#include "paint/tool_ids.h"
#include "paint/tool_state.h"
#include "paint/tool_table.h"
#include "raster/cursor_image.h"
#include "widgets/layers.h"
#include "widgets/message_box.h"
#include "widgets/widget.h"

namespace app {
namespace {

struct CursorPicture {
    Bitmap* image = nullptr;
    platform::Point hot;
};
// The tools' cursor pictures, read once each.
std::map<std::string, CursorPicture> pictures;

// What the shown cursor was built from; a change of any of these builds it anew.
struct Key {
    std::string name;
    int32_t width = 0, height = 0, angle = 0;
    bool operator==(const Key&) const = default;
};
Key built;
OwnCursorPicture current;
bool shown = false;

const CursorPicture& PictureOf(const char* name)
{
    auto it = pictures.find(name);
    if (it != pictures.end())
        return it->second;
    CursorPicture p;
    // A failed load is stored too, as a null image, so a missing file is not read again.
    p.image = LoadCursorImage((ProgramDir() + "cursor\\" + name + ".ncr").c_str(), &p.hot.x, &p.hot.y);
    return pictures[name] = p;
}

// The tip on the screen for the current tool, in pixels; 0 for a tool that paints no tip.
void TipOnScreen(int zoomPercent, int32_t* w, int32_t* h, int32_t* angle)
{
    *w = *h = *angle = 0;
    const int32_t tool = paint::CurrentTool();
    // Tools that paint neither media segments nor bristles, the stamp, and a state with no tip all
    // get a zero-sized outline.
    if (!(paint::PaintsMediaSegments(tool) || paint::PaintsBristles(tool)) || tool == paint::kToolStamp || !paint::g_dab.tip)
        return;
    // Screen radius is tip radius × scale × zoom. Radius 10 at 200% gives 20, so width 40, and
    // roundness 0.5 makes the height 20. The angle is turned from radians to whole degrees.
    const double radius = paint::g_dab.tip->radius * paint::g_dab.tipScale * zoomPercent / 100.0;
    *w = static_cast<int32_t>(2 * radius + 0.5);
    *h = static_cast<int32_t>(2 * radius * paint::g_options.shape.roundness + 0.5);
    *angle = static_cast<int32_t>(paint::g_options.shape.angle * 180.0 / 3.14159265358979323846 + 0.5);
}

platform::Rect CursorRect(const OwnCursor& c)
{
    if (!c.image)
        return {};
    // The picture's top-left is the pointer position minus the hot spot.
    const int32_t x = c.position.x - c.hotSpot.x, y = c.position.y - c.hotSpot.y;
    return {x, y, x + c.image->width, y + c.image->height};
}

// Over the canvas of the current picture, with nothing of the interface in between.
bool OverCanvas(platform::Point p)
{
    DocWindow* w = ActiveDocumentWindow();
    // Any dialog, popup or message box, or a mouse capture not taken by a stroke, leaves the
    // system pointer in use.
    if (!w || !w->Shown() || w->Minimised() || widgets::CurrentDialog() || widgets::CurrentPopup() ||
        widgets::MessageBoxActive() || (widgets::CaptureHeld() && !paint::StrokeInProgress()))
        return false;
    // A desk child at the point lies over the canvas there.
    if (Desk() && Desk()->ChildAt(p))
        return false;
    const ViewMapping m = w->Mapping();
    // The point must be inside both the visible picture area and the window's client area.
    return platform::Intersect(ViewRect(m), DocumentClientRect(w->AbsoluteRect())).Contains(p);
}

void Show(platform::Point p)
{
    DocWindow* w = ActiveDocumentWindow();
    const char* name = paint::ToolCursor(paint::CurrentTool());
    Key key;
    key.name = name ? name : "";
    TipOnScreen(w ? ZoomPercent(w->View().zoom) : 100, &key.width, &key.height, &key.angle);
    // A rebuild also happens when the last build produced no image.
    if (!(key == built) || !current.image) {
        DeletePic(current.image);
        // With no cursor name the picture is built from a null image.
        const CursorPicture& tool = name ? PictureOf(name) : CursorPicture{};
        current = MakeOwnCursor(tool.image, tool.hot, key.width, key.height, key.angle);
        built = key;
    }
    // The old area is taken only while a cursor is shown, so the first show repaints just the new
    // area.
    const platform::Rect before = shown ? CursorRect(CurrentOwnCursor()) : platform::Rect{};
    SetOwnCursor(current.image, current.hotSpot, p);
    shown = current.image != nullptr;
    // The system pointer is hidden while the own cursor is up, and the arrow comes back when no
    // picture was built.
    SetCursor(shown ? nullptr : LoadCursor(nullptr, IDC_ARROW));
    const platform::Rect after = CursorRect(CurrentOwnCursor());
    const platform::Rect area = before.Empty() ? after : platform::Union(before, after);
    if (!area.Empty())
        RefreshScreen(&area);
}

}  // namespace

void UpdateOwnCursor(POINT pt)
{
    const platform::Point p{pt.x, pt.y};
    if (options.cursor3d && !tutorialPlaying && OverCanvas(p))
        Show(p);
    else
        HideOwnCursor();
}

void OwnCursorFeedback(int event, int32_t, int32_t, int)
{
    // Hide events, and events arriving with no own cursor on screen, change nothing.
    if (event == paint::kFeedbackHide || !shown)
        return;
    // the tip may have changed with the pressure: the cursor is built again where it is
    POINT pt;
    if (GetCursorPos(&pt) && mainWindow && ScreenToClient(mainWindow, &pt))
        UpdateOwnCursor(pt);
}

void HideOwnCursor()
{
    if (!shown)
        return;
    const platform::Rect before = CursorRect(CurrentOwnCursor());
    // The old area is read before the cursor is cleared, so it can be repainted afterwards.
    SetOwnCursor(nullptr, {}, {});
    shown = false;
    RefreshScreen(&before);
}

void ReleaseOwnCursor()
{
    // Hiding reads the shown picture's size, so it must run before the pictures are deleted.
    HideOwnCursor();
    DeletePic(current.image);
    current = {};
    built = {};
    for (auto& [name, p] : pictures)
        DeletePic(p.image);
    pictures.clear();
}

}  // namespace app
