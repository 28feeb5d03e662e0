// Reference chunking and script lines, the text a run must keep, and the two run checkers.
#include "SqlOracle.h"

#include "SqlPlusRules.h"
#include "TextCodec.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>

namespace lintaro::test {

namespace {

constexpr int64_t kWidestMargin = 1000;
constexpr int64_t kWidestTab = 1000;

char16_t Fold(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

bool IsLiteralLike(ChunkKind kind) {
    return kind == ChunkKind::StringLiteral || kind == ChunkKind::QuotedName;
}

// Chunks whose every character a run must keep as it stands.
bool IsExact(ChunkKind kind) {
    return IsLiteralLike(kind) || kind == ChunkKind::SqlPlusLine;
}

bool IsComment(ChunkKind kind) {
    return kind == ChunkKind::BlockComment || kind == ChunkKind::LineComment;
}

// Letters (any character outside ASCII may be one), digits, _, $ and #.
bool IsNameChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'$' || c == u'#' || c >= 0x80;
}

char16_t ClosingOf(char16_t open) {
    switch (open) {
    case u'[':
        return u']';
    case u'{':
        return u'}';
    case u'(':
        return u')';
    case u'<':
        return u'>';
    default:
        return open;
    }
}

// What each character of a script was read as.
enum class Role : uint8_t { Code, Comment, Literal };

// Reads a text character by character by the tokenizer's chunk rules. The text may be changed
// ahead of the reading (SQL*Plus lines are blanked before they are read).
class Chunker {
public:
    explicit Chunker(std::u16string_view text) : m_text(text), m_roles(text.size(), Role::Code) {
        m_starts.push_back({0, ChunkKind::Code});
    }

    // The kind of chunk the next character continues.
    ChunkKind Mode() const { return m_starts.back().kind; }
    Role RoleOf(size_t i) const { return m_roles[i]; }

    void Read(size_t i) {
        const char16_t c = m_text[i];
        const size_t start = m_starts.back().offset;
        switch (m_state) {
        case State::Code:
            readCode(i);
            return;
        case State::Plain:
            // Apostrophes pair up; a character after an even number of them is code again.
            if (c != u'\'' && m_apostrophes % 2 == 0) {
                close(i);
                readCode(i);
                return;
            }
            if (c == u'\'') ++m_apostrophes;
            m_roles[i] = Role::Literal;
            return;
        case State::Block:
            m_roles[i] = Role::Comment;
            // The star of the opening "/*" may also close it.
            if (i >= start + 3 && m_text[i - 1] == u'*' && c == u'/') close(i + 1);
            return;
        case State::Line:
            m_roles[i] = Role::Comment;
            if (c == u'\n') close(i + 1);
            return;
        case State::Quote:
            m_roles[i] = Role::Literal;
            if (i == m_quoteAt + 1)
                m_closing = ClosingOf(c);
            else if (c == u'\'' && i >= m_quoteAt + 3 && m_text[i - 1] == m_closing)
                close(i + 1);
            return;
        case State::Name:
            m_roles[i] = Role::Literal;
            if (c == u'"' && i > start) close(i + 1);
            return;
        }
    }

    // The chunks read, with their characters taken from text.
    std::vector<Chunk> Chunks(std::u16string_view text) const {
        std::vector<Chunk> chunks;
        for (size_t k = 0; k < m_starts.size(); ++k) {
            const size_t from = m_starts[k].offset;
            const size_t to = k + 1 < m_starts.size() ? m_starts[k + 1].offset : text.size();
            if (to > from) chunks.push_back({m_starts[k].kind, from, text.substr(from, to - from)});
        }
        return chunks;
    }

private:
    enum class State { Code, Block, Line, Plain, Quote, Name };

    void open(State state, ChunkKind kind, size_t at) {
        m_state = state;
        if (m_starts.back().offset == at)
            m_starts.back().kind = kind;
        else
            m_starts.push_back({at, kind});
    }
    void close(size_t end) {
        m_state = State::Code;
        m_starts.push_back({end, ChunkKind::Code});
    }

    // Whether a literal prefix at index k starts a word: it opens the code chunk, or something
    // that cannot be part of a name comes right before it, other than the colon of a bind variable.
    bool startsWord(size_t k, size_t chunkStart) const {
        return k == chunkStart || (!IsNameChar(m_text[k - 1]) && m_text[k - 1] != u':');
    }

    void readCode(size_t i) {
        const char16_t c = m_text[i];
        const size_t start = m_starts.back().offset;
        m_roles[i] = Role::Code;
        auto letter = [&](size_t k, char16_t lower) {
            return k >= start && (m_text[k] == lower || m_text[k] == char16_t(lower - 32));
        };
        if (i > start && m_text[i - 1] == u'/' && c == u'*') {
            open(State::Block, ChunkKind::BlockComment, i - 1);
            m_roles[i - 1] = m_roles[i] = Role::Comment;
        } else if (i > start && m_text[i - 1] == u'-' && c == u'-') {
            open(State::Line, ChunkKind::LineComment, i - 1);
            m_roles[i - 1] = m_roles[i] = Role::Comment;
        } else if (c == u'\'') {
            size_t from = i;
            State state = State::Plain;
            if (i >= 1 && letter(i - 1, u'q') && startsWord(i - 1, start)) {
                from = i - 1;
                state = State::Quote;
            } else if (i >= 2 && letter(i - 1, u'q') && letter(i - 2, u'n') &&
                       startsWord(i - 2, start)) {
                from = i - 2;
                state = State::Quote;
            } else if (i >= 1 && letter(i - 1, u'n') && startsWord(i - 1, start)) {
                from = i - 1;
            }
            open(state, ChunkKind::StringLiteral, from);
            std::fill(m_roles.begin() + static_cast<std::ptrdiff_t>(from),
                      m_roles.begin() + static_cast<std::ptrdiff_t>(i) + 1, Role::Literal);
            m_apostrophes = 1;
            m_quoteAt = i;
        } else if (c == u'"') {
            open(State::Name, ChunkKind::QuotedName, i);
            m_roles[i] = Role::Literal;
        }
    }

    struct Start {
        size_t offset;
        ChunkKind kind;
    };

    std::u16string_view m_text;
    std::vector<Role> m_roles;
    std::vector<Start> m_starts; // each chunk's first offset; the last one is being read
    State m_state = State::Code;
    size_t m_apostrophes = 0; // in a plain literal: the apostrophes read
    size_t m_quoteAt = 0;     // in a q-literal: its opening apostrophe
    char16_t m_closing = 0;   // in a q-literal: the delimiter before its closing apostrophe
};

struct LineCol {
    size_t line;
    size_t column;
};

LineCol LineColumnOf(std::u16string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    LineCol at{1, 1};
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == u'\n') {
            ++at.line;
            at.column = 1;
        } else {
            ++at.column;
        }
    }
    return at;
}

// Where offset lies in text, with the text around it and a mark at the place.
std::string Place(std::u16string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    const LineCol at = LineColumnOf(text, offset);
    const size_t from = offset > 30 ? offset - 30 : 0;
    const size_t to = std::min(text.size(), offset + 40);
    std::u16string context(text.substr(from, offset - from));
    context += u'\u25B8';
    context += text.substr(offset, to - offset);
    return "line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + " " +
           (from > 0 ? "…" : "") + Quote(context) + (to < text.size() ? "…" : "");
}

// A line of a text: its characters up to the line feed.
struct Line {
    size_t begin;
    size_t end;
};

std::vector<Line> SplitLines(std::u16string_view text) {
    std::vector<Line> lines;
    size_t begin = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            lines.push_back({begin, i});
            begin = i + 1;
        }
    }
    lines.push_back({begin, text.size()});
    return lines;
}

bool IsBlankLine(std::u16string_view text, const Line& line) {
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(line.begin),
                       text.begin() + static_cast<std::ptrdiff_t>(line.end),
                       [](char16_t c) { return IsLayoutSpace(c); });
}

// Lines whose characters a run never changes.
bool IsUntouchable(ScriptLineKind kind) {
    return kind == ScriptLineKind::InsideLiteral || kind == ScriptLineKind::SqlPlus;
}

int64_t Indentation(std::u16string_view text, const Line& line, int64_t tabSize) {
    int64_t sum = 0;
    for (size_t i = line.begin; i < line.end && (text[i] == u' ' || text[i] == u'\t'); ++i)
        sum += text[i] == u' ' ? 1 : tabSize;
    return sum;
}

// The least indentation over the lines a margin applies to, leaving out blank lines; nothing
// when there is no such line.
std::optional<int64_t> CommonIndentation(std::u16string_view text,
                                         const std::vector<ScriptLineKind>& kinds,
                                         int64_t tabSize) {
    const std::vector<Line> lines = SplitLines(text);
    std::optional<int64_t> minimum;
    for (size_t k = 0; k < lines.size(); ++k) {
        if (IsUntouchable(kinds[k])) continue;
        if (IsBlankLine(text, lines[k])) continue;
        const int64_t indentation = Indentation(text, lines[k], tabSize);
        minimum = std::min(minimum.value_or(indentation), indentation);
    }
    return minimum;
}

// The text without the blank lines that begin outside literals and comments, each with the line
// feed in front of it; a blank first line leaves its line feed.
std::u16string WithoutBlankLines(std::u16string_view text) {
    const std::vector<ScriptLineKind> kinds = ReadScript(text).lines;
    const std::vector<Line> lines = SplitLines(text);
    std::u16string result;
    for (size_t k = 0; k < lines.size(); ++k) {
        if (kinds[k] == ScriptLineKind::Code && IsBlankLine(text, lines[k])) continue;
        if (k > 0) result += u'\n';
        result += text.substr(lines[k].begin, lines[k].end - lines[k].begin);
    }
    return result;
}

// The chunk, or for a long one the part around index from.
std::string DescribeChunk(const KeptChunk& chunk, size_t from) {
    const std::u16string_view text = chunk.text;
    const size_t begin = text.size() <= 60 ? 0 : std::min(from, text.size()) / 10 * 10;
    return std::string(ChunkKindName(chunk.kind)) + " " + (begin > 0 ? "…" : "") +
           Quote(text.substr(begin, 60)) + (begin + 60 < text.size() ? "…" : "");
}

// Compares what two texts keep, chunk by chunk; describes the first difference.
std::optional<std::string> CompareKept(std::u16string_view input,
                                       const std::vector<KeptChunk>& expected,
                                       std::u16string_view output,
                                       const std::vector<KeptChunk>& actual) {
    const size_t common = std::min(expected.size(), actual.size());
    for (size_t k = 0; k < common; ++k) {
        const KeptChunk& want = expected[k];
        const KeptChunk& got = actual[k];
        if (want.kind == got.kind && want.text == got.text) continue;
        size_t j = 0;
        if (want.kind == got.kind)
            while (j < want.text.size() && j < got.text.size() && want.text[j] == got.text[j])
                ++j;
        const size_t inputAt = j < want.origin.size() ? want.origin[j]
                               : want.origin.empty()  ? input.size()
                                                      : want.origin.back() + 1;
        const size_t outputAt = j < got.origin.size() ? got.origin[j]
                                : got.origin.empty()  ? output.size()
                                                      : got.origin.back() + 1;
        return "input at " + Place(input, inputAt) + " keeps " + DescribeChunk(want, j) +
               "\n  but output at " + Place(output, outputAt) + " has " + DescribeChunk(got, j);
    }
    if (expected.size() > common)
        return "output lacks what input keeps from " +
               Place(input, expected[common].origin.front()) + ": " +
               DescribeChunk(expected[common], 0);
    if (actual.size() > common)
        return "output has more than input keeps, from " +
               Place(output, actual[common].origin.front()) + ": " +
               DescribeChunk(actual[common], 0);
    return std::nullopt;
}

// Whether actual holds what expected does, where each optional chunk of expected may be missing.
// Code is compared character by character, as the code on both sides of a chunk that went runs
// together.
bool KeepsAllButOptional(const std::vector<KeptChunk>& expected,
                         const std::vector<KeptChunk>& actual) {
    struct Unit {
        ChunkKind kind;
        std::u16string_view text;
        bool optional;
        bool operator==(const Unit& other) const {
            return kind == other.kind && text == other.text;
        }
    };
    auto units = [](const std::vector<KeptChunk>& chunks) {
        std::vector<Unit> result;
        for (const KeptChunk& chunk : chunks) {
            const std::u16string_view text = chunk.text;
            if (chunk.kind != ChunkKind::Code) {
                result.push_back({chunk.kind, text, chunk.optional});
                continue;
            }
            for (size_t i = 0; i < text.size(); ++i)
                result.push_back({chunk.kind, text.substr(i, 1), false});
        }
        return result;
    };
    const std::vector<Unit> want = units(expected);
    const std::vector<Unit> got = units(actual);
    // Every unit but the optional ones must match in turn, so the places where an optional one
    // is met, and how far the output is then, are few: each is tried once.
    std::set<std::pair<size_t, size_t>> failed;
    std::function<bool(size_t, size_t)> match = [&](size_t i, size_t j) {
        while (i < want.size() && !want[i].optional) {
            if (j == got.size() || !(want[i] == got[j])) return false;
            ++i;
            ++j;
        }
        if (i == want.size()) return j == got.size();
        if (failed.contains({i, j})) return false;
        if ((j < got.size() && want[i] == got[j] && match(i + 1, j + 1)) || match(i + 1, j))
            return true;
        failed.insert({i, j});
        return false;
    };
    return match(0, 0);
}

// Whether the code before ends with a "-" that does not end its line: removing the comment after
// it could leave it last on a line, where SQL*Plus reads it as a continuation, so it stays.
bool EndsWithPlainMinus(std::u16string_view code) {
    size_t last = code.size();
    while (last > 0 && IsLayoutSpace(code[last - 1])) --last;
    if (last == 0 || code[last - 1] != u'-') return false;
    return code.substr(last).find(u'\n') == std::u16string_view::npos;
}

// Whether the comment chunk at index c guards a command word: its line begins between
// statements, and the line read without the comments that go (what stands before the comment on
// its first line, then what follows it on its last) is a SQL*Plus line.
bool GuardsCommandWord(const Script& script, std::u16string_view text,
                       const std::vector<size_t>& lineFeeds, size_t c,
                       const std::function<bool(const Chunk&)>& removable) {
    const std::vector<Chunk>& chunks = script.chunks;
    // Removed comments that each begin on the line where the one before ends read as one: the
    // line begins where the first of them does.
    // Blanks between them on one line are a code chunk of their own.
    size_t opening = c;
    for (size_t k = c; k-- > 0;) {
        const Chunk& chunk = chunks[k];
        const bool lineFeed = chunk.text.find(u'\n') != std::u16string_view::npos;
        if (chunk.kind == ChunkKind::Code && !lineFeed && TrimLine(chunk.text).empty()) continue;
        if (!IsComment(chunk.kind) || !removable(chunk) || chunk.text.ends_with(u'\n')) break;
        opening = k;
    }
    const size_t lineStart = text.rfind(u'\n', chunks[opening].offset) + 1; // npos + 1 is 0
    const size_t line = size_t(std::lower_bound(lineFeeds.begin(), lineFeeds.end(), lineStart) -
                               lineFeeds.begin());
    if (line >= script.betweenStatements.size() || !script.betweenStatements[line]) return false;
    std::u16string before;
    for (size_t k = c; k-- > 0 && chunks[k].offset + chunks[k].text.size() > lineStart;) {
        if (IsComment(chunks[k].kind) && removable(chunks[k])) {
            before = u" " + before;
            continue;
        }
        const size_t from = std::max(chunks[k].offset, lineStart);
        before = std::u16string(text.substr(from, chunks[k].offset + chunks[k].text.size() - from)) +
                 before;
    }
    // A line comment's chunk holds its line feed: nothing follows it on its line.
    if (chunks[c].kind == ChunkKind::LineComment) return IsSqlPlusLine(before);
    std::u16string rest = before + u" ";
    for (size_t k = c + 1; k < chunks.size(); ++k) {
        // A removed comment that runs over the line end brings what follows it up to the line:
        // where the layout breaks before it, SQL*Plus's reading keeps it on the line.
        if (IsComment(chunks[k].kind) && removable(chunks[k])) {
            if (chunks[k].kind == ChunkKind::LineComment) break;
            rest += u' ';
            continue;
        }
        const size_t lf = chunks[k].text.find(u'\n');
        rest += chunks[k].text.substr(0, lf);
        if (lf != std::u16string_view::npos || chunks[k].kind == ChunkKind::SqlPlusLine) break;
    }
    return IsSqlPlusLine(rest);
}

// Whether the comment chunk at index c guards a lone "/" or ".": on its line, comments that go
// left out, stands only that character, before it or after it on the line where it ends. Without
// it SQL*Plus could read the line as its own.
bool GuardsTerminator(const std::vector<Chunk>& chunks, std::u16string_view text, size_t c,
                      const std::function<bool(const Chunk&)>& removable) {
    size_t lineStart = text.rfind(u'\n', chunks[c].offset) + 1; // npos + 1 is 0
    std::u16string line;
    for (size_t k = c; k-- > 0 && chunks[k].offset + chunks[k].text.size() > lineStart;) {
        // A line that begins inside a comment of lines before is no "/" line, unless that
        // comment goes too: the line then begins where that comment does.
        if (IsComment(chunks[k].kind) && chunks[k].offset < lineStart && !removable(chunks[k]))
            return false;
        if (IsComment(chunks[k].kind) && removable(chunks[k])) {
            if (chunks[k].offset < lineStart)
                lineStart = text.rfind(u'\n', chunks[k].offset) + 1;
            continue;
        }
        if (chunks[k].kind != ChunkKind::Code) return false;
        const size_t from = std::max(chunks[k].offset, lineStart);
        line = std::u16string(text.substr(from, chunks[k].offset + chunks[k].text.size() - from)) +
               line;
    }
    line += u' ';
    // A line comment's chunk holds its line feed: nothing follows it on its line.
    for (size_t k = c + 1; k < chunks.size() && chunks[c].kind != ChunkKind::LineComment; ++k) {
        // Comments that go take the line on to where they end; a line comment ends it.
        if (IsComment(chunks[k].kind) && removable(chunks[k])) {
            if (chunks[k].kind == ChunkKind::LineComment) break;
            continue;
        }
        const size_t lf = chunks[k].text.find(u'\n');
        line += chunks[k].text.substr(0, lf);
        if (lf != std::u16string_view::npos) break;
    }
    const std::u16string_view alone = TrimLine(line);
    return alone == u"/" || alone == u".";
}

// Whether a code chunk ending in last and one beginning with next could be read as one operator
// with only white space between: two pipes, two characters of comparisons.
bool MayJoinAcross(char16_t last, char16_t next) {
    constexpr std::u16string_view kComparison = u"<>=!";
    // A colon and a "/" or "." could join into a bind variable.
    if (last == u':') return next == u'/' || next == u'.';
    if (last == u'|') return next == u'|';
    return kComparison.find(last) != std::u16string_view::npos &&
           kComparison.find(next) != std::u16string_view::npos;
}

// With guardsOptional, the comments that only guard a command word are kept as optional chunks.
std::vector<KeptChunk> Kept(const Script& script, std::u16string_view text, bool removeComments,
                            bool keepHints, bool guardsOptional = false) {
    const std::vector<Chunk>& chunks = script.chunks;
    auto removable = [&](const Chunk& chunk) {
        return IsComment(chunk.kind) && removeComments && !(keepHints && IsHint(chunk.text));
    };
    std::vector<size_t> lineFeeds;
    for (size_t i = text.find(u'\n'); i != std::u16string_view::npos; i = text.find(u'\n', i + 1))
        lineFeeds.push_back(i);
    // A removed comment between two pieces of code that would otherwise join stays: the last
    // kept chunk's last character, and the first character of the next chunk that is not a
    // comment that goes.
    auto blank = [](const Chunk& chunk) {
        return chunk.kind == ChunkKind::Code && std::all_of(chunk.text.begin(), chunk.text.end(),
                                                            IsLayoutSpace);
    };
    auto keepsApart = [&](const Chunk* lastKept, size_t c) {
        if (!lastKept || lastKept->kind != ChunkKind::Code) return false;
        size_t next = c + 1;
        while (next < chunks.size() && (removable(chunks[next]) || blank(chunks[next]))) ++next;
        if (next == chunks.size() || chunks[next].kind != ChunkKind::Code) return false;
        const std::u16string_view before = lastKept->text;
        size_t last = before.size();
        while (last > 0 && IsLayoutSpace(before[last - 1])) --last;
        const std::u16string_view after = chunks[next].text;
        size_t first = 0;
        while (first < after.size() && IsLayoutSpace(after[first])) ++first;
        if (last == 0 || first == after.size()) return false;
        return MayJoinAcross(before[last - 1], after[first]);
    };
    std::vector<KeptChunk> kept;
    bool afterPlainMinus = false;
    const Chunk* lastKept = nullptr;
    for (size_t c = 0; c < chunks.size(); ++c) {
        const Chunk& chunk = chunks[c];
        const bool minusBefore = afterPlainMinus;
        afterPlainMinus = chunk.kind == ChunkKind::Code && EndsWithPlainMinus(chunk.text);
        bool optional = false;
        if (removable(chunk) && !minusBefore && !GuardsTerminator(chunks, text, c, removable) &&
            !keepsApart(lastKept, c)) {
            if (!GuardsCommandWord(script, text, lineFeeds, c, removable)) continue;
            optional = guardsOptional;
        }
        if (!blank(chunk)) lastKept = &chunk;
        if (chunk.kind != ChunkKind::Code || kept.empty() || kept.back().kind != ChunkKind::Code)
            kept.push_back({chunk.kind, {}, {}, optional});
        KeptChunk& target = kept.back();
        const bool exact = IsExact(chunk.kind);
        for (size_t i = 0; i < chunk.text.size(); ++i) {
            const char16_t c = chunk.text[i];
            if (!exact && IsLayoutSpace(c)) continue;
            target.text += exact ? c : Fold(c);
            target.origin.push_back(chunk.offset + i);
        }
    }
    std::erase_if(kept, [](const KeptChunk& chunk) { return chunk.text.empty(); });
    return kept;
}

// Each "-" of the code, in order, with whether only blanks follow it up to its line end (or the
// end of the text): SQL*Plus reads such a "-" as "the line goes on".
struct Minus {
    size_t offset;
    bool endsLine;
};

std::vector<Minus> Minuses(std::u16string_view text, const std::vector<Chunk>& chunks) {
    std::vector<Minus> minuses;
    for (const Chunk& chunk : chunks) {
        if (chunk.kind != ChunkKind::Code) continue;
        for (size_t k = chunk.offset; k < chunk.offset + chunk.text.size(); ++k) {
            if (text[k] != u'-') continue;
            size_t j = k + 1;
            while (j < text.size() && IsLineBlank(text[j]))
                ++j;
            minuses.push_back({k, j == text.size() || text[j] == u'\n'});
        }
    }
    return minuses;
}

std::optional<std::string> CompareMinuses(std::u16string_view input,
                                          const std::vector<Chunk>& inputChunks,
                                          std::u16string_view output,
                                          const std::vector<Chunk>& outputChunks) {
    const std::vector<Minus> before = Minuses(input, inputChunks);
    const std::vector<Minus> after = Minuses(output, outputChunks);
    for (size_t k = 0; k < std::min(before.size(), after.size()); ++k) {
        if (before[k].endsLine == after[k].endsLine) continue;
        return std::string(before[k].endsLine
                               ? "a \"-\" that ends its input line no longer ends its line"
                               : "a \"-\" that does not end its input line ends an output line") +
               ":\n  input at " + Place(input, before[k].offset) + "\n  output at " +
               Place(output, after[k].offset);
    }
    return std::nullopt;
}

// An empty input leaves the output as it was: empty for a fresh parser.
std::optional<std::string> UntouchedByEmptyInput(std::u16string_view output) {
    if (output.empty()) return std::nullopt;
    return "a run over empty input wrote " + Quote(output.substr(0, 60));
}

std::string OnOff(bool flag) {
    return flag ? "on" : "off";
}

} // namespace

const char* ChunkKindName(ChunkKind kind) {
    switch (kind) {
    case ChunkKind::Code:
        return "code";
    case ChunkKind::BlockComment:
        return "block comment";
    case ChunkKind::LineComment:
        return "line comment";
    case ChunkKind::StringLiteral:
        return "string literal";
    case ChunkKind::QuotedName:
        return "quoted name";
    case ChunkKind::SqlPlusLine:
        return "SQL*Plus line";
    }
    return "?";
}

std::vector<Chunk> SplitChunks(std::u16string_view text) {
    Chunker chunker(text);
    for (size_t i = 0; i < text.size(); ++i)
        chunker.Read(i);
    return chunker.Chunks(text);
}

Script ReadScript(std::u16string_view text) {
    Script script;
    // SQL*Plus lines are blanked in a copy before they are read, so that what they hold opens
    // nothing.
    std::u16string blanked(text);
    Chunker chunker(blanked);
    SqlPlusReader reader;
    std::vector<Line> sqlPlusLines;
    std::u16string code;
    for (const Line& line : SplitLines(text)) {
        const ChunkKind mode = chunker.Mode();
        ScriptLineKind kind = IsLiteralLike(mode)               ? ScriptLineKind::InsideLiteral
                              : mode == ChunkKind::BlockComment ? ScriptLineKind::InsideComment
                                                                : ScriptLineKind::Code;
        script.betweenStatements.push_back(kind == ScriptLineKind::Code &&
                                           reader.BetweenStatements());
        if (kind == ScriptLineKind::Code &&
            reader.SetAside(text.substr(line.begin, line.end - line.begin))) {
            kind = ScriptLineKind::SqlPlus;
            std::fill(blanked.begin() + static_cast<std::ptrdiff_t>(line.begin),
                      blanked.begin() + static_cast<std::ptrdiff_t>(line.end), u' ');
            sqlPlusLines.push_back(line);
        }
        script.lines.push_back(kind);
        for (size_t k = line.begin; k < line.end; ++k)
            chunker.Read(k);
        if (kind != ScriptLineKind::SqlPlus) {
            code.clear();
            for (size_t k = line.begin; k < line.end; ++k) {
                const Role role = chunker.RoleOf(k);
                if (role == Role::Code)
                    code += text[k];
                else if (role == Role::Literal && (code.empty() || code.back() != u'\''))
                    code += u'\'';
            }
            reader.TakeCode(code);
        }
        if (line.end < text.size()) chunker.Read(line.end);
    }

    // Each SQL*Plus line lies in a code chunk of the blanked text: cut it out as a chunk of its
    // own.
    size_t next = 0;
    for (const Chunk& chunk : chunker.Chunks(text)) {
        size_t from = chunk.offset;
        const size_t to = chunk.offset + chunk.text.size();
        for (; next < sqlPlusLines.size() && sqlPlusLines[next].begin < to; ++next) {
            const Line& line = sqlPlusLines[next];
            if (line.begin > from)
                script.chunks.push_back(
                    {ChunkKind::Code, from, text.substr(from, line.begin - from)});
            script.chunks.push_back({ChunkKind::SqlPlusLine, line.begin,
                                     text.substr(line.begin, line.end - line.begin)});
            from = line.end;
        }
        if (to > from) script.chunks.push_back({chunk.kind, from, text.substr(from, to - from)});
    }
    return script;
}

bool IsHint(std::u16string_view comment) {
    return comment.size() >= 3 && comment[2] == u'+';
}

bool IsLayoutSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

std::vector<KeptChunk> KeptByFormat(std::u16string_view text, bool removeComments, bool keepHints) {
    return Kept(ReadScript(text), text, removeComments, keepHints);
}

std::u16string MarginAdjusted(std::u16string_view input, const COptions& options) {
    const int64_t tabSize = std::clamp<int64_t>(options.general.m_nTabSize, 0, kWidestTab);
    int64_t margin = options.general.m_nLeftMargin;
    if (options.general.m_bAutoDetectLeftMargin) {
        const std::u16string compact = WithoutBlankLines(input);
        margin = CommonIndentation(compact, ReadScript(compact).lines, tabSize).value_or(0);
    }
    if (margin == -1) return std::u16string(input);
    margin = std::min(margin, kWidestMargin);

    const std::vector<ScriptLineKind> kinds = ReadScript(input).lines;
    // Without a line to measure, nothing moves.
    const std::optional<int64_t> measured = CommonIndentation(input, kinds, tabSize);
    if (!measured) return std::u16string(input);
    const int64_t common = *measured;
    const std::vector<Line> lines = SplitLines(input);
    std::u16string result;
    result.reserve(input.size());
    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& line = lines[k];
        if (k > 0) result += u'\n';
        size_t from = line.begin;
        const bool afterFinalLineFeed = k > 0 && line.begin == input.size();
        if (!IsUntouchable(kinds[k]) && !afterFinalLineFeed) {
            if (margin > 0) result.append(size_t(margin), u' ');
            // Whole columns go; a tab that reaches past the cut leaves what is left of it.
            for (int64_t removed = 0; from < line.end && removed < common &&
                                      (input[from] == u' ' || input[from] == u'\t');
                 ++from) {
                const int64_t width = input[from] == u' ' ? 1 : tabSize;
                if (removed + width > common) result.append(size_t(removed + width - common), u' ');
                removed = std::min(removed + width, common);
            }
        }
        result += input.substr(from, line.end - from);
    }
    return result;
}

// A full format ends no line with layout white space: a blank or tab in code must be followed on
// its line by something other than blanks and tabs. Lines of literals, comments and SQL*Plus
// commands are their authors' own.
std::optional<std::string> CheckLineEnds(std::u16string_view output) {
    for (const Chunk& chunk : ReadScript(output).chunks) {
        if (chunk.kind != ChunkKind::Code) continue;
        for (size_t i = 0; i < chunk.text.size(); ++i) {
            if (chunk.text[i] != u' ' && chunk.text[i] != u'\t') continue;
            size_t after = chunk.offset + i;
            while (after < output.size() && (output[after] == u' ' || output[after] == u'\t'))
                ++after;
            if (after == output.size() || output[after] == u'\n')
                return "full format left white space at the end of a line: output at " +
                       Place(output, chunk.offset + i);
            i = after - chunk.offset - 1;
        }
    }
    return std::nullopt;
}

std::optional<std::string> CheckFormatted(std::u16string_view input, std::u16string_view output,
                                          const COptions& options) {
    if (input.empty()) return UntouchedByEmptyInput(output);
    const bool remove = options.comments.m_bRemoveComments;
    const bool keepHints = options.comments.m_bDontRemoveHints;
    const Script before = ReadScript(input);
    const Script after = ReadScript(output);
    const std::vector<KeptChunk> outputKept = Kept(after, output, false, false);
    std::optional<std::string> difference =
        CompareKept(input, Kept(before, input, remove, keepHints), output, outputKept);
    // The comments that guard a command word go where the layout's line needs no guard, each on
    // its own; a line that then reads as a command still shows as a SQL*Plus line of its own.
    if (difference && remove &&
        KeepsAllButOptional(Kept(before, input, remove, keepHints, true), outputKept))
        difference.reset();
    if (!difference) difference = CompareMinuses(input, before.chunks, output, after.chunks);
    if (!difference) return CheckLineEnds(output);
    return "full format (comment removal " + OnOff(remove) + ", hints kept " + OnOff(keepHints) +
           ") changed more than layout and letter case:\n  " + *difference;
}

std::optional<std::string> CheckCapitalised(std::u16string_view input, std::u16string_view output,
                                            const COptions& options) {
    if (input.empty()) return UntouchedByEmptyInput(output);
    const std::u16string want = MarginAdjusted(input, options);
    std::vector<bool> exact(want.size(), false);
    for (const Chunk& chunk : ReadScript(want).chunks)
        if (IsExact(chunk.kind))
            std::fill_n(exact.begin() + static_cast<std::ptrdiff_t>(chunk.offset),
                        chunk.text.size(), true);
    const size_t common = std::min(want.size(), output.size());
    for (size_t i = 0; i < common; ++i) {
        if (Fold(want[i]) == Fold(output[i]) && (!exact[i] || want[i] == output[i])) continue;
        return std::string("capitalise run changed ") +
               (exact[i] ? "a literal, quoted name or SQL*Plus line" : "more than letter case") +
               ":\n  expected (input with the margin applied) at " + Place(want, i) +
               "\n  output at " + Place(output, i);
    }
    if (want.size() != output.size())
        return "capitalise run changed the length: expected " + std::to_string(want.size()) +
               " characters (input with the margin applied), output has " +
               std::to_string(output.size()) + "; from " +
               (want.size() > output.size() ? "expected " + Place(want, common)
                                            : "output " + Place(output, common));
    return std::nullopt;
}

std::optional<std::string> CompareSecondPass(std::u16string_view first,
                                             std::u16string_view second) {
    const auto [at, ignored] = std::ranges::mismatch(first, second);
    if (at == first.end() && first.size() == second.size()) return std::nullopt;
    const size_t offset = static_cast<size_t>(at - first.begin());
    return "a second run over the output changed it: first output at " + Place(first, offset) +
           "\n  second output at " + Place(second, offset);
}

} // namespace lintaro::test
