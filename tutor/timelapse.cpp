/*
 * Renders a lesson as an animated GIF time-lapse. RenderTimelapse reads the lesson's paper size,
 * checks the options with CheckTimelapse and makes a document of that size. It then plays the
 * lesson forward to each position FramePositions picks, composes the document, and cuts and scales
 * the shown area with TakeFrame. CodeFrame turns each frame into palette indices with ReduceFrame
 * and codes it as GIF. The last frame takes the hold delay, and the joined animation replaces the
 * file at gifPath.
 */
#include "tutor/timelapse.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "chainstore/chainstore.h"
#include "codecs/gif_animation.h"
#include "document/compose.h"
#include "document/document.h"
#include "platform/files.h"
#include "platform/safefile/safe_file.h"
#include "raster/block_ops.h"
#include "raster/stretch.h"
#include "tutor/frame_palette.h"
#include "tutor/headless_lesson.h"
#include "tutor/old_lessons.h"

namespace tutor {
namespace {

constexpr int kDefaultFrames = 60;

// The part of the picture the animation shows.
Rect ShownArea(const TimelapseOptions& o, int32_t w, int32_t h)
{
    // With no crop the whole picture is shown; a crop is intersected with the picture, so a crop
    // partly outside it shrinks to the overlap.
    Rect r = MakeRect(0, 0, w, h);
    if (o.crop) {
        r.left = std::max(r.left, o.cropRect.left);
        r.top = std::max(r.top, o.cropRect.top);
        r.right = std::min(r.right, o.cropRect.right);
        r.bottom = std::min(r.bottom, o.cropRect.bottom);
    }
    return r;
}

// The height keeps the area's aspect ratio, rounded to nearest and at least 1: an area of 1000 ×
// 600 at width 400 gives (600·400 + 500) / 1000 = 240.
void FrameSize(const TimelapseOptions& o, const Rect& area, int32_t* w, int32_t* h)
{
    *w = o.width > 0 ? o.width : std::min(area.Width(), kTimelapseDefaultWidth);
    *h = std::max<int32_t>(1, static_cast<int32_t>((int64_t{area.Height()} * *w + area.Width() / 2) / area.Width()));
}

// The positions (strokes finished) the frames show, first to last: from the blank paper to the end.
std::vector<uint32_t> FramePositions(const TimelapseOptions& o, uint32_t strokes)
{
    // An explicit frame count wins; otherwise strokesPerFrame gives ceil(strokes / speed) + 1
    // frames, so the blank paper is counted too, and the default applies when neither is set.
    int frames = o.frames;
    if (frames <= 0 && o.strokesPerFrame > 0)
        frames = static_cast<int>((strokes + static_cast<uint32_t>(o.strokesPerFrame) - 1) / static_cast<uint32_t>(o.strokesPerFrame)) + 1;
    if (frames <= 0)
        frames = kDefaultFrames;
    // There are never more frames than distinct positions (strokes + 1), so with no strokes there
    // is one frame at position 0.
    frames = std::clamp(frames, 1, std::min<int>(kTimelapseMaxFrames, static_cast<int>(strokes) + 1));
    std::vector<uint32_t> positions;
    // Positions are spread evenly and rounded to nearest, and they never decrease, so playback
    // only moves forward: 10 strokes in 3 frames give 0, 5 and 10.
    for (int i = 0; i < frames; ++i)
        positions.push_back(frames == 1 ? strokes
                                        : static_cast<uint32_t>((uint64_t{strokes} * static_cast<uint64_t>(i) +
                                                                 static_cast<uint64_t>(frames - 1) / 2) /
                                                                static_cast<uint64_t>(frames - 1)));
    return positions;
}

// The shown area of the composite at the animation's size.
Bitmap* TakeFrame(const Bitmap* composite, const Rect& area, int32_t w, int32_t h)
{
    Bitmap* frame = NewRGBPic(w, h);
    if (!frame)
        return nullptr;
    // Copy when the frame is the area's size, else stretch; on failure the new frame is deleted so
    // the caller only checks for null.
    const bool same = w == area.Width() && h == area.Height();
    const int ok = same ? BlockBlockCopy(frame, 0, 0, w, h, composite, area.left, area.top)
                        : BlockStretch(frame, 0, 0, w, h, composite, area.left, area.top, area.Width(), area.Height());
    if (!ok) {
        DeletePic(frame);
        return nullptr;
    }
    return frame;
}

bool CodeFrame(const Bitmap* frame, Bytes* out)
{
    IndexedPicture indexed;
    return ReduceFrame(frame, &indexed) && EncodeGif(indexed, false, out);
}

// Rounds milliseconds to the nearest centisecond, the unit GIF delays use, and clamps to 16 bits:
// 33 ms gives (33 + 5) / 10 = 3.
uint16_t Centiseconds(int millis) { return static_cast<uint16_t>(std::clamp((millis + 5) / 10, 0, 0xFFFF)); }

}  // namespace

// An empty string means the options fit this paper; otherwise it is the message to show. The
// checks run in order and the first failure is returned.
std::string CheckTimelapse(const TimelapseOptions& o, int32_t w, int32_t h)
{
    if (w <= 0 || h <= 0)
        return "the lesson's paper has no size";
    if (o.frames < 0 || o.frames > kTimelapseMaxFrames)
        return "--frames takes 1 to " + std::to_string(kTimelapseMaxFrames);
    if (o.frames > 0 && o.strokesPerFrame > 0)
        return "--frames and --speed both choose how many frames there are; give one of them";
    if (o.strokesPerFrame < 0)
        return "--speed takes a number of strokes per frame";
    if (o.fps < 1 || o.fps > 100)
        return "--fps takes 1 to 100 frames a second";
    if (o.holdMillis < 0 || o.holdMillis > 600000)
        return "--hold takes 0 to 600 seconds";
    if (o.width < 0 || o.width > kTimelapseMaxWidth)
        return "--width takes 1 to " + std::to_string(kTimelapseMaxWidth) + " pixels";
    if (o.crop && o.cropRect.Empty())
        return "the crop has no area";
    const Rect area = ShownArea(o, w, h);
    if (area.Empty())
        return "the crop lies outside the " + std::to_string(w) + " x " + std::to_string(h) + " picture";
    int32_t fw, fh;
    FrameSize(o, area, &fw, &fh);
    // The height follows from the width and the crop's shape, so a tall narrow crop is bounded
    // here.
    if (fh > kTimelapseMaxWidth * 4)
        return "the frames would be " + std::to_string(fw) + " x " + std::to_string(fh) + " pixels; choose a smaller --width";
    return {};
}

bool ReduceFrame(const Bitmap* picture, IndexedPicture* out)
{
    // BuildFramePalette must come before NearestFrameIndex, and ReleaseFramePalette follows on
    // both later exits.
    if (!BuildFramePalette(picture, &out->palette))
        return false;
    out->width = picture->width;
    out->height = picture->height;
    try {
        out->indices.resize(static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height));
    } catch (const std::bad_alloc&) {
        ReleaseFramePalette();
        return false;
    }
    // Neighbouring pixels are mostly the same colour: the last lookup answers most of them.
    uint32_t lastColour = 0xFFFFFFFF;
    uint8_t lastIndex = 0;
    for (int32_t y = 0; y < picture->height; ++y) {
        const uint8_t* p = PicRow(picture, y);
        uint8_t* row = out->indices.data() + static_cast<size_t>(y) * static_cast<size_t>(picture->width);
        for (int32_t x = 0; x < picture->width; ++x, p += 3) {
            // Each pixel takes three bytes, packed with p[2] highest, the same order
            // NearestFrameIndex receives them in.
            const uint32_t colour = uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
            if (colour != lastColour) {
                lastColour = colour;
                lastIndex = static_cast<uint8_t>(NearestFrameIndex(p[2], p[1], p[0]));
            }
            row[x] = lastIndex;
        }
    }
    ReleaseFramePalette();
    return true;
}

int RenderTimelapse(const char* lessonPath, const char* gifPath, const TimelapseOptions& o, std::string* error)
{
    // The chain is read here only for the paper size and freed at once; the headless lesson opens
    // the file again to play it.
    unsigned char* chain = PT_ReadBlockLink(platform::HostPath(lessonPath).c_str());
    if (!chain) {
        *error = std::string("cannot read ") + lessonPath + " as a lesson";
        return 0;
    }
    int width = 0, height = 0;
    LessonPaper(chain, &width, &height);
    PT_FreeBlockLink(chain);
    if (std::string reason = CheckTimelapse(o, width, height); !reason.empty()) {
        *error = reason;
        return 0;
    }
    const Rect area = ShownArea(o, width, height);
    int32_t fw, fh;
    FrameSize(o, area, &fw, &fh);

    // A paper of the lesson's own; whatever was current comes back afterwards.
    Document* previous = CurrentDocument();
    const NewDocumentDefaults saved = GetNewDocumentDefaults();
    // The defaults carry the lesson's size only while this document is created and are put back
    // straight after, so later new documents are unaffected.
    SetNewDocumentDefaults(width, height, saved.colourMode, saved.title);
    Document* doc = CreateDocument(nullptr);
    SetNewDocumentDefaults(saved.width, saved.height, saved.colourMode, saved.title);
    if (!doc) {
        *error = "cannot make a paper of " + std::to_string(width) + " x " + std::to_string(height);
        return 0;
    }
    std::vector<GifAnimationFrame> frames;
    Seekable lesson;
    bool ok = OpenHeadlessLesson(lessonPath, lesson) == 1;
    if (!ok)
        *error = std::string("cannot play ") + lessonPath;
    if (ok) {
        lesson.store.budgetBytes = 0;   // played forward only: the start is all it keeps
        const uint16_t delay = Centiseconds(1000 / o.fps);
        for (uint32_t k : FramePositions(o, lesson.index.Strokes())) {
            // Each call continues from where the previous one stopped, because the positions never
            // decrease.
            PlayUntil(lesson, StopBlock(lesson.player.chain, lesson.index, k));
            ComposeDocument(doc, nullptr);
            Bitmap* frame = TakeFrame(doc->composite, area, fw, fh);
            GifAnimationFrame coded;
            coded.delay = delay;
            ok = frame && CodeFrame(frame, &coded.picture);
            DeletePic(frame);
            if (!ok) {
                *error = "not enough memory for the frames";
                break;
            }
            frames.push_back(std::move(coded));
        }
        CloseHeadlessLesson(lesson);
    }
    CloseDocument(doc);
    if (previous)
        SetCurrentDocument(previous);
    if (!ok)
        return 0;
    // FramePositions always yields at least one position, so frames is not empty once every frame
    // has been coded.
    frames.back().delay = Centiseconds(o.holdMillis);
    if (o.finalFirst)
        frames.insert(frames.begin(), frames.back());
    Bytes gif;
    if (!JoinGifAnimation(frames, fw, fh, &gif)) {
        *error = "cannot code the animation";
        return 0;
    }
    if (!WriteFileReplacing(platform::HostPath(gifPath).c_str(), gif.data(), gif.size())) {
        *error = std::string("cannot write ") + gifPath;
        return 0;
    }
    return 1;
}

}  // namespace tutor
