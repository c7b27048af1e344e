/*
 * Builds, records and plays caption records. CaptionPayload lays out a flags byte, the text and a
 * NUL. RecordCaption appends that payload to the recording. ReadCaption parses the same layout
 * back for PlayCaption, which passes each caption to g_showCaption and pauses playback after a
 * caption that waits.
 */
#include "tutor/captions.h"

#include <algorithm>
#include <cstring>

#include "tutor/playback.h"
#include "tutor/recorder.h"
#include "tutor/session.h"
#include "tutor/tutor_format.h"

namespace tutor {
namespace {

void NoCaption(const Caption&) {}

}  // namespace

void (*g_showCaption)(const Caption& caption) = NoCaption;

bool ReadCaption(const uint8_t* payload, uint32_t size, Caption* out)
{
    if (!payload || size < 2)
        return false;
    const auto* text = reinterpret_cast<const char*>(payload + 1);
    // The NUL is searched for in at most 256 bytes: a full 255-byte text plus its terminator. A
    // 10-byte payload is searched over 9 bytes.
    const size_t room = std::min<size_t>(size - 1, kCaptionTextLimit + 1);
    const void* end = std::memchr(text, 0, room);
    if (!end)
        return false;
    // Masking drops any flag bits outside kCaptionFlags, so an unknown bit never reaches the
    // shower.
    out->flags = payload[0] & kCaptionFlags;
    out->text.assign(text, static_cast<const char*>(end));
    return true;
}

std::string CaptionPayload(const char* text, uint8_t flags)
{
    const size_t length = text ? strnlen(text, kCaptionTextLimit) : 0;
    std::string payload(1, static_cast<char>(flags & kCaptionFlags));
    payload.append(text ? text : "", length);
    payload.push_back('\0');
    return payload;
}

int RecordCaption(const char* text, uint8_t flags)
{
    if (!TheSession().recording)
        return 0;
    const std::string payload = CaptionPayload(text, flags);
    uint8_t* p = AppendRecord(kRecCaption, static_cast<int>(payload.size()));
    if (!p)
        return 0;
    std::memcpy(p, payload.data(), payload.size());
    return 1;
}

void PlayCaption(const uint8_t* payload, uint32_t size)
{
    Caption caption;
    if (!ReadCaption(payload, size, &caption))
        return;
    g_showCaption(caption);
    // The caption is shown first, then the pause is requested; it takes effect before the
    // following record plays.
    if (caption.flags & kCaptionWait)
        PauseAtNextRecord();
}

}  // namespace tutor
