/*
 * Builds the "Canvas Size" and "Image Size" dialogs for one document. SizeDialog lays out the
 * current size, the width and height fields and the OK and Cancel buttons, and each subclass adds
 * its own control and supplies Apply, the operation itself. On OK the fields' numbers are read and
 * Apply runs only while FindOpenDocument still finds the document; OK, Cancel and closing all go
 * through Finish, which calls done at most once. The two factory functions return null for a null
 * document and centre the window on the screen.
 */
#include "app/picture_dialogs.h"

#include <cmath>
#include <string>

#include "app/anchor_grid.h"
#include "document/picture_commands.h"
#include "widgets/dialog_frame.h"
#include "widgets/events.h"
#include "widgets/image_button.h"
#include "widgets/messages.h"
#include "widgets/number_entry.h"
#include "widgets/text_label.h"
#include "widgets/toggle_button.h"
#include "widgets/tool_window.h"

namespace app {
namespace {

constexpr Colour kInk = 0x1F2A3A;
// Child ids start at 1. Notify uses them to tell the two fields and the check box apart.
enum { kWidth = 1, kHeight, kAnchor, kConstrain };

std::string SizeText(const Document* doc)
{
    return "Current size: " + std::to_string(doc->width) + " x " + std::to_string(doc->height) + " pixels";
}

// The frame both dialogs share: the current size, the two number fields with their labels, and the
// OK and Cancel buttons.
class SizeDialog : public widgets::ToolWindow {
public:
    // Widget can be named here only because it is a virtual base, so each most-derived class (the
    // two dialogs below do the same) constructs it itself.
    SizeDialog(const widgets::Rect& r, const char* title, Document* doc, void (*done)())
        : Widget(r), ToolWindow(r, title), doc_(doc), done_(done)
    {
        AddChild(new widgets::TextLabel({16, 34, r.Width() - 16, 52}, SizeText(doc).c_str(), kInk, 15));
        struct Row {
            int id;
            const char* label;
            int32_t value;
            int32_t y;
        } rows[] = {{kWidth, "Width:", doc->width, 64}, {kHeight, "Height:", doc->height, 94}};
        for (const Row& row : rows) {
            AddChild(new widgets::TextLabel({16, row.y + 3, 80, row.y + 21}, row.label, kInk, 15));
            // A field accepts 1 to kMaxCanvasSide.
            auto* field = new widgets::NumberEntry({84, row.y, 164, row.y + 24}, 1, kMaxCanvasSide, row.value);
            field->SetId(row.id);
            AddChild(field);
            AddChild(new widgets::TextLabel({172, row.y + 3, 240, row.y + 21}, "pixels", kInk, 15));
            (row.id == kWidth ? width_ : height_) = field;
        }
        widgets::AddConfirmButtons(this, "Give the picture this size", "Leave the picture as it was");
    }

    // The width is ready to be typed over.
    void Opened() override
    {
        ToolWindow::Opened();
        // Focus and a full selection let the first keystroke replace the old width.
        width_->Focus();
        width_->Edit().SelectAll();
    }

    int Command(int code, int param) override
    {
        if (code == widgets::kCmdConfirm) {
            // A field's number is taken when it is left or Enter is pressed; text that is not a size
            // leaves the size it had.
            const int32_t w = width_->Value(), h = height_->Value();
            // The document may have been closed while the dialog was open. Then nothing is
            // applied, but the dialog still finishes.
            if (FindOpenDocument(doc_))
                Apply(w, h);
            Finish();
            return 1;
        }
        if (code == widgets::kCmdCancel) {
            Finish();
            return 1;
        }
        return ToolWindow::Command(code, param);
    }
    // Closing the window counts as cancelling, so the opener still hears done.
    void Closed() override { Finish(); }

protected:
    virtual void Apply(int32_t width, int32_t height) = 0;
    void Finish()
    {
        // done_ is cleared before the call, so an OK followed by a Closed, or a re-entry from
        // inside done, cannot call it twice.
        if (void (*done)() = done_) {
            done_ = nullptr;
            done();
        }
    }
    Document* doc_;
    widgets::NumberEntry* width_ = nullptr;
    widgets::NumberEntry* height_ = nullptr;

private:
    void (*done_)();
};

class CanvasSizeDialog : public SizeDialog {
public:
    CanvasSizeDialog(const widgets::Rect& r, Document* doc, void (*done)()) : Widget(r), SizeDialog(r, "Canvas Size", doc, done)
    {
        AddChild(new widgets::TextLabel({16, 127, 80, 145}, "Anchor:", kInk, 15));
        anchor_ = new AnchorGrid({84, 124, 84 + 72, 124 + 72}, 4);
        anchor_->SetId(kAnchor);
        AddChild(anchor_);
    }

protected:
    void Apply(int32_t width, int32_t height) override
    {
        // The grid's cell is read row by row in threes. Cell 5 gives column 5 % 3 = 2 and row 5 /
        // 3 = 1, so kAnchorLeft + 2 and kAnchorTop + 1.
        CanvasSizeCommand(doc_, width, height, kAnchorLeft + anchor_->Cell() % 3, kAnchorTop + anchor_->Cell() / 3);
    }

private:
    AnchorGrid* anchor_ = nullptr;
};

class ImageSizeDialog : public SizeDialog {
public:
    ImageSizeDialog(const widgets::Rect& r, Document* doc, void (*done)()) : Widget(r), SizeDialog(r, "Image Size", doc, done)
    {
        auto* box = new widgets::CheckBox({16, 128, 250, 148}, "Constrain_Proption", true);
        box->SetId(kConstrain);
        AddChild(box);
    }

    int Notify(int id, int event, int value) override
    {
        if (event != widgets::kEventChanged)
            return SizeDialog::Notify(id, event, value);
        if (id == kConstrain) {
            constrain_ = value != 0;
        } else if (constrain_ && (id == kWidth || id == kHeight)) {
            // The other side follows at the picture's proportions while the number is typed.
            int typed = 0;
            // Text that does not parse as a size in range leaves the other field as it is.
            if (!widgets::NumberEntry::Parse((id == kWidth ? width_ : height_)->Text(), 1, kMaxCanvasSide, &typed))
                return 1;
            const double ratio = double(doc_->height) / double(doc_->width);
            // For a 400 × 300 picture the ratio is 0.75: typing width 200 sets height 150, and
            // typing height 90 sets width 90 / 0.75 = 120. The result is rounded and kept at least
            // 1.
            const double other = id == kWidth ? typed * ratio : typed / ratio;
            (id == kWidth ? height_ : width_)->SetValue(std::max<int32_t>(1, int32_t(std::lround(other))));
        }
        return 1;
    }

protected:
    void Apply(int32_t width, int32_t height) override { ImageSizeCommand(doc_, width, height); }

private:
    // Starts true to match the check box, which is created checked.
    bool constrain_ = true;
};

}  // namespace

widgets::Container* NewCanvasSizeDialog(Document* doc, int screenWidth, int screenHeight, void (*done)())
{
    // This dialog is taller than the image-size one because the anchor grid reaches down to y 196.
    return doc ? new CanvasSizeDialog(widgets::CentredIn(320, 254, screenWidth, screenHeight), doc, done) : nullptr;
}

widgets::Container* NewImageSizeDialog(Document* doc, int screenWidth, int screenHeight, void (*done)())
{
    return doc ? new ImageSizeDialog(widgets::CentredIn(320, 204, screenWidth, screenHeight), doc, done) : nullptr;
}

}  // namespace app
