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
    std::string Name; // the corbel's name, which every GlobalId is derived from
    int DirZ = 0;
    int DirX = 0;
    int Body = 0;
    int Storey = 0;
    std::string Place;
};

// The GlobalId of the object of this role and index in the corbel's model.
std::string GlobalId(TStepWriter& w, const TIfcFrame& frame, std::string_view role, int index = 0);

// Units, contexts, project, site, building, storey and the element placement.
TIfcFrame AddSpatialStructure(TStepWriter& w, const TUlaz& in);

// The column as its plan rectangle extruded from L below the corbel to HGore above it.
int AddColumn(TStepWriter& w, const TIfcFrame& frame, const TUlaz& in, double columnBelow);

// The corbel as its side profile extruded across the width.
int AddCorbel(TStepWriter& w, const TIfcFrame& frame, const TUlaz& in);

// Every bar a product of its own; their numbers in the order of bars.
std::vector<int> AddBars(TStepWriter& w, const TIfcFrame& frame, const TBar3DArr& bars,
                         const TPozArr& positions);

// Concrete for column and corbel, steel for the bars (only when there are bars).
void AddMaterials(TStepWriter& w, const TIfcFrame& frame, const TUlaz& in, int column, int corbel,
                  const std::vector<int>& bars);

// The quantities of one corbel, which the design gives for all BrKom of them.
struct TCorbelQuantities {
    double ConcreteVolume = 0; // m3
    double FormworkArea = 0;   // m2
    double SteelMass = 0;      // kg
};

// The corbel's property set with the main design results as typed values, and its quantities.
void AddCorbelProperties(TStepWriter& w, const TIfcFrame& frame, const TUlaz& in, const TRezultat& res,
                         const TCorbelQuantities& q, int corbel);

// One property set for every mark (mark, diameter, count, cut length) on all its bars.
void AddBarProperties(TStepWriter& w, const TIfcFrame& frame, const TBar3DArr& bars, const TPozArr& positions,
                      const std::vector<int>& barIds);

// The column, the corbel and the bars contained in the storey.
void AddContainment(TStepWriter& w, const TIfcFrame& frame, int column, int corbel,
                    const std::vector<int>& bars);

} // namespace tramvel
