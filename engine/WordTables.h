// The word tables (keywords with their ids, data types, standard functions, separators) and the
// lookup that classifies a word against them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lintaro {

enum KeywordId : int32_t {
#define SQL_KEYWORD(word, id) KW_##word = id,
#include "Keywords.def"
#undef SQL_KEYWORD
};

// One entry of the keyword table.
struct CRecoWord {
    std::u16string_view word;
    int32_t id;
};

inline constexpr CRecoWord kKeywords[] = {
#define SQL_KEYWORD(word, id) {u## #word, id},
#include "Keywords.def"
#undef SQL_KEYWORD
};

extern const std::array<std::u16string_view, 37> kDataTypes;
extern const std::array<std::u16string_view, 182> kFunctions;

// Characters Oracle takes into a name: letters (any character outside ASCII may be one of the
// database's character set), digits, _, $ and #.
inline bool IsNameChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'$' || c == u'#' || c >= 0x80;
}

// The characters that part tokens and belong to none.
inline constexpr std::u16string_view kWhiteSpace = u" \t\n\r";

// The separator characters: each one is a token of its own.
inline constexpr std::u16string_view kSeparators = u",.()-+=<>|/*;:!";

inline constexpr std::array<bool, 128> kIsSeparator = [] {
    std::array<bool, 128> table{};
    for (char16_t c : kSeparators)
        table[c] = true;
    return table;
}();

inline bool IsSeparator(char16_t c) {
    return c < kIsSeparator.size() && kIsSeparator[c];
}

// What the tables say of one word. A word compares equal to an entry when the whole texts are
// equal once the ASCII letters are folded; the first equal entry of each table counts.
struct WordClass {
    int32_t keywordId = 0; // 0: not in the keyword table
    bool dataType = false;
    bool standardFunction = false;
};

class WordTables {
public:
    // The tables, built once for the whole program.
    static const WordTables& Instance();

    // Null when no table holds the word.
    const WordClass* Find(std::u16string_view word) const;

private:
    WordTables();

    struct Entry {
        std::u16string word; // upper case; empty marks a free slot
        WordClass cls;
    };
    size_t slotOf(std::u16string_view word) const; // the slot holding word, or a free one

    // Open addressing with linear probing over a power-of-two table a quarter full.
    std::vector<Entry> m_slots;
    size_t m_mask = 0;
    size_t m_longest = 0;
};

} // namespace lintaro
