// Hue, lightness and saturation: known colours and the round trip of every colour of a coarse grid.
#include <gtest/gtest.h>

#include <cstdlib>

#include "paint/colour_hls.h"

using namespace paint;

namespace {

TEST(ColourHls, KnownColours)
{
    struct Case {
        Colour colour;
        int hue, lightness, saturation;
    } cases[] = {
        {0xFF0000, 0, 500, 1000},   {0x00FF00, 120, 500, 1000}, {0x0000FF, 240, 500, 1000},
        {0xFFFFFF, 0, 1000, 0},     {0x000000, 0, 0, 0},        {0x808080, 0, 502, 0},
        {0xFFFF00, 60, 500, 1000},  {0x800080, 300, 251, 1000},
    };
    for (const Case& c : cases) {
        const Hls h = ColourToHls(c.colour);
        EXPECT_EQ(h.hue, c.hue) << std::hex << c.colour;
        EXPECT_EQ(h.lightness, c.lightness) << std::hex << c.colour;
        EXPECT_EQ(h.saturation, c.saturation) << std::hex << c.colour;
        EXPECT_EQ(HlsToColour(h), c.colour) << std::hex << c.colour;
    }
}

// Whole degrees of hue are half a degree off at most, which moves a saturated channel by up to
// 255 / 120 levels; with the rounding of lightness and saturation a channel comes back within 3.
TEST(ColourHls, RoundTripKeepsEveryColourWithinThreeLevels)
{
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 15) {
                const Colour c = static_cast<Colour>(b | (g << 8) | (r << 16));
                const Colour back = HlsToColour(ColourToHls(c));
                for (int shift = 0; shift < 24; shift += 8)
                    EXPECT_LE(std::abs(static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((back >> shift) & 0xFF)), 3)
                        << std::hex << c << " came back as " << back;
            }
}

TEST(ColourHls, OutOfRangeValuesAreBroughtIn)
{
    EXPECT_EQ(HlsToColour(Hls{360 + 120, 500, 1000}), 0x00FF00u);   // the hue goes round
    EXPECT_EQ(HlsToColour(Hls{0, 2000, 0}), 0xFFFFFFu);
    EXPECT_EQ(HlsToColour(Hls{0, -5, 0}), 0x000000u);
}

}  // namespace
