#include "platform/tablet.h"

namespace platform {

// Headless runs have no tablet; tests that need one install a driver of their own.
const TabletDriver* SystemTablet() { return nullptr; }

}  // namespace platform
