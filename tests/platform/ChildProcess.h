// A child process for tests: started with pipes on its standard input and output.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace lintaro::testing_support {

class ChildProcess {
public:
    // Starts program with arguments; the environment is this process's own.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    // The next line the child writes, without its line feed; empty at end of output.
    std::string readLine();
    // Closes the child's standard input and waits for its end; the wait status.
    int finish();
    // Waits for the child's end without closing anything; the wait status (also when asked again).
    int wait();

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    bool m_waited = false;
    int m_status = 0;
};

} // namespace lintaro::testing_support
