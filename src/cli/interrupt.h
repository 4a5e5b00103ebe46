// Ctrl+C (SIGINT), SIGTERM and SIGHUP (a closed terminal, a dropped ssh session) while
// tramvel-cli runs, so that an interrupted run never leaves a
// hidden temporary file (".K8.docx.RxJeRS") behind and a batch never loses its summary.
//
// - TInterruptMode::ExitAtOnce (a single design): the signal ends the program at once; the
//   temporary file being written, if any, is removed first, and the exit status is 128 + the
//   signal's number (130 for SIGINT, 143 for SIGTERM, 129 for SIGHUP), what a shell reports
//   for such an end.
// - TInterruptMode::FinishRow (a batch): the signal is only noted; the batch asks
//   InterruptSignal() before each row, so the row being designed is finished with all its files,
//   then the summary is written with the other rows marked PREKINUTO, and the program ends with
//   InterruptExitStatus. A second signal (the hard stop) ends the program at once, as in
//   ExitAtOnce, after saying on standard error that the summary was not written.
#pragma once

namespace tramvel {

enum class TInterruptMode { ExitAtOnce, FinishRow };

// Installs the handlers of SIGINT, SIGTERM and SIGHUP for its lifetime and restores the previous ones
// after it (the tests run the command line inside their own process). One at a time.
class TInterruptGuard {
public:
    explicit TInterruptGuard(TInterruptMode mode);
    ~TInterruptGuard();
    TInterruptGuard(const TInterruptGuard&) = delete;
    TInterruptGuard& operator=(const TInterruptGuard&) = delete;
};

// The signal noted in FinishRow mode since the guard was made, 0 for none.
int InterruptSignal();

// The exit status of a run ended by a signal: 128 + its number.
inline int InterruptExitStatus(int signal) {
    return 128 + signal;
}

} // namespace tramvel
