/*
 * Turns the fill, gradient and select command lines into step lists for brisalo::RunEditSteps, so
 * each runs as a one-step edit scenario; any other command falls through to RunEditCommand. Each
 * command's argument count is checked before any argv index is read, and a wrong count prints the
 * shared usage text.
 */
#include "tools/brisalo/cmd_select.h"

#include <string>
#include <vector>

#include "tools/brisalo/brisalo_support.h"
#include "tools/brisalo/cmd_edit.h"

namespace {

using brisalo::Fail;
using brisalo::kExitUsage;

const char* const kUsage =
    "usage: brisalo fill IN.vkd X Y RRGGBB TOLERANCE OUT.vkd | "
    "brisalo gradient IN.vkd colours|rainbow|rings X0 Y0 X1 Y1 RRGGBB RRGGBB OUT.vkd | "
    "brisalo select IN.vkd (rect|ellipse X0 Y0 X1 Y1 | polygon X,Y X,Y X,Y... | magic X Y TOLERANCE) OUT.bmp";

// Each of these is a scenario of one step of brisalo edit.
int Fill(const char* const* a, std::FILE* err)
{
    // With "brisalo fill IN X Y RRGGBB TOLERANCE OUT", a[2] is the input and a[7] the output; the
    // tolerance and colour steps come before the fill at (a[3], a[4]).
    return brisalo::RunEditSteps(a[2], a[7], {"tolerance", a[6], "colours", a[5], "FFFFFF", "fill", a[3], a[4]}, err);
}

int Gradient(const char* const* a, std::FILE* err)
{
    // a[3] is the gradient kind, a[4]..a[7] the line and a[8], a[9] the colours, which are set
    // first; a[10] is the output.
    return brisalo::RunEditSteps(a[2], a[10], {"colours", a[8], a[9], "gradient", a[3], a[4], a[5], a[6], a[7]}, err);
}

int Select(int argc, const char* const* a, std::FILE* err)
{
    const std::string shape = a[3];
    std::vector<std::string> steps;
    // A polygon takes every argument between the shape word and the output, so argc 8 gives
    // "polygon" and three points; magic is reordered to set the tolerance before the click.
    if ((shape == "rect" || shape == "ellipse") && argc == 9)
        steps.assign(a + 3, a + 8);
    else if (shape == "polygon" && argc >= 8)
        steps.assign(a + 3, a + argc - 1);
    else if (shape == "magic" && argc == 8)
        steps = {"tolerance", a[6], "magic", a[4], a[5]};
    else
        return Fail(err, kExitUsage, kUsage);
    // The last argument always goes to the mask step, and no output document is passed.
    steps.insert(steps.end(), {"mask", a[argc - 1]});
    return brisalo::RunEditSteps(a[2], nullptr, steps, err);
}

}  // namespace

int RunSelectCommand(int argc, const char* const* argv, std::FILE* out, std::FILE* err)
{
    // A missing command becomes "", which matches none of these and falls through to
    // RunEditCommand.
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "fill")
        return argc == 8 ? Fill(argv, err) : Fail(err, kExitUsage, kUsage);
    if (command == "gradient")
        return argc == 11 ? Gradient(argv, err) : Fail(err, kExitUsage, kUsage);
    if (command == "select")
        return argc >= 8 ? Select(argc, argv, err) : Fail(err, kExitUsage, kUsage);
    return RunEditCommand(argc, argv, out, err);
}
