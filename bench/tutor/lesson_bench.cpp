// A 400-stroke lesson on a 600 × 450 paper, painted with the real engine (twelve tools, colours and
// sizes changing, a second layer, a selection):
//   BM_SeekAnywhere     one seek to a stroke chosen at random, with the snapshots one playing of the
//                       lesson left (300 ms of replay work apart, the 48 MB budget)
//   BM_PlayWholeLesson  the lesson played from the start to its end: the baseline, what a seek would
//                       cost without snapshots at the worst
//   BM_Timelapse        brisalo timelapse's work: 60 frames at 600 px wide into an animated GIF
// Afterwards the program prints the time of one seek and of the timelapse against their goals (1 s
// and 10 s) and what the snapshots hold.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "../common/run_times.h"
#include "document/document.h"
#include "painted_lesson.h"
#include "tutor/headless_lesson.h"
#include "tutor/timelapse.h"

namespace {

constexpr int32_t kWidth = 600, kHeight = 450;
constexpr int kStrokes = 400;

struct Lesson {
    std::filesystem::path dir;
    std::string path;
    Lesson()
    {
        dir = std::filesystem::temp_directory_path() / ("lesson_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        path = (dir / "painted.tur").string();
        if (!lessons_test::WritePaintedLesson(path, kWidth, kHeight, kStrokes))
            std::fprintf(stderr, "cannot paint the lesson\n");
    }
    ~Lesson() { std::filesystem::remove_all(dir); }
};

const Lesson& TheLesson()
{
    static Lesson lesson;
    return lesson;
}

Document* FreshPaper() { return lessons_test::FreshPaper(kWidth, kHeight); }

size_t g_snapshotBytes = 0, g_snapshots = 0;

void BM_SeekAnywhere(benchmark::State& state)
{
    FreshPaper();
    tutor::Seekable lesson;
    if (!tutor::OpenHeadlessLesson(TheLesson().path.c_str(), lesson)) {
        state.SkipWithError("no lesson");
        return;
    }
    tutor::PlayUntil(lesson);
    g_snapshotBytes = lesson.store.bytes;
    g_snapshots = lesson.store.shots.size();
    uint32_t random = 12345;
    for (auto _ : state) {
        random = random * 1103515245u + 12345u;
        tutor::SeekTo(lesson, (random >> 8) % (kStrokes + 1));
        benchmark::DoNotOptimize(lesson.player.strokes);
    }
    tutor::CloseHeadlessLesson(lesson);
}

void BM_PlayWholeLesson(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        FreshPaper();
        tutor::Seekable lesson;
        tutor::OpenHeadlessLesson(TheLesson().path.c_str(), lesson);
        lesson.store.budgetBytes = 0;
        state.ResumeTiming();
        tutor::PlayUntil(lesson);
        state.PauseTiming();
        tutor::CloseHeadlessLesson(lesson);
        state.ResumeTiming();
    }
}

void BM_Timelapse(benchmark::State& state)
{
    const std::string gif = (TheLesson().dir / "timelapse.gif").string();
    tutor::TimelapseOptions options;
    options.frames = 60;
    options.width = 600;
    for (auto _ : state) {
        state.PauseTiming();
        FreshPaper();
        state.ResumeTiming();
        std::string error;
        if (!tutor::RenderTimelapse(TheLesson().path.c_str(), gif.c_str(), options, &error))
            state.SkipWithError(error.c_str());
    }
}

BENCHMARK(BM_SeekAnywhere)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_PlayWholeLesson)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Timelapse)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    TheLesson();
    return bench::RunAndPrint(argc, argv, [](const bench::RunTimes& t) {
        t.PrintRatio("BM_SeekAnywhere/iterations:40", "BM_PlayWholeLesson/iterations:3");
        t.PrintRatio("BM_Timelapse/iterations:2", "BM_PlayWholeLesson/iterations:3");
        const double seek = t.Cpu("BM_SeekAnywhere/iterations:40"), lapse = t.Cpu("BM_Timelapse/iterations:2");
        if (seek > 0)
            std::printf("one seek: %.1f ms of processor time (goal: under 1000 ms)\n", seek);
        if (lapse > 0)
            std::printf("timelapse of %d strokes at 600 px: %.2f s of processor time (goal: under 10 s)\n", kStrokes,
                        lapse / 1000);
        if (g_snapshots)
            std::printf("snapshots after one playing: %zu holding %.1f MB\n", g_snapshots, g_snapshotBytes / 1048576.0);
    });
}
