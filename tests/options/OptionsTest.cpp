// How option sets load from and save to a profile, and how the catalog describes them.
#include "options/Options.h"
#include "options/OptionCatalog.h"
#include "options/Profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <ostream>
#include <set>
#include <span>
#include <string>

namespace lintaro {
namespace {

using Key = MemoryProfile::Key;

// Every stored value of a set as the profile would hold it, by section and name.
std::map<Key, std::string> StoredForm(const COptions& options) {
    // Collects only each group's stored entries, each formatted by FormatStoredValue under its
    // group's section. Unstored entries such as the right-margin threshold never appear, so the
    // copy test checks that value on its own.
    std::map<Key, std::string> values;
    for (const COptions::COptElementBase* group : options.groups)
        for (const COptions::COptElInfo& entry : group->entries)
            values[{group->section(), entry.memberName}] = FormatStoredValue(entry);
    return values;
}

// The launcher keeps its own set, which differs from the formatter's in these two defaults.
void SetLauncherDefaults(COptions& options) {
    // SetDefaults runs first so every entry has the formatter's default. Only the two
    // capitalisation values are then overwritten, and the launcher test expects the two stores to
    // differ in exactly these two keys.
    COptions::SetDefaults(options);
    options.capitalisation.m_nBindVars = 2;
    options.capitalisation.m_nComments = 1;
}

TEST(OptionStorage, FirstConstructionWritesEveryRegisteredEntryWithItsDefault) {
    MemoryProfile profile;
    // Construction alone, with no Save, fills an empty profile.
    const COptions options(&profile);

    // The keys that every stored entry of every group maps to, as the profile would hold them.
    std::set<Key> registered;
    for (const COptions::COptElementBase* group : options.groups)
        for (const COptions::COptElInfo& entry : group->entries)
            registered.insert({group->section(), entry.memberName});
    std::set<Key> stored;
    for (const auto& [key, value] : profile.values())
        stored.insert(key);
    // Set equality: no registered entry is missing from the profile, and the profile holds no
    // other key.
    EXPECT_EQ(stored, registered);

    // A sample of the defaults as stored text. Numbers are in decimal, flags are 0 or 1, and the
    // marker m_sStr holds its own text.
    const struct {
        const char* section;
        const char* name;
        const char* text;
    } defaults[] = {
        {"Options/CParentheses", "m_nSpace", "1"},
        {"Options/CCommas", "m_nSpace", "2"},
        {"Options/CCommas", "m_nStackedWrappedLength", "50"},
        {"Options/CAlignment", "m_bRight", "1"},
        {"Options/CComments", "m_bDontRemoveHints", "1"},
        {"Options/CComments", "m_bRemoveComments", "0"},
        {"Options/CSelect", "m_nWithListComma", "2"},
        {"Options/CSelect", "m_bNewLineBeforeAsKeyword", "1"},
        {"Options/CInsert", "m_nValuesListComma", "1"},
        {"Options/CCapitalisation", "m_nBindVars", "3"},
        {"Options/CCapitalisation", "m_nOther", "1"},
        {"Options/CCase", "m_nIdentCaseFromSwitch", "2"},
        {"Options/CGeneral", "m_nTabSize", "4"},
        {"Options/CGeneral", "m_bStartWithStartUp", "1"},
        {"Options/CGeneral", "m_sStr", "Str"},
    };
    for (const auto& expected : defaults) {
        SCOPED_TRACE(std::string(expected.section) + " " + expected.name);
        EXPECT_EQ(profile.readString(expected.section, expected.name), expected.text);
    }
}

TEST(OptionStorage, RightMarginThresholdIsNeverStored) {
    MemoryProfile profile;
    {
        COptions options(&profile);
        // The threshold starts at 100 and is changed to 60. The set is then destroyed at the
        // closing brace, where a set writes its stored entries back.
        EXPECT_EQ(options.commas.m_nRightMargin, 100);
        options.commas.m_nRightMargin = 60;
    }
    // key.second is the member name, so this checks every section for the entry.
    for (const auto& [key, value] : profile.values())
        EXPECT_NE(key.second, "m_nRightMargin") << key.first;
    // A new set on the same profile finds nothing stored and starts at 100 again, not 60.
    EXPECT_EQ(COptions(&profile).commas.m_nRightMargin, 100);
}

// Loading with the marker present: each row stores one text for one entry next to the marker.
struct StoredTextCase {
    const char* group;
    const char* member;
    const char* stored; // nullptr: the entry is missing from the profile
    // The value expected after loading; for a flag entry any nonzero number here means true.
    int32_t loaded;
};

// Lets gtest describe a row by its group, member and stored text when a case fails, with "nothing"
// for a missing entry.
void PrintTo(const StoredTextCase& row, std::ostream* out) {
    *out << row.group << "." << row.member << " stored as "
         << (row.stored ? '"' + std::string(row.stored) + '"' : std::string("nothing"));
}

class StoredText : public testing::TestWithParam<StoredTextCase> {};

TEST_P(StoredText, LoadsAsTheStoreReadsIt) {
    const StoredTextCase& row = GetParam();
    MemoryProfile profile;
    // Writing the marker first makes the constructor load the profile as it is, so a missing entry
    // loads as 0 instead of being filled with its default.
    profile.writeString("Options/CGeneral", "m_sStr", "Str");
    if (row.stored)
        profile.writeString(std::string("Options/") + row.group, row.member, row.stored);

    COptions options(&profile);
    // FindEntry takes the group without the "Options/" section prefix that profile keys carry.
    const COptions::COptElInfo* entry = options.FindEntry(row.group, row.member);
    ASSERT_NE(entry, nullptr);
    // value points into the set untyped; the entry's kind decides whether it is read as bool or as
    // int32_t.
    if (entry->kind == COptions::COptElementBase::Flag)
        EXPECT_EQ(*static_cast<const bool*>(entry->value), row.loaded != 0);
    else
        EXPECT_EQ(*static_cast<const int32_t*>(entry->value), row.loaded);
}

// Traced: "12abc" loads 12 and "4 2" loads 4, since reading stops at the first non-digit. Leading
// blanks and a sign are taken, and eleven digits saturate at INT32_MAX or INT32_MIN. A flag is on
// for any nonzero number and off for text. The later rows then pass the number through the entry's
// range.
const StoredTextCase kStoredTexts[] = {
    // group, member, stored text, value loaded
    {"CCommas", "m_nStackedWrappedLength", nullptr, 0}, // missing: 0, not its default 50
    {"CAlignment", "m_bRight", nullptr, 0},
    {"CCommas", "m_nStackedWrappedLength", "12abc", 12},
    {"CCommas", "m_nStackedWrappedLength", "abc", 0},
    {"CCommas", "m_nStackedWrappedLength", "", 0},
    {"CCommas", "m_nStackedWrappedLength", " -5", -5},
    {"CGeneral", "m_nLeftMargin", "\t+7", 7},
    {"CGeneral", "m_nLeftMargin", "4 2", 4},
    {"CCommas", "m_nStackedWrappedLength", "99999999999", INT32_MAX},
    {"CCommas", "m_nStackedWrappedLength", "-99999999999", INT32_MIN},
    {"CAlignment", "m_bRight", "2", 1},
    {"CAlignment", "m_bRight", "0", 0},
    {"CAlignment", "m_bRight", "-1", 1},
    {"CAlignment", "m_bRight", "yes", 0},
    // Outside its option's range: the nearest value in it, or what the value stands for.
    {"CGeneral", "m_nLeftMargin", " -5", 0},
    {"CGeneral", "m_nLeftMargin", "-1", -1}, // keeps the output's indentation
    {"CGeneral", "m_nLeftMargin", "-2", 0},
    {"CGeneral", "m_nLeftMargin", "1000", 1000},
    {"CGeneral", "m_nLeftMargin", "99999999999", 1000},
    {"CGeneral", "m_nTabSize", "-4", 0},
    {"CGeneral", "m_nTabSize", "1001", 1000},
    {"CParentheses", "m_nSpace", "9", 3},
    {"CParentheses", "m_nSpace", "-1", 0},
    {"CCommas", "m_nSpace", "0", 1},
    {"CSelect", "m_nWithListComma", "7", 2},
    {"CSelect", "m_nAlignWithListCorrection", "-1001", -1000},
    {"CCase", "m_nIdentCaseFromSwitch", "2500", 1000},
    {"CCapitalisation", "m_nKeywords", "9", 3}, // changes nothing, as "No Change" does
    {"CCapitalisation", "m_nOther", "-1", 3},
    {"CCapitalisation", "m_nOther", "4", 4},
    {"CGeneral", "m_nHkShowZEV", "-99999999999", INT32_MIN},
};

// One test per row, named by position; the PrintTo above describes the row in failure messages.
INSTANTIATE_TEST_SUITE_P(OptionStorage, StoredText, testing::ValuesIn(kStoredTexts));

// What a load brought into range is what the next save stores.
TEST(OptionStorage, AValueBroughtIntoRangeIsStoredSo) {
    MemoryProfile profile;
    profile.writeString("Options/CGeneral", "m_sStr", "Str");
    profile.writeString("Options/CGeneral", "m_nTabSize", "5000");
    { const COptions options(&profile); }
    // 5000 is above the tab size's highest value, 1000. The set loaded it as 1000, and its
    // destruction at the end of the block wrote 1000 back in place of 5000.
    EXPECT_EQ(profile.readString("Options/CGeneral", "m_nTabSize"), "1000");
}

TEST(OptionStorage, StoredMarkerTextIsLoaded) {
    MemoryProfile profile;
    profile.writeString("Options/CGeneral", "m_sStr", "Mine");
    // The marker entry loads its stored text like any string entry.
    EXPECT_EQ(COptions(&profile).general.m_sStr, "Mine");
}

TEST(OptionStorage, EmptyOrMissingTextLeavesAStringAsItWas) {
    // A set made without a profile holds the defaults, so the marker starts as Str.
    COptions options;
    const COptions::COptElInfo* marker = options.FindEntry("CGeneral", "m_sStr");
    ASSERT_NE(marker, nullptr);
    // An empty text leaves the string unchanged; any other text replaces it.
    ParseStoredValue(*marker, "");
    EXPECT_EQ(options.general.m_sStr, "Str");
    ParseStoredValue(*marker, "Other");
    EXPECT_EQ(options.general.m_sStr, "Other");
}

TEST(OptionStorage, DeletingOnlyTheMarkerMakesTheNextConstructionWriteItsValues) {
    MemoryProfile profile;
    { COptions first(&profile); }
    // Values stored after the first construction, which the next construction must discard.
    profile.writeString("Options/CParentheses", "m_nSpace", "3");
    profile.writeString("Options/CCommas", "m_nStackedWrappedLength", "80");
    profile.writeString("Options/CGeneral", "m_nTabSize", "8");
    // Only the marker goes; every other entry is still in the profile.
    profile.remove("Options/CGeneral", "m_sStr");

    // With no marker the profile counts as new. The set takes its defaults, ignoring the stored 3,
    // 80 and 8, and writes them and the marker back at construction.
    const COptions second(&profile);
    EXPECT_EQ(second.parentheses.m_nSpace, 1);
    EXPECT_EQ(second.commas.m_nStackedWrappedLength, 50);
    EXPECT_EQ(profile.readString("Options/CParentheses", "m_nSpace"), "1");
    EXPECT_EQ(profile.readString("Options/CCommas", "m_nStackedWrappedLength"), "50");
    EXPECT_EQ(profile.readString("Options/CGeneral", "m_nTabSize"), "4");
    EXPECT_EQ(profile.readString("Options/CGeneral", "m_sStr"), "Str");
}

TEST(OptionStorage, ChangesReachTheProfileOnlyWhenTheSetIsSavedOrDestroyed) {
    MemoryProfile profile;
    {
        COptions options(&profile);
        // Assigning to a field writes nothing; the profile still holds the default 1 until Save.
        options.parentheses.m_nSpace = 3;
        options.general.m_sStr = "Kept";
        EXPECT_EQ(profile.readString("Options/CParentheses", "m_nSpace"), "1");
        options.Save();
        EXPECT_EQ(profile.readString("Options/CParentheses", "m_nSpace"), "3");
        // A change after Save waits again, this time for the destructor at the closing brace.
        options.select.m_bAlignColumnsAfterDistinct = true;
        EXPECT_EQ(profile.readString("Options/CSelect", "m_bAlignColumnsAfterDistinct"), "0");
    }
    EXPECT_EQ(profile.readString("Options/CSelect", "m_bAlignColumnsAfterDistinct"), "1");
    // The marker's text is written back like any other stored value.
    EXPECT_EQ(profile.readString("Options/CGeneral", "m_sStr"), "Kept");

    // A fresh set loads both the value written by Save and the flag written by the destructor.
    const COptions reloaded(&profile);
    EXPECT_EQ(reloaded.parentheses.m_nSpace, 3);
    EXPECT_TRUE(reloaded.select.m_bAlignColumnsAfterDistinct);
}

TEST(OptionStorage, OwnerChosenDefaultsAreWhatItsFirstUseStores) {
    MemoryProfile formatterStore, launcherStore;
    { COptions formatter(&formatterStore); }
    { COptions launcher(&launcherStore, &SetLauncherDefaults); }

    // The launcher's store must equal the formatter's except for the two values its defaults
    // function changed. The formatter's store keeps 3 for both.
    std::map<Key, std::string> expected = formatterStore.values();
    expected[{"Options/CCapitalisation", "m_nBindVars"}] = "2";
    expected[{"Options/CCapitalisation", "m_nComments"}] = "1";
    EXPECT_EQ(launcherStore.values(), expected);
    EXPECT_EQ(formatterStore.readString("Options/CCapitalisation", "m_nBindVars"), "3");
    EXPECT_EQ(formatterStore.readString("Options/CCapitalisation", "m_nComments"), "3");
}

TEST(OptionStorage, OwnerChosenDefaultsDoNotOverrideStoredValues) {
    MemoryProfile profile;
    { COptions formatter(&profile); }
    // The profile already holds the formatter's values, so the launcher loads the stored 3s and
    // its own defaults of 2 and 1 are not used.
    const COptions launcher(&profile, &SetLauncherDefaults);
    EXPECT_EQ(launcher.capitalisation.m_nBindVars, 3);
    EXPECT_EQ(launcher.capitalisation.m_nComments, 3);
}

TEST(OptionStorage, CopiesCopyValuesAndNeverSave) {
    MemoryProfile profile;
    COptions original(&profile);
    original.parentheses.m_nSpace = 0;
    original.commas.m_nRightMargin = 70;
    original.comments.m_bRemoveComments = true;
    original.general.m_sStr = "Copied";
    // The snapshot is taken before any copy exists. The original is still alive at the final
    // check, so any change found there would have come from a copy.
    const std::map<Key, std::string> before = profile.values();

    {
        COptions copy(original);
        EXPECT_EQ(StoredForm(copy), StoredForm(original));
        // The unstored right-margin threshold is copied too, which StoredForm cannot show.
        EXPECT_EQ(copy.commas.m_nRightMargin, 70);
        copy.parentheses.m_nSpace = 2;
        EXPECT_EQ(original.parentheses.m_nSpace, 0);

        // Made without a profile and then assigned from the original.
        COptions assigned;
        assigned = original;
        EXPECT_EQ(StoredForm(assigned), StoredForm(original));
        EXPECT_EQ(assigned.commas.m_nRightMargin, 70);
        // The copy's entries point into the copy, not into the original.
        *static_cast<int32_t*>(assigned.FindEntry("CParentheses", "m_nSpace")->value) = 3;
        EXPECT_EQ(assigned.parentheses.m_nSpace, 3);
        EXPECT_EQ(original.parentheses.m_nSpace, 0);
        // Save on an assigned copy writes nothing, and neither do the copies' destructors at the
        // closing brace.
        assigned.Save();
    }
    EXPECT_EQ(profile.values(), before);
}

TEST(OptionStorage, ReadOnlyProfileReadsThroughAndDropsEveryWrite) {
    MemoryProfile empty;
    {
        // Reads go to the wrapped store. Every write is dropped, including the defaults that a
        // first construction writes to an empty store.
        ReadOnlyProfile readOnly(empty);
        COptions options(&readOnly);
        options.parentheses.m_nSpace = 0;
    }
    EXPECT_TRUE(empty.values().empty());

    MemoryProfile stored;
    {
        COptions writable(&stored);
        // Stored through a writable set's destructor, so the read-only pass has a non-default
        // value to load.
        writable.parentheses.m_nSpace = 3;
    }
    const std::map<Key, std::string> before = stored.values();
    {
        ReadOnlyProfile readOnly(stored);
        COptions options(&readOnly);
        EXPECT_EQ(options.parentheses.m_nSpace, 3);
        options.parentheses.m_nSpace = 0;
    }
    // The read-only set loaded 3, and its destructor's write of 0 did not reach the store.
    EXPECT_EQ(stored.values(), before);
}

// The catalog that --set, --list-options and the option forms rely on names every entry that a
// set has, stored or not, and nothing else.
TEST(OptionCatalog, DescribesEveryEntryOfEveryGroupOnce) {
    COptions options;
    // A multiset, so an entry described twice shows up as a count mismatch instead of being
    // hidden.
    std::multiset<std::pair<std::string, std::string>> described;
    for (const OptionDescription& description : OptionDescriptions()) {
        described.insert({std::string(description.group), std::string(description.member)});
        EXPECT_FALSE(description.label.empty()) << description.member;
        // An option that names a choice list must have a non-empty one.
        if (description.choices != ChoiceList::None) {
            EXPECT_FALSE(Choices(description.choices).empty()) << description.member;
        }
    }
    std::multiset<std::pair<std::string, std::string>> registered;
    // Both lists count, so unstored entries such as the right-margin threshold must be described
    // too. Keys use groupName, the group without its section prefix.
    for (const COptions::COptElementBase* group : options.groups)
        for (const auto* list : {&group->entries, &group->unstoredEntries})
            for (const COptions::COptElInfo& entry : *list)
                registered.insert({group->groupName, entry.memberName});
    // Equal multisets: every entry is described exactly once, and no description lacks an entry.
    EXPECT_EQ(described, registered);
}

// Each option's description and its entry in a set are the same option.
TEST(OptionCatalog, EachOptionIsFoundByItsIdAndByItsName) {
    COptions options;
    for (const OptionDescription& description : OptionDescriptions()) {
        // Entry by id, FindEntry by names, FindOption and Describe must all lead to the same
        // objects, compared by address.
        const COptions::COptElInfo& entry = options.Entry(description.id);
        EXPECT_EQ(entry.memberName, description.member);
        EXPECT_EQ(entry.kind, description.kind) << description.member;
        EXPECT_EQ(
            options.FindEntry(std::string(description.group), std::string(description.member)),
            &entry);
        EXPECT_EQ(FindOption(description.group, description.member), &description);
        EXPECT_EQ(&Describe(description.id), &description);
    }
    // An unknown member yields nullptr from FindOption.
    EXPECT_EQ(FindOption("CParentheses", "m_nBogus"), nullptr);
    // The storage field agrees with the stored or unstored list that holds the entry.
    EXPECT_EQ(Describe(OptionId::CCommas_m_nRightMargin).storage, OptionStorage::NotStored);
    EXPECT_EQ(Describe(OptionId::CCommas_m_nSpace).storage, OptionStorage::Stored);
}

// An option with a choice list takes exactly the values of its choices.
TEST(OptionCatalog, ChoicesAreTheRangeOfTheirOptions) {
    for (const OptionDescription& description : OptionDescriptions()) {
        const std::span<const OptionChoice> choices = Choices(description.choices);
        // Options without a choice list are skipped.
        if (choices.empty()) continue;
        SCOPED_TRACE(std::string(description.group) + "." + std::string(description.member));
        // Scans two values past each end of the range. Each value the range contains must be the
        // value of exactly one choice, and each value outside must match none. For letter case
        // this accepts 4 as a choice, even though values outside are brought to 3.
        for (int32_t value = description.range.min - 2; value <= description.range.max + 2; ++value)
            EXPECT_EQ(description.range.Contains(value),
                      std::ranges::count(choices, value, &OptionChoice::value) == 1)
                << value;
    }
}

struct RangeCase {
    const char* name;
    ValueRange range;
    int32_t value;
    // The expected result of Contains.
    bool contained;
    // The expected result of Clamp.
    int32_t clamped;
};

// Only the name is printed; it is also the test name given at instantiation.
void PrintTo(const RangeCase& row, std::ostream* out) {
    *out << row.name;
}

class Ranges : public testing::TestWithParam<RangeCase> {};

TEST_P(Ranges, ContainAndBringValuesIn) {
    const RangeCase& row = GetParam();
    EXPECT_EQ(row.range.Contains(row.value), row.contained);
    EXPECT_EQ(row.range.Clamp(row.value), row.clamped);
}

using option_table::AnyValue;
using option_table::Between;
// Taken from the catalog because neither is a plain Between range. The left margin contains -1 yet
// brings -2 to 0, and letter case brings values outside to 3, not to the nearer end.
const ValueRange kLetterCase = Describe(OptionId::CCapitalisation_m_nKeywords).range;
const ValueRange kLeftMargin = Describe(OptionId::CGeneral_m_nLeftMargin).range;

// Between brings a value outside it to the nearer end, so INT32_MIN becomes -1000. AnyValue
// contains both extremes unchanged.
const RangeCase kRanges[] = {
    // name, range, value, in it, brought in as
    {"Inside", Between(0, 3), 2, true, 2},
    {"Lowest", Between(0, 3), 0, true, 0},
    {"Highest", Between(0, 3), 3, true, 3},
    {"Below", Between(0, 3), -1, false, 0},
    {"Above", Between(0, 3), 4, false, 3},
    {"FarBelow", Between(-1000, 1000), INT32_MIN, false, -1000},
    {"FarAbove", Between(-1000, 1000), INT32_MAX, false, 1000},
    {"AnyValueLowest", AnyValue, INT32_MIN, true, INT32_MIN},
    {"AnyValueHighest", AnyValue, INT32_MAX, true, INT32_MAX},
    {"KeptValue", kLeftMargin, -1, true, -1},
    {"BelowTheKeptValue", kLeftMargin, -2, false, 0},
    {"MarginAbove", kLeftMargin, 1001, false, 1000},
    {"StandsForAValue", kLetterCase, 5, false, 3},
    {"StandsForAValueBelow", kLetterCase, -1, false, 3},
    {"ChoiceAboveTheOneStoodFor", kLetterCase, 4, true, 4},
};

// Row names become the test names, so each must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(OptionCatalog, Ranges, testing::ValuesIn(kRanges),
                         [](const auto& info) { return std::string(info.param.name); });

// A whole set brought into range: each integer as its range brings it in, the rest as it was.
TEST(OptionRanges, ASetIsBroughtIntoRangeValueByValue) {
    COptions options;
    // The defaults are all within their ranges.
    EXPECT_TRUE(options.InRanges());
    // Four changes: an indent far below its range, the threshold at -7, the left margin's kept
    // value -1, and a letter case of 12.
    options.caseExpr.m_nIdentThenFromWhen = -5000;
    options.commas.m_nRightMargin = -7;
    options.general.m_nLeftMargin = -1;
    options.capitalisation.m_nComments = 12;
    EXPECT_FALSE(options.InRanges());

    // ClampedToRanges returns a clamped copy and leaves its argument alone. -5000 becomes -1000
    // and 12 becomes 3, while -7 and -1 are already within their ranges and stay.
    const COptions clamped = ClampedToRanges(options);
    EXPECT_TRUE(clamped.InRanges());
    EXPECT_EQ(options.caseExpr.m_nIdentThenFromWhen, -5000); // the original stays as it was
    EXPECT_EQ(clamped.caseExpr.m_nIdentThenFromWhen, -1000);
    EXPECT_EQ(clamped.commas.m_nRightMargin, -7);
    EXPECT_EQ(clamped.general.m_nLeftMargin, -1);
    EXPECT_EQ(clamped.capitalisation.m_nComments, 3);

    // ClampToRanges does the same in place.
    options.ClampToRanges();
    EXPECT_TRUE(options.InRanges());
    EXPECT_EQ(options.caseExpr.m_nIdentThenFromWhen, -1000);
}

TEST(OptionCatalog, FlagsOfferExactlyZeroAndOne) {
    COptions options;
    for (const OptionDescription& description : OptionDescriptions()) {
        const COptions::COptElInfo* entry =
            options.FindEntry(std::string(description.group), std::string(description.member));
        // ASSERT stops at the first description without an entry, since entry is dereferenced
        // below.
        ASSERT_NE(entry, nullptr) << description.member;
        // Only flag entries are checked; their choice values, with duplicates merged by the set,
        // must be exactly 0 and 1.
        if (entry->kind != COptions::COptElementBase::Flag) continue;
        std::set<int32_t> values;
        for (const OptionChoice& choice : Choices(description.choices))
            values.insert(choice.value);
        EXPECT_EQ(values, (std::set<int32_t>{0, 1}))
            << description.group << "." << description.member;
    }
}

} // namespace
} // namespace lintaro
