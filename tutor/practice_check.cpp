#include "tutor/practice_check.h"

#include <algorithm>
#include <cmath>

namespace tutor {
namespace {

struct Sample {
    double x, y, pressure;
};

// What each strictness forgives.  The tolerance is a share of the brush width with a floor in
// pixels: a one-pixel pencil line cannot be retraced to the pixel with a mouse.
struct Limits {
    double widthShare;    // mean distance allowed, as a share of the brush width
    double floor;         // ... but never less than this many pixels
    double worstFactor;   // the largest distance allowed, in tolerances
    double minCosine;     // mean agreement of the headings
    double lengthShare;   // length may differ by this share (plus half a tolerance)
    double pressure;      // mean difference of the pressure profiles, 0..1
};

constexpr Limits kLimits[] = {
    {1.0, 8.0, 2.5, 0.2, 0.35, 0.35},   // relaxed
    {0.6, 5.0, 2.0, 0.5, 0.25, 0.25},   // normal
    {0.3, 3.0, 1.5, 0.75, 0.12, 0.15},  // exact
};

double Dist(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

// Samples at n equal steps of arc length from the first point to the last (all at the first point
// for a path without length).
std::vector<Sample> Resample(const std::vector<StrokePoint>& pts, int n)
{
    std::vector<Sample> out;
    out.reserve(n);
    const double total = PathLength(pts);
    if (pts.size() < 2 || total <= 0) {
        const StrokePoint& p = pts.front();
        out.assign(n, Sample{double(p.x), double(p.y), double(p.pressure)});
        return out;
    }
    size_t seg = 1;
    double before = 0;   // length of the path up to pts[seg - 1]
    for (int i = 0; i < n; ++i) {
        const double at = total * i / (n - 1);
        for (;;) {
            const double len = Dist(pts[seg - 1].x, pts[seg - 1].y, pts[seg].x, pts[seg].y);
            if (before + len >= at || seg + 1 == pts.size()) {
                const double t = len > 0 ? std::clamp((at - before) / len, 0.0, 1.0) : 1.0;
                const StrokePoint& a = pts[seg - 1];
                const StrokePoint& b = pts[seg];
                out.push_back(Sample{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                                     a.pressure + (b.pressure - a.pressure) * t});
                break;
            }
            before += len;
            ++seg;
        }
    }
    return out;
}

// Distance of a point from a path (its segments, or its one point).
double DistanceToPath(double x, double y, const std::vector<StrokePoint>& path)
{
    if (path.size() == 1)
        return Dist(x, y, path[0].x, path[0].y);
    double best = INFINITY;
    for (size_t i = 1; i < path.size(); ++i) {
        const double ax = path[i - 1].x, ay = path[i - 1].y;
        const double dx = path[i].x - ax, dy = path[i].y - ay;
        const double len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, Dist(x, y, ax + dx * t, ay + dy * t));
    }
    return best;
}

// Heading at a sample, over a window of the path so that a shaky hand does not count.
bool Heading(const std::vector<Sample>& s, int i, int k, double* hx, double* hy)
{
    const int n = static_cast<int>(s.size());
    const Sample& a = s[std::max(i - k, 0)];
    const Sample& b = s[std::min(i + k, n - 1)];
    const double len = Dist(a.x, a.y, b.x, b.y);
    if (len <= 1e-9)
        return false;
    *hx = (b.x - a.x) / len;
    *hy = (b.y - a.y) / len;
    return true;
}

// Runs of flagged samples as shares of the path, each widened by half a step either side.
std::vector<std::pair<double, double>> Runs(const std::vector<bool>& bad)
{
    std::vector<std::pair<double, double>> runs;
    const int n = static_cast<int>(bad.size());
    const double half = 0.5 / (n - 1);
    for (int i = 0; i < n;) {
        if (!bad[i]) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 < n && bad[j + 1])
            ++j;
        runs.emplace_back(std::max(0.0, double(i) / (n - 1) - half), std::min(1.0, double(j) / (n - 1) + half));
        i = j + 1;
    }
    return runs;
}

}  // namespace

const char* StrictnessName(Strictness s)
{
    switch (s) {
    case Strictness::Relaxed: return "relaxed";
    case Strictness::Exact: return "exact";
    default: return "normal";
    }
}

bool ParseStrictness(const std::string& word, Strictness* s)
{
    for (Strictness c : {Strictness::Relaxed, Strictness::Normal, Strictness::Exact})
        if (word == StrictnessName(c)) {
            *s = c;
            return true;
        }
    return false;
}

StrokeCheck CheckStroke(const std::vector<StrokePoint>& teacher, bool teacherStylus,
                        const std::vector<StrokePoint>& learner, bool learnerStylus, double brushWidth,
                        Strictness strictness)
{
    StrokeCheck c;
    const Limits& lim = kLimits[std::clamp(static_cast<int>(strictness), 0, 2)];
    brushWidth = std::max(brushWidth, 1.0);
    c.tolerance = std::max(brushWidth * lim.widthShare, lim.floor);
    if (teacher.empty() || learner.empty()) {
        c.ignored = true;
        return c;
    }
    const double tLen = PathLength(teacher), lLen = PathLength(learner);
    const bool dab = tLen < brushWidth;
    if (learner.size() == 1 && !dab) {
        c.ignored = true;
        return c;
    }

    const int n = static_cast<int>(std::clamp(std::ceil(std::max(tLen, lLen) / (c.tolerance * 0.5)), 32.0, 512.0));
    const std::vector<Sample> ts = Resample(teacher, n), ls = Resample(learner, n);

    std::vector<double> tFar(n);
    double sumT = 0, sumL = 0;
    for (int i = 0; i < n; ++i) {
        tFar[i] = DistanceToPath(ts[i].x, ts[i].y, learner);
        const double l = DistanceToPath(ls[i].x, ls[i].y, teacher);
        sumT += tFar[i];
        sumL += l;
        c.worst = std::max({c.worst, tFar[i], l});
    }
    c.teacherToLearner = sumT / n;
    c.learnerToTeacher = sumL / n;
    c.distanceOk = c.teacherToLearner <= c.tolerance && c.learnerToTeacher <= c.tolerance &&
                   c.worst <= c.tolerance * lim.worstFactor;

    c.lengthRatio = tLen > 0 ? lLen / tLen : (lLen > 0 ? INFINITY : 1.0);
    c.lengthOk = std::fabs(lLen - tLen) <= tLen * lim.lengthShare + c.tolerance * 0.5;

    if (!dab) {
        const int k = std::max(1, n / 16);
        double sum = 0;
        int counted = 0;
        for (int i = 0; i < n; ++i) {
            double ax, ay, bx, by;
            if (Heading(ts, i, k, &ax, &ay) && Heading(ls, i, k, &bx, &by)) {
                sum += ax * bx + ay * by;
                ++counted;
            }
        }
        c.direction = counted ? sum / counted : 1.0;
        c.directionOk = c.direction >= lim.minCosine;
    }

    if (teacherStylus && learnerStylus) {
        double sum = 0;
        for (int i = 0; i < n; ++i)
            sum += std::fabs(ts[i].pressure - ls[i].pressure) / 255.0;
        c.pressure = sum / n;
        c.pressureOk = c.pressure <= lim.pressure;
    }

    c.pass = c.distanceOk && c.directionOk && c.lengthOk && c.pressureOk;
    if (!c.pass) {
        // Missed: the teacher's path where the learner's is far from it.  A stroke that covers it
        // all and still fails went the wrong way: then the parts where the learner was somewhere
        // else at that share of the stroke; failing that (pressure), all of it.
        std::vector<bool> bad(n);
        bool any = false;
        for (int i = 0; i < n; ++i)
            any |= bad[i] = tFar[i] > c.tolerance;
        if (!any)
            for (int i = 0; i < n; ++i)
                any |= bad[i] = Dist(ts[i].x, ts[i].y, ls[i].x, ls[i].y) > c.tolerance * lim.worstFactor;
        c.missed = any ? Runs(bad) : std::vector<std::pair<double, double>>{{0.0, 1.0}};
    }
    return c;
}

std::string MissReason(const StrokeCheck& c)
{
    if (c.pass || c.ignored)
        return {};
    // A stroke painted away from the ghost is off the path above all, even when it also runs the
    // other way or is shorter; one on the ghost that fails is told what else went wrong.
    if (c.learnerToTeacher > c.tolerance)
        return "Off the path: keep the stroke on the ghost.";
    if (!c.directionOk)
        return "Drawn the other way: start where the ghost starts.";
    if (!c.lengthOk)
        return c.lengthRatio < 1 ? "Too short: carry the stroke on to the end of the ghost."
                                 : "Too long: stop where the ghost ends.";
    if (!c.distanceOk)
        return "Off the path: keep the stroke on the ghost.";
    return "Press as the teacher did: the pressure changes along the stroke.";
}

}  // namespace tutor
