// lessongen PROGRAM_DIR: the lessons that ship (lessons.h), painted into PROGRAM_DIR\glib\tutor\.
// The papers of PROGRAM_DIR\paper\ must be there already (assetgen draws them).
#include <cstdio>
#include <string>

#include "assets/lessons.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: lessongen PROGRAM_DIR\n");
        return 2;
    }
    return assets::WriteShippedLessons(argv[1]) ? 0 : 1;
}
