#include "platform/cursors.h"

namespace platform {
namespace {
std::string g_shown;
}  // namespace

// Without a screen there is nothing to show; the choice is remembered for the tests.
void ShowCursorFile(const std::string& path) { g_shown = path; }
const std::string& ShownCursorFile() { return g_shown; }

}  // namespace platform
