// The headless cursor: which cursor file was shown last ("" for the arrow) and how many times a
// cursor was shown.
#pragma once
#include <string>

namespace platform {

struct HeadlessCursor {
    std::string shown;
    int count = 0;
};
HeadlessCursor& TheHeadlessCursor();

}  // namespace platform
