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

} // namespace
} // namespace tramvel
