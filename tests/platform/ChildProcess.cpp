// Starting, talking to and reaping child processes in tests.
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace lintaro::testing_support {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments) {
    int toChild[2], fromChild[2];
    if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both pipes are opened close-on-exec so the spawned program keeps none of them, but
    // descriptors made by dup2 do not carry that flag, so the child still gets the read end as
    // standard input and the write end as standard output.
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const int error =
        ::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent must close its copies of the child's ends: otherwise readLine would never see end
    // of output after the child exits, and closing m_input in finish would not give the child end
    // of input.
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    m_input = toChild[1];
    m_output = fromChild[0];
    if (error != 0) throw std::runtime_error("cannot start " + program);
}

ChildProcess::~ChildProcess() {
    // A child that was never reaped is killed and then waited for, so none is left behind as a
    // zombie; killing one that has already exited does no harm.
    if (!m_waited) {
        ::kill(m_pid, SIGKILL);
        wait();
    }
    if (m_input >= 0) ::close(m_input);
    ::close(m_output);
}

std::string ChildProcess::readLine() {
    std::string line;
    char c;
    // Reads one byte at a time so nothing past the line feed is taken from the pipe; end of output
    // and read errors both stop the loop, and an empty line also gives an empty string.
    while (::read(m_output, &c, 1) == 1 && c != '\n')
        line.push_back(c);
    return line;
}

int ChildProcess::finish() {
    if (m_input >= 0) {
        ::close(m_input);
        m_input = -1;
    }
    return wait();
}

int ChildProcess::wait() {
    if (m_waited) return m_status;
    // Retries only when a signal interrupts the wait; any other failure still marks the child as
    // waited and leaves m_status at its last value, 0 at first.
    while (::waitpid(m_pid, &m_status, 0) < 0 && errno == EINTR) {
    }
    m_waited = true;
    return m_status;
}

} // namespace lintaro::testing_support
