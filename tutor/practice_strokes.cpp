/*
 * Rebuilds a lesson's strokes by walking its chain records in order, following settings the way
 * the player applies them. Settings records update an InForce state. A left-button press opens a
 * LessonStroke stamped with that state, and moves and the release add points. The release, a later
 * press or the end of the chain closes it. After the walk, if any caption carried the practice
 * mark, only strokes pressed after a marked caption stay practicable. StrokeWidth and PathLength
 * give a stroke's tip diameter and path length.
 */
#include "tutor/practice_strokes.h"

#include <cmath>

#include "chainstore/chainstore.h"
#include "paint/tips.h"
#include "paint/tool_table.h"
#include "tutor/captions.h"
#include "tutor/session.h"
#include "tutor/tutor_format.h"

namespace tutor {
namespace {

// The size the painting engine starts with, for lessons that never set one.
constexpr double kStartingSize = 10.0;

// The settings a lesson has put in force so far.
struct InForce {
    // 0 until a tool command or older tool record sets one; a stroke pressed under 0 is never
    // practicable.
    int32_t tool = 0;
    // Cleared only by a shape-mode command other than free hand.
    bool freeHand = true;
    // 0 means no size was set; StrokeWidth then falls back to kStartingSize.
    double size = 0;
    uint32_t colour = 0;
    std::string paper;
    bool stylus = false;
    // Full pressure, used for every point while no stylus is in use.
    int pressure = 255;
};

void ToolCommand(InForce& s, int command)
{
    // Shape-mode commands switch between free hand and a shape without changing the tool; only
    // kCmdShapeFree turns free hand back on.
    if (command >= paint::kCmdShapeFree && command <= paint::kCmdShapeTriangle) {
        s.freeHand = command == paint::kCmdShapeFree;
        return;
    }
    // A command found in neither the live table nor the older one leaves the tool as it was.
    if (const paint::ToolButton* button = paint::FindToolButton(command))
        s.tool = button->tool;
    else if (paint::IsLegacyTool(command))
        s.tool = command;   // the player selects it through the older table
}

// A recorded position: the signed 16-bit halves of the window message's word.
StrokePoint PointAt(uint32_t position, int pressure)
{
    return StrokePoint{PositionX(position), PositionY(position), pressure};
}

void AddPoint(LessonStroke& stroke, const StrokePoint& p)
{
    if (!stroke.points.empty()) {
        StrokePoint& last = stroke.points.back();
        if (last.x == p.x && last.y == p.y) {
            // The same place again (a release where the last move ended): keep the later pressure.
            last.pressure = p.pressure;
            return;
        }
    }
    stroke.points.push_back(p);
}

uint32_t PayloadSize(unsigned char* block)
{
    // The block size counts 6 bytes that are not payload; a smaller size reads as an empty
    // payload, which the fixed-size check below then skips.
    const uint32_t size = PT_GetDataBlockSize(block);
    return size >= 6 ? size - 6 : 0;
}

}  // namespace

double StrokeWidth(double size)
{
    // !(size > 0) also catches NaN, so zero, negative and NaN sizes all use kStartingSize.
    if (!(size > 0))
        size = kStartingSize;
    // Diameter of the tip the engine picks for the size, floored at 1 so the tiniest tip still has
    // width.
    return std::max(1.0, 2.0 * paint::HeadRadius(paint::HeadIndexForSize(size)));
}

double PathLength(const std::vector<StrokePoint>& points)
{
    double length = 0;
    // Sums the straight segments between successive points; fewer than two points give 0.
    for (size_t i = 1; i < points.size(); ++i)
        length += std::hypot(double(points[i].x) - points[i - 1].x, double(points[i].y) - points[i - 1].y);
    return length;
}

std::vector<LessonStroke> ExtractStrokes(unsigned char* chain)
{
    std::vector<LessonStroke> strokes;
    if (!chain)
        return strokes;
    InForce s;
    // Always points at strokes.back(): every push_back is preceded by release(), so growing the
    // vector never leaves it pointing at a moved element.
    LessonStroke* open = nullptr;   // the stroke whose button is down
    uint32_t presses = 0;
    // "practice here": whether the lesson has such captions, and whether the strokes now are marked
    bool marked = false, here = false;
    // One entry per stroke, parallel to strokes: whether the last caption before its press was
    // marked.
    std::vector<bool> markedHere;
    auto release = [&](unsigned char* next) {
        if (open) {
            // Offset of the record after the stroke, or 0 when the chain ends with the button
            // still down.
            open->endOffset = next ? OffsetOf(chain, next) : 0;
            open = nullptr;
        }
    };
    for (unsigned char* b = PT_GetFstBlk(chain); b; b = PT_GetNxtBlk(chain, b)) {
        const int code = PT_GetDataTypeFromBlk(b);
        const uint8_t* d = PT_GetDataFromBlk(b);
        const uint32_t size = PayloadSize(b);
        // Negative when the record type has no known fixed size; such blocks are passed over along
        // with short ones.
        const int fixed = FixedPayloadSize(code);
        if (!d || fixed < 0 || size < static_cast<uint32_t>(fixed))
            continue;   // the player skips it too
        uint32_t message = 0, position = 0;
        bool pointer = false;
        switch (code) {
        case kRecPointer:
            message = Get32(d);
            position = Get32(d + 4);
            pointer = true;
            break;
        case kOldPointer:
            message = Get32(d);
            // The older pointer record keeps the position 8 bytes in, not 4.
            position = Get32(d + 8);
            pointer = true;
            break;
        case kRecPressure:
            // A pressure record alone means a stylus, and marks the open stroke as drawn with one
            // even if it began without.
            s.stylus = true;
            s.pressure = d[0];
            if (open)
                open->stylus = true;
            break;
        case kRecStylusInUse:
            s.stylus = d[0] != 0;
            // Turning the stylus off puts pressure back to 255 for the points that follow.
            if (!s.stylus)
                s.pressure = 255;
            break;
        case kRecPreset: {
            const double first = GetF64(d);
            // Only a finite first value strictly between 0 and 1000 is taken, rounded: 12.6
            // becomes 13.
            if (std::isfinite(first) && first > 0 && first < 1000)
                s.size = std::round(first);
            break;
        }
        case kRecBrushSize:
            // As the player does, sizes of 32 or more are skipped.
            if (d[0] < 32)
                s.size = d[0];
            break;
        case kOldBrushSize: {
            const double value = GetF64(d);
            if (value >= 0.0 && value < 32.0)
                s.size = value;
            break;
        }
        case kRecColours:
        case kOldColours:
            s.colour = Get32(d);
            break;
        case kRecToolCommand:
            // Only the low 16 bits carry the command.
            ToolCommand(s, static_cast<int>(Get32(d) & 0xFFFF));
            break;
        case kOldTool:
            s.tool = GetI32(d);
            break;
        case kRecPaper: {
            char name[kPaperNameSize];
            GetText(d, kPaperNameSize, name);
            s.paper = name;
            break;
        }
        case kOldPaper: {
            // The older paper index is reduced modulo 16 and named by its number: 18 gives "paper
            // 2".
            const int n = GetI32(d) % 16;
            s.paper = "paper " + std::to_string(n);
            break;
        }
        case kRecCaption: {
            Caption caption;
            if (ReadCaption(d, size, &caption)) {
                // Each readable caption decides for the strokes after it; marked remembers whether
                // any caption carried the mark.
                here = (caption.flags & kCaptionPractice) != 0;
                marked = marked || here;
            }
            break;
        }
        default:
            break;
        }
        if (!pointer)
            continue;
        // Points take the last pressure only while the stylus is in use, else 255.
        const int pressure = s.stylus ? s.pressure : 255;
        if (message == kMsgLeftDown) {
            release(b);   // a second press without a release ends the first stroke here
            LessonStroke stroke;
            // Every press is numbered, practicable or not, so numbers match the player's count of
            // presses.
            stroke.number = ++presses;
            stroke.pressOffset = OffsetOf(chain, b);
            stroke.tool = s.tool;
            stroke.freeHand = s.freeHand;
            stroke.size = s.size;
            stroke.colour = s.colour;
            stroke.paper = s.paper;
            stroke.stylus = s.stylus;
            // Practicable needs a set tool that paints, used free hand; the captions may narrow
            // this below.
            stroke.practicable = stroke.tool != 0 && paint::IsPaintingTool(stroke.tool) &&
                                 stroke.freeHand;
            stroke.points.push_back(PointAt(position, pressure));
            strokes.push_back(std::move(stroke));
            markedHere.push_back(here);
            open = &strokes.back();
        } else if (open && (message == kMsgMove || message == kMsgLeftUp)) {
            AddPoint(*open, PointAt(position, pressure));
            if (message == kMsgLeftUp)
                release(PT_GetNxtBlk(chain, b));
        }
    }
    // Only when some caption carried the mark do unmarked strokes drop out; otherwise the captions
    // change nothing.
    if (marked)
        for (size_t i = 0; i < strokes.size(); ++i)
            strokes[i].practicable = strokes[i].practicable && markedHere[i];
    return strokes;
}

}  // namespace tutor
