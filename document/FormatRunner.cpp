// Engine runs off the GUI thread.
#include "FormatRunner.h"

namespace lintaro {

FormatRunner::FormatRunner(QObject* parent) : QObject(parent) {}

FormatRunner::~FormatRunner() {
    // Joined here because the thread writes m_result and m_failure of this object.
    if (m_thread.joinable()) m_thread.join();
}

void FormatRunner::Start(std::u16string input, FormatMode mode, const COptions& options,
                         Done done) {
    Job job{std::move(input), mode, options, std::move(done)};
    if (m_running) {
        // The run that goes now works for an older request.
        m_done = nullptr;
        // Only one request waits; a newer Start replaces it before it runs.
        m_waiting = std::move(job);
    } else {
        launch(std::move(job));
    }
    updateBusy();
}

void FormatRunner::Cancel() {
    // A running thread cannot be stopped; it finishes, and finished() drops its result since
    // m_done is empty.
    m_done = nullptr;
    m_waiting.reset();
    updateBusy();
}

void FormatRunner::launch(Job job) {
    // Assigning to a std::thread that is still joinable ends the program, so the previous run's
    // thread is joined first.
    if (m_thread.joinable()) m_thread.join();
    m_running = true;
    m_done = std::move(job.done);
    // Each launch gets a new number, so a queued finished() of an earlier run is ignored.
    const unsigned run = ++m_run;
    m_thread = std::thread([this, run, input = std::move(job.input), mode = job.mode,
                            options = std::move(job.options)] {
        try {
            m_result = FormatSql(input, mode, options);
        } catch (...) {
            m_failure = std::current_exception();
        }
        // Queued back to the object's thread through the event loop, where the results are read
        // only after the join.
        QMetaObject::invokeMethod(
            this, [this, run] { finished(run); }, Qt::QueuedConnection);
    });
}

void FormatRunner::finished(unsigned run) {
    // Wait() may have taken this run's end already, and started the next.
    if (!m_running || run != m_run) return;
    if (m_thread.joinable()) m_thread.join();
    m_running = false;
    const Done done = std::exchange(m_done, nullptr);
    FormattedText result = std::exchange(m_result, {});
    const std::exception_ptr failure = std::exchange(m_failure, nullptr);
    if (m_waiting) {
        // The waiting job starts at once, and this run's result, whose m_done was cleared, is
        // dropped.
        launch(std::move(*m_waiting));
        m_waiting.reset();
        return;
    }
    updateBusy();
    if (!done) return;
    // As a run on the GUI thread would fail.
    if (failure) std::rethrow_exception(failure);
    done(std::move(result));
}

void FormatRunner::Wait() {
    while (m_running) {
        // Joins and finishes here, so the queued call that arrives later finds m_run changed or
        // nothing running, and returns.
        m_thread.join();
        finished(m_run);
    }
}

void FormatRunner::updateBusy() {
    if (Busy() == m_busy) return;
    m_busy = Busy();
    emit busyChanged(m_busy);
}

} // namespace lintaro
