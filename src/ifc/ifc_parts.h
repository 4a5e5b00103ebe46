// The parts of the IFC model of a corbel, each adding its entities to one writer in the order
// of the file: spatial structure, column, corbel, bars, materials, properties.
#pragma once

#include <string>
#include <vector>

#include "engine/konzola.h"
#include "ifc/step_writer.h"

namespace tramvel {

// A text of the design (symbol markup, UTF-8) as a STEP string literal.
std::string MarkupLiteral(const std::string& text);

// A number as a typed IFC value, for example IFCFORCEMEASURE(400.0).
std::string Measure(const char* type, double value);

// "#a,#b,...".
std::string JoinRefs(const std::vector<int>& ids);

// What the products share: the directions, the body context, the storey and the element
// placement (its reference text).
struct TIfcFrame {
    // The corbel's identity (CorbelIdentity: job, label, place), which the GlobalIds of the
    // corbel, its column, its bars and their relations are derived from; the spatial structure
    // takes its ids from the project data alone.
    std::string Identity;
    int Project = 0;
    int DirZ = 0;
    int DirX = 0;
    int Body = 0;
    int Storey = 0;
    std::string Place;
};

// The GlobalId of the object of this role and index in the corbel's model.
std::string GlobalId(TStepWriter& w, const TIfcFrame& frame, std::string_view role, int index = 0);

// Units, contexts, the project (its name and number), site, building (the project's
// Gradevina), the storey at its elevation and the element placement, which puts the corbel at
// its place in the building (at the origin when none is given).
TIfcFrame AddSpatialStructure(TStepWriter& w, const TUlaz& in, const TProjekt& project);

// "Stup (K1)": the column named after the corbel it carries ("Stup" without a label).
std::string ColumnName(const std::string& label);

// The column as its plan rectangle extruded from L below the corbel to HGore above it.
int AddColumn(TStepWriter& w, const TIfcFrame& frame, const TUlaz& in, double columnBelow);

// The corbel as its side profile extruded across the width.
int AddCorbel(TStepWriter& w, const TIfcFrame& frame, const TUlaz& in);

// Every bar a product of its own, named after the corbel's label; their numbers in the order of
// bars.
std::vector<int> AddBars(TStepWriter& w, const TIfcFrame& frame, const std::string& label,
                         const TBar3DArr& bars, const TPozArr& positions);

// The bars as parts of the corbel they reinforce.
void AddReinforcementOf(TStepWriter& w, const TIfcFrame& frame, int corbel, const std::vector<int>& bars);

// Concrete for column and corbel (column 0: none), steel for the bars (only when there are
// bars); returns the steel material (0: none).
int AddMaterials(TStepWriter& w, const TIfcFrame& frame, const TUlaz& in, int column, int corbel,
                 const std::vector<int>& bars);

// The quantities of one corbel, which the design gives for all BrKom of them.
struct TCorbelQuantities {
    double ConcreteVolume = 0; // m3
    double FormworkArea = 0;   // m2
    double SteelMass = 0;      // kg
};

// The corbel's property set with the main design results as typed values, the verdict and the
// number of warnings, the standard set of concrete elements, and its quantities.
void AddCorbelProperties(TStepWriter& w, const TIfcFrame& frame, const TUlaz& in, const TRezultat& res,
                         const TCorbelQuantities& q, std::size_t warnings, int corbel);

// The common sets of the column (Pset_ColumnCommon; column 0: none) and of the corbel
// (Pset_BuildingElementProxyCommon): the corbel's label as their reference; the column is load
// bearing, neither is external.
void AddCommonProperties(TStepWriter& w, const TIfcFrame& frame, const std::string& label, int column,
                         int corbel);

// The corbel's documents (HR_Dokumentacija): client, author, checker and revision as typed,
// those given only; no set when none is.
void AddDocumentProperties(TStepWriter& w, const TIfcFrame& frame, const TProjekt& project, int corbel);

// One bar type for every mark (and diameter): diameter, cross-section, cut length, bending shape
// and the number of bars of the mark in one corbel; every bar related to its type, and the
// types made of the steel (as the bars are: readers that look for a bar's material at its type
// find it there).
void AddBarTypes(TStepWriter& w, const TIfcFrame& frame, const std::string& label, const TBar3DArr& bars,
                 const TPozArr& positions, const std::vector<int>& barIds, int steel);

// The column (0: none) and the corbel contained in the storey; the bars are in it through the
// corbel.
void AddContainment(TStepWriter& w, const TIfcFrame& frame, int column, int corbel);

// "K1 poz. 1 {fi}12" in symbol markup (the label escaped, since it is plain text): a bar or bar
// type named after the corbel's label (just "Poz. 1 {fi}12" without one).
std::string BarName(const std::string& label, std::int32_t poz, double fi);

} // namespace tramvel
