// Atomic writing: the target is replaced in one piece or not at all.
#include "base/file_io.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tramvel {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test. The destructor also runs when an ASSERT leaves the test
// early, so nothing stays behind in the system's temporary folder.
class TempFolder {
public:
    TempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "tramvel-step-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, which is why it gets the string's
        // own buffer and the path is taken only afterwards.
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp");
        Path = tmpl;
    }
    ~TempFolder() { fs::remove_all(Path); }
    // Sorted because a directory iterator gives no fixed order. The tests compare the whole list,
    // so a temporary file left behind makes them fail as surely as a missing target.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(Path)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path Path;
};

// Binary mode keeps line ends as they are. A file that cannot be opened reads as an empty string,
// which fails the comparison with the expected content.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(WriteFileAtomically, ReplacesTheTargetInOnePiece) {
    TempFolder dir;
    const fs::path target = dir.Path / "model.ifc";
    { std::ofstream(target) << "old content"; }
    // No value means success. The \r\n in the content shows that the bytes are written without
    // translation.
    EXPECT_EQ(WriteFileAtomically(target.string(), "new\r\ncontent"), std::nullopt);
    EXPECT_EQ(ReadAll(target), "new\r\ncontent");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"model.ifc"});
}

TEST(WriteFileAtomically, AFailureIsReportedAndLeavesNoTemporaryFile) {
    TempFolder dir;
    const std::string missingFolder = (dir.Path / "nema" / "model.ifc").string();
    EXPECT_EQ(WriteFileAtomically(missingFolder, "x"),
              "Datoteka se ne može zapisati (mapa ne postoji): " + missingFolder);
    // An empty path gets the message without a reason in brackets, and nothing after the colon.
    EXPECT_EQ(WriteFileAtomically("", "x"), "Datoteka se ne može zapisati: ");
    // The list is empty, so the missing folder "nema" was not created on the way either.
    EXPECT_TRUE(dir.Names().empty());
}

TEST(WriteFileAtomically, RefusesATargetThatIsNoRegularFileAndLeavesItAlone) {
    TempFolder dir;
    const fs::path folder = dir.Path / "mapa.ifc";
    fs::create_directory(folder);
    const fs::path fifo = dir.Path / "cijev.ifc";
    // A plain open of a FIFO for writing waits for a reader, and there is none here, so the
    // refusal has to come without such an open.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path socketPath = dir.Path / "utor.ifc";
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    // Binding is what creates the socket's entry in the folder; the socket need not listen for
    // that.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const fs::path linkToFolder = dir.Path / "veza.ifc";
    fs::create_symlink(folder, linkToFolder);
    // The link to a folder is judged by what it leads to, while the message names the link's own
    // path.
    for (const fs::path& target : {folder, fifo, socketPath, linkToFolder}) {
        EXPECT_EQ(WriteFileAtomically(target.string(), "x"),
                  "Datoteka se ne može zapisati (postoji pod tim imenom, a nije obična datoteka): " +
                      target.string());
    }
    ::close(sock);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_socket(socketPath));
    EXPECT_TRUE(fs::is_symlink(linkToFolder));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"cijev.ifc", "mapa.ifc", "utor.ifc", "veza.ifc"}));
}

TEST(WriteFileAtomically, ASymbolicLinkStaysAndItsTargetGetsTheContent) {
    TempFolder dir;
    fs::create_directory(dir.Path / "stvarno");
    const fs::path real = dir.Path / "stvarno" / "model.ifc";
    { std::ofstream(real) << "old"; }
    // A relative link, and a link to a link.
    fs::create_symlink("stvarno/model.ifc", dir.Path / "veza.ifc");
    // The chain is veza2.ifc, veza.ifc, stvarno/model.ifc. The middle link is relative, so it must
    // be resolved from the folder that holds it, not from the working directory.
    fs::create_symlink(dir.Path / "veza.ifc", dir.Path / "veza2.ifc");
    EXPECT_EQ(WriteFileAtomically((dir.Path / "veza2.ifc").string(), "new"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(dir.Path / "veza.ifc"));
    EXPECT_TRUE(fs::is_symlink(dir.Path / "veza2.ifc"));
    EXPECT_EQ(ReadAll(real), "new");
    // A link whose target does not exist yet: the target is made.
    fs::create_symlink("stvarno/novi.ifc", dir.Path / "nova-veza.ifc");
    // Only the last name is missing here; the folder "stvarno" already exists.
    EXPECT_EQ(WriteFileAtomically((dir.Path / "nova-veza.ifc").string(), "made"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(dir.Path / "nova-veza.ifc"));
    EXPECT_EQ(ReadAll(dir.Path / "stvarno" / "novi.ifc"), "made");
}

// A link that leads nowhere (a loop, a link to itself) is refused like any other target that is
// no file; the links stay as they were.
TEST(WriteFileAtomically, ALinkLoopIsRefusedAndStays) {
    TempFolder dir;
    // a.ifc leads to b.ifc and back again, while sam.ifc leads to itself; neither ever reaches a
    // file.
    fs::create_symlink("b.ifc", dir.Path / "a.ifc");
    fs::create_symlink("a.ifc", dir.Path / "b.ifc");
    fs::create_symlink("sam.ifc", dir.Path / "sam.ifc");
    for (const char* name : {"a.ifc", "sam.ifc"}) {
        const std::string path = (dir.Path / name).string();
        EXPECT_EQ(
            WriteFileAtomically(path, "x"),
            "Datoteka se ne može zapisati (simbolička veza ne vodi do datoteke: veze čine krug ili ih je "
            "previše): " +
                path);
    }
    EXPECT_TRUE(fs::is_symlink(dir.Path / "a.ifc"));
    EXPECT_TRUE(fs::is_symlink(dir.Path / "sam.ifc"));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a.ifc", "b.ifc", "sam.ifc"}));
}

TEST(WriteFileAtomically, TheMessageSaysWhy) {
    const struct {
        int Error;
        // Chooses between the wording for the folder and for the file: EACCES gives "mapa nije
        // zapisiva" when true and "nema dozvole za pisanje" when false.
        bool InFolder;
        const char* Reason;
    } cases[] = {
        {EACCES, false, "nema dozvole za pisanje"},
        {EACCES, true, "mapa nije zapisiva"},
        {EPERM, true, "mapa nije zapisiva"},
        {ENOSPC, false, "disk je pun"},
        {EDQUOT, false, "disk je pun"},
        {ENAMETOOLONG, false, "naziv je predug"},
        {EROFS, true, "datotečni sustav je samo za čitanje"},
        {ENOENT, true, "mapa ne postoji"},
        {EMLINK, false, "Too many links"}, // no Croatian text: the system's own
    };
    for (const auto& c : cases) EXPECT_EQ(WriteFailureReason(c.Error, c.InFolder), c.Reason) << c.Error;

    TempFolder dir;
    // 304 bytes with the extension, above the 255 that common Linux file systems allow for one
    // name.
    const std::string longName = (dir.Path / (std::string(300, 'k') + ".ifc")).string();
    EXPECT_EQ(WriteFileAtomically(longName, "x"),
              "Datoteka se ne može zapisati (naziv je predug): " + longName);
    EXPECT_TRUE(dir.Names().empty());
}

// A file that may be written, in a folder that may not: the new content goes through a new file
// beside it, so it cannot be replaced, and the message says so. Root writes anywhere, so as root
// the write is made by a child process as the user nobody.
TEST(WriteFileAtomically, AWritableFileInAFolderThatIsNot) {
    TempFolder dir;
    const fs::path folder = dir.Path / "samo-citanje";
    fs::create_directory(folder);
    const fs::path target = folder / "model.ifc";
    { std::ofstream(target) << "old"; }
    // All permissions without the three execute bits make 0666, so the file itself is writable by
    // any user.
    fs::permissions(target, fs::perms::all & ~fs::perms::others_exec & ~fs::perms::group_exec &
                                ~fs::perms::owner_exec);
    // Mode 0555: the folder can be listed and entered, but no entry can be made or replaced in it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // mkdtemp makes the folder for its owner only (0700). Without this the user nobody could not
    // get through to the inner folder, and the write would fail for another reason.
    fs::permissions(dir.Path, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);

    // The child's memory is separate from the parent's, so the error text comes back through a
    // pipe and is checked in the parent.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        // The group changes first, because after setuid the process no longer has the right to
        // change it. Exit status 3 means that the change of user failed, 4 that the text was not
        // sent whole; _exit leaves without running the exit handlers inherited from the test
        // program.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        const TFileError error = WriteFileAtomically(target.string(), "new");
        const std::string text = error.value_or("");
        const bool sent = ::write(pipeFds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(sent ? 0 : 4);
    }
    ::close(pipeFds[1]);
    // Reading ends only when every write end of the pipe is closed, so the parent has closed its
    // own copy first. It reads before waiting for the child, which therefore cannot get stuck on a
    // full pipe.
    std::string message;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, n);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Had the write succeeded, the child would have sent an empty text and this comparison would
    // fail.
    EXPECT_EQ(message, "Datoteka se ne može zapisati (mapa nije zapisiva; postojeća datoteka zamjenjuje se "
                       "novom, koja se u toj mapi ne može napraviti): " +
                           target.string());
    // Removing the file needs write permission on its folder, so the owner gets it back before the
    // destructor clears everything.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(ReadAll(target), "old");
}

// What a signal handler that ends the program does with the file being written.
TEST(WriteFileAtomically, ThePendingTemporaryFileCanBeRemoved) {
    TempFolder dir;
    // Static, because the hook's lambda captures nothing and can still reach these two to pass on
    // what it saw.
    static std::string seen;
    static bool existed = false;
    // The hook is called while the temporary file exists. Removing the file at that point takes
    // away what was to become the target, so the write below must report an error.
    SetTemporaryFileHook([](const char* path) {
        seen = path;
        existed = fs::exists(path);
        RemovePendingTemporaryFile();
    });
    const fs::path target = dir.Path / "model.ifc";
    EXPECT_NE(WriteFileAtomically(target.string(), "content"), std::nullopt);
    // The hook outlives a single write; left in place, it would make the second write below fail
    // too.
    SetTemporaryFileHook(nullptr);
    EXPECT_TRUE(existed);
    // The temporary file lies in the target's own folder, and so on the same file system, where a
    // rename can put it in place in one step.
    EXPECT_EQ(fs::path(seen).parent_path(), dir.Path);
    EXPECT_TRUE(dir.Names().empty());
    RemovePendingTemporaryFile(); // nothing pending: nothing happens
    EXPECT_EQ(WriteFileAtomically(target.string(), "content"), std::nullopt);
    // After a successful write nothing is pending any more, so this call must not delete the
    // finished target.
    RemovePendingTemporaryFile();
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"model.ifc"});
}

} // namespace
} // namespace tramvel
