/*
 * Opens, rescales and closes the session's lesson for the headless tool. Opening reads the chain,
 * marks the session playing and begins the seam's playback and the Seekable. Scaling swaps in a
 * rewritten chain. Closing undoes all of this and puts back the user's settings.
 */
#include "tutor/headless_lesson.h"

#include "chainstore/chainstore.h"
#include "document/document.h"
#include "platform/files.h"
#include "tutor/scaled_lesson.h"
#include "tutor/session.h"
#include "tutor/tutor_seam.h"

namespace tutor {

int OpenHeadlessLesson(const char* path, Seekable& s)
{
    Session& session = TheSession();
    // Refused while anything records or plays, because the session holds a single chain for both.
    if (session.recording || session.playing || !path || !CurrentDocument())
        return 0;
    // Any chain left from an earlier lesson is dropped before the new one replaces it.
    ReleaseChain();
    session.chain = PT_ReadBlockLink(platform::HostPath(path).c_str());
    if (!session.chain)
        return 0;
    session.playing = true;
    g_tutorSeam.beginPlayback();
    if (!BeginSeekable(s, session.chain)) {
        // Playback has already begun on the seam, so a failed start is undone through the full
        // close.
        CloseHeadlessLesson(s);
        return 0;
    }
    return 1;
}

int ScaleHeadlessLesson(Seekable& s, int32_t w, int32_t h, std::string* error)
{
    Session& session = TheSession();
    unsigned char* scaled = ScaleLesson(session.chain, w, h, error);
    if (!scaled)
        return 0;
    // The Seekable is ended before the old chain is freed, since it was begun on that chain.
    EndSeekable(s);
    PT_FreeBlockLink(session.chain);
    session.chain = scaled;
    if (!BeginSeekable(s, session.chain)) {
        *error = "not enough memory to play the lesson";
        return 0;
    }
    return 1;
}

void CloseHeadlessLesson(Seekable& s)
{
    Session& session = TheSession();
    EndSeekable(s);
    session.playing = false;
    g_tutorSeam.releaseStampImages();
    ReleaseChain();
    g_tutorSeam.restoreUserSettings();
    g_tutorSeam.endPlayback();
    // A fresh Player leaves nothing of this lesson for the next open.
    s.player = Player{};
}

}  // namespace tutor
