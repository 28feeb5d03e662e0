// Shared helpers of the engine tests.
#include "EngineTest.h"

#include <fstream>
#include <sstream>

namespace lintaro::test {

// Decodes UTF-8 by its lead byte: below 0x80 is one byte, 110xxxxx starts two, 1110xxxx three,
// anything else four. Each continuation byte adds its low six bits. For example, C3 A9 gives (0x03
// << 6) | 0x29 = 0xE9.
std::u16string U16(const std::string& utf8) {
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char b = utf8[i];
        char32_t c;
        int extra;
        if (b < 0x80) {
            c = b;
            extra = 0;
        } else if ((b >> 5) == 6) {
            c = b & 0x1F;
            extra = 1;
        } else if ((b >> 4) == 14) {
            c = b & 0x0F;
            extra = 2;
        } else {
            c = b & 0x07;
            extra = 3;
        }
        ++i;
        // The bound on i stops at the end of the input, so a cut-off sequence yields only the bits
        // read so far.
        for (int k = 0; k < extra && i < utf8.size(); ++k, ++i)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
        // Code points from 0x10000 become a surrogate pair: U+1F600 less 0x10000 is 0xF600, giving
        // 0xD83D (0xF600 >> 10 = 0x3D) and 0xDE00 (0xF600 & 0x3FF = 0x200).
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

// Encodes UTF-16 back into UTF-8, the inverse of U16; a high surrogate with a unit after it is
// joined with that unit into one code point.
std::string U8(std::u16string_view utf16) {
    std::string out;
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < utf16.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        }
        // The byte count follows the code point's range: 0xE9 is below 0x800, so it becomes 0xC0 |
        // 3 = C3 and 0x80 | 0x29 = A9.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Binary mode keeps \r\n as it is, so golden files compare byte for byte; a failed open records a
// non-fatal failure and the test goes on.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Modern syntax is switched off before the tweak runs, so a tweak such as ModernSyntax can switch
// it back on.
std::string FormatText(const std::string& input, const OptionTweak& tweak, int mode) {
    CSQLParser parser;
    parser.Options().general.m_bModernSyntax = false;
    tweak(parser.Options());
    parser.SetInputText(U16(input));
    parser.Format(mode);
    return U8(parser.OutputText());
}

} // namespace lintaro::test

namespace lintaro::test {

namespace {

// Short labels used by Describe; "?" covers a value outside the listed enumerators.
const char* KindName(TokenKind kind) {
    switch (kind) {
    case TokenKind::Word: return "Word";
    case TokenKind::Keyword: return "Keyword";
    case TokenKind::Separator: return "Sep";
    case TokenKind::Number: return "Number";
    case TokenKind::Comment: return "Comment";
    case TokenKind::String: return "Str";
    case TokenKind::DataType: return "DataType";
    case TokenKind::QuotedName: return "Quoted";
    case TokenKind::Function: return "Function";
    case TokenKind::StandardFunction: return "StdFunction";
    case TokenKind::Concatenation: return "Concat";
    case TokenKind::BindVariable: return "Bind";
    case TokenKind::Assignment: return "Assign";
    case TokenKind::Comparison: return "Cmp";
    }
    return "?";
}

} // namespace

std::string Describe(const std::vector<CBaseToken>& tokens) {
    std::string out;
    for (const CBaseToken& t : tokens) {
        if (!out.empty())
            out += ' ';
        out += KindName(t.kind);
        // Keyword and comment tokens also carry their value, so table rows can tell such tokens
        // apart by it.
        if (t.kind == TokenKind::Keyword || t.kind == TokenKind::Comment)
            out += std::to_string(t.value);
        out += '[';
        // Line feeds are escaped so each token row stays one line of text.
        for (char c : U8(t.text))
            out += c == '\n' ? std::string("\\n") : std::string(1, c);
        out += ']';
    }
    return out;
}

} // namespace lintaro::test

#include "engine/Analysis.h"
#include "engine/Layout.h"
#include "engine/Tokenizer.h"

#include <gtest/gtest.h>

namespace lintaro::test {

// Besides the Describe string, every token's length must equal the size of its text.
void ExpectTokens(const TokenCase& row) {
    TokenList tokens;
    Tokenize(U16(row.input), tokens);
    EXPECT_EQ(Describe(tokens.Items()), row.tokens) << "input: " << row.input;
    for (const CBaseToken& t : tokens.Items())
        EXPECT_EQ(t.length, static_cast<int32_t>(t.text.size()));
}

// Runs the steps of a format by hand (tokenize, analyse, lay out), so the result is the layout
// engine's text alone.
std::string LayoutOnly(const std::string& input, const OptionTweak& tweak) {
    COptions options;
    options.general.m_bModernSyntax = false;
    tweak(options);
    options.ClampToRanges(); // as the front door does
    TokenList tokens;
    Tokenize(U16(input), tokens);
    Analyse(tokens, true, options);
    std::u16string output;
    Layout(options, tokens.Items(), tokens.Input()).LayoutTokens(output);
    return U8(output);
}

} // namespace lintaro::test
