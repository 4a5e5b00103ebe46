// The design object as one JSON object: the machine-read contract of tramvel-cli --json.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/konzola.h"

namespace tramvel {

nlohmann::json InputToJson(const TUlaz& u);
nlohmann::json ResultToJson(const TRezultat& r);
// The whole design; no number in it is a negative zero.
nlohmann::json DesignToJson(const TKonzola& k);

} // namespace tramvel
