// The IFC4 model of a designed corbel: project, site, building and storey, the column as an
// extruded rectangle (unless the project leaves it out), the corbel as a building element proxy
// extruded from its side profile, every reinforcing bar as a swept disk along its bent centre
// line as a part of the corbel, a bar type for every mark, the materials, the design values,
// the standard concrete element set and the quantities of the corbel. Geometry in corbel
// coordinates in millimetres; the element placement puts the corbel at its place in the
// building (the project's Polozaj) relative to the storey at its elevation.
#pragma once

#include <ctime>
#include <string>

#include "base/file_io.h"
#include "engine/konzola.h"
#include "ifc/step_writer.h"

#ifndef TRAMVEL_VERSION
#define TRAMVEL_VERSION "dev"
#endif

namespace tramvel {

// What an export depends on beyond the design: the GUID source (name-based, so the same corbel
// keeps its GlobalIds from one export to the next), the time stamp and the build label.
struct TIfcOptions {
    TGuidSource Guid = NameBasedGuid;
    std::tm LocalTime{}; // written as the FILE_NAME time stamp
    std::string BuildLabel = TRAMVEL_VERSION;
};

// Name-based GUIDs and the current local time.
TIfcOptions CurrentIfcOptions();

// The whole IFC file as text. fileName gives the FILE_NAME name (its folder is dropped).
// Throws std::runtime_error with a Croatian message when the design has no successful result
// or holds a number that is not finite.
std::string IfcText(const TKonzola& konzola, const std::string& fileName, const TIfcOptions& options);

// IfcText written atomically to fileName; the message of IfcText or of the file writer when
// the model cannot be made or written.
TFileError WriteIfc(const TKonzola& konzola, const std::string& fileName, const TIfcOptions& options);
TFileError WriteIfc(const TKonzola& konzola, const std::string& fileName);

} // namespace tramvel
