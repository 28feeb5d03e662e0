// Talking to lintaro-format --lsp as an editor does.
#include "LspTesting.h"

#include "support/ProgramRun.h"
#include "support/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>


namespace lintaro::test {

namespace fs = std::filesystem;

namespace {

// Poll timeout for each wait on standard output in readMore, in milliseconds; the failure message
// reports it as 60 s.
constexpr int kWaitMilliseconds = 60000;

// Reads the zero-based line and character of a JSON position object; at() throws when either key
// is missing.
DocumentPosition PositionOf(const json& position) {
    return {position.at("line").get<size_t>(), position.at("character").get<size_t>()};
}

// Orders positions by line, then by character within the line; equal positions are not before each
// other.
bool Before(const DocumentPosition& a, const DocumentPosition& b) {
    return a.line != b.line ? a.line < b.line : a.character < b.character;
}

} // namespace

// The length counts the bytes of the dumped body, so {"a":1} gives "Content-Length:
// 7\r\n\r\n{"a":1}".
std::string Frame(const json& message) {
    const std::string body = message.dump();
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string FileUri(const fs::path& path) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : path.string()) {
        const auto byte = static_cast<unsigned char>(c);
        // Only letters, digits and /-._~ stay as they are; each other byte, each byte of a
        // multi-byte UTF-8 sequence included, becomes %XX, so a space becomes "%20".
        if (std::isalnum(byte) || std::string_view("/-._~").find(c) != std::string_view::npos) {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 15];
        }
    }
    return uri;
}

std::vector<TextEdit> EditsOf(const json& result) {
    std::vector<TextEdit> edits;
    EXPECT_TRUE(result.is_array()) << result.dump();
    // A result that is not an array, such as a null answer, is recorded as a failure and gives no
    // edits.
    if (!result.is_array()) return edits;
    for (const json& edit : result)
        edits.push_back({PositionOf(edit.at("range").at("start")),
                         PositionOf(edit.at("range").at("end")),
                         edit.at("newText").get<std::string>()});
    return edits;
}

std::string ApplyEdits(std::string_view text, const std::vector<TextEdit>& edits) {
    // Working in UTF-16 code units lets the character of an LSP position index the text directly.
    std::u16string units = DecodeUtf8OrLatin1(text);
    // Where each line begins and where its text ends, before its line break.
    std::vector<size_t> starts{0}, ends;
    for (size_t k = 0; k < units.size(); ++k) {
        if (units[k] != u'\n' && units[k] != u'\r') continue;
        ends.push_back(k);
        // "\r\n" is a single break: skipping its '\n' keeps an empty line from appearing, so
        // "a\r\nb" gives starts {0, 3} and ends {1, 4}.
        if (units[k] == u'\r' && k + 1 < units.size() && units[k + 1] == u'\n') ++k;
        starts.push_back(k + 1);
    }
    ends.push_back(units.size());
    auto offset = [&](const DocumentPosition& position) {
        if (position.line >= starts.size()) return units.size();
        return std::min(starts[position.line] + position.character, ends[position.line]);
    };
    std::vector<TextEdit> sorted = edits;
    // Sorting by start, latest first, means each replacement only moves text after the edits still
    // to come, so every edit applies against the original offsets.
    std::ranges::sort(
        sorted, [](const TextEdit& a, const TextEdit& b) { return Before(b.start, a.start); });
    for (size_t k = 0; k < sorted.size(); ++k) {
        const TextEdit& edit = sorted[k];
        EXPECT_FALSE(Before(edit.end, edit.start)) << "an edit ends before it begins";
        if (k > 0) {
            // The previous edit starts at or after this one, so overlap is that edit starting
            // before this one ends; edits meeting at one point pass.
            EXPECT_FALSE(Before(sorted[k - 1].start, edit.end)) << "edits overlap";
        }
        const size_t begin = offset(edit.start), end = offset(edit.end);
        // max keeps the length from going negative for a reversed edit already reported above.
        units.replace(begin, std::max(begin, end) - begin, DecodeUtf8OrLatin1(edit.newText));
    }
    return ToUtf8(units);
}

ServerSession::ServerSession(const std::string& program, const std::vector<std::string>& args,
                             const fs::path& home, const fs::path& configuration,
                             const fs::path& folder) {
    // The environment and argument arrays are built before fork, so the child only redirects,
    // changes folder and calls execve.
    std::vector<std::string> environment = UserEnvironment(home, configuration);
    const std::vector<char*> envp = ExecArray(environment);
    std::vector<std::string> command{program};
    command.insert(command.end(), args.begin(), args.end());
    const std::vector<char*> argv = ExecArray(command);

    std::string errorFile = (fs::temp_directory_path() / "lintaro-lsp-errors-XXXXXX").string();
    // mkstemp fills in the XXXXXX in place and opens the file; the name is kept for errors() and
    // for removal in the destructor.
    const int error = mkstemp(errorFile.data());
    m_errorFile = errorFile;
    // A server that ends early closes the pipe under the writing: the write must fail, not end
    // the test process.
    std::signal(SIGPIPE, SIG_IGN);
    int toServer[2], fromServer[2];
    // On failure m_pid, m_input and m_output stay -1, so the destructor only removes the error
    // file.
    if (error < 0 || pipe(toServer) != 0 || pipe(fromServer) != 0) {
        ADD_FAILURE() << "no pipes for the server";
        return;
    }
    m_pid = fork();
    // In the child the pipes become standard input and output and the temporary file standard
    // error; closing the originals lets the server see end of input once the parent closes
    // m_input. Exit 125 means chdir failed, 127 that execve did.
    if (m_pid == 0) {
        dup2(toServer[0], 0);
        dup2(fromServer[1], 1);
        dup2(error, 2);
        for (int fd : {toServer[0], toServer[1], fromServer[0], fromServer[1], error})
            close(fd);
        if (chdir(folder.c_str()) != 0) _exit(125);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(toServer[0]);
    // Without closing this write end in the parent, reading standard output would never reach end
    // of file.
    close(fromServer[1]);
    close(error);
    m_input = toServer[1];
    m_output = fromServer[0];
}

ServerSession::~ServerSession() {
    if (m_input >= 0) close(m_input);
    if (m_output >= 0) close(m_output);
    // After finish m_pid is -1, so a server already reaped is not killed or waited for again.
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    fs::remove(m_errorFile);
}

void ServerSession::sendBytes(std::string_view bytes) {
    while (!bytes.empty()) {
        // A write may take only part of the bytes, so the rest is sent in later rounds; with
        // SIGPIPE ignored, a closed pipe makes write return -1 and the failure below.
        const ssize_t written = write(m_input, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            ADD_FAILURE() << "the server takes no more input";
            return;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

void ServerSession::notify(const std::string& method, const json& params) {
    send({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
}

json ServerSession::request(const std::string& method, const json& params) {
    const int id = m_nextId++;
    send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}});
    // Messages with another id, and notifications with none (null never equals an int id), are
    // queued in m_received in arrival order.
    while (std::optional<json> message = receive()) {
        if (message->value("id", json()) == id) return *message;
        m_received.push_back(std::move(*message));
    }
    ADD_FAILURE() << "no answer to " << method << "; standard error: " << errors();
    return json();
}

json ServerSession::initialize() {
    const json answer =
        request("initialize",
                {{"processId", nullptr}, {"rootUri", nullptr}, {"capabilities", json::object()}});
    notify("initialized", json::object());
    return answer;
}

bool ServerSession::readMore() {
    pollfd ready{m_output, POLLIN, 0};
    int count;
    do
        count = poll(&ready, 1, kWaitMilliseconds);
    while (count < 0 && errno == EINTR);
    if (count <= 0) {
        ADD_FAILURE() << "the server wrote nothing for " << kWaitMilliseconds / 1000 << " s";
        return false;
    }
    char buffer[65536];
    // One read takes at most 64 KiB and may end inside a message; takeMessage rebuilds messages
    // from m_pending. A read of 0 is end of file.
    const ssize_t read = ::read(m_output, buffer, sizeof buffer);
    if (read <= 0) return false;
    m_pending.append(buffer, static_cast<size_t>(read));
    return true;
}

std::optional<json> ServerSession::takeMessage() {
    constexpr std::string_view kHeader = "Content-Length: ";
    // Only the bytes present are compared, so a header still arriving, such as "Cont", waits for
    // more instead of failing.
    const size_t compared = std::min(m_pending.size(), kHeader.size());
    if (m_pending.compare(0, compared, kHeader, 0, compared) != 0) {
        ADD_FAILURE() << "standard output holds more than messages: " << m_pending.substr(0, 200);
        m_pending.clear();
        return std::nullopt;
    }
    const size_t end = m_pending.find("\r\n\r\n");
    if (end == std::string::npos) return std::nullopt;
    const std::string digits = m_pending.substr(kHeader.size(), end - kHeader.size());
    // A second header line would leave non-digits between the first header and the blank line, so
    // it fails here.
    if (digits.empty() || !std::ranges::all_of(digits, ::isdigit)) {
        ADD_FAILURE() << "a header other than Content-Length: " << m_pending.substr(0, end);
        m_pending.clear();
        return std::nullopt;
    }
    const size_t length = std::stoul(digits);
    // The whole body must be present: header end, the 4 separator bytes, then length; end 18 and
    // length 7 need 29 bytes.
    if (m_pending.size() < end + 4 + length) return std::nullopt;
    // With exceptions off, bad JSON gives a discarded value; its bytes are still erased so the
    // next message can be read.
    json message = json::parse(m_pending.substr(end + 4, length), nullptr, false);
    m_pending.erase(0, end + 4 + length);
    EXPECT_FALSE(message.is_discarded()) << "a message body that is not JSON";
    return message;
}

std::optional<json> ServerSession::receive() {
    for (;;) {
        if (std::optional<json> message = takeMessage()) return message;
        if (!readMore()) {
            // Bytes left at end of file are a message cut short.
            EXPECT_EQ(m_pending, "") << "standard output ended inside a message";
            return std::nullopt;
        }
    }
}

int ServerSession::finish() {
    // Closing standard input ends the server's input; standard output is then drained to end of
    // file before the exit is awaited.
    if (m_input >= 0) close(m_input);
    m_input = -1;
    while (std::optional<json> message = receive())
        m_received.push_back(std::move(*message));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    // Polls every 10 ms without blocking until the server exits or 60 s pass; a server ended by a
    // signal gives -1.
    while (waitpid(m_pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the server did not end";
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ServerSession::errors() const {
    // Standard error goes straight into this file, so it holds whatever the server has written up
    // to now.
    std::ifstream stream(m_errorFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

} // namespace lintaro::test
