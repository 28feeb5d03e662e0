// The about box offscreen: its texts, logo and links, and the label control's drawing rules.
#include "formatter/AboutDlg.h"
#include "formatter/Label.h"
#include "formatter/LinkButton.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace lintaro {
namespace {

// Takes the addresses the desktop would open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Registering for the three schemes makes QDesktopServices::openUrl call the open slot by name
    // instead of starting a program, so open must stay a slot.
    UrlRecorder() {
        for (const char* scheme : {"https", "http", "mailto"})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // Unregistering stops a later openUrl from reaching this object after it is gone.
    ~UrlRecorder() override {
        for (const char* scheme : {"https", "http", "mailto"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    // Addresses in the order they were opened; the test takes each one from the end.
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// Collects the non-empty texts of every label below the widget in the order findChildren returns
// them, which the list comparison in the first test relies on.
QStringList Texts(const QWidget& dialog) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->text().isEmpty()) texts.append(label->text());
    return texts;
}

TEST(AboutDlgTest, VersionLogoAndLabels) {
    CAboutDlg about;
    about.show();
    // The expected text is a literal joined at compile time with the version macro, so it follows
    // whatever version the build sets.
    EXPECT_EQ(about.VersionLabel()->text(), "Version " LINTARO_VERSION);
    EXPECT_TRUE(about.VersionLabel()->IsTransparent());
    EXPECT_EQ(about.windowTitle(), "About Lintaro");
    EXPECT_EQ(Texts(about), QStringList({"Version " LINTARO_VERSION, "Web", "Sales", "Support"}));
    EXPECT_FALSE(Texts(about).contains("Version 1.0"));
    EXPECT_EQ(about.Logo().size(), QSize(203, 44));
    EXPECT_EQ(about.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(about.autoFillBackground());
}

struct LinkRow {
    // A pointer to a const member function, so one row can name any of the three link accessors;
    // it is called as (about.*row.link)().
    LinkButton* (CAboutDlg::*link)() const;
    const char* text;
    const char* url;
    const char* tip;
    const char* label; // the label beside it
};

TEST(AboutDlgTest, TheLinksOpenTheirAddressesWithTheDesktop) {
    const LinkRow rows[] = {
        {&CAboutDlg::WebLink, "https://www.trelvorsoftware.com/lintaro",
         "https://www.trelvorsoftware.com/lintaro", "Web", "Web"},
        {&CAboutDlg::SalesLink, "sales@trelvorsoftware.com", "mailto:sales@trelvorsoftware.com",
         "Sales", "Sales"},
        {&CAboutDlg::SupportLink, "support@trelvorsoftware.com",
         "mailto:support@trelvorsoftware.com", "Support", "Support"},
    };
    CAboutDlg about;
    about.show();
    // The recorder must exist before the first click so that openUrl reaches it rather than the
    // desktop.
    UrlRecorder desktop;
    for (const LinkRow& row : rows) {
        SCOPED_TRACE(row.text);
        LinkButton& link = *(about.*row.link)();
        EXPECT_EQ(link.text(), row.text);
        EXPECT_EQ(link.URL(), QUrl(row.url));
        EXPECT_EQ(link.toolTip(), row.tip);
        // The link is laid out at exactly its preferred size, not stretched by the layout.
        EXPECT_EQ(link.size(), link.sizeHint());
        QTest::mouseClick(&link, Qt::LeftButton);
        // Asserting first keeps takeLast off an empty list when a click opened nothing.
        ASSERT_FALSE(desktop.opened.isEmpty());
        EXPECT_EQ(desktop.opened.takeLast(), QUrl(row.url));
        // The label stands on the link's line, to its left.
        for (QLabel* label : about.findChildren<QLabel*>())
            if (label->text() == row.label) {
                // The label's right edge lies left of the link's left edge, and their centres are
                // less than a link's height apart, which puts both on one line.
                EXPECT_LT(label->geometry().right(), link.geometry().left());
                EXPECT_LT(std::abs(label->geometry().center().y() - link.geometry().center().y()),
                          link.height());
            }
    }
}

TEST(AboutDlgTest, OkClosesTheBox) {
    CAboutDlg about;
    about.show();
    QPushButton* ok = nullptr;
    for (QPushButton* button : about.findChildren<QPushButton*>())
        if (button->text() == "OK") ok = button;
    ASSERT_NE(ok, nullptr);
    // As the default button, OK is what the Enter key presses.
    EXPECT_TRUE(ok->isDefault());
    ok->click();
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

// ---- the label control ----

struct FlagsRow {
    CLabel::TextStyle style;
    bool centreVertically;
    const char* text;
    int flags;
};

// Without vertical centring every row gets AlignTop, the style's horizontal alignment, word wrap
// unless the style is LeftNoWordWrap, and TextExpandTabs when the text holds a tab. With centring
// the style is ignored for HCenter, VCenter and single line, unless the text holds a line break:
// then a, CR, LF, b gets only HCenter and AlignTop.
TEST(LabelTest, DrawFlagsFollowTheStyleAndTheText) {
    using S = CLabel::TextStyle;
    constexpr int top = Qt::AlignTop;
    const FlagsRow rows[] = {
        {S::Left, false, "a", top | Qt::AlignLeft | Qt::TextWordWrap},
        {S::Center, false, "Version 1.1", top | Qt::AlignHCenter | Qt::TextWordWrap},
        {S::Right, false, "a", top | Qt::AlignRight | Qt::TextWordWrap},
        {S::LeftNoWordWrap, false, "a", top | Qt::AlignLeft},
        {S::Left, false, "a\tb", top | Qt::AlignLeft | Qt::TextWordWrap | Qt::TextExpandTabs},
        {S::Right, true, "a", Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine},
        {S::Left, true, "a\r\nb", Qt::AlignHCenter | Qt::AlignTop},
        {S::Left, true, "a\tb",
         Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs},
    };
    for (const FlagsRow& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(CLabel::DrawFlags(row.style, row.centreVertically, row.text), row.flags);
    }
}

// A transparent label draws its text and nothing behind it.
TEST(LabelTest, ATransparentLabelDrawsOnlyItsText) {
    // The parent paints itself red, so any background the label drew would cover the red.
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette red = parent.palette();
    red.setColor(QPalette::Window, Qt::red);
    parent.setPalette(red);
    parent.resize(200, 40);
    // The parent owns the label and deletes it with itself.
    auto* label = new CLabel(QStringLiteral("x"), &parent);
    label->setGeometry(0, 0, 200, 40);
    label->SetTextColor(Qt::blue);
    label->SetTransparent(true);
    label->SetTextStyle(CLabel::TextStyle::Center);
    const QImage image = parent.grab().toImage();
    // The bottom-left corner lies inside the label yet away from the text, so it must still be
    // red.
    EXPECT_EQ(image.pixelColor(2, 38), QColor(Qt::red));
    bool blue = false;
    // Center style still aligns to the top, so the x lies in the upper half around the middle; any
    // blue channel above 200 allows for smoothed edges.
    for (int x = 80; x < 120; ++x)
        for (int y = 0; y < 20; ++y)
            blue = blue || image.pixelColor(x, y).blue() > 200;
    EXPECT_TRUE(blue);
}

} // namespace
} // namespace lintaro

#include "AboutDlgTest.moc"
