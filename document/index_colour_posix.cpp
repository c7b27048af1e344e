// The native build reaches the colour-reduction library through its portable core.
#include "document/index_colour.h"

#include "octpal/octpal_core.h"
#include "raster/pic_copy.h"

int SaveOctreeIndexBmp(const Bitmap* picture, const char* path)
{
    if (!picture || picture->bitsPerPixel != 24 || !path)
        return 0;
    Bitmap* copy = BackupDIB(picture);
    if (!copy)
        return 0;
    OctPixels pixels{copy->bits, copy->width, copy->height, 24, 0, {0, 0, 0}};
    int ok = 0;
    // The tree is built from the copy's pixels, then dithered and written. OctRelease follows
    // whether or not a step failed, and the copy is freed last.
    if (OctBuildFromPixels(&pixels, 256, 8) && OctDither(&pixels))
        ok = OctSaveIndexBmp(&pixels, path);
    OctRelease();
    DeletePic(copy);
    return ok ? 1 : 0;
}
