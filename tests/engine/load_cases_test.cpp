// Several load cases of one corbel: one layout of bars that satisfies every case, every case
// checked with it, the worst verdict.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/markup.h"
#include "base/number_text.h"
#include "engine/checks.h"
#include "engine/konzola.h"
#include "report/status_line.h"

namespace tramvel {
namespace {

// A corbel with ac > 0.5 hc, so that a large FEd asks for vertical links.
TKonzola Corbel(double FEd, double HEd, std::vector<TSlucaj> more = {}) {
    TKonzola k;
    k.Input.FEd = FEd;
    k.Input.HEd = HEd;
    k.Input.HMin = false;
    k.Input.ac = 300;
    k.Input.lc = 500;
    k.Input.Slucajevi = std::move(more);
    k.Run();
    return k;
}

TEST(LoadCases, OneCaseIsTheSingleDesign) {
    TKonzola k;
    k.Run();
    ASSERT_TRUE(k.Done);
    ASSERT_EQ(k.Cases.size(), 1u);
    EXPECT_EQ(k.Cases[0].Naziv, "1");
    EXPECT_EQ(k.Cases[0].FEd, 400);
    EXPECT_EQ(k.Cases[0].MaxUtil, k.Res.MaxUtil);
    EXPECT_EQ(k.GoverningCase, 0);
    EXPECT_EQ(k.WorstCase, 0);
    EXPECT_EQ(k.Input.FEd, 400); // the input keeps case 1
}

TEST(LoadCases, LayoutIsTheLargerOfTheDesignsInEachQuantity) {
    // The tie is governed by a large HEd, the vertical links by a large FEd.
    const TKonzola tie = Corbel(300, 250);
    const TKonzola links = Corbel(700, 0);
    const TKonzola both = Corbel(300, 250, {{"max FEd", 700, 0}});
    ASSERT_TRUE(tie.Done && links.Done && both.Done);
    ASSERT_GT(tie.Res.AsPotr, links.Res.AsPotr);
    ASSERT_GT(links.Res.AsLnkV, tie.Res.AsLnkV);

    EXPECT_EQ(both.GoverningCase, 0); // the tie's case
    EXPECT_GE(both.Res.AsProv, tie.Res.AsPotr);
    EXPECT_GE(both.Res.AsProv, links.Res.AsPotr);
    EXPECT_TRUE(both.Res.VertLinksNeeded);
    EXPECT_EQ(both.Res.AsLnkV, links.Res.AsLnkV);
    EXPECT_GE(both.Res.AsLnkVProv, links.Res.AsLnkV);
    ASSERT_EQ(both.Cases.size(), 2u);
    EXPECT_EQ(both.Cases[1].Naziv, "max FEd");
    // Each case is checked with the one layout: its own requirement against what is built.
    for (const TCaseResult& c : both.Cases) {
        EXPECT_EQ(c.Res.AsProv, both.Res.AsProv);
        EXPECT_GE(c.Res.AsProv, c.Res.AsPotr);
        EXPECT_EQ(c.MaxUtil, LargestUtil(DesignChecks(both.CaseInput(&c - both.Cases.data()), c.Res)));
    }
    EXPECT_EQ(both.Res.MaxUtil, std::max(both.Cases[0].MaxUtil, both.Cases[1].MaxUtil));
    EXPECT_EQ(both.Input.FEd, 300); // the input keeps case 1
    EXPECT_EQ(both.Input.HEd, 250);
}

TEST(LoadCases, OneFailingCaseFailsTheVerdict) {
    // A narrow plate: 700 kN crushes the node under it, 300 kN does not.
    TKonzola k;
    k.Input.bp = 200;
    k.Input.lc = 500; // room beyond the plate for the main bars' front bend
    k.Input.Slucajevi = {{"", 700, 0}};
    k.Input.FEd = 300;
    k.Run();
    ASSERT_TRUE(k.Done);
    EXPECT_LE(k.Cases[0].MaxUtil, UtilTolerance);
    EXPECT_GT(k.Cases[1].MaxUtil, UtilTolerance);
    EXPECT_EQ(k.WorstCase, 1);
    EXPECT_EQ(k.Cases[1].Naziv, "2"); // an empty name is the case's number
    EXPECT_GT(k.Res.MaxUtil, UtilTolerance);
    // The warning names its case.
    EXPECT_NE(
        std::find(
            k.Warnings.begin(), k.Warnings.end(),
            "Prekoračeno naprezanje ispod ležajne ploče - povećati ploču ili razred betona (slučaj 2)."),
        k.Warnings.end());
}

TEST(LoadCases, ValidationNamesTheCase) {
    const struct {
        std::vector<TSlucaj> cases;
        std::string message;
    } rows[] = {
        {{{"kran", 0, 10}},
         "GREŠKA: Slučaj opterećenja 2 (kran): vertikalna sila FEd mora biti veća od 0 i najviše "
         "100000 kN."},
        {{{"", 100, -1}},
         "GREŠKA: Slučaj opterećenja 2: horizontalna sila HEd mora biti između 0 i 100000 kN."},
        {std::vector<TSlucaj>(20, {"", 100, 10}), "GREŠKA: Najviše 20 slučajeva opterećenja."},
    };
    for (const auto& r : rows) {
        TKonzola k;
        k.Input.Slucajevi = r.cases;
        k.Run();
        EXPECT_FALSE(k.Done);
        ASSERT_FALSE(k.Warnings.empty());
        EXPECT_EQ(k.Warnings[0], r.message);
    }
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(LoadCases, ReportTablesTheCasesAndCalculatesTheGoverningOne) {
    // Case 1 is the lighter one: the report's calculation must be case 2's, its input table
    // case 1's.
    TKonzola k;
    k.Input.Naziv1 = "stalno";
    k.Input.lc = 550; // room beyond the plate for the heavier case's bars and their front bend
    k.Input.Slucajevi = {{"max HEd", 300, 200}};
    k.Run();
    ASSERT_TRUE(k.Done);
    ASSERT_EQ(k.GoverningCase, 1);
    const std::vector<std::string>& r = k.Report;
    EXPECT_TRUE(HasLine(r, "|Vertikalna računska sila - slučaj stalno|FEd|400 kN"));
    const TCaseResult& g = k.Cases[1];
    EXPECT_TRUE(HasLine(r, "|max HEd [A] [I]|300,00|200,00|200,00|" + FmtFixed(2, g.Res.Ftd / 1000) + "|" +
                               FmtFixed(1, g.Res.AsPotr) + "|" + FmtFixed(1, 100 * g.MaxUtil) +
                               " %|ZADOVOLJAVA"))
        << "case table";
    // Section 3 states the governing case's horizontal force rule with its own forces.
    EXPECT_TRUE(HasLine(r, "Horizontalna sila: HEd = max(HEd; 0,2{.}FEd) = max(200,00; 60,00) = 200,00 kN"));
    // A summary of checks for each case, each headed by its forces.
    EXPECT_TRUE(HasLine(r, "Slučaj stalno: FEd = 400,00 kN, HEd = 80,00 kN"));
    EXPECT_TRUE(HasLine(r, "Slučaj max HEd: FEd = 300,00 kN, HEd = 200,00 kN"));
    // The drawing's note and arrows name and show the governing case.
    EXPECT_EQ(
        k.LoadNote(),
        "- Konzola K1: mjerodavan slučaj max HEd od 2 slučaja opterećenja, FEd = 300,0 kN, HEd = 200,0 kN");
}

TEST(LoadCases, VerdictNamesTheFailedCheckOfEachFailingCase) {
    TKonzola k;
    k.Input.bp = 200;
    k.Input.lc = 500; // room beyond the plate for the main bars' front bend
    k.Input.FEd = 300;
    k.Input.Slucajevi = {{"kran", 700, 0}};
    k.Run();
    ASSERT_TRUE(k.Done);
    const TVerdict v = DesignVerdict(k);
    EXPECT_FALSE(v.Passed);
    ASSERT_FALSE(v.Failed.empty());
    for (const std::string& f : v.Failed) EXPECT_NE(f.find(" (slučaj kran): "), std::string::npos) << f;
    EXPECT_EQ(v.MaxUtil, k.Res.MaxUtil);
    EXPECT_TRUE(HasLine(k.Report, ConclusionLine(k)));
}

} // namespace
} // namespace tramvel
