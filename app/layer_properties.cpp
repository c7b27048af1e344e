/*
 * Reads and writes the current layer's name, opacity, blend mode and visibility, and runs the
 * modal dialog that edits them. The dialog copies the settings when it opens, keeps opacity,
 * visibility and mode in that copy as they change, reads the name only at OK, and hands everything
 * to ApplyLayerSettings at once. Only one dialog exists at a time, through openDialog; a finished
 * one is parked in retired and freed later, because it finishes from inside its own Command.
 */
#include "app/layer_properties.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "document/document_hooks.h"
#include "document/layer_change.h"
#include "widgets/drop_button.h"
#include "widgets/dialog_frame.h"
#include "widgets/events.h"
#include "widgets/image_button.h"
#include "widgets/layers.h"
#include "widgets/messages.h"
#include "widgets/popup_menu.h"
#include "widgets/text_entry.h"
#include "widgets/text_label.h"
#include "widgets/toggle_button.h"
#include "widgets/tool_window.h"
#include "widgets/value_slider.h"

namespace app {

LayerSettings CurrentLayerSettings(const Document* doc)
{
    LayerSettings s{};
    const Layer* layer = doc ? doc->current : nullptr;
    if (!layer)
        return s;
    // The copy is terminated by hand so that a name filling the whole field still reads as a
    // string.
    std::memcpy(s.name, layer->props.name, kLayerNameSize);
    s.name[kLayerNameSize - 1] = '\0';
    s.opacity = layer->props.opacity;
    s.blendMode = layer->props.blendMode;
    s.visible = LayerVisible(layer);
    return s;
}

int ApplyLayerSettings(Document* doc, const LayerSettings& s)
{
    Layer* layer = doc ? doc->current : nullptr;
    if (!layer)
        return 0;
    // The snapshot serves both the no-change test and the undo record's before state.
    const LayerProps before = layer->props;
    char name[kLayerNameSize];
    std::memcpy(name, s.name, kLayerNameSize);
    name[kLayerNameSize - 1] = '\0';
    if (*name)
        SetLayerName(layer, name);
    layer->props.opacity = static_cast<uint8_t>(std::clamp(s.opacity, 0, 255));
    layer->props.blendMode = static_cast<uint8_t>(std::clamp(s.blendMode, 0, kBlendModeCount - 1));
    // Only the visibility bit is set or cleared; the other state flags stay as they were.
    layer->props.stateFlags = static_cast<uint8_t>(s.visible ? layer->props.stateFlags | kLayerVisible
                                                             : layer->props.stateFlags & ~kLayerVisible);
    // Compares the whole props byte for byte: identical means no undo record and no redraw, yet
    // still 1.
    if (std::memcmp(&before, &layer->props, sizeof before) == 0)
        return 1;
    if (before.blendMode != layer->props.blendMode)
        g_tutorialHooks.layerCommand(kTutorBlendMode, layer->props.blendMode);
    if ((before.stateFlags ^ layer->props.stateFlags) & kLayerVisible)
        g_tutorialHooks.layerCommand(kTutorToggleVisibility, 0);
    // The tutorial records come first, then one undo record holding both states, then the redraw
    // of the layer's area with its effects.
    g_undoHooks.layerProps(doc, doc->currentIndex, before, layer->props);
    FinishLayerChange(doc, LayerBoundsWithEffects(layer));
    return 1;
}

namespace {

enum { kName = 1, kOpacity, kVisible };
constexpr int kCmdOpenModes = -40;

class PropertiesDialog;
// The dialog now showing, also how the mode menu's callback finds it; null once it finishes.
PropertiesDialog* openDialog = nullptr;
// A finished dialog waits here until the next Finish, open or release deletes it.
PropertiesDialog* retired = nullptr;

class PropertiesDialog : public widgets::ToolWindow {
public:
    PropertiesDialog(const widgets::Rect& r, Document* doc)
        : Widget(r), ToolWindow(r, "Layer Properties"), doc_(doc), settings_(CurrentLayerSettings(doc))
    {
        fill_ = 0xF6F3EC;
        const int32_t w = r.Width();
        AddChild(new widgets::TextLabel({16, 34, 90, 52}, "Name", 0x1F2A3A, 15));
        name_ = new widgets::TextEntry({90, 30, w - 16, 56}, settings_.name, kLayerNameSize - 1, "The layer's name");
        name_->SetId(kName);
        AddChild(name_);
        auto* opacity = new widgets::ValueSlider({16, 64, w - 16, 100}, "Opacity", 0, 255, settings_.opacity,
                                                 "How much of the layer shows");
        opacity->SetId(kOpacity);
        AddChild(opacity);
        AddChild(new widgets::TextLabel({16, 114, 90, 132}, "Mode", 0x1F2A3A, 15));
        mode_ = new widgets::DropButton({90, 110, w - 16, 132}, kBlendModeNames[settings_.blendMode], kCmdOpenModes,
                                        "How the layer mixes with those below");
        AddChild(mode_);
        auto* visible = new widgets::CheckBox({16, 144, 220, 164}, "Show the layer", settings_.visible);
        visible->SetId(kVisible);
        visible->SetHint("Show or hide the layer");
        AddChild(visible);
        ok_ = widgets::AddConfirmButtons(this, "Give the layer these settings", "Leave the layer as it was").ok;
    }

    void Opened() override { name_->Focus(); }

    int Notify(int id, int event, int value) override
    {
        if (event != widgets::kEventChanged)
            return ToolWindow::Notify(id, event, value);
        switch (id) {
        case kName:
            // a layer needs a name: OK waits for one
            ok_->SetEnabled(!name_->Text().empty());
            break;
        // Opacity and visibility go into settings_ as they change; the name is read only at OK.
        case kOpacity: settings_.opacity = value; break;
        case kVisible: settings_.visible = value != 0; break;
        }
        return 1;
    }

    int Command(int code, int param) override
    {
        switch (code) {
        case widgets::kCmdConfirm:
            // A confirm while OK is disabled (an emptied name) is ignored and the dialog stays
            // open.
            if (!ok_->Enabled())
                return 1;
            // snprintf cuts a longer text to the field and always ends it with a terminator.
            std::snprintf(settings_.name, sizeof settings_.name, "%s", name_->Text().c_str());
            ApplyLayerSettings(doc_, settings_);
            Finish();
            return 1;
        case widgets::kCmdCancel:
            Finish();
            return 1;
        case kCmdOpenModes: {
            std::vector<widgets::MenuItem> items;
            for (int m = 0; m < kBlendModeCount; ++m)
                items.push_back({kBlendModeNames[m], 0, m, true, m == settings_.blendMode});
            // The callback captures nothing and goes through openDialog, so a choice that arrives
            // after the dialog finished is dropped.
            widgets::OpenMenuBelow(mode_->AbsoluteRect(), std::move(items), [](int, intptr_t mode) {
                if (openDialog)
                    openDialog->SetMode(static_cast<int>(mode));
            });
            return 1;
        }
        }
        return ToolWindow::Command(code, param);
    }

    void CloseRequested() override { Command(widgets::kCmdCancel, 0); }

    void SetMode(int mode)
    {
        settings_.blendMode = std::clamp(mode, 0, kBlendModeCount - 1);
        mode_->SetText(kBlendModeNames[settings_.blendMode]);
    }

private:
    void Finish()
    {
        // Cleared first, so a late menu choice no longer reaches this dialog.
        openDialog = nullptr;
        delete retired;
        retired = this;
        widgets::CloseDialog(this);
    }

    Document* doc_;
    LayerSettings settings_;
    widgets::TextEntry* name_;
    widgets::DropButton* mode_;
    widgets::Widget* ok_;
};

}  // namespace

void OpenLayerProperties(Document* doc)
{
    // Does nothing without a current layer, while this dialog is open, or while any other dialog
    // holds the modal layer.
    if (!doc || !doc->current || openDialog || widgets::CurrentDialog())
        return;
    // The dialog retired by the last Finish is gone from the screen by now and can be freed.
    delete retired;
    retired = nullptr;
    openDialog = new PropertiesDialog(widgets::CentredOnScreen(360, 226), doc);
    widgets::OpenDialog(openDialog);
}

void ReleaseLayerProperties()
{
    // Cancelling runs Finish, which moves the open dialog into retired, so the delete below frees
    // it as well.
    if (openDialog)
        openDialog->Command(widgets::kCmdCancel, 0);
    delete retired;
    retired = nullptr;
}

}  // namespace app
