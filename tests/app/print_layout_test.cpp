#include "app/print_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintLayout, ThePictureFillsThePageOneWayKeepsItsShapeAndIsCentred)
{
    struct {
        int32_t pw, ph, pageW, pageH, dpiX, dpiY;
        platform::Rect expected;
    } cases[] = {
        // a wide picture on an upright page: as wide as the page, centred from top to bottom
        {600, 400, 4800, 6600, 600, 600, {0, 1700, 4800, 4900}},
        // a tall picture: as high as the page
        {300, 600, 4800, 6600, 600, 600, {750, 0, 4050, 6600}},
        // a small picture grows to the page
        {10, 10, 1000, 2000, 100, 100, {0, 500, 1000, 1500}},
        // twice as many dots across as down: a square stays square on paper
        {100, 100, 2400, 1200, 200, 100, {0, 0, 2400, 1200}},
        {100, 100, 2400, 2400, 200, 100, {0, 600, 2400, 1800}},
        // nothing to print, or nowhere to print it
        {0, 400, 4800, 6600, 600, 600, {}},
        {600, 400, 4800, 0, 600, 600, {}},
        {600, 400, 4800, 6600, 0, 600, {}},
    };
    for (const auto& c : cases) {
        platform::Rect r = app::FitPictureToPage(c.pw, c.ph, c.pageW, c.pageH, c.dpiX, c.dpiY);
        EXPECT_EQ(r.left, c.expected.left) << c.pw << "x" << c.ph << " on " << c.pageW << "x" << c.pageH;
        EXPECT_EQ(r.top, c.expected.top) << c.pw << "x" << c.ph << " on " << c.pageW << "x" << c.pageH;
        EXPECT_EQ(r.right, c.expected.right) << c.pw << "x" << c.ph << " on " << c.pageW << "x" << c.pageH;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.pw << "x" << c.ph << " on " << c.pageW << "x" << c.pageH;
    }
}

}  // namespace
