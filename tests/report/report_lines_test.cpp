// The grammar of a stored report line, as every consumer of the report reads it.
#include "report/report_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tramvel {
namespace {

using K = TReportLineKind;

TEST(ReportLines, EachLineKindWithItsTextAndRawCells) {
    const struct {
        std::string Line;
        K Kind;
        std::string Text;
        std::vector<std::string> Cells;
    } cases[] = {
        {"", K::Blank, "", {}},
        {"#1 PRORAČUN KRATKE KONZOLE - K1", K::Heading1, "PRORAČUN KRATKE KONZOLE - K1", {}},
        {"#2 1. Ulazni podaci", K::Heading2, "1. Ulazni podaci", {}},
        {"#2 ", K::Heading2, "", {}},
        {"#1", K::Text, "#1", {}}, // the prefix is three characters
        {"#3 x", K::Text, "#3 x", {}},
        {"|a|b|c", K::TableRow, "a|b|c", {"a", "b", "c"}},
        {"|a||{fi} [mm]", K::TableRow, "a||{fi} [mm]", {"a", "", "{fi} [mm]"}},
        {"|a|", K::TableRow, "a|", {"a", ""}}, // a trailing bar gives an empty last cell
        {"|", K::TableRow, "", {""}},
        {"@MODEL", K::ModelPicture, "", {}},
        {"@NACRT", K::DrawingPicture, "", {}},
        {"@MODEL ", K::Text, "@MODEL ", {}}, // markers are exact
        {"fcd = {alfa}cc{.}fck", K::Text, "fcd = {alfa}cc{.}fck", {}},
        {" |not a row", K::Text, " |not a row", {}},
    };
    for (const auto& c : cases) {
        const TReportLine parsed = ParseReportLine(c.Line);
        EXPECT_EQ(parsed.Kind, c.Kind) << c.Line;
        EXPECT_EQ(parsed.Text, c.Text) << c.Line;
        EXPECT_EQ(std::vector<std::string>(parsed.Cells.begin(), parsed.Cells.end()), c.Cells) << c.Line;
    }
}

} // namespace
} // namespace tramvel
