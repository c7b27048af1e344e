/*
 * Keeps the tool options as file-scope values that start at the same defaults ResetSelectOptions
 * restores; setters ignore or clamp values outside their ranges.
 */
#include "select/select_options.h"

#include <algorithm>

#include "document/tutorial_hooks.h"
#include "select/coverage_mask.h"

namespace {

int combineMode = kCombineReplace;
bool antialias = true;
int tolerance = kDefaultTolerance;
int fillKind = kFillBucket;

}  // namespace

int SelectionCombineMode() { return combineMode; }

void SetSelectionCombineMode(int mode)
{
    if (mode == kCombineReplace || mode == kCombineAdd || mode == kCombineSubtract)
        combineMode = mode;
}

bool SelectionAntialias() { return antialias; }
void SetSelectionAntialias(bool on) { antialias = on; }

int Tolerance() { return tolerance; }

void SetTolerance(int value)
{
    value = std::clamp(value, 0, 255);
    // Only an actual change is recorded: asking for 300 while at 255 clamps to 255 and records
    // nothing.
    if (value == tolerance)
        return;
    tolerance = value;
    g_tutorialHooks.magicTolerance(static_cast<uint32_t>(value));
}

int CurrentFillKind() { return fillKind; }

int SetFillKindFromCommand(int command)
{
    // Command 50019 gives kind 2; commands outside the four leave the stored kind unchanged.
    const int kind = command - kFirstFillCommand;
    if (kind < 0 || kind >= kFillKindCount)
        return 0;
    fillKind = kind;
    return 1;
}

int32_t FillKindTool(int kind)
{
    static const int32_t tools[kFillKindCount] = {206, 210, 237, 236};
    // Out-of-range kinds are clamped onto the table's ends, so −1 reads the first entry.
    return tools[std::clamp(kind, 0, kFillKindCount - 1)];
}

void ResetSelectOptions()
{
    combineMode = kCombineReplace;
    antialias = true;
    tolerance = kDefaultTolerance;
    fillKind = kFillBucket;
}
