// The help: an open help window is brought up, else the page goes to the desktop's viewer.
#include "platform/HelpPage.h"

#include "DesktopTesting.h"
#include "platform/ForeignWindows.h"

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace lintaro {
namespace {

// Stands in for the desktop's viewer: remembers what it was asked to open.
class Viewer : public QObject {
    Q_OBJECT
public:
    Viewer() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~Viewer() override { QDesktopServices::unsetUrlHandler("file"); }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

class HelpPageTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        QFile page(pagePath());
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<title>Welcome to Lintaro</title>");
    }

    QString pagePath() const { return m_folder.filePath("Lintaro.html"); }

    // A window titled title, and its id once it is on the screen.
    std::unique_ptr<test::Child> startWindow(const QString& title, X11Window* id) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LINTARO_TEST_TITLE", title);
        environment.insert("LINTARO_TEST_LOG", m_folder.filePath("window.log"));
        auto child =
            std::make_unique<test::Child>(test::TestWindowProgram(), QStringList{}, environment);
        const qint64 pid = child->pid();
        EXPECT_TRUE(test::WaitFor([&] {
            for (const TopLevelWindow& window : ListTopLevelWindows())
                if (window.pid == pid) *id = window.id;
            return *id != 0;
        }));
        return child;
    }

    QTemporaryDir m_folder;
    Viewer m_viewer;
};

TEST_F(HelpPageTest, OpenHelpWindowIsBroughtUpInsteadOfASecondOne) {
    X11Window help = 0;
    auto viewer = startWindow("Welcome to Lintaro — Help Viewer", &help);
    EXPECT_EQ(ShowHelp(pagePath()), HelpShown::Raised);
    EXPECT_TRUE(m_viewer.opened.isEmpty());
    EXPECT_TRUE(test::WaitFor([&] { return test::FocusedWindow() == help; }));
}

TEST_F(HelpPageTest, WithoutAHelpWindowThePageIsOpened) {
    X11Window other = 0;
    auto program = startWindow("About Welcome to Lintaro", &other);
    EXPECT_EQ(ShowHelp(pagePath()), HelpShown::Opened);
    EXPECT_EQ(m_viewer.opened, QList<QUrl>{QUrl::fromLocalFile(pagePath())});
}

// A desktop with no program to show a page: nothing is started, and the caller is told.
TEST_F(HelpPageTest, WithoutAViewerThePageIsNotOpened) {
    QDesktopServices::unsetUrlHandler("file");
    QTemporaryDir noPrograms;
    ASSERT_TRUE(noPrograms.isValid());
    qputenv("PATH", noPrograms.path().toLocal8Bit());
    for (const char* name : {"BROWSER", "DEFAULT_BROWSER", "XDG_CURRENT_DESKTOP"})
        qunsetenv(name);
    EXPECT_EQ(ShowHelp(pagePath()), HelpShown::NoViewer);
}

TEST_F(HelpPageTest, MissingPageDoesNothing) {
    EXPECT_EQ(ShowHelp(QString()), HelpShown::Missing);
    EXPECT_TRUE(m_viewer.opened.isEmpty());
}

} // namespace
} // namespace lintaro

#include "HelpPageTest.moc"
