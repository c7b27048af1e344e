/*
 * Holds at most one floating paste in file-level state, with a flag that says whether it is live.
 * The real-size picture is always owned here. The shown picture is either the same pointer or a
 * stretched copy, so it is freed separately only when it differs. Each visible change reports the
 * old and new rectangles through g_floatingPasteChanged. Starting a paste drops any live one
 * first. Committing places the shown picture through PlaceImage and then frees everything.
 */
#include "select/floating_paste.h"

#include <algorithm>

#include "raster/block_ops.h"
#include "raster/stretch.h"
#include "raster/transform.h"
#include "select/place_image.h"

// Defaulting to a do-nothing function lets every caller invoke the hook without a null check.
void (*g_floatingPasteChanged)(Document*, const Rect&, const Rect&) = [](Document*, const Rect&, const Rect&) {};

namespace {

FloatingPaste state{};
bool floating = false;

void FreeShown()
{
    // The shown picture may alias the real one; freeing only a separate copy avoids freeing the
    // same picture twice.
    if (state.shown && state.shown != state.picture)
        DeletePic(state.shown);
    state.shown = nullptr;
}

void Free()
{
    FreeShown();
    DeletePic(state.picture);
    state = FloatingPaste{};
    floating = false;
}

// The shown picture for a size; false when memory runs out (nothing changed then).
bool Reshape(int32_t w, int32_t h)
{
    Bitmap* shown = state.picture;
    // A stretched copy is made only when the size differs. Otherwise shown aliases the picture.
    if (w != state.picture->width || h != state.picture->height) {
        shown = BlockOrgStretch(state.picture, PicSize{w, h});
        if (!shown)
            return false;
    }
    // The old shown picture is freed only after the new one exists, so a failure leaves the state
    // intact.
    FreeShown();
    state.shown = shown;
    state.w = w;
    state.h = h;
    return true;
}

// Replaces the real-size picture by a transformed one (owned from here on) and shows it at the
// same scale, about the same centre.
int Replace(Bitmap* next, bool swapSides)
{
    if (!next)
        return 0;
    const Rect before = FloatingPasteRect();
    // A quarter turn swaps the shown sides, so each side keeps its scale.
    const int32_t w = swapSides ? state.h : state.w, h = swapSides ? state.w : state.h;
    Bitmap* shown = next;
    if (w != next->width || h != next->height) {
        shown = BlockOrgStretch(next, PicSize{w, h});
        if (!shown) {
            // next is owned here, so it is freed on failure while the current picture stays.
            DeletePic(next);
            return 0;
        }
    }
    FreeShown();
    DeletePic(state.picture);
    state.picture = next;
    state.shown = shown;
    // This keeps the centre in place: 100 × 40 turned to 40 × 100 moves x by +30 and y by −30. The
    // integer division truncates.
    state.x += (before.Width() - w) / 2;
    state.y += (before.Height() - h) / 2;
    state.w = w;
    state.h = h;
    g_floatingPasteChanged(state.doc, before, FloatingPasteRect());
    return 1;
}

}  // namespace

const FloatingPaste* CurrentFloatingPaste() { return floating ? &state : nullptr; }

Rect FloatingPasteRect() { return floating ? MakeRect(state.x, state.y, state.w, state.h) : Rect{}; }

int StartFloatingPaste(Document* doc, const Bitmap* picture, int32_t x, int32_t y)
{
    if (floating)
        CommitFloatingPaste();
    if (!doc || !picture || picture->width <= 0 || picture->height <= 0)
        return 0;
    Bitmap* copy = NewRGBAPic(picture->width, picture->height);
    if (!copy)
        return 0;
    // The paste works on its own copy, so the caller's picture may change or be freed afterwards.
    BlockBlockCopy(copy, 0, 0, copy->width, copy->height, picture, 0, 0);
    state = FloatingPaste{doc, copy, copy, x, y, copy->width, copy->height};
    floating = true;
    g_floatingPasteChanged(doc, Rect{}, FloatingPasteRect());
    return 1;
}

void MoveFloatingPaste(int32_t x, int32_t y)
{
    if (!floating || (x == state.x && y == state.y))
        return;
    const Rect before = FloatingPasteRect();
    state.x = x;
    state.y = y;
    g_floatingPasteChanged(state.doc, before, FloatingPasteRect());
}

int TurnFloatingPaste() { return floating ? Replace(DIBRotate90(state.picture), true) : 0; }

int MirrorFloatingPaste(bool leftRight)
{
    if (!floating)
        return 0;
    return Replace(leftRight ? DIBFlipHorz(state.picture) : DIBFlipVert(state.picture), false);
}

int RealSizeFloatingPaste()
{
    if (!floating)
        return 0;
    const Rect before = FloatingPasteRect();
    // Reshaping to the picture's own size makes shown alias the picture again, which gives back
    // the exact pixels.
    if (!Reshape(state.picture->width, state.picture->height))
        return 0;
    state.x += (before.Width() - state.w) / 2;
    state.y += (before.Height() - state.h) / 2;
    g_floatingPasteChanged(state.doc, before, FloatingPasteRect());
    return 1;
}

int SizeFloatingPaste(int32_t w, int32_t h)
{
    if (!floating)
        return 0;
    w = std::clamp(w, 1, kMaxBitmapSide);
    h = std::clamp(h, 1, kMaxBitmapSide);
    // An unchanged size succeeds without calling the hook. Unlike the real-size reset, sizing
    // keeps the top-left corner.
    if (w == state.w && h == state.h)
        return 1;
    const Rect before = FloatingPasteRect();
    if (!Reshape(w, h))
        return 0;
    g_floatingPasteChanged(state.doc, before, FloatingPasteRect());
    return 1;
}

int CommitFloatingPaste()
{
    if (!floating)
        return 0;
    Document* doc = state.doc;
    const Rect before = FloatingPasteRect();
    // doc and the rectangle are captured first because Free resets the state that the hook needs
    // afterwards.
    const int placed = PlaceImage(doc, state.x, state.y, state.shown);
    Free();
    g_floatingPasteChanged(doc, before, Rect{});
    return placed;
}

void DiscardFloatingPaste()
{
    if (!floating)
        return;
    Document* doc = state.doc;
    const Rect before = FloatingPasteRect();
    Free();
    g_floatingPasteChanged(doc, before, Rect{});
}

void ForgetFloatingPaste(const Document* doc)
{
    if (floating && state.doc == doc)
        DiscardFloatingPaste();
}
