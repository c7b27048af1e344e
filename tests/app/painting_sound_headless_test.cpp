// The painting sound and the sound effects, against the headless sound library's log of calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/painting_sound.h"
#include "platform/headless/stereo_sound_headless.h"
#include "../common/scratch_folder.h"

namespace {

using platform::TheHeadlessSound;

// A program folder whose wave folder holds a tiny valid wave file under each given name.
struct SoundFolder {
    // Owns the scratch folder, so the SoundFolder must outlive any StartSounds call that reads the
    // wave files from it.
    ScratchFolder dir;
    explicit SoundFolder(std::vector<std::string> names)
    {
        // The same 48-byte image goes into every file; the explicit length keeps the embedded zero
        // bytes that a C-string constructor would stop at.
        std::string wave("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xAC\0\0\x02\0\x10\0data\x04\0\0\0\x01\0\x02\0", 48);
        std::filesystem::create_directories(dir.Path() + "/wave");
        for (const std::string& n : names)
            dir.Write("wave/" + n, wave);
    }
    // Returned with a trailing backslash, the form in which every test here passes the program
    // folder to StartSounds.
    std::string ProgramDir() const { return dir.Path() + "\\"; }
};

class PaintingSound : public ::testing::Test {
protected:
    // Clears the headless library's log and flags so each test counts only its own calls.
    void SetUp() override { platform::ResetHeadlessSound(); }
    void TearDown() override
    {
        // Stops the app's sounds before the log is cleared, so a sound left playing or loaded by
        // one test adds no calls to the next.
        app::StopSounds();
        platform::ResetHeadlessSound();
    }
    // The calls after the start-up, as "name:value" (value only for pan and volume).
    std::vector<std::string> CallsSince(size_t first) const
    {
        std::vector<std::string> out;
        // Read by reference because the log keeps growing; callers pass the size taken just before
        // the steps they check.
        const auto& calls = TheHeadlessSound().calls;
        for (size_t i = first; i < calls.size(); ++i) {
            const auto& c = calls[i];
            bool valued = c.call == "ChangeOutputPan" || c.call == "ChangeOutputVol";
            out.push_back(c.call + (valued ? ":" + std::to_string(c.value) : ""));
        }
        return out;
    }
};

TEST_F(PaintingSound, PanAndVolumeFollowThePointerAndThePressure)
{
    // The expected pans agree with x*4000/width - 2000 truncated: 255 of 1024 gives 996 - 2000 =
    // -1004, 1023 gives 1996, so the right edge stays just short of 2000, and a zero width gives
    // 0.
    struct Case {
        int32_t x, width;
        int pan;
    } pans[] = {{0, 1024, -2000}, {512, 1024, 0}, {1023, 1024, 1996}, {255, 1024, -1004}, {100, 0, 0}};
    for (const Case& c : pans)
        EXPECT_EQ(app::PaintingPan(c.x, c.width), c.pan) << c.x << " of " << c.width;
    // The volumes agree with level*2000/256 - 2000: 128 gives -1000 and full pressure 255 gives
    // -8, never quite 0.
    struct Level {
        int level, volume;
    } volumes[] = {{0, -2000}, {128, -1000}, {255, -8}};
    for (const Level& l : volumes)
        EXPECT_EQ(app::PaintingVolume(l.level), l.volume) << l.level;
}

TEST_F(PaintingSound, EachToolFamilyHasItsSoundAndNonPaintingToolsNone)
{
    // Tool 221 is the only case where the medium is varied: 0, 1 and 2 pick pencil, charcoal and
    // chalk.
    struct Case {
        int32_t tool;
        int medium;
        const char* file;
    } cases[] = {{201, 0, "brush.wav"},   {202, 0, "wet.wav"},    {205, 0, "airbrush.wav"}, {221, 0, "pencil.wav"},
                 {221, 1, "charcoal.wav"}, {221, 2, "chalk.wav"}, {222, 0, "tube.wav"},    {223, 0, "marker.wav"},
                 {224, 0, "oil.wav"},     {243, 0, "eraser.wav"}, {218, 0, "eraser.wav"},  {203, 0, "retouch.wav"},
                 {220, 0, "magic.wav"},   {1, 0, "pencil.wav"},   {8, 0, "airbrush.wav"},  {206, 0, nullptr},
                 {207, 0, nullptr},       {245, 0, nullptr},      {212, 0, nullptr},       {303, 0, nullptr}};
    for (const Case& c : cases) {
        const char* f = app::PaintingSoundFile(c.tool, c.medium);
        // A null result is mapped to "none" on both sides, so silent tools compare equal without a
        // null reaching the string comparison.
        EXPECT_STREQ(f ? f : "none", c.file ? c.file : "none") << c.tool;
    }
}

TEST_F(PaintingSound, AStrokeLoopsItsSoundPansItAndStopsAtRelease)
{
    SoundFolder folder({"brush.wav", "pencil.wav"});
    // The last argument is the width pans are measured against: here 500 of 1000 gives pan 0.
    ASSERT_TRUE(app::StartSounds(true, nullptr, folder.ProgramDir(), 1000));
    // the two sounds that exist were loaded; the missing families stay silent
    EXPECT_EQ(TheHeadlessSound().Count("DDOpenWaveFiles"), 2);
    // Taken after start-up so the loading calls stay out of the sequence checked below.
    size_t start = TheHeadlessSound().calls.size();
    app::PaintingSoundStart(201, 0);
    ASSERT_FALSE(TheHeadlessSound().calls.empty());
    // A painting sound starts looping (loop 1), unlike an effect, which plays once.
    EXPECT_EQ(TheHeadlessSound().calls.back().loop, 1);
    // Each move sends pan then volume; only the first move after the start brings StartDSound.
    app::PaintingSoundMove(0, 255);
    app::PaintingSoundMove(500, 128);  // playing on: not started again
    app::PaintingSoundStop();
    EXPECT_EQ(CallsSince(start), (std::vector<std::string>{"StartDSound", "ChangeOutputPan:-2000", "ChangeOutputVol:-8",
                                                           "ChangeOutputPan:0", "ChangeOutputVol:-1000", "StopDSound"}));
    EXPECT_FALSE(app::PaintingSoundPlaying());
    // a tool whose sound file is missing, and one that makes no sound, play nothing
    start = TheHeadlessSound().calls.size();
    // Tool 223 wants marker.wav, which was not written; tool 206 has no sound file at all.
    app::PaintingSoundStart(223, 0);
    app::PaintingSoundMove(10, 200);
    app::PaintingSoundStart(206, 0);
    app::PaintingSoundMove(10, 200);
    EXPECT_TRUE(CallsSince(start).empty());
}

TEST_F(PaintingSound, APointerAtRestStopsTheSoundAndMovingOnBringsItBack)
{
    SoundFolder folder({"pencil.wav"});
    // With a width of 800, the later move to x 800 gives pan 2000, and pressure 0 gives volume
    // -2000.
    ASSERT_TRUE(app::StartSounds(true, nullptr, folder.ProgramDir(), 800));
    app::PaintingSoundStart(221, 0);
    app::PaintingSoundMove(400, 255);
    size_t start = TheHeadlessSound().calls.size();
    // Each tick logs DDSoundTimerHandler whether or not it stops anything; a gap of 100 between
    // the two arguments keeps playing and 101 stops.
    app::PaintingSoundTick(1100, 1000);  // 100 ms is not yet a rest
    EXPECT_TRUE(app::PaintingSoundPlaying());
    app::PaintingSoundTick(1101, 1000);
    EXPECT_FALSE(app::PaintingSoundPlaying());
    app::PaintingSoundTick(1200, 1000);  // stopped once only
    // A move while stopped restarts the loop and sends pan and volume again.
    app::PaintingSoundMove(800, 0);
    EXPECT_TRUE(app::PaintingSoundPlaying());
    EXPECT_EQ(CallsSince(start),
              (std::vector<std::string>{"DDSoundTimerHandler", "DDSoundTimerHandler", "StopDSound", "DDSoundTimerHandler",
                                        "StartDSound", "ChangeOutputPan:2000", "ChangeOutputVol:-2000"}));
}

TEST_F(PaintingSound, SoundOffOrNoDeviceIsSilence)
{
    SoundFolder folder({"brush.wav", "105.wav"});
    struct Case {
        bool soundOn, deviceOpens;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        // Reset inside the loop, since SetUp clears the log only once per test and each case
        // counts its own calls.
        platform::ResetHeadlessSound();
        // Set before StartSounds so the headless initialisation fails in the second case.
        TheHeadlessSound().deviceOpens = c.deviceOpens;
        // with sound off the device is not even asked; without a device nothing more happens
        EXPECT_FALSE(app::StartSounds(c.soundOn, nullptr, folder.ProgramDir(), 1000));
        EXPECT_EQ(TheHeadlessSound().Count("Init_KMStereoLib"), c.soundOn ? 1 : 0);
        // Every entry point is called anyway, to show that none of them plays once start-up has
        // failed.
        app::PaintingSoundStart(201, 0);
        app::PaintingSoundMove(10, 100);
        app::PaintingSoundTick(5000, 0);
        app::PaintingSoundStop();
        app::PlayEffectSound(105);
        EXPECT_EQ(TheHeadlessSound().Count("StartDSound"), 0);
        EXPECT_FALSE(app::SoundsStarted());
    }
}

TEST_F(PaintingSound, EffectsPlayOnceThroughTheLibraryAndLoadOnce)
{
    SoundFolder folder({"105.wav"});
    ASSERT_TRUE(app::StartSounds(true, nullptr, folder.ProgramDir(), 1000));
    size_t start = TheHeadlessSound().calls.size();
    // The first play loads 105.wav and the second reuses it, so only one DDOpenWaveFiles appears.
    app::PlayEffectSound(105);
    app::PlayEffectSound(105);
    // The missing file leaves no call at all in the log, not even an open.
    app::PlayEffectSound(7);  // no such file: silence
    app::PlayEffectSound(7);
    std::vector<std::string> calls = CallsSince(start);
    EXPECT_EQ(calls, (std::vector<std::string>{"DDOpenWaveFiles", "StartDSound", "StartDSound"}));
    EXPECT_EQ(TheHeadlessSound().calls.back().loop, 0);
    // Only the ending of the loaded path is checked, since the scratch folder's path differs per
    // run.
    EXPECT_NE(TheHeadlessSound().loaded.back().find("105.wav"), std::string::npos);
}

}  // namespace
