// Classification, function-call detection and operator merging.
#include "Analysis.h"

#include "Capitalisation.h"
#include "WordTables.h"

#include <algorithm>

namespace lintaro {

namespace {

enum class Held { Nothing, Pipe, Colon, Comparison };

bool IsComparisonChar(const CBaseToken& t) {
    return t.isSeparator(u'=') || t.isSeparator(u'<') || t.isSeparator(u'>') ||
           t.isSeparator(u'!');
}

// Whether Oracle reads the separator first together with second, written right after it, as
// one lexeme: a two-character operator, or a dot that begins a number («.5»).
bool IsOracleCompound(const CBaseToken& first, const CBaseToken& second) {
    if (first.kind != TokenKind::Separator || first.text.size() != 1)
        return false;
    if (first.text[0] == u'.' && !second.text.empty() && second.text[0] >= u'0' &&
        second.text[0] <= u'9')
        return true;
    if (second.kind != TokenKind::Separator || second.text.size() != 1)
        return false;
    constexpr std::u16string_view kCompounds[] = {u"||", u":=", u"=>", u"<=", u">=",
                                                  u"<>", u"!=", u"<<", u">>", u".."};
    const char16_t pair[] = {first.text[0], second.text[0]};
    for (std::u16string_view compound : kCompounds)
        if (compound == std::u16string_view(pair, 2)) return true;
    return false;
}

// Whether the digits at index i and the dot right after them begin a number with a fraction,
// as Oracle reads «2.5» or «2.»; «1..2» is a range.
bool BeginsDecimal(const std::vector<CBaseToken>& tokens, size_t i) {
    const CBaseToken& digits = tokens[i];
    if (digits.text.empty() ||
        !std::ranges::all_of(digits.text, [](char16_t c) { return c >= u'0' && c <= u'9'; }))
        return false;
    const CBaseToken& dot = tokens[i + 1];
    if (!dot.isSeparator(u'.'))
        return false;
    return !(i + 2 < tokens.size() && tokens[i + 2].isSeparator(u'.') && Touches(dot, tokens[i + 2]));
}

// Joins the operators that Oracle reads as one lexeme, one token at a time: each token is taken
// once the tokens after it are still as the tokenizer cut them. The list is rebuilt in place:
// the rebuilt part never passes the token being taken, so each token moves at most once.
class OperatorMerger {
public:
    OperatorMerger(TokenList& list, const std::vector<uint32_t>* statementOfLine)
        : m_list(list), m_tokens(list.Items()), m_statementOfLine(statementOfLine) {}

    void take(size_t i);
    // Cuts the list to the tokens kept.
    void finish() { m_tokens.resize(m_out); }

private:
    uint32_t statementOf(const CBaseToken& t) const {
        const size_t line = static_cast<size_t>(t.position.line - 1);
        return m_statementOfLine && line < m_statementOfLine->size() ? (*m_statementOfLine)[line]
                                                                      : 0;
    }
    void append(size_t i) {
        if (m_out != i)
            m_tokens[m_out] = std::move(m_tokens[i]);
        ++m_out;
    }
    bool hold(size_t i) {
        const CBaseToken& t = m_tokens[i];
        if (t.isSeparator(u'|'))
            m_held = Held::Pipe;
        else if (t.isSeparator(u':'))
            m_held = Held::Colon;
        else if (IsComparisonChar(t))
            m_held = Held::Comparison;
        else
            return false;
        m_heldAt = m_out;
        append(i);
        return true;
    }

    TokenList& m_list;
    std::vector<CBaseToken>& m_tokens;
    const std::vector<uint32_t>* m_statementOfLine;
    size_t m_out = 0; // the tokens before this index of the rebuilt list are kept
    Held m_held = Held::Nothing;
    size_t m_heldAt = 0; // index in the rebuilt list of the held token
};

void OperatorMerger::take(size_t i) {
    std::vector<CBaseToken>& tokens = m_tokens;
    CBaseToken& t = tokens[i];
    // Across a statement boundary the held token stays as it is, as at the end of the list.
    if (m_held != Held::Nothing && statementOf(tokens[m_heldAt]) != statementOf(t))
        m_held = Held::Nothing;
    if (m_held != Held::Nothing) {
        CBaseToken& h = tokens[m_heldAt];
        const Held was = m_held;
        m_held = Held::Nothing;
        // A token that forms an operator with the one right after it belongs to that
        // operator, as Oracle reads it, unless the held token and it are written together
        // as an operator themselves: ": =>" and ":||" keep "=>" and "||", ":=>" is ":=" ">".
        // So do digits written apart from the held token that begin a decimal («: 2.5»).
        const bool joinedAfter =
            i + 1 < tokens.size() && Touches(t, tokens[i + 1]) &&
            ((IsOracleCompound(t, tokens[i + 1]) && !(Touches(h, t) && IsOracleCompound(h, t))) ||
             (!Touches(h, t) && BeginsDecimal(tokens, i)));
        // A number with a signed exponent written apart from a colon stays whole: «:5e-3»
        // reads as :5e, - and 3.
        const bool signedNumberApart = was == Held::Colon && !Touches(h, t) &&
                                       t.text.find_first_of(u"+-") != std::u16string_view::npos;
        if (joinedAfter || signedNumberApart) {
            if (was == Held::Comparison) h.kind = TokenKind::Comparison;
            if (!hold(i)) append(i);
            return;
        }
        if (was == Held::Pipe && t.isSeparator(u'|')) {
            m_list.Join(h, t, TokenKind::Concatenation);
            return;
        }
        // A colon does not take in a token from a line below: joined, the token would leave
        // its own line, whose reading as SQL*Plus reads it (a lone "/", a command word)
        // decides which comments must stay.
        if (was == Held::Colon && ColonMayTakeIn(t) && t.position.line == h.position.line) {
            m_list.Join(h, t, t.isSeparator(u'=') ? TokenKind::Assignment : TokenKind::BindVariable);
            return;
        }
        if (was == Held::Comparison) {
            h.kind = TokenKind::Comparison;
            if (IsComparisonChar(t)) {
                m_list.Join(h, t, TokenKind::Comparison);
                return;
            }
        }
        // A lone pipe stays a separator; the next token is read as if nothing were held.
    }
    if (!hold(i))
        append(i);
}

// Under the current syntax a word's class also hangs on the tokens before it: a word after a dot
// is the name of something the dot qualifies, whatever the tables say of the word, and the
// words that go on with a data type («DAY TO SECOND») are the type's only right after one.
class WordContext {
public:
    // Whether the tables are to be read for the word, rather than taking it as a name.
    bool readsTables() const { return !m_afterDot; }
    bool continuesDataType() const { return m_inDataType; }

    // Takes in the token, once classified.
    void take(const CBaseToken& token) {
        if (token.kind == TokenKind::Comment)
            return;
        m_afterDot = token.isSeparator(u'.');
        if (token.kind == TokenKind::DataType) {
            m_inDataType = true;
            m_depth = 0;
            return;
        }
        if (!m_inDataType)
            return;
        // Its size and the keywords of its qualifiers stay within the type's name.
        if (token.isSeparator(u'('))
            ++m_depth;
        else if (token.isSeparator(u')'))
            m_inDataType = --m_depth >= 0;
        else if (token.isSeparator(u','))
            m_inDataType = m_depth > 0;
        else
            m_inDataType = token.kind == TokenKind::Number || token.kind == TokenKind::String ||
                           token.isKeyword(KW_TO) || token.isKeyword(KW_WITH);
    }

private:
    bool m_afterDot = false;
    bool m_inDataType = false;
    int m_depth = 0; // of the parentheses after the type's name
};

// Each test that succeeds overrides the one before: keyword, data type, function, number.
// Returns what the tables say of the word, null when they hold nothing of it.
const WordClass* ClassifyWord(const WordTables& tables, Syntax syntax, const WordContext& context,
                              CBaseToken& token) {
    const WordClass* cls = nullptr;
    if (syntax == Syntax::Classic || context.readsTables())
        cls = tables.Find(token.text, syntax);
    if (cls) {
        if (cls->keywordId) {
            token.kind = TokenKind::Keyword;
            token.value = static_cast<int16_t>(cls->keywordId);
        }
        if (cls->dataType) {
            token.kind = TokenKind::DataType;
            token.value = 0;
        }
        if (cls->standardFunction) {
            token.kind = TokenKind::StandardFunction;
            token.value = 0;
        }
        if (cls->dataTypeWord && context.continuesDataType())
            token.kind = TokenKind::DataType;
    }
    if (std::all_of(token.text.begin(), token.text.end(),
                    [](char16_t c) { return c >= u'0' && c <= u'9'; }))
        token.kind = TokenKind::Number;
    return cls;
}

// Under the current syntax a standard function that is a keyword too (REPLACE, LOG) is the
// keyword where no "(" follows: «CREATE OR REPLACE», «LOG ERRORS».
void KeywordWhereNoCall(std::vector<CBaseToken>& tokens, size_t i, const WordClass& cls) {
    CBaseToken& token = tokens[i];
    if (token.kind != TokenKind::StandardFunction || cls.keywordId == 0)
        return;
    size_t next = i + 1;
    while (next < tokens.size() && tokens[next].kind == TokenKind::Comment)
        ++next;
    if (next < tokens.size() && tokens[next].isSeparator(u'('))
        return;
    token.kind = TokenKind::Keyword;
    token.value = static_cast<int16_t>(cls.keywordId);
}

// A word still unclassified right before a "(" is a call; «col(+)» is Oracle's outer-join
// marker, not a call. Comments between count for nothing, as Oracle reads them, and so that a
// call stays one when its comments are removed.
void MarkFunctionCall(std::vector<CBaseToken>& tokens, size_t i) {
    if (tokens[i].kind != TokenKind::Word)
        return;
    auto nextCode = [&](size_t k) {
        while (k < tokens.size() && tokens[k].kind == TokenKind::Comment)
            ++k;
        return k;
    };
    const size_t open = nextCode(i + 1);
    if (open == tokens.size() || !tokens[open].isSeparator(u'('))
        return;
    const size_t inside = nextCode(open + 1);
    if (!(inside < tokens.size() && tokens[inside].text == u"+"))
        tokens[i].kind = TokenKind::Function;
}

} // namespace

void Analyse(TokenList& tokens, bool joinOperators, const COptions& options,
             const std::vector<uint32_t>* statementOfLine) {
    const WordTables& tables = WordTables::Instance();
    const Syntax syntax = options.general.m_bModernSyntax ? Syntax::Modern : Syntax::Classic;
    std::vector<CBaseToken>& items = tokens.Items();
    OperatorMerger merger(tokens, statementOfLine);
    WordContext context;
    // Neither step looks at what the others make of the tokens after the one taken: the list is
    // passed over once.
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind == TokenKind::Word) {
            const WordClass* cls = ClassifyWord(tables, syntax, context, items[i]);
            if (cls && syntax == Syntax::Modern)
                KeywordWhereNoCall(items, i, *cls);
            MarkFunctionCall(items, i);
        }
        if (syntax == Syntax::Modern)
            context.take(items[i]);
        if (joinOperators)
            merger.take(i);
    }
    if (joinOperators)
        merger.finish();
    Capitalise(tokens, options.capitalisation);
}

} // namespace lintaro
