/*
 * Lays out dialogs. AddConfirmButtons places OK and Cancel in fixed 88 × 28 slots measured from
 * the dialog's own bottom-right corner. The placement functions return screen rectangles and use
 * 1024 × 768 when there is no host.
 */
#include "widgets/dialog_frame.h"

#include <algorithm>

#include "platform/window_host.h"
#include "widgets/messages.h"

namespace widgets {

ConfirmButtons AddConfirmButtons(Container* dialog, const char* okHint, const char* cancelHint)
{
    const Rect r = dialog->GetRect();
    const int32_t w = r.Width(), h = r.Height();
    ConfirmButtons b;
    // A 400 × 300 dialog gets OK at x 200..288 and Cancel at x 300..388, both on rows 260..288.
    b.ok = new ImageButton({w - 200, h - 40, w - 112, h - 12}, "msgyes.img", "msgyesd.img", nullptr, "OK",
                           kCmdConfirm, okHint);
    b.cancel = new ImageButton({w - 100, h - 40, w - 12, h - 12}, "msgc.img", "msgcd.img", nullptr, "Cancel",
                               kCmdCancel, cancelHint);
    dialog->AddChild(b.ok);
    dialog->AddChild(b.cancel);
    return b;
}

Rect CentredIn(int32_t w, int32_t h, int32_t areaWidth, int32_t areaHeight)
{
    // Clamped at 0, so a rectangle larger than the area starts at the area's top-left corner and
    // overflows to the right and down.
    const int32_t x = std::max(0, (areaWidth - w) / 2), y = std::max(0, (areaHeight - h) / 2);
    return {x, y, x + w, y + h};
}

int32_t ScreenWidthOrDefault() { return platform::Host() ? platform::Host()->ScreenWidth() : 1024; }
int32_t ScreenHeightOrDefault() { return platform::Host() ? platform::Host()->ScreenHeight() : 768; }

Rect RightOfTheMiddle(int32_t w, int32_t h)
{
    const int32_t sw = ScreenWidthOrDefault(), sh = ScreenHeightOrDefault();
    // x is 60 pixels right of the centre unless that leaves less than 20 pixels on the right. On a
    // 1024-wide screen a 300-wide box goes to 572 and a 500-wide box to 504.
    const int32_t x = std::max(0, std::min(sw - w - 20, sw / 2 + 60)), y = std::max(0, (sh - h) / 2);
    return {x, y, x + w, y + h};
}

Rect CentredOnScreen(int32_t w, int32_t h) { return CentredIn(w, h, ScreenWidthOrDefault(), ScreenHeightOrDefault()); }

}  // namespace widgets
