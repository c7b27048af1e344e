// The "Text Font" dialog of the text tool: the system's faces in a list that scrolls, the size in
// points, bold, italic and underline, and a sample of the choice.  OK hands what changed to the text
// tool (which shows it at once on text being typed and records it for lessons); Cancel changes
// nothing.
#pragma once

namespace app {

// The command that opens it (the Edit menu's "Text Font...").
constexpr int kCmdTextFont = 32864;

void OpenTextFontDialog();
void ReleaseTextFontDialog();

}  // namespace app
