/*
 * A shared fixture for the tutor tests. The tutor seam is wired to a fake world: its getters read
 * fields of the global g_world, and its setters append short text lines to g_world.log under one
 * mutex, so a test can read that log while another thread writes to it. TutorTest::SetUp resets
 * the document, undo, tutorial and seam hooks and then installs the fakes and the recorder;
 * TearDown stops playback and recording and resets the same hooks again. The helper methods build
 * block chains and read them back as codes or payload strings.
 */
#include "tutor_fixture.h"

#include "select/selection_edit.h"


// State that the seam's getters read and that setColours, setBoxState and systemMessage write.
// Both SetUp and TearDown reset it to a default FakeWorld.
FakeWorld g_world;

// A function-local static is built on first use, so it exists before any test touches the log,
// whatever order the static objects are set up in.
std::mutex& LogLock()
{
    static std::mutex lock;
    return lock;
}

// Returns a copy taken under the lock, so the caller can look at it without holding the lock while
// appends go on.
std::vector<std::string> LogSoFar()
{
    std::lock_guard<std::mutex> hold(LogLock());
    return g_world.log;
}

namespace {

using namespace tutor;

// Every logging seam setter goes through this function, so each line of the log is appended whole
// under the lock.
void Log(const std::string& s)
{
    std::lock_guard<std::mutex> hold(LogLock());
    g_world.log.push_back(s);
}
std::string N(long long v) { return std::to_string(v); }

// The getters take no arguments or fill out-parameters from g_world. The setters mostly only log
// one line in the form "name arg arg"; a few also store what they are given.
void InstallFakeWorld()
{
    TutorSeam& t = g_tutorSeam;
    t.stylusEnabled = [] { return g_world.stylusEnabled ? 1 : 0; };
    t.stylusInUse = [] { return g_world.stylusInUse ? 1 : 0; };
    t.presetRecord = [](uint8_t r[48]) { std::memcpy(r, g_world.preset, 48); };
    t.colours = [](uint32_t* fg, uint32_t* bg) {
        *fg = g_world.foreground;
        *bg = g_world.background;
    };
    t.lastToolCommand = [] { return g_world.toolCommand; };
    t.sourceBitmap = []() -> const Bitmap* { return g_world.sourceBitmap; };
    // snprintf keeps at most 19 characters of the paper name plus the terminator, so a longer name
    // is cut and never overruns the 20-byte field.
    t.paperName = [](char name[20]) { std::snprintf(name, 20, "%s", g_world.paper.c_str()); };
    t.stylusSwitches = [](int* a, int* b, int* c) {
        *a = g_world.switches[0];
        *b = g_world.switches[1];
        *c = g_world.switches[2];
    };
    t.currentTool = [] { return g_world.tool; };
    t.optionPair = [](uint32_t* a, uint32_t* b) {
        *a = g_world.pair[0];
        *b = g_world.pair[1];
    };
    t.sourcePoint = [](int32_t* x, int32_t* y) {
        *x = g_world.sourceX;
        *y = g_world.sourceY;
    };
    t.font = [](int* bold, int* italic, int* size, char face[80]) {
        *bold = g_world.bold;
        *italic = g_world.italic;
        *size = g_world.fontSize;
        // The font face is cut the same way, to 79 characters plus the terminator.
        std::snprintf(face, 80, "%s", g_world.face.c_str());
    };
    t.pointer = [](uint32_t m, uint32_t k, int32_t x, int32_t y) {
        Log("pointer " + N(m) + " " + N(k) + " " + N(x) + " " + N(y));
    };
    t.textKey = [](uint32_t c) { Log("key " + N(c)); };
    t.replayPressure = [](int v, int prev) { Log("pressure " + N(v) + " " + N(prev)); };
    t.setStylusInUse = [](int v) { Log("stylus " + N(v)); };
    t.applyPreset = [](const uint8_t r[48]) { Log("preset " + N(r[0])); };
    t.setColours = [](uint32_t fg, uint32_t bg) {
        g_world.foreground = fg;
        g_world.background = bg;
        Log("colours " + N(fg) + " " + N(bg));
    };
    t.dispatchCommand = [](int c) {
        Log("command " + N(c));
        // Command codes of 50000 and up are reported as handled (1) and lower ones as not (0). For
        // example, 49999 gives 0.
        return c >= 50000 ? 1 : 0;
    };
    t.selectOldTool = [](int32_t id) { Log("old tool " + N(id)); };
    t.loadPaper = [](const char* name) {
        Log(std::string("paper ") + name);
        return 1;
    };
    t.loadPaperNumber = [](int n) {
        Log("paper number " + N(n));
        return 1;
    };
    t.setStampImage = [](Bitmap* b, int32_t tool) {
        Log("stamp " + N(b->width) + "x" + N(b->height) + " tool " + N(tool));
        // The stamp bitmap is deleted here after it is logged, so the caller hands over ownership
        // of it with the call.
        DeletePic(b);
        return 1;
    };
    // The three switches are joined with no spaces: 1, 0, 1 logs "switches 101".
    t.setStylusSwitches = [](int a, int b, int c) { Log("switches " + N(a) + N(b) + N(c)); };
    t.setFontStyle = [](int b, int i) { Log("style " + N(b) + N(i)); };
    t.setFontSize = [](int s) { Log("font size " + N(s)); };
    t.setFontFace = [](const char* f) { Log(std::string("face ") + f); };
    t.setStylusEraser = [](int on) { Log("eraser " + N(on)); };
    t.setSourcePoint = [](int32_t x, int32_t y) { Log("source " + N(x) + " " + N(y)); };
    t.setSourceLayer = [](Layer* l) { Log(std::string("source layer ") + l->props.name); };
    t.setOptionPair = [](uint32_t a, uint32_t b) { Log("pair " + N(a) + " " + N(b)); };
    t.setMagicTolerance = [](uint32_t v) { Log("tolerance " + N(v)); };
    // The cast truncates toward zero, so a size of 17.9 is logged as "size 17".
    t.setBrushSize = [](double s) { Log("size " + N(static_cast<long long>(s))); };
    t.setStrength = [](int s) {
        Log("strength " + N(s));
        return 1;
    };
    t.reselectTool = [] { Log("reselect"); };
    t.setSourceBitmap = [](const Bitmap* b) {
        // A null bitmap is logged as "none" instead of being dereferenced.
        Log(b ? "source bitmap " + N(b->width) + "x" + N(b->height) : std::string("source bitmap none"));
    };
    t.setSourceFlag = [](int on) { Log("source flag " + N(on)); };
    t.crop = [](Document*, const Rect& r) {
        Log("crop " + N(r.left) + " " + N(r.top) + " " + N(r.right) + " " + N(r.bottom));
        return 1;
    };
    // The box state is only stored, not logged, so tests read it from g_world.box.
    t.setBoxState = [](int s) { g_world.box = s; };
    t.systemMessage = [](const char* text, const char* caption) {
        g_world.messages.push_back(std::string(caption) + ": " + text);
    };
    // notify shares systemMessage, so both land in g_world.messages as "caption: text".
    t.notify = t.systemMessage;
}

}  // namespace

// The hooks are reset before the fakes and the recorder are installed over them. Playback speed
// goes back to 100 so that a speed left by one test does not carry over.
void TutorTest::SetUp()
{
    ResetDocumentHooks();
    ResetUndoUiHooks();
    ResetTutorialHooks();
    ResetTutorSeam();
    SetDefaultEffectParams();
    InstallUndoHistory();
    InstallSelectionHooks();
    g_world = FakeWorld{};
    InstallFakeWorld();
    InstallRecorder();
    SetAppendFunction(nullptr);
    SetPlaybackSpeed(100);
}

void TutorTest::TearDown()
{
    // Playback is stopped and the recording dropped before the documents they may use are closed.
    // The resets after that undo SetUp's installs in reverse order.
    StopForQuit();
    AbandonRecording();
    ReleaseChain();
    while (FirstOpenDocument())
        CloseDocument(FirstOpenDocument()->doc);
    // The source bitmap belongs to g_world, so it is deleted before the reset drops the pointer.
    DeletePic(g_world.sourceBitmap);
    g_world = FakeWorld{};
    SetAppendFunction(nullptr);
    ResetTutorSeam();
    ResetTutorialHooks();
    ResetUndoUiHooks();
    ResetDocumentHooks();
}

Document* TutorTest::Blank(int32_t w, int32_t h)
{
    SetNewDocumentDefaults(w, h, 0, "Untitled");
    return CreateDocument(nullptr);
}

std::vector<int> TutorTest::Codes(unsigned char* chain)
{
    std::vector<int> codes;
    for (unsigned char* b = PT_GetFstBlk(chain); b; b = PT_GetNxtBlk(chain, b))
        codes.push_back(PT_GetDataTypeFromBlk(b));
    return codes;
}

std::vector<std::string> TutorTest::Payloads(unsigned char* chain)
{
    std::vector<std::string> out;
    for (unsigned char* b = PT_GetFstBlk(chain); b; b = PT_GetNxtBlk(chain, b))
        out.emplace_back(reinterpret_cast<const char*>(PT_GetDataFromBlk(b)), PT_GetDataBlockSize(b) - 6u);
    return out;
}

unsigned char* TutorTest::Add(unsigned char* chain, int code, const std::vector<uint8_t>& payload)
{
    // PT_AppendBlock may hand back a different chain pointer, so this method returns it and
    // callers must keep using the returned one. If it fails, the null is passed through and no
    // copy is made.
    chain = PT_AppendBlock(chain, code, static_cast<int>(payload.size()));
    if (chain && !payload.empty())
        std::memcpy(PT_GetDataFromBlk(PT_GetLstBlk(chain)), payload.data(), payload.size());
    return chain;
}

// Each value is written as 4 little-endian bytes, one after the other: {1, 256} gives 01 00 00 00
// 00 01 00 00.
std::vector<uint8_t> TutorTest::U32s(std::initializer_list<uint32_t> values)
{
    std::vector<uint8_t> out;
    for (uint32_t v : values)
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return out;
}

