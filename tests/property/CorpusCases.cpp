// The shared corpus and the option sets that property runs go through.
#include "CorpusCases.h"

#include "support/TextCodec.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace lintaro::test {

namespace {

// One comma style is set for the general list option and for every select and insert list.
// OptionSets passes 0, 1 and 2 for the sets named ListCommasAfter, ListCommasBefore and
// ListCommasBeforeWithSpace.
void AllListCommas(COptions& o, int32_t style) {
    o.commas.m_nListComma = style;
    o.select.m_nColumnListComma = style;
    o.select.m_nFromListComma = style;
    o.select.m_nOrderByListComma = style;
    o.select.m_nGroupByListComma = style;
    o.select.m_nWithListComma = style;
    o.insert.m_nIntoListComma = style;
    o.insert.m_nValuesListComma = style;
}

// Turns on the clause style of the select column, from, order by, group by, into and values lists,
// and sets the comma spacing. The sets pass 1, 2 and 3 for SpaceBefore, SpaceAfter and SpaceBoth.
void AllListsWrapped(COptions& o, int32_t commaSpacing) {
    o.select.m_bSelectColumnListStyle = true;
    o.select.m_bFromClauseStyle = true;
    o.select.m_bOrderByClauseStyle = true;
    o.select.m_bGroupByClauseStyle = true;
    o.insert.m_bIntoClauseStyle = true;
    o.insert.m_bValuesClauseStyle = true;
    o.commas.m_nSpace = commaSpacing;
}

// One letter-case mode goes to all seven capitalisation groups. The value 0 is used for
// AllUppercase and 4 for AllInitCapEachWord.
void AllLetterCases(COptions& o, int32_t mode) {
    o.capitalisation.m_nKeywords = mode;
    o.capitalisation.m_nDataTypes = mode;
    o.capitalisation.m_nFunctions = mode;
    o.capitalisation.m_nStFunctions = mode;
    o.capitalisation.m_nBindVars = mode;
    o.capitalisation.m_nComments = mode;
    o.capitalisation.m_nOther = mode;
}

} // namespace

// GoogleTest calls PrintTo when it prints a parameter. Printing only the name keeps the
// std::function member out of the messages.
void PrintTo(const NamedOptions& set, std::ostream* out) {
    *out << set.name;
}

const std::vector<CorpusFile>& Corpus() {
    // The corpus is built once, on the first call, by initialising a function-local static. Later
    // calls return the same vector, so every test in the binary shares a single read of the
    // corpus.
    static const std::vector<CorpusFile> files = [] {
        namespace fs = std::filesystem;
        std::vector<CorpusFile> result;
        const fs::path root(LINTARO_CORPUS_DIR);
        // A missing folder gives an empty vector, and each test turns that into an assertion
        // naming LINTARO_CORPUS_DIR.
        if (!fs::is_directory(root)) return result;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
            // Directories and other entries that are not regular files are skipped.
            if (!entry.is_regular_file()) continue;
            // The file is opened in binary mode, so its bytes reach the decoder unchanged.
            std::ifstream stream(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << stream.rdbuf();
            // The name is the path relative to the root, with forward slashes. For example,
            // root/dml/a.sql becomes "dml/a.sql" on every platform.
            result.push_back({fs::relative(entry.path(), root).generic_string(),
                              DecodeUtf8OrLatin1(bytes.str())});
        }
        // Directory iteration order is unspecified, and sorting by name makes it stable.
        // FormatPartsPropertyTest seeds each file by its position, so this order fixes which
        // choices each file gets.
        std::sort(result.begin(), result.end(),
                  [](const CorpusFile& a, const CorpusFile& b) { return a.name < b.name; });
        return result;
    }();
    return files;
}

// Parenthesis spacing 1, the default, runs with "Defaults".
const std::vector<NamedOptions>& OptionSets() {
    // Each tweak is applied to a freshly constructed COptions and changes only the options its
    // name speaks of. Names must differ from one another: OptionSet returns the first match, and
    // the names also become GoogleTest parameter names.
    static const std::vector<NamedOptions> sets = {
        {"Defaults", [](COptions&) {}},
        {"LeftAlignment", [](COptions& o) { o.alignment.m_bRight = false; }},
        {"ListCommasAfter", [](COptions& o) { AllListCommas(o, 0); }},
        {"ListCommasBefore", [](COptions& o) { AllListCommas(o, 1); }},
        {"ListCommasBeforeWithSpace", [](COptions& o) { AllListCommas(o, 2); }},
        {"WrappedListsCommaSpaceBefore", [](COptions& o) { AllListsWrapped(o, 1); }},
        {"WrappedListsCommaSpaceAfter", [](COptions& o) { AllListsWrapped(o, 2); }},
        {"WrappedListsCommaSpaceBoth", [](COptions& o) { AllListsWrapped(o, 3); }},
        {"WrappedListsNarrow",
         [](COptions& o) {
             AllListsWrapped(o, 2);
             o.commas.m_nStackedWrappedLength = 10;
             o.commas.m_nRightMargin = 30;
         }},
        {"StackedListsNeverWrap",
         [](COptions& o) {
             o.commas.m_nStackedWrappedLength = 1000;
             o.commas.m_nRightMargin = 1000;
             o.select.m_bAlignColumnsAfterDistinct = true;
             o.select.m_bNewLineBeforeAsKeyword = false;
         }},
        {"ParenthesesCompact", [](COptions& o) { o.parentheses.m_nSpace = 0; }},
        {"ParenthesesSpaceInside", [](COptions& o) { o.parentheses.m_nSpace = 2; }},
        {"ParenthesesSpaceBeforeAndInside", [](COptions& o) { o.parentheses.m_nSpace = 3; }},
        {"RemoveCommentsKeepHints", [](COptions& o) { o.comments.m_bRemoveComments = true; }},
        {"RemoveCommentsAndHints",
         [](COptions& o) {
             o.comments.m_bRemoveComments = true;
             o.comments.m_bDontRemoveHints = false;
         }},
        {"CommentsOnNewLineBefore",
         [](COptions& o) {
             o.comments.m_bCommentsOnNewLineBefore = true;
             o.comments.m_bCommentsOnNewLineLikeInInputSQL = false;
         }},
        {"CommentsOnNewLineAfter",
         [](COptions& o) {
             o.comments.m_bCommentsOnNewLineAfter = true;
             o.comments.m_bCommentsOnNewLineLikeInInputSQL = false;
         }},
        {"CommentsNeverOnNewLine",
         [](COptions& o) { o.comments.m_bCommentsOnNewLineLikeInInputSQL = false; }},
        {"CaseWhenThenInSameLine",
         [](COptions& o) { o.caseExpr.m_bCaseWhenThenInSameLine = true; }},
        {"CaseWideIndents",
         [](COptions& o) {
             o.caseExpr.m_nIdentCaseFromSwitch = 6;
             o.caseExpr.m_nIdentThenFromWhen = 3;
         }},
        {"CaseNegativeIndents",
         [](COptions& o) {
             o.caseExpr.m_nIdentCaseFromSwitch = -4;
             o.caseExpr.m_nIdentThenFromWhen = -2;
         }},
        {"AllUppercase", [](COptions& o) { AllLetterCases(o, 0); }},
        {"AllInitCapEachWord", [](COptions& o) { AllLetterCases(o, 4); }},
        {"LeftMargin4", [](COptions& o) { o.general.m_nLeftMargin = 4; }},
        {"LeftMarginKept", [](COptions& o) { o.general.m_nLeftMargin = -1; }},
        {"AutoDetectLeftMargin", [](COptions& o) { o.general.m_bAutoDetectLeftMargin = true; }},
        {"BlockIndentTwo", [](COptions& o) { o.plsql.m_nIndent = 2; }},
        {"BlockIndentNone", [](COptions& o) { o.plsql.m_nIndent = 0; }},
        {"BlankLinesRemoved", [](COptions& o) { o.general.m_bKeepBlankLines = false; }},
        {"FlatLayout",
         [](COptions& o) {
             o.plsql.m_bBlockLayout = false;
             o.general.m_bKeepBlankLines = false;
         }},
        // Every option as far from its default as it goes.
        {"MostDifferent",
         [](COptions& o) {
             // The order of the calls matters. AllLetterCases(o, 4) sets all seven groups, and the
             // lines after it override keywords, other and functions. That leaves data types, st
             // functions, bind vars and comments at 4.
             o.parentheses.m_nSpace = 3;
             o.alignment.m_bRight = false;
             AllListCommas(o, 2);
             o.commas.m_nListCommaCorrection = 3;
             AllListsWrapped(o, 3);
             // Both the stacked-wrapped length and the right margin are set to zero, the far end
             // of their ranges from the defaults.
             o.commas.m_nStackedWrappedLength = 0;
             o.commas.m_nRightMargin = 0;
             o.comments.m_bRemoveComments = true;
             o.comments.m_bDontRemoveHints = false;
             o.comments.m_bCommentsOnNewLineBefore = true;
             o.comments.m_bCommentsOnNewLineAfter = true;
             o.comments.m_bCommentsOnNewLineLikeInInputSQL = false;
             o.select.m_bAlignColumnsAfterDistinct = true;
             o.select.m_nAlignColumnListCorrection = 3;
             o.select.m_nAlignFromListCorrection = -3;
             o.select.m_nAlignOrderByListCorrection = 3;
             o.select.m_nAlignGroupByListCorrection = -3;
             o.select.m_nAlignWithListCorrection = 3;
             o.select.m_bNewLineBeforeAsKeyword = false;
             o.insert.m_nIntoListCorrection = -3;
             o.insert.m_nValuesListCorrection = 3;
             AllLetterCases(o, 4);
             o.capitalisation.m_nKeywords = 1;
             o.capitalisation.m_nOther = 0;
             o.capitalisation.m_nFunctions = 2;
             o.caseExpr.m_bCaseWhenThenInSameLine = true;
             o.caseExpr.m_nIdentCaseFromSwitch = 8;
             o.caseExpr.m_nIdentThenFromWhen = 8;
             o.general.m_nLeftMargin = 4;
             o.general.m_bAutoDetectLeftMargin = true;
             o.general.m_nTabSize = 8;
             o.general.m_bKeepBlankLines = false;
             o.plsql.m_nIndent = 16;
         }},
    };
    return sets;
}

// Searches the table in order for an exact name match. An unknown name throws, so a misspelt name
// in a test's list makes that test fail instead of running some other set.
const NamedOptions& OptionSet(std::string_view name) {
    for (const NamedOptions& set : OptionSets())
        if (name == set.name) return set;
    throw std::invalid_argument("no option set " + std::string(name));
}

} // namespace lintaro::test
