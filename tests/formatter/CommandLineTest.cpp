// The formatter's command line: which parameters mean clipboard mode and which the close request.
#include "formatter/CommandLine.h"

#include <gtest/gtest.h>

namespace lintaro {
namespace {

struct CommandLineCase {
    QStringList parameters;
    bool clipboard;
    bool close;
};

TEST(CommandLineTest, ClipboardModeAndCloseRequest) {
    const CommandLineCase cases[] = {
        {{}, false, false},
        {{"/clipboard"}, true, false},
        {{"-clipboard"}, true, false},
        {{"clipboard"}, true, false},
        {{"/Clipboard"}, false, false}, // exact letter case only
        {{"CLIPBOARD"}, false, false},
        {{"--clipboard"}, false, false}, // only one switch character goes
        {{"/clipboardx"}, false, false},
        {{"Close"}, false, true},
        {{"close"}, false, false},
        {{"/Close"}, false, false},             // a switch is not a plain parameter
        {{"query.sql"}, false, false},          // a file name is ignored
        {{"query.sql", "Close"}, false, false}, // only the first plain parameter counts
        {{"-x", "Close"}, false, true},
        {{"Close", "/clipboard"}, true, true},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(c.parameters.join(' ').toStdString());
        CCustomCommandLineInfo info;
        info.ParseCommandLine(c.parameters);
        EXPECT_EQ(info.m_bClipboard, c.clipboard);
        EXPECT_EQ(info.IsCloseRequest(), c.close);
    }
}

} // namespace
} // namespace lintaro
