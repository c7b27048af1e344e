// The Windows build calls octpal.dll by name with the copy's DIB section.
#include "document/index_colour.h"

#include "octpal/octpal_win32.h"
#include "raster/pic_copy.h"

int SaveOctreeIndexBmp(const Bitmap* picture, const char* path)
{
    if (!picture || picture->bitsPerPixel != 24 || !path)
        return 0;
    Bitmap* copy = BackupDIB(picture);
    if (!copy || !copy->native) {
        DeletePic(copy);
        return 0;
    }
    HBITMAP section = static_cast<HBITMAP>(copy->native);
    int ok = 0;
    // The palette handle is not needed: the tree stays in the library until it is released.
    if (HPALETTE palette = CreateOctreePalette(section, 256, 8)) {
        DeleteObject(palette);
        if (DitherBitmap(section))
            ok = SaveAsIndexColorBitmap(section, path);
    }
    ReleaseOctTree();
    DeletePic(copy);
    return ok ? 1 : 0;
}
