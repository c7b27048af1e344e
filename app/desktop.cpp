/*
 * Holds the wallpaper picture and its stretched copy in a Desktop. LoadDesktopPicture replaces the
 * picture and reruns SetDesktopLayout. That call drops the stretched copy and, for the stretched
 * method, rebuilds it for the work area. DrawDesktop fills the clipped area according to the
 * method. A change of work area needs a new SetDesktopLayout call, and FreeDesktop lets go of both
 * pictures.
 */
#include "app/desktop.h"

#include "app/options.h"
#include "document/document_hooks.h"
#include "platform/files.h"
#include "raster/block_ops.h"
#include "raster/bmp_file.h"
#include "raster/stretch.h"

namespace app {
namespace {

Bitmap* SolidPicture(Colour colour)
{
    Bitmap* b = NewRGBPic(5, 5);
    if (b)
        BlockSet(b, 0, 0, 5, 5, colour);
    return b;
}

// A BMP the raster library reads itself; any other picture type through the importer, whose codecs
// write it as a temporary BMP first.
Bitmap* ReadPicture(const char* path)
{
    if (!path || !*path)
        return nullptr;
    if (Bitmap* picture = PT_GetBITMAPFile(platform::HostPath(path).c_str()))
        return picture;
    return g_documentHooks.importRaster(path);
}

void DropStretched(Desktop* d)
{
    DeletePic(d->stretched);
    d->stretched = nullptr;
}

}  // namespace

bool LoadDesktopPicture(Desktop* d, const char* path, const char* defaultPath, Colour foreground)
{
    Bitmap* picture = nullptr;
    // Only an empty string gives the solid foreground picture. A null path reads nothing and falls
    // through to the default.
    if (path && !*path)
        picture = SolidPicture(foreground);
    else if (!(picture = ReadPicture(path)))
        picture = ReadPicture(defaultPath);
    // The stretched copy goes before the picture it was made from.
    DropStretched(d);
    DeletePic(d->picture);
    d->picture = picture;
    // The layout is rebuilt with the method and work area already set, now for the new picture.
    SetDesktopLayout(d, d->method, d->workArea);
    return picture != nullptr;
}

void SetDesktopLayout(Desktop* d, int method, const platform::Rect& workArea)
{
    DropStretched(d);
    d->method = method;
    d->workArea = workArea;
    // With no picture, another method or an empty work area, no stretched copy is kept.
    if (d->picture && method == kPaperStretched && !workArea.Empty()) {
        // a failed stretch falls back to tiling in DrawDesktop
        d->stretched = BlockOrgStretch(d->picture, {workArea.Width(), workArea.Height()});
    }
}

void FreeDesktop(Desktop* d)
{
    DropStretched(d);
    DeletePic(d->picture);
    d->picture = nullptr;
}

void DrawDesktop(const Desktop& d, Bitmap* screen, const platform::Rect& clip)
{
    if (!screen)
        return;
    platform::Rect r = platform::Intersect(clip, {0, 0, screen->width, screen->height});
    if (r.Empty())
        return;
    const Bitmap* p = d.picture;
    if (!p) {
        BlockSet(screen, r.left, r.top, r.Width(), r.Height(), kDesktopBackdrop);
        return;
    }
    if (d.method == kPaperCentred) {
        BlockSet(screen, r.left, r.top, r.Width(), r.Height(), kDesktopBackdrop);
        // A picture larger than the screen gets a negative offset. With an 800-wide screen and a
        // 1000-wide picture, x=-100, so copying starts at source column 100.
        int32_t x = (screen->width - p->width) / 2, y = (screen->height - p->height) / 2;
        platform::Rect picture = platform::Intersect(r, {x, y, x + p->width, y + p->height});
        if (!picture.Empty())
            BlockBlockCopy(screen, picture.left, picture.top, picture.Width(), picture.Height(), p,
                           picture.left - x, picture.top - y);
        return;
    }
    // Stretched with no stretched copy falls through to tiling below.
    if (d.method == kPaperStretched && d.stretched) {
        BlockSet(screen, r.left, r.top, r.Width(), r.Height(), kDesktopBackdrop);
        // Outside the work area the backdrop colour shows.
        platform::Rect area = platform::Intersect(r, d.workArea);
        if (!area.Empty())
            BlockBlockCopy(screen, area.left, area.top, area.Width(), area.Height(), d.stretched,
                           area.left - d.workArea.left, area.top - d.workArea.top);
        return;
    }
    // Tiles start at the screen's origin whatever the clip, so repaints of separate areas line up.
    BlockTile(screen, r.left, r.top, r.Width(), r.Height(), p, 0, 0, 255);
}

}  // namespace app
