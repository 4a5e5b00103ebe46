/*
 * Turns a design into one JSON tree. DesignToJson joins the input, the result fields, the
 * positions, the bars, the load cases with their checks, the verdict and the quantities. Done
 * decides the shape: without it Cases is an empty array and Verdict and Quantities are null, so a
 * reader finds the same top-level keys either way. InputToJson and ResultToJson do not clean
 * negative zeros themselves; that is done once on the finished tree.
 */
#include "report/design_json.h"

#include "engine/checks.h"
#include "engine/verdict.h"

namespace tramvel {

using nlohmann::json;

namespace {
json PointsToJson(const TPt2Arr& pts) {
    // Started as an array so that a shape without points gives [] and not null.
    json a = json::array();
    for (const TPt2& p : pts) a.push_back({p.X, p.Y});
    return a;
}
json PointsToJson(const TPt3Arr& pts) {
    json a = json::array();
    for (const TPt3& p : pts) a.push_back({p.X, p.Y, p.Z});
    return a;
}

} // namespace

void DropNegativeZeros(json& j) {
    if (j.is_number_float()) {
        // -0.0 == 0 holds, so both zeros are replaced by +0.0; integers and strings are not
        // touched.
        if (j.get<double>() == 0) j = 0.0;
    } else if (j.is_structured()) {
        // Iterating an object yields its values, so this one loop serves arrays and objects at any
        // depth.
        for (json& item : j) DropNegativeZeros(item);
    }
}

json InputToJson(const TUlaz& u) {
    // The list becomes an object because each entry is a pair that begins with a string. A single
    // entry of another form would make nlohmann::json build an array of arrays instead.
    return {
        {"Naziv", u.Naziv},
        {"FEd", u.FEd},
        {"HEd", u.HEd},
        {"HMin", u.HMin},
        {"b", u.b},
        {"hcol", u.hcol},
        {"hc", u.hc},
        {"hf", u.hf},
        {"lc", u.lc},
        {"ac", u.ac},
        {"ap", u.ap},
        {"bp", u.bp},
        {"hb", u.hb},
        {"HGore", u.HGore},
        {"HDolje", u.HDolje},
        {"Beton", u.Beton},
        {"fyk", u.fyk},
        {"gc", u.gc},
        {"gs", u.gs},
        {"acc", u.acc},
        {"cnom", u.cnom},
        {"dg", u.dg},
        {"BrKom", u.BrKom},
        {"CvorUStupu", u.CvorUStupu},
        {"RazredIzlozenosti", ExposureClassName(u.RazredIzlozenosti)},
    };
}

json ResultToJson(const TRezultat& r) {
    json j;
// The field list applies this macro to each result field, and #name makes the field's own name the
// key. A field added to the list appears in the output by itself, and a renamed one changes the
// key that readers look for.
#define TRAMVEL_JSON_FIELD(type, name, unit, meaning) j[#name] = r.name;
    TRAMVEL_RESULT_FIELDS(TRAMVEL_JSON_FIELD)
#undef TRAMVEL_JSON_FIELD
    return j;
}

json DesignToJson(const TKonzola& k) {
    json j;
    j["Done"] = k.Done;
    j["Warnings"] = k.Warnings;
    j["Input"] = InputToJson(k.Input);
    j["Res"] = ResultToJson(k.Res);
    json positions = json::array();
    for (const TPozicija& p : k.Positions)
        positions.push_back({{"Poz", p.Poz},
                             {"Name", p.Name},
                             {"Fi", p.Fi},
                             {"Count", p.Count},
                             {"Length", p.Length},
                             {"Shape", PointsToJson(p.Shape)},
                             {"SegLengths", p.SegLengths},
                             {"Closed", p.Closed},
                             {"Desc", p.Desc},
                             {"Spacing", p.Spacing},
                             {"MandrelD", p.MandrelD}});
    j["Positions"] = positions;
    json bars = json::array();
    for (const TBar3D& b : k.Bars)
        bars.push_back({{"Poz", b.Poz},
                        {"Lower", b.Lower},
                        {"Fi", b.Fi},
                        {"Pts", PointsToJson(b.Pts)},
                        {"MandrelD", b.MandrelD}});
    j["Bars"] = bars;
    // Every load case with its forces and the utilisation of each check (labels with markup, as
    // the warnings); empty for a rejected input.
    json cases = json::array();
    if (k.Done)
        for (std::size_t i = 0; i < k.Cases.size(); ++i) {
            const TCaseResult& c = k.Cases[i];
            json checks = json::array();
            // The checks are made from this case's input and this case's result; k.Res would give
            // the figures of the governing case for every entry.
            for (const TCheck& check : DesignChecks(k.CaseInput(static_cast<int>(i)), c.Res))
                checks.push_back({{"Label", std::string(check.Label)},
                                  {"Design", check.Design},
                                  {"Capacity", check.Capacity},
                                  {"Unit", std::string(check.Unit)},
                                  {"Ratio", check.Ratio},
                                  {"NoCapacity", check.NoCapacity},
                                  {"Passes", check.Passes()}});
            // HEd is the force given for the case, HEdCalc the one calculated with. Governing and
            // Worst compare the index with one stored index each, so each is true for at most one
            // case, and one case can have both.
            cases.push_back({{"Naziv", c.Naziv},
                             {"FEd", c.FEd},
                             {"HEd", c.HEd},
                             {"HEdCalc", c.Res.HEdCalc},
                             {"Ftd", c.Res.Ftd},
                             {"AsPotr", c.Res.AsPotr},
                             {"MaxUtil", c.MaxUtil},
                             {"NoCapacity", c.Res.NoCapacity},
                             {"Governing", static_cast<int>(i) == k.GoverningCase},
                             {"Worst", static_cast<int>(i) == k.WorstCase},
                             {"Checks", checks}});
        }
    j["Cases"] = cases;
    // The design's verdict: MaxUtil is the largest utilisation of the checks that have one;
    // NoCapacity tells that a check has a load and no capacity (failed without a figure).
    if (k.Done) {
        const TVerdict v = DesignVerdict(k);
        j["Verdict"] = {
            {"Passed", v.Passed}, {"MaxUtil", v.MaxUtil}, {"NoCapacity", v.NoCapacity}, {"Failed", v.Failed}};
    } else {
        j["Verdict"] = nullptr;
    }
    // Quantities of a rejected input would be computed from values the validation refused.
    if (k.Done)
        j["Quantities"] = {{"SteelMass", k.SteelMass()},
                           {"ConcreteVolume", k.ConcreteVolume()},
                           {"FormworkArea", k.FormworkArea()}};
    else
        j["Quantities"] = nullptr;
    // Must stay after the last assignment, since a value added later would keep its negative zero.
    DropNegativeZeros(j);
    return j;
}

} // namespace tramvel
