// Atomic writing: the target is replaced in one piece or not at all.
#include "base/file_io.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tramvel {
namespace {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "tramvel-step-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp");
        Path = tmpl;
    }
    ~TempFolder() { fs::remove_all(Path); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(Path)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path Path;
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(WriteFileAtomically, ReplacesTheTargetInOnePiece) {
    TempFolder dir;
    const fs::path target = dir.Path / "model.ifc";
    { std::ofstream(target) << "old content"; }
    EXPECT_EQ(WriteFileAtomically(target.string(), "new\r\ncontent"), std::nullopt);
    EXPECT_EQ(ReadAll(target), "new\r\ncontent");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"model.ifc"});
}

TEST(WriteFileAtomically, AFailureIsReportedAndLeavesNoTemporaryFile) {
    TempFolder dir;
    fs::create_directory(dir.Path / "taken.ifc"); // a folder where the file should go
    const std::string missingFolder = (dir.Path / "nema" / "model.ifc").string();
    for (const std::string& target : {(dir.Path / "taken.ifc").string(), missingFolder}) {
        EXPECT_EQ(WriteFileAtomically(target, "x"), "Datoteka se ne može zapisati: " + target);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"taken.ifc"});
    }
}

} // namespace
} // namespace tramvel
