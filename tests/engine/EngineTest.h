// Shared helpers of the engine tests: UTF-8 ↔ UTF-16 and one-call format runs.
#pragma once

#include "engine/SQLParser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace lintaro::test {

std::u16string U16(const std::string& utf8);
std::string U8(std::u16string_view utf16);

using OptionTweak = std::function<void(COptions&)>;

inline void NoTweak(COptions&) {}

// The layout of single statements only: no blocks, no blank lines kept.
inline void FlatLayout(COptions& o) {
    o.plsql.m_bBlockLayout = false;
    o.general.m_bKeepBlankLines = false;
}

// The bytes of a file, such as a golden file.
std::string ReadFile(const std::string& path);

// The tables and layout rules of current releases. The engine tests start from the first
// release's (the default options less this one) unless their tweak takes it.
inline void ModernSyntax(COptions& o) { o.general.m_bModernSyntax = true; }

// Formats input with the default options, less the current syntax, changed by tweak; mode 0 full
// format, 1 capitalise.
std::string FormatText(const std::string& input, const OptionTweak& tweak = NoTweak, int mode = 0);

// A row of a layout table: input, options, and the text a full format gives.
struct LayoutCase {
    const char* name;
    const char* input;
    OptionTweak tweak;
    const char* expected;
};

// The layout tables of every engine test file run as instances of this one test.
class LayoutTable : public ::testing::TestWithParam<LayoutCase> {};

inline std::string Name(const ::testing::TestParamInfo<LayoutCase>& info) {
    return info.param.name;
}

} // namespace lintaro::test

namespace lintaro::test {

// «Kind[text]» for each token, one space apart; line feeds in text shown as \n.
std::string Describe(const std::vector<CBaseToken>& tokens);

} // namespace lintaro::test

namespace lintaro::test {

// The layout engine's own text, before the left margin and blank-line removal; the options as
// FormatText takes them.
std::string LayoutOnly(const std::string& input, const OptionTweak& tweak = NoTweak);

} // namespace lintaro::test

namespace lintaro::test {

// A row of a token table: the tokens that input gives, as Describe shows them.
struct TokenCase {
    const char* name;
    const char* input;
    const char* tokens;
};

// Checks one row: the tokens and their lengths.
void ExpectTokens(const TokenCase& row);

} // namespace lintaro::test
