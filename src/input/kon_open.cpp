#include "input/kon_open.h"

#include <utility>

namespace tramvel {

std::optional<std::string> OpenKonFile(const std::string& path, TFieldTexts& fields, TKonInfo* info) {
    TFieldTexts opened; // every input at its default
    TKonInfo found;
    if (auto err = LoadKonFile(path, opened, TMissingKon::IsError, &found)) return err;
    fields = std::move(opened);
    if (info) *info = std::move(found);
    return std::nullopt;
}

} // namespace tramvel
