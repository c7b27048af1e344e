// A lesson as text: every record with its code, name and decoded fields, as one JSON object (the
// headless tool's "lesson --json").
#pragma once
#include <string>

namespace tutor {

// {"format": "current"|"older", "width": w, "height": h, "records": [{"code": 7, "name":
// "colours", "foreground": 0, "background": 16777215}, ...]}.  Continuation blocks show their size
// in bytes; a record too short for its code shows "damaged": true.
std::string DescribeLesson(unsigned char* chain);

}  // namespace tutor
