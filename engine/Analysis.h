// Analysis of the token list: classification against the word tables, function-call detection,
// operator merging (full format only) and letter case.
#pragma once

#include "Token.h"

#include "options/Options.h"

#include <vector>

namespace lintaro {

// Runs each step over the whole list before the next: classification, function calls, operator
// merging when joinOperators is set, capitalisation.
void Analyse(std::vector<CBaseToken>& tokens, bool joinOperators,
             const COptions::CCapitalisation& capitalisation);

void ClassifyWords(std::vector<CBaseToken>& tokens);
void DetectFunctionCalls(std::vector<CBaseToken>& tokens);
void MergeOperators(std::vector<CBaseToken>& tokens);

} // namespace lintaro
