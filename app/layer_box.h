// The layer box: the current picture's layers, one row each from the top layer down (eye,
// thumbnail, name and a mark for layers with effects), the blend mode and opacity of the current
// layer, and buttons for a new layer, a duplicate, merging down, the effects and deleting.
//
// A click on a row selects its layer, a click on the eye shows or hides it, a double click on the
// name renames it, a right click opens the row's menu, and a row dragged to another place in the
// list moves its layer there.  The opacity slider sends its sub-codes (start, live values, the
// final value) so that one drag makes one undo record.  The box reads the current document whenever
// it draws; the document core tells it of changes through its refreshLayerBox hook (Sync).
//
// The box opens where "layerboxorg" says and shown or closed as "layerboxopen" says, and writes both
// back when it is closed and at the end.
#pragma once
#include <cstdint>

#include "app/box_places.h"
#include "app/layer_box_layout.h"
#include "document/document.h"
#include "widgets/container.h"
#include "widgets/slider.h"
#include "widgets/tool_window.h"

namespace app {

// The layer box's commands beyond those of the document core (layer_commands.h).
enum : int {
    kCmdLayerBox = 134,              // show or hide the layer box (the dispatcher's own)
    kCmdRenameLayer = 50135,         // parameter: the layer's index
    kCmdLayerProperties = 50136,     // the current layer's name, opacity, mode and visibility
    kCmdShowHideLayer = 50137,       // the current layer's eye
};

// How the box hands commands to the program: posted to the main window's dispatcher, so that they
// run once the mouse message that made them is over.
using CommandPoster = void (*)(int command, intptr_t parameter);

class LayerList;
class OpacitySlider;

class LayerBox : public widgets::ToolWindow {
public:
    LayerBox(const BoxState& state, CommandPoster post);
    ~LayerBox() override;

    // The current document changed, or its layers did: rows, slider, mode, buttons, thumbnails.
    void Sync();
    void Closed() override;
    BoxState CurrentState();

    int Command(int code, int param) override;

    LayerList* List() { return list_; }
    OpacitySlider* Opacity() { return opacity_; }
    CommandPoster Poster() const { return post_; }

private:
    CommandPoster post_;
    LayerList* list_ = nullptr;
    OpacitySlider* opacity_ = nullptr;
    widgets::Widget* mode_ = nullptr;
    widgets::Widget* merge_ = nullptr;
    widgets::Widget* delete_ = nullptr;
    widgets::Widget* effects_ = nullptr;
};

// The list of rows inside the box.
class LayerList : public widgets::Container {
public:
    LayerList(const widgets::Rect& rect, LayerBox* box);
    ~LayerList() override;

    // The view for the current document as it is now (rows, their height, the scroll position).
    LayerListView View();
    void ScrollTo(int first);
    // Scrolls so that the current layer's row shows.
    void ShowCurrent();
    // The main-window rectangle of a row, clipped to the list.
    widgets::Rect RowRect(int index);
    int RowUnder(widgets::Point p);
    // Where the eye of a row lies.
    widgets::Rect EyeRect(int index);
    bool Dragging() const { return dragging_; }
    int DropGapNow() const { return gap_; }

    int Notify(int id, int event, int value) override;
    int LButtonDown(void* window, uintptr_t wParam, intptr_t lParam) override;
    int LButtonUp(void* window, uintptr_t wParam, intptr_t lParam) override;
    int RButtonDown(void* window, uintptr_t wParam, intptr_t lParam) override;
    int MouseMove(void* window, uintptr_t wParam, intptr_t lParam) override;
    void Draw(Bitmap* screen, const widgets::Rect& clip) override;
    const char* HintAt(widgets::Point p) override;
    // While a dragged row is held past an end of the list, the list scrolls a row on every tick of
    // the animation timer.
    void Tick(int id) override;

private:
    widgets::Rect Rows();
    // The dragged row at main-window height y: the list scrolls when y lies past an end; the drop
    // gap follows.
    void DragTo(int32_t y);
    void DrawRow(Bitmap* screen, const widgets::Rect& clip, Document* doc, int index);

    LayerBox* box_;
    widgets::Widget* scroll_;
    Bitmap* eye_ = nullptr;
    Bitmap* badge_ = nullptr;
    Bitmap* current_ = nullptr;
    Document* shownDoc_ = nullptr;
    int first_ = 0;
    // a press on a row: the row, where, and whether it has become a drag
    int pressed_ = -1;
    widgets::Point pressPoint_;
    bool dragging_ = false;
    int gap_ = -1;
    int32_t dragY_ = 0;
};

// The opacity of the current layer, 0..255.  A press remembers the starting value (sub-code 103);
// while the thumb is dragged every new value goes out live (101) and the release commits the last
// one against the remembered start (100); a press and release that only clicked (an arrow, the
// groove) commits its value at the release (104).  Either way the layer box makes one undo record.
class OpacitySlider : public widgets::Slider {
public:
    OpacitySlider(const widgets::Rect& rect, CommandPoster post);

    // Shows a value without sending anything.
    void Show(int value);

    int LButtonDown(void* window, uintptr_t wParam, intptr_t lParam) override;
    int LButtonUp(void* window, uintptr_t wParam, intptr_t lParam) override;
    int MouseMove(void* window, uintptr_t wParam, intptr_t lParam) override;

private:
    void Send(int subCode);

    CommandPoster post_;
    bool pressing_ = false;
    bool dragged_ = false;
};

// The box on the desk, made once at workspace set-up.
LayerBox* CreateLayerBox(widgets::Container* desk, int32_t screenWidth, int32_t screenHeight, CommandPoster post);
LayerBox* TheLayerBox();
// The box writes its place and visibility (at the end of the workspace); the desk destroys it.
void ReleaseLayerBox();
// The document core's refreshLayerBox hook, and the current document changing.
void RefreshLayerBox(Document* doc);
// Shows the box when it is hidden and hides it when it shows (command 134).
void ToggleLayerBox();

// The layer box's commands (rename, properties, show/hide, the row menu, the effect dialogs), then
// the document core's layer commands; 1 when taken.
int LayerBoxCommand(int command, intptr_t parameter);

}  // namespace app
