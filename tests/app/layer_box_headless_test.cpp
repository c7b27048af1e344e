// The layer box on the headless window host: its rows and their scrolling, the arithmetic of a drop,
// dragging a row to another place, the opacity slider's commands ending in one undo record, and the
// effect dialogs' preview, confirm and cancel.
#include "app/layer_box.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../common/scratch_folder.h"
#include "app/effect_dialogs.h"
#include "app/layer_properties.h"
#include "app/settings.h"
#include "document/document_core.h"
#include "document/effect_render.h"
#include "document/layer_growth.h"
#include "document/layer_commands.h"
#include "document/undo.h"
#include "platform/headless/headless_host.h"
#include "app/text_font_dialog.h"
#include "app/text_tool.h"
#include "widgets/animation.h"
#include "widgets/container.h"
#include "widgets/layers.h"
#include "widgets/messages.h"
#include "widgets/separator.h"
#include "widgets/text_label.h"
#include "widgets/tool_window.h"

using namespace app;

namespace {

TEST(LayerBoxLayout, RowsGapsAndScrolling)
{
    LayerListView v;
    v.count = 12;
    v.rowHeight = LayerRowHeight(40);
    v.height = 266;
    EXPECT_EQ(v.rowHeight, 48);
    EXPECT_EQ(LayerRowHeight(4), 30) << "a slot is at least 22 high";
    EXPECT_EQ(FullRows(v), 5);
    EXPECT_EQ(MaxFirstRow(v), 7);
    EXPECT_EQ(ScrolledTo(v, 40).first, 7);
    EXPECT_EQ(ScrolledTo(v, -3).first, 0);
    // rows from the top of the list; the first row shown moves them
    EXPECT_EQ(RowAt(v, 0), 0);
    EXPECT_EQ(RowAt(v, 47), 0);
    EXPECT_EQ(RowAt(v, 48), 1);
    EXPECT_EQ(RowAt(ScrolledTo(v, 3), 50), 4);
    EXPECT_EQ(RowAt(v, -1), -1);
    // showing a row scrolls only as far as needed
    EXPECT_EQ(Showing(v, 9).first, 5);
    EXPECT_EQ(Showing(ScrolledTo(v, 6), 2).first, 2);
    EXPECT_EQ(Showing(ScrolledTo(v, 2), 4).first, 2);
    // a few layers: everything shows, nothing to scroll, and no row below the last
    v.count = 3;
    EXPECT_EQ(MaxFirstRow(v), 0);
    EXPECT_EQ(RowAt(v, 200), -1);
    // gaps: nearest row edge, held to the stack
    EXPECT_EQ(DropGap(v, 0), 0);
    EXPECT_EQ(DropGap(v, 23), 0);
    EXPECT_EQ(DropGap(v, 25), 1);
    EXPECT_EQ(DropGap(v, 1000), 3);
    EXPECT_EQ(DropGap(v, -50), 0);
}

TEST(LayerBoxLayout, ADropBecomesTheMoveCommandsNumbers)
{
    struct Case {
        int from, gap, count;
        bool moves;
        LayerMove move;
    } cases[] = {
        {0, 0, 4, false, {}},   // where it was
        {0, 1, 4, false, {}},
        {2, 3, 4, false, {}},
        {0, 3, 4, true, {0, 2, 1}},    // top layer to above the old bottom one
        {0, 4, 4, true, {0, 2, 0}},    // top layer to the very bottom: below the last of the rest
        {3, 0, 4, true, {3, 0, 1}},    // bottom layer to the top
        {3, 1, 4, true, {3, 1, 1}},
        {1, 3, 4, true, {1, 2, 1}},
        {0, 2, 2, true, {0, 0, 0}},    // two layers swapped
        {0, 5, 4, false, {}},
        {0, 1, 1, false, {}},
    };
    for (const Case& c : cases) {
        LayerMove m;
        ASSERT_EQ(MoveForGap(c.from, c.gap, c.count, &m), c.moves) << c.from << " to gap " << c.gap;
        if (!c.moves)
            continue;
        EXPECT_EQ(m.from, c.move.from);
        EXPECT_EQ(m.to, c.move.to) << c.from << " to gap " << c.gap;
        EXPECT_EQ(m.after, c.move.after) << c.from << " to gap " << c.gap;
    }
}

std::vector<std::pair<int, intptr_t>> sent;

// The dispatcher of these tests: every command the box posts runs at once.
void Post(int command, intptr_t parameter)
{
    sent.emplace_back(command, parameter);
    LayerBoxCommand(command, parameter);
}

struct LayerBoxTest : ::testing::Test {
    LayerBoxTest() : host(1024, 768)
    {
        previous = platform::SetHost(&host);
        sent.clear();
        ResetDocumentHooks();
        ResetUndoUiHooks();
        InstallUndoHistory();
        SetSettingsFolders(folder.Path(), folder.Path());
        SetNewDocumentDefaults(640, 480, 0, "Untitled");
        box = new LayerBox(BoxState{{300, 40}, 1}, Post);
        g_documentHooks.refreshLayerBox = [](Document*) { current->Sync(); };
        current = box;
        doc = CreateDocument(nullptr);
        box->Sync();
    }
    ~LayerBoxTest() override
    {
        ReleaseEffectDialogs();
        if (doc)
            CloseDocument(doc);
        delete box;
        current = nullptr;
        ResetDocumentHooks();
        ResetUndoUiHooks();
        widgets::ResetCapture();
        platform::SetHost(previous);
    }

    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (Layer* l = doc->top; l; l = l->below)
            names.push_back(l->props.name);
        return names;
    }
    void Press(widgets::Point p) { box->LButtonDown(nullptr, 0, widgets::ParamFromPoint(p.x, p.y)); }
    void Move(widgets::Point p) { box->MouseMove(nullptr, 0, widgets::ParamFromPoint(p.x, p.y)); }
    void Release(widgets::Point p) { box->LButtonUp(nullptr, 0, widgets::ParamFromPoint(p.x, p.y)); }
    void Click(widgets::Point p)
    {
        host.clock += 1000;   // far apart: never a double click
        Press(p);
        Release(p);
    }
    widgets::Point RowPoint(int index, int32_t x = 120)
    {
        const widgets::Rect r = box->List()->RowRect(index);
        return {r.left + x, (r.top + r.bottom) / 2};
    }

    static LayerBox* current;
    ScratchFolder folder;
    platform::HeadlessHost host;
    platform::WindowHost* previous;
    LayerBox* box;
    Document* doc;
};
LayerBox* LayerBoxTest::current = nullptr;

TEST_F(LayerBoxTest, RowsFromTheTopLayerDownClicksSelectTheEyeHidesAndManyLayersScroll)
{
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(box->List()->View().rowHeight, 38) << "640 x 480 has slots 30 high";
    NewLayerCommand(doc);
    NewLayerCommand(doc);
    ASSERT_EQ(Names(), (std::vector<std::string>{"Layer 2", "Layer 1", "Background"}));
    // row 0 is the top layer, and the rows lie one under the other
    EXPECT_EQ(box->List()->RowUnder(RowPoint(0)), 0);
    EXPECT_EQ(box->List()->RowUnder(RowPoint(2)), 2);
    EXPECT_LT(box->List()->RowRect(0).top, box->List()->RowRect(1).top);
    Click(RowPoint(2));
    EXPECT_EQ(doc->current, doc->bottom);
    // the eye hides the row's layer without choosing it
    Click(RowPoint(0, 10));
    EXPECT_FALSE(LayerVisible(doc->top));
    EXPECT_EQ(doc->currentIndex, 2);

    for (int i = 0; i < 9; ++i)
        NewLayerCommand(doc);
    ASSERT_EQ(doc->layerCount, 12);
    const LayerListView v = box->List()->View();
    EXPECT_GT(MaxFirstRow(v), 0);
    // the new current layer (the top one) shows; the bottom one is scrolled away
    EXPECT_TRUE(box->List()->RowRect(0).Height() > 0);
    EXPECT_TRUE(box->List()->RowRect(11).Empty());
    SelectLayerCommand(doc, 11);
    EXPECT_FALSE(box->List()->RowRect(11).Empty()) << "choosing a layer scrolls its row into view";
}

TEST_F(LayerBoxTest, WideCanvasesHaveLowRowsAndADraggedRowMovesItsLayer)
{
    CloseDocument(doc);
    SetNewDocumentDefaults(1000, 100, 0, "Untitled");
    doc = CreateDocument(nullptr);
    box->Sync();
    EXPECT_EQ(box->List()->View().rowHeight, LayerRowHeight(22));
    NewLayerCommand(doc);
    NewLayerCommand(doc);
    ASSERT_EQ(Names(), (std::vector<std::string>{"Layer 2", "Layer 1", "Background"}));
    // the top row dragged below the last one
    const widgets::Rect last = box->List()->RowRect(2);
    Press(RowPoint(0));
    Move({RowPoint(0).x, RowPoint(1).y});
    Move({RowPoint(0).x, last.bottom - 2});
    EXPECT_TRUE(box->List()->Dragging());
    EXPECT_EQ(box->List()->DropGapNow(), 3);
    Release({RowPoint(0).x, last.bottom - 2});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Layer 1", "Background", "Layer 2"}));
    EXPECT_EQ(doc->current, doc->bottom) << "the moved layer is the current one";
    // a press and release in place only chooses
    Click(RowPoint(1));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Layer 1", "Background", "Layer 2"}));
    EXPECT_EQ(doc->currentIndex, 1);
    Undo(doc);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Layer 2", "Layer 1", "Background"}));
}

TEST_F(LayerBoxTest, OpacityDragAndClickEachMakeOneUndoRecord)
{
    OpacitySlider* s = box->Opacity();
    const widgets::Rect g = s->Groove();
    const int32_t y = (g.top + g.bottom) / 2;
    // drag the thumb from the right end to the middle, through several values
    Press({g.right - 3, y});
    for (int32_t x = g.right - 10; x > (g.left + g.right) / 2; x -= 15)
        Move({x, y});
    Move({(g.left + g.right) / 2, y});
    Release({(g.left + g.right) / 2, y});
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent.front().second >> 16, kOpacityRememberStart);
    EXPECT_EQ(sent[1].second >> 16, kOpacityLive);
    EXPECT_EQ(sent.back().second >> 16, kOpacityCommitDrag);
    const int middle = doc->current->props.opacity;
    EXPECT_NEAR(middle, 128, 8);
    EXPECT_TRUE(CanUndo(doc));
    Undo(doc);
    EXPECT_EQ(doc->current->props.opacity, 255) << "one record, from the start of the drag";
    EXPECT_FALSE(CanUndo(doc));
    Redo(doc);
    EXPECT_EQ(doc->current->props.opacity, middle);

    // a click on the left arrow: remembered start, then the value at the release
    sent.clear();
    const widgets::Rect arrow = s->LowerArrow();
    Click({arrow.left + 3, arrow.top + 3});
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].second >> 16, kOpacityRememberStart);
    EXPECT_EQ(sent[1].second >> 16, kOpacityCommitClick);
    EXPECT_EQ(doc->current->props.opacity, middle - s->Step());
    Undo(doc);
    EXPECT_EQ(doc->current->props.opacity, middle);
}

TEST_F(LayerBoxTest, EffectPreviewConfirmAndCancel)
{
    // a layer with a painted square, so that its effects have something to follow
    NewLayerCommand(doc);
    Layer* layer = doc->current;
    int32_t sx, sy;
    ASSERT_EQ(GrowLayer(doc, layer, {100, 100, 140, 140}, &sx, &sy), 1);
    for (int32_t y = 0; y < layer->pixels->height; ++y)
        for (int32_t x = 0; x < layer->pixels->width; ++x)
            PicPixel(layer->pixels, x, y)[3] = 255;
    const LayerEffectState original = GetLayerEffectState(layer);

    EffectEdit e = StartEffectEdit(layer, kSlotDropShadow);
    EXPECT_TRUE(e.enabled) << "opening the dialog asks for the effect";
    EXPECT_EQ(e.shadow.distance, 10);
    e.shadow.distance = 30;
    e.shadow.blur = 99;   // held to the range when applied
    ASSERT_EQ(PreviewEffect(doc, original, e), 1);
    EXPECT_TRUE(layer->props.effectFlags & kEffectDropShadow);
    EXPECT_NE(layer->dropShadowMask.mask, nullptr);
    const bool undoBefore = CanUndo(doc);
    RestoreEffects(doc, original);
    EXPECT_FALSE(layer->props.effectFlags & kEffectDropShadow) << "cancel puts the layer back";
    EXPECT_EQ(layer->dropShadow.distance, original.dropShadow.distance);
    EXPECT_EQ(CanUndo(doc), undoBefore) << "a preview records nothing";

    ASSERT_EQ(PreviewEffect(doc, original, e), 1);
    ASSERT_EQ(ConfirmEffect(doc, original, e), 1);
    EXPECT_TRUE(layer->props.effectFlags & kEffectDropShadow);
    EXPECT_EQ(layer->dropShadow.distance, 30);
    EXPECT_EQ(layer->dropShadow.blur, kEffectMaxBlur);
    EXPECT_EQ(g_effectDefaults.dropShadow.distance, 30) << "confirmed values become the defaults";
    Undo(doc);
    EXPECT_FALSE(layer->props.effectFlags & kEffectDropShadow) << "one record, back to before the dialog";
    Undo(doc);
    EXPECT_EQ(doc->layerCount, 1) << "the record before it is the new layer";
    SetDefaultEffectParams();
}

TEST_F(LayerBoxTest, PropertiesApplyTogetherAsOneRecord)
{
    LayerSettings s = CurrentLayerSettings(doc);
    EXPECT_STREQ(s.name, "Background");
    std::snprintf(s.name, sizeof s.name, "%s", "Paper");
    s.opacity = 300;
    s.blendMode = kBlendScreen;
    s.visible = false;
    ASSERT_EQ(ApplyLayerSettings(doc, s), 1);
    EXPECT_STREQ(doc->current->props.name, "Paper");
    EXPECT_EQ(doc->current->props.opacity, 255);
    EXPECT_EQ(doc->current->props.blendMode, kBlendScreen);
    EXPECT_FALSE(LayerVisible(doc->current));
    Undo(doc);
    EXPECT_STREQ(doc->current->props.name, "Background");
    EXPECT_EQ(doc->current->props.blendMode, kBlendNormal);
    EXPECT_TRUE(LayerVisible(doc->current));
    EXPECT_FALSE(CanUndo(doc));
    // an empty name keeps the old one
    s = CurrentLayerSettings(doc);
    s.name[0] = '\0';
    ApplyLayerSettings(doc, s);
    EXPECT_STREQ(doc->current->props.name, "Background");
}

TEST_F(LayerBoxTest, ADraggedRowHeldPastTheEndKeepsScrollingOnTheAnimationTimer)
{
    for (int i = 0; i < 11; ++i)
        NewLayerCommand(doc);
    SelectLayerCommand(doc, 0);
    ASSERT_TRUE(box->List()->RowRect(11).Empty());
    const widgets::Rect first = box->List()->RowRect(0);
    const widgets::Point below{first.left + 60, box->GetRect().bottom + 30};
    Press(RowPoint(0));
    Move({RowPoint(0).x, RowPoint(1).y});
    Move(below);   // one row on, then held still
    ASSERT_EQ(host.timers.count(widgets::kAnimationTimer), 1u);
    EXPECT_EQ(host.timers[widgets::kAnimationTimer], widgets::kAnimationMillis);
    for (int i = 0; i < 20 && box->List()->RowRect(11).Empty(); ++i)
        widgets::AnimationTimer();
    EXPECT_FALSE(box->List()->RowRect(11).Empty()) << "the ticks scrolled to the last row";
    EXPECT_EQ(box->List()->DropGapNow(), 12) << "the drop lands below the last layer";
    // back inside the list the scrolling stops; past the end again, the release there ends the drag
    // and the timer and moves the layer to the bottom
    Move(RowPoint(10));
    EXPECT_EQ(host.timers.count(widgets::kAnimationTimer), 0u);
    Move(below);
    EXPECT_EQ(host.timers.count(widgets::kAnimationTimer), 1u);
    Release(below);
    EXPECT_EQ(host.timers.count(widgets::kAnimationTimer), 0u);
    EXPECT_STREQ(doc->bottom->props.name, "Layer 11");
}

// The controls of a window that a person can use and that show no hint at their middle (named by
// what they are and where).
void Unhinted(widgets::Widget* w, std::vector<std::string>* out)
{
    if (!w->Shown())
        return;
    if (auto* c = dynamic_cast<widgets::Container*>(w)) {
        for (widgets::Widget* child : c->Children())
            Unhinted(child, out);
        if (!dynamic_cast<widgets::ToolWindow*>(w))
            return;   // a group of controls; its own body is no control
        return;
    }
    if (dynamic_cast<widgets::TextLabel*>(w) || dynamic_cast<widgets::Separator*>(w))
        return;
    const widgets::Rect r = w->AbsoluteRect();
    const char* hint = w->HintAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    if (!hint || !*hint)
        out->push_back(std::string(typeid(*w).name()) + " at " + std::to_string(r.left) + "," + std::to_string(r.top));
}

TEST_F(LayerBoxTest, EveryControlOfTheBoxAndItsDialogsHasAHint)
{
    NewLayerCommand(doc);
    box->Sync();
    std::vector<std::string> missing;
    Unhinted(box, &missing);
    EXPECT_TRUE(missing.empty()) << "layer box: " << ::testing::PrintToString(missing);

    TextFont font;
    InstallTextTool(&font);
    const struct {
        const char* name;
        void (*open)(Document*);
        void (*release)();
    } dialogs[] = {
        {"drop shadow", [](Document* d) { OpenEffectDialog(d, kCmdDropShadowDialog); }, ReleaseEffectDialogs},
        {"outer glow", [](Document* d) { OpenEffectDialog(d, kCmdOuterGlowDialog); }, ReleaseEffectDialogs},
        {"layer properties", [](Document* d) { OpenLayerProperties(d); }, ReleaseLayerProperties},
        {"text font", [](Document*) { OpenTextFontDialog(); }, ReleaseTextFontDialog},
    };
    for (const auto& d : dialogs) {
        d.open(doc);
        widgets::Widget* dialog = widgets::CurrentDialog();
        ASSERT_NE(dialog, nullptr) << d.name;
        missing.clear();
        Unhinted(dialog, &missing);
        EXPECT_TRUE(missing.empty()) << d.name << ": " << ::testing::PrintToString(missing);
        d.release();
    }
    ReleaseTextTool();
}

}  // namespace
