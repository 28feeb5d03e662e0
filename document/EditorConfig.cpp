// Reading and writing the editors' configuration.
#include "EditorConfig.h"

#include "ApplicationSettings.h"
#include "platform/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>

#include <Qsci/qscilexersql.h>

namespace lintaro {

namespace {

// The configuration file keeps Font, FontSize, TabWidth and SchemeFile in this one section, while
// the scheme file has one section for each kind of text.
constexpr char kEditorGroup[] = "Editor";

// The kinds of SQL text that the scheme file colours, in the order the dialog lists them.
struct StyleRow {
    const char* section;
    const char* label;
    // Never empty: Load takes the editor's default colours and font for the whole row from the
    // first of these styles.
    std::vector<int> lexerStyles;
};

// Built once, on the first call; its order becomes the order of EditorConfiguration::styles and so
// of the rows in the dialog's list.
const std::vector<StyleRow>& StyleRows() {
    static const std::vector<StyleRow> rows = {
        {"Text", "Text", {QsciLexerSQL::Default}},
        {"BlockComment",
         "Block comment",
         {QsciLexerSQL::Comment, QsciLexerSQL::CommentDoc, QsciLexerSQL::CommentDocKeyword,
          QsciLexerSQL::CommentDocKeywordError}},
        {"LineComment",
         "Line comment",
         {QsciLexerSQL::CommentLine, QsciLexerSQL::PlusComment, QsciLexerSQL::CommentLineHash}},
        {"Number", "Number", {QsciLexerSQL::Number}},
        {"Keyword", "Keyword", {QsciLexerSQL::Keyword, QsciLexerSQL::PlusKeyword}},
        {"DataType", "Data type", {QsciLexerSQL::KeywordSet5}},
        {"Function", "Function", {QsciLexerSQL::KeywordSet6}},
        {"String", "String", {QsciLexerSQL::SingleQuotedString, QsciLexerSQL::QuotedOperator}},
        {"QuotedName",
         "Quoted name",
         {QsciLexerSQL::DoubleQuotedString, QsciLexerSQL::QuotedIdentifier}},
        {"Operator", "Operator", {QsciLexerSQL::Operator}},
        {"Identifier", "Identifier", {QsciLexerSQL::Identifier, QsciLexerSQL::PlusPrompt}},
    };
    return rows;
}

// A missing key reads as an empty string, which makes an invalid colour, so the style keeps its
// fallback; so does any text that QColor cannot parse.
QColor ReadColour(const QSettings& file, const QString& key, const QColor& fallback) {
    const QColor colour(file.value(key).toString());
    return colour.isValid() ? colour : fallback;
}

bool CopyIfMissing(const QString& dataFolder, const QString& name) {
    const QString target = dataFolder + QLatin1Char('/') + name;
    if (QFileInfo::exists(target)) return false;
    const QString source = ShippedFile(name);
    // The copy gains owner write permission so that a later Save can overwrite it whatever
    // permissions the shipped file had; an empty source copies nothing, yet true is still
    // returned.
    if (!source.isEmpty() && QFile::copy(source, target))
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    return true;
}

} // namespace

bool RestoreEditorFiles(const QString& dataFolder) {
    if (dataFolder.isEmpty()) return false;
    // Both copies run before the test: written as one expression with ||, the scheme file would be
    // skipped whenever the configuration file had to be restored.
    const bool config = CopyIfMissing(dataFolder, kEditorConfigName);
    const bool scheme = CopyIfMissing(dataFolder, kSchemeName);
    return config || scheme;
}

QString EditorConfiguration::SchemePath(const QString& path) const {
    // A relative name is taken beside the configuration file: path /d/kel_edit.ini with
    // kel_sqledit.cfg gives /d/kel_sqledit.cfg.
    return QFileInfo(schemeFile).isAbsolute() ? schemeFile
                                              : QFileInfo(path).dir().filePath(schemeFile);
}

EditorConfiguration EditorConfiguration::Load(const QString& path) {
    EditorConfiguration config;
    config.font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QsciLexerSQL editorDefaults;
    for (const StyleRow& row : StyleRows()) {
        // Each row gets the lexer's defaults of its first style; bold and italic come from that
        // style's default font.
        const int first = row.lexerStyles.front();
        const QFont font = editorDefaults.defaultFont(first);
        config.styles.push_back({row.section, row.label, row.lexerStyles,
                                 editorDefaults.defaultColor(first),
                                 editorDefaults.defaultPaper(first), font.bold(), font.italic()});
    }
    // Without a configuration file the scheme file is not read either, even if one lies at the
    // default place.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return config;

    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(kEditorGroup);
    config.font.setFamily(file.value("Font", config.font.family()).toString());
    const int size = file.value("FontSize", config.font.pointSize()).toInt();
    // A missing or non-numeric value gives 0 through toInt, and 0 or less keeps the system font's
    // size; the same holds for the tab width below.
    if (size > 0) config.font.setPointSize(size);
    const int tabWidth = file.value("TabWidth", config.tabWidth).toInt();
    if (tabWidth > 0) config.tabWidth = tabWidth;
    config.schemeFile = file.value("SchemeFile", config.schemeFile).toString();
    file.endGroup();

    const QString schemePath = config.SchemePath(path);
    // The values read above are kept when the scheme file is absent.
    if (!QFileInfo(schemePath).isFile()) return config;
    QSettings scheme(schemePath, QSettings::IniFormat);
    // A key missing from a style's section leaves that value as it was.
    for (SqlTextStyle& style : config.styles) {
        scheme.beginGroup(style.section);
        style.foreground = ReadColour(scheme, "Foreground", style.foreground);
        style.background = ReadColour(scheme, "Background", style.background);
        style.bold = scheme.value("Bold", style.bold).toBool();
        style.italic = scheme.value("Italic", style.italic).toBool();
        scheme.endGroup();
    }
    return config;
}

bool EditorConfiguration::Save(const QString& path) const {
    if (path.isEmpty()) return false;
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(kEditorGroup);
    file.setValue("Font", font.family());
    file.setValue("FontSize", font.pointSize());
    file.setValue("TabWidth", tabWidth);
    file.setValue("SchemeFile", schemeFile);
    file.endGroup();
    // Synced before status() is read, so that a failed write shows there.
    file.sync();

    // The scheme goes to the path that the saved SchemeFile names; colours are written as names
    // such as #rrggbb, which ReadColour reads back.
    QSettings scheme(SchemePath(path), QSettings::IniFormat);
    for (const SqlTextStyle& style : styles) {
        scheme.beginGroup(style.section);
        scheme.setValue("Foreground", style.foreground.name());
        scheme.setValue("Background", style.background.name());
        scheme.setValue("Bold", style.bold);
        scheme.setValue("Italic", style.italic);
        scheme.endGroup();
    }
    scheme.sync();
    return file.status() == QSettings::NoError && scheme.status() == QSettings::NoError;
}

EditorDisplaySettings EditorDisplaySettings::Load() {
    // Keys that are missing keep the struct's defaults: line numbers on, selection margin off.
    const ApplicationSettings settings;
    EditorDisplaySettings display;
    display.lineNumbers = settings.value("Settings/LineNumbers", display.lineNumbers).toBool();
    display.selectionMargin =
        settings.value("Settings/SelMargin", display.selectionMargin).toBool();
    return display;
}

void EditorDisplaySettings::Save() const {
    ApplicationSettings settings;
    settings.setValue("Settings/LineNumbers", lineNumbers);
    settings.setValue("Settings/SelMargin", selectionMargin);
}

} // namespace lintaro
