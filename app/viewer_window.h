// The viewer: a small tool window with the whole current picture in miniature and a frame around
// the part its document window shows.  Pressing in the miniature moves the view there and dragging
// the frame scrolls the picture.  It redraws whenever the picture or the view changes on screen.
//
// It opens where "viewerorg" says when "vieweropen" is set (hidden the first time), and writes both
// back when it is closed and at the end.
#pragma once
#include <cstdint>

#include "app/box_places.h"
#include "document/document.h"
#include "widgets/container.h"
#include "widgets/tool_window.h"

namespace app {

constexpr BoxPlace kViewerPlace{"viewerorg", "vieweropen", {780, 470}};
constexpr int32_t kViewerWidth = 216;
constexpr int32_t kViewerHeight = 20 + 8 + 150 + 8;

// The miniature of a canvas of w × h inside a box of the given size: scaled to fit, centred
// (relative to the box's top-left).
platform::Rect MiniatureRect(int32_t canvasWidth, int32_t canvasHeight, const platform::Rect& box);
// The picture rectangle a miniature rectangle stands for, and back (integer scaling, as drawn).
platform::Rect MiniatureToPicture(const platform::Rect& mini, const platform::Rect& miniature, int32_t canvasWidth,
                                  int32_t canvasHeight);
platform::Rect PictureToMiniature(const platform::Rect& picture, const platform::Rect& miniature,
                                  int32_t canvasWidth, int32_t canvasHeight);

class ViewerWindow : public widgets::ToolWindow {
public:
    explicit ViewerWindow(const BoxState& state);

    // Main-window rectangle of the miniature for the current picture, and of the frame in it.
    platform::Rect Miniature();
    platform::Rect ViewFrame();

    int LButtonDown(void* window, uintptr_t wParam, intptr_t lParam) override;
    int LButtonUp(void* window, uintptr_t wParam, intptr_t lParam) override;
    int MouseMove(void* window, uintptr_t wParam, intptr_t lParam) override;
    void Draw(Bitmap* screen, const platform::Rect& clip) override;
    void Closed() override;
    BoxState CurrentState();

private:
    // Centres the active window's view on the picture point under p.
    void ScrollToward(platform::Point p);
    bool dragging_ = false;
};

ViewerWindow* CreateViewer(widgets::Container* desk, int32_t screenWidth, int32_t screenHeight);
void ReleaseViewer();
void ToggleViewer();
bool ViewerShown();
// A screen rectangle changed: the viewer redraws when it shows.
void ViewerNoteChange();

}  // namespace app
