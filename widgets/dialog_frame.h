// What every dialog of the program has in common: its place in the middle of the screen and the OK
// and Cancel buttons in its bottom right corner, which send kCmdConfirm and kCmdCancel to it.
#pragma once
#include <cstdint>

#include "widgets/container.h"
#include "widgets/image_button.h"

namespace widgets {

struct ConfirmButtons {
    ImageButton* ok = nullptr;
    ImageButton* cancel = nullptr;
};

// Adds the two buttons to dialog (whose size is already its own), with the hints shown over them.
ConfirmButtons AddConfirmButtons(Container* dialog, const char* okHint, const char* cancelHint);

// A w × h rectangle in the middle of an area of areaWidth × areaHeight, never above or left of it.
Rect CentredIn(int32_t w, int32_t h, int32_t areaWidth, int32_t areaHeight);
// The same in the middle of the host's screen (1024 × 768 when there is no host).
Rect CentredOnScreen(int32_t w, int32_t h);
// A dialog that changes the picture as its values change: right of the middle of the screen, so that
// the picture it changes stays in view.
Rect RightOfTheMiddle(int32_t w, int32_t h);
// The host's screen size (1024 × 768 when there is no host).
int32_t ScreenWidthOrDefault();
int32_t ScreenHeightOrDefault();

}  // namespace widgets
