// The formatter's command line: which parameters mean clipboard mode, the close request and a file
// to open.
#include "formatter/CommandLine.h"

#include <gtest/gtest.h>

namespace lintaro {
namespace {

struct CommandLineCase {
    QStringList parameters;
    bool clipboard;
    bool close;
    QString file; // empty: none to open
};

TEST(CommandLineTest, ClipboardModeAndCloseRequest) {
    const CommandLineCase cases[] = {
        {{}, false, false, ""},
        {{"/clipboard"}, true, false, ""},
        {{"-clipboard"}, true, false, ""},
        {{"clipboard"}, true, false, ""},
        {{"/Clipboard"}, false, false, ""}, // exact letter case only
        {{"CLIPBOARD"}, false, false, "CLIPBOARD"},
        {{"--clipboard"}, false, false, ""}, // only one switch character goes
        {{"/clipboardx"}, false, false, ""},
        {{"Close"}, false, true, ""},
        {{"close"}, false, false, "close"},
        {{"/Close"}, false, false, ""}, // a switch is not a plain parameter
        {{"query.sql"}, false, false, "query.sql"},
        {{"query.sql", "Close"}, false, false, "query.sql"}, // only the first plain one counts
        {{"-x", "Close"}, false, true, ""},
        {{"Close", "/clipboard"}, true, true, ""},
        // An absolute path, as a file manager hands it over, is no switch.
        {{"/home/ann/sql/query.sql"}, false, false, "/home/ann/sql/query.sql"},
        {{"-x", "/tmp/a b.sql"}, false, false, "/tmp/a b.sql"},
        {{"/clipboard", "/tmp/a b.sql"}, true, false, ""}, // clipboard mode opens nothing
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(c.parameters.join(' ').toStdString());
        CCustomCommandLineInfo info;
        info.ParseCommandLine(c.parameters);
        EXPECT_EQ(info.m_bClipboard, c.clipboard);
        EXPECT_EQ(info.IsCloseRequest(), c.close);
        EXPECT_EQ(info.IsFileToOpen() ? info.m_strFileName : QString(), c.file);
    }
}

} // namespace
} // namespace lintaro
