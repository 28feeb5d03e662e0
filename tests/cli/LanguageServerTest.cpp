// lintaro-format --lsp driven over pipes as an editor drives it: the life of a session, formatting
// of documents and ranges as the command line formats them, the settings of each document, and
// input that no editor should send.
#include "CommandTesting.h"
#include "LspTesting.h"

#include <gtest/gtest.h>

#include <memory>

namespace lintaro::test {
namespace {

// Four statements on four lines; the second statement spans the second and third lines, so a range
// can touch part of one statement.
const std::string kScript = "select a from t;\n"
                            "select b\n"
                            "from u;\n"
                            "select c from v;\n";

// The body as it stands, with a right header.
std::string RawFrame(std::string_view body) {
    // The body goes out byte for byte under a correct Content-Length, which counts bytes, so
    // malformed JSON reaches the server as a well-framed message.
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

// LSP positions are zero-based; character is counted in the encoding the server announces, here
// UTF-16 code units.
json Position(size_t line, size_t character) {
    return {{"line", line}, {"character", character}};
}

// The helpers drive a running server over LSP, while run() from FormatCommandTest gives the
// command-line output that each result is compared with.
class LanguageServerTest : public FormatCommandTest {
protected:
    // "--lsp" goes first, so callers pass only the arguments a test varies; the server gets the
    // fixture's home, configuration and work folders.
    std::unique_ptr<ServerSession> start(std::vector<std::string> args = {}) {
        args.insert(args.begin(), "--lsp");
        return std::make_unique<ServerSession>(LINTARO_FORMAT_PATH, args, home(), configuration(),
                                               work());
    }

    static void open(ServerSession& server, const std::string& uri, const std::string& text) {
        // didOpen is a notification and gets no answer; every document is opened as version 1 with
        // language "sql".
        server.notify("textDocument/didOpen",
                      {{"textDocument",
                        {{"uri", uri}, {"languageId", "sql"}, {"version", 1}, {"text", text}}}});
    }

    static json formatting(ServerSession& server, const std::string& uri) {
        // tabSize and insertSpaces are required fields of LSP formatting options, so every request
        // sends the same fixed values.
        return server.request("textDocument/formatting",
                              {{"textDocument", {{"uri", uri}}},
                               {"options", {{"tabSize", 4}, {"insertSpaces", true}}}});
    }

    static json rangeFormatting(ServerSession& server, const std::string& uri, json start,
                                json end) {
        return server.request("textDocument/rangeFormatting",
                              {{"textDocument", {{"uri", uri}}},
                               {"range", {{"start", start}, {"end", end}}},
                               {"options", {{"tabSize", 4}, {"insertSpaces", true}}}});
    }

    // The document at path opened with text and formatted: text with the answer's edits.
    static std::string formatted(ServerSession& server, const fs::path& path,
                                 const std::string& text) {
        open(server, FileUri(path), text);
        const json answer = formatting(server, FileUri(path));
        EXPECT_TRUE(answer.contains("result")) << answer.dump();
        // When the answer is an error, value() falls back to a null json rather than throwing on
        // the missing key, and the EXPECT above reports the failure.
        return ApplyEdits(text, EditsOf(answer.value("result", json())));
    }

    // shutdown, then exit: the server ends with status 0, having sent no message unasked.
    static void end(ServerSession& server) {
        const json answer = server.request("shutdown", nullptr);
        EXPECT_TRUE(answer.contains("result") && answer["result"].is_null()) << answer.dump();
        // exit is sent as a bare notification with no id and no params, and no answer is awaited.
        server.send({{"jsonrpc", "2.0"}, {"method", "exit"}});
        EXPECT_EQ(server.finish(), 0) << server.errors();
        // Any message the server sent that no request consumed would show up here, so stray
        // notifications or answers fail the session.
        EXPECT_EQ(server.received(), std::vector<json>()) << server.errors();
    }
};

TEST_F(LanguageServerTest, InitializeTellsWhatTheServerDoes) {
    auto server = start();
    const json answer = server->initialize();
    const json& capabilities = answer["result"]["capabilities"];
    // Change kind 1 asks editors to send the full text on each change;
    // ChangesReplaceTheWholeTextOrARangeOfIt shows that ranged changes are accepted as well.
    EXPECT_EQ(capabilities["textDocumentSync"], json({{"openClose", true}, {"change", 1}}));
    EXPECT_EQ(capabilities["documentFormattingProvider"], true);
    EXPECT_EQ(capabilities["documentRangeFormattingProvider"], true);
    // PositionsCountUtf16CodeUnits checks that the columns in the edits really follow this
    // announced encoding.
    EXPECT_EQ(capabilities["positionEncoding"], "utf-16");
    EXPECT_EQ(answer["result"]["serverInfo"],
              json({{"name", "lintaro-format"}, {"version", LINTARO_VERSION}}));
    end(*server);
    // On top of what end() checks, a plain session must write nothing at all to standard error.
    EXPECT_EQ(server->errors(), "");
}

// Real files, whole: the edits give what lintaro-format prints for the file, line ends and
// non-ASCII text included; formatted again, the result needs no edit.
class CorpusDocuments : public LanguageServerTest,
                        public ::testing::WithParamInterface<const char*> {};

TEST_P(CorpusDocuments, AreFormattedAsTheCommandLineFormatsThem) {
    // Only the file name is kept, so the copy sits directly in the work folder whatever its place
    // in the corpus.
    const fs::path path = work() / fs::path(GetParam()).filename();
    write(path, ReadFile(fs::path(LINTARO_CORPUS_DIR) / GetParam()));
    const RunResult expected = run({path.string()});
    // A corpus file that the command line rejects fails here instead of showing up as a confusing
    // mismatch of texts.
    ASSERT_EQ(expected.status, 0) << expected.err;
    auto server = start();
    server->initialize();
    EXPECT_EQ(formatted(*server, path, read(path)), expected.out);

    // A change with no range replaces the whole text; this one holds the command line's output,
    // version 2 after the open's 1.
    server->notify("textDocument/didChange",
                   {{"textDocument", {{"uri", FileUri(path)}, {"version", 2}}},
                    {"contentChanges", {{{"text", expected.out}}}}});
    // An already formatted document yields an empty array of edits, not null, so formatting is
    // stable on its own output.
    EXPECT_EQ(formatting(*server, FileUri(path))["result"], json::array());
    end(*server);
}

INSTANTIATE_TEST_SUITE_P(LanguageServer, CorpusDocuments,
                         ::testing::Values("db-sample-schemas/human_resources/hr_code.sql",
                                           "logger/source_packages_logger.pkb", // CR LF
                                           "logger/source_gen_no_op.sql",       // CR LF, SQL*Plus
                                           // 1.2 MB, with non-ASCII text
                                           "db-sample-schemas/customer_orders/co_populate.sql"),
                         [](const auto& info) {
                             // For "hr_code.sql" the stem is "hr_code" and the test name "hrcode";
                             // the four stems here are distinct, as each name must be.
                             std::string name = fs::path(info.param).stem().string();
                             std::erase(name, '_');
                             return name;
                         });

struct RangeCase {
    const char* name;
    json start;
    json end;
    // A 1-based inclusive "first:last" pair, while the range positions above it are zero-based.
    const char* lines; // the --lines that format the same
};

void PrintTo(const RangeCase& row, std::ostream* out) {
    *out << row.name;
}

const RangeCase kRanges[] = {
    // name, range start, range end, --lines
    {"InsideOneLine", Position(2, 1), Position(2, 3), "3:3"},
    {"EndingWhereALineBeginsLeavesItOut", Position(1, 0), Position(3, 0), "2:3"},
    {"EmptyAtALinesStart", Position(3, 0), Position(3, 0), "4:4"},
    {"OverEveryLine", Position(0, 0), Position(4, 0), "1:4"},
    {"PastTheEnd", Position(3, 5), Position(40, 2), "4:4"},
};

class Ranges : public LanguageServerTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(Ranges, FormatTheStatementsTheyTouchAsLinesDoes) {
    const RangeCase& row = GetParam();
    write(file("script.sql"), kScript);
    // --lines formats the statements that touch those lines; the range request must produce the
    // same text.
    const RunResult expected = run({"--lines", row.lines, file("script.sql")});
    ASSERT_EQ(expected.status, 0) << expected.err;
    auto server = start();
    server->initialize();
    const std::string uri = FileUri(file("script.sql"));
    open(*server, uri, kScript);
    const json answer = rangeFormatting(*server, uri, row.start, row.end);
    // The edits apply to the text as it was opened, which is also the file that the command line
    // read.
    EXPECT_EQ(ApplyEdits(kScript, EditsOf(answer["result"])), expected.out) << answer.dump();
    end(*server);
}

INSTANTIATE_TEST_SUITE_P(LanguageServer, Ranges, ::testing::ValuesIn(kRanges),
                         [](const auto& info) { return std::string(info.param.name); });

// "é" is one UTF-16 code unit and two bytes, "😀" two code units and four bytes: an edit after
// them on their line begins at the column that UTF-16 counts.
TEST_F(LanguageServerTest, PositionsCountUtf16CodeUnits) {
    const std::string text = "-- caf\xC3\xA9 \xF0\x9F\x98\x80 prices\n"
                             "SELECT 'caf\xC3\xA9 \xF0\x9F\x98\x80' a, b FROM t;\n";
    write(file("prices.sql"), text);
    const RunResult expected = run({file("prices.sql")});
    ASSERT_EQ(expected.status, 0) << expected.err;
    auto server = start();
    server->initialize();
    const std::string uri = FileUri(file("prices.sql"));
    open(*server, uri, text);
    const std::vector<TextEdit> edits = EditsOf(formatting(*server, uri)["result"]);
    ASSERT_FALSE(edits.empty());
    // "SELECT 'café 😀' a" is 18 code units, 21 bytes and 17 characters.
    EXPECT_EQ(edits.front().start, (DocumentPosition{1, 18}));
    EXPECT_EQ(ApplyEdits(text, edits), expected.out);
    end(*server);
}

TEST_F(LanguageServerTest, ChangesReplaceTheWholeTextOrARangeOfIt) {
    auto server = start();
    server->initialize();
    const std::string uri = FileUri(file("changed.sql"));
    open(*server, uri, "select a from t;\n");
    server->notify("textDocument/didChange",
                   {{"textDocument", {{"uri", uri}, {"version", 2}}},
                    {"contentChanges", {{{"text", "select b from u;\n"}}}}});
    // "b" replaced, then a column added after it: each change applies to the text before it.
    server->notify(
        "textDocument/didChange",
        {{"textDocument", {{"uri", uri}, {"version", 3}}},
         {"contentChanges",
          {{{"range", {{"start", Position(0, 7)}, {"end", Position(0, 8)}}}, {"text", "x"}},
           {{"range", {{"start", Position(0, 8)}, {"end", Position(0, 8)}}}, {"text", ", y"}}}}});
    // "-" makes the command line read the text from standard input, here the text the server
    // should now hold.
    const RunResult expected = run({"-"}, "select x, y from u;\n");
    EXPECT_EQ(ApplyEdits("select x, y from u;\n", EditsOf(formatting(*server, uri)["result"])),
              expected.out);

    // A change that cannot be applied leaves no document to format with a guessed text.
    server->notify(
        "textDocument/didChange",
        {{"textDocument", {{"uri", uri}, {"version", 4}}},
         {"contentChanges",
          {{{"range", {{"start", Position(0, 5)}, {"end", Position(0, 2)}}}, {"text", "x"}}}}});
    // -32602 is the same invalid-params code that a document never opened gets, since the server
    // drops the text rather than keep a wrong one.
    EXPECT_EQ(formatting(*server, uri)["error"]["code"], -32602);
    // The server logs on standard error, with the word "forgotten", that it dropped the document.
    EXPECT_NE(server->errors().find("forgotten"), std::string::npos) << server->errors();
    end(*server);
}

TEST_F(LanguageServerTest, DocumentsNotOpenCannotBeFormatted) {
    auto server = start();
    server->initialize();
    const std::string uri = FileUri(file("never.sql"));
    json answer = formatting(*server, uri);
    EXPECT_EQ(answer["error"]["code"], -32602);
    // The error message must name the URI, so an editor's log shows which document was refused.
    EXPECT_NE(answer["error"]["message"].get<std::string>().find(uri), std::string::npos);

    open(*server, uri, kScript);
    // After didClose the text is gone, and a range request fails just as a whole-document one
    // does.
    server->notify("textDocument/didClose", {{"textDocument", {{"uri", uri}}}});
    answer = rangeFormatting(*server, uri, Position(0, 0), Position(1, 0));
    EXPECT_EQ(answer["error"]["code"], -32602);
    end(*server);
}

TEST_F(LanguageServerTest, UnknownMethodsAreRefusedAndUnknownNotificationsPassedOver) {
    auto server = start();
    server->initialize();
    const json answer = server->request("textDocument/hover", {{"position", Position(0, 0)}});
    // -32601 is the JSON-RPC code for an unknown method; the three notifications that follow get
    // no answer, which end() checks.
    EXPECT_EQ(answer["error"]["code"], -32601);
    server->notify("$/cancelRequest", {{"id", 1}});
    server->notify("lintaro/unheardOf", json::object());
    server->notify("workspace/didChangeConfiguration", {{"settings", nullptr}});
    end(*server);
}

TEST_F(LanguageServerTest, RequestsWaitForInitializeAndEndWithShutdown) {
    auto server = start();
    const std::string uri = FileUri(file("early.sql"));
    // Sent before initialize, the didOpen is dropped, so after initialize the document is still
    // unknown and gets -32602.
    open(*server, uri, kScript); // before initialize: dropped
    // -32002 is the LSP code for a request that comes before initialize.
    EXPECT_EQ(formatting(*server, uri)["error"]["code"], -32002);
    server->initialize();
    EXPECT_EQ(formatting(*server, uri)["error"]["code"], -32602);
    // A second initialize is refused as an invalid request (-32600), and so is every request after
    // shutdown.
    EXPECT_EQ(server->initialize()["error"]["code"], -32600);
    EXPECT_EQ(server->request("shutdown", nullptr)["result"], nullptr);
    EXPECT_EQ(formatting(*server, uri)["error"]["code"], -32600);
    server->send({{"jsonrpc", "2.0"}, {"method", "exit"}});
    // Exit after shutdown gives status 0, the same as in end(), even after the refused requests.
    EXPECT_EQ(server->finish(), 0) << server->errors();
}

struct EndCase {
    const char* name;
    // Raw bytes, not whole messages, so a row can cut a header or body short.
    std::string bytes; // after initialize
    int status;
    const char* message; // part of standard error
};

void PrintTo(const EndCase& row, std::ostream* out) {
    *out << row.name;
}

// In the last row, "{\"jsonrpc\":" is 11 bytes where the header promised 50; exit without shutdown
// gives status 1 even though the input is well formed.
const EndCase kEnds[] = {
    // name, bytes after initialize, exit status, part of standard error
    {"ExitAfterShutdown",
     Frame({{"jsonrpc", "2.0"}, {"id", 50}, {"method", "shutdown"}}) +
         Frame({{"jsonrpc", "2.0"}, {"method", "exit"}}),
     0, ""},
    {"ExitWithoutShutdown", Frame({{"jsonrpc", "2.0"}, {"method", "exit"}}), 1, ""},
    {"InputEndsWithoutExit", "", 1, "ended without shutdown and exit"},
    {"InputEndsInsideAHeader", "Content-Len", 1, "ended inside a message header"},
    {"InputEndsInsideABody", "Content-Length: 50\r\n\r\n{\"jsonrpc\":", 1,
     "ended after 11 of the 50 bytes of a message body"},
};

class Ends : public LanguageServerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(Ends, GiveTheExitStatusOfHowTheSessionEnded) {
    auto server = start();
    server->initialize();
    // sendBytes writes the row's bytes as given, without framing them.
    server->sendBytes(GetParam().bytes);
    EXPECT_EQ(server->finish(), GetParam().status) << server->errors();
    // An empty message is found in any text, so those rows check only the exit status.
    EXPECT_NE(server->errors().find(GetParam().message), std::string::npos) << server->errors();
}

INSTANTIATE_TEST_SUITE_P(LanguageServer, Ends, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadInputCase {
    const char* name;
    std::string bytes;
    // Each answer is reduced to its id and error code by ErrorAnswer, in the order the server sent
    // them.
    std::vector<json> answers; // what the server answers them with
};

void PrintTo(const BadInputCase& row, std::ostream* out) {
    *out << row.name;
}

// Only id and code are pinned; the loop in the test checks only that the message is a string.
json ErrorAnswer(json id, int code) {
    return {{"id", id}, {"code", code}};
}

// Opened in each BadInput test, and named in NegativeLine, so that row fails on its line number
// rather than on an unknown document.
const std::string kOpenUri = "file:///nowhere/open.sql";

// -32700 is a parse error, -32600 an invalid request and -32602 invalid params; the id is null
// when none could be read, and an answer to a request the server never sent gets no reply.
const BadInputCase kBadInput[] = {
    // name, bytes, the answers that the test compares by id and error code
    {"NotJson", RawFrame("{oops"), {ErrorAnswer(nullptr, -32700)}},
    {"NotAnObject", RawFrame("[1, 2]"), {ErrorAnswer(nullptr, -32600)}},
    {"WithoutJsonRpcVersion",
     RawFrame(R"({"id": 7, "method": "shutdown"})"),
     {ErrorAnswer(7, -32600)}},
    {"IdNeitherStringNorNumber",
     RawFrame(R"({"jsonrpc": "2.0", "id": [1], "method": "shutdown"})"),
     {ErrorAnswer(nullptr, -32600)}},
    {"ParamsNeitherObjectNorArray",
     RawFrame(R"({"jsonrpc": "2.0", "id": 8, "method": "textDocument/formatting", "params": 5})"),
     {ErrorAnswer(8, -32600)}},
    {"ParamsWithoutTheDocument",
     RawFrame(R"({"jsonrpc": "2.0", "id": "a", "method": "textDocument/formatting",
                  "params": {}})"),
     {ErrorAnswer("a", -32602)}},
    {"UriNotAString",
     RawFrame(R"({"jsonrpc": "2.0", "id": 9, "method": "textDocument/formatting",
                  "params": {"textDocument": {"uri": 5}}})"),
     {ErrorAnswer(9, -32602)}},
    {"NegativeLine",
     RawFrame(R"({"jsonrpc": "2.0", "id": 10, "method": "textDocument/rangeFormatting",
                  "params": {"textDocument": {"uri": "file:///nowhere/open.sql"},
                             "range": {"start": {"line": -1, "character": 0},
                                       "end": {"line": 1, "character": 0}}}})"),
     {ErrorAnswer(10, -32602)}},
    {"AnswerToNothingAsked", RawFrame(R"({"jsonrpc": "2.0", "id": 3, "result": null})"), {}},
    {"HeaderWithoutContentLength",
     "Content-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n{}",
     {ErrorAnswer(nullptr, -32700)}},
    {"ContentLengthNotANumber", "Content-Length: ten\r\n\r\n{}", {ErrorAnswer(nullptr, -32700)}},
    {"ContentLengthAboveOneGiB",
     "Content-Length: 99999999999\r\n\r\n{}",
     {ErrorAnswer(nullptr, -32700)}},
    {"HeaderLineWithoutColon", "Content-Length 2\r\n\r\n{}", {ErrorAnswer(nullptr, -32700)}},
    // The next message comes before the bytes promised: it is read at once.
    {"BodyCutShort",
     "Content-Length: 5000\r\n\r\n{\"jsonrpc\": \"2.0\", \"id\": 11, \"method\": ",
     {ErrorAnswer(nullptr, -32700)}},
    // The rest of the body before the next header is a second fault.
    {"BodyLongerThanItsLength",
     "Content-Length: 10\r\n\r\n{\"jsonrpc\": \"2.0\", \"method\": \"exit\"}",
     {ErrorAnswer(nullptr, -32700), ErrorAnswer(nullptr, -32700)}},
};

class BadInput : public LanguageServerTest, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(BadInput, IsAnsweredAndTheServerGoesOn) {
    auto server = start();
    server->initialize();
    // Opened before the bad bytes, so the formatting request after them shows that the server kept
    // its documents and went on.
    open(*server, kOpenUri, "select a from t;\n");
    server->sendBytes(GetParam().bytes);
    const json answer = formatting(*server, kOpenUri);
    EXPECT_EQ(ApplyEdits("select a from t;\n", EditsOf(answer["result"])), "SELECT a\n  FROM t;\n");
    std::vector<json> answers;
    // With the formatting answer consumed, what remains are the error answers to the row's bytes.
    for (const json& message : server->received()) {
        EXPECT_EQ(message["jsonrpc"], "2.0");
        EXPECT_TRUE(message["error"]["message"].is_string()) << message.dump();
        answers.push_back(ErrorAnswer(message["id"], message["error"]["code"]));
    }
    EXPECT_EQ(answers, GetParam().answers) << server->errors();
    // The checked error answers are cleared so that end(), which requires no unasked message, does
    // not count them.
    server->received().clear();
    end(*server);
}

INSTANTIATE_TEST_SUITE_P(LanguageServer, BadInput, ::testing::ValuesIn(kBadInput),
                         [](const auto& info) { return std::string(info.param.name); });

// Each document takes the options of the nearest .lintaro above it, else those of the per-user
// store, read again for each request; what a .lintaroignore lists stays as it is.
TEST_F(LanguageServerTest, EachDocumentHasTheSettingsOfItsFile) {
    const std::string text = "select a from t;\n";
    // A folder whose name the document's URI percent-encodes.
    const fs::path project = work() / "my sql \xC3\xA9";
    write(project / ".lintaro", "[Options]\nCCapitalisation\\m_nKeywords=1\n");
    write(project / ".lintaroignore", "generated.sql\n");
    write(storeFile(), "[Options]\nCGeneral\\m_sStr=Str\nCCapitalisation\\m_nKeywords=2\n");
    auto server = start();
    server->initialize();
    // sub/a.sql has no .lintaro of its own; the nearest one above it, in the project, is the one
    // that applies.
    EXPECT_EQ(formatted(*server, project / "sub" / "a.sql", text), "select a\n  from t;\n");
    // No .lintaro above: the store's options, as the command line takes them.
    const RunResult stored = run({"--stdin-filename", file("elsewhere/b.sql")}, text);
    EXPECT_TRUE(stored.out.starts_with("Select")) << stored.out;
    EXPECT_EQ(formatted(*server, work() / "elsewhere" / "b.sql", text), stored.out);
    // generated.sql is listed in the project's .lintaroignore, so the server sends no edits and
    // the text stays as it is.
    EXPECT_EQ(formatted(*server, project / "generated.sql", text), text);

    // A .lintaro changed applies at the next request, with or without a change of configuration.
    const std::string uri = FileUri(project / "sub" / "a.sql");
    // Rewritten with no notification at all, the file is still read again at the next request.
    write(project / ".lintaro", "[Options]\nCCapitalisation\\m_nKeywords=0\n");
    EXPECT_EQ(ApplyEdits(text, EditsOf(formatting(*server, uri)["result"])),
              "SELECT a\n  FROM t;\n");
    write(project / ".lintaro", "[Options]\nCCapitalisation\\m_nKeywords=1\n");
    // Writing back and also notifying must give the new settings as well, so the notification
    // leaves the reread intact.
    server->notify("workspace/didChangeConfiguration", {{"settings", json::object()}});
    EXPECT_EQ(ApplyEdits(text, EditsOf(formatting(*server, uri)["result"])),
              "select a\n  from t;\n");

    // A .lintaro that cannot be read fails the request, and says why.
    fs::create_directories(project / "loop");
    // The link's target ".lintaro" is relative to its own folder, so it points to itself and
    // cannot be opened; it is the nearest .lintaro above loop/d.sql.
    fs::create_symlink(".lintaro", project / "loop" / ".lintaro");
    const std::string unreadable = FileUri(project / "loop" / "d.sql");
    open(*server, unreadable, text);
    const json answer = formatting(*server, unreadable);
    // -32803 is the LSP code for a request that failed.
    EXPECT_EQ(answer["error"]["code"], -32803);
    EXPECT_NE(answer["error"]["message"].get<std::string>().find(".lintaro"), std::string::npos);
    end(*server);
}

// -c, --set, --defaults and --settings apply to every document, as on the command line.
TEST_F(LanguageServerTest, CommandLineOptionsApplyToEveryDocument) {
    // The double space tells the rows apart: only the -c row keeps it.
    const std::string text = "select a  from t;\n";
    write(file("lower.ini"), "[Options]\nCCapitalisation\\m_nKeywords=1\n");
    // Every row's options have to override this .lintaro in the folder of the document.
    write(work() / ".lintaro", "[Options]\nCCapitalisation\\m_nKeywords=2\n");
    struct Row {
        std::vector<std::string> args;
        std::string result;
    };
    const Row rows[] = {
        {{"-s", "CCapitalisation.m_nKeywords=1"}, "select a\n  from t;\n"},
        {{"-c"}, "Select a  From t;\n"},
        {{"--defaults"}, "SELECT a\n  FROM t;\n"},
        {{"--settings", file("lower.ini")}, "select a\n  from t;\n"},
    };
    for (const Row& row : rows) {
        // SCOPED_TRACE names the row in failures, since one test runs a separate server for each
        // row.
        SCOPED_TRACE(row.args.front());
        // Options are fixed when the process starts, so each row needs a server of its own.
        auto server = start(row.args);
        server->initialize();
        EXPECT_EQ(formatted(*server, work() / "a.sql", text), row.result);
        end(*server);
    }
}

struct ServerArgumentsCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

void PrintTo(const ServerArgumentsCase& row, std::ostream* out) {
    *out << row.name;
}

const ServerArgumentsCase kServerArguments[] = {
    // name, arguments, part of the message
    {"AFile", {"--lsp", "a.sql"}, "--lsp takes no FILE"},
    {"Check", {"--lsp", "--check"}, "--lsp and --check exclude each other"},
    {"Lines", {"--lines", "1:2", "--lsp"}, "--lsp and --lines exclude each other"},
    {"Jobs", {"--lsp", "-j", "2"}, "--lsp and --jobs exclude each other"},
    {"StdinFilename", {"--lsp", "--stdin-filename", "a.sql"}, "--lsp and --stdin-filename"},
};

class ServerArguments : public LanguageServerTest,
                        public ::testing::WithParamInterface<ServerArgumentsCase> {};

TEST_P(ServerArguments, ThatMeanNothingToTheServerAreAUsageError) {
    const RunResult result = run(GetParam().args);
    // Status 2 marks a usage error, and standard output must stay empty because no session starts.
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(LanguageServer, ServerArguments, ::testing::ValuesIn(kServerArguments),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lintaro::test
