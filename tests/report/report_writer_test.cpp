/*
 * Checks the lines that the report writer produces for a calculated corbel. Most tests run the
 * default design, change some results or inputs and write the report again without recalculating,
 * which reaches branches that are awkward to get from real input. Others make a real run with
 * chosen inputs, so that the engine's own verdicts are covered too. Lines are then found by full
 * text or by prefix, and their neighbours by index, because the order of lines is part of what is
 * checked. The last tests drive the writer's small output routines directly.
 */
#include "report/report_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/markup.h"
#include "engine/konzola.h"
#include "golden.h"

using namespace tramvel;
using Lines = std::vector<std::string>;

namespace {

// The separator must be set before Run, because the run already writes the report with its
// formatted numbers.
TKonzola DefaultDesign() {
    SetDecimalSeparator(',');
    TKonzola k;
    k.Run();
    return k;
}

// Writes the report again from the (possibly edited) results.
void Rewrite(TKonzola& k) {
    // Starting from an empty report keeps lines of the earlier writing from being taken for new
    // ones. Run is not called again, so edited results survive; related fields must therefore be
    // edited together.
    k.Report.clear();
    k.WriteReport();
}

// Returns lines.size() when the line is missing, so callers compare the result with the size
// before using it as an index.
std::size_t IndexOf(const Lines& lines, const std::string& line) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

bool Contains(const Lines& lines, const std::string& line) {
    return IndexOf(lines, line) < lines.size();
}

// The pointer refers into the vector itself, so subtracting lines.data() gives the line's index.
// It becomes invalid once the report is written again.
const std::string* FindPrefix(const Lines& lines, const std::string& prefix) {
    for (const auto& l : lines)
        if (l.rfind(prefix, 0) == 0) return &l;
    return nullptr;
}

// The rows of the table that follows the given header row.
Lines TableAfter(const Lines& lines, const std::string& header) {
    // Rows are taken up to the first line that is empty or does not begin with a bar. If the
    // header is missing, the start index lies past the end and the result is empty.
    Lines rows;
    for (std::size_t i = IndexOf(lines, header) + 1;
         i < lines.size() && !lines[i].empty() && lines[i][0] == '|'; ++i)
        rows.push_back(lines[i]);
    return rows;
}

// The header must match the report line in full, since TableAfter looks for an equal line and not
// for a prefix.
const std::string kSummaryHeader = "|Provjera|Računska vrijednost|Nosivost|Iskorištenost|Ocjena";

} // namespace

TEST(ReportWriter, DefaultCorbelReportMatchesItsGoldenFile) {
    const TKonzola k = DefaultDesign();
    ASSERT_TRUE(k.Done);
    // The counts are asserted before the golden comparison, so a changed design shows up as such
    // and not just as differing text.
    ASSERT_EQ(k.Positions.size(), 3u);
    ASSERT_EQ(k.Warnings.size(), 2u); // the shortened lower leg and the front bend under the plate
    tramvel::testing::ExpectMatchesGolden("report/golden/default_report_lines.txt",
                                          tramvel::testing::JoinLines(k.Report));
}

TEST(ReportWriter, OpensWithTheProjectDataGivenAndTheProgram) {
    TKonzola k = DefaultDesign();
    // A brace typed by the user is stored as {{}, so that {fi} in a project name is not read as
    // the symbol Ø. The ampersand is stored unchanged.
    k.Project.Projekt = "Hala {fi} & Co";
    k.Project.Izradio = "I. Horvat";
    k.Project.Datum = "16.12.2026.";
    Rewrite(k);
    // The block has one line for each of the three fields filled in, then the program line, and a
    // blank line closes it.
    const Lines expected = {"#1 PRORAČUN KRATKE KONZOLE - Konzola K1",
                            "Projekt: Hala {{}fi} & Co",
                            "Izradio: I. Horvat",
                            "Datum: 16.12.2026.",
                            std::string("Program: Tramvel ") + TRAMVEL_VERSION,
                            ""};
    EXPECT_EQ(Lines(k.Report.begin(), k.Report.begin() + 6), expected);
    EXPECT_EQ(MarkupToUnicode(k.Report[1]), "Projekt: Hala {fi} & Co"); // plain text as typed
}

TEST(ReportWriter, InputTableShowsEachValueAsTyped) {
    TKonzola k = DefaultDesign();
    k.Input.hb = 22.5;
    k.Input.gc = 1.35;
    Rewrite(k);
    // The indices count rows below the header, so an input row added higher up shifts them. Values
    // keep just the decimals they need: 400 stays 400 and 22.5 becomes 22,5.
    const Lines rows = TableAfter(k.Report, "|Veličina|Oznaka|Vrijednost");
    EXPECT_EQ(rows[0], "|Vertikalna računska sila|FEd|400 kN");
    EXPECT_EQ(rows[9], "|Visina ležaja iznad konzole|hb|22,5 mm");
    EXPECT_EQ(rows[12],
              "|Parcijalni koeficijenti (HRN EN 1992-1-1:2013/NA, 2.4.2.4)|{gama}c / {gama}s|1,35 / 1,15");
}

TEST(ReportWriter, EveryLineFollowsTheLineGrammar) {
    const TKonzola k = DefaultDesign();
    for (const auto& line : k.Report) {
        // A stored line is one element of the vector, so a line break inside it would give readers
        // of the report a line the grammar does not know.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        if (!line.empty() && line[0] == '@') {
            EXPECT_TRUE(line == "@MODEL" || line == "@NACRT" || line.starts_with("@SLIKA ")) << line;
        }
        // The parser reads a bar at the end as one more, empty cell, so rows are written without
        // it.
        if (!line.empty() && line[0] == '|') {
            EXPECT_NE(line.back(), '|') << line;
        }
    }
}

TEST(ReportWriter, HorizontalForceLineFollowsHMin) {
    // With HMin set, the force is at least 0,2 x 400 = 80 kN: 60 is raised to 80, while 100 stays.
    // Without it, the typed 60 is used and no maximum is printed.
    const struct {
        bool HMin;
        double HEd;
        std::string Expected;
    } cases[] = {
        {true, 60, "Horizontalna sila: HEd = max(HEd; 0,2{.}FEd) = max(60,00; 80,00) = 80,00 kN"},
        {true, 100, "Horizontalna sila: HEd = max(HEd; 0,2{.}FEd) = max(100,00; 80,00) = 100,00 kN"},
        {false, 60, "Horizontalna sila: HEd = 60,00 kN"},
    };
    for (const auto& c : cases) {
        SetDecimalSeparator(',');
        TKonzola k;
        k.Input.HMin = c.HMin;
        k.Input.HEd = c.HEd;
        k.Run();
        ASSERT_TRUE(k.Done);
        const std::string* line = FindPrefix(k.Report, "Horizontalna sila: ");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(*line, c.Expected);
    }
}

TEST(ReportWriter, LimitedLeverArmAddsOneLineBetweenTheSameNeighbours) {
    SetDecimalSeparator(',');
    TKonzola k;
    // The short distance makes the strut steep enough to reach the limit: z0 is cut to 2,5 x 100 =
    // 250 mm, and the next line then shows tan = 250/100 = 2,500.
    k.Input.ac = 100;
    k.Run();
    ASSERT_TRUE(k.Done);
    ASSERT_TRUE(k.Res.Z0Limited);
    const std::string limit = "Ograničenje tan{theta} {<=} 2,5: z0 = 2,5{.}ac = 250,0 mm";
    const std::size_t at = IndexOf(k.Report, limit);
    ASSERT_LT(at, k.Report.size());
    // The limit line must stand between the calculated lever arm and the strut angle, as the angle
    // is worked out from the limited value.
    EXPECT_EQ(k.Report[at - 1].rfind("Krak unutarnjih sila: z0 = d - y/2 = ", 0), 0u);
    EXPECT_EQ(k.Report[at + 1].rfind("Nagib tlačne dijagonale: tan{theta} = z0/ac = 250,0/100 = 2,500", 0),
              0u);

    const TKonzola unlimited = DefaultDesign();
    EXPECT_EQ(FindPrefix(unlimited.Report, "Ograničenje"), nullptr);
    // Without the limit the same two lines are direct neighbours, which shows that nothing else is
    // inserted between them.
    const std::size_t z0Line = FindPrefix(unlimited.Report, "Krak unutarnjih sila") - unlimited.Report.data();
    EXPECT_EQ(unlimited.Report[z0Line + 1].rfind("Nagib tlačne dijagonale", 0), 0u);
}

TEST(ReportWriter, StrutAngleVerdictIsTheShortCorbelCheck) {
    // tan(theta) >= 1 is a <= z0 with the check's tolerance; the lever arm is capped at 2,5·a, so
    // the upper limit holds by construction.
    const struct {
        // The ratio a/z0 is the inverse of the tangent: 0.99995 gives 1.00005, within the
        // tolerance of one ten-thousandth, and 0.998 gives about 1.002, outside it.
        double TanTheta;
        const char* Verdict;
    } cases[] = {{1.0, ": ZADOVOLJAVA"}, {0.99995, ": ZADOVOLJAVA"}, {0.998, ": NE ZADOVOLJAVA"}};
    TKonzola k = DefaultDesign();
    for (const auto& c : cases) {
        // The lever arm and the angle are set together, because rewriting the report does not
        // derive one from the other.
        k.Res.z0 = c.TanTheta * k.Res.aF;
        k.Res.theta = std::atan(c.TanTheta);
        Rewrite(k);
        const std::string* line = FindPrefix(k.Report, "Nagib tlačne dijagonale");
        ASSERT_NE(line, nullptr);
        const std::string verdict = c.Verdict;
        EXPECT_EQ(line->substr(line->size() - verdict.size()), verdict) << c.TanTheta;
        const std::string* shortLine = FindPrefix(k.Report, "Uvjet kratke konzole");
        ASSERT_NE(shortLine, nullptr);
        // The comparison leaves out the colon, so the two lines may introduce their verdicts
        // differently.
        EXPECT_EQ(shortLine->substr(shortLine->size() - verdict.size() + 1), verdict.substr(1)) << c.TanTheta;
    }
}

TEST(ReportWriter, EveryCheckLineStatesTheRelationThatHolds) {
    // The overloaded corbel of a real run: the plate stress exceeds its limit.
    SetDecimalSeparator(',');
    // The plate stress is 2500 x 1000 / (150 x 300) = 55,56 MPa, well above the limit of 14,96
    // MPa.
    TKonzola big;
    big.Input.FEd = 2500;
    big.Input.HEd = 600;
    big.Input.b = 600;
    big.Input.hc = 900;
    big.Input.hf = 600;
    big.Input.lc = 600;
    big.Input.hcol = 600;
    big.Run();
    ASSERT_TRUE(big.Done);
    EXPECT_TRUE(Contains(big.Report, "Čvor ispod ležajne ploče (C-C-T): {sigma}Ed = FEd/(ap{.}bp) = "
                                     "2500,00{.}10{3}/(150{.}300) = 55,56 MPa > 14,96 MPa - NE ZADOVOLJAVA"));

    // Each check with its value on both sides of the limit: the asked sign only where it holds.
    const struct {
        // Each edit puts one result on a chosen side of its limit, and an equal stress still
        // counts as fulfilled. CompZoneOk is cleared by hand along with y or z0, as nothing
        // recalculates it. VRdMax is in newtons and FEd in kilonewtons, so 500 x FEd is half the
        // load: 200 kN against 400 kN. With z0 = ac - 10 the short corbel line compares 250 with
        // 240.
        const char* Prefix;
        void (*Edit)(TRezultat&, TUlaz&);
        const char* Expected; // a piece of the line
    } cases[] = {
        {"Čvor ispod", [](TRezultat& r, TUlaz&) { r.sigmaEdPlate = r.sigmaRdMaxCCT + 1; }, " MPa > "},
        {"Čvor ispod", [](TRezultat& r, TUlaz&) { r.sigmaEdPlate = r.sigmaRdMaxCCT; }, " MPa {<=} "},
        {"Tlačna dijagonala:", [](TRezultat& r, TUlaz&) { r.sigmaEdStrut = 2 * r.sigmaRdMaxStrut; },
         " MPa > "},
        {"Tlačni čvor uz stup (C-C-C): y", [](TRezultat& r, TUlaz&) { r.y = r.d + 1, r.CompZoneOk = false; },
         " mm {>=} d = "},
        {"Tlačni čvor uz stup (C-C-C): y",
         [](TRezultat& r, TUlaz&) { r.z0 = 0.1 * r.d, r.CompZoneOk = false; }, " mm < d = "},
        {"Tlačni čvor uz stup (C-C-C): y",
         [](TRezultat& r, TUlaz&) { r.z0 = 0.1 * r.d, r.CompZoneOk = false; }, " mm {<=} 0,2{.}d = "},
        {"VRd,max = 0,5", [](TRezultat& r, TUlaz& u) { r.VRdMax = 500 * u.FEd; }, " kN < FEd = "},
        {"VRd,max = 0,5", [](TRezultat&, TUlaz&) {}, " kN {>=} FEd = "},
        {"Uvjet kratke konzole", [](TRezultat& r, TUlaz& u) { r.z0 = u.ac - 10; }, ": 250 > 240,0 mm"},
        {"Uvjet kratke konzole", [](TRezultat&, TUlaz&) {}, ": 250 {<=} "},
    };
    for (const auto& c : cases) {
        TKonzola k = DefaultDesign();
        c.Edit(k.Res, k.Input);
        Rewrite(k);
        const std::string* line = FindPrefix(k.Report, c.Prefix);
        ASSERT_NE(line, nullptr) << c.Prefix;
        EXPECT_NE(line->find(c.Expected), std::string::npos) << *line;
    }
}

TEST(ReportWriter, HorizontalLinksRequiredOrConstructive) {
    // The limit is half of hc = 550 mm, that is 275 mm. Both distances go through a full run, so
    // the engine itself decides between required and constructive links.
    const struct {
        double ac;
        std::string Expected;
    } cases[] = {
        {250, "ac = 250 mm {<=} 0,5{.}hc = 275 mm: potrebne su zatvorene horizontalne spone (J.3(3)):"},
        {300,
         "ac = 300 mm > 0,5{.}hc = 275 mm: horizontalne spone se postavljaju konstruktivno u istom iznosu:"},
    };
    for (const auto& c : cases) {
        SetDecimalSeparator(',');
        TKonzola k;
        k.Input.ac = c.ac;
        k.Run();
        ASSERT_TRUE(k.Done);
        EXPECT_TRUE(Contains(k.Report, c.Expected)) << c.ac;
    }
}

TEST(ReportWriter, VerticalLinkVariantsAndSummaryRows) {
    SetDecimalSeparator(',');
    // Vertical links needed: ac > 0,5 hc and FEd above VRd,c.
    TKonzola needed;
    // 300 mm exceeds 0,5 hc = 275 mm and the default 400 kN exceeds VRd,c, so both conditions for
    // vertical links hold.
    needed.Input.ac = 300;
    needed.Run();
    ASSERT_TRUE(needed.Done);
    ASSERT_TRUE(needed.Res.VertLinksNeeded);
    const std::string* first = FindPrefix(needed.Report, "ac > 0,5{.}hc i FEd = 400,00 kN > VRd,c = ");
    ASSERT_NE(first, nullptr);
    const std::size_t at = static_cast<std::size_t>(first - needed.Report.data());
    const std::string tail = " kN: potrebne su zatvorene vertikalne spone (J.3(3)):";
    // Only the start and the end of the sentence are fixed; the value of VRd,c between them is
    // left open.
    EXPECT_EQ(needed.Report[at].substr(needed.Report[at].size() - tail.size()), tail);
    // The 434,78 is the design strength of the steel, 500/1,15.
    EXPECT_EQ(needed.Report[at + 1].rfind("As,lnk,v {>=} k2{.}FEd/fyd = 0,5{.}400,00{.}10{3}/434,78 = ", 0),
              0u);
    EXPECT_EQ(needed.Report[at + 2].rfind("Odabrano: poz. " + needed.Res.PozV + " - ", 0), 0u);
    EXPECT_NE(needed.Report[at + 2].find(" x 2-rezne spone {fi}"), std::string::npos);
    EXPECT_EQ(needed.Report[at + 3], "");
    const Lines summary = TableAfter(needed.Report, kSummaryHeader);
    // Vertical links add two rows, at indices 10 and 11. Without them the table has 16 rows, and
    // the short corbel row moves from index 12 to 10.
    ASSERT_EQ(summary.size(), 18u);
    EXPECT_EQ(summary[7].rfind("|Poprečni vlak u ravnini zatege (6.5.3(3))|", 0), 0u);
    EXPECT_EQ(summary[8].rfind("|Horizontalne spone|", 0), 0u);
    EXPECT_EQ(summary[10].rfind("|Vertikalne spone|", 0), 0u);
    EXPECT_EQ(summary[11].rfind("|Razmak vertikalnih spona|", 0), 0u);
    // The main tie's detailing closes the table; a bend with no room beyond the plate says so.
    EXPECT_EQ(summary[13].rfind("|Zatega kroz čvor ispod ploče (širina beff)|", 0), 0u);
    EXPECT_EQ(summary[14].rfind("|Savijanje zatege iza ležajne ploče (J.3(2))|", 0), 0u);
    EXPECT_NE(summary[14].find("|nema mjesta|NE ZADOVOLJAVA"), std::string::npos);
    EXPECT_EQ(summary[17].rfind("|Zaštitni sloj {>=} {fi} + Δcdev (4.4.1.2)|", 0), 0u);
    EXPECT_EQ(summary[12].rfind("|Kratka konzola ac {<=} z0|", 0), 0u);

    // No vertical links: the sentence follows the engine's verdict on ac against 0,5 hc
    // (equality counts as "{<=}").
    const struct {
        double ac;
        bool HorLinksRequired;
        std::string Expected;
    } cases[] = {
        {250, true, "ac {<=} 0,5{.}hc: vertikalne spone nisu potrebne prema J.3(3)."},
        {275, true, "ac {<=} 0,5{.}hc: vertikalne spone nisu potrebne prema J.3(3)."},
        {300, false, "ac > 0,5{.}hc, ali FEd {<=} VRd,c: vertikalne spone nisu potrebne prema J.3(3)."},
    };
    for (const auto& c : cases) {
        // The distance and both verdicts are set by hand, because the sentence is chosen from the
        // stored flags. At 275 mm the distance equals half of hc and still takes the wording for
        // the smaller distance.
        TKonzola k = DefaultDesign();
        k.Input.ac = c.ac;
        k.Res.VertLinksNeeded = false;
        k.Res.HorLinksRequired = c.HorLinksRequired;
        Rewrite(k);
        EXPECT_TRUE(Contains(k.Report, c.Expected)) << c.ac;
        EXPECT_EQ(FindPrefix(k.Report, "As,lnk,v"), nullptr);
        const Lines rows = TableAfter(k.Report, kSummaryHeader);
        ASSERT_EQ(rows.size(), 16u);
        EXPECT_EQ(rows[10].rfind("|Kratka konzola ac {<=} z0|", 0), 0u);
    }
}

TEST(ReportWriter, SmallFEdWithoutVerticalLinksFromARealRun) {
    SetDecimalSeparator(',');
    TKonzola k;
    // The distance alone would call for vertical links, so it is the small load of 50 kN, not
    // above VRd,c, that makes them unnecessary. The sentence must be the same as with edited
    // results.
    k.Input.ac = 300;
    k.Input.FEd = 50;
    k.Run();
    ASSERT_TRUE(k.Done);
    ASSERT_FALSE(k.Res.VertLinksNeeded);
    EXPECT_TRUE(Contains(k.Report,
                         "ac > 0,5{.}hc, ali FEd {<=} VRd,c: vertikalne spone nisu potrebne prema J.3(3)."));
}

TEST(ReportWriter, WarningsListedOrNoWarningSentence) {
    const std::string none = "Nema upozorenja - sve provjere zadovoljavaju.";
    const struct {
        Lines Warnings;
        Lines ExpectedLines;
    } cases[] = {
        {{}, {none}},
        {{"Prva {theta}"}, {"- Prva {theta}"}},
        {{"A", "B"}, {"- A", "- B"}},
    };
    for (const auto& c : cases) {
        TKonzola k = DefaultDesign();
        // Warnings are replaced after the run, and their markup goes into the report as it is:
        // {theta} is not escaped, unlike braces in project data.
        k.Warnings = c.Warnings;
        Rewrite(k);
        const std::size_t heading = IndexOf(k.Report, "#2 11. Napomene i upozorenja");
        ASSERT_LT(heading, k.Report.size());
        const Lines listed(k.Report.begin() + static_cast<std::ptrdiff_t>(heading) + 1,
                           k.Report.begin() +
                               static_cast<std::ptrdiff_t>(heading + 1 + c.ExpectedLines.size()));
        EXPECT_EQ(listed, c.ExpectedLines);
        EXPECT_EQ(Contains(k.Report, none), c.Warnings.empty());
        // The fixed note on the main reinforcement must come right after the listed lines, which
        // shows that no extra warning slipped in.
        EXPECT_EQ(k.Report[heading + 1 + c.ExpectedLines.size()].rfind("- Glavna armatura poz. 1", 0), 0u);
    }
}

// The answer first: the summary right after the opening block, before the input; one line per
// bar mark; the conclusion not repeated before it; the signatures at the end.
TEST(ReportWriter, OpensWithItsAnswerAndEndsWithSignatures) {
    TKonzola k = DefaultDesign();
    // Only the author is given here, so the signature line for Kontrolirao is expected to carry
    // underscores instead of a name.
    k.Project.Izradio = "I. Horvat";
    Rewrite(k);
    const Lines& r = k.Report;
    const std::size_t summary = IndexOf(r, "#2 Sažetak");
    ASSERT_LT(summary, IndexOf(r, "#2 1. Ulazni podaci"));
    // The default corbel fails on one check: the verdict names it with its utilisation, once.
    const std::string* verdict = FindPrefix(r, "Ocjena: ");
    ASSERT_NE(verdict, nullptr);
    // A failing verdict names the check and its utilisation. A passing one, tested below with a
    // longer corbel, states the largest utilisation instead.
    EXPECT_EQ(*verdict, "Ocjena: NE ZADOVOLJAVA - Savijanje zatege iza ležajne ploče (J.3(2)): 330,8 %.");
    EXPECT_LT(static_cast<std::size_t>(verdict - r.data()), IndexOf(r, "#2 1. Ulazni podaci"));
    EXPECT_TRUE(Contains(r, "- poz. 1: Glavna armatura (zatega i donji krak) 6{fi}12, L = 2,68 m"));
    EXPECT_TRUE(Contains(r, "- poz. 3: U-šipke gore i dolje 6{fi}12 / 10 cm, L = 0,73 m"));
    TKonzola passing;
    passing.Input.lc = 500;
    passing.Run();
    ASSERT_TRUE(passing.Done);
    EXPECT_NE(FindPrefix(passing.Report, "Ocjena: ZADOVOLJAVA - najveća iskorištenost "), nullptr);
    EXPECT_EQ(FindPrefix(r, "Najveća iskorištenost"), nullptr); // the conclusion says it
    EXPECT_TRUE(Contains(r, "Iskaz za 1 kom. konzole. Armatura B500B."));
    const std::size_t conclusion = FindPrefix(r, "ZAKLJUČAK: ") - r.data();
    ASSERT_NE(FindPrefix(r, "Izradio: I. Horvat   Potpis: "), nullptr);
    // Subtracting r.data() turns both pointers into line indices, so this compares positions: the
    // signature comes after the conclusion.
    EXPECT_GT(static_cast<std::size_t>(FindPrefix(r, "Izradio: I. Horvat   Potpis: ") - r.data()),
              conclusion);
    EXPECT_NE(FindPrefix(r, "Kontrolirao: ____"), nullptr);
    // The caption is a caption line, which the text without pictures leaves out.
    EXPECT_NE(FindPrefix(r, "@SLIKA Slika 1: Model tlačnih štapova i zatega konzole"), nullptr);
    EXPECT_TRUE(Contains(r, "#2 4. Model tlačnih štapova i zatega"));
    // Relation signs are symbols, never ASCII.
    for (const std::string& line : r) {
        // The stored markup itself contains <= inside braces, so the line is converted first; what
        // remains in ASCII would then be a sign written without markup.
        const std::string plain = MarkupToUnicode(line);
        EXPECT_EQ(plain.find("<="), std::string::npos) << line;
        EXPECT_EQ(plain.find(">="), std::string::npos) << line;
    }
}

// With several load cases the picture names the case it shows, the numeral agrees with its noun,
// and only the links that exist are said to be chosen.
TEST(ReportWriter, SeveralCasesNameTheCaseOfThePictureAndOnlyTheLinksThatExist) {
    SetDecimalSeparator(',');
    TKonzola k;
    k.Input.Naziv1 = "A";
    // These three cases come on top of the one in the main input fields, named A here, which gives
    // the 4 cases in the expected sentence.
    k.Input.Slucajevi = {{"B", 300, 150}, {"C", 200, 40}, {"D", 100, 20}};
    k.Run();
    ASSERT_TRUE(k.Done);
    // An empty mark means that no vertical links were chosen, so the sentence on the selected
    // reinforcement must not mention them.
    ASSERT_TRUE(k.Res.PozV.empty());
    // The governing case is asked from the engine instead of being written out, so the test checks
    // that the report agrees with it.
    const std::string governing = k.CaseName(k.GoverningCase);
    EXPECT_NE(
        FindPrefix(k.Report, "@SLIKA Slika 1: Model tlačnih štapova i zatega konzole (duljine u mm, sile u "
                             "kN) - mjerodavni slučaj " +
                                 governing),
        nullptr);
    EXPECT_NE(FindPrefix(k.Report, "Mjerodavan slučaj: " + governing + " od 4 slučaja opterećenja"), nullptr);
    const std::string* chosen = FindPrefix(k.Report, "Poglavlja 2. do 8.");
    ASSERT_NE(chosen, nullptr);
    EXPECT_NE(chosen->find("Glavna armatura i horizontalne spone odabrane su"), std::string::npos);
    EXPECT_EQ(chosen->find("vertikalne"), std::string::npos);
}

TEST(ReportWriter, RecapitulationGroupsDiametersInOrderOfFirstAppearance) {
    TKonzola k = DefaultDesign();
    auto pos = [](std::int32_t poz, double fi, std::int32_t count, double length) {
        TPozicija p;
        p.Poz = poz;
        p.Name = "P" + std::to_string(poz);
        p.Fi = fi;
        p.Count = count;
        p.Length = length;
        return p;
    };
    // 12 and 12.05 are one diameter (closer than 0,1 mm); 10 opens its own total.
    k.Positions = {pos(1, 10, 2, 1000), pos(2, 12, 1, 1000), pos(3, 10.05, 1, 1000), pos(4, 12, 1, 2000)};
    // Bars of 10 and 10.05 mm share one total, but each keeps its own mass per metre: 2 m and 1 m
    // give 1,86 kg, where 3 m of plain 10 mm would give 1,85. The 12 mm total is 1 m + 2 m = 3 m,
    // or 2,66 kg.
    Rewrite(k);
    const Lines expected = {
        "|B500B {fi}10|1,86 kg",          "|B500B {fi}12|2,66 kg",
        "|Ukupno armatura B500B|4,52 kg", "|Beton C30/37 (samo konzola)|0,068 m{3}",
        "|Oplata konzole|0,65 m{2}",      "|Utrošak armature|66,5 kg/m{3}",
    };
    EXPECT_EQ(TableAfter(k.Report, "|Rekapitulacija|Količina"), expected);
}

TEST(ReportWriter, EmptyScheduleAndZeroConcreteVolume) {
    TKonzola k = DefaultDesign();
    k.Positions.clear();
    k.Input.lc = 0; // no corbel concrete: no steel per cubic metre
    // With no volume to divide by, the row for steel per cubic metre is left out, while the totals
    // are still printed with zeros.
    Rewrite(k);
    EXPECT_TRUE(TableAfter(k.Report, "|Poz.|Naziv|{fi} [mm]|Kom|L [m]|Ukupno [m]|kg/m|Masa [kg]").empty());
    const Lines expected = {"|Ukupno armatura B500B|0,00 kg", "|Beton C30/37 (samo konzola)|0,000 m{3}",
                            "|Oplata konzole|0,22 m{2}"};
    EXPECT_EQ(TableAfter(k.Report, "|Rekapitulacija|Količina"), expected);
    EXPECT_EQ(FindPrefix(k.Report, "|Utrošak armature"), nullptr);
}

TEST(ReportWriter, RoundedValuesInSectionsSixAndEleven) {
    TKonzola k = DefaultDesign();
    k.Res.s3 = 125;   // 12,5 cm rounds away from zero
    k.Res.lap3 = -20; // a negative overlap prints as 0
    // The run's own largest utilisation enters the verdict: above every check of the default
    // corbel (whose front bend gives 330,8 %).
    k.Res.MaxUtil = 4.2346;
    // The noun follows the number: one corbel is written "1 kom. konzole", three are "3 kom.
    // konzola".
    k.Input.BrKom = 3;
    Rewrite(k);
    const std::string* ubars = FindPrefix(k.Report, "Po gornjem i donjem dijelu konzole");
    ASSERT_NE(ubars, nullptr);
    // The spacing of 125 mm is 12,5 cm and prints as 13 for both the upper and the lower bars.
    EXPECT_NE(ubars->find("3{fi}12/13 gore i 3{fi}12/13 dolje;"), std::string::npos);
    EXPECT_NE(ubars->find("preklop na slobodnom kraju 0 mm."), std::string::npos);
    EXPECT_TRUE(Contains(k.Report, "Iskaz za 3 kom. konzola. Armatura B500B."));
    EXPECT_TRUE(Contains(k.Report, "|Utrošak armature|301,6 kg/m{3}"));
}

TEST(ReportWriter, NoNonFiniteNumberReachesTheReport) {
    TKonzola k = DefaultDesign();
    // The two zeros stand in the denominators of utilisation ratios, where a plain division would
    // give infinity.
    k.Res.AsLnkHProv = 0; // a ratio with a zero capacity
    k.Res.VRdMax = 0;
    Rewrite(k);
    for (const auto& line : k.Report) {
        EXPECT_EQ(line.find("inf"), std::string::npos) << line;
        EXPECT_EQ(line.find("nan"), std::string::npos) << line;
    }
    const Lines rows = TableAfter(k.Report, kSummaryHeader);
    // The table states in words that there is no reinforcement instead of a percentage, and the
    // check counts as failed.
    EXPECT_EQ(rows[8], "|Horizontalne spone|170 mm{2}|0 mm{2}|nema armature|NE ZADOVOLJAVA");
}

TEST(PutCheckRow, VerdictAllowsOneTenThousandth) {
    SetDecimalSeparator(',');
    // The verdict uses the unrounded ratio: 1.0002 prints as 100,0 % like 1.0001 but fails,
    // because it exceeds the limit by more than one ten-thousandth.
    const struct {
        double Ratio;
        std::string Expected;
    } cases[] = {
        {1.00005, "|L|1 kN|2 kN|100,0 %|ZADOVOLJAVA"},
        {1.0001, "|L|1 kN|2 kN|100,0 %|ZADOVOLJAVA"},
        {1.0002, "|L|1 kN|2 kN|100,0 %|NE ZADOVOLJAVA"},
        {0.5, "|L|1 kN|2 kN|50,0 %|ZADOVOLJAVA"},
    };
    for (const auto& c : cases) {
        Lines lines;
        TReportWriter w{lines};
        w.PutCheckRow("L", "1 kN", "2 kN", c.Ratio);
        EXPECT_EQ(lines, Lines{c.Expected}) << c.Ratio;
    }
}

TEST(ReportWriter, WritingRoutinesAddTheirPrefixes) {
    Lines lines;
    // The writer appends to the vector it is given, so the results are read from lines and not
    // from the writer.
    TReportWriter w{lines};
    w.PutHeading1("T");
    // An empty heading keeps the space after its prefix; without it the line would be read as
    // ordinary text.
    w.PutHeading2("");
    // The caller supplies the bars between cells, and the routine adds just the leading one.
    w.PutRow("a|b");
    w.PutLine("");
    EXPECT_EQ(lines, (Lines{"#1 T", "#2 ", "|a|b", ""}));
}
