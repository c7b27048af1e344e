/*
 * Keeps the registered answer functions in registration order. CommandState asks them in that
 * order and adds kCommandKnown to the first answer that is not zero.
 */
#include "app/command_state.h"

#include <algorithm>
#include <vector>

namespace app {
namespace {

std::vector<CommandStateFn>& Functions()
{
    static std::vector<CommandStateFn> functions;
    return functions;
}

}  // namespace

void AddCommandState(CommandStateFn fn)
{
    // Null functions and repeats are ignored, so a function is asked at most once.
    if (fn && std::find(Functions().begin(), Functions().end(), fn) == Functions().end())
        Functions().push_back(fn);
}

void RemoveCommandState(CommandStateFn fn)
{
    auto& f = Functions();
    // Removes every copy of fn; a function never added leaves the list as it was.
    f.erase(std::remove(f.begin(), f.end(), fn), f.end());
}

unsigned CommandState(int command)
{
    for (CommandStateFn fn : Functions())
        if (unsigned s = fn(command))
            return s | kCommandKnown;
    return 0;
}

}  // namespace app
