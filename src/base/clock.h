// The time written into documents: SOURCE_DATE_EPOCH when it is set (the same design then gives
// the same bytes, as reproducible builds expect), otherwise now.
#pragma once

#include <ctime>

namespace tramvel {

std::time_t DocumentTime();

} // namespace tramvel
