// lintaro-format: argument parsing, option assembly and formatting of each input.
#include "FormatCommand.h"

#include "Usage.h"

#include "engine/SQLParser.h"
#include "options/OptionCatalog.h"
#include "options/IniProfile.h"
#include "options/Options.h"
#include "options/Profile.h"
#include "platform/FileBytes.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace lintaro {

namespace {

constexpr std::string_view kProgram = "lintaro-format";
// The store of the formatter program, whose options this tool formats with.
constexpr const char* kStoreApplication = "Lintaro";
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
    bool listOptions = false;
    bool help = false;
    bool version = false;
    std::optional<std::string> settingsFile;
    std::vector<std::string> assignments; // each --set, in the order given
    std::vector<std::string> files;
};

enum class OptionId {
    Capitalise,
    Set,
    Defaults,
    Settings,
    InPlace,
    Check,
    ListOptions,
    Help,
    Version
};

struct CommandOption {
    OptionId id;
    char shortName; // 0 when the option has only its long name
    std::string_view longName;
    bool takesValue;
};

constexpr CommandOption kCommandOptions[] = {
    {OptionId::Capitalise, 'c', "capitalise", false},  {OptionId::Set, 's', "set", true},
    {OptionId::Defaults, 0, "defaults", false},        {OptionId::Settings, 0, "settings", true},
    {OptionId::InPlace, 'i', "in-place", false},       {OptionId::Check, 0, "check", false},
    {OptionId::ListOptions, 0, "list-options", false}, {OptionId::Help, 'h', "help", false},
    {OptionId::Version, 0, "version", false},
};

void Record(OptionId id, std::string value, CommandLine& line) {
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
    case OptionId::InPlace:
        line.inPlace = true;
        break;
    case OptionId::Check:
        line.check = true;
        break;
    case OptionId::ListOptions:
        line.listOptions = true;
        break;
    case OptionId::Help:
        line.help = true;
        break;
    case OptionId::Version:
        line.version = true;
        break;
    }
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
            if (option->takesValue && equals != std::string::npos)
                value = arg.substr(equals + 1);
            else if (option->takesValue && i + 1 < args.size())
                value = args[++i];
            else if (option->takesValue)
                return "option \"--" + std::string(name) + "\" needs a value";
            else if (equals != std::string::npos)
                return "option \"--" + std::string(name) + "\" takes no value";
            Record(option->id, std::move(value), line);
            continue;
        }
        for (size_t k = 1; k < arg.size(); ++k) {
            const auto option =
                std::ranges::find(kCommandOptions, arg[k], &CommandOption::shortName);
            if (option == std::end(kCommandOptions))
                return "unknown option \"-" + std::string(1, arg[k]) + "\"";
            if (!option->takesValue) {
                Record(option->id, {}, line);
                continue;
            }
            if (k + 1 < arg.size())
                Record(option->id, arg.substr(k + 1), line);
            else if (i + 1 < args.size())
                Record(option->id, args[++i], line);
            else
                return "option \"-" + std::string(1, arg[k]) + "\" needs a value";
            break;
        }
    }
    if (line.check && line.inPlace) return "--check and --in-place exclude each other";
    if (line.defaults && line.settingsFile) return "--defaults and --settings exclude each other";
    // Standard input has no file to rewrite; --check reads it and names it "-".
    if (line.inPlace && (line.files.empty() || std::ranges::count(line.files, kStandardInput)))
        return "--in-place rewrites files: standard input cannot be rewritten";
    return {};
}

// The options the formatter program stored, read as that program reads them, silently and
// leniently, so that both format alike. The store is only read: even the first use of an empty
// store, which would write the defaults, leaves it as it was.
void LoadStore(COptions& options) {
    std::string bytes;
    // A store that is missing or unreadable holds nothing: the defaults stay.
    ReadFileBytes(IniProfile::StorePath(kStoreApplication), bytes);
    IniProfile store = IniProfile::FromText(bytes);
    const COptions stored(&store);
    options = stored;
}

// Strict decimal: an optional sign and digits, nothing else, within 32 bits.
std::optional<int32_t> ParseStrictInt(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > int64_t(INT32_MAX) + 1) return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::string ChoiceListText(std::span<const OptionChoice> choices) {
    std::string text;
    for (const OptionChoice& choice : choices) {
        if (!text.empty()) text += ", ";
        text += std::to_string(choice.value) + " (" + std::string(choice.text) + ")";
    }
    return text;
}

// The numbers a range takes, e.g. "a whole number from 0 to 1000".
std::string RangeText(const ValueRange& range) {
    std::string text =
        "a whole number from " + std::to_string(range.min) + " to " + std::to_string(range.max);
    if (range.kept) text = std::to_string(*range.kept) + " or " + text;
    return text;
}

// Stores text as the value of entry when the option takes it: any text for a string; for a
// number or a flag a strict whole number in the option's range, one of its choices where it has a
// list. Returns why not, else an empty text. --set and settings files both go through here, so
// that they take the same values.
std::string StoreValue(COptions::COptElInfo& entry, const std::string& text) {
    if (entry.kind == COptions::COptElementBase::String) {
        *static_cast<std::string*>(entry.value) = text;
        return {};
    }
    const OptionDescription& option = Describe(entry.id);
    const std::span<const OptionChoice> choices = Choices(option.choices);
    const std::optional<int32_t> number = ParseStrictInt(text);
    if (!choices.empty() &&
        (!number || std::ranges::find(choices, *number, &OptionChoice::value) == choices.end()))
        return "the value must be one of " + ChoiceListText(choices);
    if (!number || !option.range.Contains(*number))
        return "the value must be " + RangeText(option.range);
    if (entry.kind == COptions::COptElementBase::Flag)
        *static_cast<bool*>(entry.value) = *number != 0;
    else
        *static_cast<int32_t*>(entry.value) = *number;
    return {};
}

// One --set GROUP.ENTRY=VALUE. Returns the reason when it cannot be applied, else an empty text.
std::string ApplyAssignment(const std::string& assignment, COptions& options) {
    const size_t equals = assignment.find('=');
    const size_t dot = assignment.find('.');
    if (equals == std::string::npos || dot == std::string::npos || dot > equals)
        return "--set " + assignment + ": expected GROUP.ENTRY=VALUE";
    const std::string name = assignment.substr(0, equals);
    const std::string group = assignment.substr(0, dot);
    const std::string member = assignment.substr(dot + 1, equals - dot - 1);

    COptions::COptElInfo* entry = options.FindEntry(group, member);
    if (!entry) return "--set " + name + ": no such option; --list-options names them all";
    if (const std::string problem = StoreValue(*entry, assignment.substr(equals + 1));
        !problem.empty())
        return "--set " + assignment + ": " + problem;
    return {};
}

// Why an entry line of a settings file cannot be used, else an empty text; a good one is stored
// into options. An entry that the file holds but that cannot be used keeps its default.
std::string ApplySettingsEntry(const IniProfile::EntryLine& line, COptions& options) {
    constexpr std::string_view kOptionsSection = "Options/";
    const std::string_view key = line.key;
    if (!key.starts_with(kOptionsSection)) {
        // The desktop program keeps other settings beside its options, such as the window's place:
        // they are not this tool's. Only an option that stands outside its section is named.
        for (size_t begin = 0, end; (end = key.find('/', begin)) != std::string_view::npos;
             begin = end + 1)
            if (options.FindGroup(std::string(key.substr(begin, end - begin))))
                return "options belong in the [Options] section; ignored";
        return {};
    }
    const std::string_view name = key.substr(kOptionsSection.size());
    const size_t slash = name.find('/');
    if (slash == std::string_view::npos || name.find('/', slash + 1) != std::string_view::npos)
        return "no such option; --list-options names them all";
    const std::string group(name.substr(0, slash)), member(name.substr(slash + 1));
    COptions::COptElInfo* entry = options.FindEntry(group, member);
    if (!entry) return "no such option; --list-options names them all";

    const std::string problem = StoreValue(*entry, line.value);
    if (problem.empty()) return {};
    // An earlier line may have set the entry; the last line counts, and it holds nothing usable.
    COptions defaults;
    const std::string defaultValue = FormatStoredValue(*defaults.FindEntry(group, member));
    ParseStoredValue(*entry, defaultValue);
    return problem + "; the default " + defaultValue + " is used";
}

// The options of a settings file over the built-in defaults: each entry the file holds, checked as
// --set checks it; the entries it does not hold keep their defaults. Each line that cannot be used
// is named on err, and the run goes on without it. Returns why the file cannot be read at all,
// else an empty text.
std::string LoadSettingsFile(const std::string& path, COptions& options, Writer& err) {
    std::string bytes;
    if (const FileResult readable = ReadFileBytes(path, bytes); !readable.ok)
        return "--settings " + path + ": " + readable.error;
    const IniProfile settings = IniProfile::FromText(bytes);

    std::vector<std::pair<size_t, std::string>> problems; // by line number
    for (const IniProfile::Line& line : settings.malformedLines())
        problems.emplace_back(line.number,
                              line.text + (line.text.starts_with('[')
                                               ? ": the section name has no closing \"]\""
                                               : ": not a [SECTION], KEY=VALUE or comment line; "
                                                 "ignored"));
    for (const IniProfile::EntryLine& line : settings.entryLines())
        if (const std::string problem = ApplySettingsEntry(line, options); !problem.empty())
            problems.emplace_back(line.number, line.text + ": " + problem);
    std::ranges::stable_sort(problems, {}, &std::pair<size_t, std::string>::first);
    for (const auto& [number, problem] : problems)
        err << kProgram << ": " << path << ':' << std::to_string(number) << ": " << problem << '\n';
    err.flush();
    return {};
}

// Each option as GROUP.ENTRY=VALUE, the form --set takes, with the text of its current choice;
// below it the option's label and its choices, or the numbers it takes when they are bounded.
void ListOptions(const COptions& options, Writer& out) {
    for (const OptionDescription& option : OptionDescriptions()) {
        const std::string value = FormatStoredValue(options.Entry(option.id));
        out << option.group << '.' << option.member << '=' << value;
        const std::span<const OptionChoice> choices = Choices(option.choices);
        if (const std::optional<int32_t> number = ParseStrictInt(value)) {
            const auto current = std::ranges::find(choices, *number, &OptionChoice::value);
            if (current != choices.end()) out << " (" << current->text << ')';
        }
        out << "\n    " << option.label;
        if (!choices.empty())
            out << ". Choices: " << ChoiceListText(choices);
        else if (option.kind == COptions::COptElementBase::Integer && option.range.Bounded())
            out << ". Takes " << RangeText(option.range);
        out << '\n';
    }
}

class Run {
public:
    Run(const CommandLine& line, const COptions& options, int in, Writer& out, Writer& err)
        : m_line(line), m_options(options), m_in(in), m_out(out), m_err(err) {}

    int formatAll() {
        const std::vector<std::string> inputs =
            m_line.files.empty() ? std::vector<std::string>{std::string(kStandardInput)}
                                 : m_line.files;
        for (const std::string& input : inputs)
            formatOne(input);
        return m_status;
    }

private:
    void formatOne(const std::string& input) {
        const bool standardInput = input == kStandardInput;
        const std::string name = standardInput ? "standard input" : input;
        std::string bytes;
        if (standardInput) {
            if (!ReadAllBytes(m_in, bytes).ok) return fail(name, "cannot be read");
        } else if (const FileResult read = ReadFileBytes(input, bytes); !read.ok) {
            return fail(name, read.error);
        }
        std::optional<DecodedText> decoded = DecodeText(bytes);
        if (!decoded) return fail(name, "UTF-16 text with an odd number of bytes");
        const TextFileFormat format = decoded->format;
        const bool rewrite = m_line.check || m_line.inPlace;
        // Printing needs the file's bytes no more: their memory can go before the run.
        if (!rewrite) std::string().swap(bytes);

        // The engine's tokens are gone when it returns: their memory is free for the encoding.
        std::u16string result;
        try {
            const FormatMode mode = m_line.capitalise ? FormatMode::Capitalise : FormatMode::Format;
            result = FormatSql(decoded->text, mode, m_options).text;
        } catch (const std::exception& error) {
            return fail(name, std::string("cannot be formatted: ") + error.what());
        }
        const bool addLineEnd = !result.empty() && result.back() != u'\n';

        // Printed or written back, the result takes the input's own encoding, mark and line ends.
        const std::optional<std::string> encoded = EncodeText(result, format, addLineEnd);
        if (!encoded)
            return fail(name, "the result holds characters that " +
                                  std::string(EncodingName(format.encoding)) + " cannot encode");
        if (!rewrite) {
            m_out << *encoded;
            m_out.flush();
            return;
        }
        if (*encoded == bytes) return;
        if (m_line.check) {
            m_out << input << '\n';
            m_status = std::max<int>(m_status, Differs);
            return;
        }
        if (const FileResult written = ReplaceFileBytes(input, *encoded); !written.ok)
            fail(name, written.error);
    }

    void fail(const std::string& name, const std::string& reason) {
        m_err << kProgram << ": " << name << ": " << reason << '\n';
        m_err.flush();
        m_status = Failed;
    }

    const CommandLine& m_line;
    const COptions& m_options;
    int m_in;
    Writer& m_out;
    Writer& m_err;
    int m_status = Done;
};

// RunFormatCommand, with its output and messages gathered in out and err.
int RunWith(const std::vector<std::string>& args, int in, Writer& out, Writer& err) {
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

    COptions options;
    if (line.settingsFile) {
        if (const std::string error = LoadSettingsFile(*line.settingsFile, options, err);
            !error.empty())
            return usageError(error);
    } else if (!line.defaults) {
        LoadStore(options);
    }
    for (const std::string& assignment : line.assignments)
        if (const std::string error = ApplyAssignment(assignment, options); !error.empty())
            return usageError(error);
    if (line.listOptions) {
        ListOptions(options, out);
        return Done;
    }
    return Run(line, options, in, out, err).formatAll();
}

} // namespace

int RunFormatCommand(const std::vector<std::string>& args, const StandardFiles& files) {
    Writer out(files.output);
    Writer err(files.error);
    int status = RunWith(args, files.input, out, err);
    // Whatever the run wrote, a result, a listing or the usage, is lost when it did not arrive.
    if (!out.flush()) {
        err << kProgram << ": standard output: " << out.failure() << '\n';
        status = Failed;
    }
    err.flush();
    return status;
}

} // namespace lintaro
