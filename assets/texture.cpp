/*
 * Builds wrapping float grids and fills them. Rng supplies seeded numbers that PeriodicNoise,
 * Fractal and Cells turn into Field values. Every Field read or write goes through At, which wraps
 * coordinates modulo the size, so bumps, lines, samples and blurs that cross an edge continue on
 * the opposite side. Fractal sums PeriodicNoise layers through Add, Levels maps the sum to grey,
 * and ToGreyBitmap writes it out. All operations change the field in place except Relief, which
 * returns a new field.
 */
#include "assets/texture.h"

#include <algorithm>
#include <cmath>

namespace assets {

// Xorshift step with shifts 13, 17 and 5. A nonzero state never becomes zero, and the constructor
// replaces a zero seed.
uint32_t Rng::Next()
{
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
}

// Keeps the top 24 bits so the value fits a float mantissa exactly: the result lies in [0, 1), and
// 0xFFFFFFFF gives 16777215/16777216.
float Rng::Unit() { return float(Next() >> 8) / float(1u << 24); }

float Rng::Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

// Four uniforms sum to mean 2 and variance 1/3. Subtracting 2 and scaling by √3 gives deviation 1,
// bounded to about ±3.46.
float Rng::Normal()
{
    float s = 0;
    for (int i = 0; i < 4; ++i)
        s += Unit();
    return (s - 2.f) * 1.7320508f;
}

namespace {

// The second modulo lifts negatives: Wrap(-1, 8) = (-1 + 8) % 8 = 7. Needs n > 0.
int Wrap(int v, int n) { return ((v % n) + n) % n; }

// Shortest signed offset on a ring of length n, in [-n/2, n/2]: d = 7 with n = 10 becomes -3.
float WrapDelta(float d, float n)
{
    d = std::fmod(d, n);
    if (d > n / 2)
        d -= n;
    if (d < -n / 2)
        d += n;
    return d;
}

}  // namespace

Field::Field(int width, int height, float fill) : w_(width), h_(height), v_(size_t(width) * height, fill) {}

float& Field::At(int x, int y) { return v_[size_t(Wrap(y, h_)) * w_ + Wrap(x, w_)]; }

float Field::At(int x, int y) const { return v_[size_t(Wrap(y, h_)) * w_ + Wrap(x, w_)]; }

// Blends four wrapped neighbours. At x = 2.25, column 2 weighs 0.75 and column 3 weighs 0.25. The
// last column blends into column 0.
float Field::Sample(float x, float y) const
{
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - float(x0), fy = y - float(y0);
    float a = At(x0, y0) + (At(x0 + 1, y0) - At(x0, y0)) * fx;
    float b = At(x0, y0 + 1) + (At(x0 + 1, y0 + 1) - At(x0, y0 + 1)) * fx;
    return a + (b - a) * fy;
}

// Each pixel reads other at the proportional position, so the sizes may differ. A 4-wide other
// added to a 16-wide field is sampled every 0.25 and interpolated.
void Field::Add(const Field& other, float weight)
{
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            At(x, y) += weight * other.Sample(float(x) * other.w_ / w_, float(y) * other.h_ / h_);
}

void Field::Multiply(const Field& other)
{
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            At(x, y) *= other.Sample(float(x) * other.w_ / w_, float(y) * other.h_ / h_);
}

void Field::Apply(float (*fn)(float))
{
    for (float& v : v_)
        v = fn(v);
}

// Finds each percentile on a copy with nth_element at index p·size, clamped to the last. With 1000
// values and 0.995 that is index 995. A flat field gives scale 0, so every value becomes lo. With
// lo > hi the mapping inverts and the clamp still holds.
void Field::Levels(float lo, float hi, float lowPercentile, float highPercentile)
{
    std::vector<float> sorted = v_;
    auto pick = [&](float p) {
        size_t i = std::min(sorted.size() - 1, size_t(p * float(sorted.size())));
        std::nth_element(sorted.begin(), sorted.begin() + long(i), sorted.end());
        return sorted[i];
    };
    float a = pick(lowPercentile), b = pick(highPercentile);
    float scale = b > a ? (hi - lo) / (b - a) : 0.f;
    for (float& v : v_)
        v = std::clamp(lo + (v - a) * scale, std::min(lo, hi), std::max(lo, hi));
}

// Three passes, each a horizontal then a vertical running-sum box. The sum starts with the wrapped
// window around 0, then slides by adding the entering pixel and dropping the leaving one. Results
// wait in line because writing back mid-slide would feed blurred values into later sums.
void Field::Blur(int radius)
{
    if (radius <= 0)
        return;
    std::vector<float> line;
    const float n = float(2 * radius + 1);
    for (int pass = 0; pass < 3; ++pass) {
        line.resize(size_t(w_));
        for (int y = 0; y < h_; ++y) {
            float sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += At(i, y);
            for (int x = 0; x < w_; ++x) {
                line[size_t(x)] = sum / n;
                sum += At(x + radius + 1, y) - At(x - radius, y);
            }
            for (int x = 0; x < w_; ++x)
                At(x, y) = line[size_t(x)];
        }
        line.resize(size_t(h_));
        for (int x = 0; x < w_; ++x) {
            float sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += At(x, i);
            for (int y = 0; y < h_; ++y) {
                line[size_t(y)] = sum / n;
                sum += At(x, y + radius + 1) - At(x, y - radius);
            }
            for (int y = 0; y < h_; ++y)
                At(x, y) = line[size_t(y)];
        }
    }
}

// Normalising (dx, dy) keeps the output independent of its length. Central differences wrap.
// Values falling along the direction give positive output.
Field Field::Relief(float dx, float dy) const
{
    Field out(w_, h_);
    float len = std::hypot(dx, dy);
    dx /= len, dy /= len;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float gx = (At(x + 1, y) - At(x - 1, y)) * 0.5f, gy = (At(x, y + 1) - At(x, y - 1)) * 0.5f;
            out.At(x, y) = -(gx * dx + gy * dy);
        }
    return out;
}

// Pixel centres sit at +0.5. The profile (1−d²)² meets zero flat at the rim: the centre gets the
// full height, and halfway out gets 0.5625·height.
void Field::Bump(float cx, float cy, float r, float height)
{
    int x0 = int(std::floor(cx - r)), x1 = int(std::ceil(cx + r));
    int y0 = int(std::floor(cy - r)), y1 = int(std::ceil(cy + r));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) / r;
            if (d < 1.f) {
                float t = 1.f - d * d;
                At(x, y) += height * t * t;
            }
        }
}

// Projects each pixel centre onto the segment with t clamped to 0..1 and measures the distance to
// that point. A zero-length segment uses t = 0 and acts as a dot. The box is padded by r + 1.
void Field::Line(float x0, float y0, float x1, float y1, float r, float height)
{
    float len = std::hypot(x1 - x0, y1 - y0);
    int bx0 = int(std::floor(std::min(x0, x1) - r - 1)), bx1 = int(std::ceil(std::max(x0, x1) + r + 1));
    int by0 = int(std::floor(std::min(y0, y1) - r - 1)), by1 = int(std::ceil(std::max(y0, y1) + r + 1));
    for (int y = by0; y <= by1; ++y)
        for (int x = bx0; x <= bx1; ++x) {
            float px = float(x) + 0.5f - x0, py = float(y) + 0.5f - y0;
            float t = len > 0 ? std::clamp((px * (x1 - x0) + py * (y1 - y0)) / (len * len), 0.f, 1.f) : 0.f;
            float d = std::hypot(px - t * (x1 - x0), py - t * (y1 - y0)) / r;
            if (d < 1.f) {
                // the ends of a fibre thin out rather than stopping square
                float end = std::min(1.f, std::min(t, 1.f - t) * len / (3.f * r) + 0.15f);
                float s = 1.f - d * d;
                At(x, y) += height * s * end;
            }
        }
}

Bitmap* Field::ToGreyBitmap() const
{
    // Returns nullptr when the bitmap cannot be made.
    Bitmap* b = NewRGBPic(w_, h_);
    if (!b)
        return nullptr;
    for (int y = 0; y < h_; ++y) {
        uint8_t* row = PicRow(b, y);
        for (int x = 0; x < w_; ++x) {
            uint8_t g = uint8_t(std::clamp(At(x, y), 0.f, 255.f) + 0.5f);
            row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = g;
        }
    }
    return b;
}

// Draws period·periodY random unit gradients. Wrapping the lattice index in grad makes the last
// cell continue into cell 0, so the field tiles.
Field PeriodicNoise(int width, int height, int period, uint32_t seed, int periodY)
{
    if (periodY <= 0)
        periodY = period;
    Rng rng(seed);
    std::vector<float> gx(size_t(period) * periodY), gy(gx.size());
    for (size_t i = 0; i < gx.size(); ++i) {
        float a = rng.Unit() * 6.2831853f;
        gx[i] = std::cos(a), gy[i] = std::sin(a);
    }
    auto grad = [&](int ix, int iy, float fx, float fy) {
        size_t i = size_t(Wrap(iy, periodY)) * period + size_t(Wrap(ix, period));
        return gx[i] * fx + gy[i] * fy;
    };
    // Quintic fade with zero first and second slope at 0 and 1, so cell borders do not show.
    auto fade = [](float t) { return t * t * t * (t * (t * 6 - 15) + 10); };
    Field f(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // With width 256 and period 8, each cell spans 32 pixels and x = 0 maps to u =
            // 0.015625.
            float u = (float(x) + 0.5f) * float(period) / float(width);
            float v = (float(y) + 0.5f) * float(periodY) / float(height);
            int ix = int(std::floor(u)), iy = int(std::floor(v));
            float fx = u - float(ix), fy = v - float(iy);
            float a = grad(ix, iy, fx, fy), b = grad(ix + 1, iy, fx - 1, fy);
            float c = grad(ix, iy + 1, fx, fy - 1), d = grad(ix + 1, iy + 1, fx - 1, fy - 1);
            float sx = fade(fx), sy = fade(fy);
            float top = a + (b - a) * sx, bottom = c + (d - c) * sx;
            // The factor 1.4 stretches the corner-gradient blend to roughly -1..1.
            f.At(x, y) = (top + (bottom - top) * sy) * 1.4f;
        }
    return f;
}

// Octave o uses period << o and seed + o·7919, so the layers differ. Weights run 1, gain, gain²,
// and so on; gain 0.5 gives 1, 0.5, 0.25. Octaves ≤ 0 leave zeros.
Field Fractal(int width, int height, int period, int octaves, float gain, uint32_t seed, int periodY)
{
    if (periodY <= 0)
        periodY = period;
    Field f(width, height);
    float weight = 1.f;
    for (int o = 0; o < octaves; ++o) {
        Field layer = PeriodicNoise(width, height, period << o, seed + uint32_t(o) * 7919u, periodY << o);
        f.Add(layer, weight);
        weight *= gain;
    }
    return f;
}

Field Cells(int width, int height, int count, uint32_t seed, bool second)
{
    Rng rng(seed);
    std::vector<float> px(static_cast<size_t>(count)), py(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        px[size_t(i)] = rng.Unit() * float(width), py[size_t(i)] = rng.Unit() * float(height);
    // points sorted into a coarse grid, so each pixel looks only at its neighbourhood
    const float cellSide = std::sqrt(float(width) * float(height) / float(std::max(count, 1))) * 1.5f;
    const int gw = std::max(1, int(float(width) / cellSide)), gh = std::max(1, int(float(height) / cellSide));
    std::vector<std::vector<int>> grid(size_t(gw) * gh);
    for (int i = 0; i < count; ++i) {
        int cx = std::min(gw - 1, int(px[size_t(i)] * float(gw) / float(width)));
        int cy = std::min(gh - 1, int(py[size_t(i)] * float(gh) / float(height)));
        grid[size_t(cy) * gw + cx].push_back(i);
    }
    Field f(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int cx = int(float(x) * float(gw) / float(width)), cy = int(float(y) * float(gh) / float(height));
            float d1 = 1e9f, d2 = 1e9f;
            for (int oy = -2; oy <= 2; ++oy)
                for (int ox = -2; ox <= 2; ++ox) {
                    // With gw = 3 only ox −1..1 pass; with gw = 4 only −2..1 pass.
                    if ((gw < 5 && (ox < -gw / 2 || ox > (gw - 1) / 2)) || (gh < 5 && (oy < -gh / 2 || oy > (gh - 1) / 2)))
                        continue;  // a small grid would visit the same cell twice
                    for (int i : grid[size_t(Wrap(cy + oy, gh)) * gw + Wrap(cx + ox, gw)]) {
                        float dx = WrapDelta(float(x) + 0.5f - px[size_t(i)], float(width));
                        float dy = WrapDelta(float(y) + 0.5f - py[size_t(i)], float(height));
                        float d = std::hypot(dx, dy);
                        if (d < d1)
                            d2 = d1, d1 = d;
                        else if (d < d2)
                            d2 = d;
                    }
                }
            // d2 − d1 falls to 0 on the borders between cells.
            f.At(x, y) = second ? d2 - d1 : d1;
        }
    return f;
}

}  // namespace assets
