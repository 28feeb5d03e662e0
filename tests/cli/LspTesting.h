// Talking to lintaro-format --lsp as an editor does: messages framed and sent over pipes, the
// answers read back, and their edits applied to a text as the Language Server Protocol says.
#pragma once

#include "TextEdits.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lintaro::test {

using json = nlohmann::json;

// The message with its Content-Length header.
std::string Frame(const json& message);

// "file://" and the path, each byte outside the unreserved ones percent-encoded.
std::string FileUri(const std::filesystem::path& path);

// The edits of a formatting answer.
std::vector<TextEdit> EditsOf(const json& result);

// text (UTF-8) with edits applied, worked out apart from the server: in UTF-16 code units, lines
// ended by "\n", "\r\n" or "\r", each edit against the text before any of them.
std::string ApplyEdits(std::string_view text, const std::vector<TextEdit>& edits);

// A running lintaro-format --lsp, with its own home and configuration folder, run in folder.
// Everything it writes on standard output must be a whole message, or the test fails.
class ServerSession {
public:
    ServerSession(const std::string& program, const std::vector<std::string>& args,
                  const std::filesystem::path& home, const std::filesystem::path& configuration,
                  const std::filesystem::path& folder);
    ~ServerSession();
    ServerSession(const ServerSession&) = delete;
    ServerSession& operator=(const ServerSession&) = delete;

    void sendBytes(std::string_view bytes);
    void send(const json& message) { sendBytes(Frame(message)); }
    void notify(const std::string& method, const json& params);
    // Sends a request and returns the answer to it, the messages before it kept for received().
    json request(const std::string& method, const json& params);
    // The next message; nothing when standard output ends or no message comes for 60 seconds.
    std::optional<json> receive();
    // initialize, then the initialized notification; the answer to initialize.
    json initialize();
    // Closes standard input, reads what is left of standard output (it must be messages, each
    // kept for received()), and returns the exit status (-1 when the server did not exit).
    int finish();
    // The messages received but not yet answered by request or receive.
    std::vector<json>& received() { return m_received; }
    // What the server wrote on standard error so far.
    std::string errors() const;

private:
    bool readMore();
    std::optional<json> takeMessage();

    int m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    std::filesystem::path m_errorFile;
    std::string m_pending; // bytes of standard output not yet taken as messages
    std::vector<json> m_received;
    int m_nextId = 1;
};

} // namespace lintaro::test
