// What every group of the brisalo tool's commands shares: the exit statuses, the one-line failure
// report and a document read from a file that is released on every path.
#pragma once
#include <cstdio>
#include <string>

#include "document/document.h"
#include "document/layer_list.h"
#include "document/vkd_file.h"

namespace brisalo {

enum : int { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

inline int Fail(std::FILE* err, int status, const std::string& reason)
{
    std::fprintf(err, "brisalo: %s\n", reason.c_str());
    return status;
}

// A document read from a file, its top layer current, released on every path.
struct LoadedDocument {
    Document doc{};
    ~LoadedDocument() { ReleaseDocumentContents(&doc); }
    bool Load(const char* path)
    {
        if (!ReadLayeredDocument(path, &doc))
            return false;
        if (doc.top)
            SelectLayer(&doc, doc.top);
        return true;
    }
};

}  // namespace brisalo
