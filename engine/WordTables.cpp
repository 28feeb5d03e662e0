// The word lookup: one hash table over all the lists, keyed by the ASCII-folded word; each entry
// holds what the tables of either syntax say of the word.
#include "WordTables.h"

#include "TextScan.h"

#include <algorithm>
#include <cstring>

namespace lintaro {

namespace {

// The length and the first and last four characters, each four read at once: enough to spread
// the words of a table a quarter full, and as quick for the long names of a script as for short
// keywords. Setting bit 5 of each character folds an ASCII letter's two cases together; what else
// it folds together only costs a comparison.
size_t FoldedHash(std::u16string_view s) {
    constexpr uint64_t kFold = 0x0020002000200020ull;
    const size_t n = s.size();
    uint64_t head = 0;
    uint64_t tail = 0;
    if (n >= 4) {
        std::memcpy(&head, s.data(), sizeof head);
        std::memcpy(&tail, s.data() + n - 4, sizeof tail);
    } else {
        for (size_t k = 0; k < n; ++k)
            head |= static_cast<uint64_t>(s[k]) << (16 * k);
        tail = head;
    }
    uint64_t h = (head | kFold) * 0x9E3779B97F4A7C15ull;
    h ^= ((tail | kFold) + n) * 0xC2B2AE3D27D4EB4Full;
    // The slot takes the low bits, which a product draws from the low bits of its factor alone.
    return static_cast<size_t>(h ^ (h >> 29));
}

// Never 0, which marks a free slot; from the bits of the hash that the slot does not use.
uint8_t TagOf(size_t hash) {
    return static_cast<uint8_t>(hash >> 56) | 1u;
}

std::u16string Upper(std::u16string_view word) {
    std::u16string out(word);
    for (char16_t& c : out)
        c = UpperAscii(c);
    return out;
}

} // namespace

WordTables::WordTables() {
    const size_t words =
        std::size(kKeywords) + kDataTypes.size() + kFunctions.size() + kDataTypeWords.size();
    size_t capacity = 1;
    while (capacity < 4 * words)
        capacity *= 2;
    m_slots.resize(capacity);
    m_tags.resize(capacity);
    m_mask = capacity - 1;

    // A word of the first release's tables is in those of current releases too; the syntaxes
    // the entry is added for are Classic and Modern, or Modern alone.
    auto add = [&](std::u16string_view word, bool classic, auto&& set) {
        const size_t slot = slotOf(word);
        Entry& entry = m_slots[slot];
        if (entry.word.empty()) {
            entry.word = Upper(word);
            m_tags[slot] = TagOf(FoldedHash(word));
        }
        m_longest = std::max(m_longest, word.size());
        for (const Syntax syntax : {Syntax::Classic, Syntax::Modern}) {
            if (syntax == Syntax::Classic && !classic)
                continue;
            const size_t k = static_cast<size_t>(syntax);
            entry.known[k] = true;
            set(entry.cls[k]);
        }
    };
    for (const CRecoWord& k : kKeywords)
        add(k.word, k.id <= kLastClassicKeywordId, [&](WordClass& cls) {
            if (cls.keywordId == 0) // the first entry of a word wins
                cls.keywordId = k.id;
        });
    for (size_t i = 0; i < kDataTypes.size(); ++i)
        add(kDataTypes[i], i < kClassicDataTypes, [](WordClass& cls) { cls.dataType = true; });
    for (size_t i = 0; i < kFunctions.size(); ++i)
        add(kFunctions[i], i < kClassicFunctions,
            [](WordClass& cls) { cls.standardFunction = true; });
    for (std::u16string_view w : kDataTypeWords)
        add(w, false, [](WordClass& cls) { cls.dataTypeWord = true; });
}

size_t WordTables::slotOf(std::u16string_view word) const {
    const size_t hash = FoldedHash(word);
    const uint8_t tag = TagOf(hash);
    size_t slot = hash & m_mask;
    while (m_tags[slot] != 0 && !(m_tags[slot] == tag && EqualsUpper(word, m_slots[slot].word)))
        slot = (slot + 1) & m_mask;
    return slot;
}

const WordTables& WordTables::Instance() {
    static const WordTables tables;
    return tables;
}

const WordClass* WordTables::Find(std::u16string_view word, Syntax syntax) const {
    if (word.empty() || word.size() > m_longest)
        return nullptr;
    const size_t slot = slotOf(word);
    if (m_tags[slot] == 0)
        return nullptr;
    const Entry& entry = m_slots[slot];
    const size_t k = static_cast<size_t>(syntax);
    return entry.known[k] ? &entry.cls[k] : nullptr;
}

} // namespace lintaro
