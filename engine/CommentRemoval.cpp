// Comment removal and the comments that guard how SQL*Plus reads a line.
#include "CommentRemoval.h"

#include "ScriptLines.h"
#include "TextScan.h"

#include <algorithm>

namespace lintaro {

int32_t LastLine(const CBaseToken& token) {
    std::u16string_view text = token.text;
    if (text.ends_with(u'\n'))
        text.remove_suffix(1);
    // Line feeds are few in a token, comments long: the search goes from one to the next.
    int32_t line = token.position.line;
    for (size_t at = FirstWhere<true, u'\n'>(text.data(), 0, text.size()); at < text.size();
         at = FirstWhere<true, u'\n'>(text.data(), at + 1, text.size()))
        ++line;
    return line;
}

bool IsRemovable(const CBaseToken& comment, const COptions::CComments& options) {
    if (!options.m_bRemoveComments)
        return false;
    const bool hint = comment.text.size() >= 3 && comment.text[2] == u'+';
    return !(hint && options.m_bDontRemoveHints);
}

// A comment on a line that begins between statements, where the line read without the comments
// that go is a SQL*Plus command («/* x */ exit», «exit/* x */»): SQL*Plus would run that command.
bool CommentGuards::GuardsCommandWord(size_t index) const {
    const CBaseToken& comment = m_tokens[index];
    // Comments that go, each beginning on the line where the one before ends, go as one: the
    // line SQL*Plus would read begins where the first of them does.
    size_t opening = index;
    while (opening > 0 && removable(m_tokens[opening - 1]) &&
           LastLine(m_tokens[opening - 1]) == m_tokens[opening].position.line)
        --opening;
    const int32_t openingLine = m_tokens[opening].position.line;
    const size_t line = static_cast<size_t>(openingLine - 1);
    if (!m_betweenStatements || line >= m_betweenStatements->size() ||
        !(*m_betweenStatements)[line])
        return false;
    // What stands before them on their first line and after this one on its last, a space where
    // the input had white space or a comment that goes.
    size_t first = opening;
    while (first > 0 && m_tokens[first - 1].position.line == openingLine)
        --first;
    int32_t endLine = LastLine(comment);
    std::u16string rest;
    const CBaseToken* last = nullptr;
    auto take = [&](size_t i) {
        const CBaseToken& token = m_tokens[i];
        if (removable(token))
            return;
        const bool together = last && Touches(*last, token);
        rest.append(rest.empty() || together ? u"" : u" ").append(token.text);
        last = &token;
    };
    for (size_t i = first; i < index; ++i)
        take(i);
    // Comments that go after it, each beginning on the line where the one before ends, take the
    // line on to where the last of them ends.
    for (size_t i = index + 1; i < m_tokens.size() && m_tokens[i].position.line == endLine; ++i) {
        take(i);
        if (removable(m_tokens[i]))
            endLine = LastLine(m_tokens[i]);
    }
    return MayBeSqlPlusLine(rest);
}

// A comment on a line that, read without the comments that go, holds only a "/" or "." before
// or after it («/ /* x */», «/* x */ /»): without it, SQL*Plus could read the line as its own "/"
// or ".".
bool CommentGuards::GuardsTerminator(size_t index) const {
    const CBaseToken& comment = m_tokens[index];
    const CBaseToken* only = nullptr;
    auto take = [&](const CBaseToken& token) {
        if (removable(token))
            return true;
        if (only)
            return false;
        only = &token;
        return true;
    };
    // Comments that go after it take the line on, as for a command word.
    int32_t endLine = LastLine(comment);
    for (size_t i = index + 1; i < m_tokens.size() && m_tokens[i].position.line == endLine; ++i) {
        if (!take(m_tokens[i]))
            return false;
        if (removable(m_tokens[i]))
            endLine = LastLine(m_tokens[i]);
    }
    // A line that begins inside a comment of lines before is no "/" line whatever follows,
    // unless that comment goes too: the line then begins where that comment does.
    int32_t line = comment.position.line;
    for (size_t first = index; first > 0; --first) {
        const CBaseToken& before = m_tokens[first - 1];
        if (before.position.line != line) {
            if (LastLine(before) != line)
                break;
            if (!removable(before))
                return false;
            line = before.position.line;
        } else if (!take(before)) {
            return false;
        }
    }
    return only && (only->isSeparator(u'/') || only->isSeparator(u'.'));
}

namespace {

// Code, where tokens may join: no comment, literal or quoted name.
bool IsCode(const CBaseToken& token) {
    return token.kind != TokenKind::Comment && token.kind != TokenKind::String &&
           token.kind != TokenKind::QuotedName;
}

// Whether first and then second, with only white space between them, could be read as one
// operator: two pipes, two of the characters of comparisons. A colon keeps the token after it
// apart on a line below instead, but for a "/" or a ".", which SQL*Plus could read there as a
// line of its own: together with the colon they would read as a bind variable.
bool MayJoin(const CBaseToken& first, const CBaseToken& second) {
    if (!IsCode(first) || !IsCode(second) || first.text.empty() || second.text.empty())
        return false;
    const char16_t last = first.text.back();
    const char16_t next = second.text.front();
    constexpr std::u16string_view kComparison = u"<>=!";
    if (last == u':')
        return next == u'/' || next == u'.';
    if (last == u'|')
        return next == u'|';
    return kComparison.find(last) != std::u16string_view::npos &&
           kComparison.find(next) != std::u16string_view::npos;
}

} // namespace

std::vector<CommentFate> DecideComments(std::span<const CBaseToken> tokens,
                                        const COptions::CComments& options,
                                        const std::vector<bool>* betweenStatements) {
    std::vector<CommentFate> fates;
    if (!options.m_bRemoveComments)
        return fates;
    fates.assign(tokens.size(), CommentFate::Stays);
    const CommentGuards guards(tokens, options, betweenStatements);
    auto removable = [&](const CBaseToken& token) {
        return token.kind == TokenKind::Comment && IsRemovable(token, options);
    };
    const CBaseToken* lastKept = nullptr;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const CBaseToken& token = tokens[i];
        if (removable(token)) {
            size_t next = i + 1;
            while (next < tokens.size() && removable(tokens[next]))
                ++next;
            const bool afterMinus = lastKept && !lastKept->text.empty() &&
                                    lastKept->text.back() == u'-' &&
                                    LastLine(*lastKept) == token.position.line;
            const bool keepsApart =
                lastKept && next < tokens.size() && MayJoin(*lastKept, tokens[next]);
            // A comment that stays anyway guards nothing: its line reads as it did, and is laid
            // out as it would be were no comment removed.
            if (afterMinus || keepsApart)
                fates[i] = CommentFate::Stays;
            else if (guards.GuardsTerminator(i))
                fates[i] = CommentFate::GuardsLine;
            else if (guards.GuardsCommandWord(i))
                fates[i] = CommentFate::GuardsCommandLine;
            else
                fates[i] = CommentFate::Goes;
        }
        if (fates[i] != CommentFate::Goes)
            lastKept = &token;
    }
    return fates;
}

} // namespace lintaro
