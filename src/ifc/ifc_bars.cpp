#include <numbers>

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

// The swept disk along the bar's centre line; returns the product definition shape.
int AddBarShape(TStepWriter& w, const TIfcFrame& frame, const TBar3D& bar) {
    std::vector<int> pts;
    pts.reserve(bar.Pts.size());
    for (const TPt3& p : bar.Pts) pts.push_back(w.AddPoint3(p.X, p.Y, p.Z));
    const int line = w.AddEntity("IFCPOLYLINE((" + JoinRefs(pts) + "))");
    const int solid =
        w.AddEntity("IFCSWEPTDISKSOLID(" + Ref(line) + "," + FormatReal(bar.Fi / 2) + ",$,$,$)");
    const int rep = w.AddEntity("IFCSHAPEREPRESENTATION(" + Ref(frame.Body) +
                                ",'Body','AdvancedSweptSolid',(" + Ref(solid) + "))");
    return w.AddEntity("IFCPRODUCTDEFINITIONSHAPE($,$,(" + Ref(rep) + "))");
}

int AddBar(TStepWriter& w, const TIfcFrame& frame, const TBar3D& bar, const TPozArr& positions) {
    const int shape = AddBarShape(w, frame, bar);
    const TPozicija* pos = FindPosition(positions, bar.Poz);
    const double length = pos ? pos->Length : 0;
    const std::string name = pos ? pos->Name : std::string();
    const std::string mark = std::to_string(bar.Poz);
    const double area = bar.Fi * bar.Fi * std::numbers::pi / 4;
    return w.AddEntity("IFCREINFORCINGBAR(" + w.NewGlobalId() + ",$," +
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
    for (const TBar3D& bar : bars) ids.push_back(AddBar(w, frame, bar, positions));
    return ids;
}

} // namespace tramvel
