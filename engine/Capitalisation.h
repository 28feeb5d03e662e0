// Letter case of tokens by kind, as the capitalisation options choose.
#pragma once

#include "Token.h"

#include "options/Options.h"

#include <span>

namespace lintaro {

// The letter-case modes of the capitalisation options; any other value changes nothing.
enum LetterCase : int32_t {
    Uppercase = 0,
    Lowercase = 1,
    InitCap = 2,
    NoChange = 3,
    InitCapEachWord = 4,
};

// Changes the ASCII letters of text only; never adds, removes or moves a character.
void ApplyLetterCase(std::span<char16_t> text, int32_t mode);

void Capitalise(TokenList& tokens, const COptions::CCapitalisation& options);

} // namespace lintaro
