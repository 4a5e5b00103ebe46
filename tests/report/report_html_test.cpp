/*
 * Checks three ways of turning report data into text: stored report lines as rich text, a grid as
 * an HTML table, and a grid as tab-separated rows. The tests feed literal input and compare
 * literal output, so no corbel is calculated here.
 */
#include "docx/word_export.h"
#include "report/report_html.h"
#include "report/report_view.h"

#include <gtest/gtest.h>

namespace tramvel {
namespace {

// The report tab's rich text: the same lines as the PDF, read by the same parser.
TEST(ReportHtml, LinesBecomeHeadingsParagraphsTablesAndPictures) {
    const std::vector<std::string> lines = {
        "#1 PRORAČUN - <K1> & \"A\"",
        "#2 1. Materijali",
        "{sigma}Rd,max = 10{3} mm{2} {<=} {gama}c",
        "|Poz.|{fi} [mm]|",
        "|1|12|",
        "",
        "|a|b|",
        "@MODEL",
        "@NACRT",
    };
    // A height of 0 leaves the attribute out: the model picture gets width 500 alone, while the
    // drawing gets 800 by 600.
    const std::string html = ReportHtml(lines, 500, 800, 0, 600);
    const char* const expected[] = {
        "<h2>PRORAČUN - &lt;K1&gt; &amp; &quot;A&quot;</h2>", // a label shows as typed
        "<h3>1. Materijali</h3>",
        ">σRd,max = 10³ mm² ≤ γc</p>",
        "<tr bgcolor=\"#e8e8e8\"><th>Poz.</th><th>Ø [mm]</th></tr>\n<tr><td>1</td><td>12</td></tr>\n</table>",
        "<tr bgcolor=\"#e8e8e8\"><th>a</th><th>b</th></tr>\n</table>", // a blank line starts a new table
        "<img src=\"tramvel:model\" width=\"500\">",
        "<h3>12. Nacrt armature</h3>\n<p align=\"center\"><img src=\"tramvel:nacrt\" width=\"800\" "
        "height=\"600\">",
    };
    // Each piece is searched for separately, so their order in the text is not checked.
    for (const char* part : expected)
        EXPECT_NE(html.find(part), std::string::npos) << part << "\nin\n" << html;
    EXPECT_EQ(html.find("@MODEL"), std::string::npos);
    EXPECT_EQ(html.find('{'), std::string::npos) << "no markup left";
}

TEST(ReportHtml, TheDrawingIsHeadedAsInTheWordReport) {
    // The string_view makes this compare characters, not addresses.
    EXPECT_EQ(DrawingSheetHeading, std::string_view(SheetHeading));
}

TEST(HtmlTable, HeaderRowThenEscapedCells) {
    EXPECT_EQ(HtmlTable({{"Poz.", "Ø [mm]"}, {"1", "<K1> & \"a\""}}),
              "<html><body>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
              "<tr><th>Poz.</th><th>Ø [mm]</th></tr>\n"
              "<tr><td>1</td><td>&lt;K1&gt; &amp; &quot;a&quot;</td></tr>\n"
              "</table>\n</body></html>\n");
}

TEST(TabSeparated, CellsByTabsRowsByLines) {
    // A tab or line break inside a cell becomes a space, since it would otherwise split the cell
    // or row. The empty row still keeps its own line.
    EXPECT_EQ(TabSeparated({{"Poz.", "Naziv"}, {"1", "a\tb\nc"}, {}}), "Poz.\tNaziv\n1\ta b c\n\n");
}

} // namespace
} // namespace tramvel
