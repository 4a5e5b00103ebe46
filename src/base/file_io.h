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

// The file a path finally names: a symbolic link (or a chain of them) is followed, also to a
// target that does not exist yet; any other path is returned as it is. A chain that does not
// end (a loop, more than 40 links) or a link that cannot be read returns a path that is still a
// link, which the writers refuse.
std::string FinalTarget(const std::string& path);

// Writes `bytes` to a new temporary file in the target's folder, flushes it to disk and renames
// it over `path`. A symbolic link is followed to its final target, which gets the content (the
// link stays). A target that exists and is not a regular file (a folder, a device, a FIFO, a
// socket) is refused and left alone. An existing file keeps its permissions; on any failure the
// temporary file is removed, the target stays as it was, and the result is the message
// "Datoteka se ne može zapisati (REASON): " + path, the reason in Croatian where it can be named
// (WriteFailureReason), or the refusal of a target that is no file.
TFileError WriteFileAtomically(const std::string& path, std::string_view bytes);

// Why a write failed, from the errno of the call that failed: "nema dozvole za pisanje", "disk je
// pun", "naziv je predug", "datotečni sustav je samo za čitanje", ...; for an errno without a
// Croatian text, the system's own text. `creatingInFolder`: the call made a new file in the
// folder (the temporary file), so a refused permission is the folder's ("mapa nije zapisiva").
std::string WriteFailureReason(int error, bool creatingInFolder);

// Removes the temporary file that WriteFileAtomically is writing at this moment, if any. Only
// for a signal handler that ends the program: it calls nothing but unlink, which is
// async-signal-safe. (One write at a time is tracked: the program writes its files one by one.)
void RemovePendingTemporaryFile() noexcept;

// Test seam: called with the temporary file's path right after it is made and before anything
// is written into it (nullptr: none).
void SetTemporaryFileHook(void (*hook)(const char* temporaryPath));

} // namespace tramvel
