/*
 * Carries out the brisalo command line. RunBrisalo matches the command word in argv[1] and the
 * argument count against each command in turn and returns the first matching handler's exit
 * status; when none matches, it prints the usage text through Fail with kExitUsage. The document
 * commands here each load a layered file into a LoadedDocument, then compose it or write it, and
 * turn any failure into a message on err with kExitFailed. The picture codecs are started only
 * around the commands that need them, through the Codecs guard.
 */
#include "tools/brisalo/brisalo_commands.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "codecs/graph_file_io.h"
#include "document/compose.h"
#include "document/layer_list.h"
#include "document/picture_export.h"
#include "document/picture_import.h"
#include "document/vkd_file.h"
#include "raster/bmp_file.h"
#include "tools/brisalo/brisalo_support.h"
#include "tools/brisalo/cmd_practice.h"
#include "tools/brisalo/cmd_select.h"
#include "tools/brisalo/cmd_timelapse.h"
#include "tools/brisalo/cmd_tutor.h"
#include "tools/brisalo/cmd_swatches.h"
#include "tutor/json_text.h"

namespace {

using brisalo::Fail;
using brisalo::kExitFailed;
using brisalo::kExitOk;
using brisalo::kExitUsage;
using brisalo::LoadedDocument;

// One line naming every command, printed when the arguments match none of them.
const char* const kUsage =
    "usage: brisalo info --json FILE.vkd | brisalo render FILE.vkd OUT.bmp | brisalo resave IN.vkd OUT.vkd | "
    "brisalo export IN.vkd OUT.{bmp,tif,jpg,tga,gif,pcx,png} | brisalo import IN.{bmp,tif,jpg,tga,gif,pcx,png} OUT.vkd | "
    "brisalo fill|gradient|select IN.vkd ... (run one of them alone for its arguments) | "
    "brisalo edit IN.vkd OUT.vkd STEP... (selections, fills, the clipboard and stamps) | "
    "brisalo lesson --json LESSON.tur | brisalo play LESSON.tur OUT.bmp|OUT.vkd [--until STROKE] [--scale-to WxH] | "
    "brisalo swatches OUT.bmp [PROGRAM_DIR] | "
    "brisalo timelapse LESSON.tur OUT.gif [options] (run it alone for them) | "
    "brisalo practice LESSON.tur --strokes STROKES.json [--strictness relaxed|normal|exact] [--from N] [--until N] [--progress] [--show OUT.bmp]";

// The version field of the file header (the reader has already accepted the file).
uint32_t FileVersion(const char* path)
{
    // The header is zeroed first, so a file that cannot be opened, or is shorter than the header,
    // reports version 0.
    uint8_t h[kVkdHeaderSize] = {};
    if (std::FILE* f = std::fopen(path, "rb")) {
        if (std::fread(h, 1, sizeof h, f) != sizeof h)
            std::memset(h, 0, sizeof h);
        std::fclose(f);
    }
    // The version is a little-endian 16-bit value in bytes 12 and 13: for example, bytes 0x02 and
    // 0x01 give 0x0102, which is 258.
    return h[12] | (h[13] << 8);
}

int Info(const char* path, std::FILE* out, std::FILE* err)
{
    LoadedDocument d;
    if (!d.Load(path))
        return Fail(err, kExitFailed, std::string("cannot read ") + path + " as a layered document");
    const Document& doc = d.doc;
    // The JSON is built by hand. The layer name is the only string and goes through JsonText;
    // every other value is a number written by std::to_string.
    std::string json = "{\"width\": " + std::to_string(doc.width) + ", \"height\": " + std::to_string(doc.height) +
                       ", \"version\": " + std::to_string(FileVersion(path)) +
                       ", \"word\": " + std::to_string(doc.storedWord) + ", \"layers\": [";
    // Layers are listed from the bottom one upward by following above, and a comma goes only
    // between entries, so the last entry has none.
    for (const Layer* l = doc.bottom; l; l = l->above) {
        const LayerProps& p = l->props;
        json += "{\"name\": " + tutor::JsonText(p.name) + ", \"opacity\": " + std::to_string(p.opacity) +
                ", \"kind\": " + std::to_string(p.kind) + ", \"blend\": " + std::to_string(p.blendMode) +
                ", \"effects\": " + std::to_string(p.effectFlags) + ", \"x\": " + std::to_string(p.x) +
                ", \"y\": " + std::to_string(p.y) + ", \"state\": " + std::to_string(p.stateFlags) +
                ", \"width\": " + std::to_string(l->pixels ? l->pixels->width : 0) +
                ", \"height\": " + std::to_string(l->pixels ? l->pixels->height : 0) + "}";
        if (l->above)
            json += ", ";
    }
    json += "]}\n";
    // A failed flush counts as a failed write, so an error that shows only when buffered output is
    // written out still gives kExitFailed.
    if (std::fputs(json.c_str(), out) < 0 || std::fflush(out) != 0)
        return Fail(err, kExitFailed, "cannot write the output");
    return kExitOk;
}

int Render(const char* path, const char* bmp, std::FILE* err)
{
    LoadedDocument d;
    if (!d.Load(path))
        return Fail(err, kExitFailed, std::string("cannot read ") + path + " as a layered document");
    // The composite is rebuilt before it is written, so the BMP holds the flattened picture of all
    // layers.
    ComposeDocument(&d.doc, nullptr);
    if (!PT_PutBITMAPFile(d.doc.composite, bmp))
        return Fail(err, kExitFailed, std::string("cannot write ") + bmp);
    return kExitOk;
}

int Resave(const char* in, const char* out, std::FILE* err)
{
    LoadedDocument d;
    if (!d.Load(in))
        return Fail(err, kExitFailed, std::string("cannot read ") + in + " as a layered document");
    if (!WriteLayeredDocument(out, &d.doc))
        return Fail(err, kExitFailed, std::string("cannot write ") + out);
    return kExitOk;
}

// The export type of an output path, by its extension as the Save dialog's list has them.
int ExportTypeOf(const char* path)
{
    // A path has a type when adding that type's extension gives back the same path, that is, when
    // the path already ends with it. The loop runs up to kExportTypeCount inclusive, and 0 means
    // that no type matched.
    for (int type = kExportBmp; type <= kExportTypeCount; ++type)
        if (WithExportExtension(path, type) == path)
            return type;
    return 0;
}

int Export(const char* in, const char* out, std::FILE* err)
{
    // The type is settled before the document is read, so a wrong extension gives a usage error
    // without touching the input.
    const int type = ExportTypeOf(out);
    if (!type)
        return Fail(err, kExitUsage, std::string("no picture type for ") + out);
    LoadedDocument d;
    if (!d.Load(in))
        return Fail(err, kExitFailed, std::string("cannot read ") + in + " as a layered document");
    ComposeDocument(&d.doc, nullptr);
    if (!ExportPicture(d.doc.composite, type, out))
        return Fail(err, kExitFailed, std::string("cannot write ") + out);
    return kExitOk;
}

int Import(const char* in, const char* out, std::FILE* err)
{
    if (!IsImportablePath(in))
        return Fail(err, kExitUsage, std::string("no picture type for ") + in);
    Bitmap* picture = ImportRasterFile(in);
    if (!picture)
        return Fail(err, kExitFailed, std::string("cannot read ") + in + " as a picture");
    Document* doc = CreateDocumentFromBitmap(picture);
    // The picture is freed right after the document is made and before the null check, so it is
    // released on both paths.
    DeletePic(picture);
    if (!doc)
        return Fail(err, kExitFailed, "not enough memory for the picture");
    const int written = WriteLayeredDocument(out, doc);
    // The result is kept so that the document is closed before any write failure is reported.
    CloseDocument(doc);
    if (!written)
        return Fail(err, kExitFailed, std::string("cannot write ") + out);
    return kExitOk;
}

// The codecs are started for the tool's run and stopped again.
struct Codecs {
    // Made on the stack around a command, so the codecs are released on every return from it.
    Codecs() { InitGraphFileIO(nullptr); }
    ~Codecs() { ReleaseGraphFileIO(); }
};

}  // namespace

int RunBrisalo(int argc, const char* const* argv, std::FILE* out, std::FILE* err)
{
    // With no arguments the command is empty, matches nothing and ends at the usage message.
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "info" && argc == 4 && std::strcmp(argv[2], "--json") == 0)
        return Info(argv[3], out, err);
    if (command == "render" && argc == 4)
        return Render(argv[2], argv[3], err);
    if (command == "swatches" && (argc == 3 || argc == 4))
        return Swatches(argv[2], argc == 4 ? argv[3] : nullptr, out, err);
    if (command == "resave" && argc == 4)
        return Resave(argv[2], argv[3], err);
    // Only export, import and timelapse start the codecs; the other commands run without them.
    if ((command == "export" || command == "import") && argc == 4) {
        Codecs codecs;
        return command == "export" ? Export(argv[2], argv[3], err) : Import(argv[2], argv[3], err);
    }
    // The select commands parse their own arguments and return a negative status when argv is not
    // theirs, so the search goes on. The practice commands are asked the same way, last, before
    // the usage message.
    if (const int status = RunSelectCommand(argc, argv, out, err); status >= 0)
        return status;
    if (command == "timelapse") {
        Codecs codecs;
        return TimelapseCommand(argc, argv, err);
    }
    if (command == "lesson" && argc == 4 && std::strcmp(argv[2], "--json") == 0)
        return LessonCommand(argv[3], out, err);
    if (command == "play" && argc >= 4)
        return PlayCommand(argc, argv, err);
    if (const int status = RunPracticeCommand(argc, argv, out, err); status >= 0)
        return status;
    return Fail(err, kExitUsage, kUsage);
}
