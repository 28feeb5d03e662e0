// The editors' configuration files in the data folder: "kel_edit.ini" with font, size, tab width
// and the name of the scheme file, and the scheme "kel_sqledit.cfg" with the colours of each kind
// of SQL text; and the display settings kept in the program's settings.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <vector>

namespace lintaro {

inline constexpr char kEditorConfigName[] = "kel_edit.ini";
inline constexpr char kSchemeName[] = "kel_sqledit.cfg";

// Copies each of the two files that the data folder lacks from the copy shipped with the
// program. True when one was lacking, whether or not its copy worked: the caller then resets
// the display settings. Nothing happens without a data folder.
bool RestoreEditorFiles(const QString& dataFolder);

// One kind of SQL text and its looks; lexerStyles are the editor's styles it covers.
struct SqlTextStyle {
    QString section; // its section in the scheme file
    QString label;   // its name in the preference dialog
    std::vector<int> lexerStyles;
    QColor foreground;
    QColor background;
    bool bold = false;
    bool italic = false;
};

struct EditorConfiguration {
    QFont font;
    int tabWidth = 4;
    QString schemeFile = kSchemeName; // beside the configuration file unless absolute
    std::vector<SqlTextStyle> styles;

    // The editor's own defaults, then whatever the configuration file at path and its scheme
    // file say; a missing or unreadable file leaves the defaults.
    static EditorConfiguration Load(const QString& path);
    // Writes the configuration file at path and its scheme file; false when either failed.
    bool Save(const QString& path) const;
    // The scheme file's path for a configuration file at path.
    QString SchemePath(const QString& path) const;
};

// Line numbers and the selection margin, kept in the "Settings" section of the program's
// settings as "LineNumbers" and "SelMargin".
struct EditorDisplaySettings {
    bool lineNumbers = true;
    bool selectionMargin = false;

    static EditorDisplaySettings Load();
    void Save() const;
};

} // namespace lintaro
