// What makes a corbel the same corbel from one export to the next, whichever way it is run (the
// window, a single command, a row of a batch) and whatever its file is called: its job (the
// project number, else the project name), its label and its place in the building: the storey
// and the face of the column it projects from (plan position and direction). Its height on
// that face is not part of it, so a corbel moved up or down its column, or redesigned, stays
// the same corbel. The IFC model derives every GlobalId from these keys, and a batch refuses
// two rows that would be one corbel.
#pragma once

#include <string>

#include "engine/project.h"

namespace tramvel {

// The storey's name as the model writes it: the one typed, else "Etaža".
std::string StoreyName(const TPolozaj& place);

// The job that the files of one project share: the project number, or the project name when
// there is none (renaming a project with a number keeps its key).
std::string JobKey(const TProjekt& project);

// The keys of the spatial structure, from the project data alone: every file of one project
// shares them. The building is the project's Gradevina, the storey its name within it.
std::string BuildingKey(const TProjekt& project);
std::string StoreyKey(const TProjekt& project);

// The corbel's identity: job, building and storey (StoreyKey), label (as typed), and when a place is given
// its plan position (X, Y, in micrometres) and direction (within 0..360 degrees), so that a number typed
// differently but equal ("12,5" and "12.50", "-90" and "270") names the same place.
std::string CorbelIdentity(const TProjekt& project, const std::string& label);

} // namespace tramvel
