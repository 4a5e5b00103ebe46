// tramvel-cli --ifc FILE.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "cli/cli_run.h"
#include "engine/konzola.h"

namespace tramvel {
namespace {

namespace fs = std::filesystem;

// Moves on by one character after each hit, so overlapping matches count too.
std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

TEST(CliIfc, WritesTheModelAfterASuccessfulDesign) {
    // The process id keeps test processes running at the same time from sharing a file.
    const fs::path file = fs::path(testing::TempDir()) / ("cli_" + std::to_string(getpid()) + ".ifc");
    std::ostringstream out, err;
    ASSERT_EQ(RunCli({"--decimal-separator", ",", "--ifc", file.string()}, out, err), ExitOk) << err.str();
    EXPECT_EQ(err.str(), "");
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The content is already in memory, so the file goes before the checks and a failed one leaves
    // nothing behind.
    fs::remove(file);

    // The command above sets no input values, so a default corbel run here gives the bar count to
    // expect in the file.
    TKonzola k;
    k.Run();
    ASSERT_TRUE(k.Done);
    EXPECT_EQ(text.rfind("ISO-10303-21;\r\nHEADER;\r\n", 0), 0u);
    EXPECT_NE(text.find("FILE_NAME('" + file.filename().string() + "',"), std::string::npos);
    // The equals sign and the bracket limit the count to entities of exactly this type, one for
    // each bar.
    EXPECT_EQ(Occurrences(text, "=IFCREINFORCINGBAR("), k.Bars.size());
    // A typed force, written with a full stop whatever the decimal separator.
    EXPECT_NE(text.find("IFCPROPERTYSINGLEVALUE('FEd',$,IFCFORCEMEASURE(400.0),$)"), std::string::npos);
}

TEST(CliIfc, UnwritableFileAndRejectedInput) {
    // The folder is absent, so the design itself is fine and only the writing fails. That ends in
    // ExitUsage, while the refused force below ends in ExitRejected and leaves no file.
    const std::string missing = "/nonexistent-tramvel-folder/k.ifc";
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"--ifc", missing}, out, err), ExitUsage);
    EXPECT_EQ(err.str(), "Datoteka se ne može zapisati (mapa ne postoji): " + missing + ".\n");

    const fs::path file =
        fs::path(testing::TempDir()) / ("cli_rejected_" + std::to_string(getpid()) + ".ifc");
    std::ostringstream out2, err2;
    EXPECT_EQ(RunCli({"--set", "FEd=0", "--ifc", file.string()}, out2, err2), ExitRejected);
    EXPECT_FALSE(fs::exists(file));
}

} // namespace
} // namespace tramvel
