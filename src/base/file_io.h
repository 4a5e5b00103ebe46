// Whole-file reading with a size limit and atomic writing (a temporary file beside the target,
// flushed to disk and renamed over it), with the Croatian messages shown to the user.
//
// Every writer of the program reports in one way: it returns a TFileError, empty on success,
// otherwise the Croatian message for the user; the target is then unchanged.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tramvel {

// Nothing when a file was written, else the message that says why not.
using TFileError = std::optional<std::string>;

enum class TReadStatus { Ok, Missing, Unreadable, TooBig };

// Reads a regular file of at most maxBytes into `bytes`. Anything but a regular file (a
// folder, a device, a pipe) is Unreadable; `bytes` is only changed on Ok.
TReadStatus ReadFileLimited(const std::string& path, std::size_t maxBytes, std::string& bytes);

// The message for a read that did not succeed: "Datoteka ne postoji: " + path and the like.
std::string ReadStatusMessage(TReadStatus status, const std::string& path, std::size_t maxBytes);

// Writes `bytes` to a new temporary file in the target's folder, flushes it to disk and renames
// it over `path`. An existing file keeps its permissions; on any failure the temporary file is
// removed, the target stays as it was, and the result is "Datoteka se ne može zapisati: " + path.
TFileError WriteFileAtomically(const std::string& path, std::string_view bytes);

} // namespace tramvel
