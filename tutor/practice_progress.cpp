/*
 * Stores and reads a lesson's progress as a small little-endian byte image with a CRC-32 trailer,
 * kept in the ".prc" file that ProgressPath names beside the lesson. EncodeProgress and
 * DecodeProgress convert between PracticeProgress and these bytes. ReadProgress, WriteProgress and
 * ForgetProgress reach the file through ProgressPath and platform::HostPath. ReadProgress compares
 * the stored lesson size with one taken from LessonFileBytes to tell stale progress from kept
 * progress. ProgressLine and LessonProgressLine turn the outcome counts into the library's summary
 * line; when no matching progress is kept, the lesson's own strokes are counted instead.
 */
#include "tutor/practice_progress.h"

#include <array>
#include <cstdio>

#include "chainstore/chainstore.h"
#include "platform/files.h"
#include "platform/safefile/safe_file.h"
#include "tutor/practice_strokes.h"

namespace tutor {
namespace {

constexpr uint8_t kMagic[4] = {'B', 'P', 'R', 'C'};
constexpr uint16_t kVersion = 1;
// The header holds the magic, version, strictness, a zero pad byte, the lesson size and the stroke
// count; the trailer is the checksum.
constexpr size_t kHeaderSize = 16, kTrailerSize = 4;
// A lesson has fewer strokes than this by far; a larger count is damage, and the file is never read
// beyond this size.
constexpr uint32_t kMostStrokes = 1u << 24;

constexpr std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

// Standard CRC-32: the register starts at all ones, is updated one byte at a time through the
// table, and is inverted at the end.
uint32_t Crc32(const uint8_t* p, size_t n)
{
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i)
        c = kCrcTable[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The top byte is widened to uint32_t before the 24-bit shift so the shift cannot overflow int.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

std::string Plural(uint32_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string ProgressPath(const std::string& lessonPath)
{
    const size_t slash = lessonPath.find_last_of("\\/");
    const size_t dot = lessonPath.rfind('.');
    // A dot counts as an extension only after the last separator, so "km3.tur" gives "km3.prc" and
    // "a.b/c" gives "a.b/c.prc".
    const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (extension ? lessonPath.substr(0, dot) : lessonPath) + ".prc";
}

std::vector<uint8_t> EncodeProgress(const PracticeProgress& p)
{
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    out.push_back(kVersion & 0xFF);
    out.push_back(kVersion >> 8);
    out.push_back(static_cast<uint8_t>(p.strictness));
    out.push_back(0);
    Put32(out, p.lessonBytes);
    Put32(out, static_cast<uint32_t>(p.outcomes.size()));
    for (StrokeOutcome o : p.outcomes)
        out.push_back(static_cast<uint8_t>(o));
    // The checksum covers every byte written so far, header included.
    Put32(out, Crc32(out.data(), out.size()));
    return out;
}

bool DecodeProgress(const uint8_t* d, size_t size, PracticeProgress* p)
{
    if (!d || size < kHeaderSize + kTrailerSize)
        return false;
    if (d[0] != kMagic[0] || d[1] != kMagic[1] || d[2] != kMagic[2] || d[3] != kMagic[3])
        return false;
    if ((d[4] | d[5] << 8) != kVersion || d[6] > static_cast<uint8_t>(Strictness::Exact) || d[7] != 0)
        return false;
    const uint32_t count = Le32(d + 12);
    // The count cap is checked before the sum, which must match exactly: N = 12 needs 16 + 12 + 4
    // = 32 bytes, and one byte more or less means the file is damaged.
    if (count > kMostStrokes || size != kHeaderSize + count + kTrailerSize)
        return false;
    if (Crc32(d, size - kTrailerSize) != Le32(d + size - kTrailerSize))
        return false;
    // Outcomes are decoded into a local vector, so *p is written only after every check passes and
    // stays untouched on failure.
    std::vector<StrokeOutcome> outcomes(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t o = d[kHeaderSize + i];
        if (o > static_cast<uint8_t>(StrokeOutcome::Played))
            return false;
        outcomes[i] = static_cast<StrokeOutcome>(o);
    }
    p->strictness = static_cast<Strictness>(d[6]);
    p->lessonBytes = Le32(d + 8);
    p->outcomes = std::move(outcomes);
    return true;
}

uint32_t LessonFileBytes(const std::string& lessonPath)
{
    std::FILE* f = std::fopen(platform::HostPath(lessonPath).c_str(), "rb");
    if (!f)
        return 0;
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0)
        size = std::ftell(f);
    std::fclose(f);
    // A file that cannot be opened, is empty, has an unknown size or does not fit in 32 bits gives
    // 0, which ReadProgress takes as "do not compare".
    return size > 0 && static_cast<unsigned long>(size) <= 0xFFFFFFFFul ? static_cast<uint32_t>(size) : 0;
}

ProgressState ReadProgress(const std::string& lessonPath, uint32_t lessonBytes, PracticeProgress* progress)
{
    std::FILE* f = std::fopen(platform::HostPath(ProgressPath(lessonPath)).c_str(), "rb");
    if (!f)
        return ProgressState::None;
    std::vector<uint8_t> data;
    const size_t most = kHeaderSize + kMostStrokes + kTrailerSize;
    uint8_t buf[4096];
    // Reading stops as soon as the data passes the largest valid size, so an oversized file is
    // rejected as damaged after at most one block too many.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0 && data.size() <= most;)
        data.insert(data.end(), buf, buf + n);
    const bool readError = std::ferror(f) != 0;
    std::fclose(f);
    PracticeProgress p;
    if (readError || data.size() > most || !DecodeProgress(data.data(), data.size(), &p))
        return ProgressState::Damaged;
    if (lessonBytes != 0 && p.lessonBytes != lessonBytes)
        return ProgressState::Stale;
    *progress = std::move(p);
    return ProgressState::Kept;
}

bool WriteProgress(const std::string& lessonPath, const PracticeProgress& progress)
{
    const std::vector<uint8_t> data = EncodeProgress(progress);
    return WriteFileReplacing(platform::HostPath(ProgressPath(lessonPath)).c_str(), data.data(), data.size());
}

bool ForgetProgress(const std::string& lessonPath)
{
    const std::string path = platform::HostPath(ProgressPath(lessonPath));
    // Success means the file was removed or there is no file to remove.
    return std::remove(path.c_str()) == 0 || !platform::FileExists(ProgressPath(lessonPath).c_str());
}

std::string ProgressLine(const PracticeCounts& c)
{
    // Only judged strokes count as done, e.g. 4 + 2 + 1 = 7 gives "7 of 12 strokes: 4 at the first
    // try, 2 with hints, 1 shown".
    const uint32_t done = c.firstTry + c.withHints + c.shown;
    if (done == 0)
        return Plural(c.strokes, "stroke", "strokes") + " to practise";
    return std::to_string(done) + " of " + Plural(c.strokes, "stroke:", "strokes:") + " " +
           std::to_string(c.firstTry) + " at the first try, " + std::to_string(c.withHints) + " with hints, " +
           std::to_string(c.shown) + " shown";
}

std::string LessonProgressLine(const std::string& lessonPath)
{
    PracticeProgress kept;
    if (ReadProgress(lessonPath, LessonFileBytes(lessonPath), &kept) == ProgressState::Kept)
        return ProgressLine(CountOutcomes(kept.outcomes));
    // If no progress is kept for this version of the lesson, the lesson itself is read:
    // practicable strokes count as NotYet and the rest as Played.
    unsigned char* chain = PT_ReadBlockLink(platform::HostPath(lessonPath).c_str());
    if (!chain)
        return "";
    std::vector<StrokeOutcome> none;
    for (const LessonStroke& stroke : ExtractStrokes(chain))
        none.push_back(stroke.practicable ? StrokeOutcome::NotYet : StrokeOutcome::Played);
    PT_FreeBlockLink(chain);
    const PracticeCounts counts = CountOutcomes(none);
    // With no practicable stroke, the line reads "Nothing to practise".
    return counts.strokes ? ProgressLine(counts) : "Nothing to practise";
}

}  // namespace tutor
