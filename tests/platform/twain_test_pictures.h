// The pictures the test data source delivers, and what their pixels are: the scanner's is 24-bit,
// 61 × 37 (rows padded), red rising to the right and green downward; the camera's is 8-bit with four
// palette colours in 10-pixel squares.  Rows are counted from the top.
#pragma once
#include <cstdint>

namespace twain_test {

constexpr int32_t kScannerWidth = 61, kScannerHeight = 37;
constexpr int32_t kCameraWidth = 40, kCameraHeight = 30;

// 0x00RRGGBB
inline uint32_t ScannerPixel(int32_t x, int32_t y)
{
    return (static_cast<uint32_t>(x * 4) << 16) | (static_cast<uint32_t>(y * 6) << 8) | 200u;
}

constexpr uint32_t kCameraPalette[4] = {0xD03020, 0x20A040, 0x3050E0, 0xF0F0F0};
inline uint32_t CameraPixel(int32_t x, int32_t y) { return kCameraPalette[(x / 10 + y / 10) % 4]; }

}  // namespace twain_test
