#include "document/picture_export.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "codecs/codec_platform.h"
#include "codecs/graph_file_io.h"
#include "document/document_hooks.h"
#include "document/document_save.h"
#include "document/index_colour.h"
#include "raster/bmp_file.h"

namespace {

struct TypeInfo {
    const char* name;
    const char* pattern;
    const char* extension;
};
constexpr TypeInfo kTypes[kExportTypeCount] = {
    {"VESK File", "*.vkd", ".vkd"}, {"Bitmap", "*.bmp", ".bmp"}, {"TIFF", "*.tif", ".tif"},
    {"JPG", "*.jpg", ".jpg"},       {"TGA", "*.tga", ".tga"},    {"GIF", "*.gif", ".gif"},
    {"PCX", "*.pcx", ".pcx"},       {"PNG", "*.png", ".png"},
};

const TypeInfo* Info(int type) { return type >= 1 && type <= kExportTypeCount ? &kTypes[type - 1] : nullptr; }

int NoDialog(const char*, char*, char*, int*) { return 0; }
constexpr ExportHooks kDefaultExportHooks = {NoDialog};

// The export's temporary files (the composite as a BMP, the GIF's index-colour BMP) take a fresh name
// each time: a fixed name is shared by every copy of the program and the brisalo tool on the machine,
// so two exports at once would write, convert and delete each other's picture.
std::string ExportTempFile() { return codecs::TempFileName("TMP", 0); }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

struct WaitScope {
    WaitScope() { g_documentHooks.beginWait(); }
    ~WaitScope() { g_documentHooks.endWait(); }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
};

}  // namespace

ExportHooks g_exportHooks = kDefaultExportHooks;
void ResetExportHooks() { g_exportHooks = kDefaultExportHooks; }

const char* ExportTypeName(int type) { return Info(type) ? Info(type)->name : nullptr; }
const char* ExportTypePattern(int type) { return Info(type) ? Info(type)->pattern : nullptr; }
const char* ExportTypeExtension(int type) { return Info(type) ? Info(type)->extension : nullptr; }

std::string WithExportExtension(const char* name, int type)
{
    std::string file = name ? name : "";
    const char* ext = ExportTypeExtension(type);
    if (!ext)
        return file;
    bool present = file.size() >= 4;
    for (size_t i = 0; present && i < 4; ++i)
        present = std::tolower(static_cast<unsigned char>(file[file.size() - 4 + i])) == ext[i];
    return present ? file : file + ext;
}

int ExportPicture(const Bitmap* composite, int type, const char* path)
{
    if (!composite || !path || type < kExportBmp || type > kExportTypeCount)
        return 0;
    if (type == kExportBmp)
        return SaveOctreeIndexBmp(composite, path);
    if (type == kExportGif) {
        // 256 colours as for BMP, then the index-colour file turned into a GIF.
        const std::string indexed = ExportTempFile();
        int ok = !indexed.empty() && SaveOctreeIndexBmp(composite, indexed.c_str());
        if (ok) {
            SetGIFInterlace(0);
            ok = iExportGIF(indexed.c_str(), path);
        }
        if (!indexed.empty())
            std::remove(indexed.c_str());
        return ok ? 1 : 0;
    }
    const std::string temp = ExportTempFile();
    int ok = !temp.empty() && PT_PutBITMAPFile(composite, temp.c_str());
    if (ok) {
        switch (type) {
        case kExportTiff:
            SetTIFFOption(1);
            ok = iExportTIF(temp.c_str(), path);
            break;
        case kExportJpeg:
            SetJPGOption(12, 0);
            ok = iExportJPG(temp.c_str(), path);
            break;
        case kExportTga:
            SetTGAOption(1);
            ok = iExportTGA(temp.c_str(), path);
            break;
        case kExportPcx: ok = iExportPCX(temp.c_str(), path); break;
        case kExportPng: ok = iExportPNG(temp.c_str(), path); break;
        default: ok = 0; break;
        }
    }
    if (!temp.empty())
        std::remove(temp.c_str());
    return ok ? 1 : 0;
}

int SaveAsWithTypes(Document* doc)
{
    if (!doc)
        return 0;
    char folder[kPathSize] = {}, name[kPathSize] = {};
    int type = kExportVkd;
    std::string dir, path;
    for (;;) {
        // The dialog offers the picture's name without its extension, so the chosen type adds its own.
        std::snprintf(name, sizeof name, "%s", doc->fileName);
        if (char* dot = std::strrchr(name, '.'); dot && dot != name)
            *dot = '\0';
        if (!g_exportHooks.saveAsDialog(GetPictureFolder(), folder, name, &type))
            return -1;
        folder[kPathSize - 1] = name[kPathSize - 1] = '\0';
        if (!Info(type) || !*name)
            return 0;
        dir = folder;
        while (dir.size() > 1 && IsSeparator(dir.back()))
            dir.pop_back();
        SetPictureFolder(dir.c_str());
        const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
        const std::string file = WithExportExtension(name, type);
        path = dir.empty() ? file : dir + separator + file;
        if (path.size() >= kPathSize)
            return 0;
        // The dialog asked about the name it confirmed; a name the extension changed is asked about
        // here, and "no" goes back to the dialog.
        const std::string confirmed = dir.empty() ? std::string(name) : dir + separator + name;
        if (MayReplaceFile(confirmed.c_str(), path.c_str()))
            break;
    }
    if (type == kExportVkd) {
        const size_t cut = path.size() - WithExportExtension(name, type).size();
        return SaveDocumentTo(doc, dir.c_str(), path.c_str() + cut);
    }
    WaitScope wait;
    return ExportPicture(doc->composite, type, path.c_str());
}
