// Engine runs off the GUI thread: results come back through the event loop, only the newest
// request's, each with the options it was given; and the document's requests, which hand large
// inputs to such runs and answer small ones at once.
#include "document/FormatRunner.h"
#include "DesktopTesting.h"
#include "document/LintaroDoc.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lintaro {
namespace {

using test::WaitFor;

std::u16string Formatted(std::u16string_view input, const COptions& options = COptions()) {
    return FormatSql(input, FormatMode::Format, options).text;
}

class FormatRunnerTest : public testing::Test {
protected:
    // Starts a run whose result is noted under its name.
    void start(const char* name, std::u16string input, const COptions& options = COptions()) {
        m_runner.Start(std::move(input), FormatMode::Format, options,
                       [this, name](FormattedText result) {
                           m_results.emplace_back(name, std::move(result.text));
                       });
    }

    FormatRunner m_runner;
    QSignalSpy m_busy{&m_runner, &FormatRunner::busyChanged};
    std::vector<std::pair<std::string, std::u16string>> m_results;
};

TEST_F(FormatRunnerTest, TheResultComesBackFromTheEventLoop) {
    start("a", u"select a from t");
    EXPECT_TRUE(m_results.empty()) << "not before the event loop runs";
    EXPECT_TRUE(m_runner.Busy());
    ASSERT_TRUE(WaitFor([this] { return !m_results.empty(); }));
    EXPECT_EQ(m_results, (decltype(m_results){{"a", Formatted(u"select a from t")}}));
    EXPECT_FALSE(m_runner.Busy());
    ASSERT_EQ(m_busy.count(), 2);
    EXPECT_TRUE(m_busy.at(0).at(0).toBool());
    EXPECT_FALSE(m_busy.at(1).at(0).toBool());
}

// Requests made while a run goes: the newest takes the waiting one's place, and the running
// one's result, now out of date, is dropped. Busy all along, once.
TEST_F(FormatRunnerTest, OnlyTheNewestRequestsResultComesBack) {
    start("a", u"select a from t");
    start("b", u"select b from t");
    start("c", u"select c from t");
    ASSERT_TRUE(WaitFor([this] { return !m_runner.Busy(); }));
    EXPECT_EQ(m_results, (decltype(m_results){{"c", Formatted(u"select c from t")}}));
    EXPECT_EQ(m_busy.count(), 2);
}

TEST_F(FormatRunnerTest, ARunKeepsTheOptionsItWasGiven) {
    COptions options;
    options.capitalisation.m_nKeywords = 1; // lower case
    start("a", u"SELECT a FROM t", options);
    options.capitalisation.m_nKeywords = 0;
    ASSERT_TRUE(WaitFor([this] { return !m_results.empty(); }));
    EXPECT_EQ(m_results[0].second, u"select a\n  from t");
}

TEST_F(FormatRunnerTest, CancelForgetsTheWaitingRequestAndTheRunningResult) {
    start("a", u"select a from t");
    start("b", u"select b from t");
    m_runner.Cancel();
    EXPECT_FALSE(m_runner.Busy());
    ASSERT_EQ(m_busy.count(), 2);
    EXPECT_FALSE(m_busy.at(1).at(0).toBool());
    m_runner.Wait();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_results.empty());

    start("c", u"select c from t");
    ASSERT_TRUE(WaitFor([this] { return !m_results.empty(); }));
    EXPECT_EQ(m_results, (decltype(m_results){{"c", Formatted(u"select c from t")}}));
}

TEST_F(FormatRunnerTest, WaitHandsTheNewestResultBackBeforeItReturns) {
    start("a", u"select a from t");
    start("b", u"select b from t");
    m_runner.Wait();
    EXPECT_EQ(m_results, (decltype(m_results){{"b", Formatted(u"select b from t")}}));
    EXPECT_FALSE(m_runner.Busy());
    QCoreApplication::processEvents();
    EXPECT_EQ(m_results.size(), 1u) << "nothing comes back twice";
}

// ---- the document's requests ----

// Indented SQL somewhat above the size that the document formats off the GUI thread.
std::u16string LargeInput(const char16_t* statement = u"  select a, b from t where x = 1;\n") {
    std::u16string input;
    while (input.size() <= CLintaroDoc::kLargeInput)
        input += statement;
    return input;
}

class DocumentRequestTest : public testing::Test {
protected:
    CLintaroDoc::Completion note(const char* name) {
        return [this, name](const std::u16string& output) { m_outputs.emplace_back(name, output); };
    }

    CLintaroDoc m_document{nullptr};
    std::vector<std::pair<std::string, std::u16string>> m_outputs;
};

TEST_F(DocumentRequestTest, ASmallInputIsAnsweredAtOnce) {
    m_document.Parser().SetInputText(u"select a from t");
    m_document.Request(FormatMode::Capitalise, note("small"));
    EXPECT_EQ(m_outputs, (decltype(m_outputs){{"small", u"SELECT a FROM t"}}));
    EXPECT_EQ(m_document.LastMode(), FormatMode::Capitalise);
    EXPECT_FALSE(m_document.Runner().Busy());
}

// A large input goes to a run of its own: the answer comes later, and a margin detected on the
// way is kept as the run at once would keep it.
TEST_F(DocumentRequestTest, ALargeInputIsAnsweredOnceItsRunIsDone) {
    const std::u16string input = LargeInput();
    COptions& options = m_document.Parser().Options();
    options.general.m_bAutoDetectLeftMargin = true;
    m_document.Parser().SetInputText(input);
    m_document.Request(FormatMode::Format, note("large"));
    EXPECT_TRUE(m_outputs.empty());
    EXPECT_TRUE(m_document.Runner().Busy());
    EXPECT_EQ(options.general.m_nLeftMargin, 0);

    ASSERT_TRUE(WaitFor([this] { return !m_outputs.empty(); }, 60000));
    EXPECT_EQ(options.general.m_nLeftMargin, 2);
    COptions detected = options;
    detected.general.m_bAutoDetectLeftMargin = false;
    ASSERT_EQ(m_outputs.size(), 1u);
    EXPECT_TRUE(m_outputs[0].second == Formatted(input, detected)) << "the result differs";
    // The document keeps it as the output of its last run.
    m_document.Parser().SetInputText(u"");
    EXPECT_TRUE(m_document.Run(FormatMode::Format) == m_outputs[0].second);
}

// A small request made while a large one goes is answered at once, and the large one's answer
// never comes.
TEST_F(DocumentRequestTest, ASmallRequestReplacesALargeOneStillGoing) {
    m_document.Parser().SetInputText(LargeInput());
    m_document.Request(FormatMode::Format, note("large"));
    m_document.Parser().SetInputText(u"select a from t");
    m_document.Request(FormatMode::Format, note("small"));
    EXPECT_FALSE(m_document.Runner().Busy());
    m_document.WaitForRequests();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_outputs, (decltype(m_outputs){{"small", Formatted(u"select a from t")}}));
}

// Options changed while a large request goes (the left margin in the toolbar, say): the request
// runs again with them, and answers once, with them.
TEST_F(DocumentRequestTest, ChangedOptionsRunAnUnfinishedRequestAgain) {
    const std::u16string input = LargeInput(u"select a, b from t where x = 1;\n");
    m_document.Parser().SetInputText(input);
    m_document.Request(FormatMode::Format, note("large"));
    COptions& options = m_document.Parser().Options();
    options.capitalisation.m_nKeywords = 1;
    m_document.OptionsChanged();
    ASSERT_TRUE(WaitFor([this] { return !m_document.Runner().Busy(); }, 60000));
    ASSERT_EQ(m_outputs.size(), 1u);
    EXPECT_TRUE(m_outputs[0].second == Formatted(input, options)) << "not with the new options";

    // Done, a change runs nothing again.
    m_document.OptionsChanged();
    EXPECT_FALSE(m_document.Runner().Busy());
}

} // namespace
} // namespace lintaro
