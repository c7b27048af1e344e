// setupinf PROGRAM_DIR: writes brisaloc.inf from what the finished program folder holds.  The build
// runs it once everything else has been staged (programs, libraries and every data file, whoever
// stages them), so the uninstaller's removal list names every file an installation ships.
#include <cstdio>

#include "assets/assets.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: setupinf PROGRAM_DIR\n");
        return 2;
    }
    if (!assets::WriteSetupInf(argv[1])) {
        std::fprintf(stderr, "setupinf: could not write brisaloc.inf in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
