/*
 * Hashes a namespace and a name into a 16-byte UUID through libuuid's uuid_generate_sha1.
 */
#include "base/uuid_v5.h"

#include <uuid/uuid.h>

namespace tramvel {

TUuidBytes UuidV5(const TUuidBytes& nameSpace, std::string_view name) {
    TUuidBytes out{};
    uuid_generate_sha1(out.data(), nameSpace.data(), name.data(), name.size());
    return out;
}

} // namespace tramvel
