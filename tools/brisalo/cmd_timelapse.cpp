/*
 * Parses the timelapse command line into tutor::TimelapseOptions, installs the undo, selection,
 * recorder and paint-link hooks, then hands the lesson and GIF paths to tutor::RenderTimelapse.
 * Options after the two paths come as flag and value pairs, except --final-first. An unknown flag,
 * a missing value or a bad value stops with the usage status before any hook is installed or
 * anything is rendered.
 */
#include "tools/brisalo/cmd_timelapse.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "document/undo.h"
#include "select/selection_edit.h"
#include "tools/brisalo/brisalo_support.h"
#include "tutor/paint_link.h"
#include "tutor/recorder.h"
#include "tutor/timelapse.h"

namespace {

using brisalo::Fail;

const char* const kUsage =
    "usage: brisalo timelapse LESSON.tur OUT.gif [--frames N] [--width W] [--fps F] [--speed S] [--hold SECONDS] "
    "[--final-first] [--crop X,Y,W,H]";

// A whole number of at most nine digits; false for anything else.
bool Whole(const char* text, int* out)
{
    // The nine-digit cap keeps atoi inside int range, since 999999999 is below 2^31; signs, spaces
    // and the empty string are refused, and "0" is accepted.
    const size_t n = std::strlen(text);
    if (n == 0 || n > 9 || std::strspn(text, "0123456789") != n)
        return false;
    *out = std::atoi(text);
    return true;
}

bool Seconds(const char* text, int* millis)
{
    char* end = nullptr;
    const double s = std::strtod(text, &end);
    // An empty text and trailing characters are refused, as are NaN, infinity and anything outside
    // 0..600 seconds; "1.25" becomes 1250 milliseconds after rounding.
    if (!*text || *end || !std::isfinite(s) || s < 0 || s > 600)
        return false;
    *millis = static_cast<int>(std::lround(s * 1000));
    return true;
}

// X,Y,W,H: four integers (X and Y may be negative), W and H positive.
bool Crop(const char* text, Rect* out)
{
    long v[4];
    const char* p = text;
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        v[i] = std::strtol(p, &end, 10);
        // end == p means no digits were read here; the bound of one million keeps the later
        // int32_t casts in range. For example, "-10,5,200,100" passes.
        if (end == p || std::labs(v[i]) > 1000000)
            return false;
        p = end;
        if (i < 3) {
            if (*p != ',')
                return false;
            ++p;
        }
    }
    // Text after the fourth number, or a width or height of zero or less, is refused.
    if (*p || v[2] <= 0 || v[3] <= 0)
        return false;
    *out = MakeRect(static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1]), static_cast<int32_t>(v[2]),
                    static_cast<int32_t>(v[3]));
    return true;
}

}  // namespace

int TimelapseCommand(int argc, const char* const* argv, std::FILE* err)
{
    if (argc < 4)
        return Fail(err, brisalo::kExitUsage, kUsage);
    tutor::TimelapseOptions o;
    for (int i = 4; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--final-first") {
            o.finalFirst = true;
            continue;
        }
        // Every flag but --final-first takes the next argument as its value, so i moves past both.
        if (i + 1 >= argc)
            return Fail(err, brisalo::kExitUsage, flag + " needs a value; " + kUsage);
        const char* value = argv[++i];
        bool good;
        if (flag == "--frames")
            good = Whole(value, &o.frames) && o.frames > 0;
        else if (flag == "--width")
            good = Whole(value, &o.width) && o.width > 0;
        else if (flag == "--fps")
            good = Whole(value, &o.fps);
        else if (flag == "--speed")
            good = Whole(value, &o.strokesPerFrame) && o.strokesPerFrame > 0;
        else if (flag == "--hold")
            good = Seconds(value, &o.holdMillis);
        else if (flag == "--crop")
            good = (o.crop = Crop(value, &o.cropRect));
        else
            return Fail(err, brisalo::kExitUsage, "unknown option " + flag + "; " + kUsage);
        // For --crop, good is also the value stored in o.crop, so a failed parse leaves the crop
        // off.
        if (!good)
            return Fail(err, brisalo::kExitUsage, std::string("bad value ") + value + " for " + flag);
    }
    // The hooks are installed only once all options have parsed, and before RenderTimelapse plays
    // the lesson.
    InstallUndoHistory();
    InstallSelectionHooks();
    tutor::InstallRecorder();
    tutor::InstallPaintLink();
    std::string error;
    // A rendering failure returns kExitFailed with the renderer's message, which keeps it apart
    // from the usage errors above.
    if (!tutor::RenderTimelapse(argv[2], argv[3], o, &error))
        return Fail(err, brisalo::kExitFailed, error);
    return brisalo::kExitOk;
}
