// Analysis of the token list: classification against the word tables, function-call detection,
// operator merging (full format only) and letter case.
#pragma once

#include "Token.h"

#include "options/Options.h"

#include <vector>

namespace lintaro {

// Runs each step over the whole list before the next: classification, function calls, operator
// merging when joinOperators is set, capitalisation.
void Analyse(TokenList& tokens, bool joinOperators,
             const COptions::CCapitalisation& capitalisation);

void ClassifyWords(TokenList& tokens);
void DetectFunctionCalls(TokenList& tokens);
void MergeOperators(TokenList& tokens);

} // namespace lintaro
