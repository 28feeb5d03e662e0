// Under the current Oracle syntax and upper-case keywords, a full format of the corpus leaves no
// Oracle reserved word in lower case: a reserved word can never be a name. A word after a dot, or
// right before or after a "%" (an attribute such as SQL%ROWCOUNT), is a name where it stands.
#include "CorpusCases.h"

#include "engine/SQLParser.h"
#include "support/OracleLexer.h"
#include "support/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace lintaro::test {
namespace {

// Oracle Database SQL Language Reference, appendix "Oracle SQL Reserved Words", and Oracle
// Database PL/SQL Language Reference, appendix "PL/SQL Reserved Words and Keywords", table
// "PL/SQL Reserved Words".
const std::set<std::string>& ReservedWords() {
    static const std::set<std::string> words = [] {
        std::istringstream lists(
            "ACCESS ADD ALL ALTER AND ANY AS ASC AUDIT BETWEEN BY CHAR CHECK CLUSTER COLUMN "
            "COMMENT COMPRESS CONNECT CREATE CURRENT DATE DECIMAL DEFAULT DELETE DESC DISTINCT "
            "DROP ELSE EXCLUSIVE EXISTS FILE FLOAT FOR FROM GRANT GROUP HAVING IDENTIFIED "
            "IMMEDIATE IN INCREMENT INDEX INITIAL INSERT INTEGER INTERSECT INTO IS LEVEL LIKE LOCK "
            "LONG MAXEXTENTS MINUS MLSLABEL MODE MODIFY NOAUDIT NOCOMPRESS NOT NOWAIT NULL NUMBER "
            "OF OFFLINE ON ONLINE OPTION OR ORDER PCTFREE PRIOR PRIVILEGES PUBLIC RAW RENAME "
            "RESOURCE REVOKE ROW ROWID ROWNUM ROWS SELECT SESSION SET SHARE SIZE SMALLINT START "
            "SUCCESSFUL SYNONYM SYSDATE TABLE THEN TO TRIGGER UID UNION UNIQUE UPDATE USER "
            "VALIDATE VALUES VARCHAR VARCHAR2 VIEW WHENEVER WHERE WITH "
            "ALL ALTER AND ANY AS ASC AT BEGIN BETWEEN BY CASE CHECK CLUSTERS CLUSTER COLAUTH "
            "COLUMNS COMPRESS CONNECT CRASH CREATE CURSOR DECLARE DEFAULT DESC DISTINCT DROP ELSE "
            "END EXCEPTION EXCLUSIVE FETCH FOR FROM FUNCTION GOTO GRANT GROUP HAVING IDENTIFIED IF "
            "IN INDEX INDEXES INSERT INTERSECT INTO IS LIKE LOCK MINUS MODE NOCOMPRESS NOT NOWAIT "
            "NULL OF ON OPTION OR ORDER OVERLAPS PROCEDURE PUBLIC RESOURCE REVOKE SELECT SHARE "
            "SIZE SQL START SUBTYPE TABAUTH TABLE THEN TO TYPE UNION UNIQUE UPDATE VALUES VIEW "
            "VIEWS WHEN WHERE WITH");
        std::set<std::string> set;
        for (std::string word; lists >> word;)
            set.insert(word);
        return set;
    }();
    return words;
}

std::string UpperAsciiText(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return text;
}

bool IsOperator(const Lexeme* lexeme, std::u16string_view text) {
    return lexeme && lexeme->kind == LexemeKind::Operator && lexeme->text == text;
}

// The reserved words of text that are not in upper case, with the line of each.
std::vector<std::string> LowerReservedWords(std::u16string_view text) {
    const std::vector<Lexeme> lexemes = LexOracleScript(text);
    std::vector<const Lexeme*> code; // comments left out
    for (const Lexeme& lexeme : lexemes)
        if (lexeme.kind != LexemeKind::BlockComment && lexeme.kind != LexemeKind::LineComment)
            code.push_back(&lexeme);
    std::vector<std::string> found;
    for (size_t i = 0; i < code.size(); ++i) {
        if (code[i]->kind != LexemeKind::Word)
            continue;
        const Lexeme* before = i > 0 ? code[i - 1] : nullptr;
        const Lexeme* after = i + 1 < code.size() ? code[i + 1] : nullptr;
        if (IsOperator(before, u".") || IsOperator(before, u"%") || IsOperator(after, u"%"))
            continue;
        const std::string word = ToUtf8(code[i]->text);
        const std::string upper = UpperAsciiText(word);
        if (word != upper && ReservedWords().contains(upper)) {
            const auto line = std::count(text.begin(), text.begin() + code[i]->offset, u'\n') + 1;
            found.push_back(word + " at line " + std::to_string(line));
        }
    }
    return found;
}

TEST(ReservedWords, NoneStaysInLowerCaseInTheCorpus) {
    const std::vector<CorpusFile>& corpus = Corpus();
    ASSERT_FALSE(corpus.empty()) << "no files under " << LINTARO_CORPUS_DIR;
    COptions options;
    options.capitalisation.m_nKeywords = 0; // upper case
    ASSERT_TRUE(options.general.m_bModernSyntax);
    for (const CorpusFile& file : corpus) {
        const std::vector<std::string> lower =
            LowerReservedWords(FormatSql(file.text, FormatMode::Format, options).text);
        EXPECT_TRUE(lower.empty()) << file.name << ": " << lower.size() << " in lower case, first "
                                   << lower.front();
    }
}

// The check itself finds what the first release's tables leave in lower case.
TEST(ReservedWords, TheCheckFindsWordsInLowerCase) {
    const std::vector<std::string> lower = LowerReservedWords(
        u"SELECT t.level, c%type FROM t WHERE x in (1) AND \"of\" = 'of' -- of\n");
    ASSERT_EQ(lower.size(), 1u);
    EXPECT_EQ(lower.front(), "in at line 1");
}

} // namespace
} // namespace lintaro::test
