// What playing a lesson costs beyond the painting it does: a 400-stroke lesson on a 600 × 450 paper,
// painted with the real engine (twelve tools, colours and sizes changing, a second layer, a
// selection), played at speed 100 through the player and the engine behind its seam, against the
// same records fed straight to the engine's handlers and setters (no player, no seam, no record
// bookkeeping) in the same run:
//   BM_DirectStrokes   the baseline: every pointer, tool, colour, size, strength, layer and selection
//                      record handed to the engine directly
//   BM_PlayLesson      the lesson played by the player (PlayHere), records per second reported
// Goal: the player adds under 10 % to the painting.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../common/run_times.h"
#include "chainstore/chainstore.h"
#include "document/document.h"
#include "document/layer_commands.h"
#include "document/view_mapping.h"
#include "paint/canvas_input.h"
#include "paint/tool_state.h"
#include "painted_lesson.h"
#include "select/selection_edit.h"
#include "tutor/playback.h"
#include "tutor/player.h"
#include "tutor/tutor_format.h"

namespace {

constexpr int32_t kWidth = 600, kHeight = 450;
constexpr int kStrokes = 400;

struct Lesson {
    std::filesystem::path dir;
    std::string path;
    size_t records = 0;
    Lesson()
    {
        dir = std::filesystem::temp_directory_path() / ("playback_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        path = (dir / "painted.tur").string();
        if (!lessons_test::WritePaintedLesson(path, kWidth, kHeight, kStrokes))
            std::fprintf(stderr, "cannot paint the lesson\n");
        if (unsigned char* chain = PT_ReadBlockLink(path.c_str())) {
            for (unsigned char* b = PT_GetFstBlk(chain); b; b = PT_GetNxtBlk(chain, b))
                ++records;
            PT_FreeBlockLink(chain);
        }
    }
    ~Lesson() { std::filesystem::remove_all(dir); }
};

const Lesson& TheLesson()
{
    static Lesson lesson;
    return lesson;
}

Document* FreshPaper() { return lessons_test::FreshPaper(kWidth, kHeight); }

uint32_t PayloadSize(unsigned char* block)
{
    const uint32_t size = PT_GetDataBlockSize(block);
    return size >= 6 ? size - 6 : 0;
}

// The records of the lesson straight into the engine, as its painter made them.
void PaintDirectly(unsigned char* chain, Document* doc)
{
    using namespace paint;
    const ViewMapping view{0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight};
    bool down = false;
    std::vector<uint8_t> mask;
    for (unsigned char* b = PT_GetFstBlk(chain); b; b = PT_GetNxtBlk(chain, b)) {
        const uint8_t* d = PT_GetDataFromBlk(b);
        switch (PT_GetDataTypeFromBlk(b)) {
        case tutor::kRecPointer: {
            const uint32_t message = tutor::Get32(d), at = tutor::Get32(d + 4);
            const int32_t x = tutor::PositionX(at), y = tutor::PositionY(at);
            if (message == tutor::kMsgLeftDown) {
                down = true;
                CanvasPress(view, kKeyLButton, x, y);
            } else if (message == tutor::kMsgMove) {
                CanvasMove(view, down ? uint32_t{kKeyLButton} : 0u, x, y);
            } else if (message == tutor::kMsgLeftUp) {
                down = false;
                CanvasRelease(view, 0, x, y);
            }
            break;
        }
        case tutor::kRecColours: SetColours(tutor::Get32(d), tutor::Get32(d + 4)); break;
        case tutor::kRecToolCommand: ToolBoxCommand(static_cast<int>(tutor::Get32(d) & 0xFFFF)); break;
        case tutor::kRecBrushSize: SetToolSize(d[0]); break;
        case tutor::kRecStrength: SetToolOpacity(d[0]); break;
        case tutor::kRecNewLayer: NewLayerCommand(doc); break;
        case tutor::kRecBlendMode: SetBlendModeCommand(doc, d[0]); break;
        case tutor::kRecSelectionMask: {
            const int32_t x = tutor::GetI32(d), y = tutor::GetI32(d + 4), w = tutor::GetI32(d + 8),
                          h = tutor::GetI32(d + 12);
            if (w <= 0 || h <= 0) {
                SetSelectionRecord(doc, x, y, 0, 0, nullptr);
                break;
            }
            mask.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
            size_t have = 0;
            for (unsigned char* c = PT_GetNxtBlk(chain, b);
                 c && PT_GetDataTypeFromBlk(c) == tutor::kRecContinuation && have < mask.size();
                 c = PT_GetNxtBlk(chain, c)) {
                const size_t n = std::min<size_t>(PayloadSize(c), mask.size() - have);
                std::memcpy(mask.data() + have, PT_GetDataFromBlk(c), n);
                have += n;
            }
            SetSelectionRecord(doc, x, y, w, h, mask.data());
            break;
        }
        default:
            break;
        }
    }
}

void BM_DirectStrokes(benchmark::State& state)
{
    unsigned char* chain = PT_ReadBlockLink(TheLesson().path.c_str());
    if (!chain) {
        state.SkipWithError("no lesson");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Document* doc = FreshPaper();
        state.ResumeTiming();
        PaintDirectly(chain, doc);
    }
    PT_FreeBlockLink(chain);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * TheLesson().records));
}

void BM_PlayLesson(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        FreshPaper();
        tutor::SetPlaybackSpeed(100);
        state.ResumeTiming();
        if (!tutor::PlayHere(TheLesson().path.c_str()))
            state.SkipWithError("the lesson did not play");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * TheLesson().records));
}

BENCHMARK(BM_DirectStrokes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlayLesson)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    TheLesson();
    return bench::RunAndPrint(argc, argv, [](const bench::RunTimes& t) {
        t.PrintRatio("BM_PlayLesson/iterations:5", "BM_DirectStrokes/iterations:5");
        const double play = t.Cpu("BM_PlayLesson/iterations:5"), direct = t.Cpu("BM_DirectStrokes/iterations:5");
        if (play > 0 && direct > 0)
            std::printf("lesson of %zu records: %.0f records per second played; the player adds %.1f %% to the "
                        "painting (goal: under 10 %%)\n",
                        TheLesson().records, TheLesson().records / (play / 1000.0), (play / direct - 1.0) * 100.0);
    });
}
