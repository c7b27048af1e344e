/*
 * Turns one lesson record into a SettingChange: a kind, the words to show and, for tools and
 * colours, the tool identifier or colour value. DescribeChange refuses payloads shorter than the
 * code's fixed size and codes it does not show, and it fills *out only on success. g_watchRecord
 * starts as a function that does nothing.
 */
#include "tutor/setting_changes.h"

#include <cstdio>

#include "document/layer.h"
#include "paint/tool_table.h"
#include "tutor/tutor_format.h"

namespace tutor {
namespace {

void NoWatch(int, const uint8_t*, uint32_t) {}

std::string Switch(const char* name, bool on) { return std::string(name) + (on ? " on" : " off"); }

}  // namespace

void (*g_watchRecord)(int code, const uint8_t* payload, uint32_t size) = NoWatch;

bool DescribeChange(int code, const uint8_t* d, uint32_t size, SettingChange* out)
{
    const int fixed = FixedPayloadSize(code);
    if (!d || fixed < 0 || size < static_cast<uint32_t>(fixed))
        return false;
    SettingChange c;
    switch (code) {
    case kRecToolCommand:
    case kOldTool: {
        // In a tool-command record only the low 16 bits are the command, which is looked up as a
        // tool button to find its tool; an old tool record holds the tool itself in all 32 bits.
        const int command = static_cast<int>(Get32(d) & (code == kOldTool ? 0xFFFFFFFFu : 0xFFFFu));
        const paint::ToolButton* button = code == kRecToolCommand ? paint::FindToolButton(command) : nullptr;
        const int32_t tool = button ? button->tool : command;
        const paint::ToolInfo* info = paint::FindTool(tool);
        if (!info || !info->name)
            return false;   // shape modes and option commands are no tools of their own
        c.kind = SettingChange::Tool;
        c.tool = tool;
        c.text = info->name;
        break;
    }
    case kRecBrushSize:
        if (d[0] >= 32)
            return false;   // the player does not apply it
        c.kind = SettingChange::Size;
        c.text = "Size " + std::to_string(d[0]);
        break;
    case kRecPreset: {
        c.kind = SettingChange::Size;
        char text[40];
        std::snprintf(text, sizeof text, "Preset, size %.0f", GetF64(d));
        c.text = text;
        break;
    }
    case kRecStrength:
        c.kind = SettingChange::Strength;
        // The byte maps to a rounded percentage: 128 gives (12800 + 127) / 255 = 50, and 255 gives
        // 100.
        c.text = "Strength " + std::to_string((d[0] * 100 + 127) / 255) + " %";
        break;
    case kRecColours:
    case kOldColours: {
        c.kind = SettingChange::Colour;
        // Only the low 24 bits are kept and printed as six hex digits.
        c.colour = Get32(d) & 0xFFFFFF;
        char text[16];
        std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(c.colour));
        c.text = text;
        break;
    }
    case kRecPaper: {
        char name[kPaperNameSize];
        GetText(d, kPaperNameSize, name);
        c.kind = SettingChange::Paper;
        // An empty paper name reads as "No paper".
        c.text = name[0] ? std::string("Paper: ") + name : "No paper";
        break;
    }
    case kRecStylusSwitches: {
        const uint32_t bits = Get32(d);
        c.kind = SettingChange::Stylus;
        c.text = "Stylus: " + Switch("size", bits & 1) + ", " + Switch("opacity", bits & 2) + ", " +
                 Switch("colour", bits & 4);
        break;
    }
    case kRecNewLayer:
        c.kind = SettingChange::NewLayer;
        c.text = "New layer";
        break;
    case kRecBlendMode:
        // An index past the name table is refused, so the lookup stays in range.
        if (d[0] >= kBlendModeCount)
            return false;
        c.kind = SettingChange::BlendMode;
        c.text = std::string("Blend: ") + kBlendModeNames[d[0]];
        break;
    default:
        return false;
    }
    *out = c;
    return true;
}

}  // namespace tutor
