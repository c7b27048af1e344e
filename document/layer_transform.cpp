#include "document/layer_transform.h"

#include <algorithm>
#include <cmath>

#include "document/compose.h"
#include "document/document_hooks.h"
#include "document/effect_render.h"
#include "document/layer.h"
#include "document/layer_growth.h"
#include "document/layer_list.h"
#include "document/thumbnail.h"
#include "document/undo.h"
#include "raster/pic_copy.h"
#include "raster/stretch.h"
#include "raster/transform.h"

const char* const kTextLayerTransformText = "Text Layer can't be transformed!";

namespace {

int NoTool() { return 0; }
void NoSelect(int) {}
constexpr TransformHooks kDefaultTransformHooks = {NoTool, NoSelect};

constexpr double kPi = 3.14159265358979323846;

// The geometry as the document stores it: nine points (P1..P8, C) and the angle.
struct Geometry {
    TransformPoint p[10];   // p[1]..p[8], p[9] = C; p[0] unused
    int32_t angle;
};

Geometry Load(const Document* doc)
{
    Geometry g{};
    for (int i = 1; i <= 9; ++i)
        g.p[i] = TransformPoint{doc->transformGeometry[2 * (i - 1)], doc->transformGeometry[2 * (i - 1) + 1]};
    g.angle = doc->transformGeometry[18];
    return g;
}

void Store(Document* doc, const Geometry& g)
{
    for (int i = 1; i <= 9; ++i) {
        doc->transformGeometry[2 * (i - 1)] = g.p[i].x;
        doc->transformGeometry[2 * (i - 1) + 1] = g.p[i].y;
    }
    doc->transformGeometry[18] = g.angle;
}

// Middles of the edges (integer halves toward zero) and the centre of the four corners.
void Derive(Geometry* g)
{
    auto mid = [](TransformPoint a, TransformPoint b) { return TransformPoint{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
    g->p[2] = mid(g->p[1], g->p[3]);
    g->p[4] = mid(g->p[3], g->p[5]);
    g->p[6] = mid(g->p[5], g->p[7]);
    g->p[8] = mid(g->p[7], g->p[1]);
    g->p[9] = TransformPoint{(g->p[1].x + g->p[3].x + g->p[5].x + g->p[7].x) / 4,
                             (g->p[1].y + g->p[3].y + g->p[5].y + g->p[7].y) / 4};
}

// Process-wide state of the edit: the tool to return to, and the drag's starting point.
int g_previousTool = 0;
Geometry g_snapshot{};
int32_t g_snapshotX = 0, g_snapshotY = 0;   // the preview's position when the drag began
int g_handle = 0;                            // handle number of the last hit test

struct Vec {
    double x, y;
};
Vec V(TransformPoint p) { return Vec{double(p.x), double(p.y)}; }
Vec Sub(Vec a, Vec b) { return Vec{a.x - b.x, a.y - b.y}; }
double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
TransformPoint Round(Vec v) { return TransformPoint{int32_t(std::lround(v.x)), int32_t(std::lround(v.y))}; }
double Length(TransformPoint a, TransformPoint b) { return std::hypot(double(b.x - a.x), double(b.y - a.y)); }

// Where the line through p along d meets the line through q along e; false when they are parallel.
bool Meet(Vec p, Vec d, Vec q, Vec e, Vec* out)
{
    const double den = Cross(d, e);
    if (std::fabs(den) < 1e-9)
        return false;
    const double t = Cross(Sub(q, p), e) / den;
    *out = Vec{p.x + d.x * t, p.y + d.y * t};
    return true;
}

// Moves the edge from corner a to corner b (numbers) so that it passes through q, its corners sliding
// along the sides that join them to the opposite edge (a from aFar, b from bFar).
void MoveEdge(Geometry* g, int a, int b, int aFar, int bFar, Vec q)
{
    const Vec along = Sub(V(g->p[b]), V(g->p[a]));
    Vec na, nb;
    if (!Meet(q, along, V(g->p[aFar]), Sub(V(g->p[a]), V(g->p[aFar])), &na) ||
        !Meet(q, along, V(g->p[bFar]), Sub(V(g->p[b]), V(g->p[bFar])), &nb))
        return;
    g->p[a] = Round(na);
    g->p[b] = Round(nb);
}

// Each corner's two edges, each given as (this corner, the other corner, and their far neighbours).
struct Edge {
    int a, b, aFar, bFar;
};
constexpr Edge kTop{1, 3, 7, 5}, kRight{3, 5, 1, 7}, kBottom{5, 7, 3, 1}, kLeft{7, 1, 5, 3};

void DragHandle(Geometry* g, int handle, Vec q, bool keepProportions)
{
    switch (handle) {
    case 2: MoveEdge(g, kTop.a, kTop.b, kTop.aFar, kTop.bFar, q); return;
    case 4: MoveEdge(g, kRight.a, kRight.b, kRight.aFar, kRight.bFar, q); return;
    case 6: MoveEdge(g, kBottom.a, kBottom.b, kBottom.aFar, kBottom.bFar, q); return;
    case 8: MoveEdge(g, kLeft.a, kLeft.b, kLeft.aFar, kLeft.bFar, q); return;
    default: break;
    }
    // A corner: both of its edges pass through the pointer.  With Shift the pointer is first brought
    // onto the diagonal from the opposite corner, so the picture keeps its proportions.
    const int opposite = handle == 1 ? 5 : handle == 3 ? 7 : handle == 5 ? 1 : 3;
    if (keepProportions) {
        const Vec o = V(g->p[opposite]), diagonal = Sub(V(g->p[handle]), o);
        const double len2 = Dot(diagonal, diagonal);
        if (len2 > 0) {
            const double t = Dot(Sub(q, o), diagonal) / len2;
            q = Vec{o.x + diagonal.x * t, o.y + diagonal.y * t};
        }
    }
    const Edge first = handle == 1 ? kTop : handle == 3 ? kRight : handle == 5 ? kBottom : kLeft;
    const Edge second = handle == 1 ? kLeft : handle == 3 ? kTop : handle == 5 ? kRight : kBottom;
    MoveEdge(g, first.a, first.b, first.aFar, first.bFar, q);
    MoveEdge(g, second.a, second.b, second.aFar, second.bFar, q);
}

void Turn(Geometry* g, double radians)
{
    const Vec c = V(g->p[9]);
    const double cs = std::cos(radians), sn = std::sin(radians);
    for (int i : {1, 3, 5, 7}) {
        const Vec d = Sub(V(g->p[i]), c);
        g->p[i] = Round(Vec{c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs});
    }
}

// The direction of the top edge and its angle (clockwise on screen, radians).
double TopAngle(const Geometry& g) { return std::atan2(double(g.p[3].y - g.p[1].y), double(g.p[3].x - g.p[1].x)); }
bool TopAlongX(const Geometry& g) { return g.p[3].y == g.p[1].y && g.p[3].x > g.p[1].x; }

// The layer's pixels stretched to the edge lengths and turned by the top edge's direction: quickly for
// the preview, filtered for the result.  Null when memory runs out.
Bitmap* Render(const Bitmap* pixels, const Geometry& g, bool fast)
{
    const int32_t w = std::max<int32_t>(1, int32_t(Length(g.p[1], g.p[3])));
    const int32_t h = std::max<int32_t>(1, int32_t(Length(g.p[1], g.p[7])));
    Bitmap* stretched = NewRGBAPic(w, h);
    if (!stretched)
        return nullptr;
    const int ok = fast ? BlockRapidStretch(stretched, 0, 0, w, h, pixels, 0, 0, pixels->width, pixels->height)
                        : BlockStretch(stretched, 0, 0, w, h, pixels, 0, 0, pixels->width, pixels->height);
    if (!ok) {
        DeletePic(stretched);
        return nullptr;
    }
    if (TopAlongX(g))
        return stretched;
    Bitmap* turned = fast ? DIBRapidRotate(stretched, TopAngle(g)) : DIBRotate(stretched, TopAngle(g));
    DeletePic(stretched);
    return turned;
}

// Where a rendered picture goes: centred on C.
TransformPoint PlaceCentred(const Geometry& g, const Bitmap* b)
{
    return TransformPoint{g.p[9].x - b->width / 2, g.p[9].y - b->height / 2};
}

Rect OutlineRect(const Geometry& g)
{
    int32_t l = g.p[1].x, t = g.p[1].y, r = l, b = t;
    for (int i = 1; i <= 8; ++i) {
        l = std::min(l, g.p[i].x);
        t = std::min(t, g.p[i].y);
        r = std::max(r, g.p[i].x);
        b = std::max(b, g.p[i].y);
    }
    // The handles reach 3 pixels out; the lines' last pixel and rounding one more.
    return Rect{l - 3, t - 3, r + 4, b + 4};
}

Rect PreviewRect(const Document* doc) { return LayerBounds(&doc->transformLayer); }

void EndEdit(Document* doc, const Rect& alsoRefresh)
{
    const Rect area = Union(Union(TransformOutlineBounds(doc), PreviewRect(doc)), alsoRefresh);
    doc->transformActive = 0;
    doc->dragActive = 0;
    ReleaseLayerContents(&doc->transformLayer);
    RefreshDocumentRect(doc, &area);
    g_transformHooks.selectTool(g_previousTool);
}

}  // namespace

TransformHooks g_transformHooks = kDefaultTransformHooks;
void ResetTransformHooks() { g_transformHooks = kDefaultTransformHooks; }

TransformPoint TransformPointAt(const Document* doc, int number)
{
    if (!doc || number < 1 || number > 9)
        return TransformPoint{0, 0};
    return Load(doc).p[number];
}

int32_t TransformAngle(const Document* doc) { return doc ? doc->transformGeometry[18] : 0; }

int StartLayerTransform(Document* doc)
{
    if (!doc || !doc->current || doc->transformActive)
        return 0;
    Layer* layer = doc->current;
    if (layer->props.kind == kLayerKindText) {
        g_documentHooks.messageBox(kTextLayerTransformText, "Prompt");
        return 0;
    }
    if (!layer->pixels)
        return 0;
    TrimLayer(doc, layer);
    if (!SelectLayer(doc, layer))
        return 0;
    Bitmap* copy = BackupDIB(layer->pixels);
    if (!copy)
        return 0;
    Layer& t = doc->transformLayer;
    ReleaseLayerContents(&t);
    t.props = layer->props;
    t.props.name[0] = '\0';
    t.pixels = copy;
    // The preview is drawn without effects: its masks would be those of the untransformed layer.
    t.props.effectFlags = 0;
    doc->transformActive = 1;
    const int32_t x = layer->props.x, y = layer->props.y, w = copy->width, h = copy->height;
    Geometry g{};
    g.p[1] = {x, y};
    g.p[3] = {x + w, y};
    g.p[5] = {x + w, y + h};
    g.p[7] = {x, y + h};
    Derive(&g);
    g.p[9] = {x + w / 2, y + h / 2};
    g.angle = 0;
    Store(doc, g);
    const Rect area{x - 3, y - 3, x + w + 4, y + h + 4};
    RefreshDocumentRect(doc, &area);
    g_previousTool = g_transformHooks.currentTool();
    g_transformHooks.selectTool(kTransformTool);
    return 1;
}

int TransformHitTest(const Document* doc, int32_t x, int32_t y, int* handle)
{
    if (handle)
        *handle = 0;
    if (!doc || !doc->transformActive)
        return -1;
    const Geometry g = Load(doc);
    // The direction from C with the y axis pointing up, sorted into eight sectors of 45 degrees.
    double dx = double(x - g.p[9].x), dy = double(g.p[9].y - y);
    const double len = std::hypot(dx, dy);
    int sector = 0;
    if (len > 0) {
        dx /= len;
        dy /= len;
        constexpr double kNear = 0.9239, kFar = 0.3827;
        if (dx >= kNear)
            sector = 0;
        else if (dy >= kNear)
            sector = 2;
        else if (dx <= -kNear)
            sector = 4;
        else if (dy <= -kNear)
            sector = 6;
        else if (dx > kFar && dy > kFar)
            sector = 1;
        else if (dx < -kFar && dy > kFar)
            sector = 3;
        else if (dx < -kFar && dy < -kFar)
            sector = 5;
        else
            sector = 7;
    }
    constexpr int32_t half = kTransformHandleSize / 2;
    for (int i = 1; i <= 8; ++i) {
        if (x >= g.p[i].x - half && x < g.p[i].x + half && y >= g.p[i].y - half && y < g.p[i].y + half) {
            if (handle)
                *handle = i;
            return sector;
        }
    }
    // Inside the outline (even-odd rule over the four corners): move.
    const TransformPoint corner[4] = {g.p[1], g.p[3], g.p[5], g.p[7]};
    bool inside = false;
    for (int i = 0, j = 3; i < 4; j = i++) {
        const TransformPoint a = corner[i], b = corner[j];
        if ((a.y > y) != (b.y > y) &&
            double(x) < double(b.x - a.x) * double(y - a.y) / double(b.y - a.y) + double(a.x))
            inside = !inside;
    }
    return inside ? kTransformMove : kTransformTurnFirst + sector;
}

void TransformPress(Document* doc, int32_t x, int32_t y)
{
    if (!doc || !doc->transformActive)
        return;
    const int code = TransformHitTest(doc, x, y, &g_handle);
    doc->dragHandle = uint32_t(code);
    doc->dragStartX = x;
    doc->dragStartY = y;
    g_snapshot = Load(doc);
    g_snapshotX = doc->transformLayer.props.x;
    g_snapshotY = doc->transformLayer.props.y;
    doc->dragActive = 1;
}

void TransformMove(Document* doc, int32_t x, int32_t y, bool shift)
{
    if (!doc || !doc->transformActive || !doc->dragActive)
        return;
    const Rect oldArea = Union(TransformOutlineBounds(doc), PreviewRect(doc));
    const int32_t dx = x - doc->dragStartX, dy = y - doc->dragStartY;
    Geometry g = g_snapshot;
    const int code = int(doc->dragHandle);
    if (code == kTransformMove) {
        for (int i = 1; i <= 9; ++i)
            g.p[i] = TransformPoint{g.p[i].x + dx, g.p[i].y + dy};
        Store(doc, g);
        doc->transformLayer.props.x = static_cast<int16_t>(std::clamp(g_snapshotX + dx, -32768, 32767));
        doc->transformLayer.props.y = static_cast<int16_t>(std::clamp(g_snapshotY + dy, -32768, 32767));
    } else {
        if (code >= 0 && code < kTransformMove && g_handle >= 1 && g_handle <= 8) {
            const Vec q{double(g_snapshot.p[g_handle].x + dx), double(g_snapshot.p[g_handle].y + dy)};
            DragHandle(&g, g_handle, q, shift && g_handle % 2 == 1);
        } else if (code >= kTransformTurnFirst) {
            const Vec c = V(g.p[9]);
            const Vec from = Sub(Vec{double(doc->dragStartX), double(doc->dragStartY)}, c);
            const Vec to = Sub(Vec{double(x), double(y)}, c);
            const double radians = std::atan2(Cross(from, to), Dot(from, to));
            Turn(&g, radians);
            g.angle = g_snapshot.angle + int32_t(std::lround(radians * 180.0 / kPi));
        }
        const TransformPoint centre = g.p[9];
        Derive(&g);
        if (code >= kTransformTurnFirst)
            g.p[9] = centre;   // a turn keeps its centre exactly
        Store(doc, g);
        // The preview follows the new outline; when memory runs out the old one stays.
        if (Bitmap* preview = Render(doc->current->pixels, g, true)) {
            const TransformPoint at = PlaceCentred(g, preview);
            DeletePic(doc->transformLayer.pixels);
            doc->transformLayer.pixels = preview;
            doc->transformLayer.props.x = static_cast<int16_t>(std::clamp(at.x, -32768, 32767));
            doc->transformLayer.props.y = static_cast<int16_t>(std::clamp(at.y, -32768, 32767));
        }
    }
    const Rect area = Union(oldArea, Union(TransformOutlineBounds(doc), PreviewRect(doc)));
    RefreshDocumentRect(doc, &area);
}

void TransformRelease(Document* doc)
{
    if (doc)
        doc->dragActive = 0;
}

int ApplyLayerTransform(Document* doc)
{
    if (!doc || !doc->transformActive || !doc->current)
        return 0;
    Layer* layer = doc->current;
    const Geometry g = Load(doc);
    const Rect oldArea = LayerBoundsWithEffects(layer);
    Bitmap* result = layer->pixels ? Render(layer->pixels, g, false) : nullptr;
    Bitmap* kept = result ? BackupDIB(result) : nullptr;
    const int32_t index = IndexOfLayer(doc, layer);
    const TransformPoint at = result ? PlaceCentred(g, result) : TransformPoint{0, 0};
    if (!kept || at.x < -32768 || at.x > 32767 || at.y < -32768 || at.y > 32767) {
        DeletePic(result);
        DeletePic(kept);
        EndEdit(doc, oldArea);
        return 0;
    }
    Bitmap* before = layer->pixels;
    const int16_t beforeX = layer->props.x, beforeY = layer->props.y;
    layer->pixels = result;
    layer->props.x = static_cast<int16_t>(at.x);
    layer->props.y = static_cast<int16_t>(at.y);
    RenderLayerEffects(layer, nullptr);
    MakeLayerThumbnail(doc, layer);
    PushTransformUndo(doc, index, before, beforeX, beforeY, kept, layer->props.x, layer->props.y);
    SelectLayer(doc, layer);
    MarkModified(doc);
    g_documentHooks.refreshLayerBox(doc);
    EndEdit(doc, Union(oldArea, LayerBoundsWithEffects(layer)));
    return 1;
}

void CancelLayerTransform(Document* doc)
{
    if (!doc || !doc->transformActive)
        return;
    EndEdit(doc, doc->current ? LayerBoundsWithEffects(doc->current) : Rect{});
}

Rect TransformOutlineBounds(const Document* doc)
{
    if (!doc || !doc->transformActive)
        return Rect{};
    return OutlineRect(Load(doc));
}
