// The word lookup: one hash table over all three lists, keyed by the ASCII-folded word.
#include "WordTables.h"

#include <algorithm>

namespace lintaro {

namespace {

char16_t FoldAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

size_t FoldedHash(std::u16string_view s) {
    uint64_t h = 1469598103934665603ull; // FNV-1a
    for (char16_t c : s) {
        h ^= FoldAscii(c);
        h *= 1099511628211ull;
    }
    return static_cast<size_t>(h ^ (h >> 29));
}

bool FoldedEqual(std::u16string_view word, std::u16string_view upper) {
    if (word.size() != upper.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (FoldAscii(word[i]) != upper[i])
            return false;
    return true;
}

std::u16string Upper(std::u16string_view word) {
    std::u16string out(word);
    for (char16_t& c : out)
        c = FoldAscii(c);
    return out;
}

} // namespace

WordTables::WordTables() {
    const size_t words = std::size(kKeywords) + kDataTypes.size() + kFunctions.size();
    size_t capacity = 1;
    while (capacity < 4 * words)
        capacity *= 2;
    m_slots.resize(capacity);
    m_mask = capacity - 1;

    auto classOf = [&](std::u16string_view word) -> WordClass& {
        Entry& entry = m_slots[slotOf(word)];
        if (entry.word.empty())
            entry.word = Upper(word);
        m_longest = std::max(m_longest, word.size());
        return entry.cls;
    };
    for (const CRecoWord& k : kKeywords) {
        WordClass& cls = classOf(k.word);
        if (cls.keywordId == 0) // the first entry of a word wins
            cls.keywordId = k.id;
    }
    for (std::u16string_view d : kDataTypes)
        classOf(d).dataType = true;
    for (std::u16string_view f : kFunctions)
        classOf(f).standardFunction = true;
}

size_t WordTables::slotOf(std::u16string_view word) const {
    size_t slot = FoldedHash(word) & m_mask;
    while (!m_slots[slot].word.empty() && !FoldedEqual(word, m_slots[slot].word))
        slot = (slot + 1) & m_mask;
    return slot;
}

const WordTables& WordTables::Instance() {
    static const WordTables tables;
    return tables;
}

const WordClass* WordTables::Find(std::u16string_view word) const {
    if (word.empty() || word.size() > m_longest)
        return nullptr;
    const Entry& entry = m_slots[slotOf(word)];
    return entry.word.empty() ? nullptr : &entry.cls;
}

} // namespace lintaro
