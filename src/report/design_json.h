// The design object as one JSON object: the machine-read contract of tramvel-cli --json.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/konzola.h"

namespace tramvel {

// -0.0 reads back as 0 but shows as "-0.0" (sigmaCp with HEd = 0, a price typed as -0): every
// zero of the object is made +0. Every JSON the command line prints goes through it.
void DropNegativeZeros(nlohmann::json& j);

nlohmann::json InputToJson(const TUlaz& u);
nlohmann::json ResultToJson(const TRezultat& r);
// The whole design; no number in it is a negative zero.
nlohmann::json DesignToJson(const TKonzola& k);

} // namespace tramvel
