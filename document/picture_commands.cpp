/*
 * Carries out whole-picture operations in two phases: each command packs its parameters and hands
 * Run a per-layer rule plus a function that tells the tutorial. StageLayers runs the rule on every
 * layer from the top down and collects new bitmaps and positions in a Plan without touching the
 * document. Only when every layer stages and fits the int16 position range does Apply commit.
 * Apply swaps in the staged bitmaps, sets the size, rebuilds the composite and thumbnails, and
 * brackets the change with before and after snapshots for one undo step. On any failure the Plan's
 * destructor releases whatever was staged.
 */
#include "document/picture_commands.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "document/compose.h"
#include "document/document_hooks.h"
#include "document/effect_render.h"
#include "document/layer_list.h"
#include "document/layer_transform.h"
#include "document/thumbnail.h"
#include "document/undo.h"
#include "raster/stretch.h"
#include "raster/transform.h"

namespace {

// One layer's new state, made before anything in the document changes.
struct Staged {
    Layer* layer;
    Bitmap* pixels;   // the new bitmap, or null when the pixels stay
    int32_t x, y;
};

struct Plan {
    int32_t width, height;
    std::vector<Staged> layers;
    // Apply nulls each bitmap it installs, so this releases only bitmaps staged for a plan that
    // was never applied.
    ~Plan()
    {
        for (Staged& s : layers)
            DeletePic(s.pixels);
    }
};

using LayerRule = bool (*)(const Document* doc, const Layer* layer, Staged* out, const void* parameters);

// Layer positions are stored as int16_t, so a staged position outside that range fails the whole
// plan instead of wrapping.
bool FitsPosition(int32_t v) { return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max(); }

// Keeps the wait indicator up for the whole operation and ends it on every return path.
struct WaitScope {
    WaitScope() { g_documentHooks.beginWait(); }
    ~WaitScope() { g_documentHooks.endWait(); }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
};

// Stages every layer with the rule; false when any layer fails.
bool StageLayers(const Document* doc, Plan* plan, LayerRule rule, const void* parameters)
{
    try {
        plan->layers.reserve(size_t(doc->layerCount > 0 ? doc->layerCount : 0));
        for (Layer* l = doc->top; l; l = l->below) {
            // The entry starts with the layer's current position and no new bitmap, so a rule that
            // returns true without changing it leaves the layer as it is. It is pushed before the
            // rule runs, so a bitmap made by a failing rule is still owned by the plan and freed.
            plan->layers.push_back(Staged{l, nullptr, l->props.x, l->props.y});
            if (!rule(doc, l, &plan->layers.back(), parameters))
                return false;
            if (!FitsPosition(plan->layers.back().x) || !FitsPosition(plan->layers.back().y))
                return false;
        }
    } catch (const std::bad_alloc&) {
        // An allocation failure in reserve or push_back fails the plan like a failing rule.
        return false;
    }
    return true;
}

// The common frame around every operation: snapshot, apply the staged plan, snapshot, present.
int Apply(Document* doc, Plan* plan, void (*record)(const void*), const void* parameters)
{
    // The composite is allocated before anything is recorded or snapshotted, so running out of
    // memory here leaves no trace.
    Bitmap* composite = NewRGBPic(plan->width, plan->height);
    if (!composite)
        return 0;
    record(parameters);
    char before[kPathSize] = {};
    const bool undoable = SaveUndoSnapshot(doc, before) != 0;
    const bool resized = plan->width != doc->width || plan->height != doc->height;
    for (Staged& s : plan->layers) {
        if (s.pixels) {
            DeletePic(s.layer->pixels);
            s.layer->pixels = s.pixels;
            s.pixels = nullptr;
        }
        // These casts cannot truncate because StageLayers has checked every position with
        // FitsPosition.
        s.layer->props.x = static_cast<int16_t>(s.x);
        s.layer->props.y = static_cast<int16_t>(s.y);
        RenderLayerEffects(s.layer, nullptr);
    }
    doc->width = plan->width;
    doc->height = plan->height;
    DeletePic(doc->composite);
    doc->composite = composite;
    ComputeThumbnailSizes(doc->width, doc->height, &doc->thumbWidth, &doc->thumbHeight, &doc->slotWidth,
                          &doc->slotHeight);
    for (Layer* l = doc->top; l; l = l->below)
        MakeLayerThumbnail(doc, l);
    // Reselects the layer at the remembered index so the selection is brought up to date, and
    // falls back to the top layer when that index no longer resolves.
    Layer* current = LayerAt(doc, doc->currentIndex);
    SelectLayer(doc, current ? current : doc->top);
    MarkModified(doc);
    if (resized)
        g_documentHooks.canvasResized(doc);
    RefreshDocumentRect(doc, nullptr);
    g_documentHooks.refreshLayerBox(doc);
    // The undo record is pushed only when the before snapshot was written, so a failed snapshot
    // still applies the change but leaves it without an undo step.
    if (undoable)
        PushWholeDocumentUndo(doc, before);
    return 1;
}

int Run(Document* doc, int32_t width, int32_t height, LayerRule rule, const void* parameters,
        void (*record)(const void*))
{
    // Rejects a document without layers and any size outside 1..kMaxCanvasSide before anything
    // changes.
    if (!doc || !doc->top || width <= 0 || height <= 0 || width > kMaxCanvasSide || height > kMaxCanvasSide)
        return 0;
    WaitScope wait;
    // A transform being edited belongs to the old geometry.
    CancelLayerTransform(doc);
    Plan plan{width, height, {}};
    if (!StageLayers(doc, &plan, rule, parameters))
        return 0;
    return Apply(doc, &plan, record, parameters);
}

// --- the operations ---

struct CanvasChange {
    int32_t width, height;
    int horizontal, vertical;
};

// Example: width 100 to 151 gives a change of 51, which is 0 for the start anchor, 25 for the
// middle one (truncated) and 51 otherwise; shrinking to 50 with the right anchor gives -50.
int32_t AnchorShift(int32_t change, int anchor, int start, int middle)
{
    return anchor == start ? 0 : anchor == middle ? change / 2 : change;
}

bool MoveForCanvas(const Document* doc, const Layer*, Staged* s, const void* p)
{
    const auto* c = static_cast<const CanvasChange*>(p);
    s->x += AnchorShift(c->width - doc->width, c->horizontal, kAnchorLeft, kAnchorCentre);
    s->y += AnchorShift(c->height - doc->height, c->vertical, kAnchorTop, kAnchorMiddle);
    return true;
}

struct Scale {
    int32_t width, height;
};

int32_t Scaled(int32_t v, int32_t to, int32_t from)
{
    // Example: a layer at x 10 in a 300-wide picture scaled to 200 goes to 10 × 200 / 300 = 6.67,
    // rounded to 7.
    return static_cast<int32_t>(std::lround(static_cast<double>(v) * to / from));
}

bool ScaleLayer(const Document* doc, const Layer* l, Staged* s, const void* p)
{
    const auto* sc = static_cast<const Scale*>(p);
    s->x = Scaled(l->props.x, sc->width, doc->width);
    s->y = Scaled(l->props.y, sc->height, doc->height);
    if (!l->pixels)
        return true;
    PicSize size{Scaled(l->pixels->width, sc->width, doc->width), Scaled(l->pixels->height, sc->height, doc->height)};
    // A layer small enough to round to 0 pixels keeps at least 1 × 1, so the stretch always has a
    // target size.
    size.width = size.width < 1 ? 1 : size.width;
    size.height = size.height < 1 ? 1 : size.height;
    s->pixels = BlockOrgStretch(l->pixels, size);
    return s->pixels != nullptr;
}

bool FlipVertically(const Document* doc, const Layer* l, Staged* s, const void*)
{
    if (!l->pixels)
        return true;
    // The new top is the canvas height minus the old bottom edge; with height 100, a 30-high layer
    // at y 10 (bottom at 40) lands at y 60.
    s->y = doc->height - l->pixels->height - l->props.y;
    return (s->pixels = DIBFlipVert(l->pixels)) != nullptr;
}

bool FlipHorizontally(const Document* doc, const Layer* l, Staged* s, const void*)
{
    if (!l->pixels)
        return true;
    // The mirror of the vertical case: the new left is the canvas width minus the old right edge.
    s->x = doc->width - l->pixels->width - l->props.x;
    return (s->pixels = DIBFlipHorz(l->pixels)) != nullptr;
}

bool TurnQuarter(const Document* doc, const Layer* l, Staged* s, const void*)
{
    if (!l->pixels)
        return true;
    // A clockwise quarter turn maps a point (x, y) to (H - y, x), where H is the old canvas
    // height. The layer's new left is therefore H - (y + height); with H 100, y 10 and height 30
    // it is 60, and the new top is the old left.
    s->x = doc->height - l->props.y - l->pixels->height;
    s->y = l->props.x;
    return (s->pixels = DIBRotate90(l->pixels)) != nullptr;
}

bool TurnHalf(const Document* doc, const Layer* l, Staged* s, const void*)
{
    if (!l->pixels)
        return true;
    // A half turn mirrors both axes, combining the two flip formulas.
    s->x = doc->width - l->pixels->width - l->props.x;
    s->y = doc->height - l->pixels->height - l->props.y;
    return (s->pixels = DIBRotate180(l->pixels)) != nullptr;
}

void RecordCanvas(const void* p)
{
    const auto* c = static_cast<const CanvasChange*>(p);
    g_tutorialHooks.canvasSize(c->width, c->height, c->horizontal, c->vertical);
}
void RecordScale(const void* p)
{
    const auto* sc = static_cast<const Scale*>(p);
    g_tutorialHooks.pictureSize(sc->width, sc->height);
}
// The tutorial code is a template argument, so each flip and turn gets its own recorder without a
// parameter block.
template <uint32_t Code>
void RecordTransform(const void*)
{
    g_tutorialHooks.pictureTransform(Code);
}

}  // namespace

int CanvasSizeCommand(Document* doc, int32_t width, int32_t height, int horizontalAnchor, int verticalAnchor)
{
    // Asking for the current size does nothing and returns 0, as there is nothing to undo.
    if (!doc || (width == doc->width && height == doc->height))
        return 0;
    // Anchor values outside the two enum ranges are refused before anything is staged.
    if (horizontalAnchor < kAnchorLeft || horizontalAnchor > kAnchorRight || verticalAnchor < kAnchorTop ||
        verticalAnchor > kAnchorBottom)
        return 0;
    const CanvasChange change{width, height, horizontalAnchor, verticalAnchor};
    return Run(doc, width, height, MoveForCanvas, &change, RecordCanvas);
}

int ImageSizeCommand(Document* doc, int32_t width, int32_t height)
{
    if (!doc || (width == doc->width && height == doc->height))
        return 0;
    const Scale scale{width, height};
    return Run(doc, width, height, ScaleLayer, &scale, RecordScale);
}

int FlipVerticalCommand(Document* doc)
{
    return doc ? Run(doc, doc->width, doc->height, FlipVertically, nullptr, RecordTransform<kTutorFlipVertical>) : 0;
}

int FlipHorizontalCommand(Document* doc)
{
    return doc ? Run(doc, doc->width, doc->height, FlipHorizontally, nullptr, RecordTransform<kTutorFlipHorizontal>)
               : 0;
}

int Rotate90Command(Document* doc)
{
    // Width and height are swapped because a quarter turn makes the canvas height × width.
    return doc ? Run(doc, doc->height, doc->width, TurnQuarter, nullptr, RecordTransform<kTutorRotate90>) : 0;
}

int Rotate180Command(Document* doc)
{
    return doc ? Run(doc, doc->width, doc->height, TurnHalf, nullptr, RecordTransform<kTutorRotate180>) : 0;
}
