// The help: the open help window brought up, else the HTML help page opened in the desktop's
// viewer.
#pragma once

#include <QString>

namespace lintaro {

// The page shipped with the programs (found with ShippedFile) and the title it carries.
inline constexpr char kHelpPageName[] = "Lintaro.html";
inline constexpr char kHelpTitle[] = "Welcome to Lintaro";

enum class HelpShown {
    Raised,   // a help window was open and is now on top
    Opened,   // the page was handed to the desktop's viewer
    NoViewer, // the desktop has no program set up to show the page: nothing happened
    Missing   // no help window and no page: nothing happened
};

// A top-level window whose title begins with the help title (a browser adds its own name) is
// brought up; otherwise page, when not empty, is opened.
HelpShown ShowHelp(const QString& page);

} // namespace lintaro
