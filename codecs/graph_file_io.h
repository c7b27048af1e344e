// The picture-file functions the program calls: each converts between a BMP file and a file of one
// format, so the rest of the program only ever reads and writes BMP files.
//
// Import functions read the picture file `source` and write it to `bmp` as a 24-bit BMP (transparent
// parts laid on white).  Export functions read the BMP file `bmp` (any kind a BMP may be) and write the
// picture file `target`; the target is replaced only once the new file is complete, so a failed
// export leaves an existing file as it was.  All return 1 on success and 0 on failure.
//
// The options hold until changed; they apply to the exports that follow.  InitGraphFileIO prepares the
// platform's codecs (on Windows the imaging component, for the calling thread); the functions also
// work without it, preparing what they need on first use.  All calls come from one thread.
#pragma once

#include "codecs/image_coders.h"

int InitGraphFileIO(void* window);
void ReleaseGraphFileIO();

int iImportBMP(const char* source, const char* bmp);
int iImportTIF(const char* source, const char* bmp);
int iImportJPG(const char* source, const char* bmp);
int iImportTGA(const char* source, const char* bmp);
int iImportGIF(const char* source, const char* bmp);
int iImportPCX(const char* source, const char* bmp);
int iImportPNG(const char* source, const char* bmp);

int iExportTIF(const char* bmp, const char* target);
int iExportJPG(const char* bmp, const char* target);
int iExportTGA(const char* bmp, const char* target);
// The BMP should hold at most 256 colours (an index-colour BMP); a picture with more is refused.
int iExportGIF(const char* bmp, const char* target);
int iExportPCX(const char* bmp, const char* target);
int iExportPNG(const char* bmp, const char* target);

// JPEG quality 0..12 (default 12) and baseline (0, default) or progressive (1).
void SetJPGOption(int quality, int progressive);
// TIFF compression: 0 none, 1 LZW (default).
void SetTIFFOption(int compression);
// TGA compression: 0 none, 1 run-length coding (default).
void SetTGAOption(int compression);
// GIF rows interlaced (1) or in order (0, default).
void SetGIFInterlace(int interlace);

// The formats and their coders, for callers that hold a bitmap rather than a BMP file.
enum class PictureFormat { Bmp, Tiff, Jpeg, Tga, Gif, Pcx, Png };
// Reads a picture file of the format: a new 24- or 32-bit bitmap, or null.
Bitmap* ReadPictureFile(const char* path, PictureFormat format);
// Writes a picture (24 or 32 bits; transparency is laid on white) with the current options, replacing
// the target only when complete; 1 or 0.  BMP files are written in 24 bits.
int WritePictureFile(const Bitmap* picture, PictureFormat format, const char* path);
