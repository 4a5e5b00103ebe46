/*
 * Builds the IFC text of a designed corbel and writes it to a file. WriteIfc calls IfcText, which
 * refuses a design without a result or with an unknown concrete class and hands the rest to
 * BuildIfc. That checks the numbers, lets the part functions add their entities to one writer and
 * renders the text under its header. Entity numbers returned by earlier parts are arguments of
 * later ones, which fixes much of the call order. Errors travel up as std::runtime_error, and
 * WriteIfc returns their message as its result.
 */
#include "ifc/ifc_model.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "ifc/ifc_parts.h"

namespace tramvel {

namespace {

// Shared by CheckFinite and the handler in IfcText, so both ways of meeting a bad number give the
// same message.
const char* const NotFiniteText = "IFC se ne može izvesti: rezultat proračuna sadrži neispravan broj.";

bool AllFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Every number that reaches the file, checked before anything is built.
void CheckFinite(const TKonzola& k, double columnBelow, double steelMass) {
    // Derived values are tested beside their inputs, because finite inputs can still overflow or
    // be divided by zero: BrKom = 0 makes steelMass / in.BrKom infinite or NaN and is refused
    // here. A new number written to the file belongs in this check too.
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
                         r.MaxUtil * 100,
                         k.Project.Polozaj.X,
                         k.Project.Polozaj.Y,
                         k.Project.Polozaj.Z,
                         k.Project.Polozaj.Smjer,
                         k.Project.Polozaj.KotaEtaze,
                         k.ConcreteVolume(),
                         k.FormworkArea(),
                         in.cnom});
    for (const TBar3D& bar : k.Bars) {
        ok = ok && AllFinite({bar.Fi, bar.Fi * bar.Fi});
        for (const TPt3& p : bar.Pts) ok = ok && AllFinite({p.X, p.Y, p.Z});
    }
    for (const TPozicija& pos : k.Positions) {
        ok = ok && std::isfinite(pos.Length);
        for (double s : pos.SegLengths) ok = ok && std::isfinite(s);
    }
    if (!ok) throw std::runtime_error(NotFiniteText);
}

// tm_year counts from 1900 and tm_mon from 0, hence the two offsets: tm_mon 0 prints as 01.
std::string TimeStamp(const std::tm& t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

// FILE_DESCRIPTION, FILE_NAME (the name without its folder, the project's author as the
// author and its checker as the one who authorised the file) and FILE_SCHEMA.
std::vector<std::string> HeaderLines(const std::string& fileName, const TProjekt& project,
                                     const TIfcOptions& options) {
    const std::string baseName = std::filesystem::path(fileName).filename().string();
    return {
        "FILE_DESCRIPTION(('ViewDefinition [ReferenceView_V1.2]'),'2;1');",
        "FILE_NAME(" + EncodeString(baseName) + ",'" + TimeStamp(options.LocalTime) + "',(" +
            EncodeString(project.Izradio) + "),('')," + EncodeString("Tramvel (" + options.BuildLabel + ")") +
            ",'Tramvel'," + EncodeString(project.Kontrolirao) + ");",
        "FILE_SCHEMA(('IFC4'));",
    };
}

std::string BuildIfc(const TKonzola& k, const std::string& fileName, const TIfcOptions& options) {
    const TUlaz in = k.Input;
    const TRezultat res = k.Res;
    const double columnBelow = k.ColumnBelowLength();
    const double steelMass = k.SteelMass();
    // Has to come before the division by BrKom below and before the first entity is added.
    CheckFinite(k, columnBelow, steelMass);

    TStepWriter w(options.Guid);
    const TIfcFrame frame = AddSpatialStructure(w, in, k.Project);
    // 0 stands for no column; the parts that take this number leave the column out when they get
    // it.
    const int column = k.Project.IfcStup ? AddColumn(w, frame, in, columnBelow) : 0;
    const int corbel = AddCorbel(w, frame, in);
    const std::vector<int> bars = AddBars(w, frame, in.Naziv, k.Bars, k.Positions);
    AddReinforcementOf(w, frame, corbel, bars);
    const int steel = AddMaterials(w, frame, in, column, corbel, bars);
    // The design gives its quantities for all BrKom corbels while the model holds one: with BrKom
    // = 3, a steel mass of 60 kg is written as 20 kg.
    const double perCorbel = 1.0 / in.BrKom;
    // The design values are those of the governing load case (the forces of res).
    AddCorbelProperties(w, frame, k.GoverningInput(), res,
                        {k.ConcreteVolume() * perCorbel, k.FormworkArea() * perCorbel, steelMass * perCorbel},
                        k.Warnings.size(), corbel);
    AddCommonProperties(w, frame, in.Naziv, column, corbel);
    AddDocumentProperties(w, frame, k.Project, corbel);
    // Comes after AddBars and AddMaterials, since the types refer to the bars and to the steel.
    AddBarTypes(w, frame, in.Naziv, k.Bars, k.Positions, bars, steel);
    AddContainment(w, frame, column, corbel);
    return w.StepText(HeaderLines(fileName, k.Project, options));
}

} // namespace

TIfcOptions CurrentIfcOptions() {
    TIfcOptions options;
    const std::time_t now = std::time(nullptr);
    // localtime_r fills the struct it is given, unlike localtime, which returns shared static
    // storage.
    localtime_r(&now, &options.LocalTime);
    return options;
}

std::string IfcText(const TKonzola& konzola, const std::string& fileName, const TIfcOptions& options) {
    if (!konzola.Done) throw std::runtime_error("IFC se ne može izvesti: nema uspješnog proračuna.");
    // Beton later indexes ConcreteClasses without another check, so a value outside 0 to
    // ConcreteClassCount - 1 has to stop here.
    if (konzola.Input.Beton < 0 || konzola.Input.Beton >= ConcreteClassCount)
        throw std::runtime_error("IFC se ne može izvesti: nepoznat razred betona.");
    try {
        return BuildIfc(konzola, fileName, options);
    } catch (const std::domain_error&) {
        // std::domain_error is a logic_error, which the handler for std::runtime_error in WriteIfc
        // would not catch, so it is translated here.
        throw std::runtime_error(NotFiniteText);
    }
}

TFileError WriteIfc(const TKonzola& konzola, const std::string& fileName, const TIfcOptions& options) {
    std::string text;
    try {
        // The text is complete before the file writer is called, so a design that cannot be
        // modelled never reaches the file. Exceptions of other kinds, such as std::bad_alloc, pass
        // through to the caller.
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
