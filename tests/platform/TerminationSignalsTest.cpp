// Termination signals as a request to close: each one reaches the event loop as a call, nothing
// ends the process meanwhile, and the signals' earlier handling comes back afterwards.
#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

namespace lintaro {
namespace {

// Runs the event loop until count requests came, or a generous limit passed.
bool WaitForRequests(const int& requests, int count) {
    const QDeadlineTimer deadline(15000);
    while (requests < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    return requests == count;
}

// Sets the signal's handling for the life of the object, and restores it afterwards.
class SignalHandling {
public:
    SignalHandling(int signal, void (*handler)(int)) : m_signal(signal) {
        struct sigaction action = {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, &m_previous);
    }
    ~SignalHandling() { ::sigaction(m_signal, &m_previous, nullptr); }

private:
    int m_signal;
    struct sigaction m_previous;
};

volatile sig_atomic_t g_earlierHandlerRan = 0;
void EarlierHandler(int) {
    g_earlierHandlerRan = 1;
}

class TerminationSignalsTest : public testing::TestWithParam<int> {};

TEST_P(TerminationSignalsTest, TheSignalIsARequestAndTheEarlierHandlingComesBack) {
    const int signal = GetParam();
    const SignalHandling earlier(signal, EarlierHandler);
    g_earlierHandlerRan = 0;
    {
        int requests = 0;
        const TerminationSignals termination([&requests] { ++requests; });
        ASSERT_TRUE(termination.active());
        ASSERT_EQ(::raise(signal), 0);
        EXPECT_TRUE(WaitForRequests(requests, 1));
        ASSERT_EQ(::raise(signal), 0);
        EXPECT_TRUE(WaitForRequests(requests, 2));
        EXPECT_EQ(g_earlierHandlerRan, 0);
    }
    ASSERT_EQ(::raise(signal), 0);
    EXPECT_EQ(g_earlierHandlerRan, 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalsTest, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

// Signals that come before the event loop looks are one request.
TEST(TerminationSignals, SignalsThatComeTogetherAreOneRequest) {
    int requests = 0;
    const TerminationSignals termination([&requests] { ++requests; });
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_EQ(::raise(SIGHUP), 0);
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(WaitForRequests(requests, 1));
    QCoreApplication::processEvents();
    EXPECT_EQ(requests, 1);
}

// A program started with nohup, or in the background, was told to ignore the signal: it still
// does.
TEST(TerminationSignals, AnIgnoredSignalStaysIgnored) {
    const SignalHandling ignored(SIGHUP, SIG_IGN);
    int requests = 0;
    {
        const TerminationSignals termination([&requests] { ++requests; });
        ASSERT_EQ(::raise(SIGHUP), 0);
        ASSERT_EQ(::raise(SIGTERM), 0);
        EXPECT_TRUE(WaitForRequests(requests, 1));
        QCoreApplication::processEvents();
        EXPECT_EQ(requests, 1);
    }
    struct sigaction now;
    ::sigaction(SIGHUP, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
}

TEST(TerminationSignals, OnlyOneAtATime) {
    const TerminationSignals first([] {});
    const TerminationSignals second([] {});
    EXPECT_TRUE(first.active());
    EXPECT_FALSE(second.active());
}

} // namespace
} // namespace lintaro
