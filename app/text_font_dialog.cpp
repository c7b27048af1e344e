/*
 * Builds and runs the text tool's font dialog. TextFontDialog works on a copy of the current text
 * font. It lists the system's faces in a FaceList with a ScrollBar beside it, and adds a size
 * slider, three style check boxes and a FontSample. Each change edits the copy, redraws the sample
 * and previews the font on the canvas. Confirm passes on only the parts that differ, and confirm
 * or cancel clears the preview and closes. One dialog is open at a time through openDialog; a
 * finished one waits in retired until the next open or release deletes it.
 */
#include "app/text_font_dialog.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/document_desk.h"
#include "app/document_window.h"
#include "app/text_tool.h"
#include "document/view_mapping.h"
#include "platform/text.h"
#include "widgets/dialog_frame.h"
#include "widgets/events.h"
#include "widgets/image_button.h"
#include "widgets/layers.h"
#include "widgets/messages.h"
#include "widgets/scroll_bar.h"
#include "widgets/skin.h"
#include "widgets/text_label.h"
#include "widgets/toggle_button.h"
#include "widgets/tool_window.h"
#include "widgets/value_slider.h"

namespace app {
namespace {

using widgets::Rect;

// Notify tells the controls apart by these ids. kBold, kItalic and kUnderline must stay
// consecutive, because the check boxes are numbered kBold + i.
enum { kFaces = 1, kFaceScroll, kSize, kBold, kItalic, kUnderline };
// One face row is this many pixels high; the list is made ten rows high plus 4 pixels of frame and
// margin.
constexpr int32_t kFaceRow = 20;
constexpr Colour kInk = 0x1F2A3A;

// The faces, one a row, the chosen one on the boxes' blue band; a click chooses.
class FaceList : public virtual widgets::Widget {
public:
    FaceList(const Rect& r, std::vector<std::string> faces, int chosen)
        : Widget(r), faces_(std::move(faces)), chosen_(chosen), font_(platform::NewFont("Arial", 15, false))
    {
    }
    ~FaceList() override { platform::DeleteFont(font_); }

    // Rows counts the whole rows that fit inside the 2-pixel margins, never fewer than 1. The
    // 204-pixel list gives (204 - 4) / 20 = 10.
    int Rows() const { return std::max(1, (rect_.Height() - 4) / kFaceRow); }
    int Chosen() const { return chosen_; }
    int First() const { return first_; }
    const std::string& Face(int i) const { return faces_[static_cast<size_t>(i)]; }
    int Count() const { return static_cast<int>(faces_.size()); }
    void ScrollTo(int first)
    {
        // The first row is clamped so the last page stays full. With 25 faces and 10 rows, first
        // lies in 0..15; with fewer faces than rows it is always 0.
        first_ = std::clamp(first, 0, std::max(0, Count() - Rows()));
        Invalidate();
    }
    // The chosen row in view, as near the middle as the list allows.
    void ShowChosen() { ScrollTo(chosen_ - Rows() / 2); }

    int LButtonDown(void*, uintptr_t, intptr_t lParam) override
    {
        if (!Shown() || !Under(lParam) || !MayAct())
            return 0;
        const Rect a = AbsoluteRect();
        // Finds the row under the click. A click 45 pixels below the list's top with first_ at 3
        // gives 3 + (45 - 2) / 20 = 5. A click on the chosen row, or below the last face, changes
        // nothing but is still taken.
        const int row = first_ + (widgets::PointFromParam(lParam).y - a.top - 2) / kFaceRow;
        if (row >= 0 && row < Count() && row != chosen_) {
            chosen_ = row;
            Invalidate();
            if (parent_)
                parent_->Notify(Id(), widgets::kEventChanged, row);
        }
        return 1;
    }
    // Button-up and moves over the list are taken so nothing underneath reacts; the list has no
    // dragging.
    int LButtonUp(void*, uintptr_t, intptr_t lParam) override { return Shown() && Under(lParam) ? 1 : 0; }
    int MouseMove(void*, uintptr_t, intptr_t lParam) override { return Shown() && Under(lParam) ? 1 : 0; }

    void Draw(Bitmap* screen, const Rect& clip) override
    {
        const Rect a = AbsoluteRect();
        if (!Shown() || platform::Intersect(clip, a).Empty())
            return;
        widgets::FillBox(screen, clip, a, 0x8C95A3);
        const Rect in{a.left + 1, a.top + 1, a.right - 1, a.bottom - 1};
        widgets::FillBox(screen, clip, in, 0xFFFFFF);
        // Row fills and text are clipped to the white inside as well as to clip, so a row never
        // paints over the grey frame.
        const Rect inside = platform::Intersect(clip, in);
        for (int i = first_; i < Count() && i < first_ + Rows(); ++i) {
            // Row i's top lies one pixel into the inside, then kFaceRow pixels for each row after
            // first_.
            const int32_t top = in.top + 1 + (i - first_) * kFaceRow;
            const Rect row{in.left, top, in.right, top + kFaceRow};
            if (i == chosen_)
                widgets::FillBox(screen, inside, row, 0x3D6FB6);
            // The text is centred in its row, raised one pixel. Without a font, the rows show only
            // the chosen band.
            if (font_)
                platform::PaintText(screen, inside, row.left + 6, top + (kFaceRow - platform::TextHeight(font_)) / 2 - 1,
                                    Face(i).c_str(), static_cast<int>(Face(i).size()), font_,
                                    i == chosen_ ? 0xFFFFFF : kInk);
        }
    }

private:
    std::vector<std::string> faces_;
    int chosen_ = 0;
    int first_ = 0;
    // The constructor makes this font and the destructor deletes it.
    platform::Font* font_;
};

// A line of text in the chosen font, so the choice shows before it is taken.
class FontSample : public virtual widgets::Widget {
public:
    explicit FontSample(const Rect& r) : Widget(r) {}
    ~FontSample() override { platform::DeleteFont(font_); }
    void Set(const TextFont& f)
    {
        platform::DeleteFont(font_);
        // a large size is shown no larger than the sample's box
        const int32_t px = std::min(FontPixels(f.size), rect_.Height() - 8);
        // The size never drops below 6 pixels. The old font was already deleted, and font_ may
        // come back null, in which case Draw shows only the empty box.
        font_ = platform::NewStyledFont(f.face, std::max(px, 6), f.bold, f.italic, f.underline);
        Invalidate();
    }
    void Draw(Bitmap* screen, const Rect& clip) override
    {
        const Rect a = AbsoluteRect();
        if (!Shown() || platform::Intersect(clip, a).Empty())
            return;
        widgets::FillBox(screen, clip, a, 0x8C95A3);
        const Rect in{a.left + 1, a.top + 1, a.right - 1, a.bottom - 1};
        widgets::FillBox(screen, clip, in, 0xFFFFFF);
        if (!font_)
            return;
        // The sample text is fixed; its length comes from the array, less the terminating null.
        static const char kSample[] = "AaBbYyZz 123";
        platform::PaintText(screen, platform::Intersect(clip, in), in.left + 8,
                            in.top + (in.Height() - platform::TextHeight(font_)) / 2 - 1, kSample,
                            static_cast<int>(sizeof kSample - 1), font_, kInk);
    }

private:
    platform::Font* font_ = nullptr;
};

class TextFontDialog;
// Points to the dialog now open, or is null. OpenTextFontDialog refuses a second dialog while it
// is set.
TextFontDialog* openDialog = nullptr;
// Holds a finished dialog until the next open, Finish or release deletes it, so the object is not
// deleted while its own Command is still running.
TextFontDialog* retired = nullptr;

class TextFontDialog : public widgets::ToolWindow {
public:
    TextFontDialog(const Rect& r) : Widget(r), ToolWindow(r, "Text Font"), font_(CurrentTextFont())
    {
        fill_ = 0xF6F3EC;
        const int32_t w = r.Width();
        std::vector<std::string> faces = platform::FontFaces();
        // The current face is resolved to an installed one. If the system's list still lacks it,
        // the face goes first, so the face in use can always be chosen.
        const std::string face = AvailableFace(font_.face);
        if (std::find(faces.begin(), faces.end(), face) == faces.end())
            faces.insert(faces.begin(), face);
        const int chosen = static_cast<int>(std::find(faces.begin(), faces.end(), face) - faces.begin());
        // font_ takes the resolved face, so the sample and the compare on confirm use the name
        // exactly as the list shows it.
        std::snprintf(font_.face, sizeof font_.face, "%s", face.c_str());

        AddChild(new widgets::TextLabel({16, 32, 200, 50}, "Font", kInk, 15));
        list_ = new FaceList({16, 52, 216, 52 + 10 * kFaceRow + 4}, std::move(faces), chosen);
        list_->SetId(kFaces);
        list_->SetHint("The typeface of the text");
        AddChild(list_);
        const Rect lr = list_->GetRect();
        // The bar's range is the number of scroll positions past 0 and its page is the visible
        // rows, the same limits FaceList::ScrollTo clamps to.
        scroll_ = new widgets::ScrollBar({lr.right, lr.top, lr.right + 16, lr.bottom},
                                         std::max(0, list_->Count() - list_->Rows()), list_->Rows(), 0);
        scroll_->SetId(kFaceScroll);
        scroll_->SetHint("Scroll the typefaces");
        AddChild(scroll_);
        // Showing the chosen face moves First, so the bar's range and value are set again after
        // it.
        list_->ShowChosen();
        scroll_->SetRange(std::max(0, list_->Count() - list_->Rows()), list_->Rows());
        scroll_->SetValue(list_->First());

        // The slider stops at 120, so a larger current size shows as 120 until the slider is
        // moved.
        auto* size = new widgets::ValueSlider({248, 52, w - 16, 88}, "Size", kFontSizeMin, 120,
                                              std::min(font_.size, 120), "The size of the letters in points");
        size->SetId(kSize);
        AddChild(size);
        const char* styles[] = {"Bold", "Italic", "Underline"};
        const char* hints[] = {"Thick letters", "Slanting letters", "A line under the text"};
        // The styles are stored as ints and read as nonzero, in the same order as styles, hints
        // and kBold + i.
        const int on[] = {font_.bold, font_.italic, font_.underline};
        for (int i = 0; i < 3; ++i) {
            auto* box = new widgets::CheckBox({248, 104 + i * 26, w - 16, 124 + i * 26}, styles[i], on[i] != 0);
            box->SetId(kBold + i);
            box->SetHint(hints[i]);
            AddChild(box);
        }
        sample_ = new FontSample({16, lr.bottom + 14, w - 16, lr.bottom + 70});
        sample_->SetHint("How the text will look");
        AddChild(sample_);
        sample_->Set(font_);
        // OK and Cancel arrive in Command as kCmdConfirm and kCmdCancel.
        widgets::AddConfirmButtons(this, "Type with this font", "Keep the font as it was");
    }

    int Notify(int id, int event, int value) override
    {
        // Events other than changes go to the window as usual.
        if (event != widgets::kEventChanged)
            return ToolWindow::Notify(id, event, value);
        switch (id) {
        case kFaces:
            // value is the row index that FaceList sent with kEventChanged.
            std::snprintf(font_.face, sizeof font_.face, "%s", list_->Face(value).c_str());
            break;
        case kFaceScroll:
            list_->ScrollTo(value);
            // Scrolling changes nothing in the font, so it returns before the sample and preview
            // are redone.
            return 1;
        case kSize: font_.size = value; break;
        case kBold: font_.bold = value != 0; break;
        case kItalic: font_.italic = value != 0; break;
        case kUnderline: font_.underline = value != 0; break;
        }
        sample_->Set(font_);
        // the text being typed on the canvas tries the font out too
        PreviewTextFont(&font_);
        return 1;
    }

    int Command(int code, int param) override
    {
        switch (code) {
        case widgets::kCmdConfirm: {
            // Only the parts that differ from the text tool's font are set, so each setter records
            // and redraws only what changed.
            const TextFont was = CurrentTextFont();
            if (std::strcmp(was.face, font_.face) != 0)
                SetTextFace(font_.face);
            if (was.bold != font_.bold || was.italic != font_.italic || was.underline != font_.underline)
                SetTextStyle(font_.bold != 0, font_.italic != 0, font_.underline != 0);
            if (was.size != font_.size)
                SetTextSize(font_.size);
            Finish();
            return 1;
        }
        case widgets::kCmdCancel:
            Finish();
            return 1;
        }
        return ToolWindow::Command(code, param);
    }

    // Closing the window's frame counts as Cancel.
    void CloseRequested() override { Command(widgets::kCmdCancel, 0); }

private:
    // The steps run in order. The preview is dropped first, so the canvas goes back to the kept
    // font. Then the earlier retired dialog is deleted and this one takes its place, to be deleted
    // later rather than now.
    void Finish()
    {
        PreviewTextFont(nullptr);
        openDialog = nullptr;
        delete retired;
        retired = this;
        widgets::CloseDialog(this);
    }

    TextFont font_;
    FaceList* list_;
    widgets::ScrollBar* scroll_;
    FontSample* sample_;
};

}  // namespace

namespace {

// The text being typed shows the font as it is chosen: the dialog lies right of the middle of the
// screen, or left of it when the insertion point is on the right.
Rect DialogPlace(int32_t w, int32_t h)
{
    const Rect right = widgets::RightOfTheMiddle(w, h);
    Document* doc = nullptr;
    int32_t x = 0, y = 0;
    DocWindow* window = CanvasTextPlace(&doc, &x, &y) ? WindowOf(doc) : nullptr;
    if (!window)
        return right;
    int32_t sx = 0, sy = 0;
    DocumentToScreen(window->Mapping(), x, y, &sx, &sy);
    // An insertion point more than 40 pixels left of the right-hand place keeps that place.
    // Otherwise the dialog moves to end 60 pixels left of the screen's middle, never past the left
    // edge.
    if (sx < right.left - 40)
        return right;
    // On a screen 1920 pixels wide with w at 420, left = 960 - 60 - 420 = 480.
    const int32_t left = std::max(0, widgets::ScreenWidthOrDefault() / 2 - 60 - w);
    return {left, right.top, left + w, right.bottom};
}

}  // namespace

void OpenTextFontDialog()
{
    // Nothing opens while this dialog or any other dialog is up.
    if (openDialog || widgets::CurrentDialog())
        return;
    delete retired;
    retired = nullptr;
    // The dialog is 420 by 394 pixels.
    openDialog = new TextFontDialog(DialogPlace(420, 394));
    widgets::OpenDialog(openDialog);
}

// Cancels an open dialog, which clears the preview and retires it. Then it deletes whatever was
// retired, leaving no dialog object behind.
void ReleaseTextFontDialog()
{
    if (openDialog)
        openDialog->Command(widgets::kCmdCancel, 0);
    delete retired;
    retired = nullptr;
}

}  // namespace app
