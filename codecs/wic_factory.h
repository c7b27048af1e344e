// The Windows Imaging Component's factory, made once for the program's thread.
#pragma once
#include <windows.h>
#include <wincodec.h>

namespace codecs {

// The factory, starting COM for the thread when it is not running yet; null when the component is
// missing.  Borrowed: the caller does not release it.
IWICImagingFactory* WicFactory();
// Releases the factory (and COM, when WicFactory started it).
void ReleaseWicFactory();

}  // namespace codecs
