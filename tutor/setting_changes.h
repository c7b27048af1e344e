// The settings overlay's words: each change a lesson makes to the painting settings, said the way a
// painter would read it beside the lesson's pointer ("Oil paint brush", "Size 12", the colour with
// its swatch, "Paper: paper3.dat", the stylus switches, "New layer", "Blend: Screen").
//
// The player tells whoever watches (g_watchRecord) of every record just before executing it; the
// tutorial box's overlay turns the records into changes with DescribeChange and shows each for two
// seconds.  Nothing here draws.
#pragma once
#include <cstdint>
#include <string>

namespace tutor {

struct SettingChange {
    enum Kind : int { Tool, Size, Strength, Colour, Paper, Stylus, NewLayer, BlendMode } kind = Tool;
    std::string text;
    int32_t tool = 0;       // Tool: the tool identifier (for its icon); 0 when the record names none
    uint32_t colour = 0;    // Colour: the foreground colour value, for the swatch
};

// The change a record makes, or false for records the overlay does not show (strokes, selections,
// captions, damaged records ...).
bool DescribeChange(int code, const uint8_t* payload, uint32_t size, SettingChange* out);

// Called by the player with every record before it executes it (the playing thread).  Default:
// nothing.
extern void (*g_watchRecord)(int code, const uint8_t* payload, uint32_t size);

}  // namespace tutor
