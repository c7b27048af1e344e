/*
 * Builds and draws the menu bar. Static tables of entries, one per menu, become pop-up items each
 * time a menu opens, and each entry asks CommandState whether it is enabled and ticked. The File
 * menu also gets numbered recent-picture items spliced in. The single bar is kept in a file-level
 * pointer that CreateMenuBar sets. The pop-up's choice, outside-move and close callbacks are free
 * functions or captureless lambdas that reach the bar only through that pointer, so they do
 * nothing once it is cleared. Title edges are measured once in the constructor, and Open, the hit
 * tests and Draw all read them.
 */
#include "app/menu_bar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/box_commands.h"
#include "app/command_chain.h"
#include "app/command_state.h"
#include "app/text_font_dialog.h"
#include "app/tutor_panel.h"
#include "app/document_desk.h"
#include "app/resource.h"
#include "app/selection_desk.h"
#include "app/shell_parts.h"
#include "document/layer_commands.h"
#include "widgets/layers.h"
#include "widgets/messages.h"
#include "widgets/skin.h"

namespace app {
namespace {

using widgets::MenuItem;
using widgets::Point;
using widgets::Rect;

// The one bar. CreateMenuBar sets it. The destructor clears it only when it points at that bar,
// and ReleaseMenuBar clears it too. Every pop-up callback checks it before use.
MenuBar* theBar = nullptr;

// Left edge of the first title, in pixels from the bar's left edge.
constexpr int32_t kFirstTitle = 6;
// Space on each side of a title's text. A title is its text width plus twice this, and its text is
// painted this far in from the title's left edge.
constexpr int32_t kTitlePad = 10;

// An entry of a menu as written here; the state is asked when the menu opens.  Command 0 stands for
// a command whose part of the program does not exist yet: the entry shows greyed.
struct Entry {
    const char* text;   // null: a separator
    int command;
    const char* shortcut;
    intptr_t parameter;
};
// Its null text makes ItemOf return a default MenuItem, which the pop-up takes as a separator.
constexpr Entry kSeparator{nullptr, 0, "", 0};

const Entry kFileMenu[] = {
    {"New Picture", kCmdNewDocument, "Ctrl+N", 0},
    {"Open...", kCmdOpen, "Ctrl+O", 0},
    {"Save", kCmdSave, "Ctrl+S", 0},
    {"Save As...", kCmdSaveAs, "Ctrl+Shift+S", 0},
    {"Export...", IDM_EXPORT, "Ctrl+E", 0},
    {"Insert Picture...", IDM_INSERT_PICTURE, "Ctrl+I", 0},
    {"Close", kCmdCloseDocument, "Ctrl+W", 0},
    kSeparator,
    {"Scan...", IDM_SCAN, "", 0},
    {"From Camera...", IDM_CAMERA, "", 0},
    {"Select Scanner...", IDM_SELECT_SCANNER, "", 0},
    {"Select Camera...", IDM_SELECT_CAMERA, "", 0},
    kSeparator,
    // the recent pictures go here
    {"Print...", kCmdPrint, "Ctrl+P", 0},
    {"Set as Desktop Wallpaper", kCommandDesktopWallpaper, "", 0},
    {"Preferences...", kCommandPreferences, "", 0},
    kSeparator,
    {"Exit", kCommandQuit, "Alt+F4", 0},
};
// Index in kFileMenu of the entry the recent list goes in front of. Counting from 0, index 13 is
// "Print...", just after the second separator, so this must move if entries are added above it.
constexpr int kRecentGoesBefore = 13;

const Entry kEditMenu[] = {
    {"Undo", kCmdUndo, "Ctrl+Z", 0},
    {"Redo", kCmdRedo, "Ctrl+Shift+Z", 0},
    kSeparator,
    {"Cut", kCmdCut, "Ctrl+X", 0},
    {"Copy", kCmdCopy, "Ctrl+C", 0},
    {"Paste", kCmdPaste, "Ctrl+V", 0},
    kSeparator,
    {"Select All", kCmdSelectAll, "Ctrl+A", 0},
    {"Select None", kCmdSelectNone, "Ctrl+D", 0},
    kSeparator,
    {"Text Font...", kCmdTextFont, "", 0},
};

const Entry kPictureMenu[] = {
    {"Canvas Size...", IDM_CANVAS_SIZE, "Ctrl+Shift+C", 0},
    {"Image Size...", IDM_IMAGE_SIZE, "Ctrl+Shift+I", 0},
    kSeparator,
    {"Flip Horizontal", IDM_FLIP_HORIZONTAL, "Ctrl+Shift+H", 0},
    {"Flip Vertical", IDM_FLIP_VERTICAL, "Ctrl+Shift+V", 0},
    {"Rotate 90\xB0", IDM_ROTATE_90, "Ctrl+Shift+R", 0},
    {"Rotate 180\xB0", IDM_ROTATE_180, "Ctrl+Shift+U", 0},
};

const Entry kLayerMenu[] = {
    {"New Layer", kCmdNewLayer, "", 0},
    {"Duplicate Layer", kCmdDuplicateLayer, "", 0},
    {"Delete Layer", kCmdDeleteLayer, "", 0},
    {"Merge Down", kCmdMergeDown, "", 0},
    kSeparator,
    {"Layer Properties...", kCmdLayerProperties, "", 0},
    {"Rename Layer...", kCmdRenameLayer, "", -1},
    {"Show or Hide Layer", kCmdShowHideLayer, "", 0},
    kSeparator,
    {"Drop Shadow...", kCmdDropShadowDialog, "", 0},
    {"Inner Shadow...", kCmdInnerShadowDialog, "", 0},
    {"Outer Glow...", kCmdOuterGlowDialog, "", 0},
    {"Inner Glow...", kCmdInnerGlowDialog, "", 0},
    kSeparator,
    {"Transform", IDM_TRANSFORM_LAYER, "Ctrl+T", 0},
};

const Entry kViewMenu[] = {
    {"Zoom In", kCmdZoomIn, "Ctrl++", 0},
    {"Zoom Out", kCmdZoomOut, "Ctrl+-", 0},
    {"Actual Pixels", kCmdZoomActual, "Ctrl+0", 0},
    {"Fit on Screen", kCmdFitOnScreen, "", 0},
    kSeparator,
    {"Full Screen", kCmdFullScreen, "", 0},
    {"Maximised Pictures", kCmdMaximiseDocuments, "", 0},
    {"Next Picture", kCmdNextDocument, "", 0},
    kSeparator,
    {"Layer Box", kCmdLayerBox, "", 0},
    {"Viewer", kCmdViewer, "", 0},
    {"Picture Tool Box", kCmdPictureBox, "", 2},
    {"Brush Tool Box", kCmdBrushBox, "", 2},
    {"Editing Tool Box", kCmdEditToolsBox, "", 2},
    {"Tool Options", kCmdOptionBox, "", 2},
    {"Colour Box", kCmdColourBox, "", 2},
    {"Hide or Show All Boxes", kCmdToggleAllBoxes, "Tab", 0},
};

const Entry kTutorialMenu[] = {
    {"Record", 40016, "", 0},
    {"Stop", 40018, "", 0},
    kSeparator,
    {"Play...", kCmdTutorOpen, "", 0},
    {"Library...", kCmdLessonLibrary, "", 1},
};

const Entry kHelpMenu[] = {
    {"Tips...", kCmdShowTips, "", 0},
    kSeparator,
    {"About Brisalo 6...", kCmdAbout, "", 0},
};

// A menu's entries with their count, so BuildMenu can walk any of the arrays the same way.
struct MenuTable {
    const Entry* entries;
    size_t count;
};
// Takes the array by reference so N is deduced from it and no count is written by hand.
template <size_t N>
constexpr MenuTable Table(const Entry (&e)[N])
{
    return {e, N};
}
// Indexed by MenuIndex, in the same order as kMenuTitles; BuildMenu and the titles drawn must
// agree on it.
const MenuTable kMenus[kMenuCount] = {Table(kFileMenu),  Table(kEditMenu),     Table(kPictureMenu), Table(kLayerMenu),
                                      Table(kViewMenu), Table(kTutorialMenu), Table(kHelpMenu)};

// Gets enabled and checked from CommandState's bits. Command 0 skips the query and gets state 0,
// so it shows greyed and unticked. For the maximise switch the parameter is rewritten to the state
// to switch to: 0 when ticked, 1 when not.
MenuItem ItemOf(const Entry& e)
{
    if (!e.text)
        return MenuItem{};
    MenuItem item{e.text, e.command, e.parameter, false, false, e.shortcut};
    const unsigned state = e.command ? CommandState(e.command) : 0;
    item.enabled = (state & kCommandEnabled) != 0;
    item.checked = (state & kCommandChecked) != 0;
    // a switch is sent as the way it is to go
    if (e.command == kCmdMaximiseDocuments)
        item.parameter = item.checked ? 0 : 1;
    return item;
}

// A null name gives an empty string. A name over 40 characters keeps its first 37 and gains "...",
// so a 50-character name becomes exactly 40. Nothing is removed from the front of the text.
std::string FileNameOnly(const char* name)
{
    std::string s = name ? name : "";
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

// The pop-up's choice callback. It forwards the command and parameter to the bar's poster, but
// only while a bar exists and its poster is set, so a choice arriving after release is dropped.
void Receive(int command, intptr_t parameter)
{
    if (theBar && theBar->Poster())
        theBar->Poster()(command, parameter);
}

}  // namespace

// Titles in MenuIndex order. The constructor measures these strings, and Draw paints them.
const char* const kMenuTitles[kMenuCount] = {"File", "Edit", "Picture", "Layer", "View", "Tutorial", "Help"};

// An out-of-range menu gives an empty list. With recent pictures, the File menu gets up to
// kMaxRecentFiles items ahead of entry 13, then a separator. Two files give "1  a", "2  b", a
// separator, then Print. Their commands are kFirstRecentCommand + n, and they are always enabled.
// With no recent files nothing is added, and Print follows the second separator directly.
std::vector<MenuItem> BuildMenu(int menu, const RecentFiles* recent)
{
    std::vector<MenuItem> items;
    if (menu < 0 || menu >= kMenuCount)
        return items;
    const MenuTable& t = kMenus[menu];
    for (size_t i = 0; i < t.count; ++i) {
        if (menu == kMenuFile && i == kRecentGoesBefore && recent && recent->count > 0) {
            for (int n = 0; n < recent->count && n < kMaxRecentFiles; ++n) {
                char text[64];
                // The 40-character cap from FileNameOnly plus the number prefix stays well inside
                // 64 bytes; snprintf would cut anything longer.
                std::snprintf(text, sizeof text, "%d  %s", n + 1, FileNameOnly(recent->name[n]).c_str());
                items.push_back(MenuItem{text, kFirstRecentCommand + n, 0, true});
            }
            items.push_back(MenuItem{});
        }
        items.push_back(ItemOf(t.entries[i]));
    }
    return items;
}

// The skin may fail to load, in which case Draw fills a flat colour instead. lefts_ gets
// kMenuCount + 1 edges, the last being the right end of the last title. TitleRect reads
// lefts_[menu + 1], so that extra edge is required. Example: if "File" measures 20 pixels, its
// edges are 6 and 6 + 20 + 20 = 46.
MenuBar::MenuBar(const Rect& rect, CommandPoster post, const RecentFiles* recent)
    : Widget(rect), post_(post), recent_(recent), font_(platform::NewFont("Arial", 15, false))
{
    chrome_ = widgets::LoadSkin("barmid.img");
    int32_t x = kFirstTitle;
    for (const char* title : kMenuTitles) {
        lefts_.push_back(x);
        x += platform::TextWidth(font_, title, static_cast<int>(std::strlen(title))) + 2 * kTitlePad;
    }
    lefts_.push_back(x);
}

// The global is cleared only if it still names this bar, so the pop-up callbacks stop reaching it
// after it is freed.
MenuBar::~MenuBar()
{
    if (theBar == this)
        theBar = nullptr;
    platform::DeleteFont(font_);
    DeletePic(chrome_);
}

// Gives absolute screen coordinates, the full height of the bar, between a title's two measured
// edges. An out-of-range index gives an empty rectangle.
Rect MenuBar::TitleRect(int menu)
{
    const Rect a = AbsoluteRect();
    if (menu < 0 || menu >= kMenuCount)
        return {};
    return {a.left + lefts_[menu], a.top, a.left + lefts_[menu + 1], a.bottom};
}

// Returns -1 for points right of the last title or outside the bar, which callers treat as no
// title.
int MenuBar::TitleAt(Point p)
{
    for (int i = 0; i < kMenuCount; ++i)
        if (TitleRect(i).Contains(p))
            return i;
    return -1;
}

// The order matters here. ClosePopup makes the old pop-up call MenuClosed, which sets open_ to -1.
// Setting open_ only afterwards keeps the new menu marked as open.
void MenuBar::Open(int menu)
{
    if (menu < 0 || menu >= kMenuCount)
        return;
    // closing the one that is open tells us through MenuClosed first
    widgets::ClosePopup();
    open_ = menu;
    Invalidate();
    const Rect t = TitleRect(menu);
    // The anchor is a one-pixel-wide strip at the title's left edge, so the menu drops below that
    // edge. Its items are rebuilt on every opening, so enabled and ticked states are current.
    widgets::PopupMenu* m = widgets::OpenMenuBelow({t.left, t.top, t.left + 1, t.bottom}, BuildMenu(menu, recent_),
                                                   Receive);
    // While a menu is open, moving over another title switches to that menu. Comparing with
    // OpenMenu stops each small move over the same title from reopening it.
    m->SetOutsideMove([](Point p) {
        if (!theBar)
            return;
        const int over = theBar->TitleAt(p);
        if (over >= 0 && over != theBar->OpenMenu())
            theBar->Open(over);
    });
    // Clears the title's open highlight when the pop-up goes away for any reason.
    m->SetOnClose([] {
        if (theBar)
            theBar->MenuClosed();
    });
}

// Repeated closes after the first cause no further repaint.
void MenuBar::MenuClosed()
{
    if (open_ < 0)
        return;
    open_ = -1;
    Invalidate();
}

// Returns 1 for any press over the bar, even between titles, so the press is taken here. It
// returns 0, passing the press on, when the bar is hidden, the press is elsewhere, or MayAct
// refuses.
int MenuBar::LButtonDown(void*, uintptr_t, intptr_t lParam)
{
    if (!Shown() || !Under(lParam) || !MayAct())
        return 0;
    const int menu = TitleAt(widgets::PointFromParam(lParam));
    if (menu >= 0)
        Open(menu);
    return 1;
}

// Takes releases over the bar so they do not fall through to what lies under it.
int MenuBar::LButtonUp(void*, uintptr_t, intptr_t lParam) { return Shown() && Under(lParam) ? 1 : 0; }

// Tracks the title under the pointer for the hover shade. It repaints only when that title
// changes, and leaving the bar counts as -1.
int MenuBar::MouseMove(void*, uintptr_t, intptr_t lParam)
{
    const int over = Shown() && Under(lParam) ? TitleAt(widgets::PointFromParam(lParam)) : -1;
    if (over != lit_) {
        lit_ = over;
        Invalidate();
    }
    return Shown() && Under(lParam) ? 1 : 0;
}

// The open title gets a solid fill and a hovered one a light shade, both inset one pixel at the
// top and bottom. An open title is never also shaded. Each title's text is clipped to its own
// rectangle and centred vertically, one pixel high.
void MenuBar::Draw(Bitmap* screen, const Rect& clip)
{
    if (!Shown())
        return;
    const Rect a = AbsoluteRect();
    if (platform::Intersect(clip, a).Empty())
        return;
    if (chrome_)
        widgets::TilePic(screen, clip, a, chrome_);
    else
        widgets::FillBox(screen, clip, a, 0x34404E);
    for (int i = 0; i < kMenuCount; ++i) {
        const Rect t = TitleRect(i);
        if (i == open_)
            widgets::FillBox(screen, clip, {t.left, t.top + 1, t.right, t.bottom - 1}, 0x2F6FB2);
        else if (i == lit_)
            widgets::ShadeBox(screen, clip, {t.left, t.top + 1, t.right, t.bottom - 1}, 0xFFFFFF, 40);
        if (font_)
            platform::PaintText(screen, platform::Intersect(clip, t), t.left + kTitlePad,
                               t.top + (t.Height() - platform::TextHeight(font_)) / 2 - 1, kMenuTitles[i],
                               static_cast<int>(std::strlen(kMenuTitles[i])), font_, 0xF4F6F8);
    }
    // the program's name at the right end, quietly
    static const char kName[] = "Brisalo 6";
    if (font_) {
        // The literal 9 is the character count of kName and must change with it. The text is
        // right-aligned 12 pixels in from the bar's right edge.
        const int32_t w = platform::TextWidth(font_, kName, 9);
        platform::PaintText(screen, platform::Intersect(clip, a), a.right - w - 12,
                           a.top + (a.Height() - platform::TextHeight(font_)) / 2 - 1, kName, 9, font_, 0x9AA8BA);
    }
}

const char* MenuBar::HintAt(Point)
{
    // the titles speak for themselves; no hint pops over an open menu
    return nullptr;
}

// Only one bar is ever made. Later calls, or a call without a desk, return the current bar, which
// may be null. The bar spans the given screen width at the top, kMenuBarHeight tall, as a child of
// the desk.
MenuBar* CreateMenuBar(widgets::Container* desk, int32_t screenWidth, CommandPoster post, const RecentFiles* recent)
{
    if (theBar || !desk)
        return theBar;
    theBar = new MenuBar({0, 0, screenWidth, kMenuBarHeight}, post, recent);
    desk->AddChild(theBar);
    return theBar;
}

MenuBar* TheMenuBar() { return theBar; }

// Only forgets the bar and deletes nothing. TheMenuBar, Receive and the pop-up callbacks then
// behave as if there were no bar.
void ReleaseMenuBar() { theBar = nullptr; }

}  // namespace app
