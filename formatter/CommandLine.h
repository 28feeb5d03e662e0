// The formatter's command line: clipboard mode and the close request.
#pragma once

#include <QString>
#include <QStringList>

namespace lintaro {

// A parameter beginning with '/' or '-' is a switch, which counts without that one character;
// any other parameter is plain, and so is an absolute path, which has a '/' after its first
// (the file a file manager hands over). Both words below are exact and case-sensitive; outside
// clipboard mode the first plain parameter that is not "Close" is a file to open, and every other
// parameter is ignored.
class CCustomCommandLineInfo {
public:
    // The parameters after the program's own name.
    void ParseCommandLine(const QStringList& parameters);

    // "clipboard", as a switch or plain: format the clipboard and end, without a window.
    bool m_bClipboard = false;
    // The first plain parameter.
    QString m_strFileName;

    // The first plain parameter names a file to open: not in clipboard mode, which opens none.
    bool IsFileToOpen() const {
        return !m_bClipboard && !m_strFileName.isEmpty() && !IsCloseRequest();
    }

    // The first plain parameter is "Close": end a running formatter.
    bool IsCloseRequest() const { return m_strFileName == QLatin1String("Close"); }

private:
    void ParseParam(const QString& parameter, bool isSwitch);
};

} // namespace lintaro
