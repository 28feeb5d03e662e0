// The engine's one-pass reading of a script against its two steps done apart.
#include "ReadingCheck.h"

#include "engine/ScriptLines.h"
#include "engine/Tokenizer.h"

#include <sstream>
#include <utility>
#include <vector>

namespace lintaro::test {

// The reference runs in two steps: classify the lines, blank the SQL*Plus lines in a copy, then
// tokenize that copy.
std::optional<std::string> CompareOnePassReading(std::u16string_view script) {
    std::vector<bool> expectedBetween;
    const std::vector<LineKind> expectedKinds = ClassifyLines(script, &expectedBetween);
    std::u16string blanked(script);
    BlankSqlPlusLines(blanked, expectedKinds);
    TokenList expected;
    Tokenize(blanked, expected);

    TokenList tokens;
    tokens.Reset(script);
    std::vector<bool> between;
    std::vector<TextLine> sqlPlusLines;
    // The one pass reads the unblanked script and fills tokens, the flags and the SQL*Plus lines
    // in one go.
    const std::vector<LineKind> kinds = ReadScript(tokens, &between, &sqlPlusLines);
    if (kinds != expectedKinds)
        return "the line kinds differ";
    std::vector<std::pair<size_t, size_t>> expectedSqlPlusLines;
    // Only each line's number and start are compared; the third argument, ignored here, is not
    // checked.
    ForEachSqlPlusLine(script, expectedKinds, [&](size_t line, size_t begin, size_t) {
        expectedSqlPlusLines.emplace_back(line, begin);
    });
    std::vector<std::pair<size_t, size_t>> sqlPlusStarts;
    for (const TextLine& line : sqlPlusLines)
        sqlPlusStarts.emplace_back(line.line, line.begin);
    if (sqlPlusStarts != expectedSqlPlusLines)
        return "the SQL*Plus lines are not found alike";
    if (between != expectedBetween)
        return "the between-statement flags differ";
    // After the one pass, the tokens' input must match the blanked copy character for character.
    if (tokens.Input() != blanked)
        return "the SQL*Plus lines are not blanked alike";
    // Checking the counts first keeps every index in the loop below in range for both lists.
    if (tokens.size() != expected.size())
        return "the token counts differ: " + std::to_string(tokens.size()) + " against " +
               std::to_string(expected.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        const CBaseToken& a = tokens[i];
        const CBaseToken& b = expected[i];
        if (a.kind != b.kind || a.value != b.value || a.text != b.text || a.length != b.length ||
            a.position.line != b.position.line || a.position.offset != b.position.offset) {
            // The message gives the index of the first token that differs and both positions,
            // whichever field differed.
            std::ostringstream out;
            out << "token " << i << " differs: at line " << a.position.line << ", offset "
                << a.position.offset << " against line " << b.position.line << ", offset "
                << b.position.offset;
            return out.str();
        }
    }
    return std::nullopt;
}

} // namespace lintaro::test
