#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "pic_fixture.h"
#include "raster/blend_modes.h"
#include "raster/block_ops.h"

namespace {

// The W3C Compositing and Blending Level 1 formulas in real numbers, channels 0..1, written out
// from the text on their own so that they can judge the integer and lane arithmetic.
struct F {
    double r, g, b;
};
double Lum(F c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; }
F ClipColor(F c)
{
    const double l = Lum(c), n = std::min({c.r, c.g, c.b}), x = std::max({c.r, c.g, c.b});
    if (n < 0)
        c = {l + (c.r - l) * l / (l - n), l + (c.g - l) * l / (l - n), l + (c.b - l) * l / (l - n)};
    if (x > 1)
        c = {l + (c.r - l) * (1 - l) / (x - l), l + (c.g - l) * (1 - l) / (x - l), l + (c.b - l) * (1 - l) / (x - l)};
    return c;
}
F SetLum(F c, double l)
{
    const double d = l - Lum(c);
    return ClipColor({c.r + d, c.g + d, c.b + d});
}
double Sat(F c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }
F SetSat(F c, double s)
{
    double* v[3] = {&c.r, &c.g, &c.b};
    std::sort(v, v + 3, [](double* a, double* b) { return *a < *b; });
    if (*v[2] > *v[0]) {
        *v[1] = (*v[1] - *v[0]) * s / (*v[2] - *v[0]);
        *v[2] = s;
    } else {
        *v[1] = *v[2] = 0;
    }
    *v[0] = 0;
    return c;
}

// B(Cb, Cs) of each mode, by the layer box's numbering.
F Mix(int mode, F cb, F cs)
{
    auto sep = [&](double (*f)(double, double)) { return F{f(cb.r, cs.r), f(cb.g, cs.g), f(cb.b, cs.b)}; };
    switch (mode) {
    case kBlendNormal: return cs;
    case kBlendHue: return SetLum(SetSat(cs, Sat(cb)), Lum(cb));
    case kBlendSaturation: return SetLum(SetSat(cb, Sat(cs)), Lum(cb));
    case kBlendLuminosity: return SetLum(cb, Lum(cs));
    case kBlendScreen: return sep([](double b, double s) { return b + s - b * s; });
    case kBlendDarken: return sep([](double b, double s) { return std::min(b, s); });
    case kBlendLighten: return sep([](double b, double s) { return std::max(b, s); });
    case kBlendDifference: return sep([](double b, double s) { return std::fabs(b - s); });
    default: ADD_FAILURE() << "no mode " << mode; return cs;
    }
}

F ToF(Colour c) { return {((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0}; }

// Source-over of a layer pixel (its alpha times the opacity) onto a backdrop of alpha ab, the mix
// counting in proportion to the backdrop's alpha: colour and alpha, 0..255 unrounded.
struct Result {
    double r, g, b, a;
};
Result Composite(int mode, Colour backdrop, int ab, Colour source, int as, int opacity)
{
    const double asr = as / 255.0 * (opacity / 255.0), abr = ab / 255.0;
    const F cb = ToF(backdrop), cs = ToF(source), m = Mix(mode, cb, cs);
    const double ao = asr + abr * (1 - asr);
    auto channel = [&](double b, double s, double mixed) {
        const double sp = (1 - abr) * s + abr * mixed;
        return ao > 0 ? (asr * sp + abr * (1 - asr) * b) / ao * 255 : b * 255;
    };
    return {channel(cb.r, cs.r, m.r), channel(cb.g, cs.g, m.g), channel(cb.b, cs.b, m.b), ao * 255};
}

uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

}  // namespace

// Worked examples: a wrong mode shows here by name before the exhaustive comparisons below.
TEST(BlendModes, KnownValues)
{
    struct Case {
        int mode;
        Colour backdrop, source, expected;
    } cases[] = {
        {kBlendNormal, 0x102030, 0xA0B0C0, 0xA0B0C0},
        {kBlendScreen, 0x808080, 0x808080, 0xC0C0C0},
        {kBlendScreen, 0x000000, 0x123456, 0x123456},
        {kBlendDarken, 0x10F080, 0x80A0FF, 0x10A080},
        {kBlendLighten, 0x10F080, 0x80A0FF, 0x80F0FF},
        {kBlendDifference, 0x10F080, 0x80A0FF, 0x70507F},
        // a grey backdrop has no saturation to give a hue
        {kBlendHue, 0x808080, 0xFF0000, 0x808080},
        // a grey source takes all saturation away, keeping the backdrop's luminosity
        {kBlendSaturation, 0xC86432, 0x404040, 0x7D7D7D},
        // luminosity keeps the backdrop's hue and saturation under the layer's luminosity
        {kBlendLuminosity, 0xC83C1E, 0x2878DC, 0xD04426},   // (208, 68, 38)
        {kBlendLuminosity, 0x808080, 0xFF0000, 0x4D4D4D},   // grey at red's luminosity 76.5
        {kBlendLuminosity, 0xFF0000, 0x404040, 0xD50000},   // red clipped back at luminosity 64
        {kBlendLuminosity, 0x00FF00, 0xFFFFFF, 0xFFFFFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BlendColour(c.mode, c.backdrop, c.source), c.expected)
            << "mode " << c.mode << std::hex << " b " << c.backdrop << " s " << c.source;
    EXPECT_EQ(BlendColour(8, 0x111111, 0x222222), 0u);
}

TEST(BlendModes, MixedColourIsTheRoundedFormula)
{
    const int levels[] = {0, 1, 37, 90, 128, 200, 254, 255};
    for (int mode = 0; mode < kBlendModeCount; ++mode)
        for (int br : levels) for (int bg : {0, 128, 255}) for (int bb : levels)
            for (int sr : {0, 60, 255}) for (int sg : levels) for (int sb : {0, 140, 255}) {
                Colour b = Colour(br << 16 | bg << 8 | bb), s = Colour(sr << 16 | sg << 8 | sb);
                Colour got = BlendColour(mode, b, s);
                F want = Mix(mode, ToF(b), ToF(s));
                double w[3] = {want.r, want.g, want.b};
                for (int ch = 0; ch < 3; ++ch)
                    ASSERT_LE(std::fabs(double(Channel(got, 16 - 8 * ch)) - w[ch] * 255.0), 0.51)
                        << "mode " << mode << std::hex << " b " << b << " s " << s << " got " << got;
            }
}

// A whole blit in every mode, through every path a row takes: groups of sixteen and four in lanes
// and the single pixels of a row's tail, onto the 24-bit composite and onto 32-bit layers that are
// opaque, half transparent or empty, with layers of several alphas at several opacities.
TEST(BlendModes, BlitsFollowTheFormulasAtEveryOpacityAndAlpha)
{
    // Colour pairs (backdrop, layer): the worked examples, greys, pure and clipping colours, then
    // scattered ones.
    std::vector<std::pair<Colour, Colour>> pairs = {
        {0xC83C1E, 0x2878DC}, {0x808080, 0xFF0000}, {0xFF0000, 0x404040}, {0x00FF00, 0xFFFFFF},
        {0x000000, 0xFFFFFF}, {0xFFFFFF, 0x000000}, {0x0000FF, 0xFFFF00}, {0x123456, 0x123456},
    };
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    while (pairs.size() < 23)  // 16 + 4 + 3: one group of sixteen, one of four, a tail of three
        pairs.emplace_back(next() >> 8, next() >> 8);
    const int32_t n = static_cast<int32_t>(pairs.size());

    // -1: every pixel of the layer a different alpha
    const int layerAlphas[] = {255, 180, 60, 1, -1};
    const int opacities[] = {255, 200, 128, 37};
    struct Backdrop {
        int bpp, alpha;
    } backdrops[] = {{24, 255}, {32, 255}, {32, 128}, {32, 0}};
    for (int mode = 0; mode < kBlendModeCount; ++mode)
        for (int la : layerAlphas)
            for (int opacity : opacities)
                for (const Backdrop& bd : backdrops) {
                    auto alphaAt = [&](int32_t x) { return la >= 0 ? la : (x * 53 + 7) % 256; };
                    PicPtr layer = MakePic(n, 1, 32, [&](int32_t x, int32_t) {
                        return uint32_t(alphaAt(x)) << 24 | pairs[x].second;
                    });
                    PicPtr dst = MakePic(n, 1, bd.bpp, [&](int32_t x, int32_t) {
                        return uint32_t(bd.alpha) << 24 | pairs[x].first;
                    });
                    ASSERT_EQ(BlockBlt(dst.get(), 0, 0, n, 1, layer.get(), 0, 0, opacity, mode), 1);
                    for (int32_t x = 0; x < n; ++x) {
                        const Result want =
                            Composite(mode, pairs[x].first, bd.alpha, pairs[x].second, alphaAt(x), opacity);
                        const uint32_t got = ReadPx(dst.get(), x, 0);
                        const char* where = "";
                        auto trace = [&] {
                            return testing::Message() << "mode " << mode << " layer alpha " << alphaAt(x) << " opacity "
                                                      << opacity << " onto " << bd.bpp << "-bit alpha " << bd.alpha
                                                      << " pixel " << x << std::hex << " b " << pairs[x].first
                                                      << " s " << pairs[x].second << " got " << got << where;
                        };
                        // the coverage is a whole number of 255ths, worth half a step at most, on
                        // top of rounding the result (and for colours, the mixed colour)
                        ASSERT_LE(std::fabs(double(Channel(got, 24)) - want.a), 1.0) << trace();
                        if (Channel(got, 24) == 0)
                            continue;  // an empty pixel has no colour to judge
                        const double tolerance = 1.5;
                        const double w[3] = {want.r, want.g, want.b};
                        for (int ch = 0; ch < 3; ++ch) {
                            where = ch == 0 ? " red" : ch == 1 ? " green" : " blue";
                            ASSERT_LE(std::fabs(double(Channel(got, 16 - 8 * ch)) - w[ch]), tolerance) << trace();
                        }
                    }
                }
}
