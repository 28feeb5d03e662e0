// The QSettings profile: where it keeps values, how they look in the file, and option sets on it.
#include "platform/SettingsProfile.h"

#include "options/IniProfile.h"

#include "options/Options.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace lintaro {
namespace {

// Tests SettingsProfile, the QSettings store, and IniProfile, the reader the command-line tool
// uses without Qt, on real files in a temporary folder. FileText and WriteFileText read and write
// a file's bytes; FileText returns an empty string for a file it cannot open. ValueName gives the
// keys v0, v1 and so on. Option sets built over a profile load their entries from it. Tests check
// the file text once the profile and option set leave scope, then reload it. The IniProfile tests
// compare its parse with what the store reads from the same file.
std::string FileText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

// A failed ASSERT here returns only from this helper; the test goes on and fails later on the
// missing text.
void WriteFileText(const QString& path, const std::string& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

std::string ValueName(size_t i) {
    std::string name = "v";
    name += std::to_string(i);
    return name;
}

// Each test gets its own folder, removed with the fixture.
class SettingsProfileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    QString path(const char* name) const { return m_folder.filePath(name); }

    QTemporaryDir m_folder;
};

TEST_F(SettingsProfileTest, PerUserStoreIsTheApplicationsFileInTheConfigurationFolder) {
    const QString configuration = qEnvironmentVariable("XDG_CONFIG_HOME");
    ASSERT_FALSE(configuration.isEmpty());
    const QString expected = configuration + "/Trelvor Software/Lintaro.conf";
    // Removed first, since the configuration folder lasts for the whole process and an earlier
    // test may have written this file.
    QFile::remove(expected);
    {
        SettingsProfile store("Lintaro");
        EXPECT_EQ(store.fileName(), expected);
        // Once the scope ends, the file holds an entry for each option written, one per line as
        // group\member=value under a single [Options] header; m_nRightMargin must not be among
        // them.
        COptions options(&store);
    }
    const std::string text = FileText(expected);
    EXPECT_TRUE(text.starts_with("[Options]\n")) << text;
    EXPECT_NE(text.find("\nCParentheses\\m_nSpace=1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nCGeneral\\m_sStr=Str\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nCCommas\\m_nStackedWrappedLength=50\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("m_nRightMargin"), std::string::npos) << text;
    EXPECT_EQ(text.find("\n["), std::string::npos) << "one section only:\n" << text;
    QFile::remove(expected);
}

TEST_F(SettingsProfileTest, ReadsNothingForAnAbsentValueAndEveryTextAsWritten) {
    // Leading and trailing spaces, commas, '=', '@', non-ASCII letters, semicolons, quotes,
    // backslashes, '#' and a line feed must each read back unchanged after the file is reopened.
    const char* const texts[] = {"1",        "-1",          "",      " leading",  "trailing ",
                                 "a, b",     "x=y",         "@at",   "Größe",     "semi;colon",
                                 "quote\"d", "back\\slash", "#hash", "line\nfeed"};
    {
        SettingsProfile profile(SettingsProfile::File{path("values.ini")});
        // An absent value reads as nullopt, not as an empty string, which is a value of its own
        // here.
        EXPECT_EQ(profile.readString("Options/CGeneral", "m_sStr"), std::nullopt);
        for (size_t i = 0; i < std::size(texts); ++i)
            profile.writeString("Options/CTest", ValueName(i), texts[i]);
        EXPECT_EQ(profile.readString("Options/CTest", "v0"), "1");
    }
    const SettingsProfile reread(SettingsProfile::File{path("values.ini")});
    EXPECT_EQ(reread.status(), QSettings::NoError);
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(reread.readString("Options/CTest", ValueName(i)), texts[i]);
    EXPECT_EQ(reread.readString("Options/CTest", "absent"), std::nullopt);
    // Group and key join with '/', so this names the same value as group Options/CTest with key
    // v0.
    EXPECT_EQ(reread.readString("Options", "CTest/v0"), "1") << "the key is section/name";
}

TEST_F(SettingsProfileTest, HandWrittenFileLoadsIntoAnOptionSet) {
    // Spaces before a number and letters after it: "  0" must load as 0 and "12abc" as 12.
    WriteFileText(path("hand.ini"), "[Options]\n"
                                    "CGeneral\\m_sStr=Str\n"
                                    "CParentheses\\m_nSpace=3\n"
                                    "CSelect\\m_nWithListComma=  0\n"
                                    "CCommas\\m_nStackedWrappedLength=12abc\n"
                                    "CGeneral\\m_sStr2=a, b\n");
    SettingsProfile profile(SettingsProfile::File{path("hand.ini")});
    // A comma-separated text reads back as one string, not a list.
    EXPECT_EQ(profile.readString("Options/CGeneral", "m_sStr2"), "a, b");
    const COptions options(&profile);
    EXPECT_EQ(options.parentheses.m_nSpace, 3);
    EXPECT_EQ(options.select.m_nWithListComma, 0);
    EXPECT_EQ(options.commas.m_nStackedWrappedLength, 12);
    // With the marker present, what the file lacks loads as 0, not as its default; where 0 is
    // outside the option's range, as the nearest value in it.
    EXPECT_EQ(options.caseExpr.m_nIdentCaseFromSwitch, 0);
    EXPECT_EQ(options.commas.m_nSpace, 1);
    EXPECT_FALSE(options.alignment.m_bRight);
    // Options added after stores were written keep their defaults in a store from before them.
    EXPECT_TRUE(options.plsql.m_bBlockLayout);
    EXPECT_EQ(options.plsql.m_nIndent, 3);
    EXPECT_TRUE(options.general.m_bKeepBlankLines);
    EXPECT_TRUE(options.general.m_bModernSyntax);
}

TEST_F(SettingsProfileTest, OptionSetSavesAndReloadsThroughTheFile) {
    {
        SettingsProfile profile(SettingsProfile::File{path("options.ini")});
        COptions options(&profile);
        // Values changed inside the scope must be in the file after it closes.
        options.parentheses.m_nSpace = 0;
        options.caseExpr.m_bCaseWhenThenInSameLine = true;
        options.general.m_nLeftMargin = -1;
    }
    const std::string text = FileText(path("options.ini"));
    EXPECT_NE(text.find("CParentheses\\m_nSpace=0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("CCase\\m_bCaseWhenThenInSameLine=1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("CGeneral\\m_nLeftMargin=-1\n"), std::string::npos) << text;

    SettingsProfile profile(SettingsProfile::File{path("options.ini")});
    const COptions reloaded(&profile);
    EXPECT_EQ(reloaded.parentheses.m_nSpace, 0);
    EXPECT_TRUE(reloaded.caseExpr.m_bCaseWhenThenInSameLine);
    EXPECT_EQ(reloaded.general.m_nLeftMargin, -1);
    // An option left untouched keeps its default, 50.
    EXPECT_EQ(reloaded.commas.m_nStackedWrappedLength, 50);
}

TEST_F(SettingsProfileTest, ReadOnlyOverTheFileNeverChangesOrCreatesIt) {
    {
        SettingsProfile missing(SettingsProfile::File{path("missing.ini")});
        // Writes through ReadOnlyProfile must reach neither file: the missing one is not created
        // and the stored one keeps its bytes.
        ReadOnlyProfile readOnly(missing);
        COptions options(&readOnly);
        options.parentheses.m_nSpace = 0;
    }
    EXPECT_FALSE(QFile::exists(path("missing.ini")));

    const std::string stored = "[Options]\nCGeneral\\m_sStr=Str\nCParentheses\\m_nSpace=2\n";
    WriteFileText(path("stored.ini"), stored);
    {
        SettingsProfile profile(SettingsProfile::File{path("stored.ini")});
        ReadOnlyProfile readOnly(profile);
        COptions options(&readOnly);
        EXPECT_EQ(options.parentheses.m_nSpace, 2);
        options.parentheses.m_nSpace = 0;
    }
    EXPECT_EQ(FileText(path("stored.ini")), stored);
}

} // namespace
} // namespace lintaro

// The command-line tool reads the store without Qt: what the store writes must read back the same.
namespace lintaro {
namespace {

TEST_F(SettingsProfileTest, IniProfileReadsWhatTheStoreWrites) {
    // Chosen for how an INI writer must escape or quote them: quotes, backslashes, commas, '=', a
    // leading @ or @@, tab, newline, a control byte, percent signs and non-ASCII letters.
    const std::vector<std::string> values = {
        "Str",        "12",         "-1",         "",           "a, b",       " lead",
        "trail ",     "quote\"d",   "back\\slash", "semi;colon", "eq=ual",     "@at",
        "@@twice",    "tab\there",  "new\nline",  "\x01" "bell", "ünïcødé",   "x,y,,z",
        "\"quoted\"", "0x41",       "%25",        "a\\x",       "12abc",      "#hash",
    };
    const QString file = path("store.conf");
    {
        SettingsProfile store(SettingsProfile::File{file});
        for (size_t i = 0; i < values.size(); ++i)
            store.writeString("Options/CTest", ValueName(i), values[i]);
        COptions options(&store); // every registered entry too
        options.general.m_sStr = "with, comma";
    }
    SettingsProfile qtReader(SettingsProfile::File{file});
    // Parsed from the raw bytes, without Qt.
    const IniProfile ours = IniProfile::FromText(FileText(file));
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(ours.readString("Options/CTest", ValueName(i)),
                  qtReader.readString("Options/CTest", ValueName(i)))
            << "value " << i;
    COptions viaQt(&qtReader);
    IniProfile oursForOptions = IniProfile::FromText(FileText(file));
    COptions viaOurs(&oursForOptions);
    // Both option sets have the same type, so group g and entry e name the same option in each.
    for (size_t g = 0; g < viaQt.groups.size(); ++g)
        for (size_t e = 0; e < viaQt.groups[g]->entries.size(); ++e)
            EXPECT_EQ(FormatStoredValue(viaOurs.groups[g]->entries[e]),
                      FormatStoredValue(viaQt.groups[g]->entries[e]))
                << viaQt.groups[g]->groupName << "." << viaQt.groups[g]->entries[e].memberName;
    // A comma in a string option must not split it.
    EXPECT_EQ(ours.readString("Options/CGeneral", "m_sStr"), "with, comma");
    EXPECT_EQ(ours.readString("Options/CGeneral", "missing"), std::nullopt);
}

// The test's main points XDG_CONFIG_HOME at a folder of its own; Qt reads it once per process.
TEST_F(SettingsProfileTest, IniProfileFindsTheStoreWhereTheStoreKeepsIt) {
    SettingsProfile store("Lintaro");
    EXPECT_EQ(IniProfile::StorePath("Lintaro"), store.fileName().toStdString());
}

TEST(IniProfile, HandWrittenFile) {
    // Comments with ; and #, a blank line, padding around key and value, a CR before the newline,
    // a quoted value, a line with no '=' and percent escapes in group and key names.
    const IniProfile profile = IniProfile::FromText(
        "; a comment\n# another\n[General]\ntop=1\n\n[Options]\n  CSelect\\m_nColumnListComma = 2  \r\n"
        "CGeneral\\m_sStr=\"  spaced  \"\nnot a pair\n[Other%20Group]\nk%41y=v\n");
    EXPECT_EQ(profile.readString("Options/CSelect", "m_nColumnListComma"), "2");
    // The quotes are removed but keep the spaces inside them.
    EXPECT_EQ(profile.readString("Options/CGeneral", "m_sStr"), "  spaced  ");
    // %20 decodes to a space and %41 to A.
    EXPECT_EQ(profile.readString("Other Group", "kAy"), "v");
}

TEST(IniProfile, NamesEachEntryLineAndEachLineItCannotRead) {
    // Line numbers count from 1, and the comment and blank line are in neither list. The unclosed
    // "[Broken" header is malformed, yet the entry after it is still filed under Broken.
    const IniProfile profile = IniProfile::FromText("[Options]\n"
                                                    "; a comment\n"
                                                    "  CParentheses\\m_nSpace = 2 \r\n"
                                                    "CParentheses m_nSpace 0\n"
                                                    "= 5\n"
                                                    "\n"
                                                    "[Broken\n"
                                                    "CParentheses\\m_nSpace=3\n");
    using Entry = std::tuple<size_t, std::string, std::string, std::string>;
    std::vector<Entry> entries;
    for (const IniProfile::EntryLine& line : profile.entryLines())
        entries.emplace_back(line.number, line.text, line.key, line.value);
    // An entry's text is trimmed of its padding and the CR.
    EXPECT_EQ(entries, (std::vector<Entry>{
                           {3, "CParentheses\\m_nSpace = 2", "Options/CParentheses/m_nSpace", "2"},
                           {8, "CParentheses\\m_nSpace=3", "Broken/CParentheses/m_nSpace", "3"},
                       }));
    std::vector<std::pair<size_t, std::string>> malformed;
    for (const IniProfile::Line& line : profile.malformedLines())
        malformed.emplace_back(line.number, line.text);
    EXPECT_EQ(malformed, (std::vector<std::pair<size_t, std::string>>{
                             {4, "CParentheses m_nSpace 0"}, {5, "= 5"}, {7, "[Broken"}}));
    // The last entry lies under Broken, so Options keeps 2.
    EXPECT_EQ(profile.readString("Options/CParentheses", "m_nSpace"), "2");
}

// A file saved by an editor that marks its UTF-8 reads as it does without the mark, as the store
// reads it.
TEST_F(SettingsProfileTest, IniProfileSkipsAUtf8ByteOrderMarkAsTheStoreDoes) {
    const QString file = path("marked.conf");
    // The first three bytes are the UTF-8 byte order mark.
    WriteFileText(file, "\xEF\xBB\xBF[Options]\nCGeneral\\m_sStr=Str\n");
    const IniProfile ours = IniProfile::FromText(FileText(file));
    EXPECT_EQ(ours.readString("Options/CGeneral", "m_sStr"), "Str");
    EXPECT_EQ(
        ours.readString("Options/CGeneral", "m_sStr"),
        SettingsProfile(SettingsProfile::File{file}).readString("Options/CGeneral", "m_sStr"));
    // The mark must not make the section header a malformed line.
    EXPECT_TRUE(ours.malformedLines().empty());
}

} // namespace
} // namespace lintaro
