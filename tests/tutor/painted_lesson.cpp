#include "painted_lesson.h"

#include <cmath>

#include "chainstore/chainstore.h"
#include "document/document.h"
#include "document/layer_commands.h"
#include "document/view_mapping.h"
#include "paint/canvas_input.h"
#include "paint/tool_state.h"
#include "select/selection_edit.h"
#include "tutor/captions.h"
#include "tutor/headless_engine.h"
#include "tutor/player.h"
#include "tutor/recorder.h"
#include "tutor/session.h"

namespace lessons_test {

using namespace paint;

void ResetEngine() { tutor::ResetHeadlessEngine(); }

Document* FreshPaper(int32_t w, int32_t h)
{
    tutor::ResetHeadlessEngine();
    return tutor::NewHeadlessPaper(w, h);
}

namespace {

const int kTools[] = {kCmdBrush, kCmdAirbrush, kCmdPencil, kCmdOilBrush, kCmdCharcoal, kCmdChalk,
                      kCmdMarker, kCmdWatercolour, kCmdBigBrush, kCmdEraser, kCmdBlur, kCmdPaintTube};

void Stroke(const ViewMapping& v, int i, int32_t w, int32_t h)
{
    // a wandering curve across a part of the paper, different for every stroke
    const double cx = w * (0.15 + 0.7 * std::fmod(i * 0.37, 1.0));
    const double cy = h * (0.15 + 0.7 * std::fmod(i * 0.61, 1.0));
    const double r = std::min(w, h) * (0.08 + 0.1 * std::fmod(i * 0.23, 1.0));
    const int points = 14;
    for (int k = 0; k <= points; ++k) {
        const double t = k / double(points) * 3.0 + i;
        const auto x = static_cast<int32_t>(cx + r * std::cos(t) + k * 2);
        const auto y = static_cast<int32_t>(cy + r * std::sin(t * 1.3));
        if (k == 0)
            CanvasPress(v, kKeyLButton, x, y);
        else
            CanvasMove(v, kKeyLButton, x, y);
        if (k == points)
            CanvasRelease(v, 0, x, y);
    }
}

}  // namespace

bool WritePaintedLesson(const std::string& path, int32_t w, int32_t h, int strokes, bool captions)
{
    ResetEngine();
    SetNewDocumentDefaults(w, h, 0, "Untitled");
    Document* doc = CreateDocument(nullptr);
    if (!doc)
        return false;
    const ViewMapping v{0, 0, w, h, 0, 0, w, h};
    ToolBoxCommand(kCmdBrush);
    bool ok = tutor::BeginRecording(w, h) == 1;
    for (int i = 0; ok && i < strokes; ++i) {
        if (i % 5 == 0)
            ToolBoxCommand(kTools[(i / 5) % (sizeof kTools / sizeof kTools[0])]);
        if (i % 3 == 0)
            SetColours(0x102030u * static_cast<uint32_t>(i % 7 + 1) ^ 0x8844AAu * static_cast<uint32_t>(i % 3), 0xFFFFFF);
        if (i % 4 == 0)
            SetToolSize(4 + (i * 7) % 26);
        if (captions && i % 9 == 0) {
            const std::string text = "Part " + std::to_string(i / 9 + 1);
            tutor::RecordCaption(text.c_str(), tutor::kCaptionChapter | (i % 18 == 0 ? tutor::kCaptionWait : 0));
        }
        if (i == strokes / 3) {
            NewLayerCommand(doc);
            SetBlendModeCommand(doc, 5);
        }
        if (i == strokes / 2) {
            FinishSelectionDrag(doc, 0, w / 4, h / 4, w * 3 / 4, h * 3 / 4, nullptr, 0, 0);
        }
        if (i == strokes * 2 / 3)
            SelectNone(doc);
        Stroke(v, i, w, h);
    }
    tutor::Session& s = tutor::TheSession();
    ok = ok && s.recording && s.chain && PT_WriteBlockLink(s.chain, path.c_str()) == 1;
    tutor::AbandonRecording();
    CloseDocument(doc);
    return ok;
}

}  // namespace lessons_test
