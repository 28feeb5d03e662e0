// Analysis of the token list: classification against the word tables, function-call detection,
// operator merging (full format only) and letter case.
#pragma once

#include "Token.h"

#include "options/Options.h"

#include <vector>

namespace lintaro {

// Runs each step over the whole list before the next: classification, function calls, operator
// merging when joinOperators is set, capitalisation. With statementOfLine (a number for each
// 0-based input line), two tokens are joined only when their lines have the same number.
void Analyse(TokenList& tokens, bool joinOperators,
             const COptions::CCapitalisation& capitalisation,
             const std::vector<uint32_t>* statementOfLine = nullptr);

void ClassifyWords(TokenList& tokens);
void DetectFunctionCalls(TokenList& tokens);
void MergeOperators(TokenList& tokens, const std::vector<uint32_t>* statementOfLine = nullptr);

} // namespace lintaro
