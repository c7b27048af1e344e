#include "tools/brisalo/cmd_select.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "document/selection.h"
#include "raster/bmp_file.h"
#include "select/coverage_mask.h"
#include "select/flood_fill.h"
#include "select/gradient.h"
#include "select/select_options.h"
#include "select/selection_edit.h"
#include "tools/brisalo/brisalo_support.h"

namespace {

using brisalo::Fail;
using brisalo::kExitFailed;
using brisalo::kExitOk;
using brisalo::kExitUsage;

const char* const kUsage =
    "usage: brisalo fill IN.vkd X Y RRGGBB TOLERANCE OUT.vkd | "
    "brisalo gradient IN.vkd colours|rainbow|rings X0 Y0 X1 Y1 RRGGBB RRGGBB OUT.vkd | "
    "brisalo select IN.vkd (rect|ellipse X0 Y0 X1 Y1 | polygon X,Y X,Y X,Y... | magic X Y TOLERANCE) OUT.bmp";

bool Number(const char* s, int32_t* v)
{
    char* end = nullptr;
    const long n = std::strtol(s, &end, 10);
    if (!*s || *end || n < -1000000 || n > 1000000)
        return false;
    *v = static_cast<int32_t>(n);
    return true;
}

bool ColourValue(const char* s, Colour* c)
{
    char* end = nullptr;
    if (std::strlen(s) != 6)
        return false;
    const unsigned long n = std::strtoul(s, &end, 16);
    if (*end)
        return false;
    *c = static_cast<Colour>(n);
    return true;
}

bool Point(const char* s, MaskPoint* p)
{
    const char* comma = std::strchr(s, ',');
    if (!comma)
        return false;
    const std::string x(s, comma);
    return Number(x.c_str(), &p->x) && Number(comma + 1, &p->y);
}

int Save(brisalo::LoadedDocument& d, const char* path, std::FILE* err)
{
    if (!WriteLayeredDocument(path, &d.doc))
        return Fail(err, kExitFailed, std::string("cannot write ") + path);
    return kExitOk;
}

int Fill(const char* const* a, std::FILE* err)
{
    int32_t x, y, tolerance;
    Colour colour;
    if (!Number(a[3], &x) || !Number(a[4], &y) || !ColourValue(a[5], &colour) || !Number(a[6], &tolerance) ||
        tolerance < 0 || tolerance > 255)
        return Fail(err, kExitUsage, kUsage);
    brisalo::LoadedDocument d;
    if (!d.Load(a[2]))
        return Fail(err, kExitFailed, std::string("cannot read ") + a[2] + " as a layered document");
    Rect changed;
    if (!FloodFill(&d.doc, d.doc.current, x, y, colour, tolerance, &changed))
        return Fail(err, kExitFailed, "nothing was filled (a hidden layer, or a point off the picture)");
    return Save(d, a[7], err);
}

int Gradient(const char* const* a, std::FILE* err)
{
    const std::string kind = a[3];
    const int k = kind == "colours" ? kGradientColours : kind == "rainbow" ? kGradientRainbowLine
                  : kind == "rings"   ? kGradientRainbowRings : -1;
    int32_t x0, y0, x1, y1;
    Colour first, second;
    if (k < 0 || !Number(a[4], &x0) || !Number(a[5], &y0) || !Number(a[6], &x1) || !Number(a[7], &y1) ||
        !ColourValue(a[8], &first) || !ColourValue(a[9], &second))
        return Fail(err, kExitUsage, kUsage);
    brisalo::LoadedDocument d;
    if (!d.Load(a[2]))
        return Fail(err, kExitFailed, std::string("cannot read ") + a[2] + " as a layered document");
    Rect changed;
    if (!PaintGradient(&d.doc, d.doc.current, k, x0, y0, x1, y1, first, second, &changed))
        return Fail(err, kExitFailed, "nothing was painted (a hidden layer, or a line without length)");
    return Save(d, a[10], err);
}

int Select(int argc, const char* const* a, std::FILE* err)
{
    const std::string shape = a[3];
    const char* out = a[argc - 1];
    brisalo::LoadedDocument d;
    if (!d.Load(a[2]))
        return Fail(err, kExitFailed, std::string("cannot read ") + a[2] + " as a layered document");
    InstallSelectionHooks();
    int changed = 0;
    if ((shape == "rect" || shape == "ellipse") && argc == 9) {
        int32_t x0, y0, x1, y1;
        if (!Number(a[4], &x0) || !Number(a[5], &y0) || !Number(a[6], &x1) || !Number(a[7], &y1))
            return Fail(err, kExitUsage, kUsage);
        changed = FinishSelectionDrag(&d.doc, shape == "rect" ? kShapeRectangle : kShapeEllipse, x0, y0, x1, y1,
                                      nullptr, 0, kCombineReplace);
    } else if (shape == "polygon" && argc >= 8) {
        std::vector<MaskPoint> points(static_cast<size_t>(argc - 5));
        for (size_t i = 0; i < points.size(); ++i)
            if (!Point(a[4 + i], &points[i]))
                return Fail(err, kExitUsage, kUsage);
        changed = FinishSelectionDrag(&d.doc, kShapePolygon, 0, 0, 0, 0, points.data(), points.size(), kCombineReplace);
    } else if (shape == "magic" && argc == 8) {
        int32_t x, y, tolerance;
        if (!Number(a[4], &x) || !Number(a[5], &y) || !Number(a[6], &tolerance) || tolerance < 0 || tolerance > 255)
            return Fail(err, kExitUsage, kUsage);
        SetTolerance(tolerance);
        changed = MagicSelect(&d.doc, x, y, kCombineReplace);
    } else {
        return Fail(err, kExitUsage, kUsage);
    }
    if (!changed || !HasSelection(&d.doc))
        return Fail(err, kExitFailed, "nothing was selected");
    Bitmap* grey = NewRGBPic(d.doc.width, d.doc.height);
    if (!grey)
        return Fail(err, kExitFailed, "not enough memory for the picture");
    for (int32_t y = 0; y < grey->height; ++y)
        for (int32_t x = 0; x < grey->width; ++x) {
            uint8_t* p = PicPixel(grey, x, y);
            p[0] = p[1] = p[2] = static_cast<uint8_t>(SelectionCoverage(&d.doc, x, y));
        }
    const int written = PT_PutBITMAPFile(grey, out);
    DeletePic(grey);
    if (!written)
        return Fail(err, kExitFailed, std::string("cannot write ") + out);
    return kExitOk;
}

}  // namespace

int RunSelectCommand(int argc, const char* const* argv, std::FILE*, std::FILE* err)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "fill")
        return argc == 8 ? Fill(argv, err) : Fail(err, kExitUsage, kUsage);
    if (command == "gradient")
        return argc == 11 ? Gradient(argv, err) : Fail(err, kExitUsage, kUsage);
    if (command == "select")
        return argc >= 8 ? Select(argc, argv, err) : Fail(err, kExitUsage, kUsage);
    return -1;
}
