/*
 * Runs worked examples given as JSON through the design, compares each row with a reference number
 * or an expected message, and writes the outcomes as Markdown or plain text. RunCases walks the
 * cases; CheckRow lays a row's own input over that of its case, reuses an earlier run of the same
 * texts and passes the design to the number check or the message check. The number check looks a
 * quantity up by name in one table, which also fixes its unit. The two writers take the finished
 * outcomes and leave the verdicts as they are.
 */
#include "verification.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <sstream>

#include "base/markup.h"
#include "base/number_text.h"
#include "engine/checks.h"
#include "engine/konzola.h"
#include "input/fields.h"
#include "input/read_input.h"

namespace tramvel::verification {

using nlohmann::json;

namespace {

using TInputTexts = std::map<std::string, std::string>;

// A design run of one input: the field texts as typed, or why they could not be read.
struct TRun {
    TKonzola K;
    // Empty if the input could be read. Otherwise the design was not run and K holds no results,
    // so CheckRow tests this before it looks at K.
    std::string Error;
};

// Takes the same path as typed input: texts into fields, fields into TUlaz, then the design. The
// first failure ends it. A design that refuses its input is not an Error here; that shows in
// K.Done and K.Warnings.
TRun RunInput(const TInputTexts& texts) {
    TRun run;
    TFieldTexts fields;
    // The map is sorted by key, so with several bad texts the one reported is the first by key and
    // not the first in the data.
    for (const auto& [key, text] : texts)
        if (auto e = SetFieldText(fields, key, text)) {
            run.Error = *e;
            return run;
        }
    if (auto e = ReadInput(fields, run.K.Input)) {
        run.Error = *e;
        return run;
    }
    run.K.Run();
    return run;
}

// Returns null if there is no such position. The pointer leads into k.Positions, so it is good
// only while k lives and is not run again.
const TPozicija* FindPosition(const TKonzola& k, int poz) {
    for (const TPozicija& p : k.Positions)
        if (p.Poz == poz) return &p;
    return nullptr;
}

// A missing position gives NaN and not 0: CheckNumberRow accepts finite values only, so the row
// fails even where the reference is 0.
double PositionLength(const TKonzola& k, int poz) {
    const TPozicija* p = FindPosition(k, poz);
    return p ? p->Length : NAN;
}

double PositionCount(const TKonzola& k, int poz) {
    const TPozicija* p = FindPosition(k, poz);
    return p ? p->Count : NAN;
}

double Degrees(double rad) {
    return rad * 180 / std::numbers::pi;
}

// A quantity of the data file: its unit and how it is read from a finished design. Forces in
// kN, angles in degrees, as the report prints them.
struct TAccessor {
    // Has to equal the unit in the row. A row written in N for a value read in kN is reported
    // instead of compared.
    std::string Unit;
    // Gets the row as well as the design, because some quantities depend on it: "case" picks a
    // load case and "at" gives a force.
    std::function<double(const TKonzola&, const json& row)> Get;
};

using TGet = std::function<double(const TRezultat&)>;

// The table is built on the first call and shared afterwards. Its keys are the quantity names used
// in the data, so renaming one turns the rows that use it into unknown quantities.
const std::map<std::string, TAccessor>& Accessors() {
    static const std::map<std::string, TAccessor> table = [] {
        std::map<std::string, TAccessor> t;
        // A row with "case" reads that load case's calculation with the common layout (0 = case
        // 1); without it, the design's own (the governing case's) calculation.
        auto res = [&t](const char* name, const char* unit, TGet get) {
            // get is captured by value because the stored function outlives the call of res. A
            // reference to the parameter would dangle once res returns.
            t[name] = {unit, [get](const TKonzola& k, const json& row) {
                           if (!row.contains("case")) return get(k.Res);
                           // Counted from 0, so "case": 1 reads the second load case.
                           const std::size_t i = row.at("case").get<std::size_t>();
                           // A case number beyond the list gives NaN, which fails the row without
                           // reading outside Cases.
                           return i < k.Cases.size() ? get(k.Cases[i].Res) : std::nan("");
                       }};
        };
        auto design = [&t](const char* name, const char* unit, std::function<double(const TKonzola&)> get) {
            // The row is ignored here, so "case" has no effect on a quantity entered through
            // design.
            t[name] = {unit, [get](const TKonzola& k, const json&) { return get(k); }};
        };
        // materials
        res("fck", "MPa", [](const TRezultat& r) { return r.fck; });
        res("fcd", "MPa", [](const TRezultat& r) { return r.fcd; });
        res("fctm", "MPa", [](const TRezultat& r) { return r.fctm; });
        res("fctk005", "MPa", [](const TRezultat& r) { return r.fctk005; });
        res("fctd", "MPa", [](const TRezultat& r) { return r.fctd; });
        res("fyd", "MPa", [](const TRezultat& r) { return r.fyd; });
        res("nuPrime", "-", [](const TRezultat& r) { return r.nuPrime; });
        res("sigmaRdMaxCCC", "MPa", [](const TRezultat& r) { return r.sigmaRdMaxCCC; });
        res("sigmaRdMaxCCT", "MPa", [](const TRezultat& r) { return r.sigmaRdMaxCCT; });
        res("sigmaRdMaxStrut", "MPa", [](const TRezultat& r) { return r.sigmaRdMaxStrut; });
        // geometry, load and the strut-and-tie model
        res("HEdCalc", "kN", [](const TRezultat& r) { return r.HEdCalc; });
        res("d", "mm", [](const TRezultat& r) { return r.d; });
        res("aH", "mm", [](const TRezultat& r) { return r.aH; });
        res("y", "mm", [](const TRezultat& r) { return r.y; });
        res("z0", "mm", [](const TRezultat& r) { return r.z0; });
        // The angle is held in radians, which std::tan takes directly; the degrees in the next
        // entry are for display.
        res("tanTheta", "-", [](const TRezultat& r) { return std::tan(r.theta); });
        res("thetaDeg", "°", [](const TRezultat& r) { return Degrees(r.theta); });
        // Forces are held in N, hence the division: 400000 becomes 400 kN. The same holds for the
        // other forces in this table.
        res("Ftd", "kN", [](const TRezultat& r) { return r.Ftd / 1000; });
        res("Fc", "kN", [](const TRezultat& r) { return r.Fc / 1000; });
        res("FcMinusFtd", "kN", [](const TRezultat& r) { return (r.Fc - r.Ftd) / 1000; });
        res("Fcd", "kN", [](const TRezultat& r) { return r.Fcd / 1000; });
        res("sigmaEdPlate", "MPa", [](const TRezultat& r) { return r.sigmaEdPlate; });
        res("w1", "mm", [](const TRezultat& r) { return r.w1; });
        res("sigmaEdStrut", "MPa", [](const TRezultat& r) { return r.sigmaEdStrut; });
        res("nu", "-", [](const TRezultat& r) { return r.nu; });
        res("VRdMax", "kN", [](const TRezultat& r) { return r.VRdMax / 1000; });
        // main tie
        res("AsFtd", "mm²", [](const TRezultat& r) { return r.AsFtd; });
        res("AsMin", "mm²", [](const TRezultat& r) { return r.AsMin; });
        res("AsPotr", "mm²", [](const TRezultat& r) { return r.AsPotr; });
        res("fi1", "mm", [](const TRezultat& r) { return r.fi1; });
        res("count1", "kom", [](const TRezultat& r) { return r.count1; });
        res("AsProv", "mm²", [](const TRezultat& r) { return r.AsProv; });
        res("s1", "mm", [](const TRezultat& r) { return r.s1; });
        // the tie through the node under the plate and the transverse tension of its spread
        res("b1", "mm", [](const TRezultat& r) { return r.b1; });
        res("AsInPlate", "mm²", [](const TRezultat& r) { return r.AsInPlate; });
        res("Ttrans", "kN", [](const TRezultat& r) { return r.Ttrans / 1000; });
        res("AsTrans", "mm²", [](const TRezultat& r) { return r.AsTrans; });
        // The ratio is found by the start of the check's label, so rewording that label breaks the
        // link. No match gives NaN and a failed row.
        design("UtilTrans", "-", [](const TKonzola& k) {
            for (const TCheck& c : DesignChecks(k.Input, k.Res))
                if (c.Label.starts_with("Poprečni vlak")) return c.Ratio;
            return std::nan("");
        });
        res("beff", "mm", [](const TRezultat& r) { return r.beff; });
        res("AsEff", "mm²", [](const TRezultat& r) { return r.AsEff; });
        // the front bend as an anchorage, the lower leg in the column and the cover
        res("MandrelMin1", "mm", [](const TRezultat& r) { return r.MandrelMin1; });
        res("abBend", "mm", [](const TRezultat& r) { return r.abBend; });
        res("MandrelConc1", "mm", [](const TRezultat& r) { return r.MandrelConc1; });
        res("MandrelD1", "mm", [](const TRezultat& r) { return r.MandrelD1; });
        res("Fbt", "kN", [](const TRezultat& r) { return r.Fbt / 1000; });
        res("xBendStart", "mm", [](const TRezultat& r) { return r.xBendStart; });
        res("bendRoom", "mm", [](const TRezultat& r) { return r.bendRoom; });
        res("bendDrop", "mm", [](const TRezultat& r) { return r.bendDrop; });
        res("dropAvail", "mm", [](const TRezultat& r) { return r.dropAvail; });
        res("lLowMin", "mm", [](const TRezultat& r) { return r.lLowMin; });
        res("cNomMin", "mm", [](const TRezultat& r) { return r.cNomMin; });
        // the node model inside the column
        res("x1", "mm", [](const TRezultat& r) { return r.x1; });
        res("aF", "mm", [](const TRezultat& r) { return r.aF; });
        // The program's own As = Ftd/fyd relation applied to a tie force given in the row (kN).
        t["AsForFtd"] = {"mm²", [](const TKonzola& k, const json& row) {
                             // AsFtd / Ftd is the steel area per newton in this design. With AsFtd
                             // = 920 mm² for Ftd = 400000 N, a row asking for 200 kN gets 200 *
                             // 1000 * 920 / 400000 = 460 mm². The factor 1000 brings the row's kN
                             // to N.
                             return row.at("at").get<double>() * 1000 * k.Res.AsFtd / k.Res.Ftd;
                         }};
        // shear and links
        res("k", "-", [](const TRezultat& r) { return r.k; });
        res("rhoL", "-", [](const TRezultat& r) { return r.rhoL; });
        res("sigmaCp", "MPa", [](const TRezultat& r) { return r.sigmaCp; });
        res("vmin", "MPa", [](const TRezultat& r) { return r.vmin; });
        res("VRdc", "kN", [](const TRezultat& r) { return r.VRdc / 1000; });
        res("AsLnkH", "mm²", [](const TRezultat& r) { return r.AsLnkH; });
        res("count2", "kom", [](const TRezultat& r) { return r.count2; });
        res("AsLnkHProv", "mm²", [](const TRezultat& r) { return r.AsLnkHProv; });
        res("s2", "mm", [](const TRezultat& r) { return r.s2; });
        res("AsLnkV", "mm²", [](const TRezultat& r) { return r.AsLnkV; });
        res("AsLnkVProv", "mm²", [](const TRezultat& r) { return r.AsLnkVProv; });
        // anchorage
        res("eta1", "-", [](const TRezultat& r) { return r.eta1; });
        res("fbd", "MPa", [](const TRezultat& r) { return r.fbd; });
        res("sigmaSd", "MPa", [](const TRezultat& r) { return r.sigmaSd; });
        res("lbRqd", "mm", [](const TRezultat& r) { return r.lbRqd; });
        res("lbMin", "mm", [](const TRezultat& r) { return r.lbMin; });
        res("lbd", "mm", [](const TRezultat& r) { return r.lbd; });
        res("L2", "mm", [](const TRezultat& r) { return r.L2; });
        res("lTopInCol", "mm", [](const TRezultat& r) { return r.lTopInCol; });
        res("lbdLow", "mm", [](const TRezultat& r) { return r.lbdLow; });
        res("lLowBuilt", "mm", [](const TRezultat& r) { return r.lLowBuilt; });
        // detailing and quantities
        design("Length1", "mm", [](const TKonzola& k) { return PositionLength(k, 1); });
        design("Length2", "mm", [](const TKonzola& k) { return PositionLength(k, 2); });
        design("Length3", "mm", [](const TKonzola& k) { return PositionLength(k, 3); });
        design("Count3", "kom", [](const TKonzola& k) { return PositionCount(k, 3); });
        // Marks 4 and up are counted as vertical links; the lengths of marks 1 to 3 have their own
        // entries above. Each mark counts once, however many bars it stands for.
        design("VertLinkMarks", "kom", [](const TKonzola& k) {
            return static_cast<double>(std::count_if(k.Positions.begin(), k.Positions.end(),
                                                     [](const TPozicija& p) { return p.Poz >= 4; }));
        });
        design("SteelMass", "kg", [](const TKonzola& k) { return k.SteelMass(); });
        design("ConcreteVolume", "m³", [](const TKonzola& k) { return k.ConcreteVolume(); });
        design("FormworkArea", "m²", [](const TKonzola& k) { return k.FormworkArea(); });
        design("SteelPerM3", "kg/m³", [](const TKonzola& k) { return k.SteelMass() / k.ConcreteVolume(); });
        // The steel mass of BrKom corbels against the same design for one corbel.
        design("BrKom3Ratio", "-", [](const TKonzola& k) {
            // A second, complete design run on a copy of the input, so k stays untouched. If the
            // mass is proportional to the number of corbels, an input with BrKom = 3 gives exactly
            // 3.
            TKonzola one;
            one.Input = k.Input;
            one.Input.BrKom = 1;
            one.Run();
            return k.SteelMass() / one.SteelMass();
        });
        res("MaxUtil", "-", [](const TRezultat& r) { return r.MaxUtil; });
        // The load cases: the number of the case whose tie governs the main bars, and of the
        // case with the largest utilisation.
        design("GoverningCase", "-", [](const TKonzola& k) { return k.GoverningCase + 1.0; });
        design("WorstCase", "-", [](const TKonzola& k) { return k.WorstCase + 1.0; });
        // The least cover of the bottom legs of the vertical links, square to the soffit and to
        // the bar's surface.
        design("VertLinkCover", "mm", [](const TKonzola& k) {
            // NaN stands for "no link seen yet". If no bar has a mark of 4 or more it is returned
            // as it is, and the row fails instead of reporting a cover.
            double cover = NAN;
            for (const TBar3D& bar : k.Bars) {
                if (bar.Poz < 4) continue;
                const TPt3& p = bar.Pts[0];
                // The height of the bar's axis over the soffit is measured vertically; the cosine
                // turns it into the distance square to the sloping face, and half the diameter
                // leads from the axis to the surface. With a height of 50, a cosine of 0.8 and a
                // 10 mm bar the cover is 50 * 0.8 - 5 = 35.
                const double c = (p.Z - k.SoffitRise(p.X)) * k.SoffitCos() - bar.Fi / 2;
                // The first value needs its own branch: std::min keeps its first argument when a
                // comparison with NaN is false, so cover would stay NaN for good.
                cover = std::isnan(cover) ? c : std::min(cover, c);
            }
            return cover;
        });
        return t;
    }();
    return table;
}

// ---- texts

std::string WithUnit(const std::string& number, const std::string& unit) {
    if (unit.empty() || unit == "-") return number;
    if (unit == "°") return number + "°";
    return number + " " + unit;
}

// The fewest decimals that show a tolerance exactly.
int ToleranceDecimals(double tol) {
    for (int n = 0; n < 8; ++n) {
        const double scaled = tol * std::pow(10.0, n);
        // The product is seldom whole in binary, so a small error is allowed, growing with the
        // size of the number.
        if (std::fabs(scaled - std::round(scaled)) < 1e-9 * std::max(1.0, scaled)) return n;
    }
    // Stops at eight decimals for a tolerance that no short decimal shows exactly.
    return 8;
}

std::string ToleranceText(double tol, const std::string& unit) {
    // Has to come before ToleranceDecimals, which would take such a small number for a whole 0 and
    // return no decimals. CheckNumberRow uses the same limit for an exact row.
    if (tol <= 1e-9) return "nema (mora se poklopiti točno)";
    return "±" + WithUnit(FmtFixed(ToleranceDecimals(tol), tol), unit);
}

// Adds a plus only if a digit other than 0 is left after rounding: with one decimal 0.26 gives
// "+0,3", but 0.04 gives "0,0" without a sign. A minus comes from FmtFixed itself.
std::string Signed(int decimals, double x) {
    const std::string text = FmtFixed(decimals, x);
    return (x > 0 && text.find_first_not_of("0,.") != std::string::npos) ? "+" + text : text;
}

std::string Quoted(const std::string& message) {
    return "„" + MarkupToUnicode(message) + "”";
}

// The values must be strings in the data, since they stand for typed text; get<std::string> throws
// on a JSON number.
std::string InputText(const json& set) {
    std::string text;
    for (const auto& [key, value] : set.items()) {
        if (!text.empty()) text += ", ";
        text += key + " = " + value.get<std::string>();
    }
    return text;
}

bool Contains(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

std::string DoneText(const TKonzola& k) {
    return k.Done ? "proračun dovršen" : "proračun odbijen";
}

// Used where a row fails or the design was refused, so the reader sees all the messages there were
// and not just that the expected one was missing.
std::string WarningsText(const TKonzola& k) {
    std::string text = DoneText(k) + "; poruke: ";
    if (k.Warnings.empty()) return text + "nema";
    for (std::size_t i = 0; i < k.Warnings.size(); ++i) text += (i ? " " : "") + Quoted(k.Warnings[i]);
    return text;
}

// ---- one row

void CheckMessageRow(const json& row, const TKonzola& k, TRowOutcome& out) {
    // Without "done" a row expects a finished design, so a row about a refused input has to say
    // false.
    const bool done = row.value("done", true);
    if (row.at("quantity") == "messages") {
        std::vector<std::string> expected = row.at("messages").get<std::vector<std::string>>();
        for (std::size_t i = 0; i < expected.size(); ++i)
            out.Reference += (i ? " " : "") + Quoted(expected[i]);
        out.Reference += ", točno te poruke tim redom";
        // Compares whole lists: an extra, missing, repeated or displaced message fails the row.
        out.Ok = k.Done == done && k.Warnings == expected;
        out.Tramvel = out.Ok ? DoneText(k) + "; iste poruke, istim redom" : WarningsText(k);
    } else {
        const std::string message = row.at("message");
        // With "present": false the row passes if the message is absent, which tests that a
        // warning does not appear too early.
        const bool present = row.value("present", true);
        out.Reference = (present ? "" : "bez poruke ") + Quoted(message);
        const bool found = Contains(k.Warnings, message);
        out.Ok = k.Done == done && found == present;
        // A row may also ask how often the message stands in the list.
        if (row.contains("count")) {
            // Finding a message does not show that it was added twice; the count does. It tightens
            // the verdict above and cannot rescue a failed row.
            const auto times = std::count(k.Warnings.begin(), k.Warnings.end(), message);
            out.Reference += ", točno " + std::to_string(row.at("count").get<int>()) + "×";
            out.Ok = out.Ok && times == row.at("count").get<int>();
        }
        if (out.Ok)
            out.Tramvel = DoneText(k) + (present ? "; ista poruka" : "; poruke nema");
        else
            out.Tramvel = WarningsText(k);
    }
    out.Difference = out.Ok ? "nema" : "RAZLIKA";
    if (!done) out.Reference += " (proračun odbijen)";
}

// Compares one number. The difference shown is measured from reference, the verdict from expected.
// With reference 500, expected 480 and tol 1, a value of 480.4 passes and is still shown as 19,6
// below the reference, or -3,92 %.
void CheckNumberRow(const json& row, const TKonzola& k, TRowOutcome& out, std::string& note) {
    const std::string unit = row.at("unit");
    const int decimals = row.at("decimals");
    const double reference = row.at("reference");
    // Without "expected" the reference serves as both, so the shown difference and the verdict
    // then rest on the same number.
    const double expected = row.value("expected", reference);
    const double tol = row.at("tol");
    out.Reference = WithUnit(FmtFixed(decimals, reference), unit);

    const auto found = Accessors().find(row.at("quantity").get<std::string>());
    // Tested before any value is read: an unknown name has no accessor to call, and a differing
    // unit would make the comparison meaningless.
    if (found == Accessors().end() || found->second.Unit != unit) {
        out.Tramvel = "-";
        out.Difference = "-";
        note += found == Accessors().end() ? "NEPOZNATA VELIČINA. " : "JEDINICA SE NE SLAŽE S VELIČINOM. ";
        return;
    }
    // A refused design has no results to compare, so its messages take the place of the value.
    if (!k.Done) {
        out.Tramvel = WarningsText(k);
        out.Difference = "-";
        return;
    }
    const double value = found->second.Get(k, row);
    const bool exact = tol <= 1e-9;
    // One decimal more than the reference lets a difference smaller than the reference's rounding
    // be seen. An exact row needs no extra digit, and "expected_decimals" overrides both.
    const int shown = row.contains("expected_decimals") ? row.at("expected_decimals").get<int>()
                      : exact                           ? decimals
                                                        : decimals + 1;
    out.Tramvel = WithUnit(FmtFixed(shown, value), unit);
    const double diff = value - reference;
    out.Difference = WithUnit(Signed(shown, diff), unit);
    // A reference of 0 has no relative difference, so RelDiff is left as it was and no percentage
    // is printed.
    if (reference != 0) {
        out.RelDiff = std::fabs(diff) / std::fabs(reference);
        // Dividing by the absolute value keeps the sign of the difference: for a reference of -60
        // and a value of -57 it is +3 and +5 %.
        out.Difference += " (" + Signed(2, 100 * diff / std::fabs(reference)) + " %)";
    }
    // The added share of expected absorbs binary rounding, which matters when tol is 0: for an
    // expected 400000 it allows 0.0004. NaN and infinity fail at the first condition.
    out.Ok = std::isfinite(value) && std::fabs(value - expected) <= tol + 1e-9 * std::fabs(expected);
    // The published value must come out of the published model repeated by hand.
    if (row.contains("sheet_model") && !(std::fabs(reference - row.at("sheet_model").get<double>()) <=
                                         row.at("sheet_tol").get<double>() + 1e-9)) {
        // Checks the data and not the program, so a row can fail although its value was right.
        // With a published 500 and sheet_tol 0.5, a repeated model of 499.6 is accepted and one of
        // 499.4 is not.
        out.Ok = false;
        note += "Objavljena vrijednost ne slijedi iz ponovljenog modela lista. ";
    }

    if (row.contains("expected")) {
        // Read with at(), so a row that has "expected" must also have "expected_decimals"; the
        // call throws if it is missing.
        const int ed = row.at("expected_decimals");
        note += "Prema modelu Tramvela ručno: " + WithUnit(FmtFixed(ed, expected), unit) +
                ", tolerancija: " + ToleranceText(tol, unit) + ".";
        if (row.contains("sheet_model"))
            note +=
                " Objavljeni model ponovljen ručno: " + WithUnit(FmtFixed(ed, row.at("sheet_model")), unit) +
                " (objavljeno " + FmtFixed(decimals, reference) + ").";
    } else {
        note += "Tolerancija: " + ToleranceText(tol, unit) + ".";
    }
}

// Settles the input first, then finds or makes its run, and lets the kind of the row choose the
// check. The caller owns runs, so the rows of a case share it.
TRowOutcome CheckRow(const json& row, const TInputTexts& caseInput, std::map<TInputTexts, TRun>& runs) {
    TRowOutcome out;
    // A row without a kind counts as independent of the model. "pravilo" alone leads to the
    // message check; any other text is handled as a number.
    out.Kind = row.value("kind", "neovisno");
    out.Label = row.at("label");
    TInputTexts input = caseInput;
    if (row.contains("set")) {
        // Replaces single fields in the row's own copy; fields not named keep the text of the
        // case, and the following rows do not see the change.
        for (const auto& [key, value] : row.at("set").items()) input[key] = value.get<std::string>();
        // An empty "set" still gets a remark in the label, with "zadani" in place of a list of
        // fields.
        const std::string changed = InputText(row.at("set"));
        out.Label += " (ulaz: " + (changed.empty() ? std::string("zadani") : changed) + ")";
    }
    auto it = runs.find(input);
    // The key is the complete set of texts, so a design is run once for all rows whose input comes
    // out the same, whether or not they have a "set".
    if (it == runs.end()) it = runs.emplace(input, RunInput(input)).first;
    const TRun& run = it->second;

    // The pieces added to the note end with a blank so that the next can follow directly; the last
    // blank is cut off at the end.
    std::string note;
    if (row.contains("expression")) {
        note += row.at("expression").get<std::string>();
        if (row.contains("reference"))
            note +=
                " = " + WithUnit(FmtFixed(row.at("decimals"), row.at("reference")), row.at("unit")) + ". ";
        else
            note += ". ";
    }
    if (row.contains("comment")) note += row.at("comment").get<std::string>() + " ";
    // Comes before both checks, as K was not run in this case.
    if (!run.Error.empty()) {
        out.Tramvel = "ulaz se ne može pročitati: " + run.Error;
        out.Difference = "-";
    } else if (out.Kind == "pravilo") {
        CheckMessageRow(row, run.K, out);
    } else {
        CheckNumberRow(row, run.K, out, note);
    }
    while (!note.empty() && note.back() == ' ') note.pop_back();
    // The mark for a failed row goes in front, where it is seen first in a long note.
    out.Note = (out.Ok ? "" : "**IZVAN TOLERANCIJE.** ") + note;
    return out;
}

// Describes the input of the case. What a single row changes is not in this command; it stands in
// that row's label.
std::string Command(const json& input) {
    std::string text = "tramvel-cli --json";
    for (const auto& [key, value] : input.items()) text += " --set " + key + "=" + value.get<std::string>();
    return text;
}

// Keeps a text within its table cell: a bare bar would start a new column and a line break would
// end the row, so the bar is escaped and the break becomes a blank.
std::string Cell(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '|')
            out += "\\|";
        else if (c == '\n')
            out += ' ';
        else
            out += c;
    }
    return out;
}

// "1 red", "3 reda", "12 redova": the Croatian plural after a number.
std::string Rows(std::size_t n) {
    // The last digit chooses the word, except for 11 to 14: 21 takes "red" but 11 takes "redova",
    // and 22 takes "reda" but 12 and 112 take "redova".
    const std::size_t last = n % 10, lastTwo = n % 100;
    const char* word = (last == 1 && lastTwo != 11)                                 ? "red"
                       : (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) ? "reda"
                                                                                    : "redova";
    return std::to_string(n) + " " + word;
}

// A kind it does not know gets the last name, the one for rows independent of the model.
const char* KindName(const std::string& kind) {
    if (kind == "model") return "ovisno o modelu";
    if (kind == "pravilo") return "pravilo i poruka";
    return "neovisno o modelu";
}

} // namespace

// Goes through the cases in the order of the data and keeps failed rows as outcomes. A required
// key that is missing makes at() throw, which ends the whole run.
std::vector<TCaseOutcome> RunCases(const json& data) {
    // Set before any row is checked, because CheckRow already turns the numbers into text.
    SetDecimalSeparator(',');
    std::vector<TCaseOutcome> cases;
    for (const json& c : data.at("cases")) {
        TCaseOutcome out;
        out.Id = c.at("id");
        out.Title = c.at("title");
        out.Source = c.value("source", "");
        out.Description = c.value("description", "");
        out.Command = Command(c.at("input"));
        TInputTexts input;
        for (const auto& [key, value] : c.at("input").items()) input[key] = value.get<std::string>();
        // A new cache for each case, so its designs are released when the case is done.
        std::map<TInputTexts, TRun> runs;
        for (const json& row : c.at("rows")) out.Rows.push_back(CheckRow(row, input, runs));
        cases.push_back(std::move(out));
    }
    return cases;
}

// Counts first and writes afterwards, because the summary with the totals stands above the tables.
std::string VerificationMarkdown(const std::vector<TCaseOutcome>& cases) {
    SetDecimalSeparator(',');
    std::size_t rows = 0, ok = 0;
    // Reading a kind with [] adds it with 0, so a kind without rows is printed as "0 redova". This
    // is also why the map cannot be const.
    std::map<std::string, std::size_t> perKind;
    // Points into cases, which is const and outlives this function's use of it. It stays null if
    // no row qualifies, and the line about the largest difference is then left out.
    const TRowOutcome* largest = nullptr;
    std::string largestCase;
    for (const TCaseOutcome& c : cases)
        for (const TRowOutcome& r : c.Rows) {
            ++rows;
            ok += r.Ok;
            ++perKind[r.Kind];
            // Rows of the other kinds are skipped, since a difference between two models would
            // hide the real rounding differences. The strict comparison keeps the first of equal
            // rows.
            if (r.Kind == "neovisno" && r.RelDiff >= 0 && (!largest || r.RelDiff > largest->RelDiff)) {
                largest = &r;
                largestCase = c.Id;
            }
        }

    std::ostringstream md;
    md << "# Tramvel — verifikacijski priručnik\n\n"
       << "Ovaj dokument uspoređuje vrijednosti koje računa Tramvel s ručnim proračunom i s objavljenim "
          "proračunima drugih programa. Generira ga test iz jedne datoteke podataka "
          "(`tests/verification/cases.json`) i izlaza samog programa; isti test pri svakom pokretanju "
          "provjerava svaki red i ruši se ako je i jedan izvan tolerancije ili ako ovaj dokument više ne "
          "odgovara programu. Ručni proračun primjera 1 i ponovljeni model objavljenog lista u primjeru 2 "
          "neovisno ponavlja `tests/verification/hand_calc.py`. Dokument se obnavlja naredbom "
          "`scripts/update-verification.sh`.\n\n"
       << "## Sažetak\n\n"
       << "- Ukupno " << Rows(rows) << ", unutar tolerancije " << ok << ".\n"
       << "- Neovisno o modelu (materijali, granice naprezanja, izrazi Eurokoda, pravila oblikovanja): "
       << Rows(perKind["neovisno"]) << ", uska tolerancija (zaokruženje referentne vrijednosti).\n"
       << "- Ovisno o modelu ili o izboru šipki (položaj čvora, krak, sila u zatezi, odabrane šipke): "
       << Rows(perKind["model"])
       << "; Tramvel se provjerava prema vlastitom modelu izračunanom ručno (uska tolerancija), a "
          "objavljena vrijednost, gdje je ima, prema ručno ponovljenom modelu objavljenog lista. Razlika "
          "prema objavljenoj vrijednosti tada je razlika modela i objašnjena je u napomeni.\n"
       << "- Pravila provjere ulaza i upozorenja: " << Rows(perKind["pravilo"]) << ", točan tekst poruke.\n";
    if (largest)
        md << "- Najveća razlika među redovima neovisnima o modelu: " << FmtFixed(3, 100 * largest->RelDiff)
           << " % (primjer " << largestCase << ", " << Cell(largest->Label) << ": referenca "
           << Cell(largest->Reference) << ", Tramvel " << Cell(largest->Tramvel) << ", "
           << (largest->Ok ? "unutar tolerancije" : "IZVAN TOLERANCIJE") << ").\n";
    md << "\nStupci: *referenca* je ručni ili objavljeni iznos, *Tramvel* vrijednost programa (jedna "
          "decimala više od reference), *razlika* Tramvel − referenca (apsolutno i relativno). Sile su u kN, "
          "kutovi u stupnjevima. Tolerancija svakog reda stoji u napomeni; za ručne i objavljene vrijednosti "
          "neovisne o modelu to je pola jedinice zadnje znamenke reference.\n";

    for (const TCaseOutcome& c : cases) {
        md << "\n## Primjer " << c.Id << ": " << c.Title << "\n\n";
        if (!c.Source.empty()) md << "Izvor: " << c.Source << "\n\n";
        if (!c.Description.empty()) md << c.Description << "\n\n";
        md << "Ulaz: `" << c.Command << "`\n\n";
        md << "| veličina | referenca | Tramvel | razlika | napomena |\n|---|---|---|---|---|\n";
        // Starts empty and so differs from the first kind, which puts a heading row on top. A
        // heading follows wherever the kind changes, so rows in the order model, neovisno, model
        // get three.
        std::string kind;
        for (const TRowOutcome& r : c.Rows) {
            if (r.Kind != kind) {
                kind = r.Kind;
                md << "| *" << KindName(kind) << "* | | | | |\n";
            }
            // Every cell goes through Cell, because labels, messages and notes come from the data
            // or the program and may hold a bar.
            md << "| " << Cell(r.Label) << " | " << Cell(r.Reference) << " | " << Cell(r.Tramvel) << " | "
               << Cell(r.Difference) << " | " << Cell(r.Note) << " |\n";
        }
    }
    return md.str();
}

// One line per row for a terminal or a test log, with the note added for failed rows alone. It
// joins texts formatted earlier, so it does not need to set the decimal separator.
std::string OutcomeText(const std::vector<TCaseOutcome>& cases) {
    std::ostringstream out;
    for (const TCaseOutcome& c : cases)
        for (const TRowOutcome& r : c.Rows)
            out << (r.Ok ? "   ok  " : "IZVAN  ") << c.Id << " | " << r.Label << " | " << r.Reference << " | "
                << r.Tramvel << " | " << r.Difference << (r.Ok ? "" : " | " + r.Note) << "\n";
    return out.str();
}

} // namespace tramvel::verification
