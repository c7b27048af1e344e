/*
 * Changes a document's selection mask. Each operation builds a CoverageMask, clips it to the
 * canvas, combines it with the current selection by mode and hands it to Commit. Commit skips an
 * unchanged result; otherwise it stores the mask, writes the tutorial and undo records, asks for a
 * redraw and starts the ants timer. The undo state is a 16-byte header of four little-endian words
 * (x, y, w, h) followed by w × h coverage bytes, and RestoreSelectionState reads it back without
 * recording anything. A generation counter goes up whenever a selection's mask is replaced or a
 * selection record is freed.
 */
#include "select/selection_edit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "document/document_hooks.h"
#include "document/layer.h"
#include "document/selection.h"
#include "document/tutorial_hooks.h"
#include "document/undo.h"
#include "select/floating_paste.h"
#include "select/scanline_flood.h"
#include "select/selection_drag.h"
#include "select/select_options.h"

namespace {

// Four 32-bit words, so the coverage bytes start at offset 16.
constexpr size_t kStateHeader = 16;
// One counter shared by every document; unsigned, so it wraps to 0 after 2^32 changes.
uint32_t generation = 0;

Rect Canvas(const Document* doc) { return Rect{0, 0, doc->width, doc->height}; }

Rect SelectedRect(const Selection* s)
{
    // A record with no mask or a zero width or height counts as empty, so callers never read its
    // mask bytes.
    return s && s->mask && s->w > 0 && s->h > 0 ? MakeRect(s->x, s->y, s->w, s->h) : Rect{};
}

// The floating paste and the drag outline of the document are dropped even when it has no
// selection record; only an existing record bumps the generation.
void FreeSelection(Document* doc)
{
    ForgetFloatingPaste(doc);
    ForgetSelectionDrag(doc);
    if (!doc || !doc->selection)
        return;
    ++generation;
    std::free(doc->selection->mask);
    delete doc->selection;
    doc->selection = nullptr;
}

// The document's selection record, made on first use; null when memory runs out.
Selection* SelectionRecord(Document* doc)
{
    // A failed allocation leaves doc->selection null, and callers return 0 instead of throwing.
    if (!doc->selection)
        doc->selection = new (std::nothrow) Selection{};
    return doc->selection;
}

// Takes the mask's bytes into the record; the ants keep their phase.
void PutMask(Selection* s, CoverageMask&& mask)
{
    ++generation;
    std::free(s->mask);
    s->x = mask.x;
    s->y = mask.y;
    s->w = mask.w;
    s->h = mask.h;
    s->mask = mask.Release();
    // When the mask hands over no bytes, the rectangle is zeroed so SelectedRect reports the
    // record as empty.
    if (!s->mask)
        s->x = s->y = s->w = s->h = 0;
    s->moveX = s->moveY = 0;
}

bool SameAsSelection(const Selection* s, const CoverageMask& m)
{
    const Rect r = SelectedRect(s);
    // Two empties are equal; an empty against a non-empty always differs.
    if (r.Empty() || m.Empty())
        return r.Empty() && m.Empty();
    // The bytes are compared only after the rectangles match, so m.Size() equals s->w × s->h.
    return r == m.Bounds() && std::memcmp(s->mask, m.bytes, m.Size()) == 0;
}

// The part of the mask on the canvas, shrunk to what is selected; empty when nothing is left.
bool ClipToCanvas(const Document* doc, CoverageMask* m)
{
    // An empty mask is a success here; Commit treats it as nothing selected.
    if (m->Empty())
        return true;
    const Rect keep = Intersect(m->Bounds(), Canvas(doc));
    if (keep.Empty()) {
        m->Clear();
        return true;
    }
    // Only a mask that sticks out is copied: a 10×10 mask at (-3, 2) on a 100×100 canvas becomes a
    // 7×10 mask at (0, 2) from columns 3..9 of each row.
    if (keep != m->Bounds()) {
        CoverageMask c;
        if (!c.Allocate(keep.left, keep.top, keep.Width(), keep.Height()))
            return false;
        for (int32_t j = 0; j < c.h; ++j)
            std::memcpy(c.Row(j), m->Row(keep.top - m->y + j) + (keep.left - m->x), static_cast<size_t>(c.w));
        *m = std::move(c);
    }
    return m->ShrinkToContent();
}

// Owns a malloc'd snapshot in the undo-state format and frees it on destruction, so Commit's early
// returns leave nothing allocated.
struct StateBytes {
    uint8_t* bytes = nullptr;
    size_t size = 0;
    ~StateBytes() { std::free(bytes); }
    bool Take(const Selection* s)
    {
        // A null selection gives the 16-byte header alone, with all four words 0.
        size = SelectionStateSize(s);
        bytes = static_cast<uint8_t*>(std::malloc(size));
        if (bytes)
            WriteSelectionState(s, bytes);
        return bytes != nullptr;
    }
};

// Puts the new mask in place with its undo and tutorial records; the mask is already on the canvas.
int Commit(Document* doc, CoverageMask&& next)
{
    // An unchanged result returns before any snapshot, so it leaves no undo or tutorial record.
    if (SameAsSelection(doc->selection, next))
        return 0;
    StateBytes before;
    // The before-snapshot is taken while doc->selection may still be null; if it or the record
    // cannot be allocated, the selection is untouched.
    if (!before.Take(doc->selection) || !SelectionRecord(doc))
        return 0;
    const Rect old = SelectedRect(doc->selection);
    PutMask(doc->selection, std::move(next));
    const Selection* s = doc->selection;
    // The tutorial record comes before the undo record, whose tutorial positions must enclose it.
    g_tutorialHooks.selectionMask(s->x, s->y, s->w, s->h, s->mask);
    StateBytes after;
    // The undo record is pushed only when the after-snapshot was allocated.
    if (after.Take(s))
        PushSelectionUndo(doc, before.bytes, before.size, after.bytes, after.size);
    // The redraw covers both the old and the new rectangle, so the outline that vanished is erased
    // too.
    ShowSelectionArea(doc, Union(old, SelectedRect(s)));
    if (HasSelection(doc))
        g_undoUiHooks.startTimer(kAntsTimerId, kAntsTimerMs);
    return 1;
}

// Fits RestoreSelectionState to the undo hook, dropping its 0/1 result.
void RestoreHook(Document* doc, const void* bytes, size_t size) { RestoreSelectionState(doc, bytes, size); }

// On a transparent seed the region is searched over the canvas: every pixel beside the layer's bitmap
// counts as transparent too.
struct CanvasTransparentMatch {
    const Bitmap* pixels;   // may be null
    int32_t layerX, layerY;

    struct RowTest {
        const uint8_t* row;   // null: the row lies beside the bitmap
        int32_t left, right;  // canvas columns of the bitmap
        bool operator()(int32_t x) const
        {
            // Alpha is byte 3 of each 4-byte pixel; columns outside [left, right) lie beside the
            // bitmap and count as transparent.
            return !row || x < left || x >= right || row[4 * static_cast<size_t>(x - left) + 3] == 0;
        }
        // With left 10, right 20, x 5 and end 30: an opaque pixel at canvas column 14 returns 14;
        // a bitmap transparent through column 19 gives stop 20 == to, so the run goes on to 30.
        int32_t End(int32_t x, int32_t end) const
        {
            if (!row || x >= right || end <= left)
                return end;
            const int32_t from = x > left ? x : left, to = end < right ? end : right;
            const int32_t stop = left + TransparentRunEnd(row, from - left, to - left);
            return stop < to ? stop : end;
        }
    };
    // Rows above or below the bitmap, or no bitmap at all, get a null row that matches every
    // column.
    RowTest Row(int32_t y) const
    {
        const int32_t ly = y - layerY;
        if (!pixels || ly < 0 || ly >= pixels->height)
            return RowTest{nullptr, 0, 0};
        return RowTest{PicRow(pixels, ly), layerX, layerX + pixels->width};
    }
};

// Marks of a flood (1 per pixel of a w × h area) turned into a mask whose pixel (0, 0) lies at
// canvas point (originX + box.left, originY + box.top).
CoverageMask MarksToMask(const uint8_t* marks, int32_t w, const Rect& box, int32_t originX, int32_t originY)
{
    // A failed allocation returns the empty mask, which MagicSelect treats as nothing to select.
    CoverageMask m;
    if (!m.Allocate(originX + box.left, originY + box.top, box.Width(), box.Height()))
        return m;
    for (int32_t j = 0; j < m.h; ++j) {
        // box is in the marks' own coordinates: row box.top + j of the w-wide array, from column
        // box.left.
        const uint8_t* src = marks + static_cast<size_t>(box.top + j) * static_cast<size_t>(w) + box.left;
        uint8_t* dst = m.Row(j);
        for (int32_t i = 0; i < m.w; ++i)
            dst[i] = static_cast<uint8_t>(-src[i]);   // 1 -> 255
    }
    return m;
}

}  // namespace

uint32_t SelectionGeneration() { return generation; }

void InstallSelectionHooks()
{
    g_documentHooks.releaseSelection = FreeSelection;
    g_undoUiHooks.restoreSelection = RestoreHook;
}

size_t SelectionStateSize(const Selection* s)
{
    // For example a 20×10 selection takes 16 + 200 = 216 bytes; an empty one takes 16.
    return kStateHeader + (SelectedRect(s).Empty() ? 0 : static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
}

void WriteSelectionState(const Selection* s, uint8_t* out)
{
    const Rect r = SelectedRect(s);
    const int32_t words[4] = {r.left, r.top, r.Width(), r.Height()};
    for (int k = 0; k < 4; ++k)
        for (int b = 0; b < 4; ++b)
            out[4 * k + b] = static_cast<uint8_t>(static_cast<uint32_t>(words[k]) >> (8 * b));
    if (!r.Empty())
        std::memcpy(out + kStateHeader, s->mask, static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
}

int RestoreSelectionState(Document* doc, const void* bytes, size_t size)
{
    if (!doc || !bytes || size < kStateHeader)
        return 0;
    const auto* p = static_cast<const uint8_t*>(bytes);
    int32_t words[4];
    for (int k = 0; k < 4; ++k)
        words[k] = static_cast<int32_t>(p[4 * k] | p[4 * k + 1] << 8 | p[4 * k + 2] << 16 |
                                        static_cast<uint32_t>(p[4 * k + 3]) << 24);
    CoverageMask m;
    if (words[2] > 0 && words[3] > 0) {
        // The body must be exactly w × h bytes; a header with w or h at most 0 restores an empty
        // selection whatever bytes follow.
        if (size - kStateHeader != static_cast<size_t>(words[2]) * static_cast<size_t>(words[3]) ||
            !m.Allocate(words[0], words[1], words[2], words[3]))
            return 0;
        std::memcpy(m.bytes, p + kStateHeader, m.Size());
    }
    // Unlike Commit, a restore writes no undo or tutorial record and starts no ants timer.
    if (!SelectionRecord(doc))
        return 0;
    const Rect old = SelectedRect(doc->selection);
    PutMask(doc->selection, std::move(m));
    ShowSelectionArea(doc, Union(old, SelectedRect(doc->selection)));
    return 1;
}

void ShowSelectionArea(Document* doc, const Rect& rect)
{
    const Rect r = Intersect(rect, Canvas(doc));
    if (!r.Empty())
        g_documentHooks.presentRect(doc, r);
}

int ApplySelectionMask(Document* doc, CoverageMask&& shape, int mode)
{
    if (!doc)
        return 0;
    CoverageMask next;
    // The second clip drops what combining left off the canvas and shrinks the result to content;
    // any failure returns 0 with the selection unchanged.
    if (!ClipToCanvas(doc, &shape) || !CombineMasks(doc->selection, std::move(shape), mode, &next) ||
        !ClipToCanvas(doc, &next))
        return 0;
    return Commit(doc, std::move(next));
}

int SelectAll(Document* doc)
{
    if (!doc)
        return 0;
    // If the canvas is already fully selected with the same coverage, Commit finds nothing changed
    // and returns 0.
    return ApplySelectionMask(doc, RectangleMask(Canvas(doc)), kCombineReplace);
}

int SelectNone(Document* doc)
{
    if (!doc || !HasSelection(doc))
        return 0;
    // Committing an empty mask drops the selection and records that in the undo history.
    return Commit(doc, CoverageMask{});
}

int SetSelectionRecord(Document* doc, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* coverage)
{
    if (!doc)
        return 0;
    CoverageMask m;
    // w or h at most 0, or null coverage, leaves the mask empty, so the record clears the
    // selection.
    if (w > 0 && h > 0 && coverage) {
        if (!m.Allocate(x, y, w, h))
            return 0;
        std::memcpy(m.bytes, coverage, m.Size());
    }
    if (!ClipToCanvas(doc, &m))
        return 0;
    return Commit(doc, std::move(m));
}

int FinishSelectionDrag(Document* doc, int shape, int32_t startX, int32_t startY, int32_t endX, int32_t endY,
                        const MaskPoint* points, size_t count, int mode)
{
    if (!doc || doc->width <= 0 || doc->height <= 0)
        return 0;
    CoverageMask mask;
    if (shape == kShapePolygon) {
        if (count < 3)
            return 0;
        mask = PolygonMask(points, count, SelectionAntialias());
        // An empty polygon still clears the selection in replace mode; for any other mode it
        // changes nothing.
        if (mask.Empty() && mode != kCombineReplace)
            return 0;
    } else {
        // Dragging from (-5, 3) to (50, 40) on a 32×32 canvas gives corners (0, 3) and (31, 31),
        // the box {0, 3, 32, 32}.
        endX = std::clamp(endX, 0, doc->width - 1);
        endY = std::clamp(endY, 0, doc->height - 1);
        startX = std::clamp(startX, 0, doc->width - 1);
        startY = std::clamp(startY, 0, doc->height - 1);
        if (startX != endX || startY != endY) {
            const Rect r{std::min(startX, endX), std::min(startY, endY), std::max(startX, endX) + 1,
                         std::max(startY, endY) + 1};
            mask = shape == kShapeEllipse ? EllipseMask(r, SelectionAntialias()) : RectangleMask(r);
            if (mask.Empty())
                return 0;   // out of memory: keep what there is
        }
    }
    return ApplySelectionMask(doc, std::move(mask), mode);
}

int MagicSelect(Document* doc, int32_t x, int32_t y, int mode)
{
    if (!doc || !doc->current || x < 0 || y < 0 || x >= doc->width || y >= doc->height)
        return 0;
    const Layer* layer = doc->current;
    // Only a 32-bit bitmap is read; with any other depth every seed counts as transparent.
    const Bitmap* px = layer->pixels && layer->pixels->bitsPerPixel == 32 ? layer->pixels : nullptr;
    const int32_t lx = x - layer->props.x, ly = y - layer->props.y;
    const bool opaque = px && lx >= 0 && ly >= 0 && lx < px->width && ly < px->height && PicPixel(px, lx, ly)[3] != 0;
    // The search area: the layer's bitmap for an opaque seed, the canvas for a transparent one.
    const int32_t w = opaque ? px->width : doc->width, h = opaque ? px->height : doc->height;
    uint8_t* marks = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(w) * static_cast<size_t>(h), 1));
    if (!marks)
        return 0;
    Rect box;
    bool filled;
    if (opaque) {
        const LayerPixelMatch match{px, false, ColourMatch(PicPixel(px, lx, ly), Tolerance())};
        // The opaque flood runs in layer coordinates from (lx, ly), the transparent one in canvas
        // coordinates from (x, y).
        filled = ScanlineFlood(w, h, lx, ly, marks, match, &box);
    } else {
        const CanvasTransparentMatch match{px, layer->props.x, layer->props.y};
        filled = ScanlineFlood(w, h, x, y, marks, match, &box);
    }
    CoverageMask mask;
    if (filled)
        mask = MarksToMask(marks, w, box, opaque ? layer->props.x : 0, opaque ? layer->props.y : 0);
    std::free(marks);
    if (mask.Empty())
        return 0;
    return ApplySelectionMask(doc, std::move(mask), mode);
}

int MoveSelection(Document* doc, int32_t dx, int32_t dy)
{
    if (!doc || !HasSelection(doc) || (dx == 0 && dy == 0))
        return 0;
    CoverageMask m;
    // A selection at (10, 10) moved by (-15, 0) lands at (-5, 10), and ClipToCanvas cuts off its
    // first five columns.
    if (!m.CopyFrom(doc->selection))
        return 0;
    m.x += dx;
    m.y += dy;
    if (!ClipToCanvas(doc, &m))
        return 0;
    return Commit(doc, std::move(m));
}
