// Save as and export: the document written as a layered file or its composed picture as a raster file
// of one of the types of the Save dialog's list.
//
// The dialog belongs to the shell, which fills ExportHooks; the default cancels, so the logic runs
// alone in tests and tools.
#pragma once
#include <string>

#include "document/document.h"
#include "raster/bitmap.h"

// The types in the order of the Save dialog's list; the dialog's filter index is the type.
enum ExportType : int {
    kExportVkd = 1,    // "VESK File" *.vkd: the layered document
    kExportBmp = 2,    // "Bitmap" *.bmp: 256 colours, octree palette with error diffusion
    kExportTiff = 3,   // "TIFF" *.tif, LZW
    kExportJpeg = 4,   // "JPG" *.jpg, best quality
    kExportTga = 5,    // "TGA" *.tga, run-length coded
    kExportGif = 6,    // "GIF" *.gif, 256 colours as for BMP
    kExportPcx = 7,    // "PCX" *.pcx
    kExportPng = 8,    // "PNG" *.png, the composite's pixels exactly
    kExportTypeCount = 8,
};

// The filter name, pattern and extension of a type; null for a number that is not one.
const char* ExportTypeName(int type);
const char* ExportTypePattern(int type);
const char* ExportTypeExtension(int type);

// The file name with the type's extension appended unless it already ends in it (in any case).
std::string WithExportExtension(const char* name, int type);

struct ExportHooks {
    // The Save dialog with the type list ("Save File"), starting in startFolder and showing name.  On
    // OK: the chosen folder, the file name as confirmed and the type (1..kExportTypeCount), and 1; 0
    // when cancelled.  Default: 0.
    int (*saveAsDialog)(const char* startFolder, char folder[kPathSize], char name[kPathSize], int* type);
};
extern ExportHooks g_exportHooks;
void ResetExportHooks();

// Writes the composed picture (24 bits) as a raster file of the type (2 to kExportTypeCount) through the
// codecs; the target is replaced only when the new file is complete.  1, or 0 with any existing file
// left as it was.
int ExportPicture(const Bitmap* composite, int type, const char* path);

// "save as": the dialog starting in the picture folder, then the layered file (type 1, which takes the
// new name, and clears modified) or an export of the composite (the document keeps its name and stays
// modified).  When the extension added makes a path other than the one the dialog confirmed and that
// file exists, asks before replacing it (MayReplaceFile); "no" opens the dialog again.  The chosen
// folder becomes the picture folder.  1 written, 0 the write failed, -1 cancelled.
int SaveAsWithTypes(Document* doc);
