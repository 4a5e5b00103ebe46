/*
 * Checks the two plain views of a calculated report: the text lines with padded tables, and the
 * bar schedule grid. The first tests use small literal reports to fix titles, column widths, rules
 * and cell splitting. The later ones run the default corbel and check its whole report, by
 * structure and against a golden file. The decimal separator is shared by the process, so tests
 * that print numbers set it before they run or format anything.
 */
#include "report/report_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utf8.h"
#include "engine/konzola.h"
#include "golden.h"

using namespace tramvel;
using Lines = std::vector<std::string>;

TEST(ReportTextLines, RendersTitlesParagraphsAndDropsPictureMarkers) {
    // The rule counts characters after the markup is converted: the first title has 10 characters
    // but 12 UTF-8 bytes, and gets 10 signs. A level 2 title is preceded by a blank line.
    const struct {
        Lines Report, Expected;
    } cases[] = {
        {{"#1 PRORAČUN {fi}"}, {"PRORAČUN Ø", "=========="}}, // the rule as long as the title in characters
        {{"#2 1. Ulazni podaci"}, {"", "1. Ulazni podaci"}},
        {{"#2 "}, {"", ""}},
        {{"#2"}, {"#2"}},
        {{"@MODEL", "a", "@NACRT"}, {"a"}},
        {{"", "90{deg} i 0,5{.}hc", ""}, {"", "90° i 0,5·hc", ""}},
        // The symbols as Unicode characters, as every UTF-8 file and the window show them.
        {{"{sigma}Rd,max = 10{3}{.}{gama}c {<=} {ni}' {theta} {fi}12 mm{2}"},
         {"σRd,max = 10³·γc ≤ ν' θ Ø12 mm²"}},
        {{}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReportTextLines(c.Report), c.Expected) << c.Report.size();
}

TEST(ReportTextLines, PadsTableColumnsToTheirWidestCellInCharacters) {
    // Widths are 4, 6 and 5, so the rule has 2 + 4 + 3 + 6 + 3 + 5 + 2 = 25 dashes. A cell is
    // measured after conversion, so {.} counts as one character.
    const Lines report = {"|Poz.|{fi} [mm]|Naziv", "|1|12|Šipka", "|10|8|{.}"};
    const Lines expected = {
        "| Poz. | Ø [mm] | Naziv |",
        "-------------------------",
        "| 1    | 12     | Šipka |",
        "| 10   | 8      | ·     |",
    };
    EXPECT_EQ(ReportTextLines(report), expected);
}

TEST(ReportTextLines, BlankLineSeparatesTwoTablesWithTheirOwnWidthsAndRules) {
    // The second table is ended by an ordinary text line, with no blank line between them.
    const Lines report = {"|a|bb", "|ccc|d", "", "|Rekapitulacija|Količina", "|x|1,00 kg", "kraj"};
    const Lines expected = {
        "| a   | bb |",
        "------------",
        "| ccc | d  |",
        "",
        "| Rekapitulacija | Količina |",
        "-----------------------------",
        "| x              | 1,00 kg  |",
        "kraj",
    };
    EXPECT_EQ(ReportTextLines(report), expected);
}

TEST(ReportTextLines, TableAtTheEndIsRendered) {
    // No line follows the last row, so the table must be written out when the input ends. A row
    // with fewer cells than the header stays short.
    const Lines report = {"#2 T", "|h1|h2", "|v"};
    const Lines expected = {"", "T", "| h1 | h2 |", "-----------", "| v  |"};
    EXPECT_EQ(ReportTextLines(report), expected);
}

TEST(ReportTextLines, SplitsCellsAtEveryBar) {
    const struct {
        Lines Report, Expected;
    } cases[] = {
        // A trailing bar gives no empty last cell; an empty cell between bars is a cell.
        {{"|a|", "|a||b"}, {"| a |", "-----", "| a |  | b |"}},
        // A lone bar is a row without cells.
        {{"|"}, {"|", "-"}},
        {{"||"}, {"|  |", "----"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReportTextLines(c.Report), c.Expected) << c.Report[0];
}

namespace {
// Diameter and length are in millimetres, and the count is for one corbel.
TPozicija Position(std::int32_t poz, const std::string& name, double fi, std::int32_t count, double length) {
    TPozicija p;
    p.Poz = poz;
    p.Name = name;
    p.Fi = fi;
    p.Count = count;
    p.Length = length;
    return p;
}
} // namespace

TEST(ScheduleGrid, RowsForPositionsThenTheReportsRecapitulation) {
    SetDecimalSeparator(',');
    TKonzola k;
    // Two corbels double the counts: 6 bars become 12, and 12 x 2,72 m = 32,64 m. The mass uses
    // the unrounded mass per metre: 12,12 m of 8 mm bars give 4,78 kg, where the printed 0,395
    // would give 4,79.
    k.Input.BrKom = 2;
    k.Positions = {Position(1, "Glavna {fi}", 12, 6, 2720), Position(2, "Vilica", 8, 3, 2020)};
    // Only the table headed Rekapitulacija is copied, up to the blank line that ends it; the
    // tables before and after it stay out.
    k.Report = {"#2 10. Iskaz",
                "|Poz.|Naziv|",
                "|1|a|",
                "",
                "|Rekapitulacija|Količina|",
                "|Ukupno armatura B500B|33,76 kg|",
                "|Beton C30/37 (samo konzola)|0,136 m{3}|",
                "|Oplata konzole|1,30 m{2}|",
                "",
                "|Other|table|"};
    const std::vector<TGridRow> expected = {
        {"Poz.", "Naziv", "Ø [mm]", "Kom", "L [m]", "Ukupno [m]", "kg/m", "Masa [kg]"},
        {"1", "Glavna {fi}", "12", "12", "2,72", "32,64", "0,888", "28,98"},
        {"2", "Vilica", "8", "6", "2,02", "12,12", "0,395", "4,78"},
        {"", "", "", "", "", "", "", ""},
        {"", "Rekapitulacija", "", "", "", "", "", "Količina"},
        {"", "Ukupno armatura B500B", "", "", "", "", "", "33,76 kg"},
        {"", "Beton C30/37 (samo konzola)", "", "", "", "", "", "0,136 m³"},
        {"", "Oplata konzole", "", "", "", "", "", "1,30 m²"},
    };
    EXPECT_EQ(ScheduleGridRows(k), expected);
    // Without a report (no design yet) there is nothing to repeat.
    k.Report.clear();
    // The header and the two positions remain; the separating blank row goes as well.
    EXPECT_EQ(ScheduleGridRows(k).size(), 3u);
}

TEST(ScheduleGrid, TheDesignedCorbelsGridSaysWhatItsReportSays) {
    SetDecimalSeparator(',');
    TKonzola k;
    k.Run();
    ASSERT_TRUE(k.Done);
    const std::vector<TGridRow> rows = ScheduleGridRows(k);
    ASSERT_EQ(rows.size(), 1 + k.Positions.size() + 1 + 7) << "header, bars, blank, recapitulation";
    const std::string text = tramvel::testing::JoinLines(ReportTextLines(k.Report));
    // Row 0 is the header, the bars follow, then the blank row and the recapitulation's own
    // header, so its first data row is at size + 3.
    for (std::size_t r = k.Positions.size() + 3; r < rows.size(); ++r) {
        EXPECT_NE(text.find(rows[r][1]), std::string::npos) << rows[r][1];
        EXPECT_NE(text.find(rows[r][7]), std::string::npos) << rows[r][7];
    }
    // The superscript takes two bytes in UTF-8, so the last four bytes are the space, the m and
    // the superscript.
    EXPECT_EQ(rows[rows.size() - 3][7].substr(rows[rows.size() - 3][7].size() - 4), " m³");
    EXPECT_EQ(rows[rows.size() - 2][7].substr(rows[rows.size() - 2][7].size() - 4), " m²");
}

TEST(ScheduleGrid, EmptyGridHasTwoEmptyRows) {
    EXPECT_EQ(EmptyScheduleGridRows(), std::vector<TGridRow>(2));
}

TEST(ReportTextLines, DefaultReportLinesUpEveryTable) {
    SetDecimalSeparator(',');
    TKonzola k;
    k.Run();
    ASSERT_TRUE(k.Done);
    const Lines text = ReportTextLines(k.Report);
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text[0], "PRORAČUN KRATKE KONZOLE - Konzola K1");
    // The title has 36 characters but 37 bytes, because of the Č.
    EXPECT_EQ(text[1], std::string(36, '='));
    std::size_t tables = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        EXPECT_NE(text[i].rfind("@", 0), 0u) << text[i];
        EXPECT_EQ(text[i].find('{'), std::string::npos) << text[i];
        // A header is a row directly followed by a rule. The bounds test must come before text[i +
        // 1] is read.
        if (text[i].rfind("| ", 0) != 0 || i + 1 >= text.size() || text[i + 1].rfind("---", 0) != 0) continue;
        // A header with its rule: every row of the table is as long as the rule.
        ++tables;
        const std::size_t width = Utf8Length(text[i + 1]);
        EXPECT_EQ(Utf8Length(text[i]), width) << text[i];
        for (std::size_t j = i + 2; j < text.size() && text[j].rfind("| ", 0) == 0; ++j)
            EXPECT_EQ(Utf8Length(text[j]), width) << text[j];
    }
    // The count also keeps the test from passing when the loop recognises no table at all.
    EXPECT_EQ(tables, 4u); // input data, summary, schedule, recapitulation
}

TEST(ReportTextLines, DefaultReportTextMatchesItsGoldenFile) {
    SetDecimalSeparator(',');
    TKonzola k;
    k.Run();
    ASSERT_TRUE(k.Done);
    tramvel::testing::ExpectMatchesGolden("report/golden/default_report_text.txt",
                                          tramvel::testing::JoinLines(ReportTextLines(k.Report)));
}
