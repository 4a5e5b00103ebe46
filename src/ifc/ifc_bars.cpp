#include <map>
#include <numbers>
#include <utility>

#include "ifc/bar_centre_line.h"
#include "ifc/ifc_parts.h"

namespace tramvel {

namespace {

// The row of Positions for a mark: the last one that matches, or none.
const TPozicija* FindPosition(const TPozArr& positions, std::int32_t poz) {
    const TPozicija* found = nullptr;
    for (const TPozicija& p : positions)
        if (p.Poz == poz) found = &p;
    return found;
}

// The swept disk along the bar's modelled centre line; returns the product definition shape.
int AddBarShape(TStepWriter& w, const TIfcFrame& frame, const TBar3D& bar, double cutLength) {
    const TPt3Arr line = ModelCentreLine(bar, cutLength);
    std::vector<int> pts;
    pts.reserve(line.size());
    for (const TPt3& p : line) pts.push_back(w.AddPoint3(p.X, p.Y, p.Z));
    const int curve = w.AddEntity("IFCPOLYLINE((" + JoinRefs(pts) + "))");
    const int solid =
        w.AddEntity("IFCSWEPTDISKSOLID(" + Ref(curve) + "," + FormatReal(bar.Fi / 2) + ",$,$,$)");
    const int rep = w.AddEntity("IFCSHAPEREPRESENTATION(" + Ref(frame.Body) +
                                ",'Body','AdvancedSweptSolid',(" + Ref(solid) + "))");
    return w.AddEntity("IFCPRODUCTDEFINITIONSHAPE($,$,(" + Ref(rep) + "))");
}

// index: the bar's place among the bars of its mark, which its GlobalId is derived from.
int AddBar(TStepWriter& w, const TIfcFrame& frame, const TBar3D& bar, const TPozicija* pos, int index) {
    const double length = pos ? pos->Length : 0;
    const int shape = AddBarShape(w, frame, bar, length);
    const std::string name = pos ? pos->Name : std::string();
    const std::string mark = std::to_string(bar.Poz);
    const double area = bar.Fi * bar.Fi * std::numbers::pi / 4;
    return w.AddEntity("IFCREINFORCINGBAR(" + GlobalId(w, frame, "bar " + mark, index) + ",$," +
                       MarkupLiteral("Poz. " + mark + " {fi}" + FmtFixed(0, bar.Fi)) + "," +
                       MarkupLiteral(name) + ",$," + frame.Place + "," + Ref(shape) + "," +
                       EncodeString(mark) + ",$," + FormatReal(bar.Fi) + "," + FormatReal(area) + "," +
                       FormatReal(length) + "," + (bar.Poz == 1 ? ".MAIN." : ".LIGATURE.") + ",.TEXTURED.)");
}

} // namespace

std::vector<int> AddBars(TStepWriter& w, const TIfcFrame& frame, const TBar3DArr& bars,
                         const TPozArr& positions) {
    std::vector<int> ids;
    ids.reserve(bars.size());
    std::map<std::int32_t, int> seen; // bars of each mark so far
    for (const TBar3D& bar : bars)
        ids.push_back(AddBar(w, frame, bar, FindPosition(positions, bar.Poz), seen[bar.Poz]++));
    return ids;
}

void AddBarProperties(TStepWriter& w, const TIfcFrame& frame, const TBar3DArr& bars, const TPozArr& positions,
                      const std::vector<int>& barIds) {
    // The marks in the order of their first bar; a mark whose bars differ in diameter gets one
    // set for each diameter.
    std::vector<std::pair<std::int32_t, double>> marks;
    std::map<std::pair<std::int32_t, double>, std::vector<int>> members;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const auto key = std::make_pair(bars[i].Poz, bars[i].Fi);
        auto& list = members[key];
        if (list.empty()) marks.push_back(key);
        list.push_back(barIds[i]);
    }
    for (std::size_t m = 0; m < marks.size(); ++m) {
        const auto& [poz, fi] = marks[m];
        const std::vector<int>& ids = members[marks[m]];
        const TPozicija* pos = FindPosition(positions, poz);
        const double count = pos ? pos->Count : static_cast<double>(ids.size());
        w.AddProperty("Pozicija", "IFCIDENTIFIER(" + EncodeString(std::to_string(poz)) + ")");
        w.AddProperty("Promjer", Measure("IFCPOSITIVELENGTHMEASURE", fi));
        w.AddProperty("Broj komada", Measure("IFCCOUNTMEASURE", count));
        w.AddProperty("Duljina", Measure("IFCLENGTHMEASURE", pos ? pos->Length : 0));
        const int pset = w.AddEntity("IFCPROPERTYSET(" + GlobalId(w, frame, "bar set", static_cast<int>(m)) +
                                     ",$,'HR_Pozicija',$,(" + JoinRefs(w.TakeProperties()) + "))");
        w.AddEntity("IFCRELDEFINESBYPROPERTIES(" + GlobalId(w, frame, "bar set link", static_cast<int>(m)) +
                    ",$,$,$,(" + JoinRefs(ids) + ")," + Ref(pset) + ")");
    }
}

} // namespace tramvel
