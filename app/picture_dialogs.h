// The dialogs of the whole-picture operations: "Canvas Size" (width, height and the 3 × 3 anchor) and
// "Image Size" (width, height, "Constrain_Proption" keeping the picture's proportions).  Each opens
// on the modal dialog layer for the document it was made for; OK runs the operation (nothing when the
// size is unchanged), and both OK and Cancel end with done(), after which the opener destroys it.
#pragma once

#include "document/document.h"
#include "widgets/container.h"

namespace app {

widgets::Container* NewCanvasSizeDialog(Document* doc, int screenWidth, int screenHeight, void (*done)());
widgets::Container* NewImageSizeDialog(Document* doc, int screenWidth, int screenHeight, void (*done)());

}  // namespace app
