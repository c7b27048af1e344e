/*
 * Keeps two tiling grey textures, paper and medium, each owning at most one Bitmap that Set frees
 * before installing the next. Loading builds a path with PaperPath, reads the BMP and runs
 * PrepareTexture. A failed load installs null, and an absent texture samples as 255, which leaves
 * coverage unchanged. ChoosePaper reports the name to the tutorial hooks before loading, so the
 * choice is recorded even when the file fails to load.
 */
#include "paint/textures.h"

#include <cstdio>
#include <cstring>

#include "document/tutorial_hooks.h"
#include "platform/files.h"
#include "raster/bmp_file.h"

namespace paint {
namespace {

struct Texture {
    Bitmap* picture = nullptr;
    void Set(Bitmap* p)
    {
        DeletePic(picture);
        picture = p;
    }
    int Value(int32_t x, int32_t y) const
    {
        if (!picture)
            return 255;
        // C++ remainders keep the sign of x, so negative coordinates are wrapped back: x = -1 with
        // width 64 gives -1, then 63. Only byte 0 of the pixel is read.
        int32_t tx = x % picture->width, ty = y % picture->height;
        if (tx < 0)
            tx += picture->width;
        if (ty < 0)
            ty += picture->height;
        return PicPixel(picture, tx, ty)[0];
    }
};

std::string g_base;
Texture g_paper, g_medium;
char g_paperName[kPaperNameSize] = "";

// Loads and prepares a texture file; null when it is missing, damaged or not 24-bit.
Bitmap* LoadTexture(const char* name)
{
    const std::string path = PaperPath(name);
    Bitmap* b = PT_GetBITMAPFile(platform::HostPath(path).c_str());
    // A picture PrepareTexture refuses, such as one that is not 24-bit, is freed here and never
    // installed.
    if (b && !PrepareTexture(b)) {
        DeletePic(b);
        b = nullptr;
    }
    return b;
}

}  // namespace

void SetPaperFolderBase(const std::string& programDir) { g_base = programDir; }

std::string PaperPath(const char* name)
{
    std::string path = g_base;
    // A separator is added only when missing. An empty base gives the relative path "paper\name".
    if (!path.empty() && path.back() != '\\' && path.back() != '/')
        path += '\\';
    return path + "paper\\" + (name ? name : "");
}

bool PrepareTexture(Bitmap* picture)
{
    if (!picture || picture->bitsPerPixel != 24 || picture->width <= 0 || picture->height <= 0)
        return false;
    for (int32_t y = 0; y < picture->height; ++y) {
        uint8_t* p = PicRow(picture, y);
        // A pixel whose byte 2 is 0 becomes kTextureFloor in all three bytes. Other pixels keep
        // their values.
        for (int32_t x = 0; x < picture->width; ++x, p += 3)
            if (p[2] == 0)
                p[0] = p[1] = p[2] = kTextureFloor;
    }
    return true;
}

int ChoosePaper(const char* name)
{
    g_tutorialHooks.paper(name ? name : "");
    if (!name || !*name) {
        SetPaperPicture(nullptr, "");
        return 0;
    }
    SetPaperPicture(LoadTexture(name), name);
    // Returns 0 when the named file failed to load, even though the tutorial already recorded the
    // name.
    return PaperOn() ? 1 : 0;
}

int ChoosePaperNumber(int number)
{
    if (number == 0)
        return ChoosePaper(nullptr);
    char name[32];
    std::snprintf(name, sizeof name, "paper%d.dat", number);
    return ChoosePaper(name);
}

int LoadMediumTexture(int32_t medium)
{
    // Charcoal uses canvas.brh, chalk uses paper10.dat, and every other medium uses penc.brh.
    const char* name = medium == kMediumCharcoal ? "canvas.brh" : medium == kMediumChalk ? "paper10.dat" : "penc.brh";
    SetMediumPicture(LoadTexture(name));
    return MediumTextureLoaded() ? 1 : 0;
}

void SetPaperPicture(Bitmap* picture, const char* name)
{
    g_paper.Set(picture);
    // The name is kept only when a picture was installed, and it is cut to kPaperNameSize - 1
    // characters.
    std::snprintf(g_paperName, sizeof g_paperName, "%s", picture && name ? name : "");
}

void SetMediumPicture(Bitmap* picture) { g_medium.Set(picture); }

void ReleaseTextures()
{
    SetPaperPicture(nullptr, "");
    SetMediumPicture(nullptr);
}

bool PaperOn() { return g_paper.picture != nullptr; }
const char* PaperName() { return g_paperName; }
bool MediumTextureLoaded() { return g_medium.picture != nullptr; }
int PaperValue(int32_t x, int32_t y) { return g_paper.Value(x, y); }
int MediumValue(int32_t x, int32_t y) { return g_medium.Value(x, y); }

}  // namespace paint
