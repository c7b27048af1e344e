/*
 * Runs a modal text prompt as a dialog on the layer stack, with its own nested message loop.
 * PromptText builds a PromptDialog and opens it, then pumps messages until the dialog's Finish
 * sets done_ or the host stops delivering. It copies the field back on OK, then closes and deletes
 * the box. The only shared state is active, which blocks a second prompt and lets CancelPrompt end
 * the current one from elsewhere.
 */
#include "widgets/prompt_box.h"

#include <cstring>
#include <vector>

#include "platform/window_host.h"
#include "widgets/container.h"
#include "widgets/events.h"
#include "widgets/image_button.h"
#include "widgets/layers.h"
#include "widgets/message_box.h"
#include "widgets/messages.h"
#include "widgets/skin.h"
#include "widgets/text_entry.h"
#include "widgets/text_label.h"

namespace widgets {
namespace {

constexpr int32_t kWidth = 420;
constexpr int32_t kHeight = 160;
constexpr int32_t kButtonWidth = 88;
constexpr int32_t kButtonHeight = 28;
constexpr int kFieldId = 1;

class PromptDialog : public Container {
public:
    PromptDialog(const Rect& r, const char* title, const char* text, size_t limit, bool allowEmpty)
        : Widget(r), Container(r, nullptr, 0xF6F3EC), allowEmpty_(allowEmpty)
    {
        skin_ = LoadSkin("msgbox.img");
        const int32_t w = r.Width(), h = r.Height();
        AddChild(new TextLabel({16, 7, w - 16, 27}, title, 0xFFFFFF, 16));
        field_ = new TextEntry({24, 52, w - 24, 78}, text, limit);
        field_->SetId(kFieldId);
        AddChild(field_);
        // The buttons sit 14 pixels above the bottom, centred as a row. At 420 wide the row is 2 ×
        // 88 + 12 = 188, so OK spans 116..204 and Cancel 216..304.
        const int32_t by = h - kButtonHeight - 14, row = 2 * kButtonWidth + 12;
        int32_t bx = (w - row) / 2;
        ok_ = new ImageButton({bx, by, bx + kButtonWidth, by + kButtonHeight}, "msgyes.img", "msgyesd.img", nullptr,
                              "OK", kCmdConfirm);
        bx += kButtonWidth + 12;
        AddChild(ok_);
        AddChild(new ImageButton({bx, by, bx + kButtonWidth, by + kButtonHeight}, "msgc.img", "msgcd.img", nullptr,
                                 "Cancel", kCmdCancel));
        // OK starts disabled when the initial text is empty and allowEmpty is false.
        UpdateOk();
    }
    ~PromptDialog() override { DeletePic(skin_); }

    int Command(int code, int) override
    {
        // A confirm while OK is disabled is ignored, so Enter does nothing on an empty field;
        // every command is consumed.
        if (code == kCmdConfirm && ok_->Enabled())
            Finish(kAnswerYes);
        else if (code == kCmdCancel)
            Finish(kAnswerCancel);
        return 1;   // nothing under the box reacts while it is up
    }

    int Notify(int id, int event, int value) override
    {
        // Each edit rechecks whether OK may be pressed, then the event goes on as usual.
        if (id == kFieldId && event == kEventChanged)
            UpdateOk();
        return Container::Notify(id, event, value);
    }

    void Draw(Bitmap* screen, const Rect& clip) override
    {
        const Rect a = AbsoluteRect();
        if (platform::Intersect(clip, a).Empty())
            return;
        // the message box's card, its lower part cut away: the top of the picture, then its bottom
        // rows for the rounded foot
        if (skin_) {
            const int32_t foot = 24;
            DrawPic(screen, platform::Intersect(clip, {a.left, a.top, a.right, a.bottom - foot}), a.left, a.top, skin_);
            // The second draw places the picture so its bottom meets the box's bottom and shows
            // only its last 24 rows, joining the card's top to its rounded foot.
            DrawPic(screen, platform::Intersect(clip, {a.left, a.bottom - foot, a.right, a.bottom}), a.left,
                    a.bottom - skin_->height, skin_);
        } else {
            FillBox(screen, clip, a, 0x2E3A48);
            FillBox(screen, clip, {a.left + 1, a.top + 30, a.right - 1, a.bottom - 1}, fill_);
        }
        DrawChildren(screen, clip);
    }

    // The field takes the focus when the dialog opens, after OpenDialog has put the previous focus
    // aside.
    void Opened() override { field_->Focus(); }

    // Only sets flags; the nested loop in PromptText notices done_ after the current message and
    // does the closing.
    void Finish(int answer)
    {
        answer_ = answer;
        done_ = true;
    }

    TextEntry* field_;
    ImageButton* ok_;
    Bitmap* skin_ = nullptr;
    bool allowEmpty_;
    int answer_ = kAnswerCancel;
    bool done_ = false;

private:
    void UpdateOk() { ok_->SetEnabled(allowEmpty_ || !field_->Text().empty()); }
};

PromptDialog* active = nullptr;

}  // namespace

bool PromptActive() { return active != nullptr; }

void CancelPrompt()
{
    if (active)
        active->Finish(kAnswerCancel);
}

int PromptText(const char* title, char* text, int capacity, bool allowEmpty)
{
    platform::WindowHost* host = platform::Host();
    // A capacity below 2 leaves no room for even one character and the terminator.
    if (!host || active || !text || capacity < 2)
        return kAnswerCancel;
    const int32_t x = (host->ScreenWidth() - kWidth) / 2, y = (host->ScreenHeight() - kHeight) / 2;
    // Terminates the buffer so the field reads no more than capacity − 1 bytes of it.
    text[capacity - 1] = '\0';
    auto* box = new PromptDialog({x, y, x + kWidth, y + kHeight}, title ? title : "", text,
                                 static_cast<size_t>(capacity - 1), allowEmpty);
    // The box takes over the mouse: whatever drag was under way ends here.
    ResetCapture();
    active = box;
    OpenDialog(box);
    // If PumpMessage returns false before an answer, the loop ends and the answer is cancel.
    while (!box->done_ && host->PumpMessage()) {
    }
    const int answer = box->done_ ? box->answer_ : kAnswerCancel;
    if (answer == kAnswerYes) {
        const std::string& result = box->field_->Text();
        // The field was limited to capacity − 1 bytes, so the text and its terminator take at most
        // capacity.
        std::memcpy(text, result.c_str(), result.size() + 1);
    }
    active = nullptr;
    // The dialog leaves the layer's stack before it is deleted, so the stack never holds the
    // deleted box.
    CloseDialog(box);
    delete box;
    return answer;
}

}  // namespace widgets
