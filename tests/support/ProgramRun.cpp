// Running a built program as a user runs it.
#include "ProgramRun.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace lintaro::test {

namespace fs = std::filesystem;

// Copies every variable except those beginning "HOME=" or "XDG_CONFIG_HOME=", then appends the two
// given, so each of those two appears exactly once, at the end.
std::vector<std::string> UserEnvironment(const fs::path& home, const fs::path& configuration) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view text = *variable;
        if (!text.starts_with("HOME=") && !text.starts_with("XDG_CONFIG_HOME="))
            environment.emplace_back(text);
    }
    environment.push_back("HOME=" + home.string());
    environment.push_back("XDG_CONFIG_HOME=" + configuration.string());
    return environment;
}

// The pointers point into the strings' own buffers, so strings must outlive the array and must not
// be changed in size while it is used.
std::vector<char*> ExecArray(std::vector<std::string>& strings) {
    std::vector<char*> array;
    for (std::string& text : strings)
        array.push_back(text.data());
    array.push_back(nullptr);
    return array;
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& input, const fs::path& home, const fs::path& configuration,
                     const char* outputFile, const fs::path& folder) {
    // The environment and command vectors own the characters that envp and argv point to, so they
    // must stay alive until execve has run.
    std::vector<std::string> environment = UserEnvironment(home, configuration);
    const std::vector<char*> envp = ExecArray(environment);
    std::vector<std::string> command{program};
    command.insert(command.end(), args.begin(), args.end());
    const std::vector<char*> argv = ExecArray(command);

    // A run that ends before it reads its input closes the pipe under the writing below: the write
    // must then fail, not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    int toChild[2], fromChild[2], errFromChild[2];
    // If a pipe cannot be made, the default result comes back: status -1 and no output.
    if (pipe(toChild) != 0 || pipe(fromChild) != 0 || pipe(errFromChild) != 0) return {};
    const pid_t pid = fork();
    // In the child, the pipe ends become descriptors 0, 1 and 2 and the originals are closed, so
    // the write end of the input pipe is open only in the parent and the child sees end of file
    // once the parent closes it.
    if (pid == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        dup2(errFromChild[1], 2);
        for (int fd :
             {toChild[0], toChild[1], fromChild[0], fromChild[1], errFromChild[0], errFromChild[1]})
            close(fd);
        // The exit codes tell the failures apart: 125 for the folder, 126 for the output file, 127
        // for execve; the output file is opened without O_CREAT, so it must already exist.
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(125);
        if (outputFile) {
            const int output = open(outputFile, O_WRONLY);
            if (output < 0 || dup2(output, 1) < 0) _exit(126);
            close(output);
        }
        // execve does no PATH search: program must be a path to the file.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // The parent closes the child's ends so its reads report end of file once the child closes its
    // own.
    close(toChild[0]);
    close(fromChild[1]);
    close(errFromChild[1]);

    RunResult result;
    size_t written = 0;
    // With no input the child gets end of file at once; the -1 descriptor makes poll skip the
    // third slot.
    if (input.empty()) close(toChild[1]);
    pollfd fds[3] = {{fromChild[0], POLLIN, 0},
                     {errFromChild[0], POLLIN, 0},
                     {input.empty() ? -1 : toChild[1], POLLOUT, 0}};
    // Reading and writing in one poll loop keeps either side from blocking on a full pipe; the
    // loop ends when both output pipes reach end of file.
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        if (poll(fds, 3, -1) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !fds[i].revents) continue;
            char buffer[4096];
            const ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
            if (count > 0) {
                (i == 0 ? result.out : result.err).append(buffer, static_cast<size_t>(count));
            } else {
                // A read of 0 (end of file) or an error retires that pipe from polling.
                close(fds[i].fd);
                fds[i].fd = -1;
            }
        }
        if (fds[2].fd >= 0 && fds[2].revents) {
            // Writes may be partial: for example, after 65536 of 100000 bytes, written is 65536
            // and the next write starts there.
            const ssize_t count = write(fds[2].fd, input.data() + written, input.size() - written);
            if (count > 0) written += static_cast<size_t>(count);
            // A failed write, such as EPIPE now that SIGPIPE is ignored, or the last byte written
            // closes the pipe, giving the child end of file.
            if (count < 0 || written == input.size()) {
                close(fds[2].fd);
                fds[2].fd = -1;
            }
        }
    }
    // The child may close its outputs before all input was written.
    if (fds[2].fd >= 0) close(fds[2].fd);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal reports -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace lintaro::test
