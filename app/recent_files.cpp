/*
 * Keeps the list of recently opened files in a file of fixed-size records, each holding a folder
 * field and a name field of kMaxPath bytes. LoadRecentFiles reads up to kMaxRecentFiles whole
 * records and SaveRecentFiles writes them through SafeFile. AddRecentFile puts a file first and
 * drops its earlier entry.
 */
#include "app/recent_files.h"

#include <cstdio>
#include <cstring>
#include <cctype>

#include "platform/files.h"
#include "platform/safefile/safe_file.h"

namespace app {
namespace {

// The field is zero-filled and at most kMaxPath-1 bytes copied, so it always ends in a terminator;
// null gives an empty field.
void CopyField(char* out, const char* in)
{
    std::memset(out, 0, kMaxPath);
    if (in)
        std::strncpy(out, in, kMaxPath - 1);
}

// File names on Windows compare without regard to case.
bool SameName(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    // Equal only when both strings end together, so a prefix never matches.
    return *a == *b;
}

}  // namespace

int LoadRecentFiles(const char* path, RecentFiles* list)
{
    *list = RecentFiles{};
    std::FILE* f = path ? std::fopen(platform::HostPath(path).c_str(), "rb") : nullptr;
    if (!f)
        return 0;
    unsigned char record[kRecentRecordSize];
    // A short record at the end of the file is ignored, and reading stops at kMaxRecentFiles.
    while (list->count < kMaxRecentFiles && std::fread(record, 1, sizeof record, f) == sizeof record) {
        // A record without its terminator would run into the next field; it is cut at the field's end.
        std::memcpy(list->folder[list->count], record, kMaxPath);
        std::memcpy(list->name[list->count], record + kMaxPath, kMaxPath);
        list->folder[list->count][kMaxPath - 1] = 0;
        list->name[list->count][kMaxPath - 1] = 0;
        ++list->count;
    }
    std::fclose(f);
    return list->count;
}

int SaveRecentFiles(const char* path, const RecentFiles& list)
{
    SafeFile out;
    if (!path || !out.Open(platform::HostPath(path).c_str()))
        return 0;
    // The count is clamped to 0..kMaxRecentFiles.
    int count = list.count < 0 ? 0 : list.count > kMaxRecentFiles ? kMaxRecentFiles : list.count;
    for (int i = 0; i < count; ++i) {
        // Zeroed so the bytes after each string are written as zeros.
        char record[kRecentRecordSize] = {};
        std::strncpy(record, list.folder[i], kMaxPath - 1);
        std::strncpy(record + kMaxPath, list.name[i], kMaxPath - 1);
        out.Write(record, sizeof record);
    }
    return out.Commit() ? 1 : 0;
}

void AddRecentFile(RecentFiles* list, const char* folder, const char* name)
{
    RecentFiles next;
    CopyField(next.folder[0], folder);
    CopyField(next.name[0], name);
    next.count = 1;
    // Old entries keep their order after the new one, equal folder and name are skipped, and the
    // oldest fall off at the limit. Example: A, B, C with B added gives B, A, C.
    for (int i = 0; i < list->count && next.count < kMaxRecentFiles; ++i) {
        if (SameName(list->folder[i], next.folder[0]) && SameName(list->name[i], next.name[0]))
            continue;
        CopyField(next.folder[next.count], list->folder[i]);
        CopyField(next.name[next.count], list->name[i]);
        ++next.count;
    }
    *list = next;
}

}  // namespace app
