// Word tables, classification, function-call detection and operator merging.
#include "EngineTest.h"

#include "engine/Analysis.h"
#include "engine/Tokenizer.h"
#include "engine/WordTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace lintaro::test {
namespace {

// One expected lookup: the keyword id (0 where the word is no keyword) and the flags for data type
// and standard function.
struct LookupCase {
    const char* word;
    int32_t keywordId;
    bool dataType;
    bool standardFunction;
};

// Find matches whole words and folds only ASCII case. "REGR_" is an entry of its own, yet neither
// "REGR_SLOPE" nor "SELECT_" matches by prefix, and a non-ASCII letter in place of the s is not
// folded. A word can be a keyword and a standard function at once, as REPLACE with id 24 shows.
TEST(WordTables, WholeWordLookupIgnoringAsciiCase) {
    const LookupCase cases[] = {
        {"select", KW_SELECT, false, false}, {"Select", 1, false, false},
        {"SELECT", 1, false, false},         {"FROM", 26, false, false},
        {"with", 87, false, false},          {"columns", 110, false, false},
        {"xmltype", 0, true, false},         {"REPLACE", 24, false, true},
        {"REGR_", 0, false, true},           {"nvl", 0, false, true},
    };
    for (const LookupCase& c : cases) {
        const WordClass* cls = WordTables::Instance().Find(U16(c.word), Syntax::Classic);
        ASSERT_NE(cls, nullptr) << c.word;
        EXPECT_EQ(cls->keywordId, c.keywordId) << c.word;
        EXPECT_EQ(cls->dataType, c.dataType) << c.word;
        EXPECT_EQ(cls->standardFunction, c.standardFunction) << c.word;
    }
    for (const char* unknown : {"SELECT1", "SELECT_", "REGR_SLOPE", "SELEC", "", "ſelect"})
        EXPECT_EQ(WordTables::Instance().Find(U16(unknown), Syntax::Classic), nullptr) << unknown;
}

// Keyword ids are unique, and 113 of them lie at or below the last classic id. TRUE, FALSE and
// TYPE fall outside 1 to 110. The classic tables hold 37 data types and 182 functions.
TEST(WordTables, TrueFalseAndTypeHaveIdsOfTheirOwn) {
    std::set<int32_t> ids;
    for (const CRecoWord& k : kKeywords)
        ids.insert(k.id);
    EXPECT_EQ(ids.size(), std::size(kKeywords));
    EXPECT_EQ(std::ranges::count_if(kKeywords,
                                    [](const CRecoWord& k) { return k.id <= kLastClassicKeywordId; }),
              113);
    for (const char* word : {"TRUE", "FALSE", "TYPE"}) {
        const int32_t id = WordTables::Instance().Find(U16(word), Syntax::Classic)->keywordId;
        EXPECT_TRUE(id < 1 || id > 110) << word;
    }
    EXPECT_EQ(kClassicDataTypes, 37u);
    EXPECT_EQ(kClassicFunctions, 182u);
}

struct AnalysisCase {
    const char* name;
    const char* input;
    bool joinOperators;
    const char* tokens;
};

class AnalysisTable : public ::testing::TestWithParam<AnalysisCase> {};

// Every capitalisation option is set to 3 so each token's bracketed text is the input as typed.
// The modern syntax is switched off so the classic tables apply. Each token's length must equal
// its text's size, merged operators included.
TEST_P(AnalysisTable, Tokens) {
    TokenList tokens;
    Tokenize(U16(GetParam().input), tokens);
    COptions options;
    for (COptions::COptElInfo& entry : options.capitalisation.entries)
        *static_cast<int32_t*>(entry.value) = 3; // letter case unchanged
    options.general.m_bModernSyntax = false;
    Analyse(tokens, GetParam().joinOperators, options);
    EXPECT_EQ(Describe(tokens.Items()), GetParam().tokens) << "input: " << GetParam().input;
    for (const CBaseToken& t : tokens.Items())
        EXPECT_EQ(t.length, static_cast<int32_t>(t.text.size()));
}

// Describe writes each token as its kind (with the keyword id after Keyword) followed by its text
// in brackets. Merging joins at most two characters. A held character becomes a comparison when a
// token follows but stays a separator at the end of input, as "<=>" against "<=>x" shows. A colon
// takes the next word, number or separator across blanks, but not a literal, quoted name or
// comment. With joining off, every character stays its own separator.
const AnalysisCase kAnalysisCases[] = {
    // Classification
    {"Keywords", "SELECT select", true, "Keyword1[SELECT] Keyword1[select]"},
    {"DataTypeNumberWord", "Varchar2 123 12a", true, "DataType[Varchar2] Number[123] Word[12a]"},
    {"FunctionListBeatsKeywordTable", "create or replace", true, "Keyword8[create] Keyword32[or] StdFunction[replace]"},
    {"TrueIsNotMerge", "true", true, "Keyword111[true]"},
    {"NonAsciiDigitsAreNoNumber", "١٢", true, "Word[١٢]"},
    // Function calls
    {"WordBeforeParenIsCall", "my_func(x)", true, "Function[my_func] Sep[(] Word[x] Sep[)]"},
    {"OuterJoinIsNoCall", "t.col(+)", true, "Word[t] Sep[.] Word[col] Sep[(] Sep[+] Sep[)]"},
    {"TablesKeepTheirKind", "VARCHAR2(10) COUNT(*) IN(1)", true, "DataType[VARCHAR2] Sep[(] Number[10] Sep[)] StdFunction[COUNT] Sep[(] Sep[*] Sep[)] Keyword33[IN] Sep[(] Number[1] Sep[)]"},
    {"ParenAtEndMakesCall", "f(", true, "Function[f] Sep[(]"},
    {"WordAtEndIsNoCall", "f", true, "Word[f]"},
    // Operator merging
    {"Concatenation", "a || b", true, "Word[a] Concat[||] Word[b]"},
    {"LonePipe", "a | b", true, "Word[a] Sep[|] Word[b]"},
    {"Assignment", "x := 1", true, "Word[x] Assign[:=] Number[1]"},
    {"BindVariables", ":id : id :1", true, "Bind[:id] Bind[:id] Bind[:1]"},
    {"ColonTakesWordsAndSeparators", ":x :( :1", true, "Bind[:x] Bind[:(] Bind[:1]"},
    {"ColonLeavesLiteralsNamesAndComments", ":'s' :\"Q\" :/*c*/ :--d", true,
     "Sep[:] Str['s'] Sep[:] Quoted[\"Q\"] Sep[:] Comment0[/*c*/] Sep[:] Comment1[--d]"},
    {"TwoCharacterComparisons", "a >= b <> c != d = e", true, "Word[a] Cmp[>=] Word[b] Cmp[<>] Word[c] Cmp[!=] Word[d] Cmp[=] Word[e]"},
    {"LabelBrackets", "<<label>>", true, "Cmp[<<] Word[label] Cmp[>>]"},
    {"AtMostTwoCharacters", "<=>", true, "Cmp[<=] Sep[>]"},
    {"ThirdCharacterHeldAnew", "<=>x", true, "Cmp[<=] Cmp[>] Word[x]"},
    {"HeldAtEndStaysSeparator", "WHERE a =", true, "Keyword27[WHERE] Word[a] Sep[=]"},
    {"PipeAtEnd", "a |", true, "Word[a] Sep[|]"},
    {"PipeThenColon", "|:x", true, "Sep[|] Bind[:x]"},
    {"NoJoiningInCapitaliseRun", "x := 1 || :y", false, "Word[x] Sep[:] Sep[=] Number[1] Sep[|] Sep[|] Sep[:] Word[y]"},
};

// Each case's name becomes the test name, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Analysis, AnalysisTable, ::testing::ValuesIn(kAnalysisCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Under the current syntax: the tables of current releases, and a word's class from the tokens
// before it.
class ModernAnalysisTable : public ::testing::TestWithParam<AnalysisCase> {};

// The syntax option is left at the COptions default, which these expectations need to be the
// modern one. Token lengths are not checked here.
TEST_P(ModernAnalysisTable, Tokens) {
    TokenList tokens;
    Tokenize(U16(GetParam().input), tokens);
    COptions options;
    for (COptions::COptElInfo& entry : options.capitalisation.entries)
        *static_cast<int32_t*>(entry.value) = 3; // letter case unchanged
    Analyse(tokens, GetParam().joinOperators, options);
    EXPECT_EQ(Describe(tokens.Items()), GetParam().tokens) << "input: " << GetParam().input;
}

const AnalysisCase kModernAnalysisCases[] = {
    {"ReservedWords", "unique comment of", true, "Keyword149[unique] Keyword121[comment] Keyword134[of]"},
    {"ClauseWords", "constraint primary key references", true,
     "Keyword166[constraint] Keyword168[primary] Keyword169[key] Keyword171[references]"},
    {"FirstReleaseIdsKept", "select type", true, "Keyword1[select] Keyword113[type]"},
    {"NewTypesAndFunctions", "boolean json listagg(", true,
     "DataType[boolean] DataType[json] StdFunction[listagg] Sep[(]"},
    {"EverydayNamesStayNames", "name value id text data", true,
     "Word[name] StdFunction[value] Word[id] Word[text] Word[data]"},
    {"WordAfterDotIsName", "t.level x.comment", true,
     "Word[t] Sep[.] Word[level] Word[x] Sep[.] Word[comment]"},
    {"CallAfterDotIsCall", "dbms_lob.substr(c)", true,
     "Word[dbms_lob] Sep[.] Function[substr] Sep[(] Word[c] Sep[)]"},
    {"IntervalQualifiers", "interval day(2) to second(6)", true,
     "DataType[interval] DataType[day] Sep[(] Number[2] Sep[)] Keyword41[to] DataType[second] "
     "Sep[(] Number[6] Sep[)]"},
    {"TimeZoneQualifiers", "timestamp with local time zone", true,
     "DataType[timestamp] Keyword87[with] DataType[local] DataType[time] DataType[zone]"},
    {"QualifierWordsElsewhereAreNames", "year, date, day", true,
     "Word[year] Sep[,] DataType[date] Sep[,] Word[day]"},
    {"FunctionThatIsAKeywordWhereNoCall", "or replace replace(a) log errors log /*c*/ (1)", true,
     "Keyword32[or] Keyword24[replace] StdFunction[replace] Sep[(] Word[a] Sep[)] Keyword247[log] "
     "Keyword197[errors] StdFunction[log] Comment0[/*c*/] Sep[(] Number[1] Sep[)]"},
    {"CommentsBetweenCount", "interval /*c*/ year", true,
     "DataType[interval] Comment0[/*c*/] DataType[year]"},
};

INSTANTIATE_TEST_SUITE_P(ModernAnalysis, ModernAnalysisTable, ::testing::ValuesIn(kModernAnalysisCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each table lists the first release's words first; a lookup of the first release's syntax
// finds none of the others.
TEST(WordTables, TheFirstReleaseSyntaxReadsItsOwnWordsOnly) {
    // Every word here that only the modern syntax knows is missing under the classic one, and the
    // classic words checked classify alike under both. kClassicDataTypes and kClassicFunctions
    // count the classic words at the start of each table, so the entries just before those counts
    // are ROWID and ROWNUM.
    const WordTables& tables = WordTables::Instance();
    for (const char* word : {"UNIQUE", "constraint", "Json", "LISTAGG", "day"}) {
        EXPECT_EQ(tables.Find(U16(word), Syntax::Classic), nullptr) << word;
        EXPECT_NE(tables.Find(U16(word), Syntax::Modern), nullptr) << word;
    }
    for (const char* word : {"SELECT", "xmltype", "nvl"}) {
        const WordClass* classic = tables.Find(U16(word), Syntax::Classic);
        const WordClass* modern = tables.Find(U16(word), Syntax::Modern);
        ASSERT_TRUE(classic && modern) << word;
        EXPECT_EQ(classic->keywordId, modern->keywordId) << word;
        EXPECT_EQ(classic->dataType, modern->dataType) << word;
        EXPECT_EQ(classic->standardFunction, modern->standardFunction) << word;
    }
    EXPECT_EQ(kDataTypes[kClassicDataTypes - 1], u"ROWID");
    EXPECT_EQ(kFunctions[kClassicFunctions - 1], u"ROWNUM");
}

TEST(Analysis, MergedTokenKeepsPositionOfFirstCharacter) {
    TokenList tokens;
    Tokenize(U16("a\n  :=  b"), tokens);
    COptions options;
    Analyse(tokens, true, options);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[1].position.line, 2);
    EXPECT_EQ(tokens[1].position.offset, 4);
}

} // namespace
} // namespace lintaro::test
