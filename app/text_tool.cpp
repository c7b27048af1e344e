/*
 * Runs the text tool: one insertion point on one document, where typed keys build text that is
 * shown as an overlay and pasted into the current layer on commit. StartCanvasText places the
 * point and takes the keyboard. TypeCanvasText and PressKey edit the text, Render turns it into an
 * RGBA picture in the foreground colour, and Show builds the overlay from the picture beneath, the
 * text and the caret. CommitCanvasText blends the text into the current layer as one layer edit,
 * and DropCanvasText throws it away. The font setters change the shared TextFont, record the
 * change for lessons and redraw. InstallTextTool chains this file's handlers into the document and
 * tutorial hooks, and ReleaseTextTool gives them back.
 */
#include "app/text_tool.h"

#include <algorithm>
#include <cstring>
#include <cctype>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/interface_thread.h"
#include "document/compose.h"
#include "document/document_hooks.h"
#include "document/layer.h"
#include "document/layer_growth.h"
#include "document/tutorial_hooks.h"
#include "paint/canvas_hooks.h"
#include "paint/tool_state.h"
#include "platform/text.h"
#include "platform/text_clipboard.h"
#include "raster/block_ops.h"
#include "raster/text_mask.h"
#include "select/layer_edit.h"
#include "tutor/tutor_seam.h"
#include "widgets/keyboard.h"
#include "widgets/text_edit.h"

namespace app {
namespace {

// Lets a unique_ptr free a Bitmap through DeletePic.
struct PicDeleter {
    void operator()(Bitmap* b) const { DeletePic(b); }
};
using Pic = std::unique_ptr<Bitmap, PicDeleter>;

// Holds the font InstallTextTool was given; it is never deleted here. It is null before install
// and after release, and then fallbackFont stands in.
TextFont* font = nullptr;
TextFont fallbackFont;

// Every reader and setter goes through Font, so the tool works on fallbackFont when no font is
// installed.
TextFont& Font() { return font ? *font : fallbackFont; }

// What the insertion point draws with: the font, or the one a dialog is trying out.
TextFont preview;
// PreviewTextFont sets this. While it is true, drawing uses preview and the kept font is left
// untouched.
bool previewing = false;
const TextFont& ShownFont() { return previewing ? preview : Font(); }

// The system font for the current settings, drawn kTextOversample times as large.
class DrawingFont {
public:
    ~DrawingFont() { platform::DeleteFont(font_); }
    // Makes a new system font only when some setting of the shown font differs from the cached
    // copy, so switching between the preview and the kept font rebuilds it. The old font is
    // deleted first, and the result may be null.
    platform::Font* Get()
    {
        const TextFont& f = ShownFont();
        if (!font_ || face_ != f.face || size_ != f.size || bold_ != f.bold || italic_ != f.italic ||
            underline_ != f.underline) {
            platform::DeleteFont(font_);
            face_ = f.face;
            size_ = f.size;
            bold_ = f.bold;
            italic_ = f.italic;
            underline_ = f.underline;
            font_ = platform::NewStyledFont(face_.c_str(), FontPixels(size_) * kTextOversample, bold_, italic_,
                                            underline_);
        }
        return font_;
    }

private:
    platform::Font* font_ = nullptr;
    std::string face_;
    // Copies of the settings font_ was made from.
    int size_ = 0, bold_ = 0, italic_ = 0, underline_ = 0;
};

// The insertion point: where it is, what was typed, and what the overlay shows.
class CanvasTextEntry final : public widgets::KeyboardClient {
public:
    Document* doc = nullptr;
    int32_t x = 0, y = 0;
    widgets::TextEdit edit{kCanvasTextLimit, true};
    // The caret's blink phase; typing and moving turn it on.
    bool caretOn = true;
    DrawingFont drawingFont;
    Pic text;        // the typed text in the foreground colour, alpha its coverage
    Pic beneath;     // the picture under the overlay's rectangle without the layers above the current one
    Rect beneathAt;  // where beneath was taken (document coordinates)
    // shown is empty when nothing is placed. Show refreshes the union of the old and new
    // rectangles.
    Rect shown;      // the overlay's rectangle now

    // The painter's keys.  While a lesson plays, the text is the lesson's: they are swallowed.
    int TypeChar(int character) override
    {
        // Outside lessons, keys go to TypeCanvasText, which handles letters, Backspace, Return,
        // Escape and Ctrl+V.
        return g_tutorialHooks.playing() ? 1 : TypeCanvasText(character);
    }
    int PressKey(int key, unsigned) override;
    void BlinkCaret(bool on) override
    {
        caretOn = on;
        Show();
    }

    // Lines are spaced at 6/5 of the font's pixel size, plus one: 20 pixels gives 25.
    int32_t LineHeight() { return FontPixels(ShownFont().size) * 6 / 5 + 1; }
    int32_t Width(const char* s, int n)
    {
        platform::Font* f = drawingFont.Get();
        // Widths are measured on the enlarged font and divided back, rounding up. At four times,
        // 61 becomes (61 + 3) / 4 = 16.
        return f ? (platform::TextWidth(f, s, n) + kTextOversample - 1) / kTextOversample : 0;
    }
    void Render();
    void Show();
    void Clear();
};

CanvasTextEntry entry;

int CanvasTextEntry::PressKey(int key, unsigned)
{
    if (g_tutorialHooks.playing())
        return 1;
    // Up and Down need text widths to keep the caret's horizontal place, so they get the tool's
    // own measure.
    const auto measure = [this](const char* s, int n) { return Width(s, n); };
    switch (key) {
    case widgets::kVkLeft: edit.Left(false); break;
    case widgets::kVkRight: edit.Right(false); break;
    case widgets::kVkUp: edit.Up(false, measure); break;
    case widgets::kVkDown: edit.Down(false, measure); break;
    case widgets::kVkHome: edit.Home(false); break;
    case widgets::kVkEnd: edit.End(false); break;
    case widgets::kVkDelete:
        // A Delete that removes nothing skips the re-render and the caret restart.
        if (!edit.Delete())
            return 1;
        Render();
        break;
    // Other keys return 0 and are left to the caller.
    default: return 0;
    }
    // Each handled key restarts the blink with the caret showing.
    widgets::RestartCaret();
    caretOn = true;
    Show();
    return 1;
}

// The text picture from the typed lines: drawn white on black by the font engine at the larger size,
// then shrunk into the foreground colour with the coverage as alpha.
void CanvasTextEntry::Render()
{
    // The old picture goes first. An empty text, a missing font or a failure therefore leaves no
    // text picture, and the overlay shows only the caret.
    text.reset();
    platform::Font* f = drawingFont.Get();
    const std::string& s = edit.Text();
    if (!f || s.empty())
        return;
    const int32_t lineH = LineHeight();
    int32_t w = 1, lines = 1;
    // The first pass finds the widest line and counts the lines, split at '\n'. "ab\ncd" gives 2
    // lines.
    for (size_t start = 0;;) {
        const size_t end = std::min(s.find('\n', start), s.size());
        w = std::max(w, Width(s.data() + start, static_cast<int>(end - start)));
        if (end == s.size())
            break;
        start = end + 1;
        ++lines;
    }
    // room for an italic's overhang and the descenders of the last line
    w += FontPixels(ShownFont().size) / 3 + 2;
    // The picture is one extra third of a line taller than its lines: 2 lines of 25 give 50 + 8 =
    // 58.
    const int32_t h = lines * lineH + lineH / 3;
    const int32_t k = kTextOversample;
    // Text whose enlarged picture would pass kMaxBitmapSide is not drawn at all, and text stays
    // empty.
    if (w > kMaxBitmapSide / k || h > kMaxBitmapSide / k)
        return;
    Pic drawn(NewRGBPic(w * k, h * k));
    Pic out(NewRGBAPic(w, h));
    if (!drawn || !out)
        return;
    const platform::Rect all{0, 0, w * k, h * k};
    int32_t row = 0;
    // The second pass draws row r at r * lineH * k in the large picture, with the same line split
    // as the first pass.
    for (size_t start = 0;; ++row) {
        const size_t end = std::min(s.find('\n', start), s.size());
        platform::PaintText(drawn.get(), all, 0, row * lineH * k, s.data() + start, static_cast<int>(end - start), f,
                            0xFFFFFF);
        if (end == s.size())
            break;
        start = end + 1;
    }
    // Shrinks the large picture into out, with coverage becoming alpha, in the foreground colour
    // of this moment. A later colour change needs another Render.
    TextToALPHAAntiA(out.get(), 0, 0, drawn.get(), paint::ForegroundColour(), 255);
    text = std::move(out);
}

// The overlay: the picture beneath (taken again when the rectangle moved), the text over it and the
// caret, inverted so it shows on every colour.
void CanvasTextEntry::Show()
{
    if (!doc)
        return;
    const Rect canvas{0, 0, doc->width, doc->height};
    // the caret's place: the end of the text before it on its line
    const std::string& s = edit.Text();
    const size_t caret = edit.Caret(), lineStart = edit.LineStart(caret);
    // The caret's line is the count of newlines before it. Its x is the width of the text from the
    // line's start to the caret.
    const int32_t line = static_cast<int32_t>(std::count(s.begin(), s.begin() + static_cast<ptrdiff_t>(caret), '\n'));
    const int32_t lineH = LineHeight();
    const int32_t caretW = std::max(1, FontPixels(ShownFont().size) / 16);
    const Rect caretAt =
        MakeRect(x + Width(s.data() + lineStart, static_cast<int>(caret - lineStart)), y + line * lineH, caretW, lineH);
    // The overlay covers the caret and the text picture, cut to the canvas. If that is empty,
    // nothing is drawn and shown keeps its old value.
    Rect want = Union(caretAt, text ? MakeRect(x, y, text->width, text->height) : Rect{});
    want = Intersect(want, canvas);
    const Rect before = shown;
    if (want.Empty())
        return;
    // beneath is reused while the rectangle stays the same, so typing inside it does not compose
    // the document again.
    if (!beneath || beneathAt != want) {
        // what lies under the overlay is the composite without it and without the layers above
        DeletePic(doc->overlay);
        doc->overlay = nullptr;
        std::vector<Layer*> hidden;
        // Only the layers above the current one that were visible are hidden, by clearing their
        // flag, and only those are restored.
        for (Layer* l = doc->current ? doc->current->above : nullptr; l; l = l->above)
            if (LayerVisible(l)) {
                l->props.stateFlags &= static_cast<uint8_t>(~kLayerVisible);
                hidden.push_back(l);
            }
        // The old overlay was removed just before, so the composite holds the picture without the
        // text.
        ComposeDocument(doc, &want);
        for (Layer* l : hidden)
            l->props.stateFlags |= kLayerVisible;
        beneath.reset(NewRGBAPic(want.Width(), want.Height()));
        // If allocation fails, the area is composed again with the upper layers back in, so the
        // document's composite is whole.
        if (!beneath) {
            ComposeDocument(doc, &want);
            return;
        }
        // The composite is read at 3 bytes a pixel and copied with full alpha.
        for (int32_t r = 0; r < want.Height(); ++r) {
            const uint8_t* src = PicPixel(doc->composite, want.left, want.top + r);
            uint8_t* dst = PicRow(beneath.get(), r);
            for (int32_t c = 0; c < want.Width(); ++c, src += 3, dst += 4) {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
                dst[3] = 255;
            }
        }
        beneathAt = want;
    }
    Bitmap* overlay = NewRGBAPic(want.Width(), want.Height());
    if (!overlay)
        return;
    // Each overlay starts as a fresh copy of beneath, so earlier text and carets never build up.
    BlockBlockCopy(overlay, 0, 0, want.Width(), want.Height(), beneath.get(), 0, 0);
    if (text)
        BlockBlt(overlay, x - want.left, y - want.top, text->width, text->height, text.get(), 0, 0, 255, kBlendNormal);
    if (caretOn) {
        const Rect c = Intersect(caretAt, want);
        for (int32_t r = c.top; r < c.bottom; ++r)
            for (int32_t q = c.left; q < c.right; ++q) {
                uint8_t* p = PicPixel(overlay, q - want.left, r - want.top);
                p[0] = static_cast<uint8_t>(255 - p[0]);
                p[1] = static_cast<uint8_t>(255 - p[1]);
                p[2] = static_cast<uint8_t>(255 - p[2]);
            }
    }
    // The document owns the overlay. The old one is deleted and the new one is placed at the
    // rectangle's top-left corner.
    DeletePic(doc->overlay);
    doc->overlay = overlay;
    doc->overlayX = want.left;
    doc->overlayY = want.top;
    shown = want;
    // Both the old and the new rectangles are refreshed, so a shrinking overlay leaves nothing
    // behind.
    const Rect changed = before.Empty() ? want : Union(before, want);
    RefreshDocumentRect(doc, &changed);
}

// Forgets the insertion point; the overlay goes and its place is shown again.
void CanvasTextEntry::Clear()
{
    // doc is cleared first, so CanvasTextActive is already false while the rest is undone.
    Document* d = doc;
    doc = nullptr;
    widgets::ReleaseKeyboardFocus(this);
    edit.SetText("");
    text.reset();
    beneath.reset();
    beneathAt = {};
    const Rect was = shown;
    shown = {};
    // The overlay is removed only if one exists, and a shown rectangle is then redrawn from the
    // document.
    if (d && d->overlay) {
        DeletePic(d->overlay);
        d->overlay = nullptr;
        if (!was.Empty())
            RefreshDocumentRect(d, &was);
    }
}

// ---- hooks ----

void (*earlierClosing)(Document*) = nullptr;
// These hold the handlers that had each document hook before InstallTextTool. Closing and
// CurrentChanged pass every call on; RefreshOverlay passes on only calls for a document other than
// the typing one.
void (*earlierCurrentChanged)(Document*) = nullptr;
void (*earlierRefreshOverlay)(Document*, Layer*) = nullptr;

// Sends the chosen parts of the kept font to the tutorial hooks. The style record carries bold and
// italic only.
void RecordFont(bool face, bool style, bool size)
{
    const TextFont& f = Font();
    if (face)
        g_tutorialHooks.fontFace(f.face);
    if (style)
        g_tutorialHooks.fontStyle(f.bold, f.italic);
    if (size)
        g_tutorialHooks.fontSize(f.size);
}

// The canvas handlers run on the lesson player's thread while a lesson plays; the insertion point
// is the interface thread's.
void EndHook(Document*)
{
    RunOnInterfaceThread([] { CommitCanvasText(); });
}
void StartHook(Document* doc, int32_t x, int32_t y)
{
    RunOnInterfaceThread([=] { StartCanvasText(doc, x, y); });
}

// What a lesson replays: its typed keys and font records, and the font its start remembers.
void LessonKey(uint32_t c)
{
    RunOnInterfaceThread([=] { TypeCanvasText(static_cast<int>(c)); });
}
void LessonFace(const char* face)
{
    RunOnInterfaceThread([=] { SetTextFace(face); });
}
void LessonSize(int size)
{
    RunOnInterfaceThread([=] { SetTextSize(size); });
}
void LessonStyle(int bold, int italic)
{
    // A lesson's style sets bold and italic and keeps the current underline, since the style
    // record holds only those two.
    RunOnInterfaceThread([=] { SetTextStyle(bold != 0, italic != 0, Font().underline != 0); });
}
void LessonFont(int* bold, int* italic, int* size, char face[80])
{
    RunOnInterfaceThread([=] {
        const TextFont& f = Font();
        *bold = f.bold;
        *italic = f.italic;
        *size = f.size;
        // The face is cut to 79 characters plus a null, to fit the 80-byte buffer.
        const size_t n = std::min<size_t>(std::strlen(f.face), 79);
        std::memcpy(face, f.face, n);
        face[n] = '\0';
    });
}

// The tutorial seam's entries before the text tool took them, given back when it goes.
struct LessonEntries {
    void (*textKey)(uint32_t);
    void (*setFontFace)(const char*);
    void (*setFontSize)(int);
    void (*setFontStyle)(int, int);
    void (*font)(int*, int*, int*, char[80]);
};
// InstallTextTool fills this only when it first takes the seam, and ReleaseTextTool gives the
// entries back.
LessonEntries earlierLessonEntries{};

void Closing(Document* doc)
{
    // Closing the document being typed in throws the text away without pasting it.
    if (entry.doc == doc)
        DropCanvasText();
    if (earlierClosing)
        earlierClosing(doc);
}

void CurrentChanged(Document* doc)
{
    // When another document becomes current, the text is first committed to its own document.
    if (entry.doc && entry.doc != doc)
        CommitCanvasText();
    earlierCurrentChanged(doc);
}

// Another layer became current: the layers above are others now, so the picture beneath is taken again.
void RefreshOverlay(Document* doc, Layer* layer)
{
    // For the typing document the request is handled here and not passed on.
    if (entry.doc == doc) {
        entry.beneath.reset();
        entry.Show();
        return;
    }
    if (earlierRefreshOverlay)
        earlierRefreshOverlay(doc, layer);
}

}  // namespace

void InstallTextTool(TextFont* f)
{
    font = f;
    // The installed font is resolved to an installed face, and its size is clamped to
    // kFontSizeMin..kFontSizeMax.
    std::string face = AvailableFace(Font().face);
    std::snprintf(Font().face, sizeof Font().face, "%s", face.c_str());
    Font().size = std::clamp(Font().size, kFontSizeMin, kFontSizeMax);
    paint::g_canvasHooks.startTextEntry = StartHook;
    paint::g_canvasHooks.endTextEntry = EndHook;
    // Each hook is taken only if it is not already ours, so a second install never stores our own
    // handler as the earlier one.
    if (g_documentHooks.documentClosing != Closing) {
        earlierClosing = g_documentHooks.documentClosing;
        g_documentHooks.documentClosing = Closing;
    }
    if (g_documentHooks.currentDocumentChanged != CurrentChanged) {
        earlierCurrentChanged = g_documentHooks.currentDocumentChanged;
        g_documentHooks.currentDocumentChanged = CurrentChanged;
    }
    if (g_documentHooks.refreshOverlay != RefreshOverlay) {
        earlierRefreshOverlay = g_documentHooks.refreshOverlay;
        g_documentHooks.refreshOverlay = RefreshOverlay;
    }
    tutor::TutorSeam& t = tutor::g_tutorSeam;
    // The five lesson entries are taken and given back together, tested by textKey alone.
    if (t.textKey != LessonKey) {
        earlierLessonEntries = {t.textKey, t.setFontFace, t.setFontSize, t.setFontStyle, t.font};
        t.textKey = LessonKey;
        t.setFontFace = LessonFace;
        t.setFontSize = LessonSize;
        t.setFontStyle = LessonStyle;
        t.font = LessonFont;
    }
}

void ReleaseTextTool()
{
    // The typed text is dropped, not committed, before the hooks are given back.
    DropCanvasText();
    // A hook is given back only while it is still ours; a hook that another handler has since
    // replaced is left alone.
    if (g_documentHooks.documentClosing == Closing)
        g_documentHooks.documentClosing = earlierClosing;
    if (g_documentHooks.currentDocumentChanged == CurrentChanged)
        g_documentHooks.currentDocumentChanged = earlierCurrentChanged;
    if (g_documentHooks.refreshOverlay == RefreshOverlay)
        g_documentHooks.refreshOverlay = earlierRefreshOverlay;
    tutor::TutorSeam& t = tutor::g_tutorSeam;
    if (t.textKey == LessonKey) {
        t.textKey = earlierLessonEntries.textKey;
        t.setFontFace = earlierLessonEntries.setFontFace;
        t.setFontSize = earlierLessonEntries.setFontSize;
        t.setFontStyle = earlierLessonEntries.setFontStyle;
        t.font = earlierLessonEntries.font;
    }
    font = nullptr;
}

bool CanvasTextActive() { return entry.doc != nullptr; }

// The outputs are filled only while an insertion point exists; otherwise they keep what the caller
// put in them.
bool CanvasTextPlace(Document** doc, int32_t* x, int32_t* y)
{
    if (!entry.doc)
        return false;
    *doc = entry.doc;
    *x = entry.x;
    *y = entry.y;
    return true;
}
const std::string& CanvasText() { return entry.edit.Text(); }

bool StartCanvasText(Document* doc, int32_t x, int32_t y)
{
    // Any earlier text is committed first, even when the new place is then refused.
    CommitCanvasText();
    // The point must lie on the canvas, and the document must have a current layer.
    if (!doc || !doc->current || x < 0 || y < 0 || x >= doc->width || y >= doc->height)
        return false;
    entry.doc = doc;
    entry.x = x;
    entry.y = y;
    entry.caretOn = true;
    // From here on, keys reach entry's TypeChar and PressKey.
    widgets::SetKeyboardFocus(&entry);
    entry.Show();
    return true;
}

void DropCanvasText() { entry.Clear(); }

// Gives an existing insertion point the keyboard again and shows its caret; returns false when
// there is none.
bool ResumeCanvasText()
{
    if (!entry.doc)
        return false;
    widgets::SetKeyboardFocus(&entry);
    entry.caretOn = true;
    entry.Show();
    return true;
}

void CommitCanvasText()
{
    Document* doc = entry.doc;
    if (!doc)
        return;
    // The text picture and the point are taken before Clear, which resets them.
    Pic text = std::move(entry.text);
    const int32_t x = entry.x, y = entry.y;
    entry.Clear();
    Layer* layer = doc->current;
    // Nothing is pasted when there is no text, no current layer, or a layer whose pixels are not
    // 32 bits; a layer with no pixels yet goes on to GrowLayer.
    if (!text || !layer || (layer->pixels && layer->pixels->bitsPerPixel != 32))
        return;
    // Only the part inside the canvas is pasted. Text at x 90 that is 30 wide, on a canvas 100
    // wide, gives 10 columns.
    const Rect placed = Intersect(MakeRect(x, y, text->width, text->height), Rect{0, 0, doc->width, doc->height});
    if (placed.Empty() || !BeginLayerEdit(doc))
        return;
    int32_t sx = 0, sy = 0;
    // The layer grows to cover the placed rectangle, given in the layer's own coordinates by
    // subtracting its offset.
    if (!GrowLayer(doc, layer, Offset(placed, -layer->props.x, -layer->props.y), &sx, &sy))
        return;
    // Blends the text onto the layer's pixels at full opacity, starting from the text's column and
    // row that match placed's corner.
    if (!BlockBlt(layer->pixels, placed.left - layer->props.x, placed.top - layer->props.y, placed.Width(),
                  placed.Height(), text.get(), placed.left - x, placed.top - y, 255, kBlendNormal))
        return;
    // The edit ends with the changed rectangle.
    EndLayerEdit(doc, placed);
}

int TypeCanvasText(int c)
{
    if (!entry.doc)
        return 0;
    // Escape is recorded for lessons, then throws the text away.
    if (c == widgets::kVkEscape) {
        g_tutorialHooks.keystroke(static_cast<uint32_t>(c));
        DropCanvasText();
        return 1;
    }
    bool changed = false;
    switch (c) {
    case widgets::kVkBack:
        changed = entry.edit.Backspace();
        break;
    case widgets::kVkReturn:
        changed = entry.edit.Insert("\r");
        break;
    case widgets::kCtrlV: {
        std::string pasted;
        if (platform::GetClipboardText(&pasted))
            changed = entry.edit.Insert(pasted);
        break;
    }
    default:
        // Characters outside 32..255 return 0 for the caller to handle, and they are not recorded.
        if (c < 32 || c > 255)
            return 0;   // other control characters are not text
        changed = entry.edit.Insert(std::string(1, static_cast<char>(c)));
        break;
    }
    // Every key taken here is recorded for lessons, whether or not it changed the text.
    g_tutorialHooks.keystroke(static_cast<uint32_t>(c));
    if (changed)
        entry.Render();
    widgets::RestartCaret();
    entry.caretOn = true;
    entry.Show();
    return 1;
}

const TextFont& CurrentTextFont() { return Font(); }

namespace {

// Compares a with the whole of b, ignoring case: "arial" matches "Arial" but not "Arial Black".
bool SameLetters(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

}  // namespace

// Returns the installed face that matches wanted, or else the first listed fallback that is
// installed, or else the first face listed. With no faces listed it returns wanted, or "Arial"
// when wanted is null or empty.
std::string AvailableFace(const char* wanted)
{
    const std::vector<std::string> faces = platform::FontFaces();
    // the common plain faces, one of which nearly every system has, before whatever sorts first
    for (const char* name : {wanted, "Arial", "Liberation Sans", "DejaVu Sans", "Tahoma", "Verdana"})
        for (const std::string& f : faces)
            if (name && SameLetters(f, name))
                return f;
    return faces.empty() ? std::string(wanted && *wanted ? wanted : "Arial") : faces.front();
}

namespace {
// These callbacks run on every font change, and WatchTextFont adds each one only once.
std::vector<void (*)()> fontWatchers;
}  // namespace

void WatchTextFont(void (*changed)())
{
    if (changed && std::find(fontWatchers.begin(), fontWatchers.end(), changed) == fontWatchers.end())
        fontWatchers.push_back(changed);
}

// A running insertion point shows the new font at once, and so does whatever else shows the font.
static void FontChanged()
{
    // The watchers run even when nothing is being typed; the overlay is re-rendered only while an
    // insertion point exists.
    for (void (*watcher)() : fontWatchers)
        watcher();
    if (!entry.doc)
        return;
    entry.Render();
    entry.Show();
}

void PreviewTextFont(const TextFont* f)
{
    // A null font ends the preview. A font is copied with its face resolved and its size clamped,
    // so the dialog's values need no checking.
    previewing = f != nullptr;
    if (f) {
        preview = *f;
        std::snprintf(preview.face, sizeof preview.face, "%s", AvailableFace(f->face).c_str());
        preview.size = std::clamp(f->size, kFontSizeMin, kFontSizeMax);
    }
    FontChanged();
}

void SetTextFace(const char* face)
{
    if (!face)
        return;
    const std::string f = AvailableFace(face);
    std::snprintf(Font().face, sizeof Font().face, "%s", f.c_str());
    // Each setter records its change for lessons, then updates the watchers and any running
    // insertion point.
    RecordFont(true, false, false);
    FontChanged();
}

void SetTextSize(int size)
{
    Font().size = std::clamp(size, kFontSizeMin, kFontSizeMax);
    RecordFont(false, false, true);
    FontChanged();
}

void SetTextStyle(bool bold, bool italic, bool underline)
{
    Font().bold = bold;
    Font().italic = italic;
    Font().underline = underline;
    RecordFont(false, true, false);
    FontChanged();
}

}  // namespace app
