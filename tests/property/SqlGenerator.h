// A deterministic generator of SQL-like inputs and option sets for property runs.
#pragma once

#include "options/Options.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lintaro::test {

class SqlGenerator {
public:
    explicit SqlGenerator(uint64_t seed) : m_state(seed) {}

    // One input as the pieces it is made of: statement-shaped runs, PL/SQL units and token soup
    // of keywords, words, numbers, operators, comments, literals of every form and quoted names,
    // with SQL*Plus lines between them, every kind of white space, unbalanced and deep
    // parentheses, and unclosed endings.
    std::vector<std::u16string> Input();

    // Changes a random part of options: most entries keep their default, some take a value
    // their form offers, a few a value outside it.
    void Scramble(COptions& options);

private:
    uint64_t Next();
    size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }
    bool Chance(unsigned percent) { return Below(100) < percent; }
    template <typename T> const T& Pick(const std::vector<T>& values) {
        return values[Below(values.size())];
    }

    std::u16string Space();
    std::u16string Cased(std::u16string word);
    std::u16string Word();
    std::u16string Atom();
    void Soup(std::vector<std::u16string>& pieces, size_t count);
    void Statement(std::vector<std::u16string>& pieces);
    void Add(std::vector<std::u16string>& pieces, std::u16string piece);

    uint64_t m_state;
};

} // namespace lintaro::test
