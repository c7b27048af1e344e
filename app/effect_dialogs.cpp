/*
 * Edits one of a layer's four effects in a tool-window dialog with a live preview. StartEffectEdit
 * copies and normalises the layer's parameters, and the dialog snapshots the layer's whole effect
 * state when it opens. Every change calls PreviewEffect, which first puts that snapshot back so
 * that only the edited slot differs. Confirm returns the layer to the snapshot and applies the
 * edit through SetShadowEffect or SetGlowEffect, while Cancel only restores it. One dialog is open
 * at a time through openDialog; a finished one waits in retired until it can be deleted.
 */
#include "app/effect_dialogs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "document/document_hooks.h"
#include "document/effect_render.h"
#include "document/layer_change.h"
#include "document/layer_commands.h"
#include "platform/window_host.h"
#include "widgets/dialog_frame.h"
#include "widgets/drop_button.h"
#include "widgets/events.h"
#include "widgets/image_button.h"
#include "widgets/layers.h"
#include "widgets/messages.h"
#include "widgets/popup_menu.h"
#include "widgets/skin.h"
#include "widgets/text_label.h"
#include "widgets/toggle_button.h"
#include "widgets/tool_window.h"
#include "widgets/value_slider.h"

namespace app {
namespace {

using widgets::Point;
using widgets::Rect;

// Set by SetEffectColourSource; when it is set, the palette appends the two colours it returns for
// false and for true after its 16 fixed ones.
ColourSource colourSource = nullptr;

constexpr int kMaxAngle = 360;

// Control ids inside a dialog.
enum { kOn = 1, kBlur, kSize, kAngle, kOpacity, kDistance };
// The dialog's own commands between its controls and itself.
constexpr int kCmdOpenMode = -30;
// Both commands travel only from the dialog's own mode button and swatch to its Command.
constexpr int kCmdOpenColours = -31;

// Indexed by slot number, so its order must follow the slot constants.
const char* const kTitles[] = {"Drop Shadow", "Inner Shadow", "Outer Glow", "Inner Glow"};

bool IsShadow(int slot) { return slot == kSlotDropShadow || slot == kSlotInnerShadow; }

// Copies the flags and all four parameter sets, so the layer matches the snapshot whichever slot
// was previewed.
void PutEffects(Layer* layer, const LayerEffectState& s)
{
    layer->props.effectFlags = s.props.effectFlags;
    layer->dropShadow = s.dropShadow;
    layer->innerShadow = s.innerShadow;
    layer->outerGlow = s.outerGlow;
    layer->innerGlow = s.innerGlow;
}

// The area the layer and every effect it has now or had before cover.
::Rect EffectArea(const Layer* layer, const ::Rect& before) { return Union(before, LayerBoundsWithEffects(layer)); }

// Return references into the shadow or glow half of an edit, picked by slot, so that callers can
// both read and write the colour and mode.
uint32_t& EditColour(EffectEdit& e) { return IsShadow(e.slot) ? e.shadow.colour : e.glow.colour; }
uint32_t& EditMode(EffectEdit& e) { return IsShadow(e.slot) ? e.shadow.mode : e.glow.mode; }

}  // namespace

int EffectSlotOfCommand(int command)
{
    switch (command) {
    case kCmdDropShadowDialog: return kSlotDropShadow;
    case kCmdInnerShadowDialog: return kSlotInnerShadow;
    case kCmdOuterGlowDialog: return kSlotOuterGlow;
    case kCmdInnerGlowDialog: return kSlotInnerGlow;
    }
    // -1 makes OpenEffectDialog do nothing.
    return -1;
}

EffectEdit StartEffectEdit(const Layer* layer, int slot)
{
    EffectEdit e;
    e.slot = slot;
    // The edit starts switched on whatever the layer's flag says, so opening the dialog shows the
    // effect.
    e.enabled = true;
    if (layer) {
        // Both halves are filled from the layer; only the half matching the slot is edited.
        e.shadow = slot == kSlotInnerShadow ? layer->innerShadow : layer->dropShadow;
        e.glow = slot == kSlotInnerGlow ? layer->innerGlow : layer->outerGlow;
    }
    ClampShadowParams(&e.shadow);
    ClampGlowParams(&e.glow);
    // Brings any angle into 0..359: −90 gives 270, and 450 gives 90.
    e.shadow.angle = static_cast<int16_t>(((e.shadow.angle % kMaxAngle) + kMaxAngle) % kMaxAngle);
    // Out-of-range modes fall back to mode 0, so kBlendModeNames can be indexed with them.
    if (e.shadow.mode >= kBlendModeCount)
        e.shadow.mode = 0;
    if (e.glow.mode >= kBlendModeCount)
        e.glow.mode = 0;
    return e;
}

int PreviewEffect(Document* doc, const LayerEffectState& original, const EffectEdit& edit)
{
    Layer* layer = doc ? doc->current : nullptr;
    if (!layer)
        return 0;
    // These are the bounds of the preview now shown, so an area covered by the previous preview is
    // repainted when the new one is smaller.
    const ::Rect before = LayerBoundsWithEffects(layer);
    // Starting from the snapshot keeps this dialog's earlier previews from piling up.
    PutEffects(layer, original);
    const uint8_t flag = EffectSlotFlag(edit.slot);
    switch (edit.slot) {
    case kSlotDropShadow: layer->dropShadow = edit.shadow; break;
    case kSlotInnerShadow: layer->innerShadow = edit.shadow; break;
    case kSlotOuterGlow: layer->outerGlow = edit.glow; break;
    case kSlotInnerGlow: layer->innerGlow = edit.glow; break;
    default: return 0;
    }
    // Only the slot's bit changes: it is set when the edit is on and cleared when it is off.
    layer->props.effectFlags =
        static_cast<uint8_t>(edit.enabled ? layer->props.effectFlags | flag : layer->props.effectFlags & ~flag);
    // When rendering fails, the layer goes back to the snapshot, is rendered and repainted as
    // that, and the preview reports 0.
    if (!RenderLayerEffects(layer, nullptr)) {
        PutEffects(layer, original);
        RenderLayerEffects(layer, nullptr);
        RefreshChanged(doc, EffectArea(layer, before));
        return 0;
    }
    RefreshChanged(doc, EffectArea(layer, before));
    return 1;
}

void RestoreEffects(Document* doc, const LayerEffectState& original)
{
    Layer* layer = doc ? doc->current : nullptr;
    if (!layer)
        return;
    // Bounds of the last preview, so that Cancel repaints the area it covered as well as the
    // original one.
    const ::Rect before = LayerBoundsWithEffects(layer);
    PutEffects(layer, original);
    RenderLayerEffects(layer, nullptr);
    RefreshChanged(doc, EffectArea(layer, before));
}

int ConfirmEffect(Document* doc, const LayerEffectState& original, const EffectEdit& edit)
{
    if (!doc || !doc->current)
        return 0;
    // back to where the dialog began, so that the undo record runs from there
    const ::Rect before = LayerBoundsWithEffects(doc->current);
    PutEffects(doc->current, original);
    RenderLayerEffects(doc->current, nullptr);
    // The result of the setter is what ConfirmEffect returns; the repainted area still includes
    // the last preview's.
    const int ok = IsShadow(edit.slot) ? SetShadowEffect(doc, edit.slot, edit.shadow, edit.enabled)
                                       : SetGlowEffect(doc, edit.slot, edit.glow, edit.enabled);
    RefreshChanged(doc, EffectArea(doc->current, before));
    return ok;
}

void SetEffectColourSource(ColourSource source) { colourSource = source; }

namespace {

// A small palette on the pop-up layer: the painter's two colours, then a row of greys and a row of
// hues.  Choosing one closes it and tells the dialog.
class ColourPalette : public widgets::Widget {
public:
    static constexpr int kColumns = 8;
    static constexpr int32_t kCell = 22;

    // Without a colour source there are 16 colours in two rows of eight, and with one there are 18
    // in three rows. The palette is 8 × 22 + 8 = 184 pixels wide and rows × 22 + 8 high.
    ColourPalette(Point at, void (*chosen)(Colour)) : Widget(Rect{}), chosen_(chosen)
    {
        colours_ = {0x000000, 0x404040, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x7A4A22, 0xF6E3B4, 0xFFD2DC,
                    0xD0202A, 0xF08020, 0xF5D020, 0x30A040, 0x20B0C0, 0x2F6FB2, 0x7040A0, 0xE040A0};
        if (colourSource) {
            colours_.push_back(colourSource(false));
            colours_.push_back(colourSource(true));
        }
        const int rows = (static_cast<int>(colours_.size()) + kColumns - 1) / kColumns;
        int32_t w = kColumns * kCell + 8, h = rows * kCell + 8;
        int32_t x = at.x, y = at.y;
        // With a host, the top-left corner is pulled back so the whole palette stays on screen; a
        // screen smaller than the palette pins it at 0.
        if (platform::Host()) {
            x = std::clamp(x, 0, std::max(0, platform::Host()->ScreenWidth() - w));
            y = std::clamp(y, 0, std::max(0, platform::Host()->ScreenHeight() - h));
        }
        rect_ = {x, y, x + w, y + h};
    }

    Rect Cell(int i)
    {
        const Rect a = AbsoluteRect();
        // Cells run left to right in rows of eight, inside a 4-pixel border, in absolute
        // coordinates.
        const int32_t x = a.left + 4 + (i % kColumns) * kCell, y = a.top + 4 + (i / kColumns) * kCell;
        return {x, y, x + kCell, y + kCell};
    }

    int At(Point p)
    {
        for (int i = 0; i < static_cast<int>(colours_.size()); ++i)
            if (Cell(i).Contains(p))
                return i;
        return -1;
    }

    int LButtonDown(void*, uintptr_t, intptr_t lParam) override
    {
        // Presses inside the palette are taken here; the choice itself is made on release.
        return AbsoluteRect().Contains(widgets::PointFromParam(lParam)) ? 1 : 0;
    }

    int LButtonUp(void*, uintptr_t, intptr_t lParam) override
    {
        const int i = At(widgets::PointFromParam(lParam));
        // Releasing outside every cell keeps the palette open.
        if (i < 0)
            return 1;
        const Colour c = colours_[static_cast<size_t>(i)];
        // The callback is copied out first, because ClosePopup frees the palette and chosen_ can't
        // be read afterwards.
        void (*chosen)(Colour) = chosen_;
        widgets::ClosePopup();   // destroys this
        chosen(c);
        return 1;
    }

    int MouseMove(void*, uintptr_t, intptr_t lParam) override
    {
        const int now = At(widgets::PointFromParam(lParam));
        // Repaints only when the cell under the pointer changes; -1 means no cell is lit.
        if (now != lit_) {
            lit_ = now;
            Invalidate();
        }
        return 1;
    }

    void Draw(Bitmap* screen, const Rect& clip) override
    {
        const Rect a = AbsoluteRect();
        widgets::FillBox(screen, clip, a, 0x5A6470);
        widgets::FillBox(screen, clip, {a.left + 1, a.top + 1, a.right - 1, a.bottom - 1}, 0xF6F3EC);
        for (int i = 0; i < static_cast<int>(colours_.size()); ++i) {
            const Rect c = Cell(i);
            // The 2-pixel inset drawn in the ring colour, overlaid by the 3-pixel inset in the
            // cell's colour, leaves a 1-pixel ring that is blue for the lit cell.
            widgets::FillBox(screen, clip, {c.left + 2, c.top + 2, c.right - 2, c.bottom - 2},
                             i == lit_ ? 0x2F6FB2 : 0x8C95A3);
            widgets::FillBox(screen, clip, {c.left + 3, c.top + 3, c.right - 3, c.bottom - 3},
                             colours_[static_cast<size_t>(i)]);
        }
    }

private:
    std::vector<Colour> colours_;
    void (*chosen_)(Colour);
    int lit_ = -1;
};

// The effect's colour: a framed swatch that opens the palette.
class Swatch : public widgets::Widget {
public:
    Swatch(const Rect& r, Colour c) : Widget(r), colour_(c) { SetHint("Colour of the effect"); }
    void SetColour(Colour c)
    {
        colour_ = c;
        Invalidate();
    }
    int LButtonDown(void*, uintptr_t, intptr_t lParam) override
    {
        // A press over a shown swatch that MayAct allows sends kCmdOpenColours up to the dialog.
        if (!Shown() || !Under(lParam) || !MayAct())
            return 0;
        FireCommand(kCmdOpenColours);
        return 1;
    }
    int LButtonUp(void*, uintptr_t, intptr_t lParam) override { return Under(lParam) ? 1 : 0; }
    int MouseMove(void*, uintptr_t, intptr_t lParam) override { return Shown() && Under(lParam) ? 1 : 0; }
    void Draw(Bitmap* screen, const Rect& clip) override
    {
        const Rect a = AbsoluteRect();
        widgets::FillBox(screen, clip, a, 0x5A6470);
        widgets::FillBox(screen, clip, {a.left + 1, a.top + 1, a.right - 1, a.bottom - 1}, 0xFFFFFF);
        widgets::FillBox(screen, clip, {a.left + 3, a.top + 3, a.right - 3, a.bottom - 3}, colour_);
    }

private:
    Colour colour_;
};

class EffectDialog;
// openDialog is the one open dialog or null; retired keeps a finished dialog alive until it can be
// deleted.
EffectDialog* openDialog = nullptr;
EffectDialog* retired = nullptr;

class EffectDialog : public widgets::ToolWindow {
public:
    // doc->current must not be null, since its effect snapshot is taken here; OpenEffectDialog
    // checks this first.
    EffectDialog(const Rect& r, Document* doc, const EffectEdit& edit)
        : Widget(r), ToolWindow(r, kTitles[edit.slot]), doc_(doc), original_(GetLayerEffectState(doc->current)),
          edit_(edit)
    {
        fill_ = 0xF6F3EC;
        const int32_t w = r.Width();
        const bool shadow = IsShadow(edit.slot);
        auto* on = new widgets::CheckBox({16, 30, 200, 50}, "Show the effect", edit.enabled);
        on->SetId(kOn);
        on->SetHint("Switch the effect on or off");
        AddChild(on);
        mode_ = new widgets::DropButton({w - 136, 29, w - 16, 51}, kBlendModeNames[EditMode(edit_)], kCmdOpenMode,
                                        "Blend mode of the effect");
        AddChild(mode_);
        // Rows stack 42 pixels apart from y = 60. Five shadow sliders put the colour row at 270
        // and three glow sliders put it at 186, which the window heights in OpenEffectDialog leave
        // room for.
        int32_t y = 60;
        auto row = [&](int id, const char* label, int minimum, int maximum, int value, const char* hint) {
            auto* v = new widgets::ValueSlider({16, y, w - 16, y + 36}, label, minimum, maximum, value, hint);
            v->SetId(id);
            AddChild(v);
            y += 42;
        };
        if (shadow) {
            row(kBlur, "Blur", 0, kEffectMaxBlur, edit.shadow.blur, "How soft the edge is");
            row(kSize, "Size", 0, kEffectMaxSize, edit.shadow.size, "How far the shape spreads");
            row(kAngle, "Angle", 0, kMaxAngle, edit.shadow.angle, "Where the light comes from, in degrees");
            row(kOpacity, "Opacity", 0, 255, edit.shadow.opacity, "How strong the shadow is");
            row(kDistance, "Distance", 0, kEffectMaxDistance, edit.shadow.distance, "How far the shadow falls");
        } else {
            row(kBlur, "Blur", 0, kEffectMaxBlur, edit.glow.blur, "How soft the glow is");
            row(kSize, "Size", 0, kEffectMaxSize, edit.glow.size, "How far the glow reaches");
            row(kOpacity, "Opacity", 0, 255, edit.glow.opacity, "How strong the glow is");
        }
        AddChild(new widgets::TextLabel({16, y + 4, 80, y + 22}, "Colour", 0x1F2A3A, 15));
        swatch_ = new Swatch({84, y, 124, y + 24}, EditColour(edit_));
        AddChild(swatch_);
        widgets::AddConfirmButtons(this, "Keep the effect", "Put the layer back as it was");
        // opening the dialog asks for the effect: it shows at once
        PreviewEffect(doc_, original_, edit_);
    }

    int Notify(int id, int event, int value) override
    {
        if (event != widgets::kEventChanged)
            return ToolWindow::Notify(id, event, value);
        // Slider values are narrowed to 16 bits for the parameter fields.
        const auto v = static_cast<int16_t>(value);
        const bool shadow = IsShadow(edit_.slot);
        switch (id) {
        case kOn: edit_.enabled = value != 0; break;
        case kBlur: (shadow ? edit_.shadow.blur : edit_.glow.blur) = v; break;
        case kSize: (shadow ? edit_.shadow.size : edit_.glow.size) = v; break;
        // An angle of 360, the slider's top end, is stored as 0.
        case kAngle: edit_.shadow.angle = static_cast<int16_t>(value % kMaxAngle); break;
        case kOpacity: (shadow ? edit_.shadow.opacity : edit_.glow.opacity) = v; break;
        case kDistance: edit_.shadow.distance = v; break;
        // Any other id changes nothing and skips the preview.
        default: return 1;
        }
        PreviewEffect(doc_, original_, edit_);
        return 1;
    }

    int Command(int code, int param) override
    {
        switch (code) {
        case widgets::kCmdConfirm:
            ConfirmEffect(doc_, original_, edit_);
            Finish();
            return 1;
        case widgets::kCmdCancel:
            RestoreEffects(doc_, original_);
            Finish();
            return 1;
        case kCmdOpenMode: {
            std::vector<widgets::MenuItem> items;
            for (int m = 0; m < kBlendModeCount; ++m)
                items.push_back({kBlendModeNames[m], 0, m, true, static_cast<uint32_t>(m) == EditMode(edit_)});
            // The menu callback cannot capture the dialog, so it goes through openDialog; a choice
            // that arrives after the dialog has finished finds null and is dropped.
            widgets::OpenMenuBelow(mode_->AbsoluteRect(), std::move(items), [](int, intptr_t mode) {
                if (openDialog)
                    openDialog->SetMode(static_cast<int>(mode));
            });
            return 1;
        }
        case kCmdOpenColours: {
            const Rect s = swatch_->AbsoluteRect();
            // The palette opens 2 pixels below the swatch and, like the menu, reaches the dialog
            // only through openDialog.
            widgets::OpenPopup(new ColourPalette({s.left, s.bottom + 2}, [](Colour c) {
                if (openDialog)
                    openDialog->SetColour(c);
            }));
            return 1;
        }
        }
        return ToolWindow::Command(code, param);
    }

    // The title bar's close button cancels.
    void CloseRequested() override { Command(widgets::kCmdCancel, 0); }

    void SetMode(int mode)
    {
        // Values from the menu are clamped to a real mode before the name lookup.
        EditMode(edit_) = static_cast<uint32_t>(std::clamp(mode, 0, kBlendModeCount - 1));
        mode_->SetText(kBlendModeNames[EditMode(edit_)]);
        PreviewEffect(doc_, original_, edit_);
    }

    void SetColour(Colour c)
    {
        // Only the low 24 colour bits are stored.
        EditColour(edit_) = c & 0xFFFFFF;
        swatch_->SetColour(c);
        PreviewEffect(doc_, original_, edit_);
    }

    Document* Doc() const { return doc_; }

private:
    // Deleting now would free the dialog while its Command is still running. It is parked in
    // retired instead, replacing and freeing an earlier one, after openDialog is cleared.
    void Finish()
    {
        // the dialog reports from inside itself: it is freed at the next opening or at the end
        openDialog = nullptr;
        delete retired;
        retired = this;
        widgets::CloseDialog(this);
    }

    Document* doc_;
    // The layer's full effect state when the dialog opened; every preview, Cancel and Confirm
    // start from it.
    LayerEffectState original_;
    EffectEdit edit_;
    widgets::DropButton* mode_;
    Swatch* swatch_;
};

}  // namespace

void OpenEffectDialog(Document* doc, int command)
{
    const int slot = EffectSlotOfCommand(command);
    // Refuses a second effect dialog, any opening while another dialog is current, and a document
    // without a current layer.
    if (!doc || !doc->current || slot < 0 || openDialog || widgets::CurrentDialog())
        return;
    // Nothing runs in the retired dialog any more, so it can be freed here.
    delete retired;
    retired = nullptr;
    // Shadows need 390 pixels for their five sliders; glows need 264 for three.
    const int32_t w = 380, h = IsShadow(slot) ? 390 : 264;
    openDialog = new EffectDialog(widgets::RightOfTheMiddle(w, h), doc, StartEffectEdit(doc->current, slot));
    widgets::OpenDialog(openDialog);
}

void ReleaseEffectDialogs()
{
    // An open dialog is cancelled, which restores the layer and moves the dialog to retired; the
    // retired one is then freed.
    if (openDialog)
        openDialog->Command(widgets::kCmdCancel, 0);
    delete retired;
    retired = nullptr;
}

}  // namespace app
