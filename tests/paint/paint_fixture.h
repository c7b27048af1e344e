// Shared helpers of the painting engine's tests: every hook table and the engine's state back to
// their defaults around each case, and a small document to paint on.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "document/document.h"
#include "document/document_hooks.h"
#include "document/effect_params.h"
#include "paint/canvas_hooks.h"
#include "paint/stroke.h"
#include "paint/textures.h"
#include "paint/tool_settings.h"
#include "paint/tool_state.h"

class PaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDocumentHooks();
        paint::ResetCanvasHooks();
        paint::ResetToolSettings();
        paint::ResetToolState();
        paint::ReleaseTextures();
        SetDefaultEffectParams();
    }
    void TearDown() override
    {
        while (FirstOpenDocument())
            CloseDocument(FirstOpenDocument()->doc);
        paint::ReleaseTextures();
        ResetDocumentHooks();
        paint::ResetCanvasHooks();
    }

    // A blank document of w × h with an opaque white background, current.
    static Document* Blank(int32_t w, int32_t h)
    {
        SetNewDocumentDefaults(w, h, 0, "Untitled");
        return CreateDocument(nullptr);
    }
};

// Pixel (x, y) of a 32-bit picture as 0xAARRGGBB.
inline uint32_t Argb(const Bitmap* b, int32_t x, int32_t y)
{
    const uint8_t* p = PicPixel(b, x, y);
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
inline void SetArgb(Bitmap* b, int32_t x, int32_t y, uint32_t v)
{
    uint8_t* p = PicPixel(b, x, y);
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}
// Pixel of a layer at a picture point (0 when the layer does not cover it).
inline uint32_t LayerArgb(const Layer* l, int32_t x, int32_t y)
{
    const int32_t lx = x - l->props.x, ly = y - l->props.y;
    if (!l->pixels || lx < 0 || ly < 0 || lx >= l->pixels->width || ly >= l->pixels->height)
        return 0;
    return Argb(l->pixels, lx, ly);
}
