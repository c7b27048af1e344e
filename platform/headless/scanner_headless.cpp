#include "platform/scanner.h"

namespace platform {

// Headless runs have no scanner; tests that need one install a driver of their own.
const ScannerDriver* SystemScanner() { return nullptr; }

}  // namespace platform
