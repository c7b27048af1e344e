// The papers and medium textures under paper\: paper1.dat ... paper13.dat for the paper panel, and
// the textures that turn the one pencil tool into pencil (penc.brh), charcoal (canvas.brh) and chalk
// (paper10.dat, the sanded pastel paper).  Each is a grey, 24-bit picture whose value says how much
// of a dab's coverage the paper takes at that point: the tops of the grain catch pigment (light), the
// hollows stay clean (dark).  All of them repeat without a seam, since the painting engine wraps
// them across pictures larger than the tile.
#include <cmath>
#include <functional>

#include "assets/assets.h"
#include "assets/canvas.h"
#include "assets/texture.h"

namespace assets {
namespace {

constexpr float kPi = 3.14159265f;

// A height field turned into the file: a little light from the upper left over the height, so the
// thumbnails read as lit paper, then the grey range that sets how strongly the paper shows.  A gamma
// below 1 lifts the middle tones: most of the surface takes pigment and only the hollows stay open.
bool Write(const std::string& dir, const char* name, Field h, float relief, float lo, float hi, float gamma = 1.f)
{
    Field lit = h;
    lit.Levels(0.f, 1.f, 0.01f, 0.99f);
    if (relief > 0) {
        Field r = lit.Relief(-1.f, -1.f);
        r.Levels(-1.f, 1.f, 0.01f, 0.99f);
        lit.Add(r, relief);
    }
    lit.Levels(0.f, 1.f);
    for (int y = 0; y < lit.height(); ++y)
        for (int x = 0; x < lit.width(); ++x)
            lit.At(x, y) = std::pow(lit.At(x, y), gamma);
    lit.Levels(lo, hi, 0.f, 1.f);
    Bitmap* b = lit.ToGreyBitmap();
    bool ok = Save(b, dir, std::string("paper/") + name);
    DeletePic(b);
    return ok;
}

// Watercolour paper: felted hills of a given size (cells), with finer tooth over them.
Field Watercolour(int n, int hills, int period, uint32_t seed)
{
    Field cells = Cells(n, n, hills, seed);
    cells.Apply([](float d) { return -std::sqrt(d); });  // round tops, sharp creases between
    cells.Levels(0.f, 1.f);
    Field h = Fractal(n, n, period, 4, 0.55f, seed + 1);
    h.Levels(0.f, 1.f);
    h.Add(cells, 1.2f);
    Field fine = Fractal(n, n, period * 4, 2, 0.5f, seed + 2);
    fine.Levels(0.f, 1.f);
    h.Add(fine, 0.25f);
    h.Blur(1);
    return h;
}

// Plain weave: threads `pitch` pixels apart, over and under in turn; each thread swells and thins
// along its length and wanders a little sideways, and its twist shows as fine slanted ribs.
Field Weave(int n, int pitch, float swell, float wander, float gap, uint32_t seed)
{
    Field thickX = Fractal(n, n, n / pitch, 3, 0.5f, seed, 4), thickY = Fractal(n, n, 4, 3, 0.5f, seed + 1, n / pitch);
    Field wobX = PeriodicNoise(n, n, 4, seed + 2, 8), wobY = PeriodicNoise(n, n, 8, seed + 3, 4);
    Field h(n, n);
    const float p = float(pitch);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float wx = float(x) + wander * p * wobX.At(x, y), wy = float(y) + wander * p * wobY.At(x, y);
            int i = int(std::floor(wx / p)), j = int(std::floor(wy / p));
            float fx = wx / p - float(i), fy = wy / p - float(j);
            // across a thread: a rounded profile whose width follows the thread's swelling
            float halfX = 0.5f * (1.f - gap) * (1.f + swell * thickY.At(x, y));
            float halfY = 0.5f * (1.f - gap) * (1.f + swell * thickX.At(x, y));
            float ax = std::max(0.f, 1.f - std::pow((fx - 0.5f) / std::max(halfX, 0.05f), 2.f));
            float ay = std::max(0.f, 1.f - std::pow((fy - 0.5f) / std::max(halfY, 0.05f), 2.f));
            bool warpUp = ((i + j) & 1) == 0;
            // along a thread: it rises where it crosses over and dips where it goes under
            float warp = std::sqrt(ax) * (warpUp ? 0.55f + 0.45f * std::sin(kPi * fy) : 0.35f);
            float weft = std::sqrt(ay) * (warpUp ? 0.35f : 0.55f + 0.45f * std::sin(kPi * fx));
            float twistWarp = 0.06f * std::sin(2 * kPi * (fy * 3 + fx));
            float twistWeft = 0.06f * std::sin(2 * kPi * (fx * 3 + fy));
            h.At(x, y) = std::max(warp + (warp > 0 ? twistWarp : 0), weft + (weft > 0 ? twistWeft : 0));
        }
    return h;
}

// Fibres strewn at random: hairs of the pulp lying on the sheet.
void Fibres(Field& h, int count, float minLength, float maxLength, float radius, float height, uint32_t seed,
            float curl = 0.f)
{
    Rng rng(seed);
    for (int k = 0; k < count; ++k) {
        float x = rng.Unit() * float(h.width()), y = rng.Unit() * float(h.height());
        float a = rng.Unit() * 2 * kPi, length = rng.Range(minLength, maxLength);
        float sign = rng.Unit() < 0.3f ? -1.f : 1.f;
        // a fibre is a few short pieces, each turned a little, so long ones curve
        const int pieces = 4;
        for (int s = 0; s < pieces; ++s) {
            float nx = x + std::cos(a) * length / pieces, ny = y + std::sin(a) * length / pieces;
            h.Line(x, y, nx, ny, radius, sign * height);
            x = nx, y = ny;
            a += rng.Range(-curl, curl);
        }
    }
}

bool FineWatercolour(const std::string& dir)
{
    return Write(dir, "paper1.dat", Watercolour(512, 6000, 64, 101), 0.35f, 140, 255);
}

bool MediumWatercolour(const std::string& dir)
{
    return Write(dir, "paper2.dat", Watercolour(512, 900, 24, 202), 0.45f, 85, 255);
}

bool RoughWatercolour(const std::string& dir)
{
    Field h = Watercolour(512, 320, 12, 303);
    Field big = Fractal(512, 512, 4, 2, 0.5f, 304);
    big.Levels(0.f, 1.f);
    h.Add(big, 0.6f);
    return Write(dir, "paper3.dat", h, 0.55f, 40, 255);
}

bool CanvasWeave(const std::string& dir)
{
    Field h = Weave(256, 8, 0.25f, 0.04f, 0.12f, 404);
    Field grain = Fractal(256, 256, 64, 2, 0.5f, 405);
    grain.Levels(0.f, 0.15f);
    h.Add(grain, 1.f);
    return Write(dir, "paper4.dat", h, 0.4f, 70, 255);
}

// Laid paper: the close wires of the mould leave fine ribs across the sheet, the chain wires a
// lighter line every few centimetres.
bool Laid(const std::string& dir)
{
    const int n = 256;
    Field felt = Fractal(n, n, 32, 4, 0.55f, 505);
    felt.Levels(0.f, 1.f);
    Field wob = PeriodicNoise(n, n, 4, 506, 2);
    Field h(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float rib = 0.5f + 0.5f * std::cos(2 * kPi * (float(y) + 0.8f * wob.At(x, y)) / 4.f);
            float chain = std::exp(-std::pow(std::fmod(float(x) + 64.f, 64.f) - 32.f, 2.f) / 6.f);
            h.At(x, y) = 0.55f * rib + 0.6f * felt.At(x, y) - 0.2f * chain;
        }
    h.Blur(1);
    return Write(dir, "paper5.dat", h, 0.3f, 150, 255);
}

// Wove paper: smooth, an even felt with barely any tooth.
bool Wove(const std::string& dir)
{
    Field h = Fractal(256, 256, 32, 5, 0.6f, 606);
    Fibres(h, 260, 6, 18, 0.9f, 0.25f, 607, 0.4f);
    h.Blur(1);
    return Write(dir, "paper6.dat", h, 0.25f, 175, 255);
}

// Charcoal paper: a fine, slightly slanted tooth with pits between, that breaks dry media up.
bool CharcoalTooth(const std::string& dir)
{
    const int n = 512;
    Field h = Fractal(n, n, 96, 3, 0.5f, 707, 48);
    Field pits = Cells(n, n, 9000, 708);
    pits.Apply([](float d) { return std::min(d, 3.f); });
    pits.Levels(0.f, 1.f);
    h.Levels(0.f, 1.f);
    h.Add(pits, 0.8f);
    Field ribs(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            ribs.At(x, y) = 0.5f + 0.5f * std::sin(2 * kPi * float(x + y * 2) / 8.f);
    h.Add(ribs, 0.25f);
    return Write(dir, "paper7.dat", h, 0.4f, 45, 255, 0.75f);
}

bool Linen(const std::string& dir)
{
    Field h = Weave(256, 4, 0.7f, 0.06f, 0.08f, 808);
    Field slub = Fractal(256, 256, 8, 3, 0.5f, 809);
    slub.Levels(0.f, 0.35f);
    h.Add(slub, 1.f);
    return Write(dir, "paper8.dat", h, 0.35f, 95, 255);
}

// Burlap: a loose, coarse weave with open holes and stray hairs.
bool Burlap(const std::string& dir)
{
    Field h = Weave(512, 16, 0.45f, 0.08f, 0.28f, 909);
    Fibres(h, 700, 8, 40, 0.8f, 0.25f, 910, 0.3f);
    Field grain = Fractal(512, 512, 64, 2, 0.5f, 911);
    grain.Levels(0.f, 0.2f);
    h.Add(grain, 1.f);
    return Write(dir, "paper9.dat", h, 0.45f, 12, 255);
}

// Sanded pastel paper: packed grit, every grain its own little top.  Doubles as the chalk texture.
bool Sand(const std::string& dir)
{
    const int n = 512;
    // grit: every pixel a grain of its own height, softened just enough to round the grains
    Field h(n, n);
    Rng rng(1010);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            h.At(x, y) = rng.Unit();
    h.Blur(1);
    h.Levels(0.f, 1.f);
    Rng big(1012);
    for (int k = 0; k < 2500; ++k)
        h.Bump(big.Unit() * n, big.Unit() * n, big.Range(1.5f, 3.f), big.Range(0.3f, 0.8f));
    Field lumps = Fractal(n, n, 16, 3, 0.5f, 1011);
    lumps.Levels(0.f, 0.4f);
    h.Add(lumps, 1.f);
    return Write(dir, "paper10.dat", h, 0.3f, 25, 255, 0.8f);
}

bool Recycled(const std::string& dir)
{
    const int n = 512;
    Field h = Fractal(n, n, 24, 4, 0.55f, 1111);
    h.Levels(0.f, 1.f);
    Fibres(h, 2200, 6, 26, 0.8f, 0.45f, 1112, 0.5f);
    // flecks of other pulp: small specks sunk into the sheet
    Rng rng(1113);
    for (int k = 0; k < 160; ++k)
        h.Bump(rng.Unit() * n, rng.Unit() * n, rng.Range(1.2f, 2.8f), -rng.Range(0.6f, 1.4f));
    return Write(dir, "paper11.dat", h, 0.3f, 95, 255);
}

// Cotton rag: soft and deep, long curly cotton fibres in a gentle felt.
bool CottonRag(const std::string& dir)
{
    const int n = 512;
    Field h = Fractal(n, n, 16, 4, 0.6f, 1212);
    h.Levels(0.f, 1.f);
    Fibres(h, 1400, 20, 60, 1.1f, 0.35f, 1213, 0.9f);
    h.Blur(1);
    return Write(dir, "paper12.dat", h, 0.35f, 135, 255);
}

// Parchment: broad cloudy mottling with fine veins, nearly smooth to the touch.
bool Parchment(const std::string& dir)
{
    const int n = 512;
    Field h = Fractal(n, n, 4, 6, 0.6f, 1313);
    h.Levels(0.f, 1.f);
    Field veins = Fractal(n, n, 6, 4, 0.5f, 1314);
    veins.Apply([](float v) { return 1.f - std::min(1.f, std::fabs(v) * 8.f); });
    h.Add(veins, -0.25f);
    Field fine = Fractal(n, n, 96, 2, 0.5f, 1315);
    fine.Levels(0.f, 1.f);
    h.Add(fine, 0.12f);
    return Write(dir, "paper13.dat", h, 0.1f, 150, 255);
}

// The pencil's texture: a close, fine grain, so graphite goes on in soft broken lines.
bool PencilTexture(const std::string& dir)
{
    const int n = 256;
    Field h = Fractal(n, n, 64, 3, 0.6f, 1414);
    Field fine = Fractal(n, n, 128, 1, 0.5f, 1415);
    h.Add(fine, 0.8f);
    return Write(dir, "penc.brh", h, 0.2f, 60, 255, 0.55f);
}

// The charcoal's texture: a coarse tooth with long streaky hollows that the stick skips over.
bool CharcoalTexture(const std::string& dir)
{
    const int n = 256;
    Field h = Fractal(n, n, 32, 3, 0.55f, 1516, 8);
    h.Levels(0.f, 1.f);
    Field grit(n, n);
    Rng rng(1517);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            grit.At(x, y) = rng.Unit();
    grit.Blur(1);
    grit.Levels(0.f, 1.f);
    h.Add(grit, 1.2f);
    return Write(dir, "canvas.brh", h, 0.2f, 15, 255, 0.6f);
}

}  // namespace

bool DrawPapers(const std::string& dir)
{
    bool (*const papers[])(const std::string&) = {
        FineWatercolour, MediumWatercolour, RoughWatercolour, CanvasWeave, Laid,         Wove,          CharcoalTooth,
        Linen,           Burlap,            Sand,             Recycled,    CottonRag,    Parchment,     PencilTexture,
        CharcoalTexture,
    };
    bool ok = true;
    for (auto draw : papers)
        ok = draw(dir) && ok;
    return ok;
}

}  // namespace assets
