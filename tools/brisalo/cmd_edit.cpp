/*
 * Reads the words after "edit IN.vkd OUT.vkd" into steps and checks every one against a table of
 * forms before anything runs. It then opens the document and runs the steps in order through the
 * program's own selection, paint, clipboard and floating-paste code. A Session sets the program's
 * hooks and tool state up as at start, holds the document and the tool's private clipboard bytes
 * between steps, and puts the state back to rest when it goes out of scope. Painting steps go
 * through Stroke, which drives the canvas handlers as a mouse would and reads the document's
 * modified flag to tell whether anything changed. The first failing step stops the run, and a
 * picture still floating at the end is committed before the document is written.
 */
#include "tools/brisalo/cmd_edit.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "document/document_hooks.h"
#include "document/layer_list.h"
#include "document/selection.h"
#include "document/undo.h"
#include "document/vkd_file.h"
#include "paint/canvas_hooks.h"
#include "paint/canvas_input.h"
#include "paint/stamp.h"
#include "paint/textures.h"
#include "paint/tool_ids.h"
#include "paint/tool_settings.h"
#include "paint/tool_state.h"
#include "raster/bmp_file.h"
#include "select/canvas_adapters.h"
#include "select/clipboard_data.h"
#include "select/coverage_mask.h"
#include "select/effect_strips.h"
#include "select/floating_paste.h"
#include "select/pixel_runs.h"
#include "select/place_image.h"
#include "select/select_options.h"
#include "select/selection_edit.h"
#include "tools/brisalo/brisalo_support.h"

namespace brisalo {
namespace {

// Printed after the reason when the steps do not parse, and alone when the two file names are
// missing.
const char* const kUsage =
    "usage: brisalo edit IN.vkd OUT.vkd STEP... with the steps: layer N | [+|-]rect X0 Y0 X1 Y1 | "
    "[+|-]ellipse X0 Y0 X1 Y1 | [+|-]polygon X,Y X,Y X,Y... | [+|-]magic X Y | all | none | move DX DY | "
    "antialias on|off | tolerance 0..255 | colours RRGGBB RRGGBB | fill X Y | "
    "gradient colours|rainbow|rings X0 Y0 X1 Y1 | stamp FILE.mgc SIZE X,Y... | copy | cut | paste X Y | "
    "float X Y | turn | mirror lr|tb | size W H | realsize | drop | discard | undo | redo | mask OUT.bmp";

// ---- reading the steps ----

struct Step {
    // "+rect" is kept as the name "rect" with mode kCombineAdd.
    std::string name;               // without the + or -
    // Stays kCombineReplace for any step given without a sign; ReadSteps rejects a sign on a step
    // whose form is not a shape.
    int mode = kCombineReplace;     // the shapes' combine mode
    std::vector<std::string> args;
    // Filled only for forms whose points count is above zero.
    std::vector<MaskPoint> points;  // polygon corners, stamp path
    // The step as a failure message shows it, sign dropped: "rect 0 0 10 10", or "polygon ..."
    // with " ..." standing for any points.
    std::string Describe() const
    {
        std::string s = name;
        for (const std::string& a : args)
            s += " " + a;
        if (!points.empty())
            s += " ...";
        return s;
    }
};

// Takes a whole decimal number within ±1000000; "", "12x" and "2000000" fail, and *v is left
// untouched on failure.
bool Number(const std::string& s, int32_t* v)
{
    char* end = nullptr;
    const long n = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end || n < -1000000 || n > 1000000)
        return false;
    *v = static_cast<int32_t>(n);
    return true;
}

// Used on words ReadSteps already passed through Number, so the 0 fallback does not show for
// checked steps.
int32_t Int(const std::string& s)
{
    int32_t v = 0;
    Number(s, &v);
    return v;
}

// Takes exactly six hexadecimal digits, stored as the integer they spell: "FF8000" becomes
// 0xFF8000.
bool ColourValue(const std::string& s, Colour* c)
{
    char* end = nullptr;
    if (s.size() != 6)
        return false;
    const unsigned long n = std::strtoul(s.c_str(), &end, 16);
    if (*end)
        return false;
    *c = static_cast<Colour>(n);
    return true;
}

// Takes "X,Y" with both halves passing Number, as "10,-3". A word without a comma is no point,
// which is how ReadSteps finds where a point list ends.
bool Point(const std::string& s, MaskPoint* p)
{
    const size_t comma = s.find(',');
    return comma != std::string::npos && Number(s.substr(0, comma), &p->x) && Number(s.substr(comma + 1), &p->y);
}

// Each step's words after its name, and what they must be: n a number, c a colour, w a word that the
// step checks itself, f a file name.  The polygon and stamp then take the points that follow.
struct Form {
    const char* name;
    // One letter per word after the name, in order: "nnnn" is four numbers, "wnnnn" a word and
    // four numbers.
    const char* words;
    bool shape;     // may take a + or -
    size_t points;  // the least number of X,Y points that follow (0: none are taken)
};

// FormOf searches this by exact name; every name listed here is handled by Session::Run.
const Form kForms[] = {
    {"layer", "n", false, 0},     {"rect", "nnnn", true, 0},    {"ellipse", "nnnn", true, 0},
    {"polygon", "", true, 3},     {"magic", "nn", true, 0},     {"all", "", false, 0},
    {"none", "", false, 0},       {"move", "nn", false, 0},     {"antialias", "w", false, 0},
    {"tolerance", "n", false, 0}, {"colours", "cc", false, 0},  {"fill", "nn", false, 0},
    {"gradient", "wnnnn", false, 0}, {"stamp", "fn", false, 1}, {"copy", "", false, 0},
    {"cut", "", false, 0},        {"paste", "nn", false, 0},    {"float", "nn", false, 0},
    {"turn", "", false, 0},       {"mirror", "w", false, 0},    {"size", "nn", false, 0},
    {"realsize", "", false, 0},   {"drop", "", false, 0},       {"discard", "", false, 0},
    {"undo", "", false, 0},       {"redo", "", false, 0},       {"mask", "f", false, 0},
};

// A linear search by exact name. It returns null for unknown words, and also for a bare "+" or
// "-", whose name is empty once the sign is stripped.
const Form* FormOf(const std::string& name)
{
    for (const Form& f : kForms)
        if (name == f.name)
            return &f;
    return nullptr;
}

// The words a step of this name accepts where its form says w.
bool WordAllowed(const std::string& step, const std::string& word)
{
    if (step == "antialias")
        return word == "on" || word == "off";
    if (step == "gradient")
        return word == "colours" || word == "rainbow" || word == "rings";
    if (step == "mirror")
        return word == "lr" || word == "tb";
    // No other form in kForms contains a w.
    return false;
}

// The steps of the command line; false (with the reason) at the first word that does not fit.
bool ReadSteps(const std::vector<std::string>& words, std::vector<Step>* steps, std::string* why)
{
    // i always points at the next step's name. Each pass takes the name, one word per letter of
    // the form, then every following X,Y word. For example, "+rect 1 2 3 4 fill 5 5" gives a rect
    // with mode add and four args, then a fill.
    for (size_t i = 0; i < words.size();) {
        Step s;
        s.name = words[i];
        // The sign comes off before lookup, so "-magic" finds "magic".
        if (!s.name.empty() && (s.name[0] == '+' || s.name[0] == '-')) {
            s.mode = s.name[0] == '+' ? kCombineAdd : kCombineSubtract;
            s.name.erase(0, 1);
        }
        const Form* form = FormOf(s.name);
        // A sign on a step that is no shape, as "+fill", is reported as no such step, quoted as
        // written.
        if (!form || (s.mode != kCombineReplace && !form->shape)) {
            *why = "no step \"" + words[i] + "\"";
            return false;
        }
        ++i;
        for (const char* w = form->words; *w; ++w, ++i) {
            if (i >= words.size()) {
                *why = "\"" + s.name + "\" needs " + std::to_string(std::strlen(form->words)) + " values";
                return false;
            }
            const std::string& a = words[i];
            int32_t n;
            Colour c;
            // Only the shape of each value is checked here; the n and c results are thrown away
            // and Run reads the words again. An f word only has to be non-empty; the file is
            // opened when the step runs.
            const bool ok = *w == 'n' ? Number(a, &n) : *w == 'c' ? ColourValue(a, &c)
                            : *w == 'w' ? WordAllowed(s.name, a) : !a.empty();
            if (!ok) {
                *why = "\"" + a + "\" does not fit \"" + s.name + "\"";
                return false;
            }
            s.args.push_back(a);
        }
        MaskPoint p;
        // Points are taken greedily while they parse, so a following step name such as "fill" ends
        // the list.
        while (form->points && i < words.size() && Point(words[i], &p)) {
            s.points.push_back(p);
            ++i;
        }
        // A polygon needs three corners and a stamp one point, per kForms.
        if (s.points.size() < form->points) {
            *why = "\"" + s.name + "\" needs at least " + std::to_string(form->points) + " X,Y points";
            return false;
        }
        // A tighter range than Number's ±1000000, checked against kMaxTolerance.
        if (s.name == "tolerance" && (Int(s.args[0]) < 0 || Int(s.args[0]) > kMaxTolerance)) {
            *why = "a tolerance lies between 0 and 255";
            return false;
        }
        // Appended only after every check, so each stored step has all its words.
        steps->push_back(std::move(s));
    }
    return true;
}

// ---- running them ----

// The document the steps work on, the program's state around it set up as at the program's start
// and put back to rest afterwards.
struct Session {
    // Set by RunEditSteps after construction and closed in the destructor.
    Document* doc = nullptr;
    // Replaced by copy and cut through a swap and read by paste. It is empty until the first copy
    // or cut, and Paste fails while it is empty.
    std::vector<uint8_t> clipboard;   // the private format's bytes of the last copy

    // Resets the document, undo and paint state and installs the undo, selection and select-canvas
    // hooks before any document exists. readDocument is pointed at ReadLayeredDocument so that
    // CreateDocument reads the .vkd file.
    Session()
    {
        ResetDocumentHooks();
        ResetUndoUiHooks();
        InstallUndoHistory();
        InstallSelectionHooks();
        g_documentHooks.readDocument = ReadLayeredDocument;
        paint::ResetCanvasHooks();
        paint::ResetToolSettings();
        paint::ResetToolState();
        paint::ResetCanvasInput();
        InstallSelectCanvasHooks();
        ResetSelectOptions();
        SetSelectionAntialias(true);
    }
    // Discards any floating picture before closing the document. RunEditSteps commits a float
    // before a successful write, so only a failed run loses one here. The stamp, textures and
    // hooks are then released and reset, so a later command in the same process starts from rest.
    ~Session()
    {
        DiscardFloatingPaste();
        CloseDocument(doc);
        paint::ReleaseStamp();
        paint::ReleaseTextures();
        paint::ResetCanvasHooks();
        ResetDocumentHooks();
        ResetUndoUiHooks();
    }

    // A 1:1 view of the whole picture, as the canvas handlers take window points.
    ViewMapping View() const { return ViewMapping{0, 0, doc->width, doc->height, 0, 0, doc->width, doc->height}; }

    // A press, moves and release through the canvas handlers with the tool a command chose; 1 when
    // the picture changed (the stroke ended with a change).
    int Stroke(int command, const std::vector<MaskPoint>& path)
    {
        // Selects the tool as a click in the tool box would.
        paint::ToolBoxCommand(command);
        // The flag is cleared so that only this stroke's change is seen. It is ORed back
        // afterwards so that earlier changes still count for the document.
        const uint32_t modified = doc->modified;
        doc->modified = 0;
        const ViewMapping v = View();
        // path must not be empty: fill passes one point, gradient two, and stamp at least one, as
        // ReadSteps requires.
        paint::CanvasPress(v, paint::kKeyLButton, path.front().x, path.front().y);
        for (size_t i = 1; i < path.size(); ++i)
            paint::CanvasMove(v, paint::kKeyLButton, path[i].x, path[i].y);
        // The release holds no button; a one-point path gives a press and a release at the same
        // pixel.
        paint::CanvasRelease(v, 0, path.back().x, path.back().y);
        const int changed = doc->modified ? 1 : 0;
        doc->modified |= modified;
        return changed;
    }

    // Each pixel's grey level is SelectionCoverage cast to a byte, written to all three channels
    // over the whole canvas. The picture is deleted before the result is checked, and the result
    // is 0 with the reason on failure.
    int WriteMask(const std::string& path, std::string* why) const
    {
        Bitmap* grey = NewRGBPic(doc->width, doc->height);
        if (!grey) {
            *why = "not enough memory for the picture";
            return 0;
        }
        for (int32_t y = 0; y < grey->height; ++y)
            for (int32_t x = 0; x < grey->width; ++x) {
                uint8_t* p = PicPixel(grey, x, y);
                p[0] = p[1] = p[2] = static_cast<uint8_t>(SelectionCoverage(doc, x, y));
            }
        const int written = PT_PutBITMAPFile(grey, path.c_str());
        DeletePic(grey);
        if (!written)
            *why = "cannot write " + path;
        return written;
    }

    int Stamp(const Step& s, std::string* why)
    {
        // The strip is deleted right after SetStampPicture, whose result alone tells whether the
        // stamp was set.
        Bitmap* strip = LoadEffectStrip(s.args[0].c_str());
        if (!strip) {
            *why = "cannot read " + s.args[0] + " as an effect strip";
            return 0;
        }
        const int set = paint::SetStampPicture(strip, EffectFrameCount(strip));
        DeletePic(strip);
        if (!set) {
            *why = "not enough memory for the effect";
            return 0;
        }
        // The tool is chosen before SetToolSize so that the size goes to it; Stroke chooses it
        // again.
        paint::ToolBoxCommand(paint::kCmdStamp);   // the size is the magic wand's own
        paint::SetToolSize(Int(s.args[1]));
        // Fails when the stroke changed no pixel.
        if (Stroke(paint::kCmdStamp, s.points))
            return 1;
        *why = "nothing was stamped (a hidden layer, or the path off the picture or outside the selection)";
        return 0;
    }

    int Paste(int32_t x, int32_t y, std::string* why)
    {
        if (clipboard.empty()) {
            *why = "the clipboard is empty";
            return 0;
        }
        // Any earlier floating picture is committed and the selection cleared before the new
        // picture floats at (x, y).
        CommitFloatingPaste();
        SelectNone(doc);
        Bitmap* picture = UnpackClipboardPicture(clipboard, true);
        // A failed unpack and a failed start both report memory.
        const int started = picture ? StartFloatingPaste(doc, picture, x, y) : 0;
        DeletePic(picture);
        if (!started)
            *why = "not enough memory for the picture";
        return started;
    }

    // One step; 1 when it did what it says, else 0 with the reason.
    int Run(const Step& s, std::string* why)
    {
        const std::vector<std::string>& a = s.args;
        const std::string& n = s.name;
        // Read once, before the step, from the float state that earlier steps left.
        const bool floating = CurrentFloatingPaste() != nullptr;
        // Steps on a floating picture fail at once without one, so "turn" after "drop" stops the
        // run.
        if ((n == "float" || n == "turn" || n == "mirror" || n == "size" || n == "realsize" || n == "drop" ||
             n == "discard") &&
            !floating) {
            *why = "no picture floats";
            return 0;
        }
        if (n == "layer") {
            // N is passed to LayerAt as N-1. A layer not found or not selectable fails, naming the
            // layer count.
            Layer* l = LayerAt(doc, Int(a[0]) - 1);
            if (!l || !SelectLayer(doc, l)) {
                *why = "the picture has " + std::to_string(CountLayers(doc)) + " layers";
                return 0;
            }
            return 1;
        }
        if (n == "rect" || n == "ellipse" || n == "polygon" || n == "magic") {
            // Anything other than rect or ellipse gets kShapePolygon; magic does not use shape.
            const int shape = n == "rect" ? kShapeRectangle : n == "ellipse" ? kShapeEllipse : kShapePolygon;
            // rect and ellipse pass their four numbers as corners and no points. polygon has no
            // numbers, so zeros go with its corners. magic uses only its point and the mode.
            const int changed = n == "magic" ? MagicSelect(doc, Int(a[0]), Int(a[1]), s.mode)
                                : FinishSelectionDrag(doc, shape, a.empty() ? 0 : Int(a[0]), a.empty() ? 0 : Int(a[1]),
                                                      a.empty() ? 0 : Int(a[2]), a.empty() ? 0 : Int(a[3]),
                                                      s.points.data(), s.points.size(), s.mode);
            // A shape that leaves the selection unchanged counts as a failed step.
            if (!changed)
                *why = "the selection stayed as it was";
            return changed;
        }
        if (n == "all") {
            SelectAll(doc);
            return 1;
        }
        if (n == "none") {
            SelectNone(doc);
            return 1;
        }
        if (n == "move") {
            if (!MoveSelection(doc, Int(a[0]), Int(a[1]))) {
                *why = HasSelection(doc) ? "the selection stayed where it was" : "nothing is selected";
                return 0;
            }
            return 1;
        }
        if (n == "antialias") {
            // Any word but "on" means off; ReadSteps lets only on and off through.
            SetSelectionAntialias(a[0] == "on");
            return 1;
        }
        if (n == "tolerance") {
            SetTolerance(Int(a[0]));
            return 1;
        }
        if (n == "colours") {
            Colour f = 0, b = 0;
            // The words were checked by ReadSteps, so both colours are set.
            ColourValue(a[0], &f);
            ColourValue(a[1], &b);
            paint::SetColours(f, b);
            return 1;
        }
        if (n == "fill") {
            // The bucket is a one-point stroke at (X, Y).
            if (Stroke(paint::kCmdBucket, {{Int(a[0]), Int(a[1])}}))
                return 1;
            *why = "nothing was filled (a hidden layer, or a point off the picture or outside the selection)";
            return 0;
        }
        if (n == "gradient") {
            // "rings" is the remaining choice, kCmdRainbowRound.
            const int command = a[0] == "colours" ? paint::kCmdGradient
                                : a[0] == "rainbow" ? paint::kCmdRainbowGradient : paint::kCmdRainbowRound;
            // A two-point stroke: press at (X0, Y0), release at (X1, Y1).
            if (Stroke(command, {{Int(a[1]), Int(a[2])}, {Int(a[3]), Int(a[4])}}))
                return 1;
            *why = "nothing was painted (a hidden layer, a line without length, or outside the selection)";
            return 0;
        }
        if (n == "stamp")
            return Stamp(s, why);
        if (n == "copy" || n == "cut") {
            std::vector<uint8_t> own, dib;
            Rect area;
            // Only the private-format bytes are kept; dib is thrown away.
            if (!PackSelectedPixels(doc, 0xFFFFFF, &own, &dib, &area)) {
                *why = "no selected pixel lies on the current layer";
                return 0;
            }
            // The old clipboard goes out with own at the end of this block.
            clipboard.swap(own);
            if (n == "cut")
                ClearSelectedPixels(doc, area);
            return 1;
        }
        if (n == "paste")
            return Paste(Int(a[0]), Int(a[1]), why);
        if (n == "float") {
            // The position is absolute, not a shift.
            MoveFloatingPaste(Int(a[0]), Int(a[1]));
            return 1;
        }
        if (n == "turn" || n == "mirror" || n == "realsize" || n == "size") {
            // mirror gets true for "lr", false for "tb".
            const int done = n == "turn" ? TurnFloatingPaste() : n == "mirror" ? MirrorFloatingPaste(a[0] == "lr")
                             : n == "realsize" ? RealSizeFloatingPaste() : SizeFloatingPaste(Int(a[0]), Int(a[1]));
            if (!done)
                *why = n == "size" ? "a side lies between 1 and 30000 pixels" : "not enough memory for the picture";
            return done;
        }
        if (n == "drop") {
            if (CommitFloatingPaste())
                return 1;
            *why = "the picture did not reach the layer (hidden, or the picture off the canvas)";
            return 0;
        }
        if (n == "discard") {
            DiscardFloatingPaste();
            return 1;
        }
        if (n == "undo" || n == "redo") {
            // A zero from Undo or Redo means there was nothing to undo or redo.
            if ((n == "undo" ? Undo(doc) : Redo(doc)) != 0)
                return 1;
            *why = "nothing to " + n;
            return 0;
        }
        if (n == "mask")
            return WriteMask(a[0], why);
        *why = "no step \"" + n + "\"";
        return 0;
    }
};

}  // namespace

// Parses everything first, so a bad step stops the run before the file is read. Every return after
// the Session is built leaves through its destructor.
int RunEditSteps(const char* in, const char* out, const std::vector<std::string>& words, std::FILE* err)
{
    std::vector<Step> steps;
    std::string why;
    if (!ReadSteps(words, &steps, &why))
        return Fail(err, kExitUsage, why + "\n" + kUsage);
    Session session;
    session.doc = CreateDocument(in);
    if (!session.doc)
        return Fail(err, kExitFailed, std::string("cannot read ") + in + " as a layered document");
    // Makes the top layer current, as LoadedDocument does.
    if (session.doc->top)
        SelectLayer(session.doc, session.doc->top);
    // Messages number steps from 1, as "step 3 (fill 5 5): nothing was filled (...)".
    for (size_t i = 0; i < steps.size(); ++i)
        if (!session.Run(steps[i], &why))
            return Fail(err, kExitFailed, "step " + std::to_string(i + 1) + " (" + steps[i].Describe() + "): " + why);
    // A picture still floating is committed into its layer before writing.
    if (CurrentFloatingPaste())
        CommitFloatingPaste();
    // A null out runs the steps and writes nothing.
    if (out && !WriteLayeredDocument(out, session.doc))
        return Fail(err, kExitFailed, std::string("cannot write ") + out);
    return kExitOk;
}

}  // namespace brisalo

// Returns -1 for any other command so the caller can try the next one. argv[2] and argv[3] are the
// files and the rest are steps; "edit IN OUT" with no steps reads and writes the document.
int RunEditCommand(int argc, const char* const* argv, std::FILE*, std::FILE* err)
{
    if (argc < 2 || std::strcmp(argv[1], "edit") != 0)
        return -1;
    if (argc < 4)
        return brisalo::Fail(err, brisalo::kExitUsage, brisalo::kUsage);
    return brisalo::RunEditSteps(argv[2], argv[3], std::vector<std::string>(argv + 4, argv + argc), err);
}
