// Running the brisalo tool in-process, as the tests of its commands do: the arguments after the
// program's name, the output and error text caught in memory.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "tools/brisalo/brisalo_commands.h"

struct BrisaloRun {
    std::string out, err;

    // The exit status; the output and error text land in out and err.
    int Run(std::vector<const char*> args)
    {
        args.insert(args.begin(), "brisalo");
        std::FILE* o = std::tmpfile();
        std::FILE* e = std::tmpfile();
        const int status = RunBrisalo(static_cast<int>(args.size()), args.data(), o, e);
        out = Slurp(o);
        err = Slurp(e);
        return status;
    }

private:
    static std::string Slurp(std::FILE* f)
    {
        std::string s;
        std::rewind(f);
        for (int c; (c = std::fgetc(f)) != EOF;)
            s += static_cast<char>(c);
        std::fclose(f);
        return s;
    }
};
