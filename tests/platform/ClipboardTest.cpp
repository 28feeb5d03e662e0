// The clipboard's text as the formatter reads and writes it, on the offscreen platform.
#include "platform/Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

namespace lintaro {
namespace {

QClipboard* SystemClipboard() {
    return QApplication::clipboard();
}

TEST(ClipboardTest, TextComesBackAsItWasPut) {
    for (const QString& text : {QString("select 1"), QString("a\r\nb\n"),
                                QString::fromUtf16(u"caf\u00E9 \U0001F600"), QString()}) {
        SCOPED_TRACE(text.toStdString());
        SetClipboardText(text);
        EXPECT_EQ(SystemClipboard()->text(), text);
        EXPECT_EQ(ClipboardText(), text);
    }
}

TEST(ClipboardTest, TextEndsAtAZeroCharacter) {
    SystemClipboard()->setText(QString("select 1") + QChar(0) + "hidden");
    EXPECT_EQ(ClipboardText(), "select 1");
}

TEST(ClipboardTest, NoTextAtAllIsNothing) {
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    SystemClipboard()->setImage(image);
    EXPECT_EQ(ClipboardText(), std::nullopt);
    SystemClipboard()->clear();
    EXPECT_EQ(ClipboardText(), std::nullopt);
}

TEST(ClipboardTest, SettingTextReplacesEverythingElse) {
    auto* data = new QMimeData;
    data->setText("old");
    data->setHtml("<b>old</b>");
    SystemClipboard()->setMimeData(data);
    SetClipboardText("new");
    EXPECT_EQ(SystemClipboard()->mimeData()->formats(), QStringList{"text/plain"});
}

// Offscreen, the clipboard lives in this process and there is nothing to hand over: an hour's
// limit must not be waited for.
TEST(ClipboardTest, NoHandOverWithoutAnX11Display) {
    SetClipboardText("select 1");
    HandOverClipboard(std::chrono::hours(1));
    EXPECT_EQ(ClipboardText(), "select 1");
}

// Offscreen the clipboard lives in this process: the text is set here, no holder is run.
TEST(ClipboardTest, LeftTextStaysInThisProcessWithoutAnX11Display) {
    SystemClipboard()->setText("old");
    LeaveClipboardText("SELECT 1\n  FROM dual");
    EXPECT_EQ(ClipboardText(), "SELECT 1\n  FROM dual");
    EXPECT_EQ(SystemClipboard()->mimeData()->formats(), QStringList{"text/plain"});
}

} // namespace
} // namespace lintaro
