// What playing a lesson costs beyond the painting it does, on two lessons: the landscape that ships
// (km1, 600 × 420 on watercolour paper, as lessongen writes it into a program folder with its
// papers) and a 400-stroke lesson on a 600 × 450 paper painted by the tests' lesson painter (twelve
// tools, colours and sizes changing, a second layer, a selection).  Each is played at speed 100
// through the player and the engine behind its seam, against the same records fed straight to the
// engine's handlers and setters (no player, no seam, no record bookkeeping) in the same run:
//   BM_DirectStrokes/L   the baseline: every pointer, tool, colour, size, strength, preset, paper,
//                        switch, layer and selection record handed to the engine directly
//   BM_PlayLesson/L      the lesson played by the player (PlayHere), records per second reported
// with L = 0 for km1 and 1 for the painted lesson.  Goal: the player adds under 10 % to the painting.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../common/run_times.h"
#include "assets/assets.h"
#include "assets/lessons.h"
#include "chainstore/chainstore.h"
#include "document/document.h"
#include "document/layer_commands.h"
#include "document/view_mapping.h"
#include "paint/brush_preset.h"
#include "paint/canvas_input.h"
#include "paint/stroke.h"
#include "paint/textures.h"
#include "paint/tool_state.h"
#include "painted_lesson.h"
#include "select/selection_edit.h"
#include "tutor/headless_engine.h"
#include "tutor/old_lessons.h"
#include "tutor/playback.h"
#include "tutor/player.h"
#include "tutor/tutor_format.h"

namespace {

constexpr int kStrokes = 400;

struct Lesson {
    std::string name, path, programDir;
    int32_t width = 0, height = 0;
    size_t records = 0;
};

// The two lessons, written once into a scratch program folder (with the papers km1 paints on).
struct Lessons {
    std::filesystem::path dir;
    Lesson lesson[2];
    Lessons()
    {
        dir = std::filesystem::temp_directory_path() / ("playback_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Lesson& km1 = lesson[0];
        km1.name = "km1";
        km1.programDir = dir.string();
        km1.path = (dir / "glib" / "tutor" / "km1.tur").string();
        if (!assets::DrawPapers(km1.programDir) || !assets::WriteShippedLesson(km1.programDir, 1))
            std::fprintf(stderr, "cannot write the landscape lesson\n");
        Lesson& painted = lesson[1];
        painted.name = "painted";
        painted.path = (dir / "painted.tur").string();
        if (!lessons_test::WritePaintedLesson(painted.path, 600, 450, kStrokes))
            std::fprintf(stderr, "cannot paint the lesson\n");
        for (Lesson& l : lesson)
            if (unsigned char* chain = PT_ReadBlockLink(l.path.c_str())) {
                tutor::LessonPaper(chain, &l.width, &l.height);
                for (unsigned char* b = PT_GetFstBlk(chain); b; b = PT_GetNxtBlk(chain, b))
                    ++l.records;
                PT_FreeBlockLink(chain);
            }
    }
    ~Lessons() { std::filesystem::remove_all(dir); }
};

const Lesson& TheLesson(int64_t which)
{
    static Lessons lessons;
    return lessons.lesson[which == 0 ? 0 : 1];
}

Document* FreshPaper(const Lesson& l)
{
    tutor::ResetHeadlessEngine(l.programDir);
    return tutor::NewHeadlessPaper(l.width, l.height);
}

uint32_t PayloadSize(unsigned char* block)
{
    const uint32_t size = PT_GetDataBlockSize(block);
    return size >= 6 ? size - 6 : 0;
}

// The records of the lesson straight into the engine, as its painter made them.
void PaintDirectly(unsigned char* chain, Document* doc)
{
    using namespace paint;
    const ViewMapping view{0, 0, doc->width, doc->height, 0, 0, doc->width, doc->height};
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
        case tutor::kRecPreset: {
            BrushPreset preset;
            if (DecodeBrushPreset(d, &preset))
                ApplyBrushPreset(preset);
            break;
        }
        case tutor::kRecPaper: ChoosePaper(reinterpret_cast<const char*>(d)); break;
        case tutor::kRecStylusSwitches:
            SetSizeSwitch(d[0] & 1);
            SetOpacitySwitch((d[0] >> 1) & 1);
            SetColourSwitch((d[0] >> 2) & 1);
            break;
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
    const Lesson& lesson = TheLesson(state.range(0));
    unsigned char* chain = PT_ReadBlockLink(lesson.path.c_str());
    if (!chain) {
        state.SkipWithError("no lesson");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Document* doc = FreshPaper(lesson);
        state.ResumeTiming();
        PaintDirectly(chain, doc);
    }
    PT_FreeBlockLink(chain);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lesson.records));
}

void BM_PlayLesson(benchmark::State& state)
{
    const Lesson& lesson = TheLesson(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        FreshPaper(lesson);
        state.ResumeTiming();
        if (!tutor::PlayHere(lesson.path.c_str()))
            state.SkipWithError("the lesson did not play");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lesson.records));
}

BENCHMARK(BM_DirectStrokes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlayLesson)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    TheLesson(0);
    return bench::RunAndPrint(argc, argv, [](const bench::RunTimes& t) {
        for (int which = 0; which < 2; ++which) {
            const Lesson& lesson = TheLesson(which);
            const std::string play = "BM_PlayLesson/" + std::to_string(which) + "/iterations:5",
                              direct = "BM_DirectStrokes/" + std::to_string(which) + "/iterations:5";
            t.PrintRatio(play.c_str(), direct.c_str());
            const double played = t.Cpu(play), painted = t.Cpu(direct);
            if (played > 0 && painted > 0)
                std::printf("%s, %zu records: %.0f records per second played; the player adds %.1f %% to the "
                            "painting (goal: under 10 %%)\n",
                            lesson.name.c_str(), lesson.records, lesson.records / (played / 1000.0),
                            (played / painted - 1.0) * 100.0);
        }
    });
}
