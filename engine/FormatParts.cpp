// Formatting part of a text: the parts to format are cut out, formatted one by one with
// FormatSql, and put back between the characters that stay.
#include "FormatParts.h"

#include "ScriptLines.h"
#include "TextScan.h"
#include "Token.h"

#include <algorithm>

namespace lintaro {

namespace {

enum class Directive { None, Off, On };

bool IsWordCharacter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_';
}

bool IsLayoutBlank(char16_t c) {
    return IsLineBlank(c) || c == u'\n';
}

// Removes word from the front of text when text begins with it, in any letter case.
bool TakeWord(std::u16string_view& text, std::u16string_view upper) {
    if (text.size() < upper.size() || !EqualsUpper(text.substr(0, upper.size()), upper))
        return false;
    text.remove_prefix(upper.size());
    return true;
}

size_t LeadingBlanks(std::u16string_view text) {
    size_t count = 0;
    while (count < text.size() && IsLineBlank(text[count]))
        ++count;
    return count;
}

Directive ReadDirective(const CBaseToken& comment) {
    std::u16string_view body = comment.text;
    if (comment.value == LineComment) {
        body.remove_prefix(2);
    } else {
        if (body.size() < 4 || !body.ends_with(u"*/")) return Directive::None;
        body = body.substr(2, body.size() - 4);
    }
    body.remove_prefix(LeadingBlanks(body));
    if (!TakeWord(body, u"LINTARO-FORMAT")) return Directive::None;
    const size_t blanks = LeadingBlanks(body);
    if (blanks == 0) return Directive::None;
    body.remove_prefix(blanks);
    Directive directive = Directive::None;
    if (TakeWord(body, u"OFF"))
        directive = Directive::Off;
    else if (TakeWord(body, u"ON"))
        directive = Directive::On;
    // "offset" or "one" is another word.
    if (!body.empty() && IsWordCharacter(body.front())) return Directive::None;
    return directive;
}

// Whether text may hold a directive at all: most texts hold none, and are formatted whole
// without reading them twice.
bool MayHoldDirective(std::u16string_view text) {
    constexpr std::u16string_view kName = u"LINTARO-FORMAT";
    const size_t size = text.size();
    for (size_t at = FindAnyOf<u'-'>(text.data(), 0, size); at < size;
         at = FindAnyOf<u'-'>(text.data(), at + 1, size))
        if (at >= 7 && at + 7 <= size && UpperAscii(text[at + 1]) == u'F' &&
            EqualsUpper(text.substr(at - 7, 14), kName))
            return true;
    return false;
}

std::vector<TextSpan> OffRegions(std::u16string_view text, const TokenList& tokens) {
    constexpr size_t kClosed = std::u16string_view::npos;
    std::vector<TextSpan> regions;
    size_t open = kClosed; // where the region being read begins
    for (const CBaseToken& token : tokens.Items()) {
        if (!token.is(TokenKind::Comment)) continue;
        const Directive directive = ReadDirective(token);
        const auto at = static_cast<size_t>(token.position.offset);
        if (open == kClosed && directive == Directive::Off) {
            size_t start = at;
            while (start > 0 && IsIndentChar(text[start - 1]))
                --start;
            open = start == 0 || text[start - 1] == u'\n' ? start : at;
        } else if (open != kClosed && directive == Directive::On) {
            // A line comment's token holds the line feed that ends it: the region ends before.
            const bool lineFeed = token.text.ends_with(u'\n');
            regions.push_back({open, at + token.text.size() - (lineFeed ? 1 : 0)});
            open = kClosed;
        }
    }
    if (open != kClosed) regions.push_back({open, text.size()});
    return regions;
}

// The character spans of the whole lines of the statements that touch lines, each from the line
// where its first statement begins to the line where its last one ends, without blank lines at
// either end; spans that overlap or meet are one.
std::vector<TextSpan> StatementSpans(std::u16string_view text,
                                     const std::vector<bool>& betweenStatements,
                                     const std::vector<LineRange>& lines) {
    std::vector<size_t> lineStarts;
    ForEachLine(text, [&](size_t, size_t begin, size_t) { lineStarts.push_back(begin); });
    const size_t lineCount = lineStarts.size();
    auto between = [&](size_t line) {
        return line < betweenStatements.size() && betweenStatements[line];
    };
    auto lineEnd = [&](size_t line) { return LineEnd(text, lineStarts[line]); };
    auto blank = [&](size_t line) {
        return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(lineStarts[line]),
                           text.begin() + static_cast<std::ptrdiff_t>(lineEnd(line)), IsLineBlank);
    };

    std::vector<std::pair<size_t, size_t>> spans; // 0-based lines [first, end)
    for (const LineRange& range : lines) {
        if (range.first == 0 || range.first > lineCount || range.last < range.first) continue;
        size_t first = range.first - 1;
        size_t end = std::min(range.last, lineCount);
        while (first > 0 && !between(first))
            --first;
        while (end < lineCount && !between(end))
            ++end;
        while (first < end && blank(first))
            ++first;
        while (end > first && blank(end - 1))
            --end;
        if (first < end) spans.emplace_back(first, end);
    }
    std::ranges::sort(spans);
    std::vector<TextSpan> merged;
    size_t mergedEnd = 0; // the line that ends the last span in merged
    for (const auto& [first, end] : spans) {
        if (!merged.empty() && first <= mergedEnd) {
            mergedEnd = std::max(mergedEnd, end);
            merged.back().end = lineEnd(mergedEnd - 1);
        } else {
            merged.push_back({lineStarts[first], lineEnd(end - 1)});
            mergedEnd = end;
        }
    }
    return merged;
}

// A part to format, and whether a formatter-off region stands right before or after it.
struct Part {
    TextSpan span;
    bool offBefore = false;
    bool offAfter = false;
};

// The spans without the formatter-off regions.
std::vector<Part> PartsToFormat(const std::vector<TextSpan>& spans,
                                const std::vector<TextSpan>& offRegions) {
    std::vector<Part> parts;
    auto region = offRegions.begin();
    for (const TextSpan& span : spans) {
        size_t at = span.begin;
        bool offBefore = false;
        while (region != offRegions.end() && region->end <= at)
            ++region;
        for (; region != offRegions.end() && region->begin < span.end; ++region) {
            if (region->begin > at) parts.push_back({{at, region->begin}, offBefore, true});
            at = std::max(at, region->end);
            offBefore = true;
            if (region->end > span.end) break;
        }
        if (at < span.end) parts.push_back({{at, span.end}, offBefore, false});
    }
    return parts;
}

class PartFormatter {
public:
    PartFormatter(std::u16string_view input, FormatMode mode, const COptions& options)
        : m_input(input), m_mode(mode), m_options(options) {}

    // The formatted text of part, with the line breaks that join it to the formatter-off regions
    // beside it.
    std::u16string format(const Part& part) const {
        const std::u16string_view text =
            m_input.substr(part.span.begin, part.span.end - part.span.begin);
        const size_t first = static_cast<size_t>(
            std::find_if_not(text.begin(), text.end(), IsLayoutBlank) - text.begin());
        if (first == text.size())
            return part.offBefore && part.offAfter ? join(text) : std::u16string();
        size_t end = text.size();
        while (IsLayoutBlank(text[end - 1]))
            --end;
        // The code begins with its line, whose indentation the layout reads; on the line of the
        // region before it, it begins where it stands.
        const size_t lineFeed = text.find_last_of(u'\n', first);
        const size_t codeBegin =
            lineFeed == std::u16string_view::npos ? (part.offBefore ? first : 0) : lineFeed + 1;
        std::u16string code =
            FormatSql(text.substr(codeBegin, end - codeBegin), m_mode, m_options).text;
        while (!code.empty() && IsLayoutBlank(code.back()))
            code.pop_back();
        const std::u16string_view before = text.substr(0, codeBegin);
        const std::u16string_view after = text.substr(end);
        if (code.empty()) {
            if (!part.offBefore || !part.offAfter) return {};
            return join(std::u16string(before) + std::u16string(after));
        }
        std::u16string result = part.offBefore ? join(before) : std::u16string();
        if (part.offBefore && result.find(u'\n') == std::u16string::npos)
            code.erase(
                0, static_cast<size_t>(std::find_if_not(code.begin(), code.end(), IsIndentChar) -
                                       code.begin()));
        result += code;
        if (part.offAfter) result += join(after);
        return result;
    }

private:
    // The blanks between formatted code and a formatter-off region: on one line they stay; across
    // lines, one line break and a blank line where the input had any and the layout keeps them,
    // or capitalising, as many line breaks as the input had.
    std::u16string join(std::u16string_view blanks) const {
        const auto lineFeeds = static_cast<size_t>(std::ranges::count(blanks, u'\n'));
        if (lineFeeds == 0) return std::u16string(blanks);
        if (m_mode == FormatMode::Capitalise) return std::u16string(lineFeeds, u'\n');
        return lineFeeds > 1 && m_options.general.m_bKeepBlankLines ? u"\n\n" : u"\n";
    }

    std::u16string_view m_input;
    FormatMode m_mode;
    const COptions& m_options;
};

} // namespace

std::vector<TextSpan> FindFormatterOffRegions(std::u16string_view text) {
    if (!MayHoldDirective(text)) return {};
    TokenList tokens;
    tokens.Reset(text);
    ReadScript(tokens);
    return OffRegions(text, tokens);
}

std::u16string FormatSqlParts(std::u16string_view input, FormatMode mode, const COptions& options,
                              const std::vector<LineRange>* lines) {
    if (!lines && !MayHoldDirective(input)) return FormatSql(input, mode, options).text;
    std::vector<TextSpan> offRegions;
    std::vector<TextSpan> spans{{0, input.size()}};
    {
        TokenList tokens;
        tokens.Reset(input);
        std::vector<bool> betweenStatements;
        ReadScript(tokens, lines ? &betweenStatements : nullptr);
        if (MayHoldDirective(input)) offRegions = OffRegions(input, tokens);
        if (lines) spans = StatementSpans(input, betweenStatements, *lines);
    }
    if (!lines && offRegions.empty()) return FormatSql(input, mode, options).text;
    const PartFormatter formatter(input, mode, options);
    std::u16string output;
    size_t kept = 0; // the characters before it are in output
    for (const Part& part : PartsToFormat(spans, offRegions)) {
        output.append(input.substr(kept, part.span.begin - kept));
        output += formatter.format(part);
        kept = part.span.end;
    }
    output.append(input.substr(kept));
    return output;
}

} // namespace lintaro
