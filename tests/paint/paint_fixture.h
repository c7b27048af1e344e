// Shared helpers of the painting engine's tests: every hook table and the engine's state back to
// their defaults around each case, and a small document to paint on.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "document/document.h"
#include "tests/document/doc_fixture.h"
#include "paint/canvas_hooks.h"
#include "paint/stroke.h"
#include "paint/textures.h"
#include "paint/tool_settings.h"
#include "paint/tool_state.h"

class PaintTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        paint::ResetCanvasHooks();
        paint::ResetToolSettings();
        paint::ResetToolState();
        paint::ReleaseTextures();
    }
    void TearDown() override
    {
        DocTest::TearDown();
        paint::ReleaseTextures();
        paint::ResetCanvasHooks();
    }
};

// Pixel of a layer at a picture point (0 when the layer does not cover it).
inline uint32_t LayerArgb(const Layer* l, int32_t x, int32_t y)
{
    const int32_t lx = x - l->props.x, ly = y - l->props.y;
    if (!l->pixels || lx < 0 || ly < 0 || lx >= l->pixels->width || ly >= l->pixels->height)
        return 0;
    return Argb(l->pixels, lx, ly);
}
