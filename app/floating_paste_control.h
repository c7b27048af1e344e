// The control that shows a floating paste over its document's canvas: the picture at its place and
// zoom inside a dashed frame, and a bar of buttons beside it (turn a quarter, mirror left-right and
// top-bottom, real size, size with handles, drop).  Dragging the picture moves it; in size mode the
// eight handles on its frame size it (the corners keep its proportions unless Shift is held).  A
// press on the canvas away from it drops it into the layer.
//
// The control belongs to the selection desk, which makes it when a paste starts and deletes it when
// the paste ends.  It is a control of the toolkit, drawn by the document window over the canvas and
// offered the mouse before the canvas; its rectangle follows the picture whenever the view or the
// picture changes.
#pragma once
#include "document/document.h"
#include "widgets/widget.h"

namespace app {

class DocWindow;

// Commands of the bar's buttons (handled by the control itself).
enum : int {
    kCmdPasteTurn = -201,
    kCmdPasteMirrorLeftRight = -202,
    kCmdPasteMirrorTopBottom = -203,
    kCmdPasteRealSize = -204,
    kCmdPasteSize = -205,
    kCmdPasteDrop = -206,
};

class FloatingPasteControl : public widgets::Widget {
public:
    explicit FloatingPasteControl(Document* doc);
    ~FloatingPasteControl() override;

    Document* Doc() const { return doc_; }
    // Places the control (and its bar) where its picture is shown now, and asks for both the old and
    // the new place to be redrawn.
    void Relayout();
    bool Sizing() const { return sizing_; }

    bool HitTest(widgets::Point p) override;
    int Command(int code, int param) override;
    int LButtonDown(void* window, uintptr_t wParam, intptr_t lParam) override;
    int LButtonUp(void* window, uintptr_t wParam, intptr_t lParam) override;
    int MouseMove(void* window, uintptr_t wParam, intptr_t lParam) override;
    void Draw(Bitmap* screen, const widgets::Rect& clip) override;

    // The picture's place on the screen, and the canvas view it lies in.
    widgets::Rect PictureRect() const { return picture_; }
    widgets::Rect ViewArea() const { return view_; }

private:
    static constexpr int kButtons = 6;
    // -1 none; 0..7 the handles clockwise from the top-left corner
    int HandleAt(widgets::Point p) const;
    widgets::Rect HandleRect(int handle) const;
    void DragTo(widgets::Point p, bool keepProportions);

    Document* doc_;
    widgets::Widget* buttons_[kButtons] = {};
    widgets::Rect picture_, bar_, view_;
    bool sizing_ = false;
    enum class Drag { kNone, kMove, kHandle } drag_ = Drag::kNone;
    int handle_ = -1;
    widgets::Point grab_;
    Rect startRect_;   // the picture's canvas rectangle when the drag began
};

}  // namespace app
