/*
 * Keeps a text, its caret and its anchor without any drawing. Positions are moved through Snap,
 * Previous and Next, so they land on character boundaries as platform::CharBytes reports them.
 * Insert filters input and cuts it to the byte limit; the deletes take the selection first.
 * Movements set caret_, and also anchor_ unless they extend. Vertical moves take a measuring
 * callback from the caller, so the class needs no font.
 */
#include "widgets/text_edit.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/text.h"

namespace widgets {
namespace {

// Past the end, the length counts as 1. Otherwise it is clamped to 1..4, so a bad count can
// neither stall nor overshoot a scan.
size_t Bytes(const std::string& s, size_t at)
{
    if (at >= s.size())
        return 1;
    return static_cast<size_t>(std::clamp(platform::CharBytes(s.c_str() + at), 1, 4));
}

// Blanks, word characters (letters, digits and every byte of a multi-byte character) and the rest.
int CharClass(const std::string& s, size_t at)
{
    // at must lie inside s; each caller passes a position before the end.
    const auto c = static_cast<unsigned char>(s[at]);
    if (c == ' ' || c == '\t' || c == '\n')
        return 0;
    // Bytes of 0x80 and above count as word bytes, so any byte of a multi-byte character joins the
    // word around it.
    if (std::isalnum(c) || c == '_' || c >= 0x80)
        return 1;
    return 2;
}

}  // namespace

TextEdit::TextEdit(size_t limit, bool multiLine) : limit_(limit), multiLine_(multiLine) {}

void TextEdit::SetText(const char* text)
{
    text_.clear();
    // The selection is emptied first, so Insert replaces nothing and fills from zero through the
    // same filter and limit.
    caret_ = anchor_ = 0;
    Insert(text ? text : "");
    caret_ = anchor_ = text_.size();
}

std::string TextEdit::SelectedText() const { return text_.substr(SelectionStart(), SelectionEnd() - SelectionStart()); }

// Returns the start of the character that holds position. It walks forward from the text's start,
// because stepping backward cannot find a boundary in multi-byte text. With a two-byte character
// at 3, Snap(4) gives 3.
size_t TextEdit::Snap(size_t position) const
{
    if (position >= text_.size())
        return text_.size();
    size_t at = 0;
    while (at < text_.size()) {
        const size_t next = at + Bytes(text_, at);
        if (next > position)
            return at;
        at = next;
    }
    return text_.size();
}

size_t TextEdit::Previous(size_t position) const
{
    position = Snap(position);
    if (position == 0)
        return 0;
    // Snapping position - 1 lands on the start of the character just before position.
    return Snap(position - 1);
}

size_t TextEdit::Next(size_t position) const
{
    position = Snap(position);
    if (position >= text_.size())
        return text_.size();
    // min guards against a last character whose reported length runs past the end.
    return std::min(text_.size(), position + Bytes(text_, position));
}

size_t TextEdit::LineStart(size_t position) const
{
    position = std::min(position, text_.size());
    // Searching from position - 1 finds a break just before position, so the position right after
    // a break counts as a line start.
    const size_t cut = position == 0 ? std::string::npos : text_.rfind('\n', position - 1);
    return cut == std::string::npos ? 0 : cut + 1;
}

size_t TextEdit::LineEnd(size_t position) const
{
    // Returns the index of the break itself, so End leaves the caret before it.
    const size_t cut = text_.find('\n', std::min(position, text_.size()));
    return cut == std::string::npos ? text_.size() : cut;
}

bool TextEdit::Insert(const std::string& s)
{
    // what may go in: printable bytes, line breaks on a multi-line text
    std::string clean;
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '\r' || c == '\n') {
            // On a single-line text the first line break ends the input, and everything after it
            // is dropped.
            if (!multiLine_)
                break;
            // A carriage return followed by a line feed yields a single "\n".
            if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
            clean += '\n';
        } else if (c == '\t') {
            clean += ' ';
        } else if (c >= 32 && c != 127) {
            clean += static_cast<char>(c);
        }
    }
    const size_t start = SelectionStart(), end = SelectionEnd();
    // Room is the limit minus what stays once the selection goes. With limit 10, a text of 8 and a
    // selection of 3, room is 10 - 5 = 5. A text already at or over the limit gets 0.
    const size_t room = limit_ > text_.size() - (end - start) ? limit_ - (text_.size() - (end - start)) : 0;
    // whole characters only, counted as the platform counts them
    size_t take = 0;
    // Takes whole characters while they fit; a character whose reported length runs past the end
    // of clean stops the take.
    while (take < clean.size()) {
        const size_t n = static_cast<size_t>(std::clamp(platform::CharBytes(clean.c_str() + take), 1, 4));
        if (take + n > room || take + n > clean.size())
            break;
        take += n;
    }
    // Nothing that fits: a full text keeps its selection rather than losing it to nothing.
    if (take == 0 && (start == end || !clean.empty()))
        return false;
    text_.replace(start, end - start, clean, 0, take);
    caret_ = anchor_ = start + take;
    return true;
}

bool TextEdit::Backspace()
{
    if (HasSelection())
        return Delete();
    if (caret_ == 0)
        return false;
    const size_t from = Previous(caret_);
    // Erases the whole character before the caret, whatever its byte count.
    text_.erase(from, caret_ - from);
    caret_ = anchor_ = from;
    return true;
}

bool TextEdit::Delete()
{
    if (HasSelection()) {
        const size_t start = SelectionStart();
        text_.erase(start, SelectionEnd() - start);
        caret_ = anchor_ = start;
        return true;
    }
    if (caret_ >= text_.size())
        return false;
    // The caret stays put as the following text moves up to it.
    text_.erase(caret_, Next(caret_) - caret_);
    return true;
}

void TextEdit::MoveTo(size_t position, bool extend)
{
    caret_ = Snap(position);
    if (!extend)
        anchor_ = caret_;
}

void TextEdit::Left(bool extend)
{
    // Collapsing goes to the selection's edge without also moving one character.
    if (!extend && HasSelection())
        MoveTo(SelectionStart(), false);
    else
        MoveTo(Previous(caret_), extend);
}

void TextEdit::Right(bool extend)
{
    if (!extend && HasSelection())
        MoveTo(SelectionEnd(), false);
    else
        MoveTo(Next(caret_), extend);
}

void TextEdit::Home(bool extend) { MoveTo(LineStart(caret_), extend); }

void TextEdit::End(bool extend) { MoveTo(LineEnd(caret_), extend); }

// Measures each boundary on the line from the line's start and keeps the nearest one. An x at or
// left of 0 gives lineStart. Ties keep the earlier boundary, since only a strictly smaller
// distance wins.
size_t TextEdit::PositionAtX(size_t lineStart, int32_t x, const Measure& width) const
{
    const size_t end = LineEnd(lineStart);
    size_t best = lineStart;
    int32_t bestDistance = std::abs(x);
    for (size_t at = lineStart; at < end;) {
        at = Next(at);
        const int32_t d = std::abs(width(text_.c_str() + lineStart, static_cast<int>(at - lineStart)) - x);
        if (d < bestDistance) {
            best = at;
            bestDistance = d;
        }
    }
    return best;
}

void TextEdit::Vertical(bool extend, bool down, const Measure& width)
{
    const size_t start = LineStart(caret_);
    // The caret's x on its own line is the target that the other line aims for.
    const int32_t x = width(text_.c_str() + start, static_cast<int>(caret_ - start));
    size_t target;
    if (down) {
        const size_t end = LineEnd(caret_);
        // On the last line there is no line below, so nothing moves.
        if (end >= text_.size())
            return;
        // end + 1 steps over the break to the next line's start.
        target = end + 1;
    } else {
        if (start == 0)
            return;
        // start - 1 is the break that ends the line above, so its LineStart is that line's start.
        target = LineStart(start - 1);
    }
    MoveTo(PositionAtX(target, x, width), extend);
}

void TextEdit::Up(bool extend, const Measure& width) { Vertical(extend, false, width); }

void TextEdit::Down(bool extend, const Measure& width) { Vertical(extend, true, width); }

void TextEdit::SelectAll()
{
    anchor_ = 0;
    caret_ = text_.size();
}

void TextEdit::SelectWordAt(size_t position)
{
    position = Snap(position);
    // An empty text leaves the selection as it is.
    if (text_.empty())
        return;
    // At the end of the text, the word before it is taken.
    if (position >= text_.size())
        position = Previous(text_.size());
    const int kind = CharClass(text_, position);
    size_t from = position, to = Next(position);
    while (from > 0) {
        const size_t before = Previous(from);
        // The break check stops at line ends; since "\n" is itself a blank, a run of blanks would
        // otherwise cross lines.
        if (CharClass(text_, before) != kind || text_[before] == '\n')
            break;
        from = before;
    }
    while (to < text_.size() && CharClass(text_, to) == kind && text_[to] != '\n')
        to = Next(to);
    // The anchor goes to the word's start and the caret to its end, so extending moves the end.
    anchor_ = from;
    caret_ = to;
}

}  // namespace widgets
