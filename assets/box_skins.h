// The buttons of the tool boxes as the generator draws them: the boxes' face with an icon baked in,
// "file.img" at rest, "filed.img" pressed and, where asked, "filex.img" for a command that cannot be
// used now.  Shared by every family of skins whose buttons sit in the tool boxes.
#pragma once
#include <string>

#include "assets/icon_art.h"

namespace assets {

// One button in its states under res\tools\, or where a file with a folder of its own says
// ("res/layer/add").  size: the face in pixels; inset: the margin around the 24-unit icon.  False when
// the art is missing or a file cannot be written.
bool DrawBoxButton(const std::string& dir, IconArt art, const std::string& file, int size, float inset,
                   bool withDisabled);

}  // namespace assets
