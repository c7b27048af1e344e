// Captions and chapters: remarks a teacher puts into a lesson while recording it.
//
// A caption is one record (code 45): a flags byte (wait for the learner, chapter, practice here) and
// the text,
// NUL-terminated, at most 255 bytes.  The record is as long as its text, so a lesson pays only for
// what was written.  Players that do not know the code skip it, so a lesson with captions plays
// exactly as one without.  While a lesson plays, each caption goes to whoever shows it (the caption
// bubble of the tutorial box); a caption with "wait" holds playback until the learner continues.
// Chapters are captions with the chapter flag: the timeline marks them and lists them to jump to.
#pragma once
#include <cstdint>
#include <string>

namespace tutor {

enum : uint8_t {
    kCaptionWait = 0x01,      // playback pauses until the learner clicks Continue
    kCaptionChapter = 0x02,   // the text is a chapter title
    // The learner paints the strokes from here to the next caption without it when practising;
    // players that do not practise pass over it like any caption.
    kCaptionPractice = 0x04,
};
constexpr uint8_t kCaptionFlags = kCaptionWait | kCaptionChapter | kCaptionPractice;
constexpr int kCaptionTextLimit = 255;

struct Caption {
    uint8_t flags = 0;
    std::string text;
};

// The caption of a record's payload; false when the payload is too short for the flags byte and a
// NUL, or the text is not terminated inside it (a damaged record, which playback skips).
bool ReadCaption(const uint8_t* payload, uint32_t size, Caption* out);
// The payload of a caption record: flags, the text cut to 255 bytes, its NUL.
std::string CaptionPayload(const char* text, uint8_t flags);

// While recording: appends the caption (text cut to 255 bytes; only the known flags are kept).  0 when
// nothing is recorded, or memory ran out (the recording is then abandoned, as for every record).
int RecordCaption(const char* text, uint8_t flags);

// Where played captions go (the caption bubble).  Called on the playing thread, which must not be
// held there: a caption with "wait" pauses playback itself before the next record, and Continue goes
// on.  Default: nothing.
extern void (*g_showCaption)(const Caption& caption);

// The player: a caption record's payload was reached.
void PlayCaption(const uint8_t* payload, uint32_t size);

}  // namespace tutor
