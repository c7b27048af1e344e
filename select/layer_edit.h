// Changes of the current layer's pixels that are not strokes (a cut, a dropped floating picture, a
// placed image): each is one undoable change, made the way a stroke is made, so that undo, the layer
// box and the modified flag treat it like any other painting.
#pragma once
#include "document/document.h"

// Brings the document's backup in step with the current layer before the change; false when it
// cannot be made (change nothing then).
bool BeginLayerEdit(Document* doc);
// After the current layer changed inside rect (canvas coordinates): one painting undo record, the
// backup in step again, the thumbnail, the effects and the screen brought up to date, the layer box
// told and the document marked modified.
void EndLayerEdit(Document* doc, const Rect& changed);
