// The generator's drawing functions, one per family of data files.  Each writes its files under the
// program directory given and returns false when one cannot be written.
#pragma once
#include <string>

namespace assets {

bool DrawSplash(const std::string& programDir);
bool DrawWallpapers(const std::string& programDir);
// The control skins under res\tools\.
bool DrawSkins(const std::string& programDir);
// The buttons of the tool boxes under res\tools\.
bool DrawBoxSkins(const std::string& programDir);
// The layer box's body and its pictures under res\layer\.
bool DrawLayerSkins(const std::string& programDir);
// The sound effects under wave\.
bool WriteSounds(const std::string& programDir);
// The painting sounds under wave\, one looping sound per family of tools.
bool WriteToolSounds(const std::string& programDir);
// The papers and the pencil, charcoal and chalk textures under paper\.
bool DrawPapers(const std::string& programDir);
// The tool cursors under cursor\ (.ncr: the Windows cursor file layout).
bool DrawCursors(const std::string& programDir);
// The magic effects under magic\: strips of square frames with alpha.
bool DrawEffectStrips(const std::string& programDir);
// The selection tools' skins under res\tools\: the edit panel's cut, copy and paste, the floating
// paste's bar and the effect browser's background.
bool DrawSelectionSkins(const std::string& programDir);
// The tutorial box's buttons and the pointer of a playing lesson under res\tools\.
bool DrawTutorSkins(const std::string& programDir);
// The tutorial box's "Your turn" button under res\tools\.
bool DrawPracticeSkins(const std::string& programDir);
// brisaloc.inf; lists the files in the folder, so the build runs it (as setupinf) after all staging.
// An unchanged list leaves the file as it was.
bool WriteSetupInf(const std::string& programDir);

}  // namespace assets
