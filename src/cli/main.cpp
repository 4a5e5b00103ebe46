// tramvel-cli: designs a corbel headless and writes what was asked for.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "cli/cli_run.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int status = tramvel::ExitUsage;
    try {
        status = tramvel::RunCli(args, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "Neočekivana greška: " << tramvel::EscapeControls(e.what()) << "\n";
    }
    // The last buffered bytes reach the file only here; a failure must not pass as success.
    if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && status != tramvel::ExitUsage) {
        std::cerr << "Standardni izlaz se ne može zapisati.\n";
        status = tramvel::ExitUsage;
    }
    return status;
}
