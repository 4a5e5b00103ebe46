#include "base/file_io.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

namespace tramvel {

namespace {

std::string WriteError(const std::string& path) {
    return "Datoteka se ne može zapisati: " + path;
}

std::string WriteError(const std::string& path, const std::string& reason) {
    return "Datoteka se ne može zapisati (" + reason + "): " + path;
}

// The temporary file being written, for RemovePendingTemporaryFile. Set and cleared with the
// interrupting signals blocked, so that a handler never sees half a name.
char g_pendingPath[PATH_MAX];
volatile std::sig_atomic_t g_pendingSet = 0;
void (*g_temporaryFileHook)(const char*) = nullptr;

// Blocks SIGINT and SIGTERM for its lifetime.
class TSignalsBlocked {
public:
    TSignalsBlocked() {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGINT);
        sigaddset(&set, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &set, &old_);
    }
    ~TSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
    TSignalsBlocked(const TSignalsBlocked&) = delete;
    TSignalsBlocked& operator=(const TSignalsBlocked&) = delete;

private:
    sigset_t old_;
};

// Makes the temporary file and records its name, in one step as far as a signal can tell. On
// failure returns -1 and the errno in `error`.
int MakeTemporaryFile(std::vector<char>& tempPath, int& error) {
    const TSignalsBlocked blocked;
    const int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
    error = fd < 0 ? errno : 0;
    if (fd >= 0 && tempPath.size() <= sizeof g_pendingPath) {
        std::memcpy(g_pendingPath, tempPath.data(), tempPath.size());
        g_pendingSet = 1;
    }
    return fd;
}

// Renames the temporary file into place (or removes it) and forgets it, in one step as far as a
// signal can tell. Returns the errno of a failed rename, 0 on success.
int FinishTemporaryFile(const std::vector<char>& tempPath, const char* target) {
    const TSignalsBlocked blocked;
    int error = 0;
    if (target && std::rename(tempPath.data(), target) != 0) error = errno;
    if (!target || error != 0) ::unlink(tempPath.data());
    g_pendingSet = 0;
    return error;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The permissions a new file gets, or those of the file being replaced.
mode_t TargetMode(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string SizeText(std::size_t bytes) {
    constexpr std::size_t MB = 1024 * 1024;
    if (bytes >= MB && bytes % MB == 0) return std::to_string(bytes / MB) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KB";
    return std::to_string(bytes) + " B";
}

} // namespace

TReadStatus ReadFileLimited(const std::string& path, std::size_t maxBytes, std::string& bytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return (errno == ENOENT || errno == ENOTDIR) ? TReadStatus::Missing : TReadStatus::Unreadable;
    if (!S_ISREG(st.st_mode)) return TReadStatus::Unreadable;
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return TReadStatus::TooBig;

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? TReadStatus::Missing : TReadStatus::Unreadable;
    // Read one byte beyond the limit, so that a file that grew since stat is still caught.
    std::string data;
    std::vector<char> buffer(64 * 1024);
    TReadStatus status = TReadStatus::Ok;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            status = TReadStatus::Unreadable;
            break;
        }
        if (n == 0) break;
        data.append(buffer.data(), static_cast<std::size_t>(n));
        if (data.size() > maxBytes) {
            status = TReadStatus::TooBig;
            break;
        }
    }
    ::close(fd);
    if (status == TReadStatus::Ok) bytes = std::move(data);
    return status;
}

std::string ReadStatusMessage(TReadStatus status, const std::string& path, std::size_t maxBytes) {
    switch (status) {
    case TReadStatus::Ok:
        return {};
    case TReadStatus::Missing:
        return "Datoteka ne postoji: " + path;
    case TReadStatus::Unreadable:
        return "Datoteka se ne može pročitati: " + path;
    case TReadStatus::TooBig:
        return "Datoteka je prevelika (najviše " + SizeText(maxBytes) + "): " + path;
    }
    return {};
}

std::string WriteFailureReason(int error, bool creatingInFolder) {
    switch (error) {
    case EACCES:
    case EPERM:
        return creatingInFolder ? "mapa nije zapisiva" : "nema dozvole za pisanje";
    case ENOSPC:
    case EDQUOT:
        return "disk je pun";
    case ENAMETOOLONG:
        return "naziv je predug";
    case EROFS:
        return "datotečni sustav je samo za čitanje";
    case ENOENT:
        return "mapa ne postoji";
    case ENOTDIR:
        return "dio puta nije mapa";
    case EIO:
        return "greška ulaza/izlaza na disku";
    default:
        return std::strerror(error);
    }
}

void RemovePendingTemporaryFile() noexcept {
    if (g_pendingSet) ::unlink(g_pendingPath);
}

void SetTemporaryFileHook(void (*hook)(const char*)) {
    g_temporaryFileHook = hook;
}

std::string FinalTarget(const std::string& path) {
    std::string target = path;
    // A chain of links ends within a few steps; the kernel's own limit is 40.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
        std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(target.c_str(), buffer.data(), buffer.size());
        if (n < 0 || static_cast<std::size_t>(n) >= buffer.size()) return target;
        std::string link(buffer.data(), static_cast<std::size_t>(n));
        if (link.empty()) return target;
        if (link[0] != '/') {
            // Relative to the folder that holds the link.
            const std::size_t slash = target.rfind('/');
            if (slash != std::string::npos) link = target.substr(0, slash + 1) + link;
        }
        target = link;
    }
    return target;
}

TFileError WriteFileAtomically(const std::string& requested, std::string_view bytes) {
    if (requested.empty() || requested.back() == '/') return WriteError(requested);
    // Through a symbolic link the real file gets the new content and the link stays.
    const std::string path = FinalTarget(requested);
    struct stat st {};
    // A link still at the end is one that cannot be resolved (a loop, a chain too long, one
    // that cannot be read): renaming over it would replace the link, not its file.
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        return "Datoteka se ne može zapisati (simbolička veza ne vodi do datoteke: veze čine krug ili ih je "
               "previše): " +
               requested;
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return "Datoteka se ne može zapisati (postoji pod tim imenom, a nije obična datoteka): " + requested;
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    // A long file name is shortened in the temporary name so that it stays a legal name.
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string pattern =
        (slash == std::string::npos ? std::string("./") : folder) + "." + name.substr(0, 100) + ".XXXXXX";
    std::vector<char> tempPath(pattern.begin(), pattern.end());
    tempPath.push_back('\0');

    const mode_t mode = TargetMode(path);
    int error = 0;
    const int fd = MakeTemporaryFile(tempPath, error);
    if (fd < 0) {
        std::string reason = WriteFailureReason(error, true);
        // The file itself may well be writable, but it is replaced through a new file beside it.
        if ((error == EACCES || error == EPERM) && ::access(path.c_str(), F_OK) == 0)
            reason += "; postojeća datoteka zamjenjuje se novom, koja se u toj mapi ne može napraviti";
        return WriteError(requested, reason);
    }
    if (g_temporaryFileHook) g_temporaryFileHook(tempPath.data());
    // The errno of the first step that fails.
    errno = 0;
    if (!WriteAll(fd, bytes) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) error = errno != 0 ? errno : EIO;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        FinishTemporaryFile(tempPath, nullptr);
        return WriteError(requested, WriteFailureReason(error, false));
    }
    if (const int renameError = FinishTemporaryFile(tempPath, path.c_str()); renameError != 0)
        return WriteError(requested, WriteFailureReason(renameError, false));
    // Make the rename itself durable; a failure here leaves a complete file in place.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return std::nullopt;
}

} // namespace tramvel
