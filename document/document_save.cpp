/*
 * Saves a document as a layered ".vkd" file, either to its own folder and name or through the
 * shell's Save dialog. SaveDocument and AskSaveBeforeClose pick between a direct SaveDocumentTo
 * and SaveWithDialog. SaveWithDialog loops on the dialog hook and checks MayReplaceFile against
 * the name with ".vkd" added. SaveDocumentTo changes the document's folder, name and flags only
 * after the write succeeds, then records the folder in g_lastSaveFolder and calls the title hook.
 * ResetSaveHooks restores the default hooks and clears that folder.
 */
#include "document/document_save.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "document/document_hooks.h"
#include "document/vkd_file.h"

const char* const kSavePromptCaption = "Prompt";
const char* const kSavePromptText = "Do you want to save?";
const char* const kSaveFailedText = "The picture could not be saved.";
const char* const kReplaceFileCaption = "Save File";
const char* const kReplaceFileText = "%s already exists.\nDo you want to replace it?";

namespace {

// The default dialog reports a cancel, so SaveWithDialog returns -1 when no shell is attached.
int NoDialog(const char*, char*, char*) { return 0; }
void NoTitle(Document*) {}
constexpr SaveHooks kDefaultSaveHooks = {NoDialog, NoTitle};

// Folder the last save went to; the dialog of the close question starts there.
std::string g_lastSaveFolder;

bool EndsWithVkd(const std::string& name)
{
    // A name shorter than four characters cannot hold the extension; the tail is lower-cased, so
    // "A.VKD" counts.
    if (name.size() < 4)
        return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".vkd";
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The folder without trailing separators, and name in it.
std::string FolderOf(const char* folder)
{
    std::string dir = folder;
    // Stops at one character so a root such as "/" keeps its separator; "pics//" becomes "pics".
    while (dir.size() > 1 && IsSeparator(dir.back()))
        dir.pop_back();
    return dir;
}
std::string PathIn(const std::string& dir, const std::string& name)
{
    // An empty folder yields the bare name, a path relative to the working folder.
    return dir.empty() ? name : dir + static_cast<char>(std::filesystem::path::preferred_separator) + name;
}

// The layered file a save of name in folder writes: ".vkd" added unless the name ends in it.
std::string LayeredName(const char* name)
{
    std::string file = name;
    // "pic" becomes "pic.vkd"; "pic.VKD" is kept as it is.
    if (!EndsWithVkd(file))
        file += ".vkd";
    return file;
}

bool SamePath(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char x = a[i], y = b[i];
        // Any two separators match each other, so "a/b" equals "a\b"; other characters compare
        // without regard to case.
        if (IsSeparator(x) && IsSeparator(y))
            continue;
        if (std::tolower(static_cast<unsigned char>(x)) != std::tolower(static_cast<unsigned char>(y)))
            return false;
    }
    return true;
}

// The files are opened the way every reader and writer of the core opens them.
bool FileExists(const char* path)
{
    // Existence is judged by opening for reading, so a file that cannot be opened counts as absent
    // and raises no question.
    std::FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

// 1 saved, 0 the write failed, -1 the user cancelled the dialog.
int SaveWithDialog(Document* doc, const char* startFolder)
{
    std::string start = startFolder ? startFolder : "";
    for (;;) {
        char folder[kPathSize] = {}, name[kPathSize] = {};
        // A cancel returns -1, kept apart from 0, a failed write.
        if (!g_saveHooks.saveDialog(start.c_str(), folder, name))
            return -1;
        // Terminates both buffers even when the hook filled them to the last byte.
        folder[kPathSize - 1] = name[kPathSize - 1] = '\0';
        const std::string dir = FolderOf(folder);
        // Example: the dialog confirmed "pic" while "pic.vkd" exists, so the user is asked; "no"
        // loops back to the dialog.
        if (MayReplaceFile(PathIn(dir, name).c_str(), PathIn(dir, LayeredName(name)).c_str()))
            return SaveDocumentTo(doc, folder, name);
        // "no": another name, starting where the user just was
        start = dir;
    }
}

}  // namespace

SaveHooks g_saveHooks = kDefaultSaveHooks;
void ResetSaveHooks()
{
    g_saveHooks = kDefaultSaveHooks;
    g_lastSaveFolder.clear();
}

int SaveDocumentTo(Document* doc, const char* folder, const char* name)
{
    // An empty name is refused as well as null arguments.
    if (!doc || !folder || !name || !*name)
        return 0;
    const std::string dir = FolderOf(folder);
    const std::string file = LayeredName(name);
    const std::string path = PathIn(dir, file);
    // Each string, with its terminator, must fit in kPathSize bytes before the copies below.
    if (dir.size() >= kPathSize || file.size() >= kPathSize || path.size() >= kPathSize)
        return 0;
    // The write comes first, so a failure leaves the document's fields untouched.
    if (!WriteLayeredDocument(path.c_str(), doc))
        return 0;
    std::memcpy(doc->directory, dir.c_str(), dir.size() + 1);
    std::memcpy(doc->fileName, file.c_str(), file.size() + 1);
    doc->hasFile = 1;
    doc->modified = 0;
    // AskSaveBeforeClose starts its dialog in this folder.
    g_lastSaveFolder = dir;
    g_saveHooks.titleChanged(doc);
    return 1;
}

bool MayReplaceFile(const char* confirmedPath, const char* finalPath)
{
    // No question when there is no final path, when it is the file the dialog already confirmed,
    // or when it does not exist.
    if (!finalPath || (confirmedPath && SamePath(confirmedPath, finalPath)) || !FileExists(finalPath))
        return true;
    // Only the part after the last separator is shown in the question.
    const char* name = finalPath;
    for (const char* p = finalPath; *p; ++p)
        if (IsSeparator(*p))
            name = p + 1;
    char text[kPathSize + 64];
    std::snprintf(text, sizeof text, kReplaceFileText, name);
    // Any answer other than yes stops the writer.
    return g_documentHooks.messageBox(text, kReplaceFileCaption) == kAnswerYes;
}

int SaveDocument(Document* doc)
{
    if (!doc)
        return 0;
    if (doc->hasFile)
        return SaveDocumentTo(doc, doc->directory, doc->fileName);
    return SaveDocumentAs(doc);
}

// Both a cancel (-1) and a failed write (0) become 0.
int SaveDocumentAs(Document* doc) { return doc && SaveWithDialog(doc, GetPictureFolder()) == 1 ? 1 : 0; }

int AskSaveBeforeClose(Document* doc)
{
    if (!doc || !doc->modified)
        return 1;
    // An answer other than no or yes, such as cancel, keeps the document open.
    switch (g_documentHooks.messageBox(kSavePromptText, kSavePromptCaption)) {
    case kAnswerNo:
        return 1;
    case kAnswerYes:
        break;
    default:
        return 0;
    }
    // With its own file the document is written directly; otherwise the dialog starts in the last
    // save folder, or in the picture folder before any save.
    const int saved = doc->hasFile ? SaveDocumentTo(doc, doc->directory, doc->fileName)
                                   : SaveWithDialog(doc, g_lastSaveFolder.empty() ? GetPictureFolder()
                                                                                  : g_lastSaveFolder.c_str());
    if (saved == 1)
        return 1;
    // A failed write is told (the window staying open needs a reason); a cancelled dialog is not.
    if (saved == 0)
        g_documentHooks.messageBox(kSaveFailedText, kVkdWarningCaption);
    return 0;
}
