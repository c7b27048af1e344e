// The program's own text prompt: a modal box with a title, a text field and OK and Cancel, in the
// message box's skin.  Like the message box it runs a nested message loop until it is answered.
#pragma once

namespace widgets {

// Shows title over a field holding text (the whole of it selected) and returns kAnswerYes with the
// edited text in text, or kAnswerCancel with text untouched.  The field takes at most capacity − 1
// bytes, cut between characters.  Unless allowEmpty, OK stays disabled (and Enter does nothing)
// while the field is empty.  A second prompt while one is up, or no window, answers kAnswerCancel.
int PromptText(const char* title, char* text, int capacity, bool allowEmpty = false);

bool PromptActive();
// Ends the prompt that is up as cancelled (the program is quitting under it).
void CancelPrompt();

}  // namespace widgets
