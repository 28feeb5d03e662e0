// lintaro-bench-server: the time to format a document through lintaro-format --lsp, against a
// whole lintaro-format run on the same file, each the median of several runs.
#include "TextEdits.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "usage: lintaro-bench-server PROGRAM DOCUMENT [RUNS]\n"
    "  PROGRAM   lintaro-format\n"
    "  DOCUMENT  a UTF-8 SQL file, formatted with --defaults by PROGRAM and through PROGRAM --lsp\n"
    "  RUNS      timed runs of each, default 7\n";

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// A program started with pipes on its standard input and output; standard error is shared.
class Child {
public:
    // Starts program with the given arguments in a forked process. Standard input and output are
    // connected to two pipes, and standard error is inherited.
    Child(const std::string& program, const std::vector<std::string>& args) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("no pipes");
        m_pid = fork();
        if (m_pid == 0) {
            // In the child the pipe ends become descriptors 0 and 1, and all four originals are
            // closed so that only those two refer to the pipes.
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
                close(fd);
            std::vector<std::string> command{program};
            command.insert(command.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (std::string& arg : command)
                argv.push_back(arg.data());
            argv.push_back(nullptr);
            // execv searches no PATH, so PROGRAM has to be a path. _exit(127) ends a child whose
            // exec failed without running this process's destructors or flushing its buffers.
            execv(argv[0], argv.data());
            _exit(127);
        }
        // The parent closes the ends it does not use. Otherwise reads on m_out would never reach
        // end of file, because the parent would itself still hold a write end of that pipe.
        close(toChild[0]);
        close(fromChild[1]);
        m_in = toChild[1];
        m_out = fromChild[0];
    }
    ~Child() {
        if (m_in >= 0) close(m_in);
        if (m_out >= 0) close(m_out);
    }

    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            // Partial writes are resumed and interrupted ones retried. Because main ignores
            // SIGPIPE, writing to a program that closed its input fails here with an exception
            // instead of killing this process.
            const ssize_t count = ::write(m_in, bytes.data(), bytes.size());
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) throw std::runtime_error("the program takes no more input");
            bytes.remove_prefix(static_cast<size_t>(count));
        }
    }
    void closeInput() {
        // The child then sees end of file on its standard input, so it cannot block waiting for
        // input the benchmark never sends.
        close(m_in);
        m_in = -1;
    }
    // Everything up to the end of standard output.
    std::string readAll() {
        std::string all;
        // readMore returns false at end of file or on a read error, which ends the loop.
        while (readMore(all)) {
        }
        return all;
    }
    // The body of the next message.
    std::string receive() {
        for (;;) {
            // m_pending keeps bytes read past one message for the next call. The length is read
            // from character 16, the size of "Content-Length: ", up to the blank line: for
            // "Content-Length: 42\r\n\r\n" end is 18 and the body starts at 22.
            const size_t end = m_pending.find("\r\n\r\n");
            if (end != std::string::npos) {
                const size_t length = std::stoul(m_pending.substr(16, end - 16));
                // The message is returned only once its whole body is buffered; until then, more
                // output is read and the header search starts again.
                if (m_pending.size() >= end + 4 + length) {
                    std::string body = m_pending.substr(end + 4, length);
                    m_pending.erase(0, end + 4 + length);
                    return body;
                }
            }
            if (!readMore(m_pending)) throw std::runtime_error("the server ended");
        }
    }
    int wait() {
        int status = 0;
        waitpid(m_pid, &status, 0);
        // Gives the exit code, or -1 when the child ended by a signal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    bool readMore(std::string& into) {
        // A 64 KiB buffer on the stack, filled by one read per call.
        char buffer[1 << 16];
        ssize_t count;
        do
            count = read(m_out, buffer, sizeof buffer);
        while (count < 0 && errno == EINTR);
        if (count <= 0) return false;
        into.append(buffer, static_cast<size_t>(count));
        return true;
    }

    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    std::string m_pending;
};

// The length counts bytes, since std::string::size is in bytes, which is what the LSP base
// protocol's header requires.
std::string Frame(const json& message) {
    const std::string body = message.dump();
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string ReadFile(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The document with the answer's edits applied, last first.
std::string Apply(std::string text, const json& edits) {
    // Every offset is computed against the unchanged text first. Replacing from the last edit back
    // keeps the earlier spans valid, provided the edits come in document order without overlap.
    std::vector<std::pair<size_t, size_t>> spans;
    for (const json& edit : edits) {
        auto at = [&](const json& position) {
            return lintaro::OffsetOf(text, {position["line"], position["character"]});
        };
        spans.emplace_back(at(edit["range"]["start"]), at(edit["range"]["end"]));
    }
    for (size_t k = edits.size(); k-- > 0;)
        text.replace(spans[k].first, spans[k].second - spans[k].first,
                     edits[k]["newText"].get<std::string>());
    return text;
}

struct Times {
    std::vector<double> commandLine, openAndFormat, format, session;
};

// Takes a copy and sorts it. Index size / 2 is the 4th of 7 runs, or the upper middle of an even
// count, such as the 3rd of 4. runs is at least 1, so the vector is never empty.
double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3 || argc > 4) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // A write to a program that has exited then returns an error, which Child::write reports,
    // instead of a signal ending the benchmark.
    std::signal(SIGPIPE, SIG_IGN);
    const std::string program = argv[1], path = argv[2];
    // atoi gives 0 for text that is not a number, and the clamp turns that, or any value below 1,
    // into one run.
    const int runs = argc == 4 ? std::max(1, std::atoi(argv[3])) : 7;
    try {
        const std::string document = ReadFile(path);
        const std::string uri = "file://" + path;
        const std::string open = Frame(
            {{"jsonrpc", "2.0"},
             {"method", "textDocument/didOpen"},
             {"params",
              {{"textDocument",
                {{"uri", uri}, {"languageId", "sql"}, {"version", 1}, {"text", document}}}}}});
        // Both formatting requests reuse id 2. Each is answered before the next is sent, so the
        // ids never mix.
        const std::string formatting = Frame({{"jsonrpc", "2.0"},
                                              {"id", 2},
                                              {"method", "textDocument/formatting"},
                                              {"params", {{"textDocument", {{"uri", uri}}}}}});
        Times times;
        std::string expected, answer;
        for (int run = 0; run < runs; ++run) {
            // The command-line time covers fork, exec, formatting, reading all output and waiting
            // for the exit.
            Clock::time_point start = Clock::now();
            Child command(program, {"--defaults", path});
            command.closeInput();
            expected = command.readAll();
            if (command.wait() != 0) throw std::runtime_error(program + " failed");
            times.commandLine.push_back(Milliseconds(Clock::now() - start));

            start = Clock::now();
            Child server(program, {"--lsp", "--defaults"});
            server.write(Frame({{"jsonrpc", "2.0"},
                                {"id", 1},
                                {"method", "initialize"},
                                {"params", {{"capabilities", json::object()}}}}));
            // The initialize answer is awaited before the initialized notification. initialized
            // and didOpen are notifications and get no answer, so no receive follows them.
            server.receive();
            server.write(Frame({{"jsonrpc", "2.0"}, {"method", "initialized"}}));
            Clock::time_point step = Clock::now();
            server.write(open);
            server.write(formatting);
            // This time runs from sending didOpen to the formatting answer. answer keeps the last
            // run's result for the check after the loop.
            answer = server.receive();
            times.openAndFormat.push_back(Milliseconds(Clock::now() - step));
            step = Clock::now();
            server.write(formatting);
            server.receive();
            // The second request formats a document the server already holds.
            times.format.push_back(Milliseconds(Clock::now() - step));
            server.write(Frame({{"jsonrpc", "2.0"}, {"id", 3}, {"method", "shutdown"}}));
            server.receive();
            server.write(Frame({{"jsonrpc", "2.0"}, {"method", "exit"}}));
            if (server.wait() != 0) throw std::runtime_error("the server did not end with 0");
            times.session.push_back(Milliseconds(Clock::now() - start));
        }
        // expected and answer hold the last run's outputs, so the server's edits are checked
        // against the command line once.
        const json edits = json::parse(answer)["result"];
        if (Apply(document, edits) != expected)
            throw std::runtime_error("the server's edits do not give the command line's output");

        // Sizes are shown in MiB of 1048576 bytes.
        std::printf("%s: %.2f MiB, %zu edits in an answer of %.2f MiB; median of %d runs\n",
                    path.c_str(), document.size() / 1048576.0, edits.size(),
                    answer.size() / 1048576.0, runs);
        std::printf("%-58s %10s\n", "", "median ms");
        std::printf("%-58s %10.1f\n", "lintaro-format --defaults FILE (whole process)",
                    Median(times.commandLine));
        std::printf("%-58s %10.1f\n", "--lsp: didOpen + textDocument/formatting, to the answer",
                    Median(times.openAndFormat));
        std::printf("%-58s %10.1f\n", "--lsp: textDocument/formatting of the open document",
                    Median(times.format));
        std::printf("%-58s %10.1f\n", "--lsp: whole session (start to exit)",
                    Median(times.session));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lintaro-bench-server: %s\n", error.what());
        return 1;
    }
    return 0;
}
