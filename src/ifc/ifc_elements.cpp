#include "ifc/ifc_parts.h"

namespace tramvel {

namespace {

// A profile extruded along the local z of its axes; returns the product definition shape.
int AddExtrusion(TStepWriter& w, const TIfcFrame& frame, int profile, int axes, double depth) {
    const int solid = w.AddEntity("IFCEXTRUDEDAREASOLID(" + Ref(profile) + "," + Ref(axes) + "," +
                                  Ref(frame.DirZ) + "," + FormatReal(depth) + ")");
    const int rep = w.AddEntity("IFCSHAPEREPRESENTATION(" + Ref(frame.Body) + ",'Body','SweptSolid',(" +
                                Ref(solid) + "))");
    return w.AddEntity("IFCPRODUCTDEFINITIONSHAPE($,$,(" + Ref(rep) + "))");
}

} // namespace

std::string ColumnName(const std::string& label) {
    const std::size_t first = label.find_first_not_of(" \t");
    if (first == std::string::npos) return "Stup";
    return "Stup (" + label.substr(first, label.find_last_not_of(" \t") - first + 1) + ")";
}

int AddColumn(TStepWriter& w, const TIfcFrame& frame, const TUlaz& in, double columnBelow) {
    const int curve = w.AddClosedPolyline2({{-in.hcol, 0}, {0, 0}, {0, in.b}, {-in.hcol, in.b}});
    const int profile = w.AddEntity("IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,'Stup'," + Ref(curve) + ")");
    const int base = w.AddPoint3(0, 0, -columnBelow);
    const int axes = w.AddEntity("IFCAXIS2PLACEMENT3D(" + Ref(base) + ",$,$)");
    const int shape = AddExtrusion(w, frame, profile, axes, columnBelow + in.hc + in.HGore);
    return w.AddEntity("IFCCOLUMN(" + GlobalId(w, frame, "column") + ",$," +
                       EncodeString(ColumnName(in.Naziv)) + ",$,$," + frame.Place + "," + Ref(shape) +
                       ",$,.COLUMN.)");
}

// The side profile lies in the x-z plane and is extruded from y = b to y = 0: the axes put
// local x along +x and local z along -y, so local y runs along +z.
int AddCorbel(TStepWriter& w, const TIfcFrame& frame, const TUlaz& in) {
    const int curve = w.AddClosedPolyline2({{0, 0}, {in.lc, in.hc - in.hf}, {in.lc, in.hc}, {0, in.hc}});
    const int profile = w.AddEntity("IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,'Konzola'," + Ref(curve) + ")");
    const int base = w.AddPoint3(0, in.b, 0);
    const int minusY = w.AddDirection(0, -1, 0);
    const int axes =
        w.AddEntity("IFCAXIS2PLACEMENT3D(" + Ref(base) + "," + Ref(minusY) + "," + Ref(frame.DirX) + ")");
    const int shape = AddExtrusion(w, frame, profile, axes, in.b);
    return w.AddEntity("IFCBUILDINGELEMENTPROXY(" + GlobalId(w, frame, "corbel") + ",$," +
                       EncodeString(in.Naziv) + "," + EncodeString("Kratka konzola") + "," +
                       EncodeString("Kratka konzola") + "," + frame.Place + "," + Ref(shape) +
                       ",$,.USERDEFINED.)");
}

} // namespace tramvel
