// Strokes on a 1920 × 1080 document of 8 painted layers at brush size 20, one segment of 20 pixels per
// iteration, 1000 segments round a loop over the picture.  Each segment places its dabs, refreshes
// its box (the composite re-merged there) and copies the box to a screen buffer, as the program's
// window does.  Three runs tell the parts apart:
//   BM_SegmentTrivialDabs  a per-pixel routine that only touches its centre pixel: the engine's own
//                          cost per segment (dab placement, refresh, screen copy)
//   BM_SegmentMediaDabs    the real general media routine
//   BM_RefreshBox          the refresh of the same segment boxes alone
// Baseline: a memcpy of the bytes the 8 layers hold under one segment's box.  Afterwards the program
// prints the refresh per segment in ms of processor time and the engine's overhead per dab as a share
// of a general media dab.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "../common/run_times.h"
#include "document/compose.h"
#include "document/document_hooks.h"
#include "document/layer_list.h"
#include "paint/routines.h"
#include "paint/stroke.h"
#include "paint/tool_state.h"
#include "raster/block_ops.h"

namespace {

constexpr int32_t kWidth = 1920, kHeight = 1080;
constexpr int kLayers = 8;
constexpr int kSegments = 1000;
constexpr double kSize = 20.0;

Bitmap* g_screen = nullptr;

// The window's part of a refresh: the composed box copied into the screen buffer.
void Present(Document* doc, const Rect& r)
{
    BlockBlockCopy(g_screen, r.left, r.top, r.Width(), r.Height(), doc->composite, r.left, r.top);
}

void TrivialDab(Document*, Layer* layer, double x, double y)
{
    const int32_t ix = static_cast<int32_t>(x), iy = static_cast<int32_t>(y);
    if (layer->pixels && ix >= 0 && iy >= 0 && ix < layer->pixels->width && iy < layer->pixels->height)
        PicPixel(layer->pixels, ix, iy)[0] ^= 1;
    paint::g_dab.dabReady = 0;
}

struct Fixture {
    Document* doc = nullptr;
    std::vector<std::pair<int32_t, int32_t>> path;
    Fixture()
    {
        ResetDocumentHooks();
        g_documentHooks.presentRect = Present;
        SetNewDocumentDefaults(kWidth, kHeight, 0, "Bench");
        doc = CreateDocument(nullptr);
        g_screen = NewRGBPic(kWidth, kHeight);
        for (int i = 1; i < kLayers; ++i) {
            Layer* l = NewLayer("Layer");
            l->pixels = NewRGBAPic(kWidth, kHeight);
            // half-covering bands of paint, different on every layer
            for (int32_t y = 0; y < kHeight; ++y) {
                uint8_t* p = PicRow(l->pixels, y);
                for (int32_t x = 0; x < kWidth; ++x, p += 4) {
                    const bool paint = ((x + i * 37 + y * i) / 90) % 2 == 0;
                    p[0] = static_cast<uint8_t>(x * i);
                    p[1] = static_cast<uint8_t>(y + i * 20);
                    p[2] = static_cast<uint8_t>(i * 30);
                    p[3] = paint ? 200 : 0;
                }
            }
            InsertLayer(doc, l, doc->top);
        }
        SelectLayer(doc, LayerAt(doc, kLayers / 2));
        ComposeDocument(doc, nullptr);
        paint::ResetToolState();
        paint::SelectTool(paint::kToolBrush);
        paint::SetToolSize(kSize);
        // a loop of 1000 segments of 20 pixels over the middle of the picture
        for (int i = 0; i <= kSegments; ++i) {
            const double a = i * 20.0 / 400.0;
            path.emplace_back(static_cast<int32_t>(960 + 400 * std::cos(a)), static_cast<int32_t>(540 + 400 * std::sin(a)));
        }
    }
    ~Fixture()
    {
        CloseDocument(doc);
        DeletePic(g_screen);
        ResetDocumentHooks();
    }
};

int64_t g_dabCount = 0;
void CountingTrivialDab(Document* d, Layer* l, double x, double y)
{
    ++g_dabCount;
    TrivialDab(d, l, x, y);
}

void Segments(benchmark::State& state, paint::PixelRoutine routine)
{
    Fixture f;
    paint::g_dab.routine = routine;
    int i = 0;
    g_dabCount = 0;
    for (auto _ : state) {
        const auto& a = f.path[static_cast<size_t>(i)];
        const auto& b = f.path[static_cast<size_t>(i + 1)];
        paint::PaintSegment(f.doc, a.first, a.second, b.first, b.second);
        i = (i + 1) % kSegments;
    }
    state.counters["dabs_per_segment"] =
        g_dabCount > 0 ? static_cast<double>(g_dabCount) / static_cast<double>(state.iterations()) : 0.0;
}

void BM_SegmentTrivialDabs(benchmark::State& s) { Segments(s, CountingTrivialDab); }
void BM_SegmentMediaDabs(benchmark::State& s) { Segments(s, paint::GeneralMediaRoutine); }

// The refresh each segment ends with, alone: the segment's box re-merged and copied to the screen.
void BM_RefreshBox(benchmark::State& state)
{
    Fixture f;
    const int32_t half = static_cast<int32_t>(kSize) / 2 + 1;
    int i = 0;
    for (auto _ : state) {
        const auto& a = f.path[static_cast<size_t>(i)];
        const auto& b = f.path[static_cast<size_t>(i + 1)];
        const Rect box{std::min(a.first, b.first) - half, std::min(a.second, b.second) - half,
                       std::max(a.first, b.first) + half + 1, std::max(a.second, b.second) + half + 1};
        paint::FinishSegment(f.doc, box);
        i = (i + 1) % kSegments;
    }
}

// What the 8 layers hold under one segment's box (20 + size wide and high), copied once.
void BM_MemcpySegmentBox(benchmark::State& state)
{
    const size_t row = (20 + 2 * static_cast<size_t>(kSize)) * 4, rows = 20 + 2 * static_cast<size_t>(kSize);
    std::vector<uint8_t> src(row * rows * kLayers, 7), dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_SegmentTrivialDabs);
BENCHMARK(BM_SegmentMediaDabs);
BENCHMARK(BM_RefreshBox);
BENCHMARK(BM_MemcpySegmentBox);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunAndPrint(argc, argv, [](const bench::RunTimes& t) {
        t.PrintRatio("BM_SegmentTrivialDabs", "BM_MemcpySegmentBox");
        const double trivial = t.Cpu("BM_SegmentTrivialDabs"), media = t.Cpu("BM_SegmentMediaDabs");
        const double refresh = t.Cpu("BM_RefreshBox");
        if (refresh > 0)
            std::printf("refresh and screen copy per segment: %.3f ms of processor time\n", refresh / 1e6);
        if (trivial > 0)
            std::printf("whole segment with trivial dabs: %.3f ms of processor time\n", trivial / 1e6);
        // the engine's own share: the trivial segment less its refresh, against the media dabs' work
        if (trivial > refresh && media > trivial)
            std::printf("engine overhead per dab: %.1f %% of a general media dab\n",
                        100.0 * (trivial - refresh) / (media - trivial));
    });
}
