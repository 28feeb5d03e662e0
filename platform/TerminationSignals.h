// SIGTERM, SIGHUP and SIGINT as a request to close the program in order.
#pragma once

#include <functional>
#include <iterator>
#include <memory>

#include <csignal>

class QSocketNotifier;

namespace lintaro {

// While it exists, SIGTERM (a close request from another program, the end of the session),
// SIGHUP (the session or terminal going away) and SIGINT (Ctrl+C) no longer end the process
// where it stands: each calls onRequest from the event loop, which closes the program the way
// the user would, so that what it keeps at its end is kept. The signal handler itself only writes
// a byte to a pipe, which is all that is safe there. A signal that was ignored when this was made
// (nohup, a background job) stays ignored. One at a time per process; needs a QCoreApplication.
class TerminationSignals {
public:
    explicit TerminationSignals(std::function<void()> onRequest);
    // The signals are handled again as they were before.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the signals could not be caught: they end the process as before.
    bool active() const { return m_notifier != nullptr; }

    static constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

private:
    void onPipeReadable();

    std::function<void()> m_onRequest;
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_previous[std::size(kSignals)] = {};
};

} // namespace lintaro
