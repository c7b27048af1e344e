// The paint bucket and the magic selection on a 4000 × 3000 layer whose left half (with a wavy
// border, so that runs change length from row to row) is one region and whose right half another.
// Each iteration fills or selects one half, alternating, so that every run does the whole work: the
// bucket with its repaint of the changed area and the composite, the magic selection with its
// combine, undo record and tutorial record.  FloodOnly is the scanline flood alone, without painting.
// The baseline is a plain pass over the layer's pixels (reading every byte once).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "document/document.h"
#include "document/layer_list.h"
#include "document/undo.h"
#include "select/flood_fill.h"
#include "select/scanline_flood.h"
#include "select/select_options.h"
#include "select/selection_edit.h"
#include "../common/run_times.h"

namespace {

constexpr int32_t kWidth = 4000;
constexpr int32_t kHeight = 3000;

struct Fixture {
    Document* doc = nullptr;

    Fixture()
    {
        InstallUndoHistory();
        InstallSelectionHooks();
        SetNewDocumentDefaults(kWidth, kHeight, 0, "Bench");
        doc = CreateDocument(nullptr);
        Bitmap* px = doc->current->pixels;
        for (int32_t y = 0; y < kHeight; ++y) {
            const int32_t border = kWidth / 2 + static_cast<int32_t>(200 * std::sin(y / 50.0));
            uint8_t* row = PicRow(px, y);
            for (int32_t x = 0; x < kWidth; ++x) {
                uint8_t* p = row + 4 * x;
                const bool left = x < border;
                p[0] = left ? 0x80 : 0xFF;
                p[1] = left ? 0x80 : 0x20;
                p[2] = left ? 0x80 : 0x10;
                p[3] = 255;
            }
        }
        SelectLayer(doc, doc->current);
    }
    ~Fixture() { CloseDocument(doc); }
};

Fixture* g_fixture = nullptr;
Fixture& Shared()
{
    if (!g_fixture)
        g_fixture = new Fixture;
    return *g_fixture;
}

void PlainPass(benchmark::State& state)
{
    const Bitmap* px = Shared().doc->current->pixels;
    for (auto _ : state) {
        uint32_t sum = 0;
        const uint8_t* p = px->bits;
        for (size_t i = 0, n = PicBytes(px); i < n; ++i)
            sum += p[i];
        benchmark::DoNotOptimize(sum);
    }
}

void FloodOnly(benchmark::State& state)
{
    const Bitmap* px = Shared().doc->current->pixels;
    const LayerPixelMatch match{px, false, ColourMatch(PicPixel(px, 0, 0), kDefaultTolerance)};
    for (auto _ : state) {
        uint8_t* marks = static_cast<uint8_t*>(std::calloc(size_t{kWidth} * kHeight, 1));
        Rect box;
        benchmark::DoNotOptimize(ScanlineFlood(kWidth, kHeight, 0, 0, marks, match, &box));
        std::free(marks);
    }
}

void BucketFill(benchmark::State& state)
{
    Document* doc = Shared().doc;
    int i = 0;
    for (auto _ : state) {
        Rect changed;
        const bool left = (i / 2) % 2 == 0;
        const Colour colour = i % 2 ? 0x00C000 : 0xC00000;   // red and green, far from the blue half
        benchmark::DoNotOptimize(FloodFill(doc, doc->current, left ? 0 : kWidth - 1, 0, colour, kDefaultTolerance, &changed));
        ++i;
    }
}

void MagicSelection(benchmark::State& state)
{
    Document* doc = Shared().doc;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MagicSelect(doc, i % 2 ? kWidth - 1 : 0, kHeight / 2, kCombineReplace));
        ++i;
    }
}

BENCHMARK(PlainPass)->Unit(benchmark::kMillisecond);
BENCHMARK(FloodOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BucketFill)->Unit(benchmark::kMillisecond);
BENCHMARK(MagicSelection)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Processor time, so that other work on a shared machine does not count.
    return bench::RunAndPrint(argc, argv, [](const bench::RunTimes& t) {
        const double base = t.Cpu("PlainPass");
        for (const char* name : {"FloodOnly", "BucketFill", "MagicSelection"}) {
            const double ms = t.Cpu(name);
            if (ms > 0 && base > 0)
                std::printf("%-16s %6.1f ms  %5.2fx PlainPass%s\n", name, ms, ms / base,
                            std::string(name) == "FloodOnly" ? "" : "  (goal < 60 ms)");
        }
        delete g_fixture;
    });
}
