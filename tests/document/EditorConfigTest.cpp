// The editors' configuration files: restored from the program's copies, read, and written back.
#include "document/EditorConfig.h"
#include "DocumentTesting.h"
#include "platform/AppFolders.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace lintaro {
namespace {

using test::TestFolder;

// "<not shipped>" differs from TestFolder's "<missing>", so a file absent from both places still
// fails the comparison.
std::string Shipped(const char* name) {
    QFile file(ShippedFile(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<not shipped>";
}

// Throws when no style has that section, so the test ends with the section's name instead of
// reading a wrong style.
const SqlTextStyle& Style(const EditorConfiguration& config, const QString& section) {
    for (const SqlTextStyle& style : config.styles)
        if (style.section == section) return style;
    throw std::runtime_error("no style " + section.toStdString());
}

// As these tests use it, RestoreEditorFiles returns true when it copied a file. The second call
// finds both files present and returns false.
TEST(EditorFilesTest, MissingFilesAreCopiedFromTheProgramsOwn) {
    TestFolder data;
    EXPECT_TRUE(RestoreEditorFiles(data.root()));
    EXPECT_EQ(data.read(kEditorConfigName), Shipped(kEditorConfigName));
    EXPECT_EQ(data.read(kSchemeName), Shipped(kSchemeName));
    EXPECT_FALSE(RestoreEditorFiles(data.root()));
}

// The configuration file written first must keep its text, since only the scheme file is missing.
TEST(EditorFilesTest, OnlyTheMissingOneIsCopiedTheOtherKeepsTheUsersChanges) {
    TestFolder data;
    data.write(kEditorConfigName, "[Editor]\nTabWidth=8\n");
    EXPECT_TRUE(RestoreEditorFiles(data.root()));
    EXPECT_EQ(data.read(kEditorConfigName), "[Editor]\nTabWidth=8\n");
    EXPECT_EQ(data.read(kSchemeName), Shipped(kSchemeName));
}

TEST(EditorFilesTest, NothingHappensWithoutADataFolder) {
    EXPECT_FALSE(RestoreEditorFiles(QString()));
}

TEST(EditorConfigurationTest, ShippedFilesGiveTheirLooks) {
    // The expected values are those of the shipped configuration and scheme files.
    const EditorConfiguration config = EditorConfiguration::Load(ShippedFile(kEditorConfigName));
    EXPECT_EQ(config.font.pointSize(), 10);
    EXPECT_EQ(config.tabWidth, 4);
    EXPECT_EQ(config.schemeFile, kSchemeName);
    const SqlTextStyle& keyword = Style(config, "Keyword");
    EXPECT_EQ(keyword.foreground, QColor("#0000ff"));
    EXPECT_TRUE(keyword.bold);
    EXPECT_EQ(Style(config, "LineComment").foreground, QColor("#008000"));
    EXPECT_EQ(Style(config, "Text").background, QColor("#ffffff"));
}

// A missing file gives the built-in set: 11 styles, each with valid foreground and background
// colours and at least one lexer style.
TEST(EditorConfigurationTest, WithoutFilesTheEditorsOwnDefaults) {
    TestFolder folder;
    const EditorConfiguration config = EditorConfiguration::Load(folder.path("missing.ini"));
    EXPECT_EQ(config.tabWidth, 4);
    EXPECT_EQ(config.styles.size(), 11u);
    for (const SqlTextStyle& style : config.styles) {
        SCOPED_TRACE(style.section.toStdString());
        EXPECT_TRUE(style.foreground.isValid());
        EXPECT_TRUE(style.background.isValid());
        EXPECT_FALSE(style.lexerStyles.empty());
    }
}

TEST(EditorConfigurationTest, WhatIsSavedIsReadBack) {
    TestFolder folder;
    // Styles 0 and 4 change a colour and a flag, so that the loop compares changed and unchanged
    // styles.
    EditorConfiguration config = EditorConfiguration::Load(ShippedFile(kEditorConfigName));
    config.font.setPointSize(14);
    config.tabWidth = 2;
    config.styles[4].foreground = QColor("#123456");
    config.styles[4].italic = true;
    config.styles[0].background = QColor("#fafafa");
    ASSERT_TRUE(config.Save(folder.path("edit.ini")));
    // Save also writes the scheme file, under kSchemeName, next to the configuration it saves.
    EXPECT_TRUE(QFileInfo::exists(folder.path(kSchemeName)));

    const EditorConfiguration back = EditorConfiguration::Load(folder.path("edit.ini"));
    EXPECT_EQ(back.font.family(), config.font.family());
    EXPECT_EQ(back.font.pointSize(), 14);
    EXPECT_EQ(back.tabWidth, 2);
    for (size_t i = 0; i < config.styles.size(); ++i) {
        SCOPED_TRACE(config.styles[i].section.toStdString());
        EXPECT_EQ(back.styles[i].foreground, config.styles[i].foreground);
        EXPECT_EQ(back.styles[i].background, config.styles[i].background);
        EXPECT_EQ(back.styles[i].bold, config.styles[i].bold);
        EXPECT_EQ(back.styles[i].italic, config.styles[i].italic);
    }
}

TEST(EditorConfigurationTest, TheSchemeFileIsTheOneTheConfigurationNames) {
    TestFolder folder;
    // The scheme path is written as an absolute path, and SchemePath must return it unchanged.
    const QString scheme = folder.write("colours/mine.cfg", "[Keyword]\nForeground=#ff0000\n");
    folder.write("edit.ini", "[Editor]\nSchemeFile=" + scheme.toStdString() + "\n");
    const EditorConfiguration config = EditorConfiguration::Load(folder.path("edit.ini"));
    EXPECT_EQ(config.SchemePath(folder.path("edit.ini")), scheme);
    EXPECT_EQ(Style(config, "Keyword").foreground, QColor("#ff0000"));
}

// A font size of 0, a negative tab width and a colour that cannot be parsed each keep the value
// that Load(QString()) gives with no file at all.
TEST(EditorConfigurationTest, NonsenseValuesKeepTheDefaults) {
    TestFolder folder;
    folder.write("edit.ini", "[Editor]\nFontSize=0\nTabWidth=-3\n");
    folder.write(kSchemeName, "[Keyword]\nForeground=not a colour\n");
    const EditorConfiguration defaults = EditorConfiguration::Load(QString());
    const EditorConfiguration config = EditorConfiguration::Load(folder.path("edit.ini"));
    EXPECT_EQ(config.font.pointSize(), defaults.font.pointSize());
    EXPECT_EQ(config.tabWidth, defaults.tabWidth);
    EXPECT_EQ(Style(config, "Keyword").foreground, Style(defaults, "Keyword").foreground);
}

// These settings live in the program's stored settings, not in a test folder. Saving the defaults
// last leaves them with line numbers on and the selection margin off, as the last checks show.
TEST(EditorDisplaySettingsTest, KeptInTheSettings) {
    EditorDisplaySettings{.lineNumbers = false, .selectionMargin = true}.Save();
    EditorDisplaySettings back = EditorDisplaySettings::Load();
    EXPECT_FALSE(back.lineNumbers);
    EXPECT_TRUE(back.selectionMargin);
    EditorDisplaySettings{}.Save();
    back = EditorDisplaySettings::Load();
    EXPECT_TRUE(back.lineNumbers);
    EXPECT_FALSE(back.selectionMargin);
}

} // namespace
} // namespace lintaro
