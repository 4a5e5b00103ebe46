// Golden files: long expected outputs kept as files beside their tests. A test compares its
// output with the file byte for byte; with TRAMVEL_UPDATE_GOLDEN=1 in the environment it writes
// the file instead (scripts/update-golden.sh), so an intended change is one reviewed diff.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace tramvel::testing {

// The path of a golden file given relative to the tests folder.
inline std::string GoldenPath(const std::string& relative) {
    return std::string(TRAMVEL_SOURCE_DIR) + "/tests/" + relative;
}

// Compares actual with the golden file, or rewrites the file when asked to.
inline void ExpectMatchesGolden(const std::string& relative, const std::string& actual) {
    const std::string path = GoldenPath(relative);
    const char* update = std::getenv("TRAMVEL_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden file " << path << " (scripts/update-golden.sh writes it)";
    std::ostringstream expected;
    expected << in.rdbuf();
    if (expected.str() == actual) return;
    // Point at the first line that differs, which is what a reader needs.
    std::istringstream a(actual), e(expected.str());
    std::string la, le;
    int line = 1;
    while (true) {
        const bool ga = static_cast<bool>(std::getline(a, la));
        const bool ge = static_cast<bool>(std::getline(e, le));
        if (!ga && !ge) break;
        if (!ga || !ge || la != le) {
            ADD_FAILURE() << path << " differs at line " << line << ":\n  expected: " << (ge ? le : "<end>")
                          << "\n  actual:   " << (ga ? la : "<end>");
            return;
        }
        ++line;
    }
    ADD_FAILURE() << path << " differs (line ends or a final line break)";
}

// Lines joined with "\n", each ended by it.
template <class Lines> std::string JoinLines(const Lines& lines) {
    std::string s;
    for (const auto& l : lines) s.append(l).append("\n");
    return s;
}

} // namespace tramvel::testing
