// Analysis of the token list: classification against the word tables, function-call detection,
// operator merging (full format only) and letter case.
#pragma once

#include "Token.h"

#include "options/Options.h"

#include <vector>

namespace lintaro {

// Classifies the words against the word tables of the options' syntax, marks function calls,
// joins the operators that Oracle reads as one (when joinOperators is set) and applies the
// options' letter case. With
// statementOfLine (a number for each 0-based input line), two tokens are joined only when their
// lines have the same number.
void Analyse(TokenList& tokens, bool joinOperators, const COptions& options,
             const std::vector<uint32_t>* statementOfLine = nullptr);

} // namespace lintaro
