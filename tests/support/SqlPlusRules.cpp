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

// SQL*Plus's commands as the command reference of the SQL*Plus User's Guide and Reference writes
// them: the letters in brackets may be left off from the end, one at a time. @, @@, the host
// shortcuts ! and $, HELP's ? and LIST's lone ";" are read by their first character instead;
// ARCHIVE stands for ARCHIVE LOG.
constexpr std::array<std::u16string_view, 52> kCommandSyntax = {
    u"ACC[EPT]",    u"A[PPEND]",   u"ARCHIVE",  u"ARGUMENT",   u"ATTR[IBUTE]",  u"BRE[AK]",
    u"BTI[TLE]",    u"C[HANGE]",   u"CL[EAR]",  u"COL[UMN]",   u"COMP[UTE]",    u"CONN[ECT]",
    u"COPY",        u"DEF[INE]",   u"DEL",      u"DESC[RIBE]", u"DISC[ONNECT]", u"ED[IT]",
    u"EXEC[UTE]",   u"EXIT",       u"GET",      u"HELP",       u"HIST[ORY]",    u"HO[ST]",
    u"I[NPUT]",     u"L[IST]",     u"OERR",     u"PASSW[ORD]", u"PAU[SE]",      u"PING",
    u"PRI[NT]",     u"PRO[MPT]",   u"QUIT",     u"RECOVER",    u"REM[ARK]",     u"REPF[OOTER]",
    u"REPH[EADER]", u"R[UN]",      u"SAV[E]",   u"SET",        u"SHO[W]",       u"SHUTDOWN",
    u"SPO[OL]",     u"STA[RT]",    u"STARTUP",  u"STORE",      u"TIMI[NG]",     u"TTI[TLE]",
    u"UNDEF[INE]",  u"VAR[IABLE]", u"WHENEVER", u"XQUERY"};

// The command, by its whole name, that word (upper case) spells as kCommandSyntax allows.
std::optional<std::u16string> CommandNamed(const std::u16string& word) {
    for (std::u16string_view syntax : kCommandSyntax) {
        const size_t open = syntax.find(u'[');
        std::u16string whole(syntax.substr(0, open));
        const size_t shortest = whole.size();
        if (open != std::u16string_view::npos)
            whole += syntax.substr(open + 1, syntax.size() - open - 2);
        if (word.size() >= shortest && word.size() <= whole.size() &&
            whole.compare(0, word.size(), word) == 0)
            return whole;
    }
    return std::nullopt;
}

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
    // WITH FUNCTION and WITH PROCEDURE declare PL/SQL for the query after them.
    if (words[0] == u"WITH")
        return words.size() < 2 ? std::nullopt
                                : std::optional<bool>(words[1] == u"FUNCTION" || words[1] == u"PROCEDURE");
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
    if (line.empty()) return std::nullopt;
    if (line.front() == u'@') return std::u16string(u"@");
    if (line.front() == u'!' || line.front() == u'$') return std::u16string(u"HOST");
    if (line.front() == u'?') return std::u16string(u"HELP");
    if (line == u";") return std::u16string(u"LIST");
    auto isLetter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    size_t letters = 0;
    while (letters < line.size() && isLetter(line[letters]))
        ++letters;
    if (letters == 0) return std::nullopt;
    std::optional<std::u16string> command = CommandNamed(Upper(line.substr(0, letters)));
    if (!command) return std::nullopt;
    if (letters < line.size()) {
        // Only a blank or ";" ends a command word, but LIST and DEL take a line number or "*"
        // right after it, and CHANGE any separator that is not a letter or digit.
        const char16_t next = line[letters];
        const bool ends =
            IsLineBlank(next) || next == u';' ||
            ((*command == u"LIST" || *command == u"DEL") && (isDigit(next) || next == u'*')) ||
            (*command == u"CHANGE" && !isLetter(next) && !isDigit(next));
        if (!ends) return std::nullopt;
    }
    if (*command == u"SET" && OneOf(kSqlAfterSet, Upper(LeadingWord(TrimLine(line.substr(3))))))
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
            continues = *command != u"REMARK";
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
