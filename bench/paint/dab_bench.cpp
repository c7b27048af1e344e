// One dab of each painting routine at radius 20 on an opaque layer, in dabs per second on one thread.
// The general media dab (the brush with its default soft rim) is measured against libmypaint's round
// dab of the same radius and opacity (hardness 0.8, its default brush's) on its fixed tiled surface,
// each dab finished with its atomic end so both have really painted; the ratio is printed after the
// table.  The oil brush, big brush, blur and wet dabs are reported for comparison.
#include <benchmark/benchmark.h>

extern "C" {
#include <mypaint-fixed-tiled-surface.h>
#include <mypaint-surface.h>
}

#include <cstdio>
#include <cstdlib>

#include "../common/run_times.h"
#include "document/document.h"
#include "paint/bristles.h"
#include "paint/retouch.h"
#include "paint/routines.h"
#include "paint/tips.h"
#include "paint/tool_buffers.h"
#include "paint/tool_state.h"
#include "raster/block_ops.h"

namespace {

constexpr double kRadius = 20.0;
constexpr int32_t kSide = 256;

struct Canvas {
    Document* doc = nullptr;
    paint::Tip tip;
    Canvas(int32_t tool)
    {
        SetNewDocumentDefaults(kSide, kSide, 0, "Bench");
        doc = CreateDocument(nullptr);
        BlockSet(doc->current->pixels, 0, 0, kSide, kSide, 0xE0D0C0);
        paint::ResetToolState();
        paint::SelectTool(tool);
        paint::SetForegroundColour(0x204080);
        paint::TipShape shape;   // the default head's shape: round, soft rim of blur 0.3
        paint::BuildEllipticalTip(kRadius, shape, &tip);
        paint::FillNoise(&tip, 7);
        paint::UseTip(&tip);
        paint::PrepareToolBuffers(tool);
    }
    ~Canvas() { CloseDocument(doc); }
};

// Dab centres wandering over the middle of the canvas at sub-pixel positions.
double Position(int64_t i, int axis) { return 64.0 + ((i * (axis ? 37 : 53)) % 128) + (i % 7) * 0.13; }

void Run(benchmark::State& state, int32_t tool, paint::PixelRoutine routine)
{
    Canvas c(tool);
    int64_t i = 0;
    for (auto _ : state) {
        routine(c.doc, c.doc->current, Position(i, 0), Position(i, 1));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_MediaDab(benchmark::State& s) { Run(s, paint::kToolBrush, paint::GeneralMediaRoutine); }
void BM_OilBrushDab(benchmark::State& s) { Run(s, paint::kToolOilBrush, paint::OilBrushRoutine); }
void BM_BigBrushDab(benchmark::State& s) { Run(s, paint::kToolBigBrush, paint::BigBrushRoutine); }
void BM_BlurDab(benchmark::State& s) { Run(s, paint::kToolBlur, paint::BlurRoutine); }
void BM_WetDab(benchmark::State& s) { Run(s, paint::kToolWatercolour, paint::WetRoutine); }

void BM_MyPaintDab(benchmark::State& state)
{
    MyPaintFixedTiledSurface* surface = mypaint_fixed_tiled_surface_new(kSide, kSide);
    MyPaintSurface* s = mypaint_fixed_tiled_surface_interface(surface);
    int64_t i = 0;
    for (auto _ : state) {
        mypaint_surface_begin_atomic(s);
        mypaint_surface_draw_dab(s, static_cast<float>(Position(i, 0)), static_cast<float>(Position(i, 1)),
                                 static_cast<float>(kRadius), 0.13f, 0.25f, 0.5f, 1.0f, 0.8f, 1.0f, 1.0f, 0.0f, 0.0f,
                                 0.0f);
        MyPaintRectangle roi;
        mypaint_surface_end_atomic(s, &roi);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    mypaint_surface_unref(s);
}

BENCHMARK(BM_MediaDab);
BENCHMARK(BM_MyPaintDab);
BENCHMARK(BM_OilBrushDab);
BENCHMARK(BM_BigBrushDab);
BENCHMARK(BM_BlurDab);
BENCHMARK(BM_WetDab);

}  // namespace

int main(int argc, char** argv)
{
    // one thread for libmypaint too, as for our routine
    setenv("OMP_NUM_THREADS", "1", 1);
    return bench::RunAndPrint(argc, argv, [](const bench::RunTimes& t) {
        const char* names[] = {"BM_MediaDab", "BM_MyPaintDab", "BM_OilBrushDab", "BM_BigBrushDab", "BM_BlurDab", "BM_WetDab"};
        for (const char* n : names)
            if (t.Cpu(n) > 0)
                std::printf("%-16s %10.0f dabs/s\n", n, 1e9 / t.Cpu(n));
        if (t.Cpu("BM_MediaDab") > 0 && t.Cpu("BM_MyPaintDab") > 0)
            std::printf("general media dab is %.2fx as fast as libmypaint's\n", t.Cpu("BM_MyPaintDab") / t.Cpu("BM_MediaDab"));
    });
}
