// The editing state behind every place where the user types: the text field of dialogs and tool
// boxes, and the text tool on the canvas.  It holds the text, the caret and the selection, and knows
// nothing of drawing.
//
// Texts are bytes of the program's code page, where one character may take more than one byte
// (platform::CharBytes): the caret, the selection ends and the length limit only ever fall between
// characters, so a text is never cut inside one.  A single-line text keeps no line breaks; a
// multi-line one keeps "\n" between its lines.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace widgets {

class TextEdit {
public:
    // limit: the most bytes the text may hold.
    explicit TextEdit(size_t limit = 255, bool multiLine = false);

    const std::string& Text() const { return text_; }
    // Replaces the text (cut to the limit, line breaks dropped on a single line), caret at its end.
    void SetText(const char* text);
    size_t Limit() const { return limit_; }
    bool MultiLine() const { return multiLine_; }

    size_t Caret() const { return caret_; }
    size_t Anchor() const { return anchor_; }
    bool HasSelection() const { return caret_ != anchor_; }
    size_t SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    size_t SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    std::string SelectedText() const;

    // Replaces the selection with s.  Control characters are dropped; a carriage return, or a
    // carriage return and line feed, becomes "\n" on a multi-line text and ends s on a single line.
    // What does not fit the limit is left out, at a character boundary.  False when nothing changed.
    bool Insert(const std::string& s);
    // Deletes the selection, or the character before (Backspace) or after (Delete) the caret.
    bool Backspace();
    bool Delete();

    // Caret movements; with extend the selection grows from its anchor, otherwise it is cleared
    // (a collapsing Left or Right stops at the selection's edge).
    void MoveTo(size_t position, bool extend);
    void Left(bool extend);
    void Right(bool extend);
    void Home(bool extend);   // start of the caret's line
    void End(bool extend);    // end of the caret's line
    // The line above or below, at the place nearest to the caret's x on its own line, as measured by
    // width (pixels of a run of bytes); nothing on the first or last line.
    using Measure = std::function<int32_t(const char* text, int length)>;
    void Up(bool extend, const Measure& width);
    void Down(bool extend, const Measure& width);
    void SelectAll();
    // Selects the word (a run of letters and digits, or of anything else but blanks) at position.
    void SelectWordAt(size_t position);

    // Position of the character boundary at or before position, and those around it.
    size_t Snap(size_t position) const;
    size_t Previous(size_t position) const;
    size_t Next(size_t position) const;
    size_t LineStart(size_t position) const;
    size_t LineEnd(size_t position) const;
    // The boundary on the line starting at lineStart whose x is nearest to x.
    size_t PositionAtX(size_t lineStart, int32_t x, const Measure& width) const;

private:
    void Vertical(bool extend, bool down, const Measure& width);

    std::string text_;
    size_t limit_;
    bool multiLine_;
    size_t caret_ = 0;
    size_t anchor_ = 0;
};

}  // namespace widgets
