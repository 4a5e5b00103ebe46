#include "ifc/ifc_model.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace tramvel {

namespace {

const char* const NotFiniteText = "IFC se ne može izvesti: rezultat proračuna sadrži neispravan broj.";

bool AllFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Every number that reaches the file, checked before anything is built.
void CheckFinite(const TKonzola& k, double columnBelow, double steelMass) {
    const TUlaz& in = k.Input;
    const TRezultat& r = k.Res;
    bool ok = AllFinite({in.FEd,
                         in.b,
                         in.hcol,
                         in.hc,
                         in.hf,
                         in.lc,
                         in.ac,
                         in.HGore,
                         in.fyk,
                         r.HEdCalc,
                         r.z0,
                         r.Ftd,
                         r.AsPotr,
                         r.AsProv,
                         r.fi1,
                         r.MaxUtil,
                         columnBelow,
                         steelMass,
                         steelMass / in.BrKom,
                         columnBelow + in.hc + in.HGore,
                         r.Ftd / 1000,
                         r.MaxUtil * 100});
    for (const TBar3D& bar : k.Bars) {
        ok = ok && AllFinite({bar.Fi, bar.Fi * bar.Fi});
        for (const TPt3& p : bar.Pts) ok = ok && AllFinite({p.X, p.Y, p.Z});
    }
    for (const TPozicija& pos : k.Positions) ok = ok && std::isfinite(pos.Length);
    if (!ok) throw std::runtime_error(NotFiniteText);
}

std::string TimeStamp(const std::tm& t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

std::string JoinRefs(const std::vector<int>& ids) {
    std::string s;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) s += ',';
        s += Ref(ids[i]);
    }
    return s;
}

// The row of Positions for a mark: the last one that matches, or none.
const TPozicija* FindPosition(const TPozArr& positions, std::int32_t poz) {
    const TPozicija* found = nullptr;
    for (const TPozicija& p : positions)
        if (p.Poz == poz) found = &p;
    return found;
}

std::string BuildIfc(const TKonzola& k, const std::string& fileName, const TIfcOptions& options) {
    const TUlaz in = k.Input;
    const TRezultat res = k.Res;
    const double L = k.ColumnBelowLength();
    const double steelMass = k.SteelMass();
    CheckFinite(k, L, steelMass);

    TStepWriter w(options.Guid);
    const auto R = FormatReal;
    const auto E = EncodeString;
    const auto gid = [&w] { return w.NewGlobalId(); };

    // Units, contexts and the spatial structure: always #1 to #22.
    w.AddEntity("IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.)");
    w.AddEntity("IFCSIUNIT(*,.AREAUNIT.,.MILLI.,.SQUARE_METRE.)");
    w.AddEntity("IFCSIUNIT(*,.VOLUMEUNIT.,$,.CUBIC_METRE.)");
    w.AddEntity("IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.)");
    const int units = w.AddEntity("IFCUNITASSIGNMENT((#1,#2,#3,#4))");
    const int origin = w.AddPoint3(0, 0, 0);
    const int dirZ = w.AddDirection(0, 0, 1);
    const int dirX = w.AddDirection(1, 0, 0);
    const int world =
        w.AddEntity("IFCAXIS2PLACEMENT3D(" + Ref(origin) + "," + Ref(dirZ) + "," + Ref(dirX) + ")");
    const int context =
        w.AddEntity("IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.0E-05," + Ref(world) + ",$)");
    const int body = w.AddEntity("IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',*,*,*,*," +
                                 Ref(context) + ",$,.MODEL_VIEW.,$)");
    const int project =
        w.AddEntity("IFCPROJECT(" + gid() + ",$," + E(in.Naziv) + "," + E("Kratka konzola - EN 1992-1-1") +
                    ",$,$,$,(" + Ref(context) + ")," + Ref(units) + ")");
    const int sitePlace = w.AddEntity("IFCLOCALPLACEMENT($," + Ref(world) + ")");
    const int site =
        w.AddEntity("IFCSITE(" + gid() + ",$,'Lokacija',$,$," + Ref(sitePlace) + ",$,$,.ELEMENT.,$,$,$,$,$)");
    const int buildingPlace = w.AddEntity("IFCLOCALPLACEMENT(" + Ref(sitePlace) + "," + Ref(world) + ")");
    const int building = w.AddEntity("IFCBUILDING(" + gid() + ",$,'Gra\\X2\\0111\\X0\\evina',$,$," +
                                     Ref(buildingPlace) + ",$,$,.ELEMENT.,$,$,$)");
    const int storeyPlace = w.AddEntity("IFCLOCALPLACEMENT(" + Ref(buildingPlace) + "," + Ref(world) + ")");
    const int storey = w.AddEntity("IFCBUILDINGSTOREY(" + gid() + ",$,'Eta\\X2\\017E\\X0\\a',$,$," +
                                   Ref(storeyPlace) + ",$,$,.ELEMENT.,0.0)");
    w.AddEntity("IFCRELAGGREGATES(" + gid() + ",$,$,$," + Ref(project) + ",(" + Ref(site) + "))");
    w.AddEntity("IFCRELAGGREGATES(" + gid() + ",$,$,$," + Ref(site) + ",(" + Ref(building) + "))");
    w.AddEntity("IFCRELAGGREGATES(" + gid() + ",$,$,$," + Ref(building) + ",(" + Ref(storey) + "))");
    const std::string place =
        Ref(w.AddEntity("IFCLOCALPLACEMENT(" + Ref(storeyPlace) + "," + Ref(world) + ")"));

    // Column: the plan rectangle extruded upward from L below the corbel to HGore above it.
    const int colCurve = w.AddClosedPolyline2({{-in.hcol, 0}, {0, 0}, {0, in.b}, {-in.hcol, in.b}});
    const int colProfile = w.AddEntity("IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,'Stup'," + Ref(colCurve) + ")");
    const int colBase = w.AddPoint3(0, 0, -L);
    const int colAxes = w.AddEntity("IFCAXIS2PLACEMENT3D(" + Ref(colBase) + ",$,$)");
    const int colSolid = w.AddEntity("IFCEXTRUDEDAREASOLID(" + Ref(colProfile) + "," + Ref(colAxes) + "," +
                                     Ref(dirZ) + "," + R(L + in.hc + in.HGore) + ")");
    const int colRep =
        w.AddEntity("IFCSHAPEREPRESENTATION(" + Ref(body) + ",'Body','SweptSolid',(" + Ref(colSolid) + "))");
    const int colShape = w.AddEntity("IFCPRODUCTDEFINITIONSHAPE($,$,(" + Ref(colRep) + "))");
    const int column =
        w.AddEntity("IFCCOLUMN(" + gid() + ",$,'Stup',$,$," + place + "," + Ref(colShape) + ",$,.COLUMN.)");

    // Corbel: the side profile in the x-z plane, extruded across the width from y = b to y = 0.
    // The extrusion axes put local x along +x and local z along -y, so local y runs along +z.
    const int corCurve = w.AddClosedPolyline2({{0, 0}, {in.lc, in.hc - in.hf}, {in.lc, in.hc}, {0, in.hc}});
    const int corProfile =
        w.AddEntity("IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,'Konzola'," + Ref(corCurve) + ")");
    const int corBase = w.AddPoint3(0, in.b, 0);
    const int minusY = w.AddDirection(0, -1, 0);
    const int corAxes =
        w.AddEntity("IFCAXIS2PLACEMENT3D(" + Ref(corBase) + "," + Ref(minusY) + "," + Ref(dirX) + ")");
    const int corSolid = w.AddEntity("IFCEXTRUDEDAREASOLID(" + Ref(corProfile) + "," + Ref(corAxes) + "," +
                                     Ref(dirZ) + "," + R(in.b) + ")");
    const int corRep =
        w.AddEntity("IFCSHAPEREPRESENTATION(" + Ref(body) + ",'Body','SweptSolid',(" + Ref(corSolid) + "))");
    const int corShape = w.AddEntity("IFCPRODUCTDEFINITIONSHAPE($,$,(" + Ref(corRep) + "))");
    const int corbel =
        w.AddEntity("IFCBUILDINGELEMENTPROXY(" + gid() + ",$," + E(in.Naziv) + "," + E("Kratka konzola") +
                    ",'Corbel'," + place + "," + Ref(corShape) + ",$,.NOTDEFINED.)");

    // Bars: every bar a product of its own, a swept disk along its centre line.
    std::vector<int> barIds;
    barIds.reserve(k.Bars.size());
    for (const TBar3D& bar : k.Bars) {
        std::vector<int> pts;
        pts.reserve(bar.Pts.size());
        for (const TPt3& p : bar.Pts) pts.push_back(w.AddPoint3(p.X, p.Y, p.Z));
        const int line = w.AddEntity("IFCPOLYLINE((" + JoinRefs(pts) + "))");
        const int solid = w.AddEntity("IFCSWEPTDISKSOLID(" + Ref(line) + "," + R(bar.Fi / 2) + ",$,$,$)");
        const int rep = w.AddEntity("IFCSHAPEREPRESENTATION(" + Ref(body) + ",'Body','AdvancedSweptSolid',(" +
                                    Ref(solid) + "))");
        const int shape = w.AddEntity("IFCPRODUCTDEFINITIONSHAPE($,$,(" + Ref(rep) + "))");
        const TPozicija* pos = FindPosition(k.Positions, bar.Poz);
        const double length = pos ? pos->Length : 0;
        const std::string name = pos ? pos->Name : std::string();
        const std::string mark = std::to_string(bar.Poz);
        const double area = bar.Fi * bar.Fi * std::numbers::pi / 4;
        barIds.push_back(w.AddEntity(
            "IFCREINFORCINGBAR(" + gid() + ",$," + E("Poz. " + mark + " {fi}" + FmtFixed(0, bar.Fi)) + "," +
            E(name) + ",$," + place + "," + Ref(shape) + "," + E(mark) + ",$," + R(bar.Fi) + "," + R(area) +
            "," + R(length) + "," + (bar.Poz == 1 ? ".MAIN." : ".LIGATURE.") + ",.TEXTURED.)"));
    }

    // Materials.
    const std::string className = ConcreteClasses[in.Beton].Name;
    const int concrete = w.AddEntity("IFCMATERIAL(" + E(className) + ",$,'Concrete')");
    w.AddEntity("IFCRELASSOCIATESMATERIAL(" + gid() + ",$,$,$,(" + Ref(column) + "," + Ref(corbel) + ")," +
                Ref(concrete) + ")");
    if (!barIds.empty()) {
        const int steel = w.AddEntity("IFCMATERIAL(" + E("B" + FmtFixed(0, in.fyk) + "B") + ",$,'Steel')");
        w.AddEntity("IFCRELASSOCIATESMATERIAL(" + gid() + ",$,$,$,(" + JoinRefs(barIds) + ")," + Ref(steel) +
                    ")");
    }

    // The main design results, as labels written for people.
    w.AddProperty("FEd", FmtFixed(2, in.FEd) + " kN");
    w.AddProperty("HEd", FmtFixed(2, res.HEdCalc) + " kN");
    w.AddProperty("Beton", className);
    w.AddProperty("ac", FmtFixed(0, in.ac) + " mm");
    w.AddProperty("z0", FmtFixed(1, res.z0) + " mm");
    w.AddProperty("Ftd", FmtFixed(2, res.Ftd / 1000) + " kN");
    w.AddProperty("As,potr", FmtFixed(1, res.AsPotr) + " mm2");
    w.AddProperty("As,prov", std::to_string(res.count1) + "{fi}" + FmtFixed(0, res.fi1) + " = " +
                                 FmtFixed(1, res.AsProv) + " mm2");
    w.AddProperty("Iskoristenost", FmtFixed(1, res.MaxUtil * 100) + " %");
    w.AddProperty("Masa armature", FmtFixed(2, steelMass / in.BrKom) + " kg");
    const int pset = w.AddEntity("IFCPROPERTYSET(" + gid() + ",$,'HR_ProracunKonzole',$,(" +
                                 JoinRefs(w.Properties()) + "))");
    w.AddEntity("IFCRELDEFINESBYPROPERTIES(" + gid() + ",$,$,$,(" + Ref(corbel) + ")," + Ref(pset) + ")");
    std::string contained = Ref(column) + "," + Ref(corbel);
    if (!barIds.empty()) contained += "," + JoinRefs(barIds);
    w.AddEntity("IFCRELCONTAINEDINSPATIALSTRUCTURE(" + gid() + ",$,$,$,(" + contained + ")," + Ref(storey) +
                ")");

    const std::string baseName = std::filesystem::path(fileName).filename().string();
    return w.StepText({
        "FILE_DESCRIPTION(('ViewDefinition [ReferenceView]'),'2;1');",
        "FILE_NAME(" + E(baseName) + ",'" + TimeStamp(options.LocalTime) + "',(''),('')," +
            E("Tramvel (" + options.BuildLabel + ")") + ",'Tramvel','');",
        "FILE_SCHEMA(('IFC4'));",
    });
}

} // namespace

TIfcOptions CurrentIfcOptions() {
    TIfcOptions options;
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &options.LocalTime);
    return options;
}

std::string IfcText(const TKonzola& konzola, const std::string& fileName, const TIfcOptions& options) {
    if (!konzola.Done) throw std::runtime_error("IFC se ne može izvesti: nema uspješnog proračuna.");
    if (konzola.Input.Beton < 0 || konzola.Input.Beton >= ConcreteClassCount)
        throw std::runtime_error("IFC se ne može izvesti: nepoznat razred betona.");
    try {
        return BuildIfc(konzola, fileName, options);
    } catch (const std::domain_error&) {
        throw std::runtime_error(NotFiniteText);
    }
}

TFileError WriteIfc(const TKonzola& konzola, const std::string& fileName, const TIfcOptions& options) {
    std::string text;
    try {
        text = IfcText(konzola, fileName, options);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return WriteFileAtomically(fileName, text);
}

TFileError WriteIfc(const TKonzola& konzola, const std::string& fileName) {
    return WriteIfc(konzola, fileName, CurrentIfcOptions());
}

} // namespace tramvel
