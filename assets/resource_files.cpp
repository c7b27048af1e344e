/*
 * Writes pictures as 8-bit palette BMP files and as icon files with alpha. SaveIndexedBmp turns
 * the canvas into bytes, builds a palette of up to 256 colours by median cut, dithers each pixel
 * to its nearest entry by error diffusion, then emits the header, the palette and the rows.
 * SaveIcon builds one 32-bit DIB per image, with alpha and an AND mask, then a directory that
 * points at each DIB. Both hand their bytes to WriteFile, which creates the folder first and
 * reports success only when SafeFile opens and commits.
 */
#include "assets/resource_files.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>

#include "platform/safefile/safe_file.h"
#include "raster/little_endian.h"

namespace assets {
namespace {

using little_endian::Put16;
using little_endian::Put32;

using Bytes = std::vector<uint8_t>;

struct Colour8 {
    uint8_t r, g, b;
};

// Each channel is clamped to 0..1 and rounded: 0.5 gives 127.5 + 0.5 = 128.
Colour8 ToBytes(RGB c)
{
    auto byte = [](float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

// Median cut: split the box with the widest channel range at its median until there are 256.
std::vector<Colour8> MakePalette(const std::vector<Colour8>& pixels)
{
    // A half-open range of px; the splits reorder px so that each box's colours stay contiguous.
    struct Box {
        size_t begin, end;
    };
    std::vector<Colour8> px = pixels;
    std::vector<Box> boxes{{0, px.size()}};
    // Returns the largest max-minus-min over the three channels and sets channel to it; on a tie
    // the strict comparison keeps the earlier channel.
    auto widest = [&](const Box& b, int& channel) {
        int best = -1;
        for (int ch = 0; ch < 3; ++ch) {
            uint8_t lo = 255, hi = 0;
            for (size_t i = b.begin; i < b.end; ++i) {
                const uint8_t v = ch == 0 ? px[i].r : ch == 1 ? px[i].g : px[i].b;
                lo = std::min(lo, v), hi = std::max(hi, v);
            }
            if (hi - lo > best)
                best = hi - lo, channel = ch;
        }
        return best;
    };
    // Boxes of one pixel, or of one repeated colour, have range 0 and are never picked, so an
    // image with few colours ends with fewer than 256 boxes.
    while (boxes.size() < 256) {
        size_t pick = boxes.size();
        int pickRange = 0, pickChannel = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            int ch = 0;
            const int range = boxes[i].end - boxes[i].begin > 1 ? widest(boxes[i], ch) : 0;
            if (range > pickRange)
                pick = i, pickRange = range, pickChannel = ch;
        }
        if (pick == boxes.size())
            break;  // every box holds one colour
        Box& b = boxes[pick];
        // Splits by count at the middle: a box 0..10 becomes 0..5 and 5..10. nth_element puts the
        // median along the chosen channel at mid, with no larger value before it.
        const size_t mid = b.begin + (b.end - b.begin) / 2;
        std::nth_element(px.begin() + b.begin, px.begin() + mid, px.begin() + b.end,
                         [ch = pickChannel](const Colour8& x, const Colour8& y) {
                             return ch == 0 ? x.r < y.r : ch == 1 ? x.g < y.g : x.b < y.b;
                         });
        const Box upper{mid, b.end};
        // b refers into boxes, so it is shortened before push_back, which may reallocate and leave
        // b dangling.
        b.end = mid;
        boxes.push_back(upper);
    }
    std::vector<Colour8> palette;
    for (const Box& b : boxes) {
        uint64_t r = 0, g = 0, bl = 0;
        for (size_t i = b.begin; i < b.end; ++i)
            r += px[i].r, g += px[i].g, bl += px[i].b;
        // Each palette colour is the truncated mean of its box; the max with 1 only matters for an
        // empty box.
        const uint64_t n = std::max<uint64_t>(1, b.end - b.begin);
        palette.push_back({uint8_t(r / n), uint8_t(g / n), uint8_t(bl / n)});
    }
    return palette;
}

int Nearest(const std::vector<Colour8>& palette, float r, float g, float b)
{
    int best = 0;
    float bestDistance = 1e30f;
    for (size_t i = 0; i < palette.size(); ++i) {
        const float dr = palette[i].r - r, dg = palette[i].g - g, db = palette[i].b - b;
        // Squared channel differences weighted 0.3, 0.59 and 0.11, so green counts most; on a tie
        // the lower index wins.
        const float d = dr * dr * 0.3f + dg * dg * 0.59f + db * db * 0.11f;
        if (d < bestDistance)
            bestDistance = d, best = int(i);
    }
    return best;
}

bool WriteFile(const std::string& path, const Bytes& bytes)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    SafeFile out;
    if (!out.Open(path.c_str()))
        return false;
    out.Write(bytes.data(), bytes.size());
    return out.Commit();
}

}  // namespace

bool SaveIndexedBmp(const Canvas& canvas, const std::string& path)
{
    const int w = canvas.width(), h = canvas.height();
    if (w <= 0 || h <= 0)
        return false;
    std::vector<Colour8> pixels;
    pixels.reserve(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels.push_back(ToBytes(canvas.Get(x, y)));
    std::vector<Colour8> palette = MakePalette(pixels);
    // Padded with black so the file always holds the 256 entries that the header declares.
    palette.resize(256, Colour8{0, 0, 0});

    // Floyd-Steinberg error diffusion, top to bottom, into rows kept top-down until written.
    const uint32_t stride = (uint32_t(w) + 3) & ~3u;
    // Indices are stored top-down with padded rows. The stride rounds the width up to 4 bytes, as
    // BMP rows require: w = 10 gives 12.
    std::vector<uint8_t> index(size_t(stride) * h, 0);
    // Two error rows of w + 2 cells, swapped by the parity of y. The spare cell at each end takes
    // the spill at x - 1 and x + 1 without bounds checks.
    std::vector<std::array<float, 3>> error(size_t(w + 2) * 2, {0, 0, 0});
    for (int y = 0; y < h; ++y) {
        std::array<float, 3>* cur = &error[size_t(y % 2) * (w + 2) + 1];
        std::array<float, 3>* next = &error[size_t((y + 1) % 2) * (w + 2) + 1];
        // The next row still holds the errors of the row two above, so it is cleared, spare cells
        // included, before this row spreads into it.
        std::fill(next - 1, next + w + 1, std::array<float, 3>{0, 0, 0});
        for (int x = 0; x < w; ++x) {
            const Colour8 p = pixels[size_t(y) * w + x];
            // Carried error can leave 0..255, so it is clamped before matching. The new error is
            // measured from the clamped value.
            const float r = std::clamp(p.r + cur[x][0], 0.f, 255.f), g = std::clamp(p.g + cur[x][1], 0.f, 255.f),
                        b = std::clamp(p.b + cur[x][2], 0.f, 255.f);
            const int i = Nearest(palette, r, g, b);
            index[size_t(y) * stride + x] = uint8_t(i);
            const float e[3] = {r - palette[i].r, g - palette[i].g, b - palette[i].b};
            for (int ch = 0; ch < 3; ++ch) {
                // Weights 7, 3, 5 and 1 sixteenths add up to the whole error: an error of 16
                // spreads as 7, 3, 5 and 1.
                cur[x + 1][ch] += e[ch] * 7 / 16;
                next[x - 1][ch] += e[ch] * 3 / 16;
                next[x][ch] += e[ch] * 5 / 16;
                next[x + 1][ch] += e[ch] * 1 / 16;
            }
        }
    }

    const uint32_t imageSize = stride * uint32_t(h);
    // A 14-byte file header, a 40-byte info header and 256 four-byte palette entries: 1078 bytes.
    const uint32_t offset = 14 + 40 + 256 * 4;
    Bytes file;
    file.reserve(offset + imageSize);
    file.push_back('B'), file.push_back('M');
    Put32(file, offset + imageSize);
    Put32(file, 0);
    Put32(file, offset);
    Put32(file, 40);
    Put32(file, uint32_t(w));
    Put32(file, uint32_t(h));
    Put16(file, 1);
    Put16(file, 8);
    Put32(file, 0);  // BI_RGB
    Put32(file, imageSize);
    // 2835 pixels per metre, about 72 dpi. Then 256 colours used, 0 marked important.
    Put32(file, 2835), Put32(file, 2835);
    Put32(file, 256), Put32(file, 0);
    for (const Colour8& c : palette)
        file.push_back(c.b), file.push_back(c.g), file.push_back(c.r), file.push_back(0);
    // A positive height means bottom-up rows, so the top-down indices are written last row first.
    for (int y = h - 1; y >= 0; --y)
        file.insert(file.end(), index.begin() + ptrdiff_t(size_t(y) * stride),
                    index.begin() + ptrdiff_t(size_t(y + 1) * stride));
    return WriteFile(path, file);
}

bool SaveIcon(const std::vector<IconImage>& images, const std::string& path)
{
    std::vector<Bytes> dibs;
    for (const IconImage& im : images) {
        const int w = im.canvas->width(), h = im.canvas->height();
        // Dimensions over 256 cannot go in the directory's one-byte fields. A single bad image
        // fails the whole call before anything is written.
        if (w <= 0 || h <= 0 || w > 256 || h > 256 || im.coverage->size() != size_t(w) * h)
            return false;
        Bytes d;
        // One bit per pixel, rounded up to 32-bit words: w = 24 gives 4 bytes, w = 48 gives 8.
        const uint32_t maskStride = ((uint32_t(w) + 31) / 32) * 4;
        Put32(d, 40);
        Put32(d, uint32_t(w));
        Put32(d, uint32_t(h) * 2);  // colour rows and mask rows
        Put16(d, 1);
        Put16(d, 32);
        Put32(d, 0);
        Put32(d, uint32_t(w) * h * 4 + maskStride * h);
        Put32(d, 0), Put32(d, 0), Put32(d, 0), Put32(d, 0);
        for (int y = h - 1; y >= 0; --y)
            for (int x = 0; x < w; ++x) {
                const Colour8 c = ToBytes(im.canvas->Get(x, y));
                // Coverage becomes the alpha byte of each BGRA pixel.
                const float a = std::clamp((*im.coverage)[size_t(y) * w + x], 0.f, 1.f);
                d.push_back(c.b), d.push_back(c.g), d.push_back(c.r), d.push_back(uint8_t(a * 255.f + 0.5f));
            }
        // The AND mask, for systems that ignore alpha: a pixel is see-through below half coverage.
        for (int y = h - 1; y >= 0; --y) {
            Bytes row(maskStride, 0);
            for (int x = 0; x < w; ++x)
                if ((*im.coverage)[size_t(y) * w + x] < 0.5f)
                    row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
            d.insert(d.end(), row.begin(), row.end());
        }
        dibs.push_back(std::move(d));
    }
    Bytes file;
    // Icon directory header: reserved 0, type, then the image count.
    Put16(file, 0);
    Put16(file, 1);  // icon
    Put16(file, uint16_t(dibs.size()));
    // Image data starts after the 6-byte header and the 16-byte entries, each entry's offset
    // advanced by the previous DIB's size: with two images the first starts at 38.
    uint32_t offset = 6 + 16 * uint32_t(dibs.size());
    for (size_t i = 0; i < dibs.size(); ++i) {
        const int w = images[i].canvas->width(), h = images[i].canvas->height();
        file.push_back(uint8_t(w & 0xFF)), file.push_back(uint8_t(h & 0xFF));  // 256 is stored as 0
        file.push_back(0), file.push_back(0);
        Put16(file, 1);
        Put16(file, 32);
        Put32(file, uint32_t(dibs[i].size()));
        Put32(file, offset);
        offset += uint32_t(dibs[i].size());
    }
    for (const Bytes& d : dibs)
        file.insert(file.end(), d.begin(), d.end());
    return WriteFile(path, file);
}

}  // namespace assets
