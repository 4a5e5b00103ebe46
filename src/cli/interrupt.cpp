#include "cli/interrupt.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>

#include "base/file_io.h"

namespace tramvel {

namespace {

volatile std::sig_atomic_t g_signal = 0;
volatile std::sig_atomic_t g_finishRow = 0;

struct sigaction g_oldInt, g_oldTerm;

// Only async-signal-safe calls here: unlink (inside RemovePendingTemporaryFile) and _exit.
extern "C" void OnInterrupt(int signal) {
    if (g_finishRow && g_signal == 0) {
        g_signal = signal;
        return;
    }
    RemovePendingTemporaryFile();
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
    sigaction(SIGINT, &action, &g_oldInt);
    sigaction(SIGTERM, &action, &g_oldTerm);
}

TInterruptGuard::~TInterruptGuard() {
    sigaction(SIGINT, &g_oldInt, nullptr);
    sigaction(SIGTERM, &g_oldTerm, nullptr);
    g_finishRow = 0;
}

int InterruptSignal() {
    return g_signal;
}

} // namespace tramvel
