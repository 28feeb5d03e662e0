// Letter case of tokens.
#include "Capitalisation.h"

#include "TextScan.h"
#include "WordTables.h"

namespace lintaro {

namespace {

char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }

// The separators, the double quote, the apostrophe and white space start a word. A line end
// does too: were it part of a word, a comment's word would change case as the margin moves it.
bool IsWordDelimiter(char16_t c) {
    return IsSeparator(c) || c == u'"' || c == u' ' || c == u'\'' || c == u'\t' || c == u'\n' ||
           c == u'\r';
}

void InitCapText(std::span<char16_t> text, bool eachWord) {
    bool wordStart = true;
    for (char16_t& c : text) {
        c = Lower(c);
        if (IsWordDelimiter(c)) {
            wordStart = true;
        } else if (wordStart) {
            c = UpperAscii(c);
            wordStart = false;
            if (!eachWord) {
                // Only the first word's initial is raised; the rest is lower case already
                // once the loop has run to the end.
                for (char16_t* rest = &c + 1; rest != text.data() + text.size(); ++rest)
                    *rest = Lower(*rest);
                return;
            }
        }
    }
}

int32_t ModeFor(const CBaseToken& token, const COptions::CCapitalisation& o) {
    switch (token.kind) {
    case TokenKind::Keyword:
        return o.m_nKeywords;
    case TokenKind::DataType:
        return o.m_nDataTypes;
    case TokenKind::Function:
        return o.m_nFunctions;
    case TokenKind::StandardFunction:
        return o.m_nStFunctions;
    case TokenKind::BindVariable:
        return o.m_nBindVars;
    case TokenKind::Comment:
        return o.m_nComments;
    case TokenKind::String:
    case TokenKind::QuotedName: // Oracle compares quoted names with their letter case
        return NoChange;
    case TokenKind::Separator:
    case TokenKind::Number:
    case TokenKind::Concatenation:
    case TokenKind::Comparison:
    case TokenKind::Assignment:
        return NoChange; // no letters: every mode leaves them as they are
    default:
        return o.m_nOther;
    }
}

} // namespace

void ApplyLetterCase(std::span<char16_t> text, int32_t mode) {
    switch (mode) {
    case Uppercase:
        for (char16_t& c : text)
            c = UpperAscii(c);
        break;
    case Lowercase:
        for (char16_t& c : text)
            c = Lower(c);
        break;
    case InitCap:
        InitCapText(text, false);
        break;
    case InitCapEachWord:
        InitCapText(text, true);
        break;
    default:
        break;
    }
}

void Capitalise(TokenList& tokens, const COptions::CCapitalisation& options) {
    for (const CBaseToken& token : tokens.Items())
        if (const int32_t mode = ModeFor(token, options); mode != NoChange)
            ApplyLetterCase(tokens.MutableText(token), mode);
}

} // namespace lintaro
