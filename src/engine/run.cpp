// The design run: validation, material values, the fixed-point loop over the bar diameters,
// the rest of the reinforcement design, detailing, utilisation and warnings.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

#include "engine/anchorage.h"
#include "engine/bar_clearance.h"
#include "engine/checks.h"
#include "engine/eurocode.h"
#include "engine/konzola.h"
#include "engine/ranges.h"

namespace tramvel {

bool InRange(const TInputRange& range, double value) {
    const bool aboveMin = range.MinIncluded ? value >= range.Min : value > range.Min;
    return aboveMin && value <= range.Max;
}

bool RefusedByRule(const TInputRange& range, double value) {
    switch (range.Floor) {
    case TRuleFloor::None:
        return false;
    case TRuleFloor::AboveZero:
        return !(value > 0);
    case TRuleFloor::AtLeastZero:
        return !(value >= 0);
    case TRuleFloor::AtLeastOne:
        return !(value >= 1);
    }
    return false;
}

std::string RangeMessage(const TInputRange& range) {
    // The key beside a symbol that is not the key ({gama}c is the field gc).
    const std::string key = std::string(range.Symbol) == range.Key ? "" : std::string(" (") + range.Key + ")";
    std::string text = std::string(range.Name) + " " + range.Symbol + key +
                       " izvan dopuštenog raspona: " + FmtFixed(0, range.Min) +
                       (range.MinIncluded ? " {<=} " : " < ") + range.Symbol + " {<=} " +
                       FmtFixed(0, range.Max);
    if (*range.Unit) text += std::string(" ") + range.Unit;
    return text + ".";
}

void TKonzola::AddError(const std::string& message) {
    Warnings.push_back("GREŠKA: " + message);
}

void TKonzola::AddWarningOnce(const std::string& text) {
    if (std::find(Warnings.begin(), Warnings.end(), text) == Warnings.end()) Warnings.push_back(text);
}

bool TKonzola::Validate() {
    const TUlaz& u = Input;
    const std::size_t before = Warnings.size();
    if (!(u.FEd > 0)) AddError("Vertikalna sila FEd mora biti veća od 0.");
    if (!(u.HEd >= 0)) AddError("Horizontalna sila HEd ne smije biti negativna.");
    // The keys of the fields among these that are not above 0: " (hcol, lc)".
    const auto notPositive = [&u](std::initializer_list<std::pair<const char*, double TUlaz::*>> fields) {
        std::string keys;
        for (const auto& [key, member] : fields)
            if (!(u.*member > 0)) keys += (keys.empty() ? " (" : ", ") + std::string(key);
        return keys.empty() ? keys : keys + ")";
    };
    if (const std::string keys = notPositive({{"b", &TUlaz::b},
                                              {"hcol", &TUlaz::hcol},
                                              {"hc", &TUlaz::hc},
                                              {"hf", &TUlaz::hf},
                                              {"lc", &TUlaz::lc}});
        !keys.empty())
        AddError("Dimenzije konzole i stupa moraju biti veće od 0" + keys + ".");
    if (u.hf > u.hc) AddError("Visina na slobodnom kraju hf ne smije biti veća od hc.");
    if (!(0 < u.ac && u.ac < u.lc)) AddError("Položaj sile ac mora biti unutar konzole (0 < ac < lc).");
    if (const std::string keys = notPositive({{"ap", &TUlaz::ap}, {"bp", &TUlaz::bp}}); !keys.empty())
        AddError("Dimenzije ležajne ploče moraju biti veće od 0" + keys + ".");
    if (u.bp > u.b) AddError("Širina ležajne ploče bp ne smije biti veća od širine konzole b.");
    // The plate lies on the corbel's top: between the column face and the free end.
    if (u.ap > 0 && 0 < u.ac && u.ac < u.lc) {
        if (u.ap / 2 > u.ac) AddError("Ležajna ploča prelazi lice stupa: mora biti ap/2 {<=} ac.");
        if (u.ac + u.ap / 2 > u.lc)
            AddError("Ležajna ploča prelazi slobodni kraj konzole: mora biti ac + ap/2 {<=} lc.");
    }
    if (!(0 < u.cnom && u.cnom <= 100)) AddError("Zaštitni sloj cnom izvan granica (0 - 100 mm).");
    if (!(u.gc >= 1)) AddError("Parcijalni koeficijent betona {gama}c (gc) mora biti >= 1,0.");
    if (!(u.gs >= 1)) AddError("Parcijalni koeficijent čelika {gama}s (gs) mora biti >= 1,0.");
    if (u.Beton < 0 || u.Beton > 6) AddError("Neispravan razred betona (Beton).");
    if (u.BrKom < 1) AddError("Broj konzola BrKom mora biti barem 1.");
    // fyk and acc divide (fyd, fcd): they must be positive as well.
    if (!(u.fyk > 0)) AddError("Granica popuštanja čelika fyk mora biti veća od 0.");
    if (!(u.acc > 0)) AddError("Koeficijent {alfa}cc (acc) mora biti veći od 0.");

    // Further load cases: as many as a corbel may have, each with forces like case 1's.
    if (u.Slucajevi.size() + 1 > static_cast<std::size_t>(MaxLoadCases))
        AddError("Najviše " + std::to_string(MaxLoadCases) + " slučajeva opterećenja.");
    for (std::size_t i = 0; i < u.Slucajevi.size() && i + 1 < static_cast<std::size_t>(MaxLoadCases); ++i) {
        const TSlucaj& c = u.Slucajevi[i];
        const std::string name = "Slučaj opterećenja " + std::to_string(i + 2) +
                                 (c.Naziv.empty() ? std::string() : " (" + c.Naziv + ")");
        if (!(c.FEd > 0 && c.FEd <= 100000))
            AddError(name + ": vertikalna sila FEd mora biti veća od 0 i najviše 100000 kN.");
        if (!(c.HEd >= 0 && c.HEd <= 100000))
            AddError(name + ": horizontalna sila HEd mora biti između 0 i 100000 kN.");
    }

    // The range of every number: after the rules above, a value that one of them refused already
    // is not named twice.
    for (const TInputRange& range : InputRanges) {
        const double v = range.Field ? u.*range.Field : static_cast<double>(u.BrKom);
        if (!InRange(range, v) && !RefusedByRule(range, v)) AddError(RangeMessage(range));
    }

    if (Warnings.size() != before) return false;
    if (u.hc / 2 > u.hf)
        Warnings.push_back("Visina na slobodnom kraju hf je manja od hc/2 - preporuka je hf >= hc/2.");
    // A plate over the column face (ac < ap/2) is refused above, no longer only a warning.
    return true;
}

void TKonzola::ComputeMaterials() {
    const TUlaz& u = Input;
    TRezultat& r = Res;
    r.fck = ConcreteClasses[u.Beton].fck;
    r.fcd = ec2::fcd(u.acc, r.fck, u.gc);
    r.fctm = ec2::fctm(r.fck);
    r.fctk005 = ec2::fctk005(r.fctm);
    r.fctd = ec2::fctd(r.fctk005, u.gc);
    r.fyd = ec2::fyd(u.fyk, u.gs);
    r.nuPrime = ec2::nuPrime(r.fck);
    r.sigmaRdMaxCCC = ec2::sigmaRdMaxCCC(r.nuPrime, r.fcd);
    r.sigmaRdMaxCCT = ec2::sigmaRdMaxCCT(r.nuPrime, r.fcd);
    r.sigmaRdMaxStrut = ec2::sigmaRdMaxStrut(r.nuPrime, r.fcd);
    r.HEdCalc = ec2::HEdCalc(u.HMin, u.FEd, u.HEd);
}

std::int32_t TKonzola::CheckedCount(double n, double limit) {
    if (!std::isfinite(n) || n > limit) {
        infeasible_ = true;
        return static_cast<std::int32_t>(limit) + 1;
    }
    if (n < 0) return 0;
    return static_cast<std::int32_t>(n);
}

namespace {
bool AllFinite(const TDblArr& a) {
    for (double v : a)
        if (!std::isfinite(v)) return false;
    return true;
}

bool IsFiniteValue(double v) {
    return std::isfinite(v);
}
bool IsFiniteValue(const TDblArr& a) {
    return AllFinite(a);
}
template <class T> bool IsFiniteValue(const T&) {
    return true; // flags, counts and texts
}

bool ResultsFinite(const TRezultat& r) {
    bool ok = true;
#define TRAMVEL_CHECK_FIELD(type, name, unit, meaning) ok = ok && IsFiniteValue(r.name);
    TRAMVEL_RESULT_FIELDS(TRAMVEL_CHECK_FIELD)
#undef TRAMVEL_CHECK_FIELD
    return ok;
}
} // namespace

namespace {
// What of an infeasible design could not be formed, for its message: the first count beyond its
// limit, number that is not finite, or bar mark without a length; empty when none is found.
std::string InfeasibleWhat(const TKonzola& k) {
    const TRezultat& r = k.Res;
    if (r.count1 > MaxBarsPerPosition) return "glavna armatura (poz. 1) traži previše šipki";
    if (r.count3 > MaxBarsPerPosition / 2) return "U-šipke (poz. 3) traže previše šipki";
    if (r.count2 > MaxBarsPerPosition) return "horizontalne vilice (poz. 2) traže previše šipki";
    if (r.count4 > MaxBarsPerPosition) return "vertikalne spone traže previše šipki";
#define TRAMVEL_FIRST_NONFINITE(type, name, unit, meaning)                                                   \
    if (!IsFiniteValue(r.name)) return "vrijednost " #name " nije konačan broj";
    TRAMVEL_RESULT_FIELDS(TRAMVEL_FIRST_NONFINITE)
#undef TRAMVEL_FIRST_NONFINITE
    for (const TPozicija& p : k.Positions) {
        const std::string mark = "poz. " + std::to_string(p.Poz) + " (" + p.Name + ")";
        for (double s : p.SegLengths)
            if (!(s >= 0)) return "krakovi šipke " + mark + " nemaju duljinu";
        if (!(p.Length > 0)) return "šipka " + mark + " nema duljinu";
        if (p.Count < 1) return mark + " nema nijednu šipku";
    }
    // A leg of length 0 (U-bars in a corbel too shallow for them).
    for (const TBar3D& bar : k.Bars)
        for (std::size_t i = 1; i < bar.Pts.size(); ++i) {
            const TPt3& a = bar.Pts[i - 1];
            const TPt3& b = bar.Pts[i];
            if (std::hypot(b.X - a.X, b.Y - a.Y, b.Z - a.Z) > 0) continue;
            std::string mark = "poz. " + std::to_string(bar.Poz);
            for (const TPozicija& p : k.Positions)
                if (p.Poz == bar.Poz) mark += " (" + p.Name + ")";
            return "krakovi šipke " + mark + " nemaju duljinu";
        }
    return {};
}
} // namespace

bool TKonzola::Feasible() const {
    if (infeasible_ || compZoneUnsolvable_ || !ResultsFinite(Res)) return false;
    for (const TBar3D& bar : Bars)
        for (const TPt3& p : bar.Pts)
            if (!std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(p.Z)) return false;
    for (const TPozicija& p : Positions) {
        if (!std::isfinite(p.Length) || !std::isfinite(p.Spacing) || !AllFinite(p.SegLengths)) return false;
        for (const TPt2& q : p.Shape)
            if (!std::isfinite(q.X) || !std::isfinite(q.Y)) return false;
    }
    return std::isfinite(SteelMass()) && std::isfinite(ConcreteVolume()) && std::isfinite(FormworkArea());
}

bool TKonzola::Buildable() const {
    if (columnTooNarrow_) return false;
    for (const TPozicija& p : Positions) {
        if (!(p.Length > 0) || p.Count < 1) return false;
        for (double s : p.SegLengths)
            if (!(s >= 0)) return false;
    }
    for (const TBar3D& bar : Bars) {
        if (bar.Pts.size() < 2) return false;
        for (std::size_t i = 1; i < bar.Pts.size(); ++i) {
            const TPt3& a = bar.Pts[i - 1];
            const TPt3& b = bar.Pts[i];
            if (!(std::hypot(b.X - a.X, b.Y - a.Y, b.Z - a.Z) > 0)) return false;
        }
    }
    return true;
}

bool TKonzola::DesignSteps() {
    TRezultat& r = Res;
    ComputeMaterials();
    case1_ = {Input.Naziv1, Input.FEd, Input.HEd};
    // Every case is designed with Input holding its forces; case 1 is put back however the
    // design ends.
    struct TRestoreCase1 {
        TKonzola& k;
        ~TRestoreCase1() {
            k.Input.FEd = k.case1_.FEd;
            k.Input.HEd = k.case1_.HEd;
        }
    } restore{*this};

    // The effective depth depends on the main bar and the vertical-link diameter, and both are
    // chosen from results that depend on it: iterate until the analysis with the diameters of a
    // pass chooses those diameters again. Then the bars were chosen by the full rule for the
    // final requirement.
    struct TChoice {
        double fi1, fiV, count, area;
    };
    std::vector<TChoice> choices;
    r.fi1 = 16;
    r.fiSponeV = 0;
    bool settled = false;
    for (int pass = 0; pass < 10 && !settled; ++pass) {
        const double oldFi1 = r.fi1;
        const double oldFiV = r.fiSponeV;
        AnalyseCases(r.fi1, r.fiSponeV);
        SelectMainBars();
        DesignVerticalLinksForCases();
        r.fiSponeV = r.VertLinksNeeded ? r.fi4 : 0;
        if (!Feasible()) return false;
        settled = std::fabs(r.fi1 - oldFi1) < 0.1 && std::fabs(r.fiSponeV - oldFiV) < 0.1;
        choices.push_back({r.fi1, r.fiSponeV, static_cast<double>(r.count1), r.AsProv});
    }
    if (!settled) {
        // The diameters alternate (the analysis with one diameter chooses another): keep the
        // choice of the larger area among the last passes, with as many bars of its diameter as
        // the analysis with that diameter needs.
        const auto last = choices.end() - std::min<std::ptrdiff_t>(4, std::ssize(choices));
        const TChoice best = *std::max_element(
            last, choices.end(), [](const TChoice& a, const TChoice& b) { return a.area < b.area; });
        r.fiSponeV = best.fiV;
        for (int pass = 0; pass < 3; ++pass) {
            const double oldFiV = r.fiSponeV;
            AnalyseCases(best.fi1, r.fiSponeV);
            SelectMainBarsOfDiameter(best.fi1, best.count);
            DesignVerticalLinksForCases();
            r.fiSponeV = r.VertLinksNeeded ? r.fi4 : 0;
            if (!Feasible()) return false;
            if (std::fabs(r.fiSponeV - oldFiV) < 0.1) break;
        }
        AnalyseCases(r.fi1, r.fiSponeV);
        SelectMainBarsOfDiameter(r.fi1, r.count1);
    }
    if (!Feasible()) return false;

    ComputeShear();
    DesignHorizontalLinks();
    ComputeAnchorage();
    Res.cNomMin = CoverForBars(Input, Res);
    DesignFrontBend();
    if (!Feasible()) return false;
    DetailBars();
    if (!Buildable()) return false;
    // Two bars in one place cannot be built: the design fails and names them.
    const TBarClash clash = WorstBarClash(Bars);
    r.clashPozA = clash.PozA;
    r.clashPozB = clash.PozB;
    r.clashGap = clash.Gap;
    r.clashNeed = clash.Need;
    CheckCases();
    if (!Feasible()) return false;
    return true;
}

std::string TKonzola::CaseName(int i) const {
    const bool further = i > 0 && i <= static_cast<int>(Input.Slucajevi.size());
    const std::string& name = further ? Input.Slucajevi[static_cast<std::size_t>(i - 1)].Naziv : Input.Naziv1;
    return name.empty() ? std::to_string(i + 1) : name;
}

TUlaz TKonzola::CaseInput(int i) const {
    TUlaz u = Input;
    if (i > 0 && i <= static_cast<int>(Input.Slucajevi.size())) {
        const TSlucaj& c = Input.Slucajevi[static_cast<std::size_t>(i - 1)];
        u.FEd = c.FEd;
        u.HEd = c.HEd;
    }
    return u;
}

void TKonzola::LoadCase(int i) {
    const TSlucaj& c = i == 0 ? case1_ : Input.Slucajevi[static_cast<std::size_t>(i - 1)];
    Input.FEd = c.FEd;
    Input.HEd = c.HEd;
    Res.HEdCalc = ec2::HEdCalc(Input.HMin, Input.FEd, Input.HEd);
}

void TKonzola::AnalyseCases(double fi1, double fiSponeV) {
    const int n = CaseCount();
    GoverningCase = 0;
    maxFtd_ = 0;
    if (n > 1) {
        double largest = -1;
        for (int i = 0; i < n; ++i) {
            LoadCase(i);
            AnalyseStrutTie(fi1, fiSponeV);
            maxFtd_ = std::max(maxFtd_, Res.Ftd);
            if (Res.AsPotr > largest) {
                largest = Res.AsPotr;
                GoverningCase = i;
            }
        }
    }
    LoadCase(GoverningCase);
    AnalyseStrutTie(fi1, fiSponeV);
    maxFtd_ = std::max(maxFtd_, Res.Ftd);
}

void TKonzola::DesignVerticalLinksForCases() {
    const TUlaz& u = Input;
    const int n = CaseCount();
    int linkCase = GoverningCase;
    if (n > 1) {
        // J.3(3): links where ac > 0.5 hc and FEd > VRd,c in some case; the largest such FEd
        // decides their area (the shear resistance depends on each case's HEd).
        double largest = -1;
        for (int i = 0; i < n; ++i) {
            LoadCase(i);
            ComputeShear();
            if (0.5 * u.hc < u.ac && u.FEd * 1000 > Res.VRdc && u.FEd > largest) {
                largest = u.FEd;
                linkCase = i;
            }
        }
        LoadCase(linkCase);
    }
    ComputeShear();
    DesignVerticalLinks();
    if (linkCase != GoverningCase) {
        LoadCase(GoverningCase);
        ComputeShear();
    }
}

void TKonzola::CheckCases() {
    TRezultat& r = Res;
    const int n = CaseCount();
    // The layout's vertical links, whichever case asked for them.
    const bool layoutLinks = r.VertLinksNeeded;
    const double layoutAsLnkV = r.AsLnkV;
    Cases.assign(static_cast<std::size_t>(n), {});
    WorstCase = 0;
    double worst = -1;
    bool noCapacity = false;
    for (int i = 0; i < n; ++i) {
        LoadCase(i);
        AnalyseStrutTie(r.fi1, r.fiSponeV);
        ComputeShear();
        CheckTransverseTension();
        // This case's own need of vertical links, carried by the links of the layout.
        r.VertLinksNeeded = layoutLinks && 0.5 * Input.hc < Input.ac && Input.FEd * 1000 > r.VRdc;
        r.AsLnkV = r.VertLinksNeeded ? ec2::AsLnkV(Input.FEd * 1000, r.fyd) : 0;
        const std::vector<TCheck> checks = DesignChecks(Input, r);
        r.MaxUtil = LargestUtil(checks);
        r.NoCapacity = AnyWithoutCapacity(checks);
        noCapacity = noCapacity || r.NoCapacity;
        TCaseResult& c = Cases[static_cast<std::size_t>(i)];
        c.Naziv = CaseName(i);
        c.FEd = Input.FEd;
        c.HEd = Input.HEd;
        c.MaxUtil = r.MaxUtil;
        if (r.MaxUtil > worst) {
            worst = r.MaxUtil;
            WorstCase = i;
        }
        AppendDesignWarnings(n > 1 ? " (slučaj " + c.Naziv + ")" : "");
        c.Res = r;
        r.VertLinksNeeded = layoutLinks;
        r.AsLnkV = layoutAsLnkV;
    }
    // Res: the governing case's full calculation, the layout's links and the worst verdict.
    if (n > 1) {
        LoadCase(GoverningCase);
        AnalyseStrutTie(r.fi1, r.fiSponeV);
        ComputeShear();
        CheckTransverseTension();
    }
    r.MaxUtil = worst;
    r.NoCapacity = noCapacity;
}

void TKonzola::AppendDesignWarnings(const std::string& suffix) {
    const TUlaz& u = Input;
    const TRezultat& r = Res;
    // With several load cases a warning names its case before the full stop.
    auto warn = [this, &suffix](std::string text) {
        if (!suffix.empty()) text.insert(text.ends_with('.') ? text.size() - 1 : text.size(), suffix);
        AddWarningOnce(text);
    };
    // Every check that fails names its rule; the capped lever arm is a note of what the model did.
    for (const TCheck& c : DesignChecks(u, r))
        if (!c.Passes() && !c.Warning.empty()) warn(std::string(c.Warning));
    // The front anchorage, the tie through the node and the cover: what to change when they fail.
    for (std::string& text : AnchorageWarnings(u, r)) warn(std::move(text));
    if (r.clashPozA > 0)
        AddWarningOnce("Šipke poz. " + std::to_string(r.clashPozA) + " i poz. " +
                       std::to_string(r.clashPozB) + " ne mogu se postaviti jedna uz drugu: razmak osi " +
                       FmtFixed(1, r.clashGap) + " mm, potrebno " + FmtFixed(1, r.clashNeed) +
                       " mm - promijeniti dimenzije konzole.");
    if (r.Z0Limited)
        warn(u.CvorUStupu == 1
                 ? "Krak z0 ograničen na 2,5{.}a' (tan{theta} = 2,5), kako dopušta Dodatak J.3."
                 : "Krak z0 ograničen na 2,5{.}ac (tan{theta} = 2,5), kako dopušta Dodatak J.3.");
}

bool TKonzola::RunDesign() {
    Report.clear();
    Warnings.clear();
    Done = false;
    Bars.clear();
    Positions.clear();
    if (!Validate()) return false;

    // An absurd input (huge loads, tiny strengths, ...) must not give a design with thousands
    // of bars or non-finite numbers: such a run ends like a rejected input and leaves the
    // previous results in place.
    const TRezultat previous = Res;
    // Every result comes from this run's input alone: nothing of the previous design (a rise of
    // the lower leg, a rounded leg) may enter this one's intermediate steps.
    Res = TRezultat{};
    infeasible_ = false;
    columnTooNarrow_ = false;
    compZoneUnsolvable_ = false;
    if (!DesignSteps()) {
        std::string message = columnTooNarrow_ ? ColumnTooNarrowText : InfeasibleInputText;
        // Which quantity could not be formed, before the partial results go.
        if (const std::string what = InfeasibleWhat(*this); !columnTooNarrow_ && !what.empty())
            message.insert(message.find(" - "), ": " + what);
        Res = previous;
        Bars.clear();
        Positions.clear();
        Warnings.assign(1, compZoneUnsolvable_ ? std::string(CompZoneUnsolvableText) : message);
        infeasible_ = false;
        columnTooNarrow_ = false;
        compZoneUnsolvable_ = false;
        return false;
    }
    return true;
}

void TKonzola::Run() {
    if (!RunDesign()) return;
    WriteReport();
    Done = true;
}

} // namespace tramvel
