// The word lookup: one hash table over all three lists, keyed by the ASCII-folded word.
#include "WordTables.h"

#include <algorithm>

namespace lintaro {

namespace {

char16_t FoldAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

} // namespace

size_t WordTables::FoldedHash::operator()(std::u16string_view s) const {
    uint64_t h = 1469598103934665603ull; // FNV-1a
    for (char16_t c : s) {
        h ^= FoldAscii(c);
        h *= 1099511628211ull;
    }
    return static_cast<size_t>(h);
}

bool WordTables::FoldedEqual::operator()(std::u16string_view a, std::u16string_view b) const {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}

WordTables::WordTables() {
    for (const CRecoWord& k : kKeywords) {
        WordClass& cls = m_words[std::u16string(k.word)];
        if (cls.keywordId == 0) // the first entry of a word wins
            cls.keywordId = k.id;
    }
    for (std::u16string_view d : kDataTypes)
        m_words[std::u16string(d)].dataType = true;
    for (std::u16string_view f : kFunctions)
        m_words[std::u16string(f)].standardFunction = true;
    for (const auto& [word, cls] : m_words)
        m_longest = std::max(m_longest, word.size());
}

const WordTables& WordTables::Instance() {
    static const WordTables tables;
    return tables;
}

const WordClass* WordTables::Find(std::u16string_view word) const {
    if (word.size() > m_longest)
        return nullptr;
    auto it = m_words.find(word);
    return it == m_words.end() ? nullptr : &it->second;
}

} // namespace lintaro
