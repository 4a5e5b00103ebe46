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

// "#a,#b,...".
std::string JoinRefs(const std::vector<int>& ids);

// What the products share: the directions, the body context, the storey and the element
// placement (its reference text).
struct TIfcFrame {
    int DirZ = 0;
    int DirX = 0;
    int Body = 0;
    int Storey = 0;
    std::string Place;
};

// Units, contexts, project, site, building, storey and the element placement: #1 to #22.
TIfcFrame AddSpatialStructure(TStepWriter& w, const TUlaz& in);

// The column as its plan rectangle extruded from L below the corbel to HGore above it.
int AddColumn(TStepWriter& w, const TIfcFrame& frame, const TUlaz& in, double columnBelow);

// The corbel as its side profile extruded across the width.
int AddCorbel(TStepWriter& w, const TIfcFrame& frame, const TUlaz& in);

// Every bar a product of its own; their numbers in the order of bars.
std::vector<int> AddBars(TStepWriter& w, const TIfcFrame& frame, const TBar3DArr& bars,
                         const TPozArr& positions);

// Concrete for column and corbel, steel for the bars (only when there are bars).
void AddMaterials(TStepWriter& w, const TUlaz& in, int column, int corbel, const std::vector<int>& bars);

// The property set of the corbel with the main design results.
void AddProperties(TStepWriter& w, const TUlaz& in, const TRezultat& res, double steelMass, int corbel);

// The column, the corbel and the bars contained in the storey.
void AddContainment(TStepWriter& w, const TIfcFrame& frame, int column, int corbel,
                    const std::vector<int>& bars);

} // namespace tramvel
