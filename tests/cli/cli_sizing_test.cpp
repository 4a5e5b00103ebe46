// tramvel-cli --predlozi: the table and the JSON give what the search found, prices and order
// reach the search, a hopeless input says what fails, and the options are checked.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "cli/cli_run.h"
#include "engine/konzola.h"
#include "sizing/sizing.h"

namespace tramvel {
namespace {

struct TRun {
    int status;
    std::string out, err;
};

TRun RunArgs(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The words of a line separated by blanks.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Every number of a JSON value is finite (a NaN would be written as null).
bool AllFinite(const nlohmann::json& j) {
    if (j.is_number()) return std::isfinite(j.get<double>());
    if (j.is_null()) return false;
    if (!j.is_structured()) return true;
    for (const auto& item : j)
        if (!AllFinite(item)) return false;
    return true;
}

TEST(CliSizing, TheTableShowsTheBestOfTheSearchInItsOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        TSizingOptions options;
    } cases[] = {
        {"least depth", {}, {}},
        {"least cost, dear steel given with a comma",
         {"--redoslijed", "Cijena", "--cijena-armature", "2,5", "--cijena-betona", "110", "--cijena-oplate",
          "40.5"},
         [] {
             TSizingOptions o;
             o.Order = TSizingOrder::LeastCost;
             o.Prices = {110, 2.5, 40.5};
             return o;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--predlozi", "--decimal-separator", ","};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TRun run = RunArgs(args);
        ASSERT_EQ(run.status, ExitOk) << run.err;
        EXPECT_EQ(run.err, "");
        const TSizingResult r = ProposeDimensions(TUlaz{}, c.options);
        ASSERT_EQ(r.Best.size(), 10u);
        const std::vector<std::string> lines = Lines(run.out);
        // The numbered rows: "1  340  240  400  520  C30/37  ..." with the column's width after lc
        // and the cost in the 13th column.
        std::size_t row = 0;
        for (const std::string& line : lines) {
            const std::vector<std::string> w = Words(line);
            if (w.size() != 14 || w[0] != std::to_string(row + 1)) continue;
            const TCandidate& b = r.Best[row];
            EXPECT_EQ(w[1], FmtFixed(0, b.hc));
            EXPECT_EQ(w[2], FmtFixed(0, b.hf));
            EXPECT_EQ(w[3], FmtFixed(0, b.lc));
            EXPECT_EQ(w[4], FmtFixed(0, b.hcol));
            EXPECT_EQ(w[5], "C30/37");
            EXPECT_EQ(w[6], std::to_string(b.count1) + "fi" + FmtFixed(0, b.fi1));
            EXPECT_EQ(w[9], FmtFixed(2, b.SteelMass));
            EXPECT_EQ(w[12], FmtFixed(2, b.Cost));
            ++row;
        }
        EXPECT_EQ(row, 10u);
        EXPECT_NE(run.out.find("Cijene: beton " + FmtFixed(2, c.options.Prices.Concrete) +
                               " EUR/m3, armatura " + FmtFixed(2, c.options.Prices.Steel)),
                  std::string::npos);
    }
}

TEST(CliSizing, TheJsonHoldsEverything) {
    const TRun run = RunArgs({"--predlozi", "--json", "--redoslijed", "cijena", "--mijenjaj-razred"});
    ASSERT_EQ(run.status, ExitOk) << run.err;
    const nlohmann::json j = nlohmann::json::parse(run.out);
    TSizingOptions o;
    o.Order = TSizingOrder::LeastCost;
    o.VaryClass = true;
    const TSizingResult r = ProposeDimensions(TUlaz{}, o);
    EXPECT_TRUE(j["Done"]);
    EXPECT_EQ(j["Order"], "cijena");
    EXPECT_EQ(j["VaryClass"], true);
    EXPECT_EQ(j["Prices"]["Steel"], TUnitPrices{}.Steel);
    EXPECT_EQ(j["Grid"]["hcTo"], 2000);
    EXPECT_EQ(j["Grid"]["BetonTo"], 6);
    EXPECT_EQ(j["GridSize"], r.GridSize);
    EXPECT_EQ(j["Designed"], r.Designed);
    ASSERT_EQ(j["Best"].size(), 10u);
    EXPECT_EQ(j["Best"][0]["hc"], r.Best[0].hc);
    EXPECT_EQ(j["Best"][0]["hcol"], r.Best[0].hcol);
    EXPECT_EQ(j["Best"][0]["Class"], ConcreteClassName(r.Best[0].Beton));
    EXPECT_EQ(j["Best"][0]["Cost"].get<double>(), r.Best[0].Cost); // read back exactly
    EXPECT_EQ(j["Best"][0]["Warnings"], r.Best[0].Warnings);
    EXPECT_EQ(j["Passing"].size(), r.Passing.size());
    EXPECT_TRUE(j["Deepest"].is_null());
    EXPECT_EQ(j["Input"]["FEd"], 400);
    nlohmann::json numbers = j;
    numbers.erase("Deepest");
    EXPECT_TRUE(AllFinite(numbers));
}

// A price typed as -0 makes costs of -0.0 inside: the JSON writes every zero without a sign.
TEST(CliSizing, TheJsonHasNoNegativeZero) {
    const TRun run = RunArgs({"--predlozi", "--json", "--cijena-betona", "-0", "--cijena-armature", "-0",
                              "--cijena-oplate", "-0"});
    ASSERT_EQ(run.status, ExitOk) << run.err;
    EXPECT_EQ(run.out.find("-0.0"), std::string::npos);
    const nlohmann::json j = nlohmann::json::parse(run.out);
    EXPECT_FALSE(std::signbit(j["Prices"]["Concrete"].get<double>()));
    EXPECT_FALSE(std::signbit(j["Best"][0]["Cost"].get<double>()));
}

TEST(CliSizing, AHopelessInputSaysWhatFailsAtTheDeepest) {
    const std::vector<std::string> plate = {"--predlozi", "--set", "ap=60", "--set", "bp=120"};
    const TRun text = RunArgs(plate);
    EXPECT_EQ(text.status, ExitRejected);
    EXPECT_NE(text.out.find("Nijedna konzola u granicama pretrage ne zadovoljava."), std::string::npos);
    EXPECT_NE(text.out.find("Najdublja (hc = 2000 mm, hf = 2000 mm"), std::string::npos);
    EXPECT_NE(text.out.find("Čvor ispod ležaja (C-C-T):"), std::string::npos);

    std::vector<std::string> args = plate;
    args.push_back("--json");
    const TRun run = RunArgs(args);
    EXPECT_EQ(run.status, ExitRejected);
    const nlohmann::json j = nlohmann::json::parse(run.out);
    EXPECT_TRUE(j["Done"]);
    EXPECT_TRUE(j["Best"].empty());
    EXPECT_EQ(j["Deepest"]["hc"], 2000);
    EXPECT_EQ(j["Deepest"]["FailedChecks"][0]["Label"], "Čvor ispod ležaja (C-C-T)");
    EXPECT_GT(j["Deepest"]["FailedChecks"][0]["Ratio"], 1);
}

TEST(CliSizing, ARefusedInputIsNamedOnStandardError) {
    const TRun text = RunArgs({"--predlozi", "--set", "FEd=0"});
    EXPECT_EQ(text.status, ExitRejected);
    EXPECT_EQ(text.out, "");
    EXPECT_EQ(text.err, "GREŠKA: Vertikalna sila FEd mora biti veća od 0.\n");
    const TRun json = RunArgs({"--predlozi", "--set", "FEd=0", "--json"});
    EXPECT_EQ(json.status, ExitRejected);
    const nlohmann::json j = nlohmann::json::parse(json.out);
    EXPECT_FALSE(j["Done"]);
    EXPECT_EQ(j["Errors"][0], "GREŠKA: Vertikalna sila FEd mora biti veća od 0.");
}

TEST(CliSizing, OptionsThatCannotBeUsedAreUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--predlozi", "--cijena-betona", "abc"},
         "Cijena betona (--cijena-betona) mora biti broj od 0 do 1000000 EUR/m³, a ne \"abc\"."},
        {{"--predlozi", "--cijena-oplate", "-1"},
         "Cijena oplate (--cijena-oplate) mora biti broj od 0 do 1000000 EUR/m², a ne \"-1\"."},
        {{"--predlozi", "--cijena-armature", "inf"},
         "Cijena armature (--cijena-armature) mora biti broj od 0 do 1000000 EUR/kg, a ne \"inf\"."},
        {{"--predlozi", "--cijena-armature", "1e7"}, "Cijena armature (--cijena-armature) mora biti broj"},
        {{"--predlozi", "--redoslijed", "brzina"},
         "Opcija --redoslijed prima \"dubina\" ili \"cijena\", a ne \"brzina\"."},
        {{"--predlozi", "--redoslijed"}, "Opciji --redoslijed nedostaje vrijednost."},
        {{"--predlozi", "--predlozi"}, "Opcija --predlozi je zadana dvaput."},
        {{"--predlozi", "--cijena-betona", "1", "--cijena-betona", "2"},
         "Opcija --cijena-betona je zadana dvaput."},
        {{"--cijena-betona", "100"}, "Opcija --cijena-betona ide samo uz --predlozi."},
        {{"--mijenjaj-razred", "--json"}, "Opcija --mijenjaj-razred ide samo uz --predlozi."},
        {{"--predlozi", "--report"},
         "Opcija --predlozi ide samo uz ulaznu datoteku, --set, --decimal-separator i --json."},
        {{"--predlozi", "--pdf", "k.pdf"}, "Opcija --predlozi ide samo uz"},
        {{"--predlozi", "--batch", "k.csv", "--out", "mapa"}, "Opcija --predlozi ide samo uz"},
    };
    for (const Case& c : cases) {
        const TRun run = RunArgs(c.args);
        EXPECT_EQ(run.status, ExitUsage) << c.message;
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
        EXPECT_EQ(run.out, "");
    }
    const TRun help = RunArgs({"--help"});
    EXPECT_NE(help.out.find("--predlozi"), std::string::npos);
    EXPECT_NE(help.out.find("--redoslijed dubina | cijena"), std::string::npos);
}

} // namespace
} // namespace tramvel
