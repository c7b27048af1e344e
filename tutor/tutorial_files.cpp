/*
 * Saves recorded and recreated lessons as tutorial files with a 60-pixel thumbnail beside each, in
 * the program's tutor folder. Save stops the recording, writes the session's chain, then the
 * thumbnail, refreshes the library and releases the chain. A new recording takes the first free
 * numbered name; a recreation overwrites the lesson it came from.
 */
#include "tutor/tutorial_files.h"

#include <algorithm>
#include <cstdio>

#include "chainstore/chainstore.h"
#include "document/document.h"
#include "platform/files.h"
#include "raster/bmp_file.h"
#include "raster/stretch.h"
#include "tutor/session.h"
#include "tutor/tutor_seam.h"

namespace tutor {
namespace {

std::string g_programFolder;

constexpr int32_t kThumbSide = 60;
// Never more lessons than this in one folder; a folder where every name is taken gets no more.
constexpr int kMaxTutorialNumber = 1000000;

// Writes the chain, then its thumbnail; the library sees both.
std::string Save(const std::string& path)
{
    Session& s = TheSession();
    // Recording stops and the box goes idle before writing, whether or not the write succeeds.
    s.recording = false;
    g_tutorSeam.setBoxState(kBoxIdle);
    const bool written = !path.empty() && PT_WriteBlockLink(s.chain, platform::HostPath(path).c_str());
    if (written)
        WriteThumbnail(GetComposite(), ThumbnailPath(path));   // a missing thumbnail is no failure
    g_tutorSeam.refreshLibrary();
    // The chain is released on failure too, so a failed save loses the recording.
    ReleaseChain();
    return written ? path : std::string();
}

}  // namespace

void SetProgramFolder(const char* folder) { g_programFolder = folder ? folder : ""; }

std::string TutorialFolder()
{
    std::string folder = g_programFolder;
    // An empty or unterminated folder gets a backslash. For example, "prog" becomes
    // "prog\glib\tutor\".
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    return folder + "glib\\tutor\\";
}

std::string NextFreeTutorialName(const std::string& folder)
{
    // The separator is added only when the folder lacks one.
    const char* format = !folder.empty() && folder.back() == '\\' ? "%skm%d.tur" : "%s\\km%d.tur";
    // Names are tried as km1.tur, km2.tur and so on, and the first that does not exist wins. When
    // all are taken the result is empty, which Save treats as not written.
    for (int n = 1; n <= kMaxTutorialNumber; ++n) {
        char name[512];
        std::snprintf(name, sizeof name, format, folder.c_str(), n);
        if (!platform::FileExists(name))
            return name;
    }
    return std::string();
}

std::string ThumbnailPath(const std::string& tutorialPath)
{
    if (tutorialPath.size() < 3)
        return tutorialPath + "thm";
    // The last three characters become "thm": "km3.tur" gives "km3.thm".
    return tutorialPath.substr(0, tutorialPath.size() - 3) + "thm";
}

void ThumbnailSize(int32_t width, int32_t height, int32_t* thumbWidth, int32_t* thumbHeight)
{
    if (width <= 0 || height <= 0) {
        *thumbWidth = *thumbHeight = 0;
        return;
    }
    // The longer side becomes 60 and the other side scales in 64 bits. 120×30 gives 60×15, and
    // 1000×10 gives 60×0, which the clamp below raises to 1.
    if (width >= height) {
        *thumbWidth = kThumbSide;
        *thumbHeight = static_cast<int32_t>(int64_t{height} * kThumbSide / width);
    } else {
        *thumbWidth = static_cast<int32_t>(int64_t{width} * kThumbSide / height);
        *thumbHeight = kThumbSide;
    }
    // A very long strip still gets a picture one pixel thick.
    *thumbWidth = std::max(*thumbWidth, 1);
    *thumbHeight = std::max(*thumbHeight, 1);
}

int WriteThumbnail(const Bitmap* picture, const std::string& path)
{
    if (!picture)
        return 0;
    PicSize size;
    ThumbnailSize(picture->width, picture->height, &size.width, &size.height);
    // Only pictures of other depths get a 24-bit copy; the copy takes the first three bytes of
    // each pixel.
    Bitmap* rgb = picture->bitsPerPixel == 24 ? nullptr : NewRGBPic(picture->width, picture->height);
    const Bitmap* source = picture;
    if (rgb) {
        // The thumbnail is 24-bit whatever the picture is.
        for (int32_t y = 0; y < picture->height; ++y)
            for (int32_t x = 0; x < picture->width; ++x)
                for (int c = 0; c < 3; ++c)
                    PicPixel(rgb, x, y)[c] = PicPixel(picture, x, y)[c];
        source = rgb;
    }
    Bitmap* thumb = BlockOrgStretch(source, size);
    DeletePic(rgb);
    // Returns 1 only when the stretch produced a picture and it was written.
    const int ok = thumb && PT_PutBITMAPFile(thumb, platform::HostPath(path).c_str());
    DeletePic(thumb);
    return ok;
}

std::string SaveRecording() { return Save(NextFreeTutorialName(TutorialFolder())); }

int SaveRecreation()
{
    // The path is copied before Save releases the session's chain.
    const std::string path = TheSession().tutorialPath;
    TheSession().recreating = false;
    return !Save(path).empty();
}

}  // namespace tutor
