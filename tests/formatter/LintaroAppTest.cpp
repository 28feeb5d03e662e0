// Start-up of the formatter in this process: the version check, clipboard mode and the
// single-instance guard.
#include "formatter/LintaroApp.h"
#include "FormatterTesting.h"
#include "document/ApplicationSettings.h"
#include "document/EditorConfig.h"
#include "document/LintaroView.h"
#include "document/SQLView.h"
#include "formatter/MainFrame.h"
#include "platform/AppFolders.h"
#include "platform/OpenRequests.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace lintaro {
namespace {

using test::ScriptedDialogs;

// Each test starts from settings and a data folder as on a machine that never ran the formatter.
class LintaroAppTest : public testing::Test {
protected:
    // Clears the stored settings and removes the scheme and editor config files, so the version
    // check finds no earlier run.
    void SetUp() override {
        ApplicationSettings().clear();
        for (const char* name : {kEditorConfigName, kSchemeName})
            QFile::remove(DataFolder() + "/" + name);
    }

    static QString dataFile(const char* name) { return DataFolder() + "/" + name; }
    // A stub with one section, enough for the file to exist; the tests only ask whether it is
    // there afterwards.
    static void putDataFile(const char* name) {
        QFile file(dataFile(name));
        file.open(QIODevice::WriteOnly);
        file.write("[Keyword]\n");
    }
    // Makes a new app over the same scripted dialogs, so messages and questions add up over all
    // starts of a test; InitInstance is false in clipboard mode, on a second start and on Close,
    // and true when a window keeps running.
    bool start(const QStringList& parameters) {
        m_app = std::make_unique<CLintaroApp>(parameters, m_dialogs);
        return m_app->InitInstance();
    }
    static QClipboard* clipboard() { return QApplication::clipboard(); }

    ScriptedDialogs m_dialogs;
    std::unique_ptr<CLintaroApp> m_app;
};

// ---- version check ----

TEST_F(LintaroAppTest, FirstStartResetsTheSchemeAndTheWindowLayout) {
    putDataFile(kSchemeName);
    putDataFile(kEditorConfigName);
    {
        // This settings object ends with the block, which writes the values out before the
        // formatter reads them; no AppNameVer is stored, so the start counts as the first.
        ApplicationSettings settings;
        settings.setValue("Workspace/Geometry", QByteArray("old layout"));
        settings.setValue("Workspace/State", QByteArray("old bars"));
        settings.setValue("Workspace/ApplicationLook", 211);
        settings.setValue("Workspace/SideBarPage", 3);
        settings.setValue("Options/CGeneral/m_nTabSize", "8");
    }
    clipboard()->setText(QString()); // clipboard mode: no window is made
    // Clipboard mode makes no window but still runs the version check.
    EXPECT_FALSE(start({"/clipboard"}));

    const ApplicationSettings settings;
    // The check stores the running version, drops all four Workspace keys and the scheme file, and
    // keeps the options and the editor config.
    EXPECT_EQ(settings.value("AppNameVer").toString(), "Lintaro v " LINTARO_VERSION);
    for (const char* workspace : {"Workspace/Geometry", "Workspace/State",
                                  "Workspace/ApplicationLook", "Workspace/SideBarPage"})
        EXPECT_FALSE(settings.contains(workspace)) << workspace;
    EXPECT_EQ(settings.value("Options/CGeneral/m_nTabSize").toString(), "8");
    EXPECT_FALSE(QFile::exists(dataFile(kSchemeName)));
    EXPECT_TRUE(QFile::exists(dataFile(kEditorConfigName)));
}

// The first run stores the running version; the second finds it equal, so what was put in between
// stays.
TEST_F(LintaroAppTest, TheSameVersionKeepsEverything) {
    clipboard()->setText(QString());
    start({"/clipboard"});
    putDataFile(kSchemeName);
    ApplicationSettings().setValue("Workspace/Geometry", QByteArray("layout"));
    start({"/clipboard"});
    EXPECT_TRUE(QFile::exists(dataFile(kSchemeName)));
    EXPECT_TRUE(ApplicationSettings().contains("Workspace/Geometry"));
}

TEST_F(LintaroAppTest, AnotherStoredVersionResets) {
    // "Lintaro v 1.0" differs from the running version, so the check resets as on a first start.
    ApplicationSettings().setValue("AppNameVer", "Lintaro v 1.0");
    putDataFile(kSchemeName);
    clipboard()->setText(QString());
    start({"/clipboard"});
    EXPECT_EQ(ApplicationSettings().value("AppNameVer").toString(), "Lintaro v " LINTARO_VERSION);
    EXPECT_FALSE(QFile::exists(dataFile(kSchemeName)));
}

// ---- clipboard mode ----

TEST_F(LintaroAppTest, ClipboardModeFormatsTheClipboardWithoutAWindow) {
    // The parameter is recognised with a slash, a dash or neither.
    for (const char* parameter : {"/clipboard", "-clipboard", "clipboard"}) {
        SCOPED_TRACE(parameter);
        clipboard()->setText("select a, b from t where x = 1");
        EXPECT_FALSE(start({parameter}));
        EXPECT_EQ(m_app->MainFrame(), nullptr);
        // Keywords are uppercased, the comma leads the continued column and the clauses are
        // aligned on their keywords.
        EXPECT_EQ(clipboard()->text(), "SELECT a\n      ,b\n  FROM t\n WHERE x = 1");
        EXPECT_TRUE(m_dialogs.messages.isEmpty());
    }
}

// The first run writes the options, m_sStr among them; the second reads a left margin of 2, which
// puts two spaces before each line compared with the default output of the open-formatter test
// below.
TEST_F(LintaroAppTest, ClipboardModeUsesAndKeepsTheStoredOptions) {
    clipboard()->setText("select 1 from dual");
    start({"/clipboard"});
    ApplicationSettings settings;
    EXPECT_EQ(settings.value("Options/CGeneral/m_sStr").toString(), "Str");
    settings.setValue("Options/CGeneral/m_nLeftMargin", "2");
    // Written out before the next app reads the settings.
    settings.sync();
    clipboard()->setText("select 1 from dual");
    start({"/clipboard"});
    EXPECT_EQ(clipboard()->text(), "  SELECT 1\n    FROM dual");
}

TEST_F(LintaroAppTest, ClipboardLineEndsReachTheEngineAsLineFeeds) {
    // The CR LF end reaches the engine as a line feed, so the comment still ends its line and FROM
    // starts the next.
    clipboard()->setText("select a -- note\r\nfrom t");
    start({"/clipboard"});
    EXPECT_EQ(clipboard()->text(), "SELECT a -- note\n  FROM t");
}

TEST_F(LintaroAppTest, AClipboardWithoutTextIsReportedAndLeftAlone) {
    // An image without text: a single message, and the clipboard keeps its image and gains no
    // text.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    clipboard()->setImage(image);
    EXPECT_FALSE(start({"/clipboard"}));
    EXPECT_EQ(m_dialogs.messages, QStringList{"There is no text (ANSI) data on the Clipboard."});
    EXPECT_TRUE(clipboard()->mimeData()->hasImage());
    EXPECT_FALSE(clipboard()->mimeData()->hasText());
    EXPECT_EQ(m_app->MainFrame(), nullptr);
}

TEST_F(LintaroAppTest, AnEmptyClipboardTextEndsQuietly) {
    // Nothing to format and nothing reported; the clipboard stays empty.
    clipboard()->setText(QString());
    EXPECT_FALSE(start({"/clipboard"}));
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
    EXPECT_EQ(clipboard()->text(), "");
}

TEST_F(LintaroAppTest, ClipboardModeRunsBesideAnOpenFormatter) {
    // A held marker stands for a running formatter; clipboard mode formats anyway instead of
    // ending as a second start.
    SingleInstance running(CLintaroApp::kInstanceMarker);
    clipboard()->setText("select 1 from dual");
    EXPECT_FALSE(start({"/clipboard"}));
    EXPECT_EQ(clipboard()->text(), "SELECT 1\n  FROM dual");
}

// ---- starting normally ----

TEST_F(LintaroAppTest, ANormalStartShowsTheWindowWithAnEmptyDocument) {
    // "/CLIPBOARD" in capitals is not clipboard mode, so it starts normally and the clipboard
    // keeps its unformatted text.
    for (const QStringList& parameters :
         {QStringList{}, QStringList{"/CLIPBOARD"}}) {
        SCOPED_TRACE(parameters.join(' ').toStdString());
        clipboard()->setText("select 1");
        ASSERT_TRUE(start(parameters));
        CMainFrame* frame = m_app->MainFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(frame->windowTitle(), "Lintaro");
        EXPECT_EQ(frame->TabView()->GetView(CLintaroView::kInputLabel)->text(), "");
        EXPECT_EQ(clipboard()->text(), "select 1");
        // Ends this formatter, so the next round starts with none running.
        m_app.reset();
    }
}

// As "Open with" from a file manager starts it: with the file's absolute path.
TEST_F(LintaroAppTest, AFileOnTheCommandLineOpensIntoTheInput) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The name has a space, as a file manager passes the absolute path as one parameter.
    const QString path = folder.filePath("query one.sql");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("select 1 from dual;\n");
    file.close();
    ASSERT_TRUE(start({path}));
    CMainFrame* frame = m_app->MainFrame();
    // The title is the file's name followed by " - Lintaro".
    EXPECT_EQ(frame->windowTitle(), "query one.sql - Lintaro");
    // The editor keeps CR LF line ends.
    EXPECT_EQ(frame->TabView()->GetView(CLintaroView::kInputLabel)->text(),
              "select 1 from dual;\r\n");
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

TEST_F(LintaroAppTest, AFileThatCannotBeOpenedIsReportedOverAnEmptyDocument) {
    // The window still opens, with an empty document under the one message.
    ASSERT_TRUE(start({"/no/such/folder/query.sql"}));
    CMainFrame* frame = m_app->MainFrame();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle(), "Lintaro");
    EXPECT_EQ(frame->TabView()->GetView(CLintaroView::kInputLabel)->text(), "");
    EXPECT_EQ(m_dialogs.messages, QStringList{"Failed to open document."});
}

// "Open with" while the formatter runs: the second start hands its file, named from its own
// folder, to the running formatter and ends.
TEST_F(LintaroAppTest, ASecondStartHandsItsFileToTheRunningFormatter) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"one.sql", "two.sql"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("select '") + name + "' from dual;\n");
    }
    ASSERT_TRUE(start({}));
    CMainFrame* frame = m_app->MainFrame();
    const QString current = QDir::currentPath();
    // The bare names of the second starts are resolved against this folder, the second start's
    // own; the first formatter's folder is restored after the loop.
    QDir::setCurrent(folder.path());
    for (const char* name : {"one.sql", "two.sql"}) {
        SCOPED_TRACE(name);
        // The first app still holds the marker, so this one hands over its file and ends; the
        // handover arrives later, hence the wait of up to 5000 ms for the title.
        CLintaroApp second({name}, m_dialogs);
        EXPECT_FALSE(second.InitInstance());
        EXPECT_EQ(second.MainFrame(), nullptr);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return frame->windowTitle() == QString(name) + " - Lintaro"; }, 5000))
            << frame->windowTitle().toStdString();
        EXPECT_EQ(frame->TabView()->GetView(CLintaroView::kInputLabel)->text(),
                  QString("select '") + name + "' from dual;\r\n");
    }
    QDir::setCurrent(current);
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

// Requests that a formatter which ended did not take are not opened by the next one: had the
// one for the file that is gone been taken with the new one, its failure would be reported.
TEST_F(LintaroAppTest, RequestsLeftOverFromAnEarlierRunAreDropped) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Sent while no formatter runs, so it is left over when the next one starts; its file does not
    // exist.
    ASSERT_TRUE(OpenRequests::Send(CLintaroApp::kInstanceMarker, folder.filePath("gone.sql")));
    ASSERT_TRUE(start({}));
    QFile file(folder.filePath("new.sql"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Only this request, sent after the start, is expected to open.
    ASSERT_TRUE(OpenRequests::Send(CLintaroApp::kInstanceMarker, file.fileName()));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return m_app->MainFrame()->windowTitle() == "new.sql - Lintaro"; }, 5000));
    // On failure all messages are printed, joined by '|'.
    EXPECT_TRUE(m_dialogs.messages.isEmpty()) << m_dialogs.messages.join('|').toStdString();
}

TEST_F(LintaroAppTest, ASecondStartEndsSilently) {
    // Holding the marker makes each start a second start; "close" in lower case is not the close
    // request and ends just as silently.
    SingleInstance running(CLintaroApp::kInstanceMarker);
    for (const QStringList& parameters : {QStringList{}, QStringList{"close"}}) {
        SCOPED_TRACE(parameters.join(' ').toStdString());
        EXPECT_FALSE(start(parameters));
        EXPECT_EQ(m_app->MainFrame(), nullptr);
        EXPECT_TRUE(m_dialogs.messages.isEmpty());
    }
}

TEST_F(LintaroAppTest, CloseWithNoFormatterRunningJustEnds) {
    // No formatter holds the marker, so Close has nothing to close and no window is made.
    EXPECT_FALSE(start({"Close"}));
    EXPECT_EQ(m_app->MainFrame(), nullptr);
}

TEST_F(LintaroAppTest, TheRunningFormatterHoldsTheMarker) {
    ASSERT_TRUE(start({}));
    // While the started app lives a fresh guard cannot take the marker; once the app is destroyed
    // one can.
    EXPECT_FALSE(SingleInstance(CLintaroApp::kInstanceMarker).acquired());
    m_app.reset();
    EXPECT_TRUE(SingleInstance(CLintaroApp::kInstanceMarker).acquired());
}

} // namespace
} // namespace lintaro
