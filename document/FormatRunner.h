// Engine runs on a thread of their own, so that the window goes on painting and taking input
// while a large text is formatted. Each run works on its own copy of the input and the options;
// its result is handed back on the GUI thread.
#pragma once

#include "engine/SQLParser.h"

#include <QObject>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace lintaro {

class FormatRunner : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(FormattedText result)>;

    explicit FormatRunner(QObject* parent = nullptr);
    // Waits for a run still going, whose result is dropped.
    ~FormatRunner() override;

    // Formats input in mode with a copy of options, and calls done with the result from the
    // event loop. One run goes at a time: a request made meanwhile waits for it, and a later
    // request takes the place of one that waits, whose done is never called. The result of a
    // run that a request has followed is dropped: only the newest request's result comes back.
    void Start(std::u16string input, FormatMode mode, const COptions& options, Done done);
    // Forgets the waiting request and the result of the run that goes.
    void Cancel();
    // Until no request is left: each result is handed back as it comes.
    void Wait();

    // While a result is to come: a run for the newest request goes, or a request waits.
    bool Busy() const { return (m_running && m_done) || m_waiting.has_value(); }

signals:
    void busyChanged(bool busy);

private:
    struct Job {
        std::u16string input;
        FormatMode mode;
        COptions options;
        Done done;
    };

    void launch(Job job);
    void finished(unsigned run);
    void updateBusy();

    std::thread m_thread;
    bool m_running = false;
    unsigned m_run = 0; // the number of the run that goes, or went last
    Done m_done;        // what the run that goes hands its result to; empty once dropped
    std::optional<Job> m_waiting;
    // Written by the run's thread, read on the GUI thread once that thread has ended.
    FormattedText m_result;
    std::exception_ptr m_failure;
    bool m_busy = false; // as last told
};

} // namespace lintaro
