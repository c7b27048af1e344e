#include "tutor/paint_link.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "document/document.h"
#include "document/view_mapping.h"
#include "paint/canvas_input.h"
#include "paint/textures.h"
#include "paint/tool_state.h"
#include "tutor/tutor_seam.h"

namespace tutor {
namespace {

// The canvas at the window's origin, 1 : 1: recorded points are document points.
ViewMapping SheetView()
{
    const Document* doc = CurrentDocument();
    const int32_t w = doc ? doc->width : 0, h = doc ? doc->height : 0;
    return ViewMapping{0, 0, w, h, 0, 0, w, h};
}

void Pointer(uint32_t message, uint32_t keyFlags, int32_t x, int32_t y)
{
    const ViewMapping view = SheetView();
    switch (message) {
    case 0x200: paint::CanvasMove(view, keyFlags, x, y); break;
    case 0x201: paint::CanvasPress(view, keyFlags | paint::kKeyLButton, x, y); break;
    case 0x202: paint::CanvasRelease(view, keyFlags, x, y); break;
    case 0x204: paint::CanvasRightPress(view, keyFlags | paint::kKeyRButton, x, y); break;
    case 0x205: paint::CanvasRightRelease(view, keyFlags, x, y); break;
    default: break;
    }
}

void Colours(uint32_t* foreground, uint32_t* background)
{
    *foreground = paint::ForegroundColour();
    *background = paint::BackgroundColour();
}

uint32_t LastToolCommand() { return static_cast<uint32_t>(paint::g_input.activeCommand); }

void PaperName(char name[20])
{
    std::memset(name, 0, 20);
    if (paint::PaperOn())
        std::strncpy(name, paint::PaperName(), 19);
}

int BrushSize() { return static_cast<int>(std::lround(std::min(paint::ToolSize(), 255.0))); }
int Strength() { return paint::g_options.opacity; }

void SetColours(uint32_t foreground, uint32_t background) { paint::SetColours(foreground, background); }
int Dispatch(int command) { return paint::ToolBoxCommand(command); }
void SelectOldTool(int32_t id) { paint::SelectTool(id); }
int LoadPaper(const char* name) { return paint::ChoosePaper(name); }
int LoadPaperNumber(int number) { return paint::ChoosePaperNumber(number); }
void SetBrushSize(double size)
{
    if (size > 0)
        paint::SetToolSize(size);
}
int SetStrength(int strength)
{
    paint::SetToolOpacity(std::min(strength, 255));
    return 1;
}
void Reselect() { paint::SelectTool(paint::CurrentTool()); }
void SetSourcePoint(int32_t x, int32_t y)
{
    paint::g_input.cloneX = x;
    paint::g_input.cloneY = y;
    paint::g_input.cloneOffsetX = paint::g_input.cloneOffsetY = paint::kNoCloneSource;
}
void SourcePoint(int32_t* x, int32_t* y)
{
    *x = paint::g_input.cloneX;
    *y = paint::g_input.cloneY;
}
void SetSourceLayer(Layer* layer) { paint::g_input.cloneLayer = layer; }

}  // namespace

void InstallPaintLink()
{
    TutorSeam& t = g_tutorSeam;
    t.pointer = Pointer;
    t.colours = Colours;
    t.lastToolCommand = LastToolCommand;
    t.paperName = PaperName;
    t.currentTool = paint::CurrentTool;
    t.brushSize = BrushSize;
    t.strength = Strength;
    t.sourcePoint = SourcePoint;
    t.setColours = SetColours;
    t.dispatchCommand = Dispatch;
    t.selectOldTool = SelectOldTool;
    t.loadPaper = LoadPaper;
    t.loadPaperNumber = LoadPaperNumber;
    t.setBrushSize = SetBrushSize;
    t.setStrength = SetStrength;
    t.reselectTool = Reselect;
    t.setSourcePoint = SetSourcePoint;
    t.setSourceLayer = SetSourceLayer;
}

}  // namespace tutor
