#include "report/report_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/konzola.h"

using namespace tramvel;
using Lines = std::vector<std::string>;

namespace {

TKonzola DefaultDesign() {
    SetDecimalSeparator(',');
    TKonzola k;
    k.Run();
    return k;
}

// Writes the report again from the (possibly edited) results.
void Rewrite(TKonzola& k) {
    k.Report.clear();
    k.WriteReport();
}

std::size_t IndexOf(const Lines& lines, const std::string& line) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

bool Contains(const Lines& lines, const std::string& line) {
    return IndexOf(lines, line) < lines.size();
}

const std::string* FindPrefix(const Lines& lines, const std::string& prefix) {
    for (const auto& l : lines)
        if (l.rfind(prefix, 0) == 0) return &l;
    return nullptr;
}

// The rows of the table that follows the given header row.
Lines TableAfter(const Lines& lines, const std::string& header) {
    Lines rows;
    for (std::size_t i = IndexOf(lines, header) + 1;
         i < lines.size() && !lines[i].empty() && lines[i][0] == '|'; ++i)
        rows.push_back(lines[i]);
    return rows;
}

const std::string kSummaryHeader = "|Provjera|Računska vrijednost|Nosivost|Iskorištenost|Ocjena";

} // namespace

TEST(ReportWriter, DefaultCorbelReportsTheComputedValues) {
    const TKonzola k = DefaultDesign();
    ASSERT_TRUE(k.Done);
    ASSERT_EQ(k.Positions.size(), 3u);
    ASSERT_EQ(k.Warnings.size(), 1u);
    const Lines expected = {
        "#1 PRORAČUN KRATKE KONZOLE - Konzola K1",
        "Proračun prema HRN EN 1992-1-1:2013 (Eurokod 2), granično stanje nosivosti (GSN). Primijenjen je "
        "strut-tie model prema poglavlju 6.5 i Dodatku J.3. Opterećenja su računske vrijednosti (već "
        "pomnožene "
        "parcijalnim koeficijentima).",
        "",
        "#2 1. Ulazni podaci",
        "|Veličina|Oznaka|Vrijednost",
        "|Vertikalna računska sila|FEd|400,00 kN",
        "|Horizontalna računska sila (zadana)|HEd|60,00 kN",
        "|Širina konzole (= širina stupa)|b|400 mm",
        "|Dimenzija stupa u smjeru konzole|hcol|400 mm",
        "|Visina konzole na licu stupa|hc|550 mm",
        "|Visina konzole na slobodnom kraju|hf|300 mm",
        "|Duljina konzole|lc|400 mm",
        "|Udaljenost sile od lica stupa|ac|250 mm",
        "|Ležajna ploča (duljina x širina)|ap x bp|150 x 300 mm",
        "|Visina ležaja iznad konzole|hb|20 mm",
        "|Razred betona|-|C30/37",
        "|Armatura|fyk|B500B, fyk = 500 MPa",
        "|Parcijalni koeficijenti|{gama}c / {gama}s|1,50 / 1,15",
        "|Koeficijent dugotrajnih učinaka|{alfa}cc|1,00",
        "|Nazivni zaštitni sloj|cnom|35 mm",
        "|Najveće zrno agregata|dg|16 mm",
        "|Broj istih konzola|n|1",
        "",
        "#2 2. Materijali",
        "fcd = {alfa}cc{.}fck/{gama}c = 1,00{.}30/1,50 = 20,00 MPa",
        "fctm = 0,30{.}fck^(2/3) = 2,90 MPa;   fctk,0.05 = 0,7{.}fctm = 2,03 MPa",
        "fctd = fctk,0.05/{gama}c = 1,35 MPa",
        "fyd = fyk/{gama}s = 500/1,15 = 434,78 MPa",
        "{ni}' = 1 - fck/250 = 0,880   (izraz 6.57N)",
        "{sigma}Rd,max (čvor C-C-C, k1 = 1,0) = k1{.}{ni}'{.}fcd = 17,60 MPa",
        "{sigma}Rd,max (čvor C-C-T, k2 = 0,85) = k2{.}{ni}'{.}fcd = 14,96 MPa",
        "{sigma}Rd,max (tlačni štap s poprečnim vlakom) = 0,6{.}{ni}'{.}fcd = 10,56 MPa   (izraz 6.56)",
        "",
        "#2 3. Geometrija i opterećenje",
        "Statička visina: d = hc - cnom - {fi}spone,v - {fi}1/2 = 550 - 35 - 0 - 12/2 = 509,0 mm",
        "Odnos ac/hc = 250/550 = 0,455",
        "Horizontalna sila: HEd = max(HEd; 0,2{.}FEd) = max(60,00; 80,00) = 80,00 kN",
        "Krak horizontalne sile do zatege: aH = (hc - d) + hb = 61,0 mm",
        "",
        "@MODEL",
        "",
        "#2 4. Strut-tie model",
        "Tlačni čvor uz lice stupa (C-C-C) preuzima horizontalnu tlačnu silu Fc = Ftd - HEd na visini y uz "
        "naprezanje {sigma}Rd,max = 17,60 MPa. Visina tlačne zone dobivena je iteracijom:",
        "y = Fc/(b{.}{sigma}Rd,max) = 212,34{.}10{3}/(400{.}17,60) = 30,2 mm",
        "Krak unutarnjih sila: z0 = d - y/2 = 509,0 - 30,2/2 = 493,9 mm",
        "Nagib tlačne dijagonale: tan{theta} = z0/ac = 493,9/250 = 1,976   ({theta} = 63,2{deg});  uvjet 1,0 "
        "{<=} tan{theta} {<=} 2,5: ZADOVOLJAVA",
        "Uvjet kratke konzole ac {<=} z0: 250 {<=} 493,9 mm - ZADOVOLJAVA",
        "Sila u zatezi (ravnoteža momenata oko tlačnog čvora):",
        "Ftd = FEd{.}ac/z0 + HEd{.}(aH + z0)/z0 = 400,00{.}250/493,9 + 80,00{.}(61,0 + 493,9)/493,9 = 292,34 "
        "kN",
        "Sila u tlačnoj dijagonali: Fcd = FEd/sin{theta} = 448,32 kN",
        "Horizontalna tlačna sila u čvoru uz stup: Fc = Ftd - HEd = 212,34 kN",
        "",
        "#2 5. Provjera čvorova i tlačne dijagonale",
        "Čvor ispod ležajne ploče (C-C-T): {sigma}Ed = FEd/(ap{.}bp) = 400,00{.}10{3}/(150{.}300) = 8,89 MPa "
        "{<=} 14,96 MPa - ZADOVOLJAVA",
        "Širina dijagonale u čvoru: w1 = ap{.}sin{theta} + 2(hc - d){.}cos{theta} = 170,9 mm",
        "Tlačna dijagonala: {sigma}Ed = Fcd/(w1{.}bp) = 8,75 MPa {<=} 10,56 MPa - ZADOVOLJAVA",
        "Tlačni čvor uz stup (C-C-C): y = 30,2 mm < d = 509,0 mm - ZADOVOLJAVA",
        "Najveća posmična sila (6.2.2(6)): VRd,max = 0,5{.}b{.}d{.}{ni}{.}fcd, {ni} = 0,6(1 - fck/250) = "
        "0,528",
        "VRd,max = 0,5{.}400{.}509,0{.}0,528{.}20,00 = 1075,01 kN {>=} FEd = 400,00 kN - ZADOVOLJAVA",
        "",
        "#2 6. Glavna armatura (zatega)",
        "As,potr = Ftd/fyd = 292,34{.}10{3}/434,78 = 672,4 mm{2}",
        "As,min = max(0,26{.}fctm/fyk; 0,0013){.}b{.}d = 306,7 mm{2}   (9.2.1.1)",
        "Mjerodavno: As,potr = 672,4 mm{2}",
        "Odabrano: poz. 1 - 6{fi}12, As,prov = 678,6 mm{2}, razmak osi 64 mm - ZADOVOLJAVA",
        "Glavna armatura poz. 1 je jedna savijena šipka: krak u stupu, gornja zatega, vertikalni dio na "
        "slobodnom "
        "kraju i donji kosi krak koji se sidri u stup (Dodatak J.3, slika J.5).",
        "Po gornjem i donjem dijelu konzole postavljene su U-šipke poz. 3 - 3{fi}12/10 gore i 3{fi}12/10 "
        "dolje; "
        "vertikalni krakovi 210 mm, preklop na slobodnom kraju 195 mm.",
        "",
        "#2 7. Posmik i spone",
        "k = 1 + sqrt(200/d) = 1,627 {<=} 2,0;   {ro}l = As,prov/(b{.}d) = 0,00333",
        "{sigma}cp = -HEd/(b{.}hc) = -0,364 MPa (vlak);   vmin = 0,035{.}k^1,5{.}fck^0,5 = 0,398 MPa",
        "VRd,c = [CRd,c{.}k{.}(100{.}{ro}l{.}fck)^(1/3) + 0,15{.}{sigma}cp]{.}b{.}d = 74,52 kN   (6.2.2)",
        "",
        "ac = 250 mm {<=} 0,5{.}hc = 275 mm: potrebne su zatvorene horizontalne spone (J.3(3)):",
        "As,lnk,h {>=} k1{.}As,main = 0,25{.}678,6 = 169,6 mm{2}",
        "Odabrano: poz. 2 - 3 x zatvorene vilice (2 kraka) {fi}8 / 110 mm u zoni 2d/3 ispod zatege, As,prov "
        "= "
        "301,6 mm{2} - ZADOVOLJAVA",
        "",
        "ac {<=} 0,5{.}hc: vertikalne spone nisu potrebne prema J.3(3).",
        "",
        "#2 8. Sidrenje glavne armature u stupu",
        "Uvjeti prionjivosti: {eta}1 = 0,7 (gornja armatura, hc > 250 mm => loši uvjeti), {eta}2 = 1,0",
        "fbd = 2,25{.}{eta}1{.}{eta}2{.}fctd = 2,129 MPa   (8.4.2)",
        "{sigma}sd = fyd{.}As,potr/As,prov = 430,8 MPa",
        "lb,rqd = ({fi}/4){.}({sigma}sd/fbd) = (12/4){.}(430,8/2,129) = 607 mm",
        "lb,min = max(0,3{.}lb,rqd; 10{fi}; 100 mm) = 182 mm",
        "lbd = {alfa}1{.}lb,rqd {>=} lb,min, {alfa}1 = 0,7 (kuka 90{deg}) => lbd = 425 mm",
        "Horizontalna duljina gornjeg kraka u stupu: 339 mm",
        "Vertikalni krak u stupu: L2 = hc + lbd = 550 + 425 = 980 mm (zaokruženo)",
        "Donji kosi krak u stupu (dobri uvjeti, {eta}1 = 1,0, ravni kraj): lbd = 425 mm, izvedeno 362 mm",
        "",
        "#2 9. Sažetak provjera",
        kSummaryHeader,
        "|Čvor ispod ležaja (C-C-T)|8,89 MPa|14,96 MPa|59,4 %|ZADOVOLJAVA",
        "|Tlačna dijagonala|8,75 MPa|10,56 MPa|82,8 %|ZADOVOLJAVA",
        "|Posmik VRd,max|400,0 kN|1075,0 kN|37,2 %|ZADOVOLJAVA",
        "|Glavna zatega|672 mm{2}|679 mm{2}|99,1 %|ZADOVOLJAVA",
        "|Horizontalne spone|170 mm{2}|302 mm{2}|56,3 %|ZADOVOLJAVA",
        "|Kratka konzola ac {<=} z0|250 mm|494 mm|50,6 %|ZADOVOLJAVA",
        "",
        "#2 10. Iskaz armature i materijala",
        "Iskaz za 1 kom. konzola. Armatura B500B.",
        "|Poz.|Naziv|{fi} [mm]|Kom|L [m]|Ukupno [m]|kg/m|Masa [kg]",
        "|1|" + k.Positions[0].Name + "|12|6|2,72|16,32|0,888|14,49",
        "|2|" + k.Positions[1].Name + "|8|3|2,02|6,06|0,395|2,39",
        "|3|" + k.Positions[2].Name + "|12|6|0,74|4,44|0,888|3,94",
        "",
        "|Rekapitulacija|Količina",
        "|B500B {fi}12|18,43 kg",
        "|B500B {fi}8|2,39 kg",
        "|Ukupno armatura B500B|20,82 kg",
        "|Beton C30/37 (samo konzola)|0,068 m{3}",
        "|Oplata konzole|0,65 m{2}",
        "|Utrošak armature|306,2 kg/m{3}",
        "",
        "#2 11. Napomene i upozorenja",
        "- " + k.Warnings[0],
        "- Glavna armatura poz. 1 je jedna savijena šipka; u stup ulazi vertikalnim krakom duljine hc + lbd "
        "i "
        "donjim kosim krakom.",
        "- U-šipke poz. 3 postavljaju se u parovima (gornja i donja) s preklopom vertikalnih krakova.",
        "- Armatura stupa nije predmet ovog proračuna.",
        "Najveća iskorištenost: 99,1 %",
        "@NACRT",
    };
    ASSERT_EQ(k.Report.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(k.Report[i], expected[i]) << "line " << i;
}

TEST(ReportWriter, EveryLineFollowsTheLineGrammar) {
    const TKonzola k = DefaultDesign();
    for (const auto& line : k.Report) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        if (!line.empty() && line[0] == '@') {
            EXPECT_TRUE(line == "@MODEL" || line == "@NACRT") << line;
        }
        if (!line.empty() && line[0] == '|') {
            EXPECT_NE(line.back(), '|') << line;
        }
    }
}

TEST(ReportWriter, HorizontalForceLineFollowsHMin) {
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
    k.Input.ac = 100;
    k.Run();
    ASSERT_TRUE(k.Done);
    ASSERT_TRUE(k.Res.Z0Limited);
    const std::string limit = "Ograničenje tan{theta} <= 2,5: z0 = 2,5{.}ac = 250,0 mm";
    const std::size_t at = IndexOf(k.Report, limit);
    ASSERT_LT(at, k.Report.size());
    EXPECT_EQ(k.Report[at - 1].rfind("Krak unutarnjih sila: z0 = d - y/2 = ", 0), 0u);
    EXPECT_EQ(k.Report[at + 1].rfind("Nagib tlačne dijagonale: tan{theta} = z0/ac = 250,0/100 = 2,500", 0),
              0u);

    const TKonzola unlimited = DefaultDesign();
    EXPECT_EQ(FindPrefix(unlimited.Report, "Ograničenje"), nullptr);
    const std::size_t z0Line = FindPrefix(unlimited.Report, "Krak unutarnjih sila") - unlimited.Report.data();
    EXPECT_EQ(unlimited.Report[z0Line + 1].rfind("Nagib tlačne dijagonale", 0), 0u);
}

TEST(ReportWriter, StrutAngleVerdictUsesTheWidenedBounds) {
    const struct {
        double TanTheta;
        const char* Verdict;
    } cases[] = {{0.9995, ": ZADOVOLJAVA"},
                 {2.5005, ": ZADOVOLJAVA"},
                 {0.998, ": NE ZADOVOLJAVA"},
                 {2.502, ": NE ZADOVOLJAVA"}};
    TKonzola k = DefaultDesign();
    for (const auto& c : cases) {
        k.Res.theta = std::atan(c.TanTheta);
        Rewrite(k);
        const std::string* line = FindPrefix(k.Report, "Nagib tlačne dijagonale");
        ASSERT_NE(line, nullptr);
        const std::string verdict = c.Verdict;
        EXPECT_EQ(line->substr(line->size() - verdict.size()), verdict) << c.TanTheta;
    }
}

TEST(ReportWriter, HorizontalLinksRequiredOrConstructive) {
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
    needed.Input.ac = 300;
    needed.Run();
    ASSERT_TRUE(needed.Done);
    ASSERT_TRUE(needed.Res.VertLinksNeeded);
    const std::string* first = FindPrefix(needed.Report, "ac > 0,5{.}hc i FEd = 400,00 kN > VRd,c = ");
    ASSERT_NE(first, nullptr);
    const std::size_t at = static_cast<std::size_t>(first - needed.Report.data());
    const std::string tail = " kN: potrebne su zatvorene vertikalne spone (J.3(3)):";
    EXPECT_EQ(needed.Report[at].substr(needed.Report[at].size() - tail.size()), tail);
    EXPECT_EQ(needed.Report[at + 1].rfind("As,lnk,v {>=} k2{.}FEd/fyd = 0,5{.}400,00{.}10{3}/434,78 = ", 0),
              0u);
    EXPECT_EQ(needed.Report[at + 2].rfind("Odabrano: poz. " + needed.Res.PozV + " - ", 0), 0u);
    EXPECT_NE(needed.Report[at + 2].find(" x 2-rezne spone {fi}"), std::string::npos);
    EXPECT_EQ(needed.Report[at + 3], "");
    const Lines summary = TableAfter(needed.Report, kSummaryHeader);
    ASSERT_EQ(summary.size(), 7u);
    EXPECT_EQ(summary[4].rfind("|Horizontalne spone|", 0), 0u);
    EXPECT_EQ(summary[5].rfind("|Vertikalne spone|", 0), 0u);
    EXPECT_EQ(summary[6].rfind("|Kratka konzola ac {<=} z0|", 0), 0u);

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
        TKonzola k = DefaultDesign();
        k.Input.ac = c.ac;
        k.Res.VertLinksNeeded = false;
        k.Res.HorLinksRequired = c.HorLinksRequired;
        Rewrite(k);
        EXPECT_TRUE(Contains(k.Report, c.Expected)) << c.ac;
        EXPECT_EQ(FindPrefix(k.Report, "As,lnk,v"), nullptr);
        const Lines rows = TableAfter(k.Report, kSummaryHeader);
        ASSERT_EQ(rows.size(), 6u);
        EXPECT_EQ(rows[5].rfind("|Kratka konzola ac {<=} z0|", 0), 0u);
    }
}

TEST(ReportWriter, SmallFEdWithoutVerticalLinksFromARealRun) {
    SetDecimalSeparator(',');
    TKonzola k;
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
        k.Warnings = c.Warnings;
        Rewrite(k);
        const std::size_t heading = IndexOf(k.Report, "#2 11. Napomene i upozorenja");
        ASSERT_LT(heading, k.Report.size());
        const Lines listed(k.Report.begin() + static_cast<std::ptrdiff_t>(heading) + 1,
                           k.Report.begin() +
                               static_cast<std::ptrdiff_t>(heading + 1 + c.ExpectedLines.size()));
        EXPECT_EQ(listed, c.ExpectedLines);
        EXPECT_EQ(Contains(k.Report, none), c.Warnings.empty());
        EXPECT_EQ(k.Report[heading + 1 + c.ExpectedLines.size()].rfind("- Glavna armatura poz. 1", 0), 0u);
    }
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
    k.Res.MaxUtil = 0.8726;
    k.Input.BrKom = 3;
    Rewrite(k);
    const std::string* ubars = FindPrefix(k.Report, "Po gornjem i donjem dijelu konzole");
    ASSERT_NE(ubars, nullptr);
    EXPECT_NE(ubars->find("3{fi}12/13 gore i 3{fi}12/13 dolje;"), std::string::npos);
    EXPECT_NE(ubars->find("preklop na slobodnom kraju 0 mm."), std::string::npos);
    EXPECT_TRUE(Contains(k.Report, "Najveća iskorištenost: 87,3 %"));
    EXPECT_TRUE(Contains(k.Report, "Iskaz za 3 kom. konzola. Armatura B500B."));
    EXPECT_TRUE(Contains(k.Report, "|Utrošak armature|306,2 kg/m{3}"));
}

TEST(ReportWriter, NoNonFiniteNumberReachesTheReport) {
    TKonzola k = DefaultDesign();
    k.Res.AsLnkHProv = 0; // a ratio with a zero capacity
    k.Res.VRdMax = 0;
    Rewrite(k);
    for (const auto& line : k.Report) {
        EXPECT_EQ(line.find("inf"), std::string::npos) << line;
        EXPECT_EQ(line.find("nan"), std::string::npos) << line;
    }
    const Lines rows = TableAfter(k.Report, kSummaryHeader);
    EXPECT_EQ(rows[4], "|Horizontalne spone|170 mm{2}|0 mm{2}|- %|NE ZADOVOLJAVA");
}

TEST(PutCheckRow, VerdictAllowsOneTenThousandth) {
    SetDecimalSeparator(',');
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
    TReportWriter w{lines};
    w.PutHeading1("T");
    w.PutHeading2("");
    w.PutRow("a|b");
    w.PutLine("");
    EXPECT_EQ(lines, (Lines{"#1 T", "#2 ", "|a|b", ""}));
}
