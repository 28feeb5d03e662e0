// The application looks 210 to 218: the Qt style and the colours of the whole program. The main
// window applies the stored look at its start; no menu offers the others.
#pragma once

#include <QColor>

namespace lintaro {

inline constexpr int kFirstLook = 210;
inline constexpr int kLastLook = 218;
inline constexpr int kDefaultLook = 218;

struct ApplicationLookStyle {
    int id;
    const char* name;     // what the look stands for
    const char* qtStyle;  // the QStyle that draws it
    QColor window;        // windows, bars and dialogs
    QColor button;        // buttons and the side bar's pages
    QColor base;          // lists and edit fields
    QColor text;          // text on window and button
    QColor highlight;     // selections
    bool animatedDocking; // docking shows where a dragged bar will go
};

// The look of an id; any id outside 210 to 218 gets the default look.
const ApplicationLookStyle& LookStyle(int id);

// Sets the style and palette of the running application.
void ApplyApplicationLook(int id);

} // namespace lintaro
