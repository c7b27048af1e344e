// What the platform's codecs need around them: on Windows the imaging component is started for the
// thread (and stopped again); the native libraries need nothing.  Also the temporary files through
// which pictures travel between the program and the coders.
#pragma once
#include <string>

namespace codecs {

bool StartPlatformCodecs(void* window);
void StopPlatformCodecs();

// A new, empty file in the system's temporary folder named from the prefix (up to three characters)
// and a number, as GetTempFileName makes them: with unique 0 a fresh number each time and the file
// created, otherwise that number and no file made.  Empty when no name could be had.
std::string TempFileName(const char* prefix, unsigned unique);

}  // namespace codecs
