#include "paint/retouch.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "document/layer_list.h"
#include "paint/colour_hls.h"
#include "paint/dab_area.h"
#include "paint/paint_blend.h"
#include "paint/stroke.h"
#include "paint/tool_buffers.h"
#include "paint/tool_settings.h"
#include "paint/tool_state.h"

namespace paint {

RedEyeOptions g_redEye;

namespace {

// Step b of the skeleton: a share of the tip value, then the strength and the stylus; a feathered
// selection scales it too.  0 when the pixel is not to be touched.
int Coverage(const Document* doc, const DabArea& a, int tipValue, int shift, int32_t px, int32_t py)
{
    int k = tipValue >> shift;
    if (k <= 0)
        return 0;
    k = g_options.opacity * k / 255;
    k = PressureCoverage(k);
    if (k <= 0)
        return 0;
    const int s = DabSelection(doc, a, px, py);
    if (s < 255)
        k = s * k / 255;
    return k;
}

// The skeleton over the dab's cells with a target colour per pixel.
template <typename Target>
void Retouch(Document* doc, Layer* layer, double x, double y, int shift, Target target)
{
    DabArea a;
    if (!PlaceTipDab(doc, layer, x, y, false, &a))
        return;
    const Tip* tip = g_dab.tip;
    for (int32_t py = a.y0; py < a.y1; ++py) {
        uint8_t* px = a.Pixel(a.x0, py);
        for (int32_t x0 = a.x0; x0 < a.x1; ++x0, px += 4) {
            const int k = Coverage(doc, a, tip->At(x0 - a.lx, py - a.ly), shift, x0, py);
            if (k <= 0)
                continue;
            int t[3] = {px[0], px[1], px[2]};
            target(t);
            BlendKeepAlpha(px, t, k);
        }
    }
}

// Blur and sharpen read a copy of the area (one pixel wider on each side) so that the filter sees
// the pixels as they were before this dab.
struct Snapshot {
    Bitmap* copy = nullptr;
    int32_t x = 0, y = 0;   // layer position of the copy's pixel (0, 0)
    bool Take(const DabArea& a)
    {
        const int32_t w = a.x1 - a.x0 + 2, h = a.y1 - a.y0 + 2;
        copy = ScratchPicture();
        if (!copy || copy->width < w || copy->height < h) {
            // the tool's scratch picture is made for its tip; a larger dab gets its own
            copy = NewRGBAPic(w, h);
            owned = copy != nullptr;
        }
        if (!copy)
            return false;
        x = a.x0 - 1;
        y = a.y0 - 1;
        for (int32_t j = 0; j < h; ++j) {
            const int32_t ly = std::clamp(y + j, 0, a.pixels->height - 1);
            uint8_t* dst = PicPixel(copy, 0, j);
            for (int32_t i = 0; i < w; ++i) {
                const int32_t lx = std::clamp(x + i, 0, a.pixels->width - 1);
                std::memcpy(dst + 4 * i, PicPixel(a.pixels, lx, ly), 4);
            }
        }
        return true;
    }
    const uint8_t* At(int32_t lx, int32_t ly) const { return PicPixel(copy, lx - x, ly - y); }
    ~Snapshot()
    {
        if (owned)
            DeletePic(copy);
    }
    bool owned = false;
};

// The 3 × 3 filters.  A neighbour the selection excludes (or, for sharpen, one with no paint) counts
// as the centre pixel.  Blur weighs its neighbours by their alpha, so the empty pixels round a stroke
// lend it no colour of their own; the result's alpha says how much paint there was.
void Filter(Document* doc, Layer* layer, double x, double y, bool sharpen)
{
    DabArea a;
    if (!PlaceTipDab(doc, layer, x, y, false, &a))
        return;
    const Tip* tip = g_dab.tip;
    Snapshot snap;
    if (!snap.Take(a))
        return;
    static constexpr int kBlur[9] = {1, 1, 1, 1, 8, 1, 1, 1, 1};
    static constexpr int kSharp[9] = {0, -1, 0, -1, 5, -1, 0, -1, 0};
    const int* weights = sharpen ? kSharp : kBlur;
    for (int32_t py = a.y0; py < a.y1; ++py) {
        uint8_t* px = a.Pixel(a.x0, py);
        for (int32_t x0 = a.x0; x0 < a.x1; ++x0, px += 4) {
            const int k = Coverage(doc, a, tip->At(x0 - a.lx, py - a.ly), 5, x0, py);
            if (k <= 0)
                continue;
            const uint8_t* centre = snap.At(x0, py);
            if (sharpen && centre[3] == 0)
                continue;   // nothing there to sharpen
            int sum[3] = {0, 0, 0}, weight = 0;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i) {
                    const int w = weights[(j + 1) * 3 + i + 1];
                    if (w == 0)
                        continue;
                    const int32_t nx = x0 + i, ny = py + j;
                    const uint8_t* n = snap.At(nx, ny);
                    const bool outside = nx < 0 || ny < 0 || nx >= a.pixels->width || ny >= a.pixels->height;
                    if (outside || (a.selection && DabSelection(doc, a, nx, ny) == 0) || (sharpen && n[3] == 0))
                        n = centre;
                    const int nw = sharpen ? w : w * n[3];
                    for (int c = 0; c < 3; ++c)
                        sum[c] += nw * n[c];
                    weight += nw;
                }
            if (!sharpen && weight == 0)
                continue;   // no paint around at all
            Colour f = 0;
            for (int c = 0; c < 3; ++c) {
                const int v = sharpen ? sum[c] : sum[c] / weight;
                f |= static_cast<Colour>(std::clamp(v, 0, 255)) << (8 * c);
            }
            const int alpha = sharpen ? 255 : std::min(255, weight / 16);
            BlendOver(px, f, alpha >= 255 ? k : k * alpha / 255);
        }
    }
}

}  // namespace

void HighlighterRoutine(Document* doc, Layer* layer, double x, double y)
{
    Retouch(doc, layer, x, y, 2, [](int t[3]) {
        for (int c = 0; c < 3; ++c)
            t[c] = std::min(255, t[c] + 8);
    });
}

void DarkenerRoutine(Document* doc, Layer* layer, double x, double y)
{
    Retouch(doc, layer, x, y, 2, [](int t[3]) {
        for (int c = 0; c < 3; ++c)
            t[c] = std::max(0, t[c] - 8);
    });
}

void BlurRoutine(Document* doc, Layer* layer, double x, double y) { Filter(doc, layer, x, y, false); }
void SharpenRoutine(Document* doc, Layer* layer, double x, double y) { Filter(doc, layer, x, y, true); }

void CloneRoutine(Document* doc, Layer* layer, double x, double y)
{
    if (g_input.cloneOffsetX == kNoCloneSource) {
        g_dab.dabReady = 0;
        return;
    }
    DabArea a;
    if (!PlaceTipDab(doc, layer, x, y, false, &a))
        return;
    const Tip* tip = g_dab.tip;
    // The source: the layer chosen with the source point while it is locked and still in the
    // picture, else the layer painted on.  Reading the layer painted on goes through its copy from
    // before the stroke, so the pen never picks up what it has just laid.
    Layer* source = layer;
    if (g_toolSettings.cloneLockOnLayer && g_input.cloneLayer && IndexOfLayer(doc, g_input.cloneLayer) >= 0)
        source = g_input.cloneLayer;
    const Bitmap* pixels = source == layer && doc->backup && doc->backup->width == a.pixels->width &&
                                   doc->backup->height == a.pixels->height
                               ? doc->backup
                               : source->pixels;
    if (!pixels)
        return;
    for (int32_t py = a.y0; py < a.y1; ++py) {
        uint8_t* px = a.Pixel(a.x0, py);
        for (int32_t x0 = a.x0; x0 < a.x1; ++x0, px += 4) {
            const int k = Coverage(doc, a, tip->At(x0 - a.lx, py - a.ly), 2, x0, py);
            if (k <= 0)
                continue;
            const int32_t sx = a.originX + x0 - g_input.cloneOffsetX - source->props.x;
            const int32_t sy = a.originY + py - g_input.cloneOffsetY - source->props.y;
            if (sx < 0 || sy < 0 || sx >= pixels->width || sy >= pixels->height)
                continue;   // outside the source: the pixel stays
            const uint8_t* s = PicPixel(pixels, sx, sy);
            const int c = k * s[3] / 255;
            if (c > 0)
                BlendOver(px, PixelColour(s), c);
        }
    }
}

void EraserRoutine(Document* doc, Layer* layer, double x, double y)
{
    DabArea a;
    if (!PlaceTipDab(doc, layer, x, y, true, &a))
        return;
    const Tip* tip = g_dab.tip;
    const bool transparent = g_toolSettings.eraseToTransparency != 0;
    const Colour back = BackgroundColour();
    for (int32_t py = a.y0; py < a.y1; ++py) {
        uint8_t* px = a.Pixel(a.x0, py);
        for (int32_t x0 = a.x0; x0 < a.x1; ++x0, px += 4) {
            int k = ResampledCoverage(*tip, a, x0, py);
            if (k <= 0)
                continue;
            k = PressureCoverage(std::min(255, g_options.opacity * k / 255));
            const int s = DabSelection(doc, a, x0, py);
            if (s < 255)
                k = s * k / 255;
            if (k <= 0)
                continue;
            if (transparent)
                px[3] = static_cast<uint8_t>((255 - std::min(k, 255)) * px[3] / 255);
            else
                BlendOver(px, back, k);
        }
    }
}

void RedEyeRoutine(Document* doc, Layer* layer, double x, double y)
{
    DabArea a;
    if (!PlaceTipDab(doc, layer, x, y, true, &a))
        return;
    const Tip* tip = g_dab.tip;
    const int reference = ColourToHls(ForegroundColour()).hue;
    for (int32_t py = a.y0; py < a.y1; ++py) {
        uint8_t* px = a.Pixel(a.x0, py);
        for (int32_t x0 = a.x0; x0 < a.x1; ++x0, px += 4) {
            if (px[3] == 0)
                continue;
            int k = ResampledCoverage(*tip, a, x0, py);
            k = PressureCoverage(g_options.opacity * std::min(k, 255) / 255);
            const int s = DabSelection(doc, a, x0, py);
            if (s < 255)
                k = s * k / 255;
            if (k <= 0)
                continue;
            Hls hls = ColourToHls(PixelColour(px));
            // the hue is compared plainly, without going round the circle
            if (std::abs(hls.hue - reference) >= g_redEye.hueTolerance || hls.saturation < g_redEye.tolerance)
                continue;
            hls.saturation = 0;
            const Colour grey = HlsToColour(hls);
            int t[3];
            for (int c = 0; c < 3; ++c) {
                const int d = px[c], target = static_cast<int>((grey >> (8 * c)) & 0xFF);
                t[c] = d + (target - d) * k / 255;
            }
            if (k >= 255) {
                for (int c = 0; c < 3; ++c)
                    px[c] = static_cast<uint8_t>(t[c]);
                continue;
            }
            const int w = (255 - k) * px[3], pk = 255 * k, total = w + pk;
            for (int c = 0; c < 3; ++c)
                px[c] = static_cast<uint8_t>((w * px[c] + pk * t[c]) / total);
            px[3] = static_cast<uint8_t>(std::min<int>(px[3], total / 255));
        }
    }
}

void WetRoutine(Document* doc, Layer* layer, double x, double y)
{
    const Tip* tip = g_dab.tip;
    DabArea a;
    if (!tip || !PlaceDab(doc, layer, x, y, tip->width, tip->height, false, &a)) {
        g_dab.dabReady = 0;
        return;
    }
    std::vector<uint8_t>& wet = WetBuffer();
    const size_t cells = static_cast<size_t>(tip->width) * tip->height;
    if (wet.size() != cells * 4) {
        // a buffer made for another tip: start over with this one
        wet.assign(cells * 4, 0);
        g_dab.dabReady = 1;
    }
    const bool loading = g_dab.dabReady != 0;
    const int retention = std::clamp(g_toolSettings.fingerPower, 0, 255);
    const Colour fore = ForegroundColour();
    const uint8_t foreCell[4] = {static_cast<uint8_t>(fore), static_cast<uint8_t>(fore >> 8),
                                 static_cast<uint8_t>(fore >> 16), 255};
    for (int32_t j = 0; j < tip->height; ++j) {
        const int32_t py = a.ly + j;
        for (int32_t i = 0; i < tip->width; ++i) {
            const int32_t x0 = a.lx + i;
            uint8_t* b = &wet[(static_cast<size_t>(j) * tip->width + i) * 4];
            const bool inside = x0 >= a.x0 && x0 < a.x1 && py >= a.y0 && py < a.y1;
            const int s = inside ? DabSelection(doc, a, x0, py) : 0;
            if (loading) {
                // the first dab only fills the brush: with the colour, or with what lies under it
                if (g_toolSettings.colourLoad)
                    std::memcpy(b, foreCell, 4);
                else if (inside && s > 0)
                    std::memcpy(b, a.Pixel(x0, py), 4);
                else
                    std::memset(b, 255, 4);
                continue;
            }
            if (!inside || s == 0)
                continue;
            uint8_t* l = a.Pixel(x0, py);
            uint8_t lc[4], bc[4];
            std::memcpy(lc, l, 4);
            std::memcpy(bc, b, 4);
            if (lc[3] == 0)
                std::memcpy(lc, bc, 3);
            if (bc[3] == 0)
                std::memcpy(bc, lc, 3);
            // the brush takes up paint from the canvas ...
            for (int c = 0; c < 4; ++c)
                b[c] = static_cast<uint8_t>(((255 - retention) * lc[c] + retention * bc[c]) / 255);
            // ... and lays down what it carried
            int k = tip->At(i, j);
            if (g_dab.stylusInUse && g_dab.opacityFlag)
                k = k * g_dab.pressure / 256;
            if (s < 255)
                k = k * s / 255;
            k = k * g_options.opacity / 255;
            if (k == 0)
                continue;
            for (int c = 0; c < 4; ++c)
                l[c] = static_cast<uint8_t>((k * bc[c] + (255 - k) * lc[c]) / 255);
        }
    }
    g_dab.dabReady = 0;
}

}  // namespace paint
