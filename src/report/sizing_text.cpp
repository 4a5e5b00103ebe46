/*
 * Turns the outcome of a sizing search into Croatian report text: the search settings and counts,
 * a table of the best candidates, and an explanation when there are none. The functions keep no
 * state and can be called in any order, since each builds its result from its arguments alone. The
 * table and the failure lines complement each other through Best: when it is empty the table has
 * headers but no rows, and when it is not the failure lines are empty.
 */
#include "report/sizing_text.h"

#include "base/number_text.h"
#include "engine/verdict.h"

namespace tramvel {

namespace {

std::string Bars(std::int32_t count, double fi) {
    // Written as !(fi > 0) so that a NaN diameter also gives the dash; 3 bars of 12 give
    // "3{fi}12".
    if (count <= 0 || !(fi > 0)) return "-";
    return std::to_string(count) + "{fi}" + FmtFixed(0, fi);
}

std::string Geometry(double hc, double hf, double lc, std::int32_t beton) {
    return "hc = " + FmtFixed(0, hc) + " mm, hf = " + FmtFixed(0, hf) + " mm, lc = " + FmtFixed(0, lc) +
           " mm, " + ConcreteClassName(beton);
}

} // namespace

std::string SizingClassRange(const TSizingGrid& g) {
    // A range of one class is written as a single name, without "do".
    if (g.BetonFrom == g.BetonTo) return ConcreteClassName(g.BetonFrom);
    return std::string(ConcreteClassName(g.BetonFrom)) + " do " + ConcreteClassName(g.BetonTo);
}

std::vector<std::string> SizingSummaryLines(const TUlaz& input, const TSizingResult& r) {
    const TSizingOptions& o = r.Options;
    const TSizingGrid& g = r.Grid;
    // The hf limits are fixed words here, not read from the grid, so a change to that range in the
    // search must be repeated in this text. The passing count is a share of the designed
    // candidates, not of the whole grid.
    return {
        o.Order == TSizingOrder::LeastCost ? "Redoslijed: najmanja cijena."
                                           : "Redoslijed: najmanja visina hc, zatim najmanje armature.",
        "Cijene: beton " + FmtFixed(2, o.Prices.Concrete) + " EUR/m{3}, armatura " +
            FmtFixed(2, o.Prices.Steel) + " EUR/kg, oplata " + FmtFixed(2, o.Prices.Formwork) +
            " EUR/m{2}; količine i cijena za " + std::to_string(input.BrKom) + " kom.",
        "Pretraga: hc " + FmtFixed(0, g.HcFrom) + " do " + FmtFixed(0, g.HcTo) +
            " mm, hf od hc/2 do hc, lc " + FmtFixed(0, g.LcFrom) + " do " + FmtFixed(0, g.LcTo) +
            " mm, korak " + FmtFixed(0, SizingStep) + " mm; beton " + SizingClassRange(g) + ".",
        "Kandidata " + std::to_string(r.GridSize) + ", proračunato " + std::to_string(r.Designed) +
            ", zadovoljava " + std::to_string(r.Passing.size()) +
            " od proračunatih (ostali ne mogu zadovoljiti ili biti bolji).",
    };
}

TSizingTable SizingTable(const TSizingResult& r) {
    TSizingTable t;
    // hcol: the column the proposal is designed in (wider than entered where the entered one cannot
    // hold the main bars' lower leg with its full anchorage).
    t.Names = {"",       "hc",    "hf",       "lc",    "hcol",   "beton",  "glavna",
               "vilice", "vert.", "armatura", "beton", "oplata", "cijena", "iskorišt."};
    // Names, Units and every row are matched by position, 14 entries each, so a new column has to
    // go into all three at the same place. The two "beton" columns differ by unit: the class has
    // none, the volume has m{3}.
    t.Units = {"", "mm", "mm", "mm", "mm", "", "poz. 1", "poz. 2", "spone", "kg", "m{3}", "m{2}", "EUR", "%"};
    for (std::size_t i = 0; i < r.Best.size(); ++i) {
        const TCandidate& c = r.Best[i];
        // The rank is the position in Best counted from 1, so the order found there is kept.
        // MaxUtil is a ratio: 0.873 is shown as 87.3.
        t.Rows.push_back({std::to_string(i + 1), FmtFixed(0, c.hc), FmtFixed(0, c.hf), FmtFixed(0, c.lc),
                          FmtFixed(0, c.hcol), ConcreteClassName(c.Beton), Bars(c.count1, c.fi1),
                          Bars(c.count2, c.fi2), Bars(c.count4, c.fi4), FmtFixed(2, c.SteelMass),
                          FmtFixed(3, c.ConcreteVolume), FmtFixed(2, c.FormworkArea), FmtFixed(2, c.Cost),
                          FmtFixed(1, c.MaxUtil * 100)});
    }
    return t;
}

std::vector<std::string> SizingFailureLines(const TSizingResult& r) {
    std::vector<std::string> lines;
    if (!r.Best.empty()) return lines;
    lines.emplace_back("Nijedna konzola u granicama pretrage ne zadovoljava.");
    // Without a deepest candidate there is nothing to explain, and the general sentence stands
    // alone.
    if (!r.Deepest) return lines;
    const TSizingFailure& f = *r.Deepest;
    lines.push_back("Najdublja (" + Geometry(f.hc, f.hf, f.lc, f.Beton) + "):");
    for (const std::string& e : f.Errors) lines.push_back("  " + e);
    // The " > " is fixed text, so it reads correctly only for checks whose design value exceeds
    // the capacity. Both numbers take the check's own decimals.
    for (const TCheck& c : f.FailedChecks)
        lines.push_back("  " + std::string(c.Label) + ": " + FmtFixed(c.Decimals, c.Design) + " > " +
                        FmtFixed(c.Decimals, c.Capacity) + " " + std::string(c.Unit) + ", iskorištenost " +
                        UtilText(c));
    for (const std::string& w : f.ForbiddenWarnings) lines.push_back("  " + w);
    return lines;
}

} // namespace tramvel
