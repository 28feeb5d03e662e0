// Document positions in UTF-16 code units, and the edits that turn one text into another.
#include "CommandTesting.h"
#include "LspTesting.h"

#include "TextEdits.h"

#include <gtest/gtest.h>

namespace lintaro::test {
namespace {

// One row of the offset table: a position as line and UTF-16 column, and the byte offset into
// kText that OffsetOf must give for it.
struct OffsetCase {
    const char* name;
    DocumentPosition position;
    size_t offset;
};

void PrintTo(const OffsetCase& row, std::ostream* out) {
    *out << row.name;
}

// "é" is two bytes and one code unit, "😀" four bytes and two code units.
constexpr std::string_view kText = "ab\r\n\xC3\xA9\xF0\x9F\x98\x80z\rlast\n";

const OffsetCase kOffsets[] = {
    // name, position, offset in kText
    {"Start", {0, 0}, 0},
    {"InTheFirstLine", {0, 1}, 1},
    {"PastTheEndOfALineIsItsEnd", {0, 9}, 2},
    {"AfterCrLf", {1, 0}, 4},
    {"AfterATwoByteCharacter", {1, 1}, 6},
    {"BetweenTheHalvesOfASurrogatePairIsTheCharactersStart", {1, 2}, 6},
    {"AfterASurrogatePair", {1, 3}, 10},
    {"BeforeALoneCr", {1, 4}, 11},
    {"AfterALoneCr", {2, 0}, 12},
    {"TheEmptyLastLine", {3, 0}, kText.size()},
    {"PastTheLastLineIsTheEnd", {7, 3}, kText.size()},
};

class Offsets : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(Offsets, CountUtf16CodeUnitsAndEveryLineEnd) {
    EXPECT_EQ(OffsetOf(kText, GetParam().position), GetParam().offset);
}

INSTANTIATE_TEST_SUITE_P(TextEdits, Offsets, ::testing::ValuesIn(kOffsets),
                         [](const auto& info) { return std::string(info.param.name); });

// Each expected edit replaces the range from its start position to its end position with its text.
// For example, {{0, 8}, {1, 0}, " "} in LinesJoined puts a space where the first line feed was.
struct EditsCase {
    const char* name;
    std::string before;
    std::string after;
    std::vector<TextEdit> edits;
};

void PrintTo(const EditsCase& row, std::ostream* out) {
    *out << row.name;
}

// Columns count UTF-16 units. In NonAsciiBeforeTheChangeCountsInCodeUnits, "-- caf" is 6 units, é
// makes 7, the space 8, the emoji 10 and the next space 11, so "select" is columns 11 to 17. Edits
// are listed from the start of the text to its end.
const EditsCase kEdits[] = {
    // name, before, after, the edits expected
    {"SameTextNone", "select a\nfrom t\n", "select a\nfrom t\n", {}},
    {"OneWordOfAMiddleLine",
     "select a\nfrom t\nwhere b\n",
     "select a\nFROM t\nwhere b\n",
     {{{1, 0}, {1, 4}, "FROM"}}},
    {"OneEditPerRegion",
     "select a\nfrom t\nwhere b\n;\nselect c\n",
     "SELECT a\nfrom t\nwhere b\n;\nselect C\n",
     {{{0, 0}, {0, 6}, "SELECT"}, {{4, 7}, {4, 8}, "C"}}},
    {"NonAsciiBeforeTheChangeCountsInCodeUnits",
     "-- caf\xC3\xA9 \xF0\x9F\x98\x80 select\n",
     "-- caf\xC3\xA9 \xF0\x9F\x98\x80 SELECT\n",
     {{{0, 11}, {0, 17}, "SELECT"}}},
    {"ACharacterIsReplacedWhole", // U+1F600 and U+1F601 share their first three bytes
     "x \xF0\x9F\x98\x80 y\n",
     "x \xF0\x9F\x98\x81 y\n",
     {{{0, 2}, {0, 4}, "\xF0\x9F\x98\x81"}}},
    {"ATwoByteCharacterIsReplacedWhole", // é and è share their first byte
     "caf\xC3\xA9\n",
     "caf\xC3\xA8\n",
     {{{0, 3}, {0, 4}, "\xC3\xA8"}}},
    {"LinesJoined", "select a\nfrom t;\n", "select a from t;\n", {{{0, 8}, {1, 0}, " "}}},
    {"LinesInserted", "a;\nb;\n", "a;\n\nb;\n", {{{1, 0}, {1, 0}, "\n"}}},
    {"CrLfIsNeverCutInTwo", "a\r\nb", "a\rc", {{{0, 1}, {1, 1}, "\rc"}}},
    {"LoneCrEndsALine", "a\rb\rc", "a\rB\rc", {{{1, 0}, {1, 1}, "B"}}},
    {"LineEndAddedAtTheEnd", "a\nb", "a\nb\n", {{{1, 1}, {1, 1}, "\n"}}},
    {"FromNothing", "", "select 1 from dual;\n", {{{0, 0}, {0, 0}, "select 1 from dual;\n"}}},
    {"ToNothing", "select 1;\n", "", {{{0, 0}, {1, 0}, ""}}},
    {"LinesMoved",
     "one\ntwo\nthree\nfour\n",
     "three\none\ntwo\nfour\n",
     {{{0, 0}, {0, 0}, "three\n"}, {{2, 0}, {3, 0}, ""}}},
};

class Edits : public ::testing::TestWithParam<EditsCase> {};

// Both checks are needed: a list of edits can turn before into after and still not be the few
// edits expected, and an expected list alone proves nothing about ApplyEdits.
TEST_P(Edits, AreFewAndTurnTheTextIntoTheOther) {
    const EditsCase& row = GetParam();
    const std::vector<TextEdit> edits = MinimalEdits(row.before, row.after);
    EXPECT_EQ(edits, row.edits);
    EXPECT_EQ(ApplyEdits(row.before, edits), row.after);
}

INSTANTIATE_TEST_SUITE_P(TextEdits, Edits, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

// Whole files laid out anew: the edits still give the new text exactly.
TEST(TextEdits, TurnACorpusFileIntoAnyOtherText) {
    const std::string before =
        ReadFile(fs::path(LINTARO_CORPUS_DIR) / "logger" / "source_packages_logger.pkb");
    // If the corpus file reads back shorter than 10000 bytes, the test stops here rather than
    // passing on a trivial text.
    ASSERT_GT(before.size(), 10000u);
    std::string after = before;
    // Only spaces and line feeds are swapped, so no byte inside a multibyte UTF-8 sequence
    // changes. Lines are split and joined every 97 bytes through the whole file.
    for (size_t k = 0; k < after.size(); k += 97)
        after[k] = after[k] == ' ' ? '\n' : after[k] == '\n' ? ' ' : after[k];
    after.insert(after.size() / 2, "-- \xF0\x9F\x98\x80 \xC3\xA9\r\n");
    // Both directions are checked: edits that insert the new line in one direction must delete it
    // in the other.
    EXPECT_EQ(ApplyEdits(before, MinimalEdits(before, after)), after);
    EXPECT_EQ(ApplyEdits(after, MinimalEdits(after, before)), before);
}

} // namespace
} // namespace lintaro::test
