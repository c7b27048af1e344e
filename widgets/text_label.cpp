/*
 * Draws static text wrapped at blanks and line breaks to the label's width, measured with the
 * label's own Arial font. WrapText is shared by drawing and by the size queries, so WidestLine and
 * NeededHeight describe exactly the lines Draw paints.
 */
#include "widgets/text_label.h"

#include <algorithm>
#include <vector>

namespace widgets {
namespace {

// Pixels added below each line's text height before the next line starts.
constexpr int32_t kLineSpacing = 3;

}  // namespace

TextLabel::TextLabel(const Rect& rect, const char* text, Colour colour, int height, bool centred)
    : Widget(rect), colour_(colour), centred_(centred), font_(platform::NewFont("Arial", height, false))
{
    SetText(text);
}

TextLabel::~TextLabel() { platform::DeleteFont(font_); }

void TextLabel::SetText(const char* text)
{
    text_ = text ? text : "";
    length_ = static_cast<int>(text_.size());
    Invalidate();
}

// Greedy within each paragraph: a word joins the line while the joined line still fits, or else
// the line is pushed and the word starts the next one. A word wider than width stays whole on its
// own line, which is how WidestLine can exceed the label. Empty text gives one empty line, and a
// text ending in a line break gets an empty last line, so "a" followed by a break wraps to two
// lines.
std::vector<std::string> WrapText(platform::Font* font, const std::string& text, int32_t width)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string line;
        size_t i = 0;
        while (i < paragraph.size()) {
            size_t blank = paragraph.find(' ', i);
            std::string word = paragraph.substr(i, blank == std::string::npos ? std::string::npos : blank - i);
            std::string tryLine = line.empty() ? word : line + " " + word;
            if (!line.empty() && platform::TextWidth(font, tryLine.c_str(), static_cast<int>(tryLine.size())) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = tryLine;
            }
            i = blank == std::string::npos ? paragraph.size() : blank + 1;
        }
        lines.push_back(line);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

int32_t TextLabel::WidestLine()
{
    int32_t widest = 0;
    for (const std::string& line : WrapText(font_, text_, rect_.Width()))
        widest = std::max(widest, platform::TextWidth(font_, line.c_str(), static_cast<int>(line.size())));
    return widest;
}

int32_t TextLabel::NeededHeight()
{
    // every line but the last keeps its spacing below it
    const auto lines = static_cast<int32_t>(WrapText(font_, text_, rect_.Width()).size());
    // For example, 3 lines with a text height of 16 need 3 × 19 − 3 = 54 pixels.
    return lines * (platform::TextHeight(font_) + kLineSpacing) - kLineSpacing;
}

void TextLabel::Draw(Bitmap* screen, const Rect& clip)
{
    if (!Shown() || !font_)
        return;
    Rect area = AbsoluteRect();
    Rect inner = platform::Intersect(clip, area);
    if (inner.Empty())
        return;
    int32_t lineHeight = platform::TextHeight(font_) + kLineSpacing;
    int32_t y = area.top;
    for (const std::string& line : WrapText(font_, text_, area.Width())) {
        int n = static_cast<int>(line.size());
        int32_t x = centred_ ? area.left + (area.Width() - platform::TextWidth(font_, line.c_str(), n)) / 2 : area.left;
        platform::PaintText(screen, inner, x, y, line.c_str(), n, font_, colour_);
        y += lineHeight;
    }
}

}  // namespace widgets
