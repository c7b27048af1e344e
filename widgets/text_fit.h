// Whether the texts of a dialog fit the controls that show them.  Text is measured with the fonts of
// the system the program runs on, so a dialog lays its controls out from measured widths
// (MeasureText, ToggleButton::WidthFor) instead of sizes that only suit one font; and the tests of
// every dialog ask ClippedTexts, so that none ships with a label cut off.
#pragma once
#include <string>
#include <vector>

#include "widgets/widget.h"

namespace widgets {

// Width in pixels of text in a font made as the controls make theirs (face, height, weight).
int32_t MeasureText(const char* face, int height, bool bold, const char* text);

// Every text in the tree under root (root included) that does not fit its control: check box and
// radio button labels, button captions and text labels (wrapped lines past the label's height, or
// a word wider than it).  One line each: the text, the pixels it needs and those it has.
std::vector<std::string> ClippedTexts(Widget* root);

}  // namespace widgets
