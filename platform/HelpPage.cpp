// The help lookup.
#include "HelpPage.h"

#include "ForeignWindows.h"

#include <QDesktopServices>
#include <QUrl>

namespace lintaro {

// Open windows are searched first, so a help window already shown is raised even when page is
// empty; a window that cannot be raised lets the search go on.
HelpShown ShowHelp(const QString& page) {
    const QString title = QString::fromLatin1(kHelpTitle);
    for (const TopLevelWindow& window : ListTopLevelWindows())
        if (window.title.startsWith(title) && BringWindowUp(window.id)) return HelpShown::Raised;
    if (page.isEmpty()) return HelpShown::Missing;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(page)) ? HelpShown::Opened
                                                                : HelpShown::NoViewer;
}

} // namespace lintaro
