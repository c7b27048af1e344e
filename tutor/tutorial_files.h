// Where lessons live and how a recording becomes one: the tutorial folder "glib\tutor\" of the
// program directory, the first free name "km%d.tur", and the 60-pixel thumbnail ".thm" beside it.
//
// Paths are written the Windows way inside the program (platform/files.h turns them into the
// host's).
#pragma once
#include <cstdint>
#include <string>

#include "raster/bitmap.h"

namespace tutor {

// The program directory that holds the tutorial folder (set by the shell and the headless tool).
void SetProgramFolder(const char* folder);
// program directory, a backslash if it lacks one, then "glib\tutor\".
std::string TutorialFolder();
// The first "km1.tur", "km2.tur" ... in the folder that does not exist yet ("" when none is free).
std::string NextFreeTutorialName(const std::string& folder);
// The path with its last three characters replaced by "thm".
std::string ThumbnailPath(const std::string& tutorialPath);

// Size of the thumbnail of a picture: the longer side 60 pixels, the other in proportion (integer
// division, at least 1).
void ThumbnailSize(int32_t width, int32_t height, int32_t* thumbWidth, int32_t* thumbHeight);
// Writes the thumbnail of a picture as a 24-bit BMP file; 0 on failure.
int WriteThumbnail(const Bitmap* picture, const std::string& path);

// Stop while recording: clears the recording flag, puts the box into its idle state, writes the
// chain to the next free name of the tutorial folder and the thumbnail of the current picture
// beside it, refreshes the library and frees the chain.  The path written, or "" when the file could
// not be created (nothing is told then).
std::string SaveRecording();
// Stop of a recording that continued a lesson: the chain goes back over the lesson it came from.
int SaveRecreation();

}  // namespace tutor
