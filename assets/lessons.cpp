// The lessons that ship, painted with the painting engine while the tutorial recorder records them
// (see lessons.h):
//   km1  a landscape in washes on watercolour paper: sky, clouds, far hills, a meadow, a lake kept
//        inside a selection, trees on a layer of their own
//   km2  an oil still life: a dark ground, a table, a bowl and three fruits with their lights
//   km3  a pencil and charcoal sketch on textured paper: outlines, hatching, charcoal shadows and
//        lights taken out with the eraser
// Everything is drawn from a fixed seed, so every build writes the same lessons.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/lessons.h"
#include "chainstore/chainstore.h"
#include "document/compose.h"
#include "document/document.h"
#include "document/layer_commands.h"
#include "document/view_mapping.h"
#include "paint/canvas_input.h"
#include "paint/textures.h"
#include "paint/tool_state.h"
#include "select/selection_edit.h"
#include "tutor/headless_engine.h"
#include "tutor/recorder.h"
#include "tutor/session.h"
#include "tutor/tutorial_files.h"

namespace {

using namespace paint;

struct Painter {
    Document* doc = nullptr;
    ViewMapping view{};
    uint32_t seed = 1;

    double Random()   // 0 .. 1
    {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / 16777216.0;
    }
    double Around(double v, double spread) { return v + (Random() * 2 - 1) * spread; }

    void Tool(int command, double size, int strength = 255)
    {
        ToolBoxCommand(command);
        SetToolSize(size);
        SetToolOpacity(strength);
    }
    static void Colour(uint32_t rgb) { SetColours(rgb, 0xFFFFFF); }
    // A stroke through the points, a move every few pixels as a hand's mouse gives them.
    void Stroke(std::vector<std::pair<double, double>> pts)
    {
        if (pts.size() < 2)
            return;
        // a painter's strokes stay on the picture: a press beside it paints nothing
        auto at = [](double v) { return static_cast<int32_t>(std::lround(v)); };
        for (auto& [x, y] : pts) {
            x = std::clamp(x, 1.0, view.viewWidth - 2.0);
            y = std::clamp(y, 1.0, view.viewHeight - 2.0);
        }
        CanvasPress(view, kKeyLButton, at(pts[0].first), at(pts[0].second));
        for (size_t i = 1; i < pts.size(); ++i) {
            const double dx = pts[i].first - pts[i - 1].first, dy = pts[i].second - pts[i - 1].second;
            const int steps = std::max(1, static_cast<int>(std::hypot(dx, dy) / 6));
            for (int s = 1; s <= steps; ++s)
                CanvasMove(view, kKeyLButton, at(pts[i - 1].first + dx * s / steps),
                           at(pts[i - 1].second + dy * s / steps));
        }
        CanvasRelease(view, 0, at(pts.back().first), at(pts.back().second));
    }
    void Line(double x0, double y0, double x1, double y1, double wobble = 0)
    {
        std::vector<std::pair<double, double>> pts;
        for (int k = 0; k <= 4; ++k)
            pts.emplace_back(x0 + (x1 - x0) * k / 4 + (k % 4 ? Around(0, wobble) : 0),
                             y0 + (y1 - y0) * k / 4 + (k % 4 ? Around(0, wobble) : 0));
        Stroke(pts);
    }
    // An arc of an ellipse from angle a0 to a1 (radians).
    void Arc(double cx, double cy, double rx, double ry, double a0, double a1)
    {
        std::vector<std::pair<double, double>> pts;
        const int n = std::max(3, static_cast<int>(std::fabs(a1 - a0) * std::max(rx, ry) / 8));
        for (int k = 0; k <= n; ++k) {
            const double a = a0 + (a1 - a0) * k / n;
            pts.emplace_back(cx + rx * std::cos(a), cy + ry * std::sin(a));
        }
        Stroke(pts);
    }
};

uint32_t Mix(uint32_t a, uint32_t b, double t)
{
    auto ch = [&](int s) {
        const double v = ((a >> s) & 0xFF) * (1 - t) + ((b >> s) & 0xFF) * t;
        return static_cast<uint32_t>(std::lround(v)) << s;
    };
    return ch(16) | ch(8) | ch(0);
}

// ---- km1: the watercolour landscape ----
void Landscape(Painter& p, int32_t w, int32_t h)
{
    const double horizon = h * 0.45;
    ChoosePaper("paper3.dat");
    // sky: broad transparent washes, deep blue above to pale at the horizon
    p.Tool(kCmdBrush, 30, 110);
    for (int i = 0; i < 14; ++i) {
        const double y = 10 + i * (horizon - 20) / 13;
        p.Colour(Mix(0x3A6FC8, 0xD8E6F2, i / 13.0));
        p.Line(-10, p.Around(y, 4), w + 10, p.Around(y, 4), 5);
    }
    // a few clouds
    p.Tool(kCmdAirbrush, 24, 90);
    p.Colour(0xFFFFFF);
    for (int c = 0; c < 3; ++c) {
        const double cx = w * (0.2 + 0.3 * c), cy = horizon * (0.3 + 0.15 * (c % 2));
        for (int i = 0; i < 6; ++i)
            p.Arc(p.Around(cx, 30), p.Around(cy, 6), 30 + p.Random() * 25, 10, 3.3, 6.1);
    }
    // far hills in violet grey
    p.Tool(kCmdBrush, 16, 150);
    for (int i = 0; i < 24; ++i) {
        p.Colour(Mix(0x7C7FA8, 0x9DA7BF, p.Random()));
        std::vector<std::pair<double, double>> pts;
        const double base = horizon - 6 - (i % 4) * 8;
        for (int k = 0; k <= 10; ++k) {
            const double x = w * k / 10.0;
            pts.emplace_back(x, base - 30 * std::sin(x / w * 5 + i * 0.3) * std::sin(x / w * 2.1) - 10);
        }
        p.Stroke(pts);
    }
    // the meadow on a layer of its own
    NewLayerCommand(p.doc);
    p.Tool(kCmdBrush, 30, 190);
    for (int i = 0; i < 40; ++i) {
        const double y = horizon + 10 + i * (h - horizon - 10) / 40;
        p.Colour(Mix(0x8DB04A, 0x3D6B2A, i / 40.0 * 0.8 + p.Random() * 0.2));
        p.Line(p.Around(-20, 10), p.Around(y, 3), p.Around(w + 20, 10), p.Around(y, 3), 6);
    }
    // the lake: strokes kept inside a selection
    const int32_t lx = w * 45 / 100, ly = static_cast<int32_t>(horizon) + 30, lw = w * 42 / 100, lh = h / 7;
    FinishSelectionDrag(p.doc, ::kShapeEllipse, lx, ly, lx + lw, ly + lh, nullptr, 0, kCombineReplace);
    p.Tool(kCmdBrush, 14, 150);
    for (int i = 0; i < 30; ++i) {
        p.Colour(Mix(0x4C86C6, 0xBFD8EE, p.Random()));
        const double y = ly + p.Random() * lh;
        p.Line(lx - 10, y, lx + lw + 10, p.Around(y, 2), 1);
    }
    SelectNone(p.doc);
    // trees along the meadow's far edge: trunks, then crowns dabbed round them
    NewLayerCommand(p.doc);
    for (int t = 0; t < 9; ++t) {
        const double x = w * (0.05 + 0.1 * t) + p.Around(0, 10), base = horizon + 18 + p.Random() * 30;
        const double height = 50 + p.Random() * 40;
        p.Tool(kCmdBrush, 4, 255);
        p.Colour(0x4A3422);
        p.Line(x, base, x + p.Around(0, 3), base - height * 0.6, 1);
        p.Tool(kCmdBrush, 9, 200);
        for (int d = 0; d < 9; ++d) {
            p.Colour(Mix(0x2F5A26, 0x6E9A3A, p.Random()));
            const double cx = x + p.Around(0, 14), cy = base - height * 0.75 + p.Around(0, 16);
            p.Arc(cx, cy, 8 + p.Random() * 6, 6 + p.Random() * 5, 0, 5.5);
        }
    }
    // light on the grass
    p.Tool(kCmdPencil, 2, 200);
    for (int i = 0; i < 40; ++i) {
        p.Colour(Mix(0xC8DC7A, 0x9DBF55, p.Random()));
        const double x = p.Random() * w, y = horizon + 40 + p.Random() * (h - horizon - 50);
        p.Line(x, y, x + p.Around(0, 3), y - 6 - p.Random() * 6);
    }
}

// ---- km2: the oil still life ----
void StillLife(Painter& p, int32_t w, int32_t h)
{
    ChoosePaper("paper5.dat");
    const double table = h * 0.62;
    // a warm dark ground
    p.Tool(kCmdBrush, 30, 255);
    for (int i = 0; i < 16; ++i) {
        p.Colour(Mix(0x3B2A1E, 0x5A4030, p.Random()));
        const double y = i * table / 15;
        p.Line(-10, p.Around(y, 6), w + 10, p.Around(y, 6), 8);
    }
    // the table top and its front
    for (int i = 0; i < 12; ++i) {
        p.Colour(Mix(0x8A5A34, 0x6B4226, i / 12.0));
        const double y = table + i * (h - table) / 11;
        p.Line(-10, y, w + 10, p.Around(y, 2), 3);
    }
    // a cloth hanging over the table's left end, its folds darker over it
    p.Tool(kCmdBrush, 24, 235);
    for (int i = 0; i < 10; ++i) {
        p.Colour(Mix(0xEFE8DA, 0xD8CEBC, p.Random()));
        const double y = table + 4 + i * (h - table - 8) / 9;
        p.Line(w * 0.02, p.Around(y, 2), w * 0.36 + i * 3, p.Around(y, 2), 2);
    }
    p.Tool(kCmdBrush, 5, 150);
    for (int i = 0; i < 12; ++i) {
        p.Colour(Mix(0xB8AC98, 0x968A74, p.Random()));
        const double x = w * 0.05 + p.Random() * w * 0.28;
        p.Line(x, table + 8, x + p.Around(12, 8), h - 6, 5);
    }
    // the bowl on a layer of its own
    NewLayerCommand(p.doc);
    const double bx = w * 0.52, by = table - 8, br = w * 0.2;
    p.Tool(kCmdOilBrush, 14, 255);
    // its body first, in broad strokes across the lower half of the ellipse, then rounded with arcs
    for (int k = 0; k <= 9; ++k) {
        const double dy = k * br * 0.5 / 9, half = br * 0.92 * std::sqrt(std::max(0.0, 1 - (dy / (br * 0.55)) * (dy / (br * 0.55))));
        p.Colour(Mix(0x3F70A0, 0x23496E, k / 9.0));
        p.Line(bx - half, by - 4 + dy, bx + half, by - 4 + dy, 1);
    }
    for (int i = 0; i < 18; ++i) {
        p.Colour(Mix(0x2F5D8A, 0x6A9CC8, i / 18.0));
        const double r = br * (1 - i / 40.0);
        p.Arc(bx, by - 4, r, r * 0.55, 0.15, 3.0);
    }
    p.Colour(0x1F3F66);
    p.Arc(bx, by - 4, br, br * 0.18, 3.3, 6.1);
    // three fruits in front of it, each rounded with curved strokes from its shadow side to its light
    struct Fruit { double x, y, r; uint32_t dark, light; } fruits[] = {
        {w * 0.28, table + 20, 34, 0x7A1414, 0xE0463A},
        {w * 0.46, table + 34, 30, 0xA0560C, 0xF5A23A},
        {w * 0.74, table + 24, 32, 0x4A6A12, 0xB8D04A},
    };
    for (const Fruit& f : fruits) {
        p.Tool(kCmdOilBrush, 10, 255);
        for (int i = 0; i < 22; ++i) {
            const double t = i / 21.0;
            p.Colour(Mix(f.dark, f.light, t));
            const double r = f.r * (1 - 0.75 * t);
            const double cx = f.x - f.r * 0.25 * t, cy = f.y - f.r * 0.25 * t;
            p.Arc(cx, cy, r, r * 0.95, p.Around(0, 0.3), 6.3 + p.Around(0, 0.3));
        }
        // its shadow on the table and its light
        p.Tool(kCmdBrush, 16, 80);
        p.Colour(0x3A2414);
        p.Line(f.x - f.r * 0.6, f.y + f.r * 0.95, f.x + f.r * 1.4, f.y + f.r * 0.85, 2);
        p.Tool(kCmdBrush, 4, 230);
        p.Colour(0xFFF4E0);
        p.Arc(f.x - f.r * 0.35, f.y - f.r * 0.4, f.r * 0.18, f.r * 0.12, 3.4, 5.2);
    }
}

// ---- km3: the pencil and charcoal sketch ----
void Sketch(Painter& p, int32_t w, int32_t h)
{
    ChoosePaper("paper10.dat");
    const double cx = w * 0.5, base = h * 0.82;
    // the outline of a jug, drawn lightly and then again more firmly
    for (int pass = 0; pass < 2; ++pass) {
        p.Tool(kCmdPencil, pass ? 2 : 1, pass ? 255 : 140);
        p.Colour(pass ? 0x2A2A2A : 0x707070);
        for (int side = -1; side <= 1; side += 2) {
            std::vector<std::pair<double, double>> pts;
            for (int k = 0; k <= 14; ++k) {
                const double t = k / 14.0, y = base - t * h * 0.6;
                const double r = w * (0.08 + 0.12 * std::sin(t * 3.1) + (t > 0.8 ? 0.04 * (t - 0.8) / 0.2 : 0));
                pts.emplace_back(cx + side * (r + p.Around(0, 0.8)), y);
            }
            p.Stroke(pts);
        }
        p.Arc(cx, base, w * 0.085, 8, 0, 3.14);
        p.Arc(cx, base - h * 0.6, w * 0.12, 9, 0, 6.28);
        p.Arc(cx + w * 0.2, base - h * 0.38, w * 0.06, h * 0.14, -1.5, 1.5);   // the handle
    }
    // the ground line and a second object behind: a cup
    p.Tool(kCmdPencil, 1, 200);
    p.Colour(0x404040);
    p.Line(w * 0.05, base + 4, w * 0.95, base + 2, 2);
    p.Arc(w * 0.22, base - 30, 34, 30, 0, 3.14);
    p.Arc(w * 0.22, base - 30, 34, 7, 0, 6.28);
    // hatching on the jug's shadow side
    p.Tool(kCmdPencil, 1, 180);
    for (int i = 0; i < 70; ++i) {
        const double t = 0.1 + 0.75 * i / 70.0, y = base - t * h * 0.6;
        const double r = w * (0.08 + 0.12 * std::sin(t * 3.1));
        p.Colour(Mix(0x303030, 0x808080, p.Random()));
        p.Line(cx + r * 0.25, y + 6, cx + r * 0.9, y - 4, 0.5);
    }
    // charcoal: the cast shadow and the dark background behind the jug
    p.Tool(kCmdCharcoal, 10, 200);
    for (int i = 0; i < 30; ++i) {
        p.Colour(Mix(0x1A1A1A, 0x4A4A4A, p.Random()));
        const double y = base + 6 + i * 1.2;
        p.Line(cx + w * 0.02, y, cx + w * 0.34 - i * 2, y + p.Around(0, 2), 2);
    }
    for (int i = 0; i < 40; ++i) {
        p.Colour(Mix(0x2A2A2A, 0x5A5A5A, p.Random()));
        const double x = w * 0.68 + i * 3.5;
        p.Line(x, h * 0.12, x + p.Around(-10, 6), base - 10, 4);
    }
    // lights taken out with the eraser
    p.Tool(kCmdEraser, 5, 120);
    for (int i = 0; i < 8; ++i) {
        const double t = 0.3 + i * 0.05, y = base - t * h * 0.6;
        const double r = w * (0.08 + 0.12 * std::sin(t * 3.1));
        p.Line(cx - r * 0.55, y, cx - r * 0.45, y - 10, 1);
    }
    // a few strong accents
    p.Tool(kCmdCharcoal, 3, 255);
    p.Colour(0x101010);
    p.Arc(cx, base, w * 0.085, 8, 0.3, 2.8);
    p.Line(cx + w * 0.17, base - h * 0.5, cx + w * 0.2, base - h * 0.3, 1);
}

bool WriteLesson(const std::string& programDir, const std::string& name, int32_t w, int32_t h, uint32_t seed,
                 void (*paint)(Painter&, int32_t, int32_t))
{
    tutor::ResetHeadlessEngine(programDir);
    Painter p;
    p.doc = tutor::NewHeadlessPaper(w, h);
    if (!p.doc)
        return false;
    p.view = ViewMapping{0, 0, w, h, 0, 0, w, h};
    p.seed = seed;
    ToolBoxCommand(kCmdBrush);
    bool ok = tutor::BeginRecording(w, h) == 1;
    if (ok)
        paint(p, w, h);
    const std::string path = (std::filesystem::path(programDir) / "glib" / "tutor" / (name + ".tur")).string();
    tutor::Session& s = tutor::TheSession();
    ComposeDocument(p.doc, nullptr);
    ok = ok && s.recording && s.chain && PT_WriteBlockLink(s.chain, path.c_str()) == 1 &&
         tutor::WriteThumbnail(p.doc->composite, tutor::ThumbnailPath(path)) == 1;
    tutor::AbandonRecording();
    CloseDocument(p.doc);
    if (!ok)
        std::fprintf(stderr, "lessongen: could not write %s\n", path.c_str());
    return ok;
}

}  // namespace

namespace assets {

bool WriteShippedLesson(const std::string& programDir, int number)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(programDir) / "glib" / "tutor", ec);
    switch (number) {
    case 1: return WriteLesson(programDir, "km1", 600, 420, 11, Landscape);
    case 2: return WriteLesson(programDir, "km2", 520, 400, 22, StillLife);
    case 3: return WriteLesson(programDir, "km3", 480, 400, 33, Sketch);
    default: return false;
    }
}

bool WriteShippedLessons(const std::string& programDir)
{
    bool ok = true;
    for (int n = 1; n <= kShippedLessons; ++n)
        ok = WriteShippedLesson(programDir, n) && ok;
    return ok;
}

}  // namespace assets
