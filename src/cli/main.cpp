// tramvel-cli: designs a corbel headless and writes what was asked for.
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_run.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return tramvel::RunCli(args, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "Neočekivana greška: " << e.what() << "\n";
        return tramvel::ExitUsage;
    }
}
