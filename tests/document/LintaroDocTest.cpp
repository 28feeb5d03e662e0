// The document's runs of the engine: each in its mode, which the document keeps for the option
// changes, and the output it keeps between runs, the after-step's finished text included.
#include "document/LintaroDoc.h"

#include <gtest/gtest.h>

#include <string>

namespace lintaro {
namespace {

struct RunRow {
    const char* name;
    std::u16string input;
    FormatMode mode;
    bool detectMargin;
    std::u16string output;
    int32_t margin; // the options' left margin afterwards
};

TEST(LintaroDocTest, ARunFormatsTheInputInItsModeAndKeepsTheMode) {
    const RunRow rows[] = {
        {"format", u"select a, b from t where x = 1", FormatMode::Format, false,
         u"SELECT a\n      ,b\n  FROM t\n WHERE x = 1", 0},
        {"capitalise keeps the layout", u"select a,b\n\n  from t -- c", FormatMode::Capitalise,
         false, u"SELECT a,b\n\n  FROM t -- c", 0},
        {"the detected margin is kept", u"    select a\n      from t", FormatMode::Format, true,
         u"    SELECT a\n      FROM t", 4},
    };
    for (const RunRow& row : rows) {
        SCOPED_TRACE(row.name);
        CLintaroDoc document(nullptr);
        document.Parser().Options().general.m_bAutoDetectLeftMargin = row.detectMargin;
        document.Parser().SetInputText(row.input);
        EXPECT_EQ(document.Run(row.mode), row.output);
        EXPECT_EQ(document.LastMode(), row.mode);
        EXPECT_EQ(document.Parser().Options().general.m_nLeftMargin, row.margin);
    }
}

TEST(LintaroDocTest, FormatIsTheModeBeforeAnyRun) {
    const CLintaroDoc document(nullptr);
    EXPECT_EQ(document.LastMode(), FormatMode::Format);
}

// What a run without input gives back: nothing at first, then the last result, which the
// after-step may have replaced by its finished text.
TEST(LintaroDocTest, ARunWithoutInputGivesBackTheOutputItKeeps) {
    CLintaroDoc document(nullptr);
    COptions& options = document.Parser().Options();
    EXPECT_EQ(document.Run(FormatMode::Format), u"");

    options.general.m_nLeftMargin = 2;
    EXPECT_EQ(document.FinishOutput(u"select 1\n  \n from dual\n"), u"  select 1\n\n   from dual");
    options.general.m_bKeepBlankLines = false;
    EXPECT_EQ(document.FinishOutput(u"select 1\n  \n from dual\n"), u"  select 1\n   from dual");
    EXPECT_EQ(document.Run(FormatMode::Format), u"  select 1\n   from dual");

    document.Parser().SetInputText(u"select 1 from dual");
    EXPECT_EQ(document.Run(FormatMode::Format), u"  SELECT 1\n    FROM dual");
    // Blank lines only finish as an empty text, which is kept too.
    EXPECT_EQ(document.FinishOutput(u"  \n \n"), u"");
    document.Parser().SetInputText(u"");
    EXPECT_EQ(document.Run(FormatMode::Capitalise), u"");
}

} // namespace
} // namespace lintaro
