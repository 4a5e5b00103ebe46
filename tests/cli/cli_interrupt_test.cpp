// Ctrl+C or SIGTERM during a single design: the program ends at once with 128 + the signal and
// leaves no temporary file. The run happens in a child process (it ends that process), and the
// signal is sent from inside the first file's write, so it always comes in the middle of it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "base/file_io.h"
#include "cli/cli_run.h"

namespace tramvel {
namespace {

namespace fs = std::filesystem;

int g_signalOfTheRun = 0;

TEST(CliInterrupt, ASingleRunEndsAtOnceWithoutATemporaryFile) {
    std::string pattern = (fs::temp_directory_path() / "tramvel-signal-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    for (const int signal : {SIGINT, SIGTERM}) {
        g_signalOfTheRun = signal;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
            SetTemporaryFileHook([](const char*) { std::raise(g_signalOfTheRun); });
            std::ostringstream out, err;
            RunCli({"--dxf", (dir / "a.dxf").string(), "--ifc", (dir / "a.ifc").string()}, out, err);
            ::_exit(99); // not reached: the signal ends the run
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        EXPECT_TRUE(fs::is_empty(dir)) << "a file was left behind";
    }
    fs::remove_all(dir);
}

// A second signal during a batch (the hard stop) ends it at once: the file being written is
// removed, the rows finished before keep their files, and standard error says that no summary
// was written. The first signal comes inside the third write (row 2), the second inside the
// fourth (still row 2).
int g_batchWrites = 0;

TEST(CliInterrupt, ASecondSignalEndsABatchAtOnceAndSaysSo) {
    std::string pattern = (fs::temp_directory_path() / "tramvel-signal-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    { std::ofstream(dir / "k.csv") << "Naziv;FEd\nK1;400\nK2;410\nK3;420\n"; }
    for (const int signal : {SIGINT, SIGHUP}) {
        g_signalOfTheRun = signal;
        const fs::path out = dir / "out";
        fs::remove_all(out);
        const fs::path errFile = dir / "err.txt";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int quiet = ::open("/dev/null", O_WRONLY);
            const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(err, STDERR_FILENO);
            g_batchWrites = 0;
            SetTemporaryFileHook([](const char*) {
                if (++g_batchWrites >= 3) std::raise(g_signalOfTheRun);
            });
            std::ostringstream o, e;
            RunCli({"--batch", (dir / "k.csv").string(), "--out", out.string(), "--json", "--report"}, o, e);
            ::_exit(99); // not reached: the second signal ends the run
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        std::set<std::string> files;
        for (const auto& e : fs::directory_iterator(out)) files.insert(e.path().filename().string());
        EXPECT_EQ(files, (std::set<std::string>{"K1.json", "K1.txt", "K2.json"})) << "nothing temporary";
        std::ifstream in(errFile);
        const std::string said{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(said, "Proračun je prekinut odmah (drugi prekid): sažetak nije zapisan, datoteke konzola "
                        "dovršenih prije prekida ostaju.\n");
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace tramvel
