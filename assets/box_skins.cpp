// The skins of the tool boxes: the buttons of the editing tool box, the picture tool box, the shape
// modes, fill kinds and selection kinds of the option box, and the colour box's two buttons.  Each
// button is a face with its icon baked in, drawn on the boxes' panel colour so that no edge needs
// cutting out: "name.img" at rest, "named.img" pressed (a tool in use stays pressed), and for the
// picture commands "namex.img" when the command cannot be used now.
#include <cmath>
#include <string>

#include "assets/box_skins.h"

#include "assets/assets.h"
#include "assets/canvas.h"
#include "assets/icon_art.h"
#include "assets/shapes.h"

namespace assets {
namespace {

// The body colour of every tool box (the toolkit's panel fill), and the chrome of the title bars.
const RGB kPanel = Hex(0xE8ECF1);
const RGB kInk = Hex(0x1F2A3A);
const RGB kBlue = Hex(0x2F6FB2);
const RGB kWhite = Hex(0xFFFFFF);

enum class Face { Up, Down, Disabled };

void DrawFace(Canvas& c, Face face)
{
    ShapePainter p(c, 0, 0, 1);
    const float w = float(c.width()), h = float(c.height());
    Shape outer = Box(0.5f, 0.5f, w - 0.5f, h - 0.5f, 4.5f);
    if (face == Face::Down) {
        p.Fill(outer, Mix(kBlue, kInk, 0.2f));
        p.Fill(Grow(outer, -1), Linear({0, 0}, Mix(kBlue, kWhite, 0.62f), {0, h}, Mix(kBlue, kWhite, 0.84f)));
        // pressed in: a shade along the top and left inner edge
        p.Fill(Intersect(Grow(outer, -1), Subtract(Grow(outer, -1), Move(Grow(outer, -1), 1.2f, 1.2f))), kInk, 0.22f);
        return;
    }
    p.Fill(outer, Mix(kPanel, kInk, 0.16f));
    p.Fill(Grow(outer, -1), Linear({0, 0}, Mix(kPanel, kWhite, 0.75f), {0, h}, Mix(kPanel, kWhite, 0.2f)));
}

// Pulls every pixel towards a pale grey of its own lightness: a command that cannot be used.
void Fade(Canvas& c, const Canvas& face)
{
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            RGB px = c.Get(x, y);
            float grey = 0.3f * px.r + 0.59f * px.g + 0.11f * px.b;
            c.Set(x, y, Mix(RGB{grey, grey, grey}, face.Get(x, y), 0.6f));
        }
}

bool Button(const std::string& dir, const std::string& icon, const std::string& file, int size, float inset,
            bool withDisabled)
{
    return DrawBoxButton(dir, FindIconArt(icon), file, size, inset, withDisabled);
}

}  // namespace

bool DrawBoxButton(const std::string& dir, IconArt art, const std::string& file, int size, float inset,
                   bool withDisabled)
{
    if (!art)
        return false;
    const float scale = (size - 2 * inset) / 24.f;
    bool ok = true;
    for (Face face : {Face::Up, Face::Down, Face::Disabled}) {
        if (face == Face::Disabled && !withDisabled)
            continue;
        Canvas c(size, size, kPanel);
        DrawFace(c, face == Face::Down ? Face::Down : Face::Up);
        Canvas bare = c;
        ShapePainter p(c, inset, inset, scale);
        art(p);
        if (face == Face::Disabled)
            Fade(c, bare);
        const char* suffix = face == Face::Up ? "" : face == Face::Down ? "d" : "x";
        Bitmap* b = c.ToBitmap();
        // a name with a folder of its own ("res/layer/add") is taken from the program folder
        const std::string path = file.find('/') == std::string::npos ? "res/tools/" + file : file;
        ok = Save(b, dir, path + suffix + ".img") && ok;
        DeletePic(b);
    }
    return ok;
}

namespace {

// The page tabs of the option box: slate at rest, the skins' blue when chosen, rounded at the top
// and open at the bottom where they meet the page.
bool Tabs(const std::string& dir)
{
    bool ok = true;
    for (int chosen = 0; chosen < 2; ++chosen) {
        const int w = 58, h = 20;
        Canvas c(w, h, kPanel);
        ShapePainter p(c, 0, 0, 1);
        Shape tab = Box(0.5f, 0.5f, w - 0.5f, h + 6.f, 5.f);
        const RGB top = chosen ? Mix(kBlue, kWhite, 0.15f) : Hex(0x5A6A80), bottom = chosen ? kBlue : Hex(0x3A4B63);
        p.Fill(tab, Mix(bottom, kInk, 0.4f));
        p.Fill(Grow(tab, -1), Linear({0, 0}, top, {0, float(h)}, bottom));
        p.Fill(Intersect(Grow(tab, -1), Box(0, 0, float(w), 2.5f)), kWhite, 0.18f);
        Bitmap* b = c.ToBitmap();
        ok = Save(b, dir, std::string("res/tools/") + (chosen ? "tabd.img" : "tab.img")) && ok;
        DeletePic(b);
    }
    return ok;
}

}  // namespace

bool DrawBoxSkins(const std::string& dir)
{
    bool ok = true;
    // the editing tool box: 32-pixel buttons, one per tool
    for (const char* tool : {"pencil", "charcoal", "chalk", "marker", "brush", "airbrush", "oilbrush", "tube",
                             "watercolour", "eraser", "bigpaint", "bigwet", "bigclear", "bigthick", "blur", "sharpen",
                             "lighten", "darken", "clone", "redeye", "stamp", "text", "bucket", "dropper", "select",
                             "movelayer", "hand", "zoom"})
        ok = Button(dir, tool, std::string("tool_") + tool, 32, 3, false) && ok;
    // the picture tool box: 28-pixel buttons that grey out when their command cannot be used
    for (const char* command : {"new", "open", "save", "saveas", "close", "undo", "redo", "zoomin", "zoomout", "actual",
                                "prefs", "recent", "print", "exit"})
        ok = Button(dir, command, std::string("pic_") + command, 28, 3, true) && ok;
    // the option box: shape modes, fill kinds and selection kinds
    for (const char* shape : {"shfree", "shline", "shrect", "shellipse", "shstar", "shtri"})
        ok = Button(dir, shape, shape, 24, 4, false) && ok;
    for (const char* fill : {"hfill", "lfill", "rlfill", "rfill"})
        ok = Button(dir, fill, fill, 30, 3, false) && ok;
    for (const char* kind : {"selrect", "selellipse", "selmagic", "sellasso"})
        ok = Button(dir, kind, kind, 30, 3, false) && ok;
    // the colour box
    ok = Button(dir, "swap", "swap", 20, 2, false) && ok;
    ok = Button(dir, "defcolours", "defcol", 20, 2, false) && ok;
    ok = Tabs(dir) && ok;
    return ok;
}

}  // namespace assets
