// Opening and saving a 4000 × 3000 picture in every type, as the program does it (the picture file to
// or from a BMP file through the codec functions), against ImageMagick's convert doing the same
// conversion of the same files in the same run.  Prints each type's times and how many times faster
// than convert we are (above 1: faster).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "bench/common/run_times.h"
#include "codecs/graph_file_io.h"
#include "document/index_colour.h"
#include "raster/bmp_file.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kConvert = "/usr/bin/convert";
constexpr int kWidth = 4000, kHeight = 3000;

// A painting-like picture: smooth washes, hard-edged shapes and a fine texture.
Bitmap* MakePainting()
{
    Bitmap* b = NewRGBPic(kWidth, kHeight);
    if (!b)
        return nullptr;
    uint32_t seed = 0x2545F491u;
    for (int y = 0; y < kHeight; ++y) {
        uint8_t* row = PicRow(b, y);
        for (int x = 0; x < kWidth; ++x) {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            const int grain = int(seed % 9) - 4;
            const bool shape = ((x / 400) + (y / 300)) % 3 == 0 && (x % 400) > 60 && (y % 300) > 40;
            const double wave = std::sin(x * 0.004 + y * 0.002) * 0.5 + 0.5;
            int r = shape ? 200 : int(60 + 150 * wave), g = shape ? 60 : int(90 + 100 * y / kHeight),
                bl = shape ? 40 : int(180 - 120 * wave);
            auto clamp = [](int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); };
            row[3 * x + 0] = clamp(bl + grain);
            row[3 * x + 1] = clamp(g + grain);
            row[3 * x + 2] = clamp(r + grain);
        }
    }
    return b;
}

struct Fixture {
    fs::path dir;
    bool ready = false;
    Fixture()
    {
        dir = fs::temp_directory_path() / ("brisalo-codec-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        Bitmap* picture = MakePainting();
        // The program saves GIF from the 256-colour BMP; both sides start from that file for GIF.
        ready = picture && PT_PutBITMAPFile(picture, Path("source.bmp").c_str()) &&
                SaveOctreeIndexBmp(picture, Path("source256.bmp").c_str());
        DeletePic(picture);
    }
    ~Fixture()
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
};

Fixture& Files()
{
    static Fixture f;
    return f;
}

struct Type {
    const char* ext;
    int (*exportTo)(const char*, const char*);
    int (*importFrom)(const char*, const char*);
    const char* convertOptions;   // what makes convert write the same kind of file we write
};
const Type kTypes[] = {
    {"tif", iExportTIF, iImportTIF, "-compress LZW"},
    {"jpg", iExportJPG, iImportJPG, "-quality 95 -sampling-factor 1x1"},
    {"tga", iExportTGA, iImportTGA, "-compress RLE"},
    {"gif", iExportGIF, iImportGIF, ""},
    {"pcx", iExportPCX, iImportPCX, ""},
    {"png", iExportPNG, iImportPNG, ""},
};

const char* SourceFor(const Type& t) { return std::string(t.ext) == "gif" ? "source256.bmp" : "source.bmp"; }

void Ours(benchmark::State& state, const Type& t, bool save)
{
    Fixture& f = Files();
    if (!f.ready)
        return state.SkipWithError("no source picture");
    SetJPGOption(12, 0);
    SetTIFFOption(1);
    SetTGAOption(1);
    const std::string picture = f.Path(std::string("ours.") + t.ext), back = f.Path(std::string("ours_back.bmp"));
    if (!save && !t.exportTo(f.Path(SourceFor(t)).c_str(), picture.c_str()))
        return state.SkipWithError("export failed");
    for (auto _ : state) {
        const int ok = save ? t.exportTo(f.Path(SourceFor(t)).c_str(), picture.c_str())
                            : t.importFrom(picture.c_str(), back.c_str());
        if (!ok)
            return state.SkipWithError("codec failed");
    }
}

// On a shared machine the wall-clock times carry whatever else runs; the processor time each side
// spends is the steadier comparison.  convert runs as a child, so its time is the children's.
double ChildrenCpuMs()
{
    rusage use{};
    getrusage(RUSAGE_CHILDREN, &use);
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(use.ru_utime) + ms(use.ru_stime);
}

std::map<std::string, double>& ConvertCpuMs()
{
    static std::map<std::string, double> times;
    return times;
}

void Convert(benchmark::State& state, const Type& t, bool save)
{
    Fixture& f = Files();
    if (access(kConvert, X_OK) != 0)
        return state.SkipWithError("ImageMagick's convert is not installed");
    if (!f.ready)
        return state.SkipWithError("no source picture");
    const std::string source = f.Path(SourceFor(t)), picture = f.Path(std::string("im.") + t.ext);
    const std::string saveCmd = std::string(kConvert) + " '" + source + "' " + t.convertOptions + " '" + picture + "'";
    const std::string openCmd = std::string(kConvert) + " '" + picture + "' -type TrueColor BMP3:'" +
                                f.Path("im_back.bmp") + "'";
    if (!save && std::system(saveCmd.c_str()) != 0)
        return state.SkipWithError("convert failed");
    const double before = ChildrenCpuMs();
    for (auto _ : state)
        if (std::system((save ? saveCmd : openCmd).c_str()) != 0)
            return state.SkipWithError("convert failed");
    if (state.iterations() > 0)
        ConvertCpuMs()[std::string(save ? "save_" : "open_") + t.ext] =
            (ChildrenCpuMs() - before) / double(state.iterations());
}

void Register()
{
    for (const Type& t : kTypes) {
        for (bool save : {true, false}) {
            const std::string what = std::string(save ? "save_" : "open_") + t.ext;
            // the processor time of every thread, as the coders may use more than one
            benchmark::RegisterBenchmark(("ours/" + what).c_str(), [&t, save](benchmark::State& s) { Ours(s, t, save); })
                ->Unit(benchmark::kMillisecond)
                ->MeasureProcessCPUTime()
                ->UseRealTime();
            benchmark::RegisterBenchmark(("convert/" + what).c_str(),
                                         [&t, save](benchmark::State& s) { Convert(s, t, save); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    Register();
    return bench::RunAndPrint(argc, argv, [](const bench::RunTimes& times) {
        std::printf("\n4000 x 3000 picture, each type opened and saved as the program does it:\n");
        for (const Type& t : kTypes)
            for (const char* op : {"save_", "open_"}) {
                const std::string what = std::string(op) + t.ext;
                const std::string oursName = "ours/" + what + "/process_time/real_time";
                const double ours = times.Real(oursName), im = times.Real("convert/" + what + "/real_time");
                const double oursCpu = times.Cpu(oursName), imCpu = ConvertCpuMs()[what];
                if (ours > 0 && im > 0)
                    std::printf("%-9s ours %8.1f ms, convert %8.1f ms: %5.2fx faster than convert;"
                                " processor time %7.1f ms against %7.1f ms: %5.2fx\n",
                                what.c_str(), ours, im, im / ours, oursCpu, imCpu, oursCpu > 0 ? imCpu / oursCpu : 0.0);
            }
    });
}
