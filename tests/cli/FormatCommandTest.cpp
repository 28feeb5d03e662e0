// lintaro-format as a user runs it: standard input and files, encodings, --in-place, --check,
// options and settings files.
#include "CommandTesting.h"

#include "options/OptionCatalog.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>

namespace lintaro::test {
namespace {

using namespace std::string_literals;

// How a test file stores its text, spelled out here independently of the program's own codec.
enum class Form { Utf8, Utf8Mark, Utf16LE, Utf16BE, Latin1 };

// Puts a CR before each LF first, so every form, UTF-16 included, carries CR LF when crLf is set.
// The text is then stored in the chosen form. For UTF-16 each QChar is written as two bytes after
// the mark, and a character beyond the BMP is already two QChars (a surrogate pair), so it takes
// four bytes.
std::string Encoded(const std::string& utf8, Form form, bool crLf) {
    std::string text;
    for (char c : utf8) {
        // With crLf, "a\nb" becomes "a\r\nb".
        if (crLf && c == '\n') text += '\r';
        text += c;
    }
    const QString unicode = QString::fromUtf8(text);
    std::string bytes;
    switch (form) {
    case Form::Utf8:
        return text;
    case Form::Utf8Mark:
        return "\xEF\xBB\xBF" + text;
    case Form::Latin1:
        return unicode.toLatin1().toStdString();
    case Form::Utf16LE:
    case Form::Utf16BE:
        // FF FE marks little-endian and FE FF big-endian; the loop below then writes each unit's
        // bytes in that order.
        bytes = form == Form::Utf16LE ? "\xFF\xFE" : "\xFE\xFF";
        for (QChar c : unicode) {
            const char high = static_cast<char>(c.unicode() >> 8);
            const char low = static_cast<char>(c.unicode() & 0xFF);
            bytes += form == Form::Utf16LE ? low : high;
            bytes += form == Form::Utf16LE ? high : low;
        }
        return bytes;
    }
    // Reached only for a value outside the enumeration.
    return bytes;
}

// The UTF-8 text of bytes in form, its mark dropped.
std::string Decoded(const std::string& bytes, Form form) {
    // Inverts Encoded apart from line ends, which stay as they are. The UTF-8 mark is dropped
    // without checking its three bytes. Latin-1 maps each byte to the code point of the same
    // value. UTF-16 skips the two mark bytes and joins byte pairs into QChars, and surrogate
    // halves meet again when toStdString converts to UTF-8.
    switch (form) {
    case Form::Utf8:
        return bytes;
    case Form::Utf8Mark:
        return bytes.substr(3);
    case Form::Latin1:
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()))
            .toStdString();
    case Form::Utf16LE:
    case Form::Utf16BE:
        break;
    }
    QString text;
    // The i + 1 < size test leaves out a lone last byte of an odd-length input instead of reading
    // past the end.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        // For little-endian the second byte is the high one: bytes 61 00 give U+0061.
        text += QChar(form == Form::Utf16LE ? (second << 8) | first : (first << 8) | second);
    }
    return text.toStdString();
}

// Lets decoded output be compared with expected text written with plain line feeds, whatever the
// line ends of the form.
std::string WithoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

TEST_F(FormatCommandTest, FormatsStandardInputWithTheBuiltInDefaults) {
    // --defaults and "-" both still read standard input, and both give the built-in layout.
    const RunResult result = run({"--defaults"}, "select a from t");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "SELECT a\n  FROM t\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(run({"--defaults", "-"}, "select a from t").out, "SELECT a\n  FROM t\n");
}

TEST_F(FormatCommandTest, PrintsNothingForAnEmptyInput) {
    // No arguments and no input: nothing is printed, not even a line end.
    const RunResult result = run({});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
}

TEST_F(FormatCommandTest, KeepsCrLfLineEndsOnStandardOutput) {
    // The line end of the output follows the input's CR LF, the final line end included.
    EXPECT_EQ(run({}, "select a from t\r\n").out, "SELECT a\r\n  FROM t\r\n");
    // The second input has no final line end, yet the output ends with CR LF like its other line.
    EXPECT_EQ(run({"-c"}, "select a\r\nfrom t").out, "SELECT a\r\nFROM t\r\n");
}

TEST_F(FormatCommandTest, CapitaliseKeepsTheInputsOwnLayout) {
    // Only the keyword case changes: the indent, the run of spaces, the comment and the blank line
    // stay.
    const RunResult result = run({"--capitalise"}, "select a\n from   t -- note\n\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "SELECT a\n FROM   t -- note\n\n");
}

// One input given both on standard input and as a file, and the exact bytes both must print.
struct PrintedFormCase {
    const char* name;
    std::string input;    // the bytes of a file, or of standard input
    std::string expected; // the bytes on standard output
};

// Names a failing case by its name alone, not by a dump of its bytes.
void PrintTo(const PrintedFormCase& row, std::ostream* out) {
    *out << row.name;
}

// The s suffix makes the UTF-16 literals std::strings that keep their NUL bytes; without it,
// construction would stop at the first NUL.
const PrintedFormCase kPrintedForms[] = {
    // name, input bytes, standard output's bytes
    {"Utf8", "select 'caf\xC3\xA9' from t", "SELECT 'caf\xC3\xA9'\n  FROM t\n"},
    {"Utf8Mark", "\xEF\xBB\xBFselect 'caf\xC3\xA9' from t",
     "\xEF\xBB\xBFSELECT 'caf\xC3\xA9'\n  FROM t\n"},
    {"Latin1", "select 'caf\xE9' from t\n", "SELECT 'caf\xE9'\n  FROM t\n"},
    // One byte that is not UTF-8 makes the whole input Latin-1: the "É" before it, two bytes,
    // goes out as the same two bytes, not as four.
    {"Utf8WithOneStrayByte", "select '\xC3\x89t\xC3\xA9' a, '\x92' b from t",
     "SELECT '\xC3\x89t\xC3\xA9' a\n      ,'\x92' b\n  FROM t\n"},
    {"Utf16LE", "\xFF\xFEs\0e\0l\0e\0c\0t\0 \0\xAC\x20 \0f\0r\0o\0m\0 \0t\0"s,
     "\xFF\xFES\0E\0L\0E\0C\0T\0 \0\xAC\x20\n\0 \0 \0F\0R\0O\0M\0 \0t\0\n\0"s},
    {"Utf16BE", "\xFE\xFF\0s\0e\0l\0e\0c\0t\0 \x20\xAC\0 \0f\0r\0o\0m\0 \0t"s,
     "\xFE\xFF\0S\0E\0L\0E\0C\0T\0 \x20\xAC\0\n\0 \0 \0F\0R\0O\0M\0 \0t\0\n"s},
    // UTF-16 may hold a surrogate without its partner: it goes out as it came.
    {"Utf16LEUnpairedSurrogate", "\xFF\xFEs\0e\0l\0e\0c\0t\0 \0'\0\0\xD8'\0"s,
     "\xFF\xFES\0E\0L\0E\0C\0T\0 \0'\0\0\xD8'\0\n\0"s},
    {"Utf8CrLf", "select a\r\nfrom t\r\n", "SELECT a\r\n  FROM t\r\n"},
    {"Latin1CrLf", "select '\xE9'\r\nfrom t", "SELECT '\xE9'\r\n  FROM t\r\n"},
    {"Utf16LECrLf", "\xFF\xFEs\0e\0l\0e\0c\0t\0 \0a\0\r\0\n\0f\0r\0o\0m\0 \0t\0"s,
     "\xFF\xFES\0E\0L\0E\0C\0T\0 \0a\0\r\0\n\0 \0 \0F\0R\0O\0M\0 \0t\0\r\0\n\0"s},
};

// Combines the fixture's temporary folders with a PrintedFormCase parameter.
class PrintedForm : public FormatCommandTest,
                    public testing::WithParamInterface<PrintedFormCase> {};

// Standard output gets the bytes that --in-place would write, from a file and from standard input.
TEST_P(PrintedForm, StandardOutputTakesTheInputsOwnForm) {
    const PrintedFormCase& row = GetParam();
    // Standard input first, then the same bytes as a file argument, then rewritten in place; all
    // three must agree.
    const RunResult fromInput = run({}, row.input);
    EXPECT_EQ(fromInput.status, 0) << fromInput.err;
    EXPECT_EQ(fromInput.err, "");
    EXPECT_EQ(fromInput.out, row.expected);

    write(file("query.sql"), row.input);
    const RunResult fromFile = run({file("query.sql")});
    EXPECT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, row.expected);
    const RunResult inPlace = run({"--in-place", file("query.sql")});
    EXPECT_EQ(inPlace.status, 0) << inPlace.err;
    // The rewritten file must equal what printing the file showed, byte for byte, mark and line
    // ends included.
    EXPECT_EQ(read(file("query.sql")), fromFile.out);
}

// Gives each instance its row's name, e.g. ".../Utf8Mark", which gtest requires to be letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(FormatCommand, PrintedForm, testing::ValuesIn(kPrintedForms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormatCommandTest, EachInputOfARunIsPrintedInItsOwnForm) {
    // Three files of different forms and a Latin-1 standard input, formatted in one run.
    const std::string latin1 = Encoded("select 'café' from t", Form::Latin1, false);
    const std::string utf16 = Encoded("select '€' from t", Form::Utf16LE, false);
    const std::string crLf = Encoded("select 'café'\nfrom t", Form::Utf8, true);
    write(file("latin1.sql"), latin1);
    write(file("utf16.sql"), utf16);
    write(file("crlf.sql"), crLf);

    // "-" puts standard input third, between files; its byte E9 is not UTF-8, so it is printed
    // back as Latin-1.
    const RunResult result = run({file("latin1.sql"), file("utf16.sql"), "-", file("crlf.sql")},
                                 "select 'caf\xE9' from u");
    EXPECT_EQ(result.status, 0) << result.err;
    // The output is the four results one after another in argument order, each in its own input's
    // form.
    EXPECT_EQ(result.out, Encoded("SELECT 'café'\n  FROM t\n", Form::Latin1, false) +
                              Encoded("SELECT '€'\n  FROM t\n", Form::Utf16LE, false) +
                              Encoded("SELECT 'café'\n  FROM u\n", Form::Latin1, false) +
                              Encoded("SELECT 'café'\n  FROM t\n", Form::Utf8, true));
}

// Each file is run alone first, so the joined run can be compared with the single results.
TEST_F(FormatCommandTest, FormatsSeveralFilesInTurn) {
    write(file("a.sql"), "select a from t");
    write(file("b.sql"), "select b from u where x=1\n");
    const RunResult a = run({file("a.sql")});
    const RunResult b = run({file("b.sql")});
    ASSERT_EQ(a.out, "SELECT a\n  FROM t\n");
    ASSERT_TRUE(b.out.starts_with("SELECT b\n")) << b.out;

    const RunResult both = run({file("a.sql"), file("b.sql")});
    EXPECT_EQ(both.status, 0);
    EXPECT_EQ(both.out, a.out + b.out);
    EXPECT_EQ(both.err, "");
    // Reversed arguments reverse the output, so the order follows the arguments.
    EXPECT_EQ(run({file("b.sql"), file("a.sql")}).out, b.out + a.out);
}

TEST_F(FormatCommandTest, CheckNamesEachFileWhoseResultDiffersAndWritesNothing) {
    write(file("formatted.sql"), "SELECT a\n  FROM t\n");
    write(file("plain.sql"), "select a from t\n");
    write(file("crlf.sql"), "SELECT a\r\n  FROM t\r\n");

    // The CR LF file is already formatted: its line ends do not count as a difference.
    RunResult result = run({"--check", file("formatted.sql"), file("crlf.sql")});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");

    // Status 1 when any file differs, with only that file named on standard output, and nothing
    // written.
    result = run({"--check", file("formatted.sql"), file("plain.sql"), file("crlf.sql")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, file("plain.sql") + "\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(read(file("plain.sql")), "select a from t\n");

    // A file that cannot be read wins over a difference.
    result = run({"--check", file("plain.sql"), file("missing.sql")});
    // Status 2 for the unreadable file outranks the 1 of the difference, but plain.sql is still
    // named.
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, file("plain.sql") + "\n");
    EXPECT_NE(result.err.find(file("missing.sql")), std::string::npos) << result.err;
}

TEST_F(FormatCommandTest, CheckReadsStandardInputAndNamesItDash) {
    // Standard input already formatted gives status 0; unformatted input gives 1 and the name "-".
    EXPECT_EQ(run({"--check"}, "SELECT a\n  FROM t\n").status, 0);
    const RunResult result = run({"--check"}, "select a from t");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "-\n");
}

// One file's text and form for the in-place test: the source is stored with Encoded and compared
// after decoding.
struct InPlaceCase {
    const char* name;
    Form form;
    bool crLf;
    std::string source; // UTF-8 with line feeds; the file holds it in its form
    // Matched against the decoded result with its CRs removed, so one expectation serves every
    // form.
    std::string firstLine;
};

void PrintTo(const InPlaceCase& row, std::ostream* out) {
    *out << row.name;
}

// Rows without a final line end check that it is added; the emoji lies beyond the BMP, so in
// UTF-16 it tests a surrogate pair.
const InPlaceCase kInPlaceCases[] = {
    // name, form of the file, CR LF, source, first line of the result
    {"Utf8", Form::Utf8, false, "select 'café' from t where x=1\n", "SELECT 'café'\n"},
    {"Utf8NoFinalLineEnd", Form::Utf8, false, "select 'café' from t where x=1", "SELECT 'café'\n"},
    {"Utf8Mark", Form::Utf8Mark, false, "select 'café' from t where x=1\n", "SELECT 'café'\n"},
    {"Utf16LE", Form::Utf16LE, false, "select '€ 😀' from t where x=1\n", "SELECT '€ 😀'\n"},
    {"Utf16BE", Form::Utf16BE, false, "select '€ 😀' from t where x=1", "SELECT '€ 😀'\n"},
    {"Latin1", Form::Latin1, false, "select 'café' from t where x=1\n", "SELECT 'café'\n"},
    {"Utf8CrLf", Form::Utf8, true, "select 'café'\nfrom t\nwhere x=1\n", "SELECT 'café'\n"},
    {"Utf16LECrLf", Form::Utf16LE, true, "select '€'\nfrom t where x=1", "SELECT '€'\n"},
    {"Latin1CrLf", Form::Latin1, true, "select 'café'\nfrom t\nwhere x=1\n", "SELECT 'café'\n"},
};

class InPlace : public FormatCommandTest, public testing::WithParamInterface<InPlaceCase> {};

// The file gets exactly what standard output shows: the result in the file's own encoding, mark
// and line ends.
TEST_P(InPlace, RewritesTheFileInItsOwnForm) {
    const InPlaceCase& row = GetParam();
    // The file holds the source in its form, e.g. for Latin1 "café" is stored with the single byte
    // E9.
    const std::string original = Encoded(row.source, row.form, row.crLf);
    write(file("query.sql"), original);

    const RunResult printed = run({file("query.sql")});
    ASSERT_EQ(printed.status, 0) << printed.err;
    // Decodes back to UTF-8 without CRs, so the first line and the ending " WHERE x = 1\n" can be
    // checked in every form.
    const std::string result = WithoutCarriageReturns(Decoded(printed.out, row.form));
    ASSERT_TRUE(result.starts_with(row.firstLine)) << result;
    EXPECT_TRUE(result.ends_with(" WHERE x = 1\n")) << result;
    // Encoding that result again must give the printed bytes exactly, which shows that mark,
    // encoding and line ends all carried over.
    EXPECT_EQ(printed.out, Encoded(result, row.form, row.crLf));

    const RunResult inPlace = run({"--in-place", file("query.sql")});
    EXPECT_EQ(inPlace.status, 0) << inPlace.err;
    EXPECT_EQ(inPlace.out, "");
    EXPECT_EQ(inPlace.err, "");
    // Makes sure formatting changed the file, so the equality below cannot hold merely because
    // nothing was written.
    EXPECT_NE(printed.out, original);
    // In-place writes exactly what printing the same file showed.
    EXPECT_EQ(read(file("query.sql")), printed.out);

    // The rewritten file now passes --check.
    EXPECT_EQ(run({"--check", file("query.sql")}).status, 0);
}

INSTANTIATE_TEST_SUITE_P(FormatCommand, InPlace, testing::ValuesIn(kInPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormatCommandTest, InPlaceAddsTheFinalLineEndInTheFilesForm) {
    // Neither file ends with a line end; each gets one in its own form, "\n\0" for UTF-16LE and
    // "\r\n" for the CR LF file.
    write(file("le.sql"), Encoded("select a from t", Form::Utf16LE, false));
    write(file("crlf.sql"), "select a\r\nfrom t");
    EXPECT_EQ(run({"-i", file("le.sql"), file("crlf.sql")}).status, 0);
    EXPECT_EQ(read(file("le.sql")), "\xFF\xFE"
                                    "S\0E\0L\0E\0C\0T\0 \0a\0\n\0 \0 \0F\0R\0O\0M\0 \0t\0\n\0"s);
    EXPECT_EQ(read(file("crlf.sql")), "SELECT a\r\n  FROM t\r\n");
}

TEST_F(FormatCommandTest, InPlaceLeavesAFileWhoseResultIsItsContentUntouched) {
    write(file("done.sql"), "SELECT a\n  FROM t\n");
    const timespec past[2] = {{978307200, 0}, {978307200, 0}}; // 2001-01-01
    // Sets both times to a fixed past second first, so a rewrite in the same second as the write
    // above would still show in st_mtim; flags 0 follows symbolic links.
    ASSERT_EQ(utimensat(AT_FDCWD, file("done.sql").c_str(), past, 0), 0);
    struct stat before, after;
    ASSERT_EQ(stat(file("done.sql").c_str(), &before), 0);

    const RunResult result = run({"--in-place", file("done.sql")});
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(stat(file("done.sql").c_str(), &after), 0);
    // The same inode shows the file was not replaced by a new one, and the same mtime shows it was
    // not written at all.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(read(file("done.sql")), "SELECT a\n  FROM t\n");
}

TEST_F(FormatCommandTest, InPlaceKeepsPermissionBitsAndSymbolicLinks) {
    write(file("target.sql"), "select a from t\n");
    // 0604 is an uncommon mode, so a rewrite that fell back to default permissions would show.
    ASSERT_EQ(chmod(file("target.sql").c_str(), 0604), 0);
    fs::create_symlink("target.sql", work() / "link.sql");

    // The link is named, not its target: the target must be rewritten and the link left a link.
    const RunResult result = run({"-i", file("link.sql")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(fs::is_symlink(work() / "link.sql"));
    EXPECT_EQ(read(file("target.sql")), "SELECT a\n  FROM t\n");
    struct stat status;
    ASSERT_EQ(stat(file("target.sql").c_str(), &status), 0);
    // 07777 keeps the permission bits, set-id and sticky bits included, and drops the file type
    // bits.
    EXPECT_EQ(status.st_mode & 07777, 0604u);
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(work()))
        names.insert(entry.path().filename().string());
    // Only the two entries remain, so no temporary file is left in the folder.
    EXPECT_EQ(names, (std::set<std::string>{"link.sql", "target.sql"}));
}

TEST_F(FormatCommandTest, AFileThatCannotBeReadIsNamedAndTheOthersAreStillDone) {
    write(file("good.sql"), "select a from t\n");
    // The missing file comes first, yet good.sql is still printed and the run ends with status 2.
    RunResult result = run({file("missing.sql"), file("good.sql")});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "SELECT a\n  FROM t\n");
    EXPECT_EQ(LineCount(result.err), 1u) << result.err;
    EXPECT_EQ(result.err,
              "lintaro-format: " + file("missing.sql") + ": No such file or directory\n");

    // The UTF-16LE mark followed by an odd number of bytes: nine in all, which cannot be whole
    // code units.
    const std::string odd = "\xFF\xFE"
                            "s\0e\0l\0"s +
                            "x";
    write(file("odd.sql"), odd);
    result = run({"-i", file("odd.sql"), file("good.sql")});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(LineCount(result.err), 1u) << result.err;
    EXPECT_NE(result.err.find(file("odd.sql")), std::string::npos) << result.err;
    // The file that cannot be decoded is left byte for byte as it was, while good.sql after it is
    // still rewritten.
    EXPECT_EQ(read(file("odd.sql")), odd);
    EXPECT_EQ(read(file("good.sql")), "SELECT a\n  FROM t\n");
}

TEST_F(FormatCommandTest, SetOverridesOneOptionForTheRunLastOneWinning) {
    // Keywords value 1 gives lowercase keywords.
    EXPECT_EQ(run({"-s", "CCapitalisation.m_nKeywords=1"}, "select a from t").out,
              "select a\n  from t\n");
    // Both spellings of --set apply in order, so the later 0 restores uppercase.
    EXPECT_EQ(run({"--set=CCapitalisation.m_nKeywords=1", "-sCCapitalisation.m_nKeywords=0"},
                  "select a from t")
                  .out,
              "SELECT a\n  FROM t\n");
    // Values at the limits are taken: -1 and 1000 for the left margin, -1000 for a ±1000 range,
    // and a text value with commas and spaces.
    for (const char* accepted :
         {"CCommas.m_nRightMargin=60", "CGeneral.m_sStr=any text, at all",
          "CGeneral.m_nLeftMargin=-1", "CGeneral.m_nLeftMargin=1000",
          "CCase.m_nIdentThenFromWhen=-1000", "CComments.m_bRemoveComments=1"}) {
        const RunResult result = run({"--set", accepted}, "select a from t");
        EXPECT_EQ(result.status, 0) << accepted << ": " << result.err;
        EXPECT_EQ(result.err, "") << accepted;
    }
}

// Arguments that must end the run, and a part of the one line of standard error they draw.
struct BadArgumentsCase {
    const char* name;
    std::vector<std::string> args;
    const char* message; // a part of the one line on standard error
};

// Prints the arguments so a failing case shows its command line.
void PrintTo(const BadArgumentsCase& row, std::ostream* out) {
    for (const std::string& arg : row.args)
        *out << arg << ' ';
}

// Limits are probed one past each edge: 2147483648 is one above the largest 32-bit int, 1001 one
// above 1000, -2 one below the kept -1.
const BadArgumentsCase kBadArguments[] = {
    {"UnknownGroup", {"--set", "CFoo.m_nBar=1"}, "CFoo.m_nBar: no such option"},
    {"UnknownEntry", {"--set", "CParentheses.m_nBogus=1"}, "CParentheses.m_nBogus: no such option"},
    {"ValueNotAChoice",
     {"--set", "CParentheses.m_nSpace=7"},
     "one of 0 (Compact), 1 (Space before), 2 (Space inside), 3 (Space before and inside)"},
    {"FlagChoiceOfItsOwn", {"--set", "CAlignment.m_bRight=2"}, "one of 0 (Left), 1 (Right)"},
    {"FlagNotANumber", {"--set", "CComments.m_bRemoveComments=yes"}, "one of 0 (off), 1 (on)"},
    {"TrailingText", {"--set", "CCommas.m_nStackedWrappedLength=12abc"}, "whole number"},
    {"BeyondInt32", {"--set", "CCommas.m_nRightMargin=2147483648"}, "whole number"},
    {"LeadingSpace", {"--set", "CCommas.m_nRightMargin= 5"}, "whole number"},
    {"NoValue", {"--set", "CCommas.m_nRightMargin="}, "whole number"},
    {"AboveTheRange", {"--set", "CGeneral.m_nTabSize=1001"}, "a whole number from 0 to 1000"},
    {"BelowTheRange",
     {"--set", "CCase.m_nIdentCaseFromSwitch=-1001"},
     "a whole number from -1000 to 1000"},
    {"BelowTheKeptValue",
     {"--set", "CGeneral.m_nLeftMargin=-2"},
     "-1 or a whole number from 0 to 1000"},
    {"NotANumberInARange", {"--set", "CGeneral.m_nTabSize=four"}, "a whole number from 0 to 1000"},
    {"NoEquals", {"--set", "CParentheses.m_nSpace"}, "GROUP.ENTRY=VALUE"},
    {"SetWithoutArgument", {"--set"}, "\"--set\" needs a value"},
    {"UnknownLongOption", {"--frobnicate"}, "unknown option \"--frobnicate\""},
    {"UnknownShortOption", {"-x"}, "unknown option \"-x\""},
    {"ValueForAFlagOption", {"--check=yes"}, "\"--check\" takes no value"},
    {"InPlaceStandardInput", {"-i", "-"}, "standard input"},
    {"InPlaceStandardInputAfterDashDash", {"--in-place", "--", "-"}, "standard input"},
    {"CheckWithInPlace", {"--check", "--in-place"}, "exclude each other"},
    {"DefaultsWithSettings", {"--defaults", "--settings", "options.ini"}, "exclude each other"},
    {"MissingSettingsFile",
     {"--settings", "missing.ini"},
     "--settings missing.ini: No such file or directory"},
};

class BadArguments : public FormatCommandTest,
                     public testing::WithParamInterface<BadArgumentsCase> {};

TEST_P(BadArguments, EndTheRunWithOneLineAndTouchNothing) {
    write(file("query.sql"), "select a from t\n");
    // With --in-place, so that a run that went on would show in the file.
    std::vector<std::string> args{"--in-place", file("query.sql")};
    // The bad arguments come after the file, so a problem anywhere on the command line must still
    // stop the run before any file is touched.
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const RunResult result = run(args, "select a from t");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(LineCount(result.err), 1u) << result.err;
    EXPECT_TRUE(result.err.starts_with("lintaro-format: ")) << result.err;
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
    // The file is unchanged, so the run stopped before formatting.
    EXPECT_EQ(read(file("query.sql")), "select a from t\n");
}

INSTANTIATE_TEST_SUITE_P(FormatCommand, BadArguments, testing::ValuesIn(kBadArguments),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormatCommandTest, InPlaceWithoutFilesIsAUsageError) {
    // A bare -i reads no files, and standard input cannot be rewritten; that is a usage error with
    // no output.
    const RunResult result = run({"-i"}, "select a from t");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "lintaro-format: --in-place rewrites files: standard input cannot be "
                          "rewritten (see --help)\n");
}

TEST_F(FormatCommandTest, StoredOptionsAreUsedUnlessDefaultsIsGiven) {
    // A store as the desktop program writes it, with keyword case 1 (lowercase).
    const std::string store = "[Options]\n"
                              "CGeneral\\m_sStr=Str\n"
                              "CCapitalisation\\m_nKeywords=1\n"
                              "CCapitalisation\\m_nOther=1\n";
    write(storeFile(), store);
    const RunResult stored = run({}, "select a from t");
    // With no option the store is read, so keywords come out lowercase.
    EXPECT_TRUE(stored.out.starts_with("select a")) << stored.out;
    EXPECT_EQ(run({"--defaults"}, "select a from t").out, "SELECT a\n  FROM t\n");
    // --set overrides one stored value for this run only.
    EXPECT_TRUE(run({"-s", "CCapitalisation.m_nKeywords=0"}, "select a from t")
                    .out.starts_with("SELECT a"));
    // The store file keeps its bytes after all three runs.
    EXPECT_EQ(read(storeFile()), store);
}

TEST_F(FormatCommandTest, TheStoreIsNeverWritten) {
    write(file("query.sql"), "select a from t\n");
    // Covers a plain run, a listing, a check and an in-place rewrite with --set; none may create a
    // file under home or configuration.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{},
          {"--list-options"},
          {"--check", file("query.sql")},
          {"-s", "CParentheses.m_nSpace=0", "-i", file("query.sql")}}) {
        run(args, "select a from t");
        // is_empty also shows that no "Trelvor Software" folder was created.
        EXPECT_TRUE(fs::is_empty(configuration()));
        EXPECT_TRUE(fs::is_empty(home()));
    }
}

// A query whose layout shows parenthesis spacing, comments and the stacking of long lists.
const std::string kSettingsQuery = "select count(a) total, b from t -- note\n"
                                   "where x in (1, 2, 3, 4, 5, 6)";
// The expected layout with keyword case 1: functions like COUNT stay uppercase, and the default
// spacing 1 puts a space before the parenthesis.
const std::string kSettingsQueryLowercaseKeywords = R"(select COUNT (a) total
      ,b
  from t -- note
 where x in (1, 2, 3, 4, 5, 6)
)";

TEST_F(FormatCommandTest, SettingsReadsTheOptionsFromTheGivenFile) {
    const std::string settings = "[Options]\n"
                                 "CGeneral\\m_sStr=Str\n"
                                 "CCapitalisation\\m_nKeywords=1\n"
                                 "CCapitalisation\\m_nOther=1\n";
    write(file("options.ini"), settings);
    // The store asks for uppercase, so lowercase output shows that the settings file replaces the
    // store rather than adding to it.
    write(storeFile(), "[Options]\nCGeneral\\m_sStr=Str\nCCapitalisation\\m_nKeywords=0\n");

    RunResult result = run({"--settings", file("options.ini")}, "select a from t");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(result.out.starts_with("select a")) << result.out;
    // --set is applied after the settings file and wins over it.
    result = run({"--settings=" + file("options.ini"), "-s", "CCapitalisation.m_nKeywords=0"},
                 "select a from t");
    EXPECT_TRUE(result.out.starts_with("SELECT a")) << result.out;
    EXPECT_EQ(read(file("options.ini")), settings);
}

// A settings file written by hand names only what it changes; one copied from the store holds the
// desktop program's other settings too. Neither draws a message.
TEST_F(FormatCommandTest, SettingsFileNeedsOnlyTheEntriesItChanges) {
    // Establishes the expected output with --set, so every settings file below must give the same
    // layout.
    ASSERT_EQ(run({"--defaults", "-s", "CCapitalisation.m_nKeywords=1"}, kSettingsQuery).out,
              kSettingsQueryLowercaseKeywords);
    // A minimal file; one with a UTF-8 mark, a comment line and spaces around "="; and a full
    // store copy with other sections, whose entries outside [Options] draw no message.
    for (const std::string& settings :
         {"[Options]\nCCapitalisation\\m_nKeywords=1\n"s,
          "\xEF\xBB\xBF; written by hand\n[Options]\nCCapitalisation\\m_nKeywords = 1\n"s,
          "[General]\nAppNameVer=Lintaro 1.1\n\n"
          "[MainWindow]\ngeometry=@ByteArray(\\x1\\xd9\\xd0)\n\n"
          "[Options]\nCGeneral\\m_sStr=Str\nCCapitalisation\\m_nKeywords=1\n\n"
          "[Settings]\nLineNumbers=true\n"s}) {
        write(file("options.ini"), settings);
        const RunResult result = run({"--settings", file("options.ini")}, kSettingsQuery);
        EXPECT_EQ(result.status, 0) << settings;
        EXPECT_EQ(result.err, "") << settings;
        EXPECT_EQ(result.out, kSettingsQueryLowercaseKeywords) << settings;
    }
}

// One bad line in a settings file and the message it must draw.
struct SettingsProblemCase {
    const char* name;
    std::string lines;   // the settings file after "[Options]" and a good entry, its lines 1 and 2
    std::string message; // standard error's one line after "lintaro-format: FILE:"
};

void PrintTo(const SettingsProblemCase& row, std::ostream* out) {
    *out << row.name;
}

// The list of choices for CParentheses\m_nSpace, shared by several expected messages.
const std::string kSpacingChoices =
    "the value must be one of 0 (Compact), 1 (Space before), 2 (Space inside), 3 (Space before and "
    "inside)";

// Read as the store is read, each of these would change the query's layout; as it is, the layout
// is the defaults' with the good entry's lowercase keywords.
const SettingsProblemCase kSettingsProblems[] = {
    // name, the file's lines from line 3 on, message
    {"NotANumber", "CParentheses\\m_nSpace=abc",
     "3: CParentheses\\m_nSpace=abc: " + kSpacingChoices + "; the default 1 is used"},
    {"Empty", "CParentheses\\m_nSpace=",
     "3: CParentheses\\m_nSpace=: " + kSpacingChoices + "; the default 1 is used"},
    {"NotAChoice", "CParentheses\\m_nSpace = 7",
     "3: CParentheses\\m_nSpace = 7: " + kSpacingChoices + "; the default 1 is used"},
    {"TrailingText", "CCommas\\m_nStackedWrappedLength=12abc",
     "3: CCommas\\m_nStackedWrappedLength=12abc: the value must be a whole number from "
     "-2147483648 to 2147483647; the default 50 is used"},
    {"BeyondInt32", "CCommas\\m_nStackedWrappedLength=-2147483649",
     "3: CCommas\\m_nStackedWrappedLength=-2147483649: the value must be a whole number from "
     "-2147483648 to 2147483647; the default 50 is used"},
    {"OutsideTheRange", "CSelect\\m_nAlignColumnListCorrection=1001",
     "3: CSelect\\m_nAlignColumnListCorrection=1001: the value must be a whole number from -1000 "
     "to 1000; the default 0 is used"},
    {"FlagNotAChoice", "CComments\\m_bRemoveComments=2",
     "3: CComments\\m_bRemoveComments=2: the value must be one of 0 (off), 1 (on); the default 0 "
     "is used"},
    // The last line of a key counts: the earlier good value does not come back.
    {"LastOfTwoLinesBad", "CParentheses\\m_nSpace=0\nCParentheses\\m_nSpace=9",
     "4: CParentheses\\m_nSpace=9: " + kSpacingChoices + "; the default 1 is used"},
    {"UnknownEntry", "CParentheses\\m_nSpaec=0",
     "3: CParentheses\\m_nSpaec=0: no such option; --list-options names them all"},
    {"UnknownGroup", "CParenthesis\\m_nSpace=0",
     "3: CParenthesis\\m_nSpace=0: no such option; --list-options names them all"},
    {"NoGroup", "m_nSpace=0", "3: m_nSpace=0: no such option; --list-options names them all"},
    {"NotAnEntry", "CParentheses\\m_nSpace 0",
     "3: CParentheses\\m_nSpace 0: not a [SECTION], KEY=VALUE or comment line; ignored"},
    {"NoKey", "=0", "3: =0: not a [SECTION], KEY=VALUE or comment line; ignored"},
    {"OutsideTheOptionsSection", "[Option]\nCParentheses\\m_nSpace=0",
     "4: CParentheses\\m_nSpace=0: options belong in the [Options] section; ignored"},
    {"UnclosedSection", "[Options", "3: [Options: the section name has no closing \"]\""},
};

class SettingsProblem : public FormatCommandTest,
                        public testing::WithParamInterface<SettingsProblemCase> {};

// A line that cannot be used is named with its file and line, and its entry keeps its default;
// the rest of the file still counts.
TEST_P(SettingsProblem, IsNamedAndTheDefaultIsUsed) {
    const SettingsProblemCase& row = GetParam();
    write(file("options.ini"), "[Options]\nCCapitalisation\\m_nKeywords=1\n" + row.lines + "\n");
    const RunResult result = run({"--settings", file("options.ini")}, kSettingsQuery);
    EXPECT_EQ(result.status, 0);
    // Exactly one line names the file, the line number and the problem.
    EXPECT_EQ(result.err, "lintaro-format: " + file("options.ini") + ":" + row.message + "\n");
    // The good entry still applies and the bad one falls back to its default, so the layout equals
    // the lowercase-keyword one.
    EXPECT_EQ(result.out, kSettingsQueryLowercaseKeywords);
}

INSTANTIATE_TEST_SUITE_P(FormatCommand, SettingsProblem, testing::ValuesIn(kSettingsProblems),
                         [](const auto& info) { return std::string(info.param.name); });

// A value that --set refuses draws a message from a settings file, and one that --set takes is
// taken from the file alike, the right-margin threshold that the store never holds included.
TEST_F(FormatCommandTest, SetAndSettingsFilesTakeTheSameValues) {
    // The listing of the built-in defaults, which a refused value must leave unchanged.
    const std::string defaults = run({"--defaults", "--list-options"}).out;
    // The test needs no list of which values are refused: --set's status decides, and the settings
    // file must agree with it.
    for (const std::string assignment :
         {"CParentheses.m_nSpace=3", "CParentheses.m_nSpace=4", "CAlignment.m_bRight=0",
          "CAlignment.m_bRight=-1", "CCapitalisation.m_nOther=4", "CCapitalisation.m_nOther=5",
          "CCommas.m_nRightMargin=60", "CCommas.m_nStackedWrappedLength=0x10",
          "CGeneral.m_nLeftMargin=-1", "CGeneral.m_nLeftMargin=-2", "CGeneral.m_nTabSize=1000",
          "CGeneral.m_nTabSize=1001", "CGeneral.m_sStr=any text"}) {
        const size_t dot = assignment.find('.');
        // Turns "GROUP.ENTRY=VALUE" into the file's "GROUP\ENTRY=VALUE", e.g.
        // "CParentheses.m_nSpace=3" into "CParentheses\m_nSpace=3".
        write(file("options.ini"),
              "[Options]\n" + assignment.substr(0, dot) + "\\" + assignment.substr(dot + 1) + "\n");
        const RunResult set = run({"--defaults", "--list-options", "-s", assignment});
        const RunResult settings = run({"--settings", file("options.ini"), "--list-options"});
        // A settings file never fails the run; a refused value only draws a message.
        EXPECT_EQ(settings.status, 0) << assignment;
        // A message appears exactly when --set refuses the same value.
        EXPECT_EQ(settings.err.empty(), set.status == 0) << assignment << ": " << settings.err;
        // An accepted value lists as --set lists it; a refused one leaves the defaults' listing.
        EXPECT_EQ(settings.out, set.status == 0 ? set.out : defaults) << assignment;
    }
}

// Each line is named once a run, however many inputs it formats, in the order of the file.
TEST_F(FormatCommandTest, SettingsProblemsAreNamedOnceEachInTheOrderOfTheFile) {
    write(file("options.ini"), "[Options]\n"
                               "CParentheses\\m_nSpace=abc\n"
                               "what is this\n"
                               "CCapitalisation\\m_nKeywords=1\n"
                               "CSelect\\m_nBogus=1\n"
                               "CComments\\m_bRemoveComments=yes\n");
    write(file("query.sql"), kSettingsQuery);
    const std::string prefix = "lintaro-format: " + file("options.ini") + ":";
    const std::string expected =
        prefix + "2: CParentheses\\m_nSpace=abc: " + kSpacingChoices + "; the default 1 is used\n" +
        prefix + "3: what is this: not a [SECTION], KEY=VALUE or comment line; ignored\n" + prefix +
        "5: CSelect\\m_nBogus=1: no such option; --list-options names them all\n" + prefix +
        "6: CComments\\m_bRemoveComments=yes: the value must be one of 0 (off), 1 (on); the "
        "default 0 is used\n";

    // Two inputs in one run: each message must still appear only once.
    RunResult result =
        run({"--settings", file("options.ini"), file("query.sql"), "-"}, kSettingsQuery);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, expected);
    // Both inputs are formatted with the good line's lowercase keywords.
    EXPECT_EQ(result.out, kSettingsQueryLowercaseKeywords + kSettingsQueryLowercaseKeywords);

    // Listing the options reads the file too and draws the same messages.
    result = run({"--settings", file("options.ini"), "--list-options"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, expected);
    EXPECT_TRUE(result.out.starts_with("CParentheses.m_nSpace=1 (Space before)\n")) << result.out;
    EXPECT_NE(result.out.find("\nCCapitalisation.m_nKeywords=1 (Lowercase)\n"), std::string::npos);
}

// The per-user store is read as the desktop program reads it, silently and leniently, so that
// both programs format alike with it: "abc" reads as 0, "Compact", and so do the entries it lacks.
TEST_F(FormatCommandTest, TheStoreIsReadAsTheDesktopProgramReadsIt) {
    // A bad value, a line that is no entry and an unknown entry, none of which draws a message
    // from the store.
    write(storeFile(), "[Options]\nCGeneral\\m_sStr=Str\nCParentheses\\m_nSpace=abc\n"
                       "what is this\nCParentheses\\m_nBogus=1\n");
    // Uppercase keywords are forced so the output shows only the effect of the store's other
    // values.
    const RunResult result = run({"-s", "CCapitalisation.m_nKeywords=0"}, "select count(a) from t");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, "SELECT COUNT(A)\nFROM   T\n");
}

// A hand-edited stored value outside its option's range takes the nearest value in it, silently,
// as in the desktop program.
TEST_F(FormatCommandTest, AStoredValueOutsideItsRangeTakesTheNearestSilently) {
    // The store text ends at "=", so each write below appends only the value of m_nSpace.
    const std::string store = "[Options]\nCGeneral\\m_sStr=Str\nCParentheses\\m_nSpace=";
    write(storeFile(), store + "3\n");
    const std::string highest = run({}, "select count(a) from t").out;
    // Value 3 (space before and inside) is the highest choice.
    ASSERT_EQ(highest, "SELECT COUNT ( A )\nFROM   T\n");
    write(storeFile(), store + "9\n");
    const RunResult result = run({}, "select count(a) from t");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // The value 9 gives the same output as 3, with nothing on standard error.
    EXPECT_EQ(result.out, highest);
}

// Whatever a run prints, a result, a listing, the usage or the version, is lost when standard
// output takes nothing: the run says so and fails.
TEST_F(FormatCommandTest, AStandardOutputThatTakesNothingFailsTheRun) {
    // Writes to /dev/full fail with "No space left on device", so every print of the run fails.
    ASSERT_TRUE(fs::exists("/dev/full"));
    write(file("query.sql"), "select a from t\n");
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"},
                                                 {"--version"},
                                                 {"--list-options"},
                                                 {file("query.sql")},
                                                 {"-"},
                                                 {"--check", file("query.sql")}}) {
        // Covers the usage, the version, the listing, a file, standard input and a check that
        // names a file.
        const RunResult result = runWithOutput("/dev/full", args, "select a from t");
        // args.front() names the failing case.
        EXPECT_EQ(result.status, 2) << args.front();
        EXPECT_EQ(result.err, "lintaro-format: standard output: No space left on device\n")
            << args.front();
    }
}

TEST_F(FormatCommandTest, ListOptionsShowsEveryOptionWithItsValueAndChoices) {
    const RunResult result = run({"--list-options"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    for (const OptionDescription& option : OptionDescriptions()) {
        const std::string name = std::string(option.group) + "." + std::string(option.member) + "=";
        // A name must start the output or follow a line feed, so it matches only at the start of a
        // line.
        EXPECT_TRUE(result.out.starts_with(name) ||
                    result.out.find("\n" + name) != std::string::npos)
            << name;
    }
    // Each option is a GROUP.ENTRY=VALUE line followed by a description indented four spaces.
    EXPECT_NE(result.out.find("\nCCommas.m_nRightMargin=100\n    Right margin more than\n"),
              std::string::npos);
    // A number whose range is bounded shows it.
    EXPECT_NE(result.out.find("\nCGeneral.m_nLeftMargin=0\n    Left margin (-1 keeps the "
                              "indentation). Takes -1 or a whole number from 0 to 1000\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("\nCCase.m_nIdentCaseFromSwitch=2\n    Indent When from Case. Takes "
                              "a whole number from -1000 to 1000\n"),
              std::string::npos)
        << result.out;
    // The first option listed is CParentheses.m_nSpace, with the name of its current choice after
    // the value.
    EXPECT_TRUE(result.out.starts_with(
        "CParentheses.m_nSpace=1 (Space before)\n"
        "    Spacing. Choices: 0 (Compact), 1 (Space before), 2 (Space inside), 3 (Space "
        "before and inside)\n"))
        << result.out;

    // The listing shows values after --set, not only the defaults.
    const RunResult changed = run({"--list-options", "-s", "CParentheses.m_nSpace=0"});
    EXPECT_TRUE(changed.out.starts_with("CParentheses.m_nSpace=0 (Compact)\n")) << changed.out;
}

TEST_F(FormatCommandTest, VersionAndHelp) {
    RunResult result = run({"--version"});
    EXPECT_EQ(result.status, 0);
    // LINTARO_VERSION is pasted into the literal, so it must expand to a string literal.
    EXPECT_EQ(result.out, "lintaro-format " LINTARO_VERSION "\n");

    result = run({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.out.starts_with("lintaro-format [OPTION]... [FILE]...\n"
                                       "  With no FILE, or FILE \"-\", read standard input.\n"))
        << result.out;
    EXPECT_NE(result.out.find("\n      --list-options     print every option, its value and its "
                              "choices\n"),
              std::string::npos)
        << result.out;
    // -h prints the same page as --help.
    EXPECT_EQ(run({"-h"}).out, result.out);
    EXPECT_NE(
        result.out.find("\n      --version          \"lintaro-format " LINTARO_VERSION "\"\n"),
        std::string::npos)
        << result.out;
}

// The help page shipped with the programs shows the usage that --help prints, word for word.
TEST_F(FormatCommandTest, TheHelpPageShowsTheUsage) {
    std::string usage = run({"--help"}).out;
    ASSERT_TRUE(usage.ends_with('\n'));
    // The page's <pre> block ends without the usage's final line end.
    usage.pop_back();
    std::string html;
    // Escapes one character at a time, so the "&" that "&lt;" introduces is never escaped again.
    for (char c : usage)
        html += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
    const std::string page = read(LINTARO_HELP_PAGE);
    EXPECT_NE(page.find("<pre>" + html + "</pre>"), std::string::npos) << page;
}

} // namespace
} // namespace lintaro::test
