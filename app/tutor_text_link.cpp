/*
 * Connects the tutorial seam to the text tool. InstallTutorTextLink writes the font query, key
 * typing and font setters into tutor::g_tutorSeam. It also wraps the seam's playback begin and
 * restore hooks: the painter's text font is saved in g_kept before the engine's begin runs and put
 * back after the engine's restore.
 */
#include "app/tutor_text_link.h"

#include <cstring>
#include <string>

#include "app/options.h"
#include "app/text_tool.h"
#include "tutor/tutor_seam.h"

namespace app {
namespace {

// The painter's font while a lesson plays, and the engine's own begin and restore it wraps.
struct KeptFont {
    bool kept = false;
    TextFont font;
};
KeptFont g_kept;
void (*g_engineBegin)() = nullptr;
void (*g_engineRestore)() = nullptr;

void Font(int* bold, int* italic, int* size, char face[80])
{
    const TextFont& f = CurrentTextFont();
    *bold = f.bold;
    *italic = f.italic;
    *size = f.size;
    // The face buffer holds 80 chars, so at most 79 are copied and the last is always a
    // terminator; longer face names are cut.
    std::strncpy(face, f.face, 79);
    face[79] = '\0';
}

void TypeKey(uint32_t character) { TypeCanvasText(static_cast<int>(character)); }
void SetStyle(int bold, int italic) { SetTextStyle(bold != 0, italic != 0, CurrentTextFont().underline != 0); }

void BeginPlayback()
{
    g_kept.font = CurrentTextFont();
    g_kept.kept = true;
    g_engineBegin();
}

void RestoreUserSettings()
{
    g_engineRestore();
    // A restore with no begin before it leaves the font alone, though the engine's restore still
    // runs.
    if (!g_kept.kept)
        return;
    g_kept.kept = false;
    const TextFont& f = g_kept.font;
    SetTextFace(f.face);
    SetTextSize(f.size);
    SetTextStyle(f.bold != 0, f.italic != 0, f.underline != 0);
}

}  // namespace

void InstallTutorTextLink()
{
    tutor::TutorSeam& t = tutor::g_tutorSeam;
    g_kept = KeptFont{};
    // Without this guard, a second install would store its own wrappers as the engine's hooks, and
    // BeginPlayback would then call itself.
    if (t.beginPlayback != BeginPlayback) {
        g_engineBegin = t.beginPlayback;
        g_engineRestore = t.restoreUserSettings;
    }
    t.font = Font;
    t.textKey = TypeKey;
    t.setFontStyle = SetStyle;
    t.setFontSize = SetTextSize;
    t.setFontFace = SetTextFace;
    t.beginPlayback = BeginPlayback;
    t.restoreUserSettings = RestoreUserSettings;
}

}  // namespace app
