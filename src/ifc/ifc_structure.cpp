#include "base/markup.h"
#include "ifc/ifc_parts.h"

namespace tramvel {

std::string MarkupLiteral(const std::string& text) {
    return EncodeString(MarkupToUnicode(text));
}

std::string Measure(const char* type, double value) {
    std::string s = type;
    s += '(';
    s += FormatReal(value);
    s += ')';
    return s;
}

std::string JoinRefs(const std::vector<int>& ids) {
    std::string s;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) s += ',';
        s += Ref(ids[i]);
    }
    return s;
}

// The key holds the name's length first, so no name, role and index run into another's.
std::string GlobalId(TStepWriter& w, const TIfcFrame& frame, std::string_view role, int index) {
    std::string key = std::to_string(frame.Name.size());
    key += ':';
    key += frame.Name;
    key += '/';
    key += role;
    key += '/';
    key += std::to_string(index);
    return w.NewGlobalId(key);
}

// Lengths in mm and areas in mm2 (the corbel's own units), volumes in m3, forces in kN and
// masses in kg: every measure of the file is written in these.
TIfcFrame AddSpatialStructure(TStepWriter& w, const TUlaz& in) {
    TIfcFrame f;
    f.Name = in.Naziv;
    const auto gid = [&](std::string_view role, int index = 0) { return GlobalId(w, f, role, index); };
    const int units[] = {
        w.AddEntity("IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.)"),
        w.AddEntity("IFCSIUNIT(*,.AREAUNIT.,.MILLI.,.SQUARE_METRE.)"),
        w.AddEntity("IFCSIUNIT(*,.VOLUMEUNIT.,$,.CUBIC_METRE.)"),
        w.AddEntity("IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.)"),
        w.AddEntity("IFCSIUNIT(*,.FORCEUNIT.,.KILO.,.NEWTON.)"),
        w.AddEntity("IFCSIUNIT(*,.MASSUNIT.,.KILO.,.GRAM.)"),
    };
    const int unitAssignment = w.AddEntity(
        "IFCUNITASSIGNMENT((" + JoinRefs(std::vector<int>(std::begin(units), std::end(units))) + "))");
    const int origin = w.AddPoint3(0, 0, 0);
    f.DirZ = w.AddDirection(0, 0, 1);
    f.DirX = w.AddDirection(1, 0, 0);
    const int world =
        w.AddEntity("IFCAXIS2PLACEMENT3D(" + Ref(origin) + "," + Ref(f.DirZ) + "," + Ref(f.DirX) + ")");
    const int context =
        w.AddEntity("IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.0E-05," + Ref(world) + ",$)");
    f.Body = w.AddEntity("IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',*,*,*,*," + Ref(context) +
                         ",$,.MODEL_VIEW.,$)");
    const int project = w.AddEntity("IFCPROJECT(" + gid("project") + ",$," + EncodeString(in.Naziv) + "," +
                                    EncodeString("Kratka konzola - EN 1992-1-1") + ",$,$,$,(" + Ref(context) +
                                    ")," + Ref(unitAssignment) + ")");
    const int sitePlace = w.AddEntity("IFCLOCALPLACEMENT($," + Ref(world) + ")");
    const int site = w.AddEntity("IFCSITE(" + gid("site") + ",$,'Lokacija',$,$," + Ref(sitePlace) +
                                 ",$,$,.ELEMENT.,$,$,$,$,$)");
    const int buildingPlace = w.AddEntity("IFCLOCALPLACEMENT(" + Ref(sitePlace) + "," + Ref(world) + ")");
    const int building = w.AddEntity("IFCBUILDING(" + gid("building") + ",$,'Gra\\X2\\0111\\X0\\evina',$,$," +
                                     Ref(buildingPlace) + ",$,$,.ELEMENT.,$,$,$)");
    const int storeyPlace = w.AddEntity("IFCLOCALPLACEMENT(" + Ref(buildingPlace) + "," + Ref(world) + ")");
    f.Storey = w.AddEntity("IFCBUILDINGSTOREY(" + gid("storey") + ",$,'Eta\\X2\\017E\\X0\\a',$,$," +
                           Ref(storeyPlace) + ",$,$,.ELEMENT.,0.0)");
    w.AddEntity("IFCRELAGGREGATES(" + gid("aggregates", 0) + ",$,$,$," + Ref(project) + ",(" + Ref(site) +
                "))");
    w.AddEntity("IFCRELAGGREGATES(" + gid("aggregates", 1) + ",$,$,$," + Ref(site) + ",(" + Ref(building) +
                "))");
    w.AddEntity("IFCRELAGGREGATES(" + gid("aggregates", 2) + ",$,$,$," + Ref(building) + ",(" +
                Ref(f.Storey) + "))");
    f.Place = Ref(w.AddEntity("IFCLOCALPLACEMENT(" + Ref(storeyPlace) + "," + Ref(world) + ")"));
    return f;
}

void AddContainment(TStepWriter& w, const TIfcFrame& frame, int column, int corbel,
                    const std::vector<int>& bars) {
    std::string contained = Ref(column) + "," + Ref(corbel);
    if (!bars.empty()) contained += "," + JoinRefs(bars);
    w.AddEntity("IFCRELCONTAINEDINSPATIALSTRUCTURE(" + GlobalId(w, frame, "containment") + ",$,$,$,(" +
                contained + ")," + Ref(frame.Storey) + ")");
}

} // namespace tramvel
