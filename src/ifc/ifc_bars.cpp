/*
 * Turns the design's bars into IFC reinforcement: a product with a swept-disk body for each bar,
 * one aggregation that makes them parts of the corbel, and a bar type for each pair of mark and
 * diameter. AddBars has to run first, because the entity numbers it returns feed both
 * AddReinforcementOf and AddBarTypes. AddBarTypes pairs those numbers with the bars by position,
 * so both lists must keep the same order. Schedule data is looked up by mark in both passes, and a
 * bar whose mark has no row is still written, with length 0 and an empty name.
 */
#include <map>
#include <numbers>
#include <utility>

#include "base/markup.h"
#include "ifc/bar_centre_line.h"
#include "ifc/ifc_parts.h"

namespace tramvel {

namespace {

// The row of Positions for a mark: the last one that matches, or none.
const TPozicija* FindPosition(const TPozArr& positions, std::int32_t poz) {
    // The result points into positions, so it holds only as long as that array is left unchanged.
    const TPozicija* found = nullptr;
    for (const TPozicija& p : positions)
        if (p.Poz == poz) found = &p;
    return found;
}

// The swept disk along the bar's modelled centre line; returns the product definition shape.
int AddBarShape(TStepWriter& w, const TIfcFrame& frame, const TBar3D& bar, double cutLength) {
    // A cut length of 0, which AddBar passes for a mark without a schedule row, leaves nothing for
    // hooks, so a closed link is then swept without them.
    const TPt3Arr line = ModelCentreLine(bar, cutLength);
    std::vector<int> pts;
    pts.reserve(line.size());
    for (const TPt3& p : line) pts.push_back(w.AddPoint3(p.X, p.Y, p.Z));
    const int curve = w.AddEntity("IFCPOLYLINE((" + JoinRefs(pts) + "))");
    // The disk takes a radius, so a 12 mm bar is written with 6. The unset fields after it are the
    // inner radius and the start and end parameters: the bar is solid and runs along the whole
    // curve.
    const int solid =
        w.AddEntity("IFCSWEPTDISKSOLID(" + Ref(curve) + "," + FormatReal(bar.Fi / 2) + ",$,$,$)");
    const int rep = w.AddEntity("IFCSHAPEREPRESENTATION(" + Ref(frame.Body) +
                                ",'Body','AdvancedSweptSolid',(" + Ref(solid) + "))");
    return w.AddEntity("IFCPRODUCTDEFINITIONSHAPE($,$,(" + Ref(rep) + "))");
}

// Used for the bars and for their types alike, so that the role of a bar agrees with that of its
// type.
const char* BarRole(std::int32_t poz) {
    return poz == 1 ? ".MAIN." : ".LIGATURE.";
}

// For fi = 12 this gives 144 * pi / 4, about 113.1 mm2. CheckFinite tests the square of each
// diameter because of this product.
double CrossSection(double fi) {
    return fi * fi * std::numbers::pi / 4;
}

// index: the bar's place among the bars of its mark, which its GlobalId is derived from.
int AddBar(TStepWriter& w, const TIfcFrame& frame, const std::string& label, const TBar3D& bar,
           const TPozicija* pos, int index) {
    const double length = pos ? pos->Length : 0;
    const int shape = AddBarShape(w, frame, bar, length);
    const std::string name = pos ? pos->Name : std::string();
    const std::string mark = std::to_string(bar.Poz);
    // The bar name and the schedule name are symbol markup and go through MarkupLiteral; the mark
    // is plain digits and is only encoded.
    return w.AddEntity("IFCREINFORCINGBAR(" + GlobalId(w, frame, "bar " + mark, index) + ",$," +
                       MarkupLiteral(BarName(label, bar.Poz, bar.Fi)) + "," + MarkupLiteral(name) + ",$," +
                       frame.Place + "," + Ref(shape) + "," + EncodeString(mark) + ",$," +
                       FormatReal(bar.Fi) + "," + FormatReal(CrossSection(bar.Fi)) + "," +
                       FormatReal(length) + "," + BarRole(bar.Poz) + ",.TEXTURED.)");
}

} // namespace

// Blanks and tabs around the label are dropped, and a label of nothing else counts as none. Only
// the label is escaped: {fi} has to stay markup, or it would no longer be read as the diameter
// sign.
std::string BarName(const std::string& label, std::int32_t poz, double fi) {
    const std::size_t first = label.find_first_not_of(" \t");
    const std::string mark = std::to_string(poz) + " {fi}" + FmtFixed(0, fi);
    if (first == std::string::npos) return "Poz. " + mark;
    return EscapeMarkup(label.substr(first, label.find_last_not_of(" \t") - first + 1)) + " poz. " + mark;
}

std::vector<int> AddBars(TStepWriter& w, const TIfcFrame& frame, const std::string& label,
                         const TBar3DArr& bars, const TPozArr& positions) {
    std::vector<int> ids;
    ids.reserve(bars.size());
    // Marks 1, 1, 2, 1 get the indexes 0, 1, 0, 2. Counting within the mark keeps the GlobalIds of
    // one mark independent of how many bars the other marks have.
    std::map<std::int32_t, int> seen; // bars of each mark so far
    for (const TBar3D& bar : bars)
        ids.push_back(AddBar(w, frame, label, bar, FindPosition(positions, bar.Poz), seen[bar.Poz]++));
    return ids;
}

// IFC4 relates the reinforcement of an element to it as its parts (element composition): the
// bars decompose the corbel and are in the storey through it.
void AddReinforcementOf(TStepWriter& w, const TIfcFrame& frame, int corbel, const std::vector<int>& bars) {
    // An aggregation must name at least one part, so none is written for an empty list.
    if (bars.empty()) return;
    w.AddEntity("IFCRELAGGREGATES(" + GlobalId(w, frame, "reinforcement") + ",$," + EncodeString("Armatura") +
                ",$," + Ref(corbel) + ",(" + JoinRefs(bars) + "))");
}

// Works in two passes: the first groups the bar numbers by mark and diameter, the second writes a
// property set, a type and a relation for each group. barIds must hold one number for each bar, in
// the order of bars.
void AddBarTypes(TStepWriter& w, const TIfcFrame& frame, const std::string& label, const TBar3DArr& bars,
                 const TPozArr& positions, const std::vector<int>& barIds, int steel) {
    // The marks in the order of their first bar; a mark whose bars differ in diameter gets one
    // type for each diameter.
    std::vector<std::pair<std::int32_t, double>> marks;
    // Diameters are compared exactly as doubles, so even a tiny difference between two bars of a
    // mark gives separate types.
    std::map<std::pair<std::int32_t, double>, std::vector<int>> members;
    std::vector<int> types;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const auto key = std::make_pair(bars[i].Poz, bars[i].Fi);
        auto& list = members[key];
        // An empty list means the key is new. Bars (2, 8), (1, 12), (2, 8) give marks (2, 8), (1,
        // 12), with the first and third bar under (2, 8). The map alone would put mark 1 first,
        // and the index m, which the GlobalIds use, would change.
        if (list.empty()) marks.push_back(key);
        list.push_back(barIds[i]);
    }
    for (std::size_t m = 0; m < marks.size(); ++m) {
        const auto& [poz, fi] = marks[m];
        const std::vector<int>& ids = members[marks[m]];
        const TPozicija* pos = FindPosition(positions, poz);
        const double count = pos ? pos->Count : static_cast<double>(ids.size());
        const std::string mark = std::to_string(poz);
        w.AddProperty("Pozicija", "IFCIDENTIFIER(" + EncodeString(mark) + ")");
        w.AddProperty("Broj komada", Measure("IFCCOUNTMEASURE", count));
        if (pos && !pos->Desc.empty()) w.AddProperty("Oblik", "IFCLABEL(" + MarkupLiteral(pos->Desc) + ")");
        if (pos && pos->Bending.Approximate)
            w.AddProperty("Oblik prema ISO 3766",
                          "IFCLABEL(" +
                              EncodeString("najbliži oblik " + pos->Bending.Code + ", kutovi odstupaju") +
                              ")");
        // Takes the properties added above, so that the next mark starts with an empty collection.
        const int pset = w.AddEntity("IFCPROPERTYSET(" + GlobalId(w, frame, "bar set", static_cast<int>(m)) +
                                     ",$,'HR_Pozicija',$,(" + JoinRefs(w.TakeProperties()) + "))");
        // The bending shape as ISO 3766 codes it: the code, its parameters A, B, ... and the
        // mandrel diameter.
        std::string shape = "$", parameters = "$";
        if (pos && !pos->Bending.Code.empty()) {
            shape = EncodeString(pos->Bending.Code);
            std::string list;
            // Each parameter brings its own trailing comma and the mandrel diameter closes the
            // list, so the list is well formed even when there are no parameters.
            for (double v : pos->Bending.Params) list += Measure("IFCLENGTHMEASURE", v) + ",";
            parameters = "(" + list + Measure("IFCLENGTHMEASURE", pos->Bending.MandrelD) + ")";
        }
        types.push_back(w.AddEntity(
            "IFCREINFORCINGBARTYPE(" + GlobalId(w, frame, "bar type", static_cast<int>(m)) + ",$," +
            MarkupLiteral(BarName(label, poz, fi)) + "," + MarkupLiteral(pos ? pos->Name : std::string()) +
            ",$,(" + Ref(pset) + "),$," + EncodeString(mark) + ",$," + BarRole(poz) + "," + FormatReal(fi) +
            "," + FormatReal(CrossSection(fi)) + "," + FormatReal(pos ? pos->Length : 0) + ",.TEXTURED.," +
            shape + "," + parameters + ")"));
        w.AddEntity("IFCRELDEFINESBYTYPE(" + GlobalId(w, frame, "bar type link", static_cast<int>(m)) +
                    ",$,$,$,(" + JoinRefs(ids) + ")," + Ref(types.back()) + ")");
    }
    // steel is 0 when AddMaterials made no steel material, and a reference to it would then point
    // at nothing.
    if (steel && !types.empty())
        w.AddEntity("IFCRELASSOCIATESMATERIAL(" + GlobalId(w, frame, "bar type steel") + ",$,$,$,(" +
                    JoinRefs(types) + ")," + Ref(steel) + ")");
}

} // namespace tramvel
