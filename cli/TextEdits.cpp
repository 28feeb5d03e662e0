// Document places and minimal edits: positions counted in UTF-16 code units over UTF-8 text, and
// a line diff narrowed to the characters that differ.
#include "TextEdits.h"

#include "LineDiff.h"

#include <algorithm>

namespace lintaro {

namespace {

bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The UTF-16 code units of the character that byte begins: two for a four-byte sequence, whose
// character lies outside the Basic Multilingual Plane; none for the bytes that continue one.
size_t Utf16Units(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    if (IsContinuationByte(byte)) return 0;
    return value >= 0xF0 ? 2 : 1;
}

bool IsLineBreak(char byte) {
    return byte == '\n' || byte == '\r';
}

// Whether an edit may begin or end at offset at of text: not inside a character, nor between the
// two characters of a "\r\n".
bool CutsCleanly(std::string_view text, size_t at) {
    if (at == 0 || at >= text.size()) return true;
    return !IsContinuationByte(text[at]) && !(text[at - 1] == '\r' && text[at] == '\n');
}

// Positions of ever later offsets in one text, each found from the one before.
class PositionCursor {
public:
    explicit PositionCursor(std::string_view text) : m_text(text) {}

    DocumentPosition at(size_t offset) {
        for (; m_offset < offset; ++m_offset) {
            const char byte = m_text[m_offset];
            const bool crBeforeLf =
                byte == '\r' && m_offset + 1 < m_text.size() && m_text[m_offset + 1] == '\n';
            if (crBeforeLf) continue;
            if (IsLineBreak(byte)) {
                ++m_position.line;
                m_position.character = 0;
            } else {
                m_position.character += Utf16Units(byte);
            }
        }
        return m_position;
    }

private:
    std::string_view m_text;
    size_t m_offset = 0;
    DocumentPosition m_position;
};

// A region of before, [beginA, endA), that after replaces with [beginB, endB).
struct Region {
    size_t beginA, endA, beginB, endB;
};

// The region without the characters that both sides begin and end with, cut where edits may be.
Region Narrow(std::string_view before, std::string_view after, Region region) {
    const size_t shorter = std::min(region.endA - region.beginA, region.endB - region.beginB);
    size_t prefix = 0;
    while (prefix < shorter && before[region.beginA + prefix] == after[region.beginB + prefix])
        ++prefix;
    while (prefix > 0 && !(CutsCleanly(before, region.beginA + prefix) &&
                           CutsCleanly(after, region.beginB + prefix)))
        --prefix;
    size_t suffix = 0;
    while (suffix < shorter - prefix &&
           before[region.endA - 1 - suffix] == after[region.endB - 1 - suffix])
        ++suffix;
    while (suffix > 0 &&
           !(CutsCleanly(before, region.endA - suffix) && CutsCleanly(after, region.endB - suffix)))
        --suffix;
    return {region.beginA + prefix, region.endA - suffix, region.beginB + prefix,
            region.endB - suffix};
}

} // namespace

size_t OffsetOf(std::string_view text, DocumentPosition position) {
    size_t offset = 0;
    for (size_t line = 0; line < position.line; ++line) {
        const size_t lineBreak = text.find_first_of("\r\n", offset);
        if (lineBreak == std::string_view::npos) return text.size();
        offset = lineBreak + 1;
        if (text[lineBreak] == '\r' && offset < text.size() && text[offset] == '\n') ++offset;
    }
    for (size_t units = 0; offset < text.size() && !IsLineBreak(text[offset]);) {
        units += Utf16Units(text[offset]);
        if (units > position.character) break;
        ++offset;
        while (offset < text.size() && IsContinuationByte(text[offset]))
            ++offset;
    }
    return offset;
}

std::vector<TextEdit> MinimalEdits(std::string_view before, std::string_view after) {
    std::vector<TextEdit> edits;
    if (before == after) return edits;
    const TextLines a = SplitLines(before), b = SplitLines(after);
    const std::vector<DiffOp> ops = DiffLines(a, b);
    PositionCursor cursor(before);
    size_t lineA = 0, lineB = 0; // the next line of each side
    size_t atA = 0, atB = 0;     // the offset where it begins
    for (size_t k = 0; k < ops.size();) {
        if (ops[k] == DiffOp::Keep) {
            atA += a[lineA++].size();
            atB += b[lineB++].size();
            ++k;
            continue;
        }
        Region region{atA, atA, atB, atB};
        for (; k < ops.size() && ops[k] != DiffOp::Keep; ++k) {
            if (ops[k] == DiffOp::Remove)
                region.endA += a[lineA++].size();
            else
                region.endB += b[lineB++].size();
        }
        atA = region.endA;
        atB = region.endB;
        const Region narrowed = Narrow(before, after, region);
        TextEdit& edit = edits.emplace_back();
        edit.start = cursor.at(narrowed.beginA);
        edit.end = cursor.at(narrowed.endA);
        edit.newText = after.substr(narrowed.beginB, narrowed.endB - narrowed.beginB);
    }
    return edits;
}

} // namespace lintaro
