/*
 * Rewrites a lesson chain for a picture of another size by copying it block by block into a new
 * chain, changing only the fields that hold places or lengths. ScaleLesson checks the two sizes
 * with CheckScaling, derives a Scale from the width and height ratios, and feeds every block
 * through a Writer, which owns the new chain until Take hands it over and frees it otherwise.
 * Placed pictures and selection masks carry bulk data in the continuation blocks after them:
 * Collect gathers those bytes, ScalePicture or ScaleMask resamples them, and Writer::AddData cuts
 * the result into new continuation blocks.
 */
#include "tutor/scaled_lesson.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "chainstore/chainstore.h"
#include "raster/bitmap.h"
#include "raster/stretch.h"
#include "tutor/old_lessons.h"
#include "tutor/tutor_format.h"

namespace tutor {
namespace {

constexpr int32_t kMaxPosition = 32767;   // a pointer record keeps 16 signed bits a coordinate
constexpr uint8_t kPlayerSizeLimit = 32;  // record 20 is applied below this

// x and y are the width and height ratios and size is their geometric mean; X and Y round half
// away from zero, so at x = 0.5 a coordinate of 3 becomes 2.
struct Scale {
    double x = 1, y = 1, size = 1;
    int32_t X(int32_t v) const { return static_cast<int32_t>(std::lround(v * x)); }
    int32_t Y(int32_t v) const { return static_cast<int32_t>(std::lround(v * y)); }
    // a length that must stay at least 1 when it was
    int32_t W(int32_t v) const { return v > 0 ? std::max(1, X(v)) : v; }
    // At x = 0.1 a width of 4 rounds to 0 and is held at 1; zero and negative lengths pass through
    // unscaled.
    int32_t H(int32_t v) const { return v > 0 ? std::max(1, Y(v)) : v; }
};

// The payload is taken as the block size less 6 bytes; a block reporting fewer than 6 gives an
// empty payload instead of wrapping around.
uint32_t PayloadSize(unsigned char* block)
{
    const uint32_t size = PT_GetDataBlockSize(block);
    return size >= 6 ? size - 6 : 0;
}

// Each coordinate is scaled, then clamped to ±32767 so it still fits a pointer record: at x = 2 a
// coordinate of 20000 gives 40000 and is written as 32767.
uint32_t ScaledPosition(uint32_t word, const Scale& s)
{
    const int32_t x = std::clamp(s.X(PositionX(word)), -kMaxPosition, kMaxPosition);
    const int32_t y = std::clamp(s.Y(PositionY(word)), -kMaxPosition, kMaxPosition);
    return PackPosition(x, y);
}

// Add copies a payload into a newly appended block, and chain_ is replaced only when
// PT_AppendBlock returns a chain; a null chain or a payload longer than one continuation block
// fails like exhausted memory.
class Writer {
public:
    explicit Writer(unsigned char* chain) : chain_(chain) {}
    ~Writer() { PT_FreeBlockLink(chain_); }
    bool Add(int code, const uint8_t* payload, size_t size)
    {
        if (!chain_ || size > kContinuationSize)
            return false;
        unsigned char* grown = PT_AppendBlock(chain_, code, static_cast<int>(size));
        if (!grown)
            return false;
        chain_ = grown;
        if (size)
            std::memcpy(PT_GetDataFromBlk(PT_GetLstBlk(chain_)), payload, size);
        return true;
    }
    // bulk data in continuation blocks of 65,500 bytes and one for the rest
    bool AddData(const uint8_t* data, size_t size)
    {
        // For 140,000 bytes this adds blocks of 65,500, 65,500 and 9,000 bytes; zero bytes add
        // nothing.
        for (size_t at = 0; at < size; at += kContinuationSize)
            if (!Add(kRecContinuation, data + at, std::min<size_t>(kContinuationSize, size - at)))
                return false;
        return true;
    }
    unsigned char* Take()
    {
        unsigned char* c = chain_;
        chain_ = nullptr;
        return c;
    }

private:
    unsigned char* chain_;
};

// The bulk data after the record at b (bytes of it), or false when the chain does not hold it all.
// *last: the last continuation block it came from.
bool Collect(unsigned char* chain, unsigned char* b, uint64_t bytes, std::vector<uint8_t>* data, unsigned char** last)
{
    *last = b;
    // A size above 256 MiB counts as not held, so a damaged size field cannot make the vector grow
    // without bound.
    if (bytes > 256u * 1024u * 1024u)
        return false;
    data->clear();
    // Continuation blocks are read until the wanted count is reached, taking only the needed part
    // of the last one; a missing block, or one with another code, fails first. With 0 bytes
    // nothing is read and *last stays b.
    for (unsigned char* c = PT_GetNxtBlk(chain, b); data->size() < bytes; c = PT_GetNxtBlk(chain, c)) {
        if (!c || PT_GetDataTypeFromBlk(c) != kRecContinuation)
            return false;
        const uint32_t n = std::min<uint64_t>(PayloadSize(c), bytes - data->size());
        data->insert(data->end(), PT_GetDataFromBlk(c), PT_GetDataFromBlk(c) + n);
        *last = c;
    }
    return true;
}

// A placed picture at its scaled size: its rows (bottom-up, padded) resampled.
bool ScalePicture(const std::vector<uint8_t>& rows, int32_t w, int32_t h, int bits, int32_t w2, int32_t h2,
                  std::vector<uint8_t>* out)
{
    Bitmap* from = NewPic(w, h, bits);
    Bitmap* to = from ? NewPic(w2, h2, bits) : nullptr;
    bool ok = to != nullptr;
    if (ok) {
        std::memcpy(from->bits, rows.data(), PicBytes(from));
        ok = BlockStretch(to, 0, 0, w2, h2, from, 0, 0, w, h) == 1;
        if (ok)
            out->assign(to->bits, to->bits + PicBytes(to));
    }
    DeletePic(from);
    DeletePic(to);
    return ok;
}

// A selection's coverage at its scaled size, each pixel taking the one its centre falls on.
std::vector<uint8_t> ScaleMask(const std::vector<uint8_t>& mask, int32_t w, int32_t h, int32_t w2, int32_t h2)
{
    // Nearest-neighbour sampling: halving a width of 4 to 2 reads source columns 1 and 3 (0.5 × 4
    // / 2 = 1, 1.5 × 4 / 2 = 3); the min keeps each index inside the source.
    std::vector<uint8_t> out(static_cast<size_t>(w2) * static_cast<size_t>(h2));
    for (int32_t y = 0; y < h2; ++y) {
        const int32_t sy = std::min<int32_t>(h - 1, static_cast<int32_t>((y + 0.5) * h / h2));
        for (int32_t x = 0; x < w2; ++x) {
            const int32_t sx = std::min<int32_t>(w - 1, static_cast<int32_t>((x + 0.5) * w / w2));
            out[static_cast<size_t>(y) * static_cast<size_t>(w2) + static_cast<size_t>(x)] =
                mask[static_cast<size_t>(sy) * static_cast<size_t>(w) + static_cast<size_t>(sx)];
        }
    }
    return out;
}

void ScaleRect(uint8_t* d, const Scale& s)
{
    Put32(d, static_cast<uint32_t>(s.X(GetI32(d))));
    Put32(d + 4, static_cast<uint32_t>(s.Y(GetI32(d + 4))));
    Put32(d + 8, static_cast<uint32_t>(s.X(GetI32(d + 8))));
    Put32(d + 12, static_cast<uint32_t>(s.Y(GetI32(d + 12))));
}

}  // namespace

// Each axis is checked on its own: scaling a 100 × 100 paper to 4000 × 100 gives a width ratio of
// 40, above kMaxScaleRatio, and is refused, as is any ratio below 1/32.
std::string CheckScaling(int32_t w0, int32_t h0, int32_t w1, int32_t h1)
{
    const std::string from = std::to_string(w0) + " x " + std::to_string(h0);
    const std::string to = std::to_string(w1) + " x " + std::to_string(h1);
    if (w0 <= 0 || h0 <= 0)
        return "the lesson's paper has no size";
    if (w1 <= 0 || h1 <= 0 || w1 > kMaxBitmapSide || h1 > kMaxBitmapSide)
        return "a picture of " + to + " cannot be painted on";
    const double rx = double(w1) / w0, ry = double(h1) / h0;
    if (rx > kMaxScaleRatio || ry > kMaxScaleRatio || rx < 1 / kMaxScaleRatio || ry < 1 / kMaxScaleRatio)
        return "the lesson's " + from + " paper is too far from the " + to + " picture to be scaled to it";
    return {};
}

unsigned char* ScaleLesson(unsigned char* chain, int32_t w, int32_t h, std::string* error)
{
    int w0 = 0, h0 = 0;
    LessonPaper(chain, &w0, &h0);
    if (!chain) {
        *error = "no lesson";
        return nullptr;
    }
    if (std::string reason = CheckScaling(w0, h0, w, h); !reason.empty()) {
        *error = reason;
        return nullptr;
    }
    Scale s;
    s.x = double(w) / w0;
    s.y = double(h) / h0;
    // A lesson doubled in width and halved in height keeps its brush sizes, since sqrt(2 × 0.5) =
    // 1.
    s.size = std::sqrt(s.x * s.y);
    const bool older = IsOldLesson(chain);
    // An older lesson's new chain gets the two little-endian 16-bit values from the source chain's
    // first four bytes; any other lesson's gets the target size.
    Writer out(PT_AllocBlockLink(older ? chain[0] | chain[1] << 8 : w, older ? chain[2] | chain[3] << 8 : h));
    std::vector<uint8_t> payload, data, scaled;
    bool ok = true;
    // The loop stops at the first failed append; the Writer then frees the partial chain when null
    // is returned.
    for (unsigned char* b = PT_GetFstBlk(chain); ok && b; b = PT_GetNxtBlk(chain, b)) {
        const int code = PT_GetDataTypeFromBlk(b);
        const uint32_t size = PayloadSize(b);
        payload.assign(PT_GetDataFromBlk(b), PT_GetDataFromBlk(b) + size);
        uint8_t* d = payload.data();
        const int fixed = FixedPayloadSize(code);
        // Fields are read only from payloads at least as long as their code's fixed size; anything
        // else is copied byte for byte.
        if (fixed < 0 || size < static_cast<uint32_t>(fixed)) {
            ok = out.Add(code, d, size);   // unknown or damaged: as it was, the player decides
            continue;
        }
        switch (code) {
        case kRecPointer:
            Put32(d + 4, ScaledPosition(Get32(d + 4), s));
            break;
        case kOldPointer:
            Put32(d + 8, ScaledPosition(Get32(d + 8), s));
            break;
        case kRecSourcePoint:
            Put32(d, static_cast<uint32_t>(s.X(GetI32(d))));
            Put32(d + 4, static_cast<uint32_t>(s.Y(GetI32(d + 4))));
            break;
        case kRecBrushSize:
            // Sizes of 32 and above are copied unchanged; below that the result is held between 1
            // and 31, and 0 stays 0. Size 10 at a mean ratio of 2 becomes 20, while size 20
            // becomes 40 and is held at 31.
            if (d[0] < kPlayerSizeLimit)
                d[0] = static_cast<uint8_t>(std::clamp<long>(std::lround(d[0] * s.size), d[0] ? 1 : 0, kPlayerSizeLimit - 1));
            break;
        case kOldBrushSize: {
            double v = GetF64(d);
            // Negative values and values of 32 or more are left as they were; the others are
            // scaled and held at 31.5 at most.
            if (v >= 0 && v < kPlayerSizeLimit)
                v = std::min(v * s.size, kPlayerSizeLimit - 0.5);
            std::memcpy(d, &v, sizeof v);
            break;
        }
        case kRecPreset: {
            double v = GetF64(d) * s.size;
            std::memcpy(d, &v, sizeof v);
            break;
        }
        case kRecCrop:
            ScaleRect(d, s);
            break;
        case kRecPictureSize:
            Put32(d, static_cast<uint32_t>(s.W(GetI32(d))));
            Put32(d + 4, static_cast<uint32_t>(s.H(GetI32(d + 4))));
            break;
        case kRecCanvasSize:   // the anchors (third and fourth words) are places, not pixels
            Put32(d, static_cast<uint32_t>(s.W(GetI32(d))));
            Put32(d + 4, static_cast<uint32_t>(s.H(GetI32(d + 4))));
            break;
        case kRecPlacedImage:
        case kRecSelectionMask: {
            const int32_t rw = GetI32(d + 8), rh = GetI32(d + 12);
            const uint64_t bytes = BulkDataBytes(code, d, size);
            unsigned char* last = b;
            const int bits = code == kRecPlacedImage ? Get16(d + 16) : 8;
            const int32_t w2 = s.W(rw), h2 = s.H(rh);
            // Data is moved only when there is some, a picture is 24 or 32 bits deep (masks use
            // 8), and the scaled size fits a bitmap; otherwise the record is copied, and its
            // continuation blocks follow unchanged as the loop reaches them.
            const bool usable = bytes > 0 && (code == kRecSelectionMask || bits == 24 || bits == 32) &&
                                w2 <= kMaxBitmapSide && h2 <= kMaxBitmapSide;
            if (!usable || !Collect(chain, b, bytes, &data, &last)) {
                ok = out.Add(code, d, size);   // no data to move: as it was, the player decides
                continue;
            }
            bool done = code == kRecPlacedImage ? ScalePicture(data, rw, rh, bits, w2, h2, &scaled)
                                                : (scaled = ScaleMask(data, rw, rh, w2, h2), true);
            if (!done) {
                ok = false;
                break;
            }
            // Words 0 and 4 are scaled as places; words 8 and 12 get the size the data was
            // resampled to, so the header agrees with the new data.
            Put32(d, static_cast<uint32_t>(s.X(GetI32(d))));
            Put32(d + 4, static_cast<uint32_t>(s.Y(GetI32(d + 4))));
            Put32(d + 8, static_cast<uint32_t>(w2));
            Put32(d + 12, static_cast<uint32_t>(h2));
            ok = out.Add(code, d, size) && out.AddData(scaled.data(), scaled.size());
            // Skips the source's continuation blocks, which the resampled data has replaced.
            b = last;
            continue;
        }
        default:
            break;
        }
        if (ok)
            ok = out.Add(code, d, size);
    }
    if (!ok) {
        *error = "not enough memory to scale the lesson";
        return nullptr;
    }
    return out.Take();
}

}  // namespace tutor
