// Paper and medium textures: grey pictures the coverage of a dab is multiplied by.
//
// The paper is chosen by the user (paper panel, tutorials) and modulates the brush, airbrush,
// marker, paint tube and big brushes while "paper on"; the medium texture makes tool 221 a pencil,
// charcoal or chalk and always applies to it.  Both are 24-bit pictures from the paper folder of the
// program directory; every pixel whose red is 0 is raised to grey 10 when loaded, so some paint always
// gets through.  A file that is missing, damaged or not 24-bit leaves the texture absent: it is then
// never sampled.  Both textures tile, so a paper smaller than the picture repeats instead of being
// read past its edge; they are sampled at picture coordinates, so the grain stays put when a layer
// grows.
#pragma once
#include <cstdint>
#include <string>

#include "paint/tool_ids.h"
#include "raster/bitmap.h"

namespace paint {

// The grey every red-0 texture pixel is raised to.
constexpr uint8_t kTextureFloor = 10;
// Longest paper name a tutorial record keeps (19 characters and the zero).
constexpr int kPaperNameSize = 20;

// The program directory (with or without its trailing backslash); papers are in its "paper\".
void SetPaperFolderBase(const std::string& programDir);
// Full path of a file of the paper folder.
std::string PaperPath(const char* name);

// Chooses a paper by file name ("paper3.dat"); null or "" chooses no paper.  Recorded while
// recording.  1 when a paper is on afterwards.
int ChoosePaper(const char* name);
// The same by number: "paper%d.dat"; 0 chooses no paper.
int ChoosePaperNumber(int number);
// Loads the texture of a medium (penc.brh, canvas.brh, paper10.dat).  1 when it loaded.
int LoadMediumTexture(int32_t medium);

bool PaperOn();
const char* PaperName();
bool MediumTextureLoaded();
// Texture values 0..255 at picture point (x, y), both tiling; 255 when the texture is absent.
int PaperValue(int32_t x, int32_t y);
int MediumValue(int32_t x, int32_t y);

// Prepares a loaded texture: red-0 pixels become (10, 10, 10).  False for anything but 24 bits.
bool PrepareTexture(Bitmap* picture);
// Installs pictures directly (tests): the engine takes ownership; null clears.
void SetPaperPicture(Bitmap* picture, const char* name);
void SetMediumPicture(Bitmap* picture);
void ReleaseTextures();

}  // namespace paint
