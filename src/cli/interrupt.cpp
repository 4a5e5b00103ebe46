#include "cli/interrupt.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>

#include "base/file_io.h"

namespace tramvel {

namespace {

volatile std::sig_atomic_t g_signal = 0;
volatile std::sig_atomic_t g_finishRow = 0;

struct sigaction g_oldInt, g_oldTerm, g_oldHup;

// Said when a second signal ends a batch at once: the summary needs memory and files, which a
// signal handler may not touch.
constexpr char HardStopMessage[] = "Proračun je prekinut odmah (drugi prekid): sažetak nije zapisan, "
                                   "datoteke konzola dovršenih prije prekida ostaju.\n";

// Only async-signal-safe calls here: unlink (inside RemovePendingTemporaryFile), write and _exit.
extern "C" void OnInterrupt(int signal) {
    if (g_finishRow && g_signal == 0) {
        g_signal = signal;
        return;
    }
    RemovePendingTemporaryFile();
    if (g_finishRow) {
        // A closed terminal makes this write fail; there is nothing else to do then.
        const ssize_t written = ::write(STDERR_FILENO, HardStopMessage, sizeof HardStopMessage - 1);
        (void)written;
    }
    ::_exit(InterruptExitStatus(signal));
}

} // namespace

TInterruptGuard::TInterruptGuard(TInterruptMode mode) {
    g_signal = 0;
    g_finishRow = mode == TInterruptMode::FinishRow ? 1 : 0;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // Slow calls (a write to a pipe) go on after the handler: the batch looks at the flag itself.
    action.sa_flags = SA_RESTART;
    // A signal the caller ignores stays ignored: "nohup tramvel-cli --batch ..." keeps running
    // when the terminal closes, a background job of a script keeps ignoring Ctrl+C.
    const auto install = [&action](int signal, struct sigaction* old) {
        sigaction(signal, nullptr, old);
        if (old->sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
    };
    install(SIGINT, &g_oldInt);
    install(SIGTERM, &g_oldTerm);
    install(SIGHUP, &g_oldHup);
}

TInterruptGuard::~TInterruptGuard() {
    sigaction(SIGINT, &g_oldInt, nullptr);
    sigaction(SIGTERM, &g_oldTerm, nullptr);
    sigaction(SIGHUP, &g_oldHup, nullptr);
    g_finishRow = 0;
}

int InterruptSignal() {
    return g_signal;
}

} // namespace tramvel
