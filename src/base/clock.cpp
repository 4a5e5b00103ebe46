/*
 * Takes a timestamp from the environment, else from the system clock.
 */
#include "base/clock.h"

#include <cstdlib>

namespace tramvel {

std::time_t DocumentTime() {
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        char* end = nullptr;
        const long long v = std::strtoll(epoch, &end, 10);
        // Empty, negative or partly numeric text ("12x") falls through to the clock.
        if (end != epoch && *end == '\0' && v >= 0) return static_cast<std::time_t>(v);
    }
    return std::time(nullptr);
}

} // namespace tramvel
