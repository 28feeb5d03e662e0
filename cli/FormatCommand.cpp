// lintaro-format: argument parsing, option assembly and formatting of each input.
#include "FormatCommand.h"

#include "Usage.h"

#include "FolderWalk.h"
#include "IgnoreFile.h"
#include "LanguageServer.h"
#include "ProjectSettings.h"
#include "Settings.h"
#include "UnifiedDiff.h"

#include "engine/FormatParts.h"
#include "platform/FileBytes.h"
#include "platform/PathText.h"
#include "platform/ProcessorCount.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <thread>

namespace lintaro {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kProgram = "lintaro-format";
constexpr std::string_view kStandardInput = "-";

enum ExitStatus : int { Done = 0, Differs = 1, Failed = 2 };

// Text for one of the run's open files, gathered and written in large pieces. Written through
// the system directly: the C++ stream library's start-up alone would cost a short run a good
// part of its time.
class Writer {
public:
    explicit Writer(int fd) : m_fd(fd) {}
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    Writer& operator<<(std::string_view text) {
        if (m_pending.size() + text.size() < kPieceSize) {
            m_pending.append(text);
            return *this;
        }
        // A large piece, such as a whole result, goes out as it is, without a copy.
        flush();
        if (text.size() < kPieceSize)
            m_pending.append(text);
        else
            record(WriteAllBytes(m_fd, text));
        return *this;
    }
    Writer& operator<<(char c) { return *this << std::string_view(&c, 1); }
    // Writes what was gathered; false once any write failed.
    bool flush() {
        if (!m_pending.empty()) record(WriteAllBytes(m_fd, m_pending));
        m_pending.clear();
        return m_failure.empty();
    }
    // Why the first write that failed did, e.g. "No space left on device".
    const std::string& failure() const { return m_failure; }

private:
    void record(const FileResult& written) {
        if (!written.ok && m_failure.empty()) m_failure = written.error;
    }

    static constexpr size_t kPieceSize = 64 * 1024;
    int m_fd;
    std::string m_pending;
    std::string m_failure; // empty while every write succeeded
};

struct CommandLine {
    bool capitalise = false;
    bool defaults = false;
    bool inPlace = false;
    bool check = false;
    bool diff = false;
    bool listOptions = false;
    bool printSettings = false;
    bool lsp = false;
    bool help = false;
    bool version = false;
    std::optional<std::string> settingsFile;
    std::optional<std::string> stdinFilename;
    std::optional<std::string> printSettingsFile;
    std::vector<std::string> assignments; // each --set, in the order given
    std::vector<LineRange> lines;         // each --lines
    std::vector<std::string> extensions;  // each --ext
    unsigned jobs = 0;                    // 0: one per processor
    std::vector<std::string> files;
};

enum class OptionId {
    Capitalise,
    Set,
    Defaults,
    Settings,
    StdinFilename,
    PrintSettings,
    Lines,
    InPlace,
    Check,
    Diff,
    Ext,
    Jobs,
    ListOptions,
    Lsp,
    Help,
    Version
};

// An optional value comes only in the same word: "--print-settings=FILE".
enum class Takes { Nothing, Value, OptionalValue };

struct CommandOption {
    OptionId id;
    char shortName; // 0 when the option has only its long name
    std::string_view longName;
    Takes takes;
};

constexpr CommandOption kCommandOptions[] = {
    {OptionId::Capitalise, 'c', "capitalise", Takes::Nothing},
    {OptionId::Set, 's', "set", Takes::Value},
    {OptionId::Defaults, 0, "defaults", Takes::Nothing},
    {OptionId::Settings, 0, "settings", Takes::Value},
    {OptionId::StdinFilename, 0, "stdin-filename", Takes::Value},
    {OptionId::PrintSettings, 0, "print-settings", Takes::OptionalValue},
    {OptionId::Lines, 0, "lines", Takes::Value},
    {OptionId::InPlace, 'i', "in-place", Takes::Nothing},
    {OptionId::Check, 0, "check", Takes::Nothing},
    {OptionId::Diff, 0, "diff", Takes::Nothing},
    {OptionId::Ext, 0, "ext", Takes::Value},
    {OptionId::Jobs, 'j', "jobs", Takes::Value},
    {OptionId::ListOptions, 0, "list-options", Takes::Nothing},
    {OptionId::Lsp, 0, "lsp", Takes::Nothing},
    {OptionId::Help, 'h', "help", Takes::Nothing},
    {OptionId::Version, 0, "version", Takes::Nothing},
};

// A whole number from 1 to max, digits only.
std::optional<size_t> ParseCount(std::string_view text, size_t max) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    size_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<size_t>(c - '0');
    }
    if (value < 1 || value > max) return std::nullopt;
    return value;
}

// Stores the option; returns why its value cannot be taken, else an empty text.
std::string Record(OptionId id, std::string value, CommandLine& line) {
    switch (id) {
    case OptionId::Capitalise:
        line.capitalise = true;
        break;
    case OptionId::Set:
        line.assignments.push_back(std::move(value));
        break;
    case OptionId::Defaults:
        line.defaults = true;
        break;
    case OptionId::Settings:
        line.settingsFile = std::move(value);
        break;
    case OptionId::StdinFilename:
        if (value.empty()) return "--stdin-filename needs a path";
        line.stdinFilename = std::move(value);
        break;
    case OptionId::PrintSettings:
        line.printSettings = true;
        if (!value.empty()) line.printSettingsFile = std::move(value);
        break;
    case OptionId::Lines: {
        constexpr size_t kMaxLine = 999999999;
        const size_t colon = value.find(':');
        const std::optional<size_t> first =
            ParseCount(std::string_view(value).substr(0, colon), kMaxLine);
        const std::optional<size_t> last =
            colon == std::string::npos
                ? std::nullopt
                : ParseCount(std::string_view(value).substr(colon + 1), kMaxLine);
        if (!first || !last || *last < *first)
            return "--lines " + value +
                   ": expected A:B, line numbers from 1 with A not above B, e.g. 3:7";
        line.lines.push_back({*first, *last});
        break;
    }
    case OptionId::InPlace:
        line.inPlace = true;
        break;
    case OptionId::Check:
        line.check = true;
        break;
    case OptionId::Diff:
        line.diff = true;
        break;
    case OptionId::Ext:
        if (value.empty() || value == "." || value.find('/') != std::string::npos)
            return "--ext " + value + ": expected a file name ending such as sqp or .ddl";
        line.extensions.push_back(std::move(value));
        break;
    case OptionId::Jobs: {
        constexpr size_t kMaxJobs = 1024;
        const std::optional<size_t> jobs = ParseCount(value, kMaxJobs);
        if (!jobs)
            return "--jobs " + value + ": expected a whole number from 1 to " +
                   std::to_string(kMaxJobs);
        line.jobs = static_cast<unsigned>(*jobs);
        break;
    }
    case OptionId::ListOptions:
        line.listOptions = true;
        break;
    case OptionId::Lsp:
        line.lsp = true;
        break;
    case OptionId::Help:
        line.help = true;
        break;
    case OptionId::Version:
        line.version = true;
        break;
    }
    return {};
}

// GNU style: options anywhere, "--name=value" or "--name value", short options bundled ("-ci")
// with a value in the same word or the next ("-sX=1", "-s X=1"), "--" ends the options and "-"
// is standard input. Returns the reason when the arguments make no sense, else an empty text.
std::string ParseArguments(const std::vector<std::string>& args, CommandLine& line) {
    bool onlyFiles = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (onlyFiles || arg == kStandardInput || !arg.starts_with('-')) {
            line.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyFiles = true;
            continue;
        }
        if (arg.starts_with("--")) {
            const size_t equals = arg.find('=');
            const std::string_view name = std::string_view(arg).substr(2, equals - 2);
            const auto option = std::ranges::find(kCommandOptions, name, &CommandOption::longName);
            if (option == std::end(kCommandOptions)) return "unknown option \"" + arg + "\"";
            std::string value;
            if (option->takes != Takes::Nothing && equals != std::string::npos)
                value = arg.substr(equals + 1);
            else if (option->takes == Takes::Value && i + 1 < args.size())
                value = args[++i];
            else if (option->takes == Takes::Value)
                return "option \"--" + std::string(name) + "\" needs a value";
            else if (equals != std::string::npos)
                return "option \"--" + std::string(name) + "\" takes no value";
            if (std::string error = Record(option->id, std::move(value), line); !error.empty())
                return error;
            continue;
        }
        for (size_t k = 1; k < arg.size(); ++k) {
            const auto option =
                std::ranges::find(kCommandOptions, arg[k], &CommandOption::shortName);
            if (option == std::end(kCommandOptions))
                return "unknown option \"-" + std::string(1, arg[k]) + "\"";
            std::string value;
            if (option->takes == Takes::Value && k + 1 < arg.size())
                value = arg.substr(k + 1);
            else if (option->takes == Takes::Value && i + 1 < args.size())
                value = args[++i];
            else if (option->takes == Takes::Value)
                return "option \"-" + std::string(1, arg[k]) + "\" needs a value";
            if (std::string error = Record(option->id, std::move(value), line); !error.empty())
                return error;
            if (option->takes == Takes::Value) break;
        }
    }
    auto excluded = [](std::string_view a, std::string_view b) {
        return std::string(a) + " and " + std::string(b) + " exclude each other";
    };
    if (line.check && line.inPlace) return excluded("--check", "--in-place");
    if (line.diff && line.inPlace) return excluded("--diff", "--in-place");
    if (line.diff && line.check) return excluded("--diff", "--check");
    if (line.defaults && line.settingsFile) return excluded("--defaults", "--settings");
    if (line.lsp) {
        // The editor sends the documents, their names and their ranges.
        if (!line.files.empty()) return "--lsp takes no FILE: the editor sends the documents";
        const std::pair<bool, std::string_view> others[] = {
            {line.inPlace, "--in-place"},
            {line.check, "--check"},
            {line.diff, "--diff"},
            {!line.lines.empty(), "--lines"},
            {line.stdinFilename.has_value(), "--stdin-filename"},
            {line.printSettings, "--print-settings"},
            {line.listOptions, "--list-options"},
            {!line.extensions.empty(), "--ext"},
            {line.jobs != 0, "--jobs"},
        };
        for (const auto& [given, name] : others)
            if (given) return excluded("--lsp", name);
    }
    if (line.printSettings &&
        (line.files.size() > 1 || (line.files.size() == 1 && line.printSettingsFile)))
        return "--print-settings takes one FILE";
    // Standard input has no file to rewrite; --check reads it and names it "-".
    if (line.inPlace && (line.files.empty() || std::ranges::count(line.files, kStandardInput)))
        return "--in-place rewrites files: standard input cannot be rewritten";
    if (!line.lines.empty() && line.files.size() > 1)
        return "--lines formats part of one input, not of " + std::to_string(line.files.size());
    return {};
}

// One input of a run, with what was found out about it before formatting.
struct Input {
    std::string path;      // as given or found; "-" for standard input; empty for a message only
    std::string name;      // in messages
    std::string shownName; // in --check's list and --diff's headers
    const ProjectSettings::Resolved* settings = nullptr; // null: not to be formatted
    bool ignored = false; // standard input named as a file that the ignore files leave alone
    std::string messages; // lines that come before its own, e.g. its settings file's problems
    int status = Done;
    std::string standardInput; // what standard input held, for the input that reads it
};

// What formatting one input gave: its output, its messages and its exit status.
struct Outcome {
    std::string out;
    std::string err;
    int status = Done;
};

class Run {
public:
    explicit Run(const CommandLine& line) : m_line(line) {}

    Outcome format(Input& input) {
        Outcome outcome;
        outcome.err = input.messages;
        outcome.status = input.status;
        if (input.settings) formatOne(input, outcome);
        return outcome;
    }

private:
    void formatOne(Input& input, Outcome& outcome) {
        auto fail = [&](const std::string& reason) {
            outcome.err += std::string(kProgram) + ": " + input.name + ": " + reason + '\n';
            outcome.status = Failed;
        };
        const bool standardInput = input.path == kStandardInput;
        std::string bytes;
        if (standardInput) {
            bytes = std::move(input.standardInput);
        } else if (const FileResult read = ReadFileBytes(input.path, bytes); !read.ok) {
            return fail(read.error);
        }
        const bool rewrite = m_line.check || m_line.inPlace || m_line.diff;
        if (input.ignored) {
            if (!rewrite) outcome.out = std::move(bytes);
            return;
        }
        std::optional<DecodedText> decoded = DecodeText(bytes);
        if (!decoded) return fail("UTF-16 text with an odd number of bytes");
        const TextFileFormat format = decoded->format;
        // Printing needs the file's bytes no more: their memory can go before the run.
        if (!rewrite) std::string().swap(bytes);

        // The engine's tokens are gone when it returns: their memory is free for the encoding.
        std::u16string result;
        try {
            const FormatMode mode = m_line.capitalise ? FormatMode::Capitalise : FormatMode::Format;
            result = FormatSqlParts(decoded->text, mode, input.settings->options,
                                    m_line.lines.empty() ? nullptr : &m_line.lines);
        } catch (const std::exception& error) {
            return fail(std::string("cannot be formatted: ") + error.what());
        }
        std::u16string().swap(decoded->text);
        // With line ranges every byte outside them stays, the end of the file included.
        const bool addLineEnd = m_line.lines.empty() && !result.empty() && result.back() != u'\n';

        // Printed or written back, the result takes the input's own encoding, mark and line ends.
        std::optional<std::string> encoded = EncodeText(result, format, addLineEnd);
        if (!encoded)
            return fail("the result holds characters that " +
                        std::string(EncodingName(format.encoding)) + " cannot encode");
        if (!rewrite) {
            outcome.out = std::move(*encoded);
            return;
        }
        if (*encoded == bytes) return;
        if (m_line.inPlace) {
            if (const FileResult written = ReplaceFileBytes(input.path, *encoded); !written.ok)
                fail(written.error);
            return;
        }
        outcome.status = std::max<int>(outcome.status, Differs);
        outcome.out =
            m_line.check ? input.shownName + '\n' : UnifiedDiff(bytes, *encoded, input.shownName);
    }

    const CommandLine& m_line;
};

// Formats each input, jobs at a time, and hands each outcome to emit in the order of the inputs,
// as soon as it and those before it are done. Inputs are taken up only a little ahead of the
// ones handed on, so that the outcomes waiting never hold more than a few results.
template <typename Emit>
void FormatInOrder(Run& run, std::vector<Input>& inputs, unsigned jobs, Emit&& emit) {
    const size_t count = inputs.size();
    if (jobs <= 1 || count <= 1) {
        for (Input& input : inputs)
            emit(run.format(input));
        return;
    }
    const size_t ahead = size_t{jobs} * 4;
    std::vector<std::optional<Outcome>> outcomes(count);
    std::mutex mutex;
    std::condition_variable done, room;
    size_t next = 0;    // the next input to take up
    size_t emitted = 0; // the inputs handed on
    auto work = [&] {
        for (;;) {
            size_t index;
            {
                std::unique_lock lock(mutex);
                room.wait(lock, [&] { return next == count || next < emitted + ahead; });
                if (next == count) return;
                index = next++;
            }
            Outcome outcome = run.format(inputs[index]);
            {
                std::lock_guard lock(mutex);
                outcomes[index] = std::move(outcome);
            }
            done.notify_one();
        }
    };
    std::vector<std::jthread> workers;
    for (size_t k = 0; k < std::min<size_t>(jobs, count); ++k)
        workers.emplace_back(work);
    for (size_t index = 0; index < count; ++index) {
        Outcome outcome;
        {
            std::unique_lock lock(mutex);
            done.wait(lock, [&] { return outcomes[index].has_value(); });
            outcome = std::move(*outcomes[index]);
            outcomes[index].reset();
            emitted = index + 1;
        }
        room.notify_all();
        emit(outcome);
    }
}

std::string MessageLines(const std::vector<std::string>& messages) {
    std::string text;
    for (const std::string& message : messages)
        text += std::string(kProgram) + ": " + message + '\n';
    return text;
}

// The path in --diff's headers: relative to the current folder.
std::string DiffPath(const std::string& path) {
    const fs::path relative =
        AbsoluteNormal(PathOf(path)).lexically_relative(AbsoluteNormal("."));
    return relative.empty() ? path : GenericTextOf(relative);
}

// The inputs that the arguments stand for, in order: standard input, files, and the SQL files
// under folders; what the ignore files leave alone is left out.
class InputList {
public:
    InputList(const CommandLine& line, ProjectSettings& settings)
        : m_line(line), m_settings(settings), m_names(line.extensions) {}

    std::vector<Input> build() {
        std::vector<std::string> files = m_line.files;
        if (files.empty()) files.emplace_back(kStandardInput);
        for (const std::string& file : files) {
            std::error_code error;
            if (file != kStandardInput && fs::is_directory(PathOf(file), error)) {
                std::vector<std::string> found, problems;
                WalkFolder(file, m_names, m_ignoreFiles, found, problems);
                for (const std::string& problem : problems)
                    messageOnly(problem);
                for (const std::string& path : found)
                    add(path, path);
            } else if (file == kStandardInput) {
                addStandardInput();
            } else {
                const IgnoreFiles::Decision decision =
                    m_ignoreFiles.Decide(AbsoluteNormal(PathOf(file)), false);
                if (!decision.problem.empty()) messageOnly(decision.problem);
                if (!decision.ignored) add(file, file);
            }
        }
        return std::move(m_inputs);
    }

private:
    void messageOnly(const std::string& problem) {
        Input input;
        input.messages = MessageLines({problem});
        input.status = Failed;
        m_inputs.push_back(std::move(input));
    }

    void addStandardInput() {
        Input input;
        input.path = kStandardInput;
        input.name = m_line.stdinFilename.value_or("standard input");
        input.shownName = m_line.stdinFilename ? (m_line.diff ? DiffPath(*m_line.stdinFilename)
                                                              : *m_line.stdinFilename)
                                               : std::string(kStandardInput);
        const fs::path folder = m_line.stdinFilename
                                    ? AbsoluteNormal(PathOf(*m_line.stdinFilename)).parent_path()
                                    : AbsoluteNormal(".");
        if (m_line.stdinFilename) {
            const IgnoreFiles::Decision decision =
                m_ignoreFiles.Decide(AbsoluteNormal(PathOf(*m_line.stdinFilename)), false);
            input.ignored = decision.ignored;
            if (!decision.problem.empty()) input.messages += MessageLines({decision.problem});
        }
        resolve(input, folder);
    }

    void add(const std::string& path, const std::string& name) {
        // A file met twice would be rewritten twice at once, or named twice.
        const bool rewrite = m_line.inPlace || m_line.check || m_line.diff;
        if (rewrite && !m_seen.insert(AbsoluteNormal(PathOf(path))).second) return;
        Input input;
        input.path = path;
        input.name = name;
        input.shownName = m_line.diff ? DiffPath(path) : path;
        resolve(input, AbsoluteNormal(PathOf(path)).parent_path());
    }

    void resolve(Input& input, const fs::path& folder) {
        std::vector<std::string> messages;
        input.settings = m_settings.ForFolder(folder, messages);
        input.messages += MessageLines(messages);
        if (!input.settings) input.status = Failed;
        m_inputs.push_back(std::move(input));
    }

    const CommandLine& m_line;
    ProjectSettings& m_settings;
    SqlFileNames m_names;
    IgnoreFiles m_ignoreFiles;
    std::set<fs::path> m_seen;
    std::vector<Input> m_inputs;
};

// --print-settings: the options that apply to the file or folder, as a settings file.
int PrintSettings(const CommandLine& line, ProjectSettings& settings, Writer& out, Writer& err) {
    std::optional<std::string> target = line.printSettingsFile;
    if (!target && !line.files.empty() && line.files.front() != kStandardInput)
        target = line.files.front();
    if (!target) target = line.stdinFilename;
    std::error_code error;
    const fs::path path = AbsoluteNormal(PathOf(target.value_or(".")));
    const fs::path folder = fs::is_directory(path, error) ? path : path.parent_path();
    std::vector<std::string> messages;
    const ProjectSettings::Resolved* resolved = settings.ForFolder(folder, messages);
    err << MessageLines(messages);
    if (!resolved) return Failed;
    out << SettingsFileText(resolved->options);
    err << kProgram << ": the settings of "
        << (target ? *target : std::string("the current folder")) << " come from "
        << resolved->source << '\n';
    return Done;
}

// RunFormatCommand, with its output and messages gathered in out and err.
int RunWith(const std::vector<std::string>& args, const StandardFiles& files, Writer& out,
            Writer& err) {
    auto usageError = [&](const std::string& reason) {
        err << kProgram << ": " << reason << '\n';
        return Failed;
    };
    CommandLine line;
    if (const std::string error = ParseArguments(args, line); !error.empty())
        return usageError(error + " (see --help)");
    if (line.help) {
        out << kUsage;
        return Done;
    }
    if (line.version) {
        out << kProgram << ' ' << LINTARO_VERSION << '\n';
        return Done;
    }
    if (!line.lines.empty() && line.files.size() == 1 && line.files.front() != kStandardInput) {
        std::error_code error;
        if (fs::is_directory(PathOf(line.files.front()), error))
            return usageError("--lines formats part of one file, not a folder (see --help)");
    }

    COptions checked;
    for (const std::string& assignment : line.assignments)
        if (const std::string error = ApplyAssignment(assignment, checked); !error.empty())
            return usageError(error);
    std::optional<ProjectSettings::Resolved> fixed;
    if (line.settingsFile) {
        fixed.emplace();
        fixed->source = *line.settingsFile;
        std::vector<std::string> problems;
        if (const std::string error =
                LoadSettingsFile(*line.settingsFile, fixed->options, problems);
            !error.empty())
            return usageError("--settings " + *line.settingsFile + ": " + error);
        err << MessageLines(problems);
        err.flush();
    } else if (line.defaults) {
        fixed.emplace();
        fixed->source = "the built-in defaults";
    }
    if (line.lsp) {
        err.flush();
        return RunLanguageServer({line.capitalise ? FormatMode::Capitalise : FormatMode::Format,
                                  std::move(fixed), line.assignments},
                                 files);
    }
    ProjectSettings settings(std::move(fixed), line.assignments);

    if (line.printSettings) return PrintSettings(line, settings, out, err);
    if (line.listOptions) {
        std::vector<std::string> messages;
        const ProjectSettings::Resolved* resolved =
            settings.ForFolder(AbsoluteNormal("."), messages);
        err << MessageLines(messages);
        if (!resolved) return Failed;
        out << OptionListing(resolved->options);
        return Done;
    }

    std::vector<Input> inputs = InputList(line, settings).build();
    // Standard input is read once; an input that names it again finds it at its end.
    const auto reader = std::ranges::find(inputs, kStandardInput, &Input::path);
    if (reader != inputs.end() && !ReadAllBytes(files.input, reader->standardInput).ok) {
        err << kProgram << ": standard input cannot be read\n";
        return Failed;
    }
    Run run(line);
    int status = Done;
    FormatInOrder(run, inputs, line.jobs ? line.jobs : ProcessorCount(),
                  [&](const Outcome& outcome) {
                      if (!outcome.out.empty()) {
                          out << outcome.out;
                          out.flush();
                      }
                      if (!outcome.err.empty()) {
                          err << outcome.err;
                          err.flush();
                      }
                      status = std::max(status, outcome.status);
                  });
    return status;
}

} // namespace

int RunFormatCommand(const std::vector<std::string>& args, const StandardFiles& files) {
    Writer out(files.output);
    Writer err(files.error);
    int status = Failed;
    try {
        status = RunWith(args, files, out, err);
    } catch (const std::exception& error) {
        err << kProgram << ": " << error.what() << '\n';
    }
    // Whatever the run wrote, a result, a listing or the usage, is lost when it did not arrive.
    if (!out.flush()) {
        err << kProgram << ": standard output: " << out.failure() << '\n';
        status = Failed;
    }
    err.flush();
    return status;
}

} // namespace lintaro
