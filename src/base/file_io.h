// Whole-file reading with a size limit and atomic writing (a temporary file beside the target,
// flushed to disk and renamed over it), with the Croatian messages shown to the user.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tramvel {

enum class TReadStatus { Ok, Missing, Unreadable, TooBig };

// Reads a regular file of at most maxBytes into `bytes`. Anything but a regular file (a
// folder, a device, a pipe) is Unreadable; `bytes` is only changed on Ok.
TReadStatus ReadFileLimited(const std::string& path, std::size_t maxBytes, std::string& bytes);

// The message for a read that did not succeed: "Datoteka ne postoji: " + path and the like.
std::string ReadStatusMessage(TReadStatus status, const std::string& path, std::size_t maxBytes);

// Writes `bytes` to a new temporary file in the target's folder, flushes it to disk and renames
// it over `path`. An existing file keeps its permissions; on any failure the temporary file is
// removed, the target stays as it was, and the result is "Datoteka se ne može zapisati: " + path.
std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view bytes);

} // namespace tramvel
