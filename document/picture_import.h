// Pictures coming in from files: raster files of every type the codecs read become 24-bit bitmaps
// (through a temporary BMP file, so every type arrives the same way), and a picture can be inserted
// into a document as a new layer.
#pragma once

#include "document/document.h"
#include "raster/bitmap.h"

// Picks the codec by the last four characters of the lower-cased path (".tga", ".bmp", ".jpg", ".tif",
// ".pcx", ".gif", ".png"), lets it write the picture as a BMP into a "~KM" temporary file and reads that
// back.  Longer extensions such as ".jpeg" or ".tiff" are not recognised.  A new 24-bit bitmap, or null
// for a missing file, an unrecognised extension, a codec failure or a damaged BMP.  Shows the wait
// cursor while it works.
Bitmap* ImportRasterFile(const char* path);

// Reads a BMP file as the codecs hand them over: the "BM" signature is required, a missing image size
// or colour count in the header is filled in and the resolution cleared, and the rest is converted to
// 24 bits.  Null for anything else.
Bitmap* ReadBmpFile(const char* path);

// Whether the importer knows the path's extension (the same rule as ImportRasterFile).
bool IsImportablePath(const char* path);

// Installs ImportRasterFile as the document core's raster importer (DocumentHooks::importRaster).
void InstallPictureImport();

// Inserts the picture file as a new layer above the current one, the picture centred on document point
// (centreX, centreY) (the middle of the view).  The new layer is made as by the layer box's new layer,
// then the picture is painted into it as one change (so undo takes the picture out first, then the
// layer); the tutorial hears the new layer and the placed picture.  0, with the document as it was,
// when the file cannot be read or memory runs out.
int InsertPictureAsLayer(Document* doc, const char* path, int32_t centreX, int32_t centreY);
