// The language server: JSON-RPC messages in and out, the documents an editor has open, and
// formatting answered with the few edits that turn a document into its formatted text.
#include "LanguageServer.h"

#include "BaseProtocol.h"
#include "IgnoreFile.h"
#include "TextEdits.h"

#include "engine/FormatParts.h"
#include "platform/FileBytes.h"
#include "platform/TextCodec.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <exception>
#include <filesystem>
#include <unordered_map>

namespace lintaro {

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

constexpr std::string_view kProgram = "lintaro-format";

// Error codes of JSON-RPC and of the Language Server Protocol.
enum ErrorCode : int {
    ParseError = -32700,
    InvalidRequest = -32600,
    MethodNotFound = -32601,
    InvalidParams = -32602,
    InternalError = -32603,
    ServerNotInitialized = -32002,
    RequestFailed = -32803,
};

// What answers a request, or is told about a notification, in place of a result.
struct RequestError {
    int code;
    std::string message;
};

// A value in a message, with its path there for the errors it gives, e.g.
// "params.textDocument.uri: expected a string".
class Field {
public:
    Field(const json& value, std::string path) : m_value(value), m_path(std::move(path)) {}

    Field operator[](const char* name) const {
        if (!m_value.is_object()) fail("an object");
        const auto found = m_value.find(name);
        if (found == m_value.end())
            throw RequestError{InvalidParams, m_path + "." + name + " is missing"};
        return Field(*found, m_path + "." + name);
    }
    bool has(const char* name) const { return m_value.is_object() && m_value.contains(name); }
    const std::string& text() const {
        if (!m_value.is_string()) fail("a string");
        return m_value.get_ref<const std::string&>();
    }
    size_t count() const {
        if (!m_value.is_number_unsigned()) fail("a whole number from 0");
        return m_value.get<size_t>();
    }
    std::vector<Field> items() const {
        if (!m_value.is_array()) fail("an array");
        std::vector<Field> items;
        for (size_t k = 0; k < m_value.size(); ++k)
            items.emplace_back(m_value[k], m_path + "[" + std::to_string(k) + "]");
        return items;
    }
    DocumentPosition position() const {
        return {(*this)["line"].count(), (*this)["character"].count()};
    }

private:
    [[noreturn]] void fail(const char* expected) const {
        throw RequestError{InvalidParams, m_path + ": expected " + expected};
    }

    const json& m_value;
    std::string m_path;
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The path of a "file:" URI on this machine, e.g. "file:///home/ann/my%20sql/a.sql"; nothing for
// other URIs, such as those of documents not saved yet.
std::optional<std::string> FilePathOf(std::string_view uri) {
    constexpr std::string_view kScheme = "file://";
    if (uri.size() < kScheme.size() ||
        !std::equal(kScheme.begin(), kScheme.end(), uri.begin(),
                    [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); }))
        return std::nullopt;
    uri.remove_prefix(kScheme.size());
    const size_t slash = uri.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    if (const std::string_view host = uri.substr(0, slash); !host.empty() && host != "localhost")
        return std::nullopt;
    std::string path;
    for (size_t k = slash; k < uri.size(); ++k) {
        if (uri[k] == '?' || uri[k] == '#') break;
        if (uri[k] != '%') {
            path += uri[k];
            continue;
        }
        const int high = k + 2 < uri.size() ? HexValue(uri[k + 1]) : -1;
        const int low = high >= 0 ? HexValue(uri[k + 2]) : -1;
        if (low < 0) return std::nullopt;
        path += static_cast<char>(high * 16 + low);
        k += 2;
    }
    if (path.find('\0') != std::string::npos) return std::nullopt;
    return path;
}

// The line of the engine's text, from 1, on which offset of text lies: lines there end at line
// feeds, whatever carriage returns stand with them.
size_t EngineLineAt(std::string_view text, size_t offset) {
    return 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + offset, '\n'));
}

json PositionJson(const DocumentPosition& position) {
    return {{"line", position.line}, {"character", position.character}};
}

class Server {
public:
    Server(const LanguageServerOptions& options, const StandardFiles& files)
        : m_options(options), m_files(files) {}

    int run() {
        MessageReader reader(m_files.input);
        while (!m_exit && !m_outputFailed) {
            MessageReader::Message message = reader.next();
            switch (message.kind) {
            case MessageReader::Message::Kind::Body:
                handle(message.body);
                break;
            case MessageReader::Message::Kind::Malformed:
                log(message.problem);
                respondError(nullptr, ParseError, message.problem);
                break;
            case MessageReader::Message::Kind::End:
                if (!message.problem.empty()) log(message.problem);
                if (m_state != State::ShutDown)
                    log("standard input ended without shutdown and exit");
                return exitStatus();
            }
        }
        return m_outputFailed ? 1 : exitStatus();
    }

private:
    enum class State { AwaitingInitialize, Running, ShutDown };

    int exitStatus() const { return m_state == State::ShutDown ? 0 : 1; }

    void handle(std::string_view body) {
        json message;
        try {
            message = json::parse(body);
        } catch (const json::parse_error& error) {
            const std::string problem = std::string("the message is not JSON: ") + error.what();
            log(problem);
            return respondError(nullptr, ParseError, problem);
        }
        if (!message.is_object()) return invalid(nullptr, "a message is a JSON object");
        const auto id = message.find("id");
        const bool request = id != message.end();
        if (request && !id->is_string() && !id->is_number_integer())
            return invalid(nullptr, "a request's id is a string or an integer");
        const json& idValue = request ? *id : json();
        if (const auto version = message.find("jsonrpc");
            version == message.end() || *version != "2.0")
            return invalid(idValue, "a message has \"jsonrpc\": \"2.0\"");
        const auto method = message.find("method");
        if (method == message.end()) {
            // A response: the server sends no requests, so none is awaited.
            if (request && (message.contains("result") || message.contains("error"))) return;
            return invalid(idValue, "a message has a method");
        }
        if (!method->is_string()) return invalid(idValue, "a message's method is a string");
        // Params that are null stand for none, as some clients send them with requests that
        // take none.
        const auto params = message.find("params");
        if (params != message.end() && !params->is_null() && !params->is_object() &&
            !params->is_array())
            return invalid(idValue, "a message's params are an object or an array");
        const json none;
        const Field paramsField(params == message.end() ? none : *params, "params");
        const std::string& name = method->get_ref<const std::string&>();
        if (request)
            onRequest(idValue, name, paramsField);
        else
            onNotification(name, paramsField);
    }

    void invalid(const json& id, const std::string& problem) {
        log(problem);
        respondError(id, InvalidRequest, problem);
    }

    void onRequest(const json& id, const std::string& method, const Field& params) {
        try {
            respond(id, answer(method, params));
        } catch (const RequestError& error) {
            respondError(id, error.code, error.message);
        } catch (const std::exception& error) {
            log(method + ": " + error.what());
            respondError(id, InternalError, error.what());
        }
    }

    json answer(const std::string& method, const Field& params) {
        if (method == "initialize") {
            if (m_state != State::AwaitingInitialize)
                throw RequestError{InvalidRequest, "initialize came a second time"};
            m_state = State::Running;
            return capabilities();
        }
        if (m_state == State::AwaitingInitialize)
            throw RequestError{ServerNotInitialized, "the server awaits initialize"};
        if (m_state == State::ShutDown)
            throw RequestError{InvalidRequest, "the server is shut down: only exit is left"};
        if (method == "shutdown") {
            m_state = State::ShutDown;
            m_documents.clear();
            return nullptr;
        }
        if (method == "textDocument/formatting") return formatDocument(params, false);
        if (method == "textDocument/rangeFormatting") return formatDocument(params, true);
        throw RequestError{MethodNotFound, "no method \"" + method + "\""};
    }

    static json capabilities() {
        return {{"capabilities",
                 {{"positionEncoding", "utf-16"},
                  {"textDocumentSync", {{"openClose", true}, {"change", 1}}},
                  {"documentFormattingProvider", true},
                  {"documentRangeFormattingProvider", true}}},
                {"serverInfo", {{"name", kProgram}, {"version", LINTARO_VERSION}}}};
    }

    // Notifications get no answer: what is wrong with one is only told on standard error.
    void onNotification(const std::string& method, const Field& params) {
        if (method == "exit") {
            m_exit = true;
            return;
        }
        if (m_state != State::Running) return;
        try {
            if (method == "textDocument/didOpen")
                didOpen(params);
            else if (method == "textDocument/didChange")
                didChange(params);
            else if (method == "textDocument/didClose")
                m_documents.erase(params["textDocument"]["uri"].text());
            // Settings are read for each request, so workspace/didChangeConfiguration needs no
            // work; it, "initialized" and those the server does not know are passed over.
        } catch (const RequestError& error) {
            log(method + ": " + error.message);
        } catch (const std::exception& error) {
            log(method + ": " + error.what());
        }
    }

    void didOpen(const Field& params) {
        const Field document = params["textDocument"];
        m_documents[document["uri"].text()] = document["text"].text();
    }

    // Whole texts, as the server asks for; a change of a range is applied too. A document whose
    // change cannot be applied is forgotten, so that its state is never guessed at.
    void didChange(const Field& params) {
        const std::string& uri = params["textDocument"]["uri"].text();
        const auto document = m_documents.find(uri);
        if (document == m_documents.end())
            throw RequestError{InvalidParams, "the document " + uri + " is not open"};
        try {
            for (const Field& change : params["contentChanges"].items()) {
                std::string& text = document->second;
                if (!change.has("range")) {
                    text = change["text"].text();
                    continue;
                }
                const size_t begin = OffsetOf(text, change["range"]["start"].position());
                const size_t end = OffsetOf(text, change["range"]["end"].position());
                if (end < begin)
                    throw RequestError{InvalidParams, "a change whose range ends before it begins"};
                text.replace(begin, end - begin, change["text"].text());
            }
        } catch (const RequestError& error) {
            m_documents.erase(document);
            throw RequestError{error.code, error.message + "; " + uri +
                                               " is forgotten until it is opened again"};
        }
    }

    json formatDocument(const Field& params, bool range) {
        const std::string& uri = params["textDocument"]["uri"].text();
        const auto document = m_documents.find(uri);
        if (document == m_documents.end())
            throw RequestError{InvalidParams, "the document " + uri + " is not open"};
        const std::string& text = document->second;
        std::vector<LineRange> lines;
        if (range) {
            const size_t begin = OffsetOf(text, params["range"]["start"].position());
            const size_t end = OffsetOf(text, params["range"]["end"].position());
            if (end < begin)
                throw RequestError{InvalidParams, "params.range ends before it begins"};
            // A range that ends where a line begins, as a selection of whole lines does, leaves
            // that line out.
            const bool endsAtLineStart = end > begin && text[end - 1] == '\n';
            lines.push_back({EngineLineAt(text, begin), EngineLineAt(text, end) - endsAtLineStart});
        }
        json edits = json::array();
        for (const TextEdit& edit : formattedEdits(uri, text, range ? &lines : nullptr))
            edits.push_back(
                {{"range", {{"start", PositionJson(edit.start)}, {"end", PositionJson(edit.end)}}},
                 {"newText", edit.newText}});
        return edits;
    }

    // The edits that format text, the document at uri, as lintaro-format formats that file:
    // with the options of its .lintaro or the per-user store, and none when a .lintaroignore
    // leaves it alone. Each request reads them afresh, so that a change to them applies at once.
    std::vector<TextEdit> formattedEdits(const std::string& uri, const std::string& text,
                                         const std::vector<LineRange>* lines) {
        const std::optional<std::string> path = FilePathOf(uri);
        const std::optional<fs::path> file =
            path ? std::optional<fs::path>(AbsoluteNormal(*path)) : std::nullopt;
        // A document without a file takes the options of the folder the server runs in.
        const fs::path folder = file ? file->parent_path() : AbsoluteNormal(".");
        ProjectSettings settings(m_options.fixed, m_options.assignments);
        std::vector<std::string> messages;
        const ProjectSettings::Resolved* resolved = settings.ForFolder(folder, messages);
        for (const std::string& message : messages)
            log(message);
        if (!resolved) throw RequestError{RequestFailed, messages.empty() ? "" : messages.back()};
        if (file) {
            IgnoreFiles ignoreFiles;
            const IgnoreFiles::Decision decision = ignoreFiles.Decide(*file, false);
            if (!decision.problem.empty()) log(decision.problem);
            if (decision.ignored) return {};
        }

        // JSON text is UTF-8, which always decodes; a byte-order mark and "\r\n" line ends come
        // back as lintaro-format writes them back to a file.
        const DecodedText decoded = DecodeText(text).value();
        std::u16string result;
        try {
            result = FormatSqlParts(decoded.text, m_options.mode, resolved->options, lines);
        } catch (const std::exception& error) {
            throw RequestError{RequestFailed,
                               std::string("the document cannot be formatted: ") + error.what()};
        }
        const bool addLineEnd = !lines && !result.empty() && result.back() != u'\n';
        const std::optional<std::string> formatted = EncodeText(result, decoded.format, addLineEnd);
        if (!formatted)
            throw RequestError{RequestFailed, "the result holds characters UTF-8 cannot encode"};
        return MinimalEdits(text, *formatted);
    }

    void respond(const json& id, json result) {
        send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
    }

    void respondError(const json& id, int code, const std::string& message) {
        send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
    }

    void send(const json& message) {
        if (m_outputFailed) return;
        const std::string body = message.dump(-1, ' ', false, json::error_handler_t::replace);
        if (const FileResult written = WriteMessage(m_files.output, body); !written.ok) {
            log("standard output: " + written.error);
            m_outputFailed = true;
        }
    }

    void log(const std::string& line) {
        WriteAllBytes(m_files.error, std::string(kProgram) + ": " + line + '\n');
    }

    const LanguageServerOptions& m_options;
    const StandardFiles m_files;
    State m_state = State::AwaitingInitialize;
    bool m_exit = false;
    bool m_outputFailed = false; // the client can no longer be answered
    std::unordered_map<std::string, std::string> m_documents; // the text of each open document
};

} // namespace

int RunLanguageServer(const LanguageServerOptions& options, const StandardFiles& files) {
#ifdef SIGPIPE
    // A client that goes away makes writing fail, which ends the server in order.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    return Server(options, files).run();
}

} // namespace lintaro
