// The calculation report: written as the last step of a successful design run.
//
// Line grammar read by the text view and the Word export: "#1 " title, "#2 " section heading,
// "|"-separated table rows (no trailing bar; the first row of a run of rows is its header),
// "@MODEL" / "@NACRT" picture markers, blank lines and paragraphs. Texts keep their symbol
// markup; numbers are written with FmtFixed.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "base/markup.h"
#include "engine/checks.h"
#include "engine/eurocode.h"
#include "engine/konzola.h"
#include "report/report_lines.h"
#include "report/report_writer.h"
#include "report/status_line.h"

namespace tramvel {

namespace {

std::string F(int decimals, double x) {
    return FmtFixed(decimals, x);
}
std::string I(std::int32_t n) {
    return std::to_string(n);
}
// Takes newtons and writes kilonewtons: 123456 gives 123.46. Ftd, Fc, Fcd, Fbt, VRdc and VRdMax
// are held in N and go through here, while FEd, HEd and HEdCalc are held in kN and go through F.
// Taking the wrong one puts a figure out by a factor of 1000.
std::string KN(double newtons) {
    return FmtFixed(2, newtons / 1000.0);
}

// The relation that holds between a design value and its limit, for a check that asks for
// "a <= b" (resp. "a >= b", "a < b"): the asked sign when it holds, its opposite when it does not,
// so that a failed check never reads as a true inequality.
std::string AtMost(double a, double b) {
    // With a = 12 and b = 10 the line reads 12 > 10. This is a plain comparison that chooses the
    // sign only; the word for pass or fail beside it is decided separately by the caller.
    return a <= b ? " {<=} " : " > ";
}
std::string AtLeast(double a, double b) {
    return a >= b ? " {>=} " : " < ";
}
std::string Below(double a, double b) {
    // Equality counts as not below: y = d is written with the {>=} sign.
    return a < b ? " < " : " {>=} ";
}

void WriteTitle(TReportWriter& w, const TKonzola& k) {
    w.PutHeading1("PRORAČUN KRATKE KONZOLE - ", EscapeMarkup(k.Input.Naziv)); // the label is plain text
    // The project's data (those given) and the program: plain text as typed.
    const TProjekt& p = k.Project;
    // Pointers to the project's own strings, so nothing is copied. The order of this table is the
    // order of the lines in the report.
    const std::pair<const char*, const std::string*> block[] = {
        {"Projekt", &p.Projekt},
        {"Građevina", &p.Gradevina},
        {"Investitor", &p.Investitor},
        {"Razina razrade", &p.RazinaRazrade},
        {"ZOP", &p.ZOP},
        {"Broj projekta", &p.BrojProjekta},
        {"Projektant", &p.Projektant},
        {"Izradio", &p.Izradio},
        {"Kontrolirao", &p.Kontrolirao},
        {"Datum", &p.Datum},
        {"Revizija", &p.Revizija},
    };
    // A field left empty gets no line at all. Typed text is escaped so that it cannot be read as
    // symbol markup.
    for (const auto& [caption, text] : block)
        if (!text->empty()) w.PutLine(caption, ": ", EscapeMarkup(*text));
    w.PutLine("Program: ", ProgramAndVersion);
    w.PutLine("");
    w.PutLine(
        "Proračun prema HRN EN 1992-1-1:2013 (Eurokod 2) s nacionalnim dodatkom HRN EN 1992-1-1:2013/NA, "
        "granično stanje nosivosti (GSN). Primijenjen je model tlačnih štapova i zatega prema poglavlju "
        "6.5 i Dodatku J.3. Opterećenja su računske vrijednosti (već pomnožene parcijalnim "
        "koeficijentima).");
    w.PutLine("");
}

// The answer before its derivation: the element, the governing case, the verdict and the
// reinforcement chosen, one line per position.
void WriteAnswer(TReportWriter& w, const TKonzola& k) {
    const TUlaz& in = k.Input;
    w.PutHeading2("Sažetak");
    w.PutLine("Element: ", EscapeMarkup(in.Naziv), ", kratka konzola b x hc / hf = ", F(0, in.b), " x ",
              F(0, in.hc), " / ", F(0, in.hf), " mm, lc = ", F(0, in.lc), " mm, ac = ", F(0, in.ac), " mm, ",
              ConcreteClassName(in.Beton), ", B", F(0, in.fyk), "B.");
    // Input carries the forces of case 1 while Res belongs to the governing case, so FEd has to
    // come from here to fit the HEdCalc printed beside it. The dimensions are read from Input.
    const TUlaz g = k.GoverningInput();
    if (k.SeveralCases())
        w.PutLine("Mjerodavan slučaj: ", EscapeMarkup(k.CaseName(k.GoverningCase)), " od ",
                  CountedNoun(k.CaseCount(), "slučaja", "slučaja", "slučajeva"),
                  " opterećenja (FEd = ", F(2, g.FEd), " kN, HEd = ", F(2, k.Res.HEdCalc), " kN).");
    else
        w.PutLine("Opterećenje: FEd = ", F(2, g.FEd), " kN, HEd = ", F(2, k.Res.HEdCalc), " kN.");
    const TVerdict verdict = DesignVerdict(k);
    // A failed design lists its failed checks; with more than one, the largest of them as well.
    if (verdict.Passed || verdict.Failed.size() < 2)
        w.PutLine("Ocjena: ", VerdictText(verdict), ".");
    else
        w.PutLine("Ocjena: ", VerdictText(verdict), "; najveća iskorištenost ", MaxUtilText(verdict), ".");
    w.PutLine("Odabrana armatura:");
    for (const TPozicija& p : k.Positions) {
        // Spacing is held in mm and written in cm, so 150 becomes " / 15 cm". A position with no
        // spacing above 0 gets no such part.
        const std::string spacing =
            p.Spacing > 0 ? Cat(" / ", FmtShortest(p.Spacing / 10, 1), " cm") : std::string();
        w.PutLine("- poz. ", I(p.Poz), ": ", p.Name, " ", I(p.Count), "{fi}", F(0, p.Fi), spacing,
                  ", L = ", F(2, p.Length / 1000.0), " m");
    }
    w.PutLine("");
}

// Section 1 shows each input as it was typed: with the decimals it has, in the document's
// separator.
// With several load cases the forces of the table are those of case 1.
void WriteInput(TReportWriter& w, const TUlaz& in, bool several) {
    auto V = [](double x) { return FmtShortest(x); };
    // Stands in the first cell, ahead of the bar, and is empty for a design with one case. A first
    // case without a name is called "1".
    const std::string case1 = several ? " - slučaj " + EscapeMarkup(in.Naziv1.empty() ? "1" : in.Naziv1) : "";
    w.PutHeading2("1. Ulazni podaci");
    w.PutRow("Veličina|Oznaka|Vrijednost");
    w.PutRow("Vertikalna računska sila", case1, "|FEd|", V(in.FEd), " kN");
    w.PutRow("Horizontalna računska sila (zadana)", case1, "|HEd|", V(in.HEd), " kN");
    w.PutRow("Širina konzole (= širina stupa)|b|", V(in.b), " mm");
    w.PutRow("Dimenzija stupa u smjeru konzole|hcol|", V(in.hcol), " mm");
    w.PutRow("Visina konzole na licu stupa|hc|", V(in.hc), " mm");
    w.PutRow("Visina konzole na slobodnom kraju|hf|", V(in.hf), " mm");
    w.PutRow("Duljina konzole|lc|", V(in.lc), " mm");
    w.PutRow("Udaljenost sile od lica stupa|ac|", V(in.ac), " mm");
    w.PutRow("Ležajna ploča (duljina x širina)|ap x bp|", V(in.ap), " x ", V(in.bp), " mm");
    w.PutRow("Visina ležaja iznad konzole|hb|", V(in.hb), " mm");
    w.PutRow(std::string("Razred betona|-|"), ConcreteClassName(in.Beton));
    w.PutRow("Armatura|fyk|B", V(in.fyk), "B, fyk = ", V(in.fyk), " MPa");
    w.PutRow("Parcijalni koeficijenti (HRN EN 1992-1-1:2013/NA, 2.4.2.4)|{gama}c / {gama}s|", V(in.gc), " / ",
             V(in.gs));
    w.PutRow("Koeficijent dugotrajnih učinaka (HRN EN 1992-1-1:2013/NA, 3.1.6(1))|{alfa}cc|", V(in.acc));
    w.PutRow("Razred izloženosti|-|", ExposureClassName(in.RazredIzlozenosti));
    w.PutRow("Nazivni zaštitni sloj|cnom|", V(in.cnom), " mm");
    w.PutRow("Najveće zrno agregata|dg|", V(in.dg), " mm");
    w.PutRow("Broj istih konzola|n|", I(in.BrKom));
    w.PutLine("");
}

// The pattern of sections 2 to 8: the formula in symbols, where useful the numbers put in, then
// the result as stored in r. The input must be the one r was calculated from, otherwise the
// printed numbers would not lead to the printed result.
void WriteMaterials(TReportWriter& w, const TUlaz& in, const TRezultat& r) {
    w.PutHeading2("2. Materijali");
    w.PutLine("fcd = {alfa}cc{.}fck/{gama}c = ", F(2, in.acc), "{.}", F(0, r.fck), "/", F(2, in.gc), " = ",
              F(2, r.fcd), " MPa   (3.1.6(1); {alfa}cc i {gama}c prema HRN EN 1992-1-1:2013/NA)");
    w.PutLine("fctm = 0,30{.}fck^(2/3) = ", F(2, r.fctm),
              " MPa;   fctk,0,05 = 0,7{.}fctm = ", F(2, r.fctk005), " MPa");
    w.PutLine("fctd = fctk,0,05/{gama}c = ", F(2, r.fctd), " MPa");
    w.PutLine("fyd = fyk/{gama}s = ", F(0, in.fyk), "/", F(2, in.gs), " = ", F(2, r.fyd),
              " MPa   ({gama}s prema HRN EN 1992-1-1:2013/NA)");
    // With fck = 30 MPa and fcd = 20 MPa this gives 1 - 30/250 = 0.88, and the three limits below
    // come to 17.60, 14.96 and 10.56 MPa.
    w.PutLine("{ni}' = 1 - fck/250 = ", F(3, r.nuPrime),
              "   (izraz 6.57N; HRN EN 1992-1-1:2013/NA, 6.5.2(2))");
    // The factors 1,0, 0,85 and 0,6 in these lines are plain text, while the results come from r.
    // If the calculation uses other factors, the text has to be changed with it.
    w.PutLine("{sigma}Rd,max (čvor C-C-C, k1 = 1,0) = k1{.}{ni}'{.}fcd = ", F(2, r.sigmaRdMaxCCC),
              " MPa   (izraz 6.60; k1 prema HRN EN 1992-1-1:2013/NA, 6.5.4(4))");
    w.PutLine("{sigma}Rd,max (čvor C-C-T, k2 = 0,85) = k2{.}{ni}'{.}fcd = ", F(2, r.sigmaRdMaxCCT),
              " MPa   (izraz 6.61; k2 prema HRN EN 1992-1-1:2013/NA, 6.5.4(4))");
    w.PutLine("{sigma}Rd,max (tlačni štap s poprečnim vlakom) = 0,6{.}{ni}'{.}fcd = ",
              F(2, r.sigmaRdMaxStrut), " MPa   (izraz 6.56)");
    w.PutLine("");
}

void WriteGeometry(TReportWriter& w, const TUlaz& in, const TRezultat& r) {
    w.PutHeading2("3. Geometrija i opterećenje");
    // For example 500 - 30 - 10 - 16/2 = 452 mm, with hc = 500, cover 30, links of 10 and main
    // bars of 16 mm.
    w.PutLine("Statička visina: d = hc - cnom - {fi}spone,v - {fi}1/2 = ", F(0, in.hc), " - ", F(0, in.cnom),
              " - ", F(0, r.fiSponeV), " - ", F(0, r.fi1), "/2 = ", F(1, r.d), " mm");
    w.PutLine("Odnos ac/hc = ", F(0, in.ac), "/", F(0, in.hc), " = ", F(3, in.ac / in.hc));
    // HMin asks for at least a fifth of the vertical force: FEd = 500 kN with HEd = 60 kN gives
    // 100 kN. HEdMin is called only to show the second term; the result is the stored HEdCalc.
    if (in.HMin)
        w.PutLine("Horizontalna sila: HEd = max(HEd; 0,2{.}FEd) = max(", F(2, in.HEd), "; ",
                  F(2, ec2::HEdMin(in.FEd)), ") = ", F(2, r.HEdCalc), " kN");
    else
        w.PutLine("Horizontalna sila: HEd = ", F(2, r.HEdCalc), " kN");
    // Measured from the tie up to the level of the bearing: hc = 500, d = 452 and hb = 20 mm give
    // 48 + 20 = 68 mm.
    w.PutLine("Krak horizontalne sile do zatege: aH = (hc - d) + hb = ", F(1, r.aH), " mm");
    w.PutLine("");
}

void WriteStrutTie(TReportWriter& w, const TUlaz& in, const TRezultat& r, bool several,
                   const std::string& caseName) {
    const double tanTheta = std::tan(r.theta);
    // 1 places the node inside the column, any other value on its face. r.aF is the lever arm in
    // both models, so the shared formulas below differ only in the symbol and in the decimals: the
    // arm a' is shown with one, ac with none.
    const bool inColumn = in.CvorUStupu == 1;
    // The lever arm of FEd about the node: "ac" on the column face, "a'" inside the column.
    const std::string arm = inColumn ? "a'" : "ac";
    w.PutHeading2("4. Model tlačnih štapova i zatega");
    // The model's picture under its heading, with its caption; with several load cases the
    // picture shows the governing one.
    w.PutLine("@MODEL");
    w.PutLine(ReportCaptionPrefix,
              "Slika 1: Model tlačnih štapova i zatega konzole (duljine u mm, sile u kN)",
              several ? Cat(" - mjerodavni slučaj ", EscapeMarkup(caseName)) : std::string());
    w.PutLine("");
    if (inColumn) {
        w.PutLine(
            "Model tlačnog čvora uz stup: čvor leži u stupu, x1/2 iza lica stupa, gdje je x1 širina na kojoj "
            "čvor preuzima FEd uz naprezanje {sigma}Rd,max (model 1).");
        // The factor 10{3} turns kN into N. FEd = 500 kN on b = 300 mm at 17.60 MPa needs x1 =
        // 94.7 mm, and with ac = 150 mm the arm becomes 150 + 94.7/2 = 197.3 mm.
        w.PutLine("x1 = FEd/(b{.}{sigma}Rd,max) = ", F(2, in.FEd), "{.}10{3}/(", F(0, in.b), "{.}",
                  F(2, r.sigmaRdMaxCCC), ") = ", F(1, r.x1),
                  " mm;   krak sile a' = ac + x1/2 = ", F(0, in.ac), " + ", F(1, r.x1), "/2 = ", F(1, r.aF),
                  " mm");
    } else {
        w.PutLine("Model tlačnog čvora uz stup: čvor leži na licu stupa (Dodatak J.3, slika J.5; model 0).");
    }
    // The quantities depend on each other in a circle: y on Fc, z0 on y, Ftd on z0 and Fc on Ftd.
    // Nothing is iterated here; the lines print the values stored in r.
    w.PutLine("Tlačni čvor uz stup (C-C-C) preuzima horizontalnu tlačnu silu Fc = Ftd - HEd na visini y uz "
              "naprezanje {sigma}Rd,max = ",
              F(2, r.sigmaRdMaxCCC), " MPa. Visina tlačne zone dobivena je iteracijom:");
    w.PutLine("y = Fc/(b{.}{sigma}Rd,max) = ", KN(r.Fc), "{.}10{3}/(", F(0, in.b), "{.}",
              F(2, r.sigmaRdMaxCCC), ") = ", F(1, r.y), " mm");
    // z0Unlimited is the arm before the limit on the slope and z0 the one after it. With d = 452
    // and y = 60 mm the first is 422 mm; for ac = 150 mm the limit then gives 2.5 x 150 = 375 mm.
    // The formulas from the slope onwards use z0.
    w.PutLine("Krak unutarnjih sila: z0 = d - y/2 = ", F(1, r.d), " - ", F(1, r.y),
              "/2 = ", F(1, r.z0Unlimited), " mm");
    if (r.Z0Limited) w.PutLine("Ograničenje tan{theta} {<=} 2,5: z0 = 2,5{.}", arm, " = ", F(1, r.z0), " mm");
    // The condition is tested as aF <= z0, which is the same as a tangent of at least 1. The upper
    // end, 2,5, is the matter of the limit on z0 in the line before.
    w.PutLine("Nagib tlačne dijagonale: tan{theta} = z0/", arm, " = ", F(1, r.z0), "/",
              F(inColumn ? 1 : 0, r.aF), " = ", F(3, tanTheta),
              "   ({theta} = ", F(1, r.theta * 180.0 / std::numbers::pi),
              "{deg});  uvjet 1,0 {<=} tan{theta} {<=} 2,5: ", PassFailText(CheckPasses(r.aF, r.z0)));
    if (inColumn)
        w.PutLine("Uvjet kratke konzole a' {<=} z0: ", F(1, r.aF), AtMost(r.aF, r.z0), F(1, r.z0), " mm - ",
                  PassFailText(CheckPasses(r.aF, r.z0)));
    else
        w.PutLine("Uvjet kratke konzole ac {<=} z0: ", F(0, in.ac), AtMost(in.ac, r.z0), F(1, r.z0), " mm - ",
                  PassFailText(CheckPasses(r.aF, r.z0)));
    w.PutLine("Sila u zatezi (ravnoteža momenata oko tlačnog čvora):");
    // Uses HEdCalc, not the HEd that was typed. With FEd = 500 and HEdCalc = 100 kN, an arm of
    // 150, z0 = 375 and aH = 68 mm: 500 x 150/375 + 100 x (68 + 375)/375 = 200 + 118.13 = 318.13
    // kN.
    w.PutLine("Ftd = FEd{.}", arm, "/z0 + HEd{.}(aH + z0)/z0 = ", F(2, in.FEd), "{.}",
              F(inColumn ? 1 : 0, r.aF), "/", F(1, r.z0), " + ", F(2, r.HEdCalc), "{.}(", F(1, r.aH), " + ",
              F(1, r.z0), ")/", F(1, r.z0), " = ", KN(r.Ftd), " kN");
    w.PutLine("Sila u tlačnoj dijagonali: Fcd = FEd/sin{theta} = ", KN(r.Fcd), " kN");
    w.PutLine("Horizontalna tlačna sila u čvoru uz stup: Fc = Ftd - HEd = ", KN(r.Fc), " kN");
    w.PutLine("");
}

void WriteNodes(TReportWriter& w, const TUlaz& in, const TRezultat& r) {
    w.PutHeading2("5. Provjera čvorova i tlačne dijagonale");
    // FEd = 500 kN on a plate of 200 x 250 mm gives 10.00 MPa. The limit is the C-C-T one, because
    // the tie passes through this node; the node at the column uses C-C-C.
    w.PutLine("Čvor ispod ležajne ploče (C-C-T): {sigma}Ed = FEd/(ap{.}bp) = ", F(2, in.FEd), "{.}10{3}/(",
              F(0, in.ap), "{.}", F(0, in.bp), ") = ", F(2, r.sigmaEdPlate), " MPa",
              AtMost(r.sigmaEdPlate, r.sigmaRdMaxCCT), F(2, r.sigmaRdMaxCCT), " MPa - ",
              PassFailText(CheckPasses(r.sigmaEdPlate, r.sigmaRdMaxCCT)));
    // The width seen across the sloping strut: with ap = 200 mm, hc - d = 48 mm and a slope of 2.5
    // it is 185.7 + 35.7 = 221.3 mm after rounding.
    w.PutLine("Širina dijagonale u čvoru: w1 = ap{.}sin{theta} + 2(hc - d){.}cos{theta} = ", F(1, r.w1),
              " mm");
    w.PutLine("Tlačna dijagonala: {sigma}Ed = Fcd/(w1{.}bp) = ", F(2, r.sigmaEdStrut), " MPa",
              AtMost(r.sigmaEdStrut, r.sigmaRdMaxStrut), F(2, r.sigmaRdMaxStrut), " MPa - ",
              PassFailText(CheckPasses(r.sigmaEdStrut, r.sigmaRdMaxStrut)));
    // The node fails either by its depth or by a lever arm too short for it: name the one that holds.
    const bool zoneOk = CheckPasses(r.y, r.d);
    // The arguments are demand first, limit second, so this asks for a lever arm of at least 0.2
    // d: 90.4 mm for d = 452 mm.
    const bool armOk = CheckPasses(0.2 * r.d, r.z0);
    // Filled only when the depth passes and the arm does not. Without it the line would show y < d
    // and still end in a failure with no visible cause; when the depth itself fails, the sign
    // already tells why.
    const std::string shortArm =
        zoneOk && !armOk
            ? Cat(", z0 = ", F(1, r.z0), LocalDecimals(" mm {<=} 0,2{.}d = "), F(1, 0.2 * r.d), " mm")
            : std::string();
    w.PutLine("Tlačni čvor uz stup (C-C-C): y = ", F(1, r.y), " mm", Below(r.y, r.d), "d = ", F(1, r.d),
              " mm", shortArm, " - ", PassFailText(zoneOk && armOk));
    // Both stresses lead back to the limit, since x1 and y are the sizes that carry FEd and Fc at
    // that stress. The test in this line is whether x1 fits into the column. FEd needs the factor
    // 1000 because it is in kN; Fc is in N already.
    if (in.CvorUStupu == 1)
        w.PutLine("Čvor u stupu nosi FEd na širini x1 i Fc na visini y, oboje uz {sigma}Rd,max = ",
                  F(2, r.sigmaRdMaxCCC), " MPa: FEd/(b{.}x1) = ", F(2, 1000 * in.FEd / (in.b * r.x1)),
                  " MPa, Fc/(b{.}y) = ", F(2, r.Fc / (in.b * r.y)), " MPa; x1 = ", F(1, r.x1), " mm",
                  Below(r.x1, in.hcol), "hcol = ", F(0, in.hcol), " mm - ",
                  PassFailText(CheckPasses(r.x1, in.hcol)));
    w.PutLine("Najveća posmična sila (6.2.2(6)): VRd,max = 0,5{.}b{.}d{.}{ni}{.}fcd, {ni} = 0,6(1 - fck/250) "
              "(izraz 6.6N, HRN EN 1992-1-1:2013/NA) = ",
              F(3, r.nu));
    // The sign is chosen in N and the check made in kN, which is the same question. With b = 300,
    // d = 452, a factor of 0.528 and fcd = 20 MPa the resistance is 715968 N, shown as 715.97 kN.
    w.PutLine("VRd,max = 0,5{.}", F(0, in.b), "{.}", F(1, r.d), "{.}", F(3, r.nu), "{.}", F(2, r.fcd), " = ",
              KN(r.VRdMax), " kN", AtLeast(r.VRdMax, 1000.0 * in.FEd), "FEd = ", F(2, in.FEd), " kN - ",
              PassFailText(CheckPasses(in.FEd, r.VRdMax / 1000)));
    w.PutLine("");
}

void WriteMainTie(TReportWriter& w, const TUlaz& in, const TRezultat& r) {
    w.PutHeading2("6. Glavna armatura (zatega)");
    // AsFtd is the area for the force alone, 318.13 kN / 434.78 MPa = 731.7 mm². The governing
    // AsPotr two lines further on is the one that the checks of the bars and the steel stress of
    // section 8 use.
    w.PutLine("As,potr = Ftd/fyd = ", KN(r.Ftd), "{.}10{3}/", F(2, r.fyd), " = ", F(1, r.AsFtd), " mm{2}");
    w.PutLine("As,min = max(0,26{.}fctm/fyk; 0,0013){.}b{.}d = ", F(1, r.AsMin), " mm{2}   (9.2.1.1)");
    w.PutLine("Mjerodavno: As,potr = ", F(1, r.AsPotr), " mm{2}");
    w.PutLine("Odabrano: poz. 1 - ", I(r.count1), "{fi}", F(0, r.fi1), ", As,prov = ", F(1, r.AsProv),
              " mm{2}, razmak osi ", F(0, r.s1), " mm - ", PassFailText(CheckPasses(r.AsPotr, r.AsProv)));
    w.PutLine(
        "Glavna armatura poz. 1 je jedna savijena šipka: krak u stupu, gornja zatega, vertikalni dio na "
        "slobodnom kraju i donji kosi krak koji se sidri u stup (Dodatak J.3, slika J.5).");
    // b = 300 and bp = 250 mm give the strip from 25 to 275 mm. The share in per cent is written
    // as 0 when no steel is provided, which avoids a division by zero.
    w.PutLine("Unutar širine ležajne ploče bp = ", F(0, in.bp), " mm (y = ", F(0, (in.b - in.bp) / 2), " do ",
              F(0, (in.b + in.bp) / 2), " mm) leži As = ", F(1, r.AsInPlate), " mm{2}, ",
              F(0, r.AsProv > 0 ? 100 * r.AsInPlate / r.AsProv : 0), " % od As,prov.");
    // Here the demand is compared with AsEff, the steel inside the effective width, and not with
    // AsProv. A layout can therefore pass the line for the chosen bars and fail this one when too
    // many bars lie outside.
    w.PutLine(
        "Zatega kroz čvor ispod ploče (6.5.4, J.3(2)): djelotvorna širina beff = bp + 2{.}(xf - ac - ap/2) ",
        "{<=} b = ", F(0, r.beff), " mm; unutar nje leži As = ", F(1, r.AsEff), " mm{2} (",
        F(0, r.AsProv > 0 ? 100 * r.AsEff / r.AsProv : 0), " % od As,prov)", AtLeast(r.AsEff, r.AsPotr),
        "As,potr = ", F(1, r.AsPotr), " mm{2} - ", PassFailText(CheckPasses(r.AsPotr, r.AsEff)));
    w.PutLine(
        "Poprečni vlak u ravnini zatege (model štapova u tlocrtu): polovica sile zatege širi se s težišta "
        "polovice ploče (bp/4 = ",
        F(1, in.bp / 4), " mm od osi) na težište polovice šipki (", F(1, r.yHalf),
        " mm od osi) na duljini od osi opterećenja do prednjeg kraka l = ", F(0, r.lFront), " mm.");
    // Half the tie force moves sideways from bp/4 to yHalf over the length l. With Ftd = 318.13
    // kN, yHalf = 75, bp/4 = 62.5 and l = 200 mm the pull is 159.07 x 12.5/200 = 9.94 kN.
    w.PutLine("T = Ftd/2{.}(y - bp/4)/l = ", KN(r.Ftd), "/2{.}(", F(1, r.yHalf), " - ", F(1, in.bp / 4), ")/",
              F(0, r.lFront), " = ", KN(r.Ttrans), " kN");
    // Only the nTrans legs between the two x values count towards this pull, not all the U-bars.
    // Ttrans and AsTrans x fyd are both in N when they are compared; KN affects only the printed
    // figure.
    w.PutLine("Preuzimaju ga gornji krakovi U-šipki poz. 3 između čvora i prednjeg sidrenja, x = ",
              F(0, r.xTransFrom), " do ", F(0, r.xTransTo), " mm: ", I(r.nTrans), "{fi}", F(0, r.fi3),
              ", As = ", F(1, r.AsTrans), " mm{2}, As{.}fyd = ", KN(r.AsTrans * r.fyd), " kN - ",
              PassFailText(CheckPasses(r.Ttrans, r.AsTrans * r.fyd)));
    // s3 is in mm and written in cm, as is usual in bar marks. The text is used twice below
    // because top and bottom get the same bars.
    const std::string uBars = I(r.count3) + "{fi}" + F(0, r.fi3) + "/" + F(0, r.s3 / 10.0);
    // A negative lap3 is printed as 0, since a lap length below zero would make no sense to a
    // reader.
    w.PutLine("Po gornjem i donjem dijelu konzole postavljene su U-šipke poz. 3 - ", uBars, " gore i ", uBars,
              " dolje; vertikalni krakovi ", F(0, r.lv3), " mm, preklop na slobodnom kraju ",
              F(0, MaxOf(r.lap3, 0.0)), " mm.");
    w.PutLine("");
}

void WriteShear(TReportWriter& w, const TUlaz& in, const TRezultat& r) {
    w.PutHeading2("7. Posmik i spone");
    // d = 452 mm gives 1 + sqrt(200/452) = 1.665. The steel ratio has five decimals because it is
    // small: 804.2 mm² on 300 x 452 mm is 0.00593.
    w.PutLine("k = 1 + sqrt(200/d) = ", F(3, r.k), " {<=} 2,0;   {ro}l = As,prov/(b{.}d) = ", F(5, r.rhoL));
    // The minus marks tension, so a horizontal pull lowers VRd,c through the 0,15 term below. HEd
    // = 100 kN on 300 x 500 mm gives -0.667 MPa.
    w.PutLine("{sigma}cp = -HEd/(b{.}hc) = ", F(3, r.sigmaCp),
              " MPa (vlak);   vmin = 0,035{.}k^1,5{.}fck^0,5 = ", F(3, r.vmin), " MPa");
    w.PutLine("VRd,c = [CRd,c{.}k{.}(100{.}{ro}l{.}fck)^(1/3) + 0,15{.}{sigma}cp]{.}b{.}d = ", KN(r.VRdc),
              " kN   (6.2.2; CRd,c = 0,18/{gama}c, vmin i k1 = 0,15 prema HRN EN 1992-1-1:2013/NA)");
    w.PutLine("");
    // Only the explanation depends on this flag. The required area and the chosen links are
    // printed after it in both cases.
    if (r.HorLinksRequired)
        w.PutLine("ac = ", F(0, in.ac), " mm {<=} 0,5{.}hc = ", F(0, 0.5 * in.hc),
                  " mm: potrebne su zatvorene horizontalne spone (J.3(3)):");
    else
        w.PutLine("ac = ", F(0, in.ac), " mm > 0,5{.}hc = ", F(0, 0.5 * in.hc),
                  " mm: horizontalne spone se postavljaju konstruktivno u istom iznosu:");
    // Taken from the steel provided, not from the steel required: 804.2 mm² of main bars ask for
    // 201.1 mm².
    w.PutLine("As,lnk,h {>=} k1{.}As,main = 0,25{.}", F(1, r.AsProv), " = ", F(1, r.AsLnkH), " mm{2}");
    w.PutLine("Odabrano: poz. 2 - ", I(r.count2), " x zatvorene vilice (2 kraka) {fi}", F(0, r.fi2), " / ",
              F(0, r.s2), " mm u zoni 2d/3 ispod zatege, As,prov = ", F(1, r.AsLnkHProv), " mm{2} - ",
              PassFailText(CheckPasses(r.AsLnkH, r.AsLnkHProv)));
    w.PutLine("");
    // Three outcomes: links needed, not needed because ac is at most half of hc, or not needed
    // because the concrete alone carries FEd. The last two get different sentences so that the
    // reader sees which condition decided.
    if (r.VertLinksNeeded) {
        w.PutLine("ac > 0,5{.}hc i FEd = ", F(2, in.FEd), " kN > VRd,c = ", KN(r.VRdc),
                  " kN: potrebne su zatvorene vertikalne spone (J.3(3)):");
        // FEd = 500 kN and fyd = 434.78 MPa give 0.5 x 500000/434.78 = 575.0 mm².
        w.PutLine("As,lnk,v {>=} k2{.}FEd/fyd = 0,5{.}", F(2, in.FEd), "{.}10{3}/", F(2, r.fyd), " = ",
                  F(1, r.AsLnkV), " mm{2}");
        w.PutLine("Odabrano: poz. ", r.PozV, " - ", I(r.count4), " x 2-rezne spone {fi}", F(0, r.fi4), " / ",
                  F(0, r.s4), " mm, As,prov = ", F(1, r.AsLnkVProv), " mm{2} - ",
                  PassFailText(CheckPasses(r.AsLnkV, r.AsLnkVProv)));
    } else if (r.HorLinksRequired) { // the same condition: ac <= 0.5 hc
        w.PutLine("ac {<=} 0,5{.}hc: vertikalne spone nisu potrebne prema J.3(3).");
    } else {
        w.PutLine("ac > 0,5{.}hc, ali FEd {<=} VRd,c: vertikalne spone nisu potrebne prema J.3(3).");
    }
    w.PutLine("");
}

void WriteAnchorage(TReportWriter& w, const TUlaz& in, const TRezultat& r) {
    w.PutHeading2("8. Sidrenje glavne armature u stupu");
    w.PutLine("Uvjeti prionjivosti: {eta}1 = ", F(1, r.eta1),
              " (gornja armatura, hc > 250 mm => loši uvjeti), {eta}2 = 1,0");
    w.PutLine("fbd = 2,25{.}{eta}1{.}{eta}2{.}fctd = ", F(3, r.fbd), " MPa   (8.4.2)");
    // Steel beyond the required area lowers the stress and so shortens the anchorage. 434.8 x
    // 731.7/804.2 = 395.6 MPa; with fbd = 2.129 MPa and 16 mm bars lb,rqd is 743 mm, 0.3 of it is
    // 223 mm, and the hook factor 0.7 gives lbd = 520 mm.
    w.PutLine("{sigma}sd = fyd{.}As,potr/As,prov = ", F(1, r.sigmaSd), " MPa");
    w.PutLine("lb,rqd = ({fi}/4){.}({sigma}sd/fbd) = (", F(0, r.fi1), "/4){.}(", F(1, r.sigmaSd), "/",
              F(3, r.fbd), ") = ", F(0, r.lbRqd), " mm");
    w.PutLine("lb,min = max(0,3{.}lb,rqd; 10{fi}; 100 mm) = ", F(0, r.lbMin), " mm");
    w.PutLine("lbd = {alfa}1{.}lb,rqd {>=} lb,min, {alfa}1 = 0,7 (kuka 90{deg}) => lbd = ", F(0, r.lbd),
              " mm");
    w.PutLine("Horizontalna duljina gornjeg kraka u stupu: ", F(0, r.lTopInCol), " mm");
    // L2 is stored rounded, so the two terms shown need not add up to it exactly.
    w.PutLine("Vertikalni krak u stupu: L2 = hc + lbd = ", F(0, in.hc), " + ", F(0, r.lbd), " = ", F(0, r.L2),
              " mm (zaokruženo)");
    w.PutLine("Donji kosi krak u stupu (dobri uvjeti, {eta}1 = 1,0, ravni kraj): lbd = ", F(0, r.lbdLow),
              " mm, izvedeno ", F(0, r.lLowBuilt), " mm (mjesta ", F(0, r.lLowRoom), " mm)");
    // The built length is tested against the least useful length lLowMin, not against the lbdLow
    // of the line before.
    w.PutLine("Najmanja korisna duljina donjeg kraka (8.4.4: 10{fi}; 100 mm) = ", F(0, r.lLowMin), " mm",
              AtMost(r.lLowMin, r.lLowBuilt), F(0, r.lLowBuilt), " mm - ",
              PassFailText(r.lLowMin <= r.lLowBuilt));
    w.PutLine("");
    w.PutLine("Sidrenje zatege savijanjem na slobodnom kraju (8.3, Dodatak J.3(2), slika J.5):");
    // The limit of 16 mm belongs to the table: a 16 mm bar takes 4 x 16 = 64 mm, a 20 mm bar 7 x
    // 20 = 140 mm. The factor is chosen here only for the text and must agree with the rule that
    // produced MandrelMin1.
    w.PutLine("Tablica 8.1N: {fi}m,min = ", r.fi1 <= 16 ? "4" : "7", "{fi} = ", F(0, r.MandrelMin1), " mm");
    w.PutLine(
        "Sila šipke na početku savijanja: sidrenje počinje na unutarnjem rubu čvora (6.5.4(7), slika 6.27); ",
        "ravni dio od unutarnjeg ruba ploče do savijanja ", F(0, r.lBondFront),
        " mm prenosi prianjanjem fbd{.}π{.}{fi}.");
    // FtdBar is the force of one bar; times count1 it gives the whole force, which the printed
    // formula divides by n again. With 318.13 kN on 4 bars of 16 mm, fbd = 2.129 MPa and 50 mm of
    // straight bond: 79.53 - 5.35 = 74.18 kN.
    w.PutLine("Fbt = Ftd/n - fbd{.}π{.}{fi}{.}l = ", KN(r.FtdBar * r.count1), "/", I(r.count1), " - ",
              F(3, r.fbd), "{.}π{.}", F(0, r.fi1), "{.}", F(0, r.lBondFront), " = ", KN(r.Fbt), " kN");
    // This diameter protects the concrete inside the bend, the table value above the bar itself.
    // Fbt = 74.18 kN, ab = 38 mm, a 16 mm bar and fcd = 20 MPa give 214 mm, far more than the 64
    // mm of the table.
    w.PutLine("ab = min(s/2; c + {fi}/2) = ", F(1, r.abBend),
              " mm;   {fi}m,min = Fbt{.}(1/ab + 1/(2{fi}))/fcd = ", F(0, r.MandrelConc1), " mm   (8.1)");
    // The bend must not begin before the edge of the plate, for example 150 + 200/2 = 250 mm. The
    // 1e-9 in the check keeps rounding noise from failing a bend that begins exactly there.
    w.PutLine("Odabrano: {fi}m = ", F(0, r.MandrelD1), " mm; savijanje počinje na x = ", F(0, r.xBendStart),
              " mm", AtLeast(r.xBendStart, in.ac + in.ap / 2), "rub ploče x = ", F(0, in.ac + in.ap / 2),
              " mm - ", PassFailText(r.xBendStart >= in.ac + in.ap / 2 - 1e-9));
    w.PutLine("Visina savijanja na slobodnom kraju ", F(0, r.bendDrop), " mm",
              AtMost(r.bendDrop, r.dropAvail), "raspoloživo ", F(0, r.dropAvail), " mm - ",
              PassFailText(r.bendDrop <= r.dropAvail));
    // The cover has to allow for the bar diameter plus the deviation: a 16 mm bar with a deviation
    // of 10 mm asks for 26 mm.
    w.PutLine("Zaštitni sloj (4.4.1.2(3), Δcdev = ", F(0, ec2::DeltaCdev),
              " mm): {fi} + Δcdev = ", F(0, r.cNomMin), " mm", AtMost(r.cNomMin, in.cnom),
              "cnom = ", F(0, in.cnom), " mm - ", PassFailText(r.cNomMin <= in.cnom));
    w.PutLine("");
}

void WriteCheckTable(TReportWriter& w, const TUlaz& in, const TRezultat& r) {
    w.PutRow("Provjera|Računska vrijednost|Nosivost|Iskorištenost|Ocjena");
    // The rows and their order come from DesignChecks, the same source as the checks in the JSON
    // output. Both kinds of row below must keep to the five columns of the header.
    for (const TCheck& c : DesignChecks(in, r)) {
        // Design value and capacity share the decimals and the unit of their check, so the two can
        // be compared by eye.
        const std::string design = Cat(F(c.Decimals, c.Design), " ", c.Unit);
        const std::string capacity = Cat(F(c.Decimals, c.Capacity), " ", c.Unit);
        // A load with nothing that resists it has no percentage: it is failed without one.
        if (c.NoCapacity)
            w.PutRow(c.Label, "|", design, "|", capacity, "|", std::string(c.NoCapacityWord), "|",
                     PassFailText(false));
        else
            w.PutCheckRow(c.Label, design, capacity, c.Ratio);
    }
}

// With several load cases, each case's checks with the common layout, one table each.
void WriteSummary(TReportWriter& w, const TKonzola& k) {
    w.PutHeading2("9. Sažetak provjera");
    // With a single case Input and Res are that case, so one table without a case line is enough.
    if (!k.SeveralCases()) {
        WriteCheckTable(w, k.Input, k.Res);
        w.PutLine("");
        return;
    }
    for (int i = 0; i < k.CaseCount(); ++i) {
        const TCaseResult& c = k.Cases[static_cast<std::size_t>(i)];
        w.PutLine("Slučaj ", EscapeMarkup(c.Naziv), ": FEd = ", F(2, c.FEd),
                  " kN, HEd = ", F(2, c.Res.HEdCalc), " kN");
        // Input and result must belong to the same case. Passing k.Res here would repeat the
        // governing case's figures under each name.
        WriteCheckTable(w, k.CaseInput(i), c.Res);
        w.PutLine("");
    }
}

// The load cases: each with its forces, its tie and its largest utilisation under the common
// layout; the case that governs the reinforcement and the one with the largest utilisation marked.
void WriteCases(TReportWriter& w, const TKonzola& k) {
    w.PutLine("Slučajevi opterećenja (ista armatura zadovoljava svaki slučaj):");
    w.PutRow("Slučaj|FEd [kN]|HEd [kN]|HEd,rač [kN]|Ftd [kN]|As,potr [mm{2}]|Iskorištenost|Ocjena");
    for (std::size_t i = 0; i < k.Cases.size(); ++i) {
        const TCaseResult& c = k.Cases[i];
        std::string name = EscapeMarkup(c.Naziv);
        // The marks are added after the name is escaped and refer to the legend below the table.
        // One case can carry both.
        if (static_cast<std::int32_t>(i) == k.GoverningCase) name += " [A]";
        if (static_cast<std::int32_t>(i) == k.WorstCase) name += " [I]";
        // HEd is the force as given and HEdCalc the one used. MaxUtil is a fraction, so 0.873 is
        // written as 87.3 %. A case with NoCapacity shows words in place of a percentage and fails
        // whatever its MaxUtil is.
        w.PutRow(name, "|", F(2, c.FEd), "|", F(2, c.HEd), "|", F(2, c.Res.HEdCalc), "|", KN(c.Res.Ftd), "|",
                 F(1, c.Res.AsPotr), "|",
                 c.Res.NoCapacity ? std::string(NoCapacityText) : Cat(F(1, 100.0 * c.MaxUtil), " %"), "|",
                 PassFailText(!c.Res.NoCapacity && c.MaxUtil <= UtilTolerance));
    }
    w.PutLine("[A] - mjerodavan za armaturu (najveća potrebna površina zatege As,potr); [I] - najveća "
              "iskorištenost.");
    // Indexed without a check, so Cases must not be empty and GoverningCase must lie within it.
    // WriteReport calls this function only for several cases.
    const TCaseResult& g = k.Cases[static_cast<std::size_t>(k.GoverningCase)];
    // PozV is the position label of the vertical links; an empty one means that the layout has
    // none, and the sentence must not mention them.
    const char* chosen = k.Res.PozV.empty() ? "Glavna armatura i horizontalne spone odabrane su"
                                            : "Glavna armatura, horizontalne i vertikalne spone odabrane su";
    w.PutLine(
        "Poglavlja 2. do 8. prikazuju proračun mjerodavnog slučaja ", EscapeMarkup(g.Naziv),
        " (FEd = ", F(2, g.FEd), " kN, HEd = ", F(2, g.HEd), " kN). ", chosen,
        " za najveći zahtjev svih slučajeva; provjere svakog slučaja s tom armaturom su u poglavlju 9.");
    w.PutLine("");
}

void WriteSchedule(TReportWriter& w, const TKonzola& k) {
    const TUlaz& in = k.Input;
    const std::string steel = "B" + F(0, in.fyk) + "B";
    w.PutHeading2("10. Iskaz armature i materijala");
    w.PutLine("Iskaz za ", I(in.BrKom), in.BrKom == 1 ? " kom. konzole" : " kom. konzola", ". Armatura ",
              steel, ".");
    w.PutRow("Poz.|Naziv|{fi} [mm]|Kom|L [m]|Ukupno [m]|kg/m|Masa [kg]");

    // Masses by diameter, in the order in which the diameters first appear.
    struct TGroup {
        double Fi, Mass;
    };
    std::vector<TGroup> groups;
    for (const TPozicija& p : k.Positions) {
        // The window's schedule grid calls the same function with the same arguments, so count,
        // total length and mass agree between the two. The count printed is the row's, not
        // p.Count.
        const TScheduleRow row = ScheduleRow(p, in.BrKom);
        const double mass = row.Mass;
        w.PutRow(I(p.Poz), "|", p.Name, "|", F(0, p.Fi), "|", std::to_string(row.Count), "|",
                 F(2, p.Length / 1000.0), "|", F(2, row.Total), "|", F(3, row.PerM), "|", F(2, mass));
        bool found = false;
        // Diameters are doubles, so they are matched within 0.1 mm and not by equality. The search
        // stops at the first match, so a position is added to one group only.
        for (TGroup& g : groups)
            if (std::fabs(g.Fi - p.Fi) < 0.1) {
                g.Mass += mass;
                found = true;
                break;
            }
        // New diameters go to the end, which keeps the order of first appearance.
        if (!found) groups.push_back({p.Fi, mass});
    }
    // Without this blank line the next rows would continue the schedule table, and the heading of
    // the recapitulation would become an ordinary row in it.
    w.PutLine("");

    // The first cell must stay equal to RecapHeading: ScheduleGridRows finds the table by it and
    // copies the rows up to the first line of another kind. If the two differ, the grid silently
    // loses its recapitulation.
    w.PutRow("Rekapitulacija|Količina");
    double steelTotal = 0;
    for (const TGroup& g : groups) {
        w.PutRow(steel, " {fi}", F(0, g.Fi), "|", F(2, g.Mass), " kg");
        // The unrounded masses are added, so the total may differ in the last digit from the sum
        // of the printed rows: twice 10.004 shows as 10.00 and 10.00, with a total of 20.01.
        steelTotal += g.Mass;
    }
    w.PutRow("Ukupno armatura ", steel, "|", F(2, steelTotal), " kg");
    const double volume = k.ConcreteVolume();
    w.PutRow(std::string("Beton "), ConcreteClassName(in.Beton), " (samo konzola)|", F(3, volume), " m{3}");
    w.PutRow("Oplata konzole|", F(2, k.FormworkArea()), " m{2}");
    // The row is left out for a volume of 0, which also avoids the division. 60 kg in 0.25 m³
    // gives 240.0 kg/m³.
    if (volume > 0) w.PutRow("Utrošak armature|", F(1, steelTotal / volume), " kg/m{3}");
    w.PutLine("");
}

void WriteNotes(TReportWriter& w, const TKonzola& k) {
    w.PutHeading2("11. Napomene i upozorenja");
    // Warnings hold symbol markup of their own and so are not escaped; only their decimal commas
    // are adapted to the document. With no warnings a sentence says so, and the section is not
    // left empty.
    if (k.Warnings.empty())
        w.PutLine("Nema upozorenja - sve provjere zadovoljavaju.");
    else
        for (const std::string& warning : k.Warnings) w.PutLine("- ", LocalDecimals(warning));
    w.PutLine(
        "- Glavna armatura poz. 1 je jedna savijena šipka; u stup ulazi vertikalnim krakom duljine hc + lbd "
        "i donjim kosim krakom.");
    w.PutLine("- U-šipke poz. 3 postavljaju se u parovima (gornja i donja) s preklopom vertikalnih krakova.");
    w.PutLine("- Armatura stupa nije predmet ovog proračuna.");
    w.PutLine("");
    w.PutLine(ConclusionLine(k));
    w.PutLine("");
    // Signature lines: who made and who checked the calculation, with the date.
    const TProjekt& p = k.Project;
    // An empty name becomes a line to be filled in by hand. The project's date stands beside the
    // author only; the date of the person who checks is left open.
    w.PutLine("Izradio: ", p.Izradio.empty() ? std::string("____________________") : EscapeMarkup(p.Izradio),
              "   Potpis: ____________________   Datum: ", EscapeMarkup(p.Datum));
    w.PutLine("Kontrolirao: ",
              p.Kontrolirao.empty() ? std::string("____________________") : EscapeMarkup(p.Kontrolirao),
              "   Potpis: ____________________   Datum: ____________");
    // The drawing closes the report, without a heading here. ReportHtml sets DrawingSheetHeading
    // with its number 12 above it, so a section added after the 11th means changing that constant
    // too.
    w.PutLine("@NACRT");
}

} // namespace

namespace {
// A comma counts as decimal only between two digits: "0,05" does, "a, b" does not. Starting at 1
// and stopping one short of the end keeps both neighbours in range, and texts shorter than three
// characters skip the loop.
bool HasDecimalComma(std::string_view text) {
    for (std::size_t i = 1; i + 1 < text.size(); ++i)
        if (text[i] == ',' && text[i - 1] >= '0' && text[i - 1] <= '9' && text[i + 1] >= '0' &&
            text[i + 1] <= '9')
            return true;
    return false;
}
} // namespace

// Applies the same rule as HasDecimalComma, so with a point as separator "fctk,0,05" becomes
// "fctk,0.05": the comma after the k stays. A list of numbers needs a blank after its commas,
// otherwise "1,2" would be changed as well. One character replaces another, so the length stays
// the same.
std::string LocalDecimals(std::string_view text) {
    std::string out(text);
    if (DecimalSeparator() == ',') return out;
    for (std::size_t i = 1; i + 1 < out.size(); ++i)
        if (out[i] == ',' && out[i - 1] >= '0' && out[i - 1] <= '9' && out[i + 1] >= '0' && out[i + 1] <= '9')
            out[i] = DecimalSeparator();
    return out;
}

TLiteralPiece LiteralPiece(std::string_view literal) {
    // The literal is used as it stands when the separator is a comma or when it holds no decimal
    // comma; the second part then keeps its default. Looking first saves a converted copy for
    // texts that would not change.
    if (DecimalSeparator() == ',' || !HasDecimalComma(literal)) return {literal, {}};
    return {literal, LocalDecimals(literal)};
}

void TReportWriter::PutCheckRow(std::string_view label, const std::string& design,
                                const std::string& capacity, double ratio) {
    // The ratio is a fraction, so 0.731 is written as 73.1 %. The verdict is taken from the ratio
    // itself and not from the rounded percentage, so two rows that both show 100.0 % can end
    // differently.
    PutRow(label, "|", design, "|", capacity, "|", FmtFixed(1, 100.0 * ratio), " %|",
           PassFailText(ratio <= UtilTolerance));
}

void TKonzola::WriteReport() {
    // An estimate that saves reallocations, not a limit: three cases reserve 160 + 60 = 220
    // further lines. The report is appended to whatever Report already holds; nothing is cleared
    // here.
    Report.reserve(Report.size() + 160 + 20 * Cases.size());
    TReportWriter w{Report};
    // Sections 2 to 8 are the calculation of the governing case (the forces of Res).
    const TUlaz g = GoverningInput();
    const bool several = SeveralCases();
    WriteTitle(w, *this);
    WriteAnswer(w, *this);
    // Gets Input and not g, because its table shows the data as typed, with the forces of case 1.
    WriteInput(w, Input, several);
    // Stands between sections 1 and 2 without a heading of its own, so the section numbers are the
    // same with one case or several.
    if (several) WriteCases(w, *this);
    WriteMaterials(w, g, Res);
    WriteGeometry(w, g, Res);
    WriteStrutTie(w, g, Res, several, CaseName(GoverningCase));
    WriteNodes(w, g, Res);
    WriteMainTie(w, g, Res);
    WriteShear(w, g, Res);
    WriteAnchorage(w, g, Res);
    // From here on the functions take the whole design again: the summary covers all cases, and
    // the schedule and the notes need the positions, the warnings and the project data.
    WriteSummary(w, *this);
    WriteSchedule(w, *this);
    WriteNotes(w, *this);
}

} // namespace tramvel
