// The "Layer Properties" dialog: the current layer's name, opacity, blend mode and visibility in
// one place, applied together as one undoable change.
#pragma once
#include <cstdint>

#include "document/document.h"

namespace app {

struct LayerSettings {
    char name[kLayerNameSize];
    int opacity;     // 0..255
    int blendMode;   // 0..7
    bool visible;
};

LayerSettings CurrentLayerSettings(const Document* doc);
// Applies the settings to the current layer as one undo record (with the tutorial's records for a
// changed mode and a changed eye).  An empty name keeps the old one; other values are held to their
// ranges.  0 when there is no layer; 1 otherwise, also when nothing changed (no record then).
int ApplyLayerSettings(Document* doc, const LayerSettings& settings);

// Opens the dialog for doc's current layer on the modal dialog layer.
void OpenLayerProperties(Document* doc);
void ReleaseLayerProperties();

}  // namespace app
