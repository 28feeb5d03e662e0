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

// Each table holds the first release's words first, then those of current releases, which only
// the current Oracle syntax (CGeneral.m_bModernSyntax) reads.
inline constexpr int32_t kLastClassicKeywordId = KW_TYPE;
inline constexpr size_t kClassicDataTypes = 37;
inline constexpr size_t kClassicFunctions = 182;

extern const std::array<std::u16string_view, 55> kDataTypes;
extern const std::array<std::u16string_view, 331> kFunctions;
// Words that go on with the name of a data type right before them («INTERVAL DAY TO SECOND»,
// «TIMESTAMP WITH LOCAL TIME ZONE»); elsewhere they are names. Current syntax only.
extern const std::array<std::u16string_view, 9> kDataTypeWords;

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
    bool dataTypeWord = false; // in kDataTypeWords
};

// Which tables a lookup reads: the first release's or those of current releases.
enum class Syntax : uint8_t { Classic = 0, Modern = 1 };

class WordTables {
public:
    // The tables, built once for the whole program.
    static const WordTables& Instance();

    // Null when no table of the syntax holds the word.
    const WordClass* Find(std::u16string_view word, Syntax syntax) const;

private:
    WordTables();

    struct Entry {
        std::u16string word; // upper case; empty marks a free slot
        std::array<WordClass, 2> cls; // in the order of Syntax
        std::array<bool, 2> known{};  // whether the syntax's tables hold the word
    };
    size_t slotOf(std::u16string_view word) const; // the slot holding word, or a free one

    // Open addressing with linear probing over a power-of-two table a quarter full. Each slot
    // has a one-byte tag from its word's hash, 0 when free: most words of a script are in no
    // table, and their probes read the small array of tags only.
    std::vector<Entry> m_slots;
    std::vector<uint8_t> m_tags;
    size_t m_mask = 0;
    size_t m_longest = 0;
};

} // namespace lintaro
