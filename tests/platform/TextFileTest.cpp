// Text files: which encoding each byte form reads as, how lines end, and the bytes the writer puts
// out, as tables of bytes and text side by side.
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <vector>

namespace lintaro {
namespace {

using namespace std::string_literals;

// Test names from the rows' names: letters and digits kept, anything else an underscore.
template <class Row> std::string RowName(const testing::TestParamInfo<Row>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Each test gets its own temporary folder, which is removed together with its files when the
// object goes away. The constructor throws because gtest's ASSERT macros cannot be used in a
// constructor, and gtest reports a thrown exception as a failed test.
class TextFileFolder {
public:
    TextFileFolder() {
        if (!m_folder.isValid()) throw std::runtime_error("no temporary folder");
    }
    QString path(const QString& name) const { return m_folder.filePath(name); }
    // Writes the bytes with an explicit size so that zero bytes, as in the UTF-16 rows, reach the
    // file. It returns the full path to hand to the reader or writer under test.
    QString write(const QString& name, const std::string& bytes) const {
        QFile file(path(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path(name);
    }
    // Gives back the file's raw bytes, zeros included, for comparison with a row's expected bytes.
    std::string read(const QString& name) const {
        QFile file(path(name));
        file.open(QIODevice::ReadOnly);
        return file.readAll().toStdString();
    }

private:
    QTemporaryDir m_folder;
};

// ---- reading a whole file with the document's separator ----

constexpr TextFileFormat kUtf8{TextEncoding::Utf8, false, false};
// The fields are encoding, byte-order mark and CR LF, in the same order as the codec tables. Both
// UTF-16 constants carry a mark, as every UTF-16 row here does.
constexpr TextFileFormat kUtf8CrLf{TextEncoding::Utf8, false, true};
constexpr TextFileFormat kUtf8Mark{TextEncoding::Utf8, true, false};
constexpr TextFileFormat kLatin1{TextEncoding::Latin1, false, false};
constexpr TextFileFormat kLatin1AfterUtf8Mark{TextEncoding::Latin1, true, false};
constexpr TextFileFormat kUtf16LE{TextEncoding::Utf16LE, true, false};
constexpr TextFileFormat kUtf16BE{TextEncoding::Utf16BE, true, false};

// Read is called with u"\r\n" as its separator, so expected holds the text with each line end that
// was read replaced by CR LF. format is what Format() must report afterwards.
struct ReadCase {
    const char* name;
    std::string bytes;
    std::u16string expected; // lines joined with CR LF
    TextFileFormat format;
};

// gtest prints a row through this operator, so a failure shows the row's name.
std::ostream& operator<<(std::ostream& out, const ReadCase& c) {
    return out << c.name;
}

// Unlike DecodeText, Read ends a line at each CR, LF or CR LF. So "a\rb\nc\r\nd" gives three CR
// LFs, and a CR directly before a CR LF ends an empty line of its own. A UTF-16 file with an odd
// byte reads here without that byte, whereas DecodeText refuses such bytes. An empty file or a
// mark alone reads as empty text.
const ReadCase kReadCases[] = {
    {"EmptyFileIsOneEmptyLine", "", u"", kUtf8},
    {"OneByteIsAnsi", "a", u"a", kUtf8},
    {"Utf16LittleEndianMark", "\xFF\xFEx\0y\0"s, u"xy", kUtf16LE},
    {"Utf16BigEndianMark", "\xFE\xFF\0x\0y"s, u"xy", kUtf16BE},
    {"Utf8Mark", "\xEF\xBB\xBFx\xC3\xA9y", u"x\u00E9y", kUtf8Mark},
    {"HalfAUtf8MarkIsLatin1FromTheFirstByte", "\xEF\xBBx", u"\u00EF\u00BBx", kLatin1},
    {"MarkOnlyIsAnEmptyText", "\xEF\xBB\xBF", u"", kUtf8Mark},
    {"EveryLineEndComesBackAsCrLf", "a\rb\nc\r\nd", u"a\r\nb\r\nc\r\nd", kUtf8},
    {"FinalLineEndStays", "a\r\n", u"a\r\n", kUtf8CrLf},
    {"CrLfFile", "a\r\nb\r\n\r\nc", u"a\r\nb\r\n\r\nc", kUtf8CrLf},
    {"LoneReturnInACrLfFileEndsALineOfItsOwn", "a\r\r\nb\r\n", u"a\r\n\r\nb\r\n", kUtf8CrLf},
    {"LineFeedThenReturnIsTwoLineEnds", "a\n\rb", u"a\r\n\r\nb", kUtf8},
    {"BlankLinesStay", "a\n\n\nb", u"a\r\n\r\n\r\nb", kUtf8},
    {"AnsiIsUtf8", "caf\xC3\xA9", u"caf\u00E9", kUtf8},
    {"AnsiThatIsNotUtf8IsLatin1", "caf\xE9 \xA4", u"caf\u00E9 \u00A4", kLatin1},
    // One encoding for the whole file, so that writing it back gives every byte again.
    {"AFileThatIsNotUtf8IsLatin1Throughout", "\xE9\n\xC3\xA9", u"\u00E9\r\n\u00C3\u00A9", kLatin1},
    {"Utf8FourBytesIsASurrogatePair", "\xEF\xBB\xBFx\xF0\x9F\x98\x80y", u"x\U0001F600y", kUtf8Mark},
    {"Utf8ThreeBytes", "\xEF\xBB\xBF\xE2\x82\xAC", u"\u20AC", kUtf8Mark},
    // Bytes after a UTF-8 mark that are not UTF-8 are each kept as a character of their own.
    {"Utf8StrayContinuationByteIsLatin1", "\xEF\xBB\xBFx\x80y", u"x\u0080y", kLatin1AfterUtf8Mark},
    {"Utf8BrokenSequenceKeepsTheLineEnd", "\xEF\xBB\xBFx\xC3\ny", u"x\u00C3\r\ny",
     kLatin1AfterUtf8Mark},
    {"Utf8BeyondUnicodeIsLatin1", "\xEF\xBB\xBF\xF7\xBF\xBF\xBFz", u"\u00F7\u00BF\u00BF\u00BFz",
     kLatin1AfterUtf8Mark},
    {"Utf16LineEnds", "\xFF\xFEx\0\r\0\n\0y\0\n\0"s, u"x\r\ny\r\n", kUtf16LE},
    {"Utf16OddByteIsDropped", "\xFF\xFEx\0y"s, u"x", kUtf16LE},
    {"Utf16SurrogatesPassThrough", "\xFE\xFF\xD8\x3D\xDE\x00"s, u"\U0001F600", kUtf16BE},
};

class TextFileReadTest : public testing::TestWithParam<ReadCase> {};

// Each row writes its bytes to a fresh file, reads the file whole, and checks both the reported
// format and the text.
TEST_P(TextFileReadTest, ReadsTheWholeFile) {
    const ReadCase& c = GetParam();
    TextFileFolder folder;
    CTextFileRead file(folder.write("in.sql", c.bytes));
    std::u16string text;
    ASSERT_TRUE(file.Read(text, u"\r\n"));
    EXPECT_EQ(file.Format(), c.format);
    EXPECT_EQ(text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Bytes, TextFileReadTest, testing::ValuesIn(kReadCases), RowName<ReadCase>);

// ---- line by line ----

TEST(TextFileReadLines, EachLineEndEndsOneLineAndTheEndIsReportedOnce) {
    TextFileFolder folder;
    // The final LF is followed by an empty line, so six lines come back for five line ends: "one",
    // "two", "three", "", "four" and "". Another call after the end returns false with an empty
    // line, so a loop on ReadLine's result ends there.
    CTextFileRead file(folder.write("lines.sql", "one\r\ntwo\rthree\n\nfour\n"));
    std::vector<std::u16string> lines;
    std::u16string line;
    while (file.ReadLine(line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"one", u"two", u"three", u"", u"four", u""}));
    EXPECT_TRUE(file.Eof());
    EXPECT_FALSE(file.ReadLine(line));
    EXPECT_TRUE(line.empty());
}

// Lines longer than a block and line ends that fall on a block's edge.
TEST(TextFileReadLines, LinesAcrossBlocks) {
    // With blocks of 1024 bytes, as the writer rows' names suggest, the CR is the 1024th byte and
    // the LF the 1025th, so the CR LF is split across two blocks and must still end only one line.
    // The 2500 y's span more than two further blocks, and the trailing two bytes must still read
    // as one UTF-8 character.
    const std::string first(1023, 'x'), second(2500, 'y');
    TextFileFolder folder;
    CTextFileRead file(folder.write("long.sql", first + "\r\n" + second + "\xC3\xA9"));
    std::u16string text;
    ASSERT_TRUE(file.Read(text, u"|"));
    EXPECT_EQ(text, std::u16string(1023, u'x') + u"|" + std::u16string(2500, u'y') + u"\u00E9");
}

TEST(TextFileReadLines, Utf8CharacterAcrossABlockEdge) {
    TextFileFolder folder;
    // The 3-byte mark plus 1020 a's is 1023 bytes. So the four-byte character starts on the last
    // byte of the first block and ends in the second, and it must still come back as one surrogate
    // pair.
    const std::string bytes = "\xEF\xBB\xBF" + std::string(1020, 'a') + "\xF0\x9F\x98\x80";
    CTextFileRead file(folder.write("edge.sql", bytes));
    std::u16string text;
    ASSERT_TRUE(file.Read(text, u"\n"));
    EXPECT_EQ(text, std::u16string(1020, u'a') + u"\U0001F600");
}

// A file that cannot be opened counts as already at its end and carries an error message. Read
// returns false and also empties the text it was given, which is why "old" is gone afterwards.
TEST(TextFileReadLines, AFileThatCannotBeOpenedReadsNothing) {
    TextFileFolder folder;
    CTextFileRead file(folder.path("missing.sql"));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(file.Eof());
    EXPECT_FALSE(file.ErrorString().isEmpty());
    std::u16string text = u"old";
    EXPECT_FALSE(file.Read(text, u"\r\n"));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(file.ReadLine(text));
}

// Calling Close on a file that is already closed has no further effect and raises no error.
TEST(TextFileReadLines, ClosingTwiceIsHarmless) {
    TextFileFolder folder;
    CTextFileRead file(folder.write("a.sql", "a"));
    EXPECT_TRUE(file.IsOpen());
    file.Close();
    file.Close();
    EXPECT_FALSE(file.IsOpen());
}

// ---- writing ----

struct WriteCase {
    // A value-initialized format is what a new text gets. Judging by the rows that leave it out,
    // that means UTF-8 with no mark, and line ends written as the text holds them.
    const char* name;
    std::u16string text;
    std::string expected;
    TextFileFormat format = {}; // a new text's when not given
};

std::ostream& operator<<(std::ostream& out, const WriteCase& c) {
    return out << c.name;
}

// A lone surrogate is replaced in UTF-8 rather than making the write fail, while EncodeText gives
// no value for it. UTF-16 writes it unchanged. The rows of 3000 and exactly 1024 characters put
// the text's end past a block edge and exactly on one.
const WriteCase kWriteCases[] = {
    {"NoMarkNoLineEndAdded", u"abc", "abc"},
    {"LineEndsAsTheTextHoldsThem", u"a\r\nb\nc\r", "a\r\nb\nc\r"},
    {"EmptyTextEmptyFile", u"", ""},
    {"AnsiIsUtf8", u"caf\u00E9 \u20AC", "caf\xC3\xA9 \xE2\x82\xAC"},
    {"SurrogatePairIsFourBytes", u"\U0001F600", "\xF0\x9F\x98\x80"},
    {"LoneSurrogateIsReplaced", u"x\xD800y", "x\xEF\xBF\xBDy"},
    {"ThreeBlocks", std::u16string(3000, u'q'), std::string(3000, 'q')},
    {"ExactlyOneBlock", std::u16string(1024, u'r'), std::string(1024, 'r')},
    // The form of a file that was read: its encoding, its mark and its line ends.
    {"CrLfLineEnds", u"a\nb\n", "a\r\nb\r\n", kUtf8CrLf},
    {"Utf8WithItsMark", u"caf\u00E9\n",
     "\xEF\xBB\xBF"
     "caf\xC3\xA9\n",
     kUtf8Mark},
    {"Latin1", u"caf\u00E9\n", "caf\xE9\n", kLatin1},
    {"Utf16LittleEndian", u"a\u20AC\n",
     "\xFF\xFE"
     "a\0\xAC\x20\n\0"s,
     kUtf16LE},
    {"Utf16BigEndianCrLf", u"a\n", "\xFE\xFF\0a\0\r\0\n"s, {TextEncoding::Utf16BE, true, true}},
    {"Utf16KeepsALoneSurrogate", u"\xD800", "\xFF\xFE\0\xD8"s, kUtf16LE},
};

class TextFileWriteTest : public testing::TestWithParam<WriteCase> {};

// The writer lives in its own scope so that its destructor finishes the file before it is read.
// The later test shows that the file only appears once the writer completes it.
TEST_P(TextFileWriteTest, WritesTheBytes) {
    const WriteCase& c = GetParam();
    TextFileFolder folder;
    {
        CTextFileWrite file(folder.path("out.sql"), c.format);
        file.Write(c.text);
    }
    EXPECT_EQ(folder.read("out.sql"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextFileWriteTest, testing::ValuesIn(kWriteCases),
                         RowName<WriteCase>);

// Every character of the text is kept: where the file's Latin-1 cannot hold them all, the text
// goes out as UTF-8, with the file's line ends.
TEST(TextFileWrite, ATextThatLatin1CannotHoldIsWrittenAsUtf8) {
    TextFileFolder folder;
    // Latin-1 cannot hold U+20AC, so the writer switches the whole file to UTF-8 instead of
    // failing. Format() reports the change, and the CR LF line ends of the original format are
    // kept.
    CTextFileWrite file(folder.path("out.sql"), {TextEncoding::Latin1, false, true});
    file.Write(u"caf\u00E9 \u20AC\n");
    file.Close();
    EXPECT_FALSE(file.Failed());
    EXPECT_EQ(file.Format(), kUtf8CrLf);
    EXPECT_EQ(folder.read("out.sql"), "caf\xC3\xA9 \xE2\x82\xAC\r\n");
}

TEST(TextFileWrite, SeveralWritesFollowEachOther) {
    TextFileFolder folder;
    CTextFileWrite file(folder.path("out.sql"));
    file.Write(u"select ");
    // The 1500 characters go past the edge of a 1024-byte block in the middle of a Write, and the
    // three writes must still come out in order with nothing between them.
    file.Write(std::u16string(1500, u'a'));
    file.Write(u"\n");
    file.Close();
    EXPECT_FALSE(file.Failed());
    EXPECT_EQ(folder.read("out.sql"), "select " + std::string(1500, 'a') + "\n");
}

TEST(TextFileWrite, AnExistingFileIsReplaced) {
    TextFileFolder folder;
    folder.write("out.sql", std::string(5000, 'o'));
    // The old 5000 bytes are replaced, not overwritten in place, so nothing of them is left after
    // the three new bytes.
    CTextFileWrite file(folder.path("out.sql"));
    file.Write(u"new");
    file.Close();
    EXPECT_EQ(folder.read("out.sql"), "new");
}

TEST(TextFileWrite, ReplacedCharactersAreNoted) {
    TextFileFolder folder;
    // An é is written as UTF-8 without any replacement. Only the lone low surrogate in the second
    // file has to be replaced, and that sets CharacterReplaced.
    CTextFileWrite plain(folder.path("plain.sql"));
    plain.Write(u"abc\u00E9");
    plain.Close();
    EXPECT_FALSE(plain.CharacterReplaced());
    CTextFileWrite broken(folder.path("broken.sql"));
    broken.Write(u"\xDC00");
    broken.Close();
    EXPECT_TRUE(broken.CharacterReplaced());
}

TEST(TextFileWrite, AFileThatCannotBeCreatedFailsAndWritesNothing) {
    TextFileFolder folder;
    const QString path = folder.path("no-such-folder/out.sql");
    // The folder does not exist, so creating the file fails. Later writes do nothing, Failed()
    // reports it, and ErrorString() carries the system's message.
    CTextFileWrite file(path);
    file.Write(u"text that goes nowhere");
    file.Close();
    EXPECT_TRUE(file.Failed());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.ErrorString(), "No such file or directory");
    EXPECT_FALSE(QFile::exists(path));
    // Hidden is included so that a leftover file whose name starts with a dot would also be found.
    // The test needs the folder to be completely empty after the failure.
    EXPECT_TRUE(QDir(folder.path(""))
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
}

// The file appears only once it is complete: while it is written the old content stays.
TEST(TextFileWrite, TheOldFileStaysUntilTheNewOneIsComplete) {
    TextFileFolder folder;
    folder.write("out.sql", "old");
    CTextFileWrite file(folder.path("out.sql"));
    // 5000 characters are more than four blocks of 1024. Even so, the path still shows the old
    // content until Close puts the new file in its place.
    file.Write(std::u16string(5000, u'n'));
    EXPECT_EQ(folder.read("out.sql"), "old");
    file.Close();
    EXPECT_EQ(folder.read("out.sql"), std::string(5000, 'n'));
}

TEST(TextFileWrite, WhatIsWrittenReadsBackLineByLine) {
    TextFileFolder folder;
    // The writer's default format is used, and reading back with "\n" as the separator must give
    // exactly the text that was written, including é and a surrogate pair.
    const std::u16string text = u"SELECT a\n  FROM t\u00E9\nWHERE x = '\U0001F600'";
    {
        CTextFileWrite file(folder.path("round.sql"));
        file.Write(text);
    }
    CTextFileRead file(folder.path("round.sql"));
    std::u16string back;
    ASSERT_TRUE(file.Read(back, u"\n"));
    EXPECT_EQ(back, text);
}

} // namespace
} // namespace lintaro
