// SQL*Plus's reading of script lines: command words, terminator lines, statement ends.
#include "SqlPlusRules.h"

#include <algorithm>
#include <array>

namespace lintaro::test {

namespace {

// The characters SQL*Plus takes as parts of a command or statement word.
bool IsScriptWordChar(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'$' || c == u'#';
}

std::u16string Upper(std::u16string_view word) {
    std::u16string upper(word);
    for (char16_t& c : upper)
        if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
    return upper;
}

// The word at the start of text and its length.
std::u16string_view LeadingWord(std::u16string_view text) {
    size_t end = 0;
    while (end < text.size() && IsScriptWordChar(text[end]))
        ++end;
    return text.substr(0, end);
}

constexpr std::array<std::u16string_view, 42> kCommands = {
    u"REM",      u"REMA",  u"REMAR",   u"REMARK",  u"PRO",      u"PROMPT",  u"SET",
    u"SPO",      u"SPOOL", u"STA",     u"START",   u"WHENEVER", u"DEFINE",  u"DEF",
    u"UNDEFINE", u"UNDEF", u"EXEC",    u"EXECUTE", u"COL",      u"COLUMN",  u"SHO",
    u"SHOW",     u"CONN",  u"CONNECT", u"PAUSE",   u"ACC",      u"ACCEPT",  u"VAR",
    u"VARIABLE", u"PRINT", u"TTITLE",  u"BTITLE",  u"BREAK",    u"COMPUTE", u"CLEAR",
    u"HOST",     u"EXIT",  u"QUIT",    u"DESC",    u"DESCRIBE", u"DISC",    u"DISCONNECT"};

constexpr std::array<std::u16string_view, 4> kSqlAfterSet = {u"TRANSACTION", u"ROLE", u"CONSTRAINT",
                                                             u"CONSTRAINTS"};

constexpr std::array<std::u16string_view, 7> kPlsqlUnits = {
    u"FUNCTION", u"PROCEDURE", u"PACKAGE", u"TRIGGER", u"TYPE", u"LIBRARY", u"JAVA"};

template <size_t N>
bool OneOf(const std::array<std::u16string_view, N>& words, std::u16string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Whether a statement with these first words is a PL/SQL unit; nothing while undecided.
std::optional<bool> PlsqlUnit(const std::vector<std::u16string>& words) {
    if (words.empty()) return std::nullopt;
    if (words[0] == u"DECLARE" || words[0] == u"BEGIN") return true;
    if (words[0] != u"CREATE") return false;
    for (size_t k = 1; k < words.size(); ++k) {
        const std::u16string& word = words[k];
        if (word == u"OR" || word == u"REPLACE" || word == u"EDITIONABLE" ||
            word == u"NONEDITIONABLE")
            continue;
        return OneOf(kPlsqlUnits, word);
    }
    return std::nullopt;
}

} // namespace

bool IsLineBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r';
}

std::u16string_view TrimLine(std::u16string_view line) {
    while (!line.empty() && IsLineBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && IsLineBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

std::optional<std::u16string> SqlPlusCommand(std::u16string_view line) {
    line = TrimLine(line);
    if (!line.empty() && line.front() == u'@') return std::u16string(u"@");
    const std::u16string_view word = LeadingWord(line);
    if (word.empty()) return std::nullopt;
    if (word.size() < line.size() && !IsLineBlank(line[word.size()]) && line[word.size()] != u';')
        return std::nullopt;
    std::u16string command = Upper(word);
    if (!OneOf(kCommands, command)) return std::nullopt;
    if (command == u"SET" && OneOf(kSqlAfterSet, Upper(LeadingWord(TrimLine(line.substr(3))))))
        return std::nullopt;
    return command;
}

bool IsTerminatorLine(std::u16string_view line) {
    line = TrimLine(line);
    return line == u"/" || line == u".";
}

bool IsSqlPlusLine(std::u16string_view line) {
    return IsTerminatorLine(line) || SqlPlusCommand(line).has_value();
}

bool SqlPlusReader::SetAside(std::u16string_view line) {
    const std::u16string_view trimmed = TrimLine(line);
    bool aside = false;
    bool continues = false;
    if (m_continuing) {
        // A blank line ends a continued command and belongs to it.
        aside = true;
        continues = !trimmed.empty();
    } else if (IsTerminatorLine(line)) {
        aside = true;
        endStatement();
    } else if (!m_inStatement) {
        if (const std::optional<std::u16string> command = SqlPlusCommand(line)) {
            aside = true;
            // A remark runs to its line end; other commands go on past a trailing "-".
            continues = !command->starts_with(u"REM");
        }
    }
    m_continuing = continues && !trimmed.empty() && trimmed.back() == u'-';
    return aside;
}

void SqlPlusReader::TakeCode(std::u16string_view code) {
    const std::u16string_view trimmed = TrimLine(code);
    if (trimmed.empty()) return;
    m_inStatement = true;
    for (size_t k = 0; k < code.size() && !m_plsql;) {
        if (!IsScriptWordChar(code[k])) {
            ++k;
            continue;
        }
        const std::u16string_view word = LeadingWord(code.substr(k));
        m_words.push_back(Upper(word));
        m_plsql = PlsqlUnit(m_words);
        k += word.size();
    }
    // A SQL statement ends with a ";" that ends its line; a PL/SQL unit only at "/" or ".".
    if (m_plsql != std::optional<bool>(true) && trimmed.back() == u';') endStatement();
}

void SqlPlusReader::endStatement() {
    m_inStatement = false;
    m_plsql.reset();
    m_words.clear();
}

} // namespace lintaro::test
