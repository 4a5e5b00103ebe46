#include <cmath>
#include <numbers>

#include "base/markup.h"
#include "engine/identity.h"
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

namespace {

// A value written to the file: the rounding leftovers of sines and cosines (6e-17 for
// cos 90 degrees) become zero, so that no direction reads -0.0.
double Clean(double v) {
    return std::fabs(v) < 1e-12 ? 0.0 : v;
}

} // namespace

std::string GlobalId(TStepWriter& w, const TIfcFrame& frame, std::string_view role, int index) {
    std::string key = frame.Identity;
    key += role;
    key += '/';
    key += std::to_string(index);
    return w.NewGlobalId(key);
}

namespace {

// The GlobalId of an object of the spatial structure, from the project data alone.
std::string SpatialGlobalId(TStepWriter& w, const std::string& key, std::string_view role) {
    return w.NewGlobalId(key + std::string(role));
}

// An optional text: the literal, or $ when it is empty.
std::string TextOrUnset(const std::string& text) {
    return text.empty() ? std::string("$") : EncodeString(text);
}

} // namespace

// Lengths in mm and areas in mm2 (the corbel's own units), volumes in m3, forces in kN and
// masses in kg: every measure of the file is written in these, but the formwork area, which
// like the volume is given in m2 with a unit of its own.
TIfcFrame AddSpatialStructure(TStepWriter& w, const TUlaz& in, const TProjekt& project) {
    TIfcFrame f;
    f.Identity = CorbelIdentity(project, in.Naziv);
    const TPolozaj& place = project.Polozaj;
    const std::string jobKey = JobKey(project), buildingKey = BuildingKey(project),
                      storeyKey = StoreyKey(project);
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
    // The project by its name (IFC requires one: else its number, else "Projekt"), with the
    // job number as its long name; the phase (the design level) is not recorded.
    const std::string projectName = !project.Projekt.empty()        ? project.Projekt
                                    : !project.BrojProjekta.empty() ? project.BrojProjekta
                                                                    : std::string("Projekt");
    f.Project = w.AddEntity("IFCPROJECT(" + SpatialGlobalId(w, jobKey, "project") + ",$," +
                            EncodeString(projectName) + ",$,$," + TextOrUnset(project.BrojProjekta) + ",$,(" +
                            Ref(context) + ")," + Ref(unitAssignment) + ")");
    const int sitePlace = w.AddEntity("IFCLOCALPLACEMENT($," + Ref(world) + ")");
    const int site = w.AddEntity("IFCSITE(" + SpatialGlobalId(w, jobKey, "site") + ",$,'Lokacija',$,$," +
                                 Ref(sitePlace) + ",$,$,.ELEMENT.,$,$,$,$,$)");
    const int buildingPlace = w.AddEntity("IFCLOCALPLACEMENT(" + Ref(sitePlace) + "," + Ref(world) + ")");
    const std::string buildingName = project.Gradevina.empty() ? std::string("Građevina") : project.Gradevina;
    const int building =
        w.AddEntity("IFCBUILDING(" + SpatialGlobalId(w, buildingKey, "building") + ",$," +
                    EncodeString(buildingName) + ",$,$," + Ref(buildingPlace) + ",$,$,.ELEMENT.,$,$,$)");
    // The storey at its elevation; the element placement, relative to it, turns the corbel's
    // axes to its direction and moves the reference point (the top of the corbel at the column
    // face, mid-width) to its place.
    const double elevation = Clean(place.KotaEtaze * 1000);
    int storeyAxes = world;
    if (elevation != 0)
        storeyAxes = w.AddEntity("IFCAXIS2PLACEMENT3D(" + Ref(w.AddPoint3(0, 0, elevation)) + ",$,$)");
    const int storeyPlace =
        w.AddEntity("IFCLOCALPLACEMENT(" + Ref(buildingPlace) + "," + Ref(storeyAxes) + ")");
    f.Storey = w.AddEntity("IFCBUILDINGSTOREY(" + SpatialGlobalId(w, storeyKey, "storey") + ",$," +
                           EncodeString(StoreyName(place)) + ",$,$," + Ref(storeyPlace) + ",$,$,.ELEMENT.," +
                           FormatReal(elevation) + ")");
    // Each relation named by the whole it holds together with its part, so that the files of one
    // project share it exactly when they share both.
    w.AddEntity("IFCRELAGGREGATES(" + SpatialGlobalId(w, jobKey, "site of project") + ",$,$,$," +
                Ref(f.Project) + ",(" + Ref(site) + "))");
    w.AddEntity("IFCRELAGGREGATES(" + SpatialGlobalId(w, buildingKey, "building of site") + ",$,$,$," +
                Ref(site) + ",(" + Ref(building) + "))");
    w.AddEntity("IFCRELAGGREGATES(" + SpatialGlobalId(w, storeyKey, "storey of building") + ",$,$,$," +
                Ref(building) + ",(" + Ref(f.Storey) + "))");
    int elementAxes = world;
    if (place.Zadan) {
        const double a = place.Smjer * std::numbers::pi / 180;
        const double c = Clean(std::cos(a)), s = Clean(std::sin(a));
        // The corbel's y axis (across its width) is (-s, c, 0) in the building.
        const double x = place.X * 1000 + s * in.b / 2;
        const double y = place.Y * 1000 - c * in.b / 2;
        const double z = place.Z * 1000 - in.hc - elevation;
        const int location = w.AddPoint3(Clean(x), Clean(y), Clean(z));
        const int direction = w.AddDirection(c, s, 0);
        elementAxes = w.AddEntity("IFCAXIS2PLACEMENT3D(" + Ref(location) + "," + Ref(f.DirZ) + "," +
                                  Ref(direction) + ")");
    }
    f.Place = Ref(w.AddEntity("IFCLOCALPLACEMENT(" + Ref(storeyPlace) + "," + Ref(elementAxes) + ")"));
    return f;
}

void AddContainment(TStepWriter& w, const TIfcFrame& frame, int column, int corbel) {
    std::string contained = column ? Ref(column) + "," + Ref(corbel) : Ref(corbel);
    w.AddEntity("IFCRELCONTAINEDINSPATIALSTRUCTURE(" + GlobalId(w, frame, "containment") + ",$,$,$,(" +
                contained + ")," + Ref(frame.Storey) + ")");
}

} // namespace tramvel
