// The formatting option groups with their registered entries, defaults, ranges, and load/save,
// all made from the option table (Options.def).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace lintaro {

class Profile;

#define LINTARO_OPTION_LIMIT(name, value) inline constexpr int32_t name = value;
#include "Options.def"

// Every option of every group, stored or not, in table order: e.g. OptionId::CCommas_m_nSpace.
enum class OptionId : uint16_t {
#define LINTARO_OPTION(group, member, ...) group##_##member,
#include "Options.def"
};

// Whether an option is loaded and saved, or starts every run from its default. An option Added
// after stores were written is saved like the others, and a store that lacks it leaves it at its
// default, where a missing Stored value loads as 0.
enum class OptionStorage { Stored, Added, NotStored };

struct COptions {
    // Base of every group: the group's name (its profile section is "Options/<name>") and the
    // registry of its entries, which one generic load and save walk.
    struct COptElementBase {
        enum Kind : int32_t { Integer = 0, Flag = 1, String = 2 };
        template <Kind kind>
        using ValueOf = std::conditional_t<kind == Integer, int32_t,
                                           std::conditional_t<kind == Flag, bool, std::string>>;

        struct COptElInfo {
            std::string memberName; // value name in the profile, e.g. "m_nSpace"
            void* value;            // address of the value inside its group
            int32_t kind;           // Kind
            OptionId id;            // its row of the option table
            bool keepsDefault;      // a store that lacks it leaves it at its default
        };

        explicit COptElementBase(std::string name) : groupName(std::move(name)) {}
        virtual ~COptElementBase() = default;
        COptElementBase(const COptElementBase&) = delete;
        COptElementBase& operator=(const COptElementBase&) = delete;

        // Reads every entry, each brought into its range.
        void Load(Profile& profile);
        void Save(Profile& profile) const;

        std::string section() const { return "Options/" + groupName; }

        std::string groupName;
        std::vector<COptElInfo> entries;
        // Entries that belong to the group but are never loaded or saved.
        std::vector<COptElInfo> unstoredEntries;

    protected:
        void add(OptionId id, const char* name, void* value, Kind kind, OptionStorage storage) {
            (storage == OptionStorage::NotStored ? unstoredEntries : entries)
                .push_back({name, value, kind, id, storage == OptionStorage::Added});
        }
    };
    using COptElInfo = COptElementBase::COptElInfo;

    // Each group's struct, its fields declared by the table's rows.
#define LINTARO_OPTION_GROUP(group, member)                                                        \
    struct group : COptElementBase {                                                               \
        using Self = group;                                                                        \
        group();
#define LINTARO_OPTION(group, member, kind, ...)                                                   \
    static_assert(std::is_same_v<Self, group>, #group "." #member " stands in another group");     \
    ValueOf<kind> member;
#define LINTARO_OPTION_GROUP_END(group) };
#include "Options.def"

    // Sets every value of a set to what its owner starts from before loading.
    using Defaults = std::function<void(COptions&)>;

    // The formatter's defaults, the table's; other owners start from these and change what
    // differs.
    static void SetDefaults(COptions& options);

    // Builds the groups and sets the owner's defaults; with a profile, loads every group from it
    // and saves every group back to it on destruction.
    explicit COptions(Profile* profile = nullptr, const Defaults& defaults = &SetDefaults);
    ~COptions();
    COptions(const COptions& other);
    COptions& operator=(const COptions& other);

    // Saves every group now (what destruction does).
    void Save() const;

    // Whether every value is in its option's range, and bringing each into it: a value outside
    // takes the nearest one in range, or what it stands for where the table says so.
    bool InRanges() const;
    void ClampToRanges();

    // The group named groupName and its entry memberName, stored or not; null when unknown.
    COptElementBase* FindGroup(const std::string& groupName);
    COptElInfo* FindEntry(const std::string& groupName, const std::string& memberName);
    // The entry of an option, stored or not.
    COptElInfo& Entry(OptionId id);
    const COptElInfo& Entry(OptionId id) const;

    // The groups, in load and save order.
#define LINTARO_OPTION_GROUP(group, member) group member;
#include "Options.def"

    static constexpr size_t kGroupCount = 0
#define LINTARO_OPTION_GROUP(group, member) +1
#include "Options.def"
        ;
    std::array<COptElementBase*, kGroupCount> groups;

private:
    std::array<COptElementBase*, kGroupCount> groupsInOrder();

    Profile* m_profile;
};

// A copy of options with every value brought into its range.
COptions ClampedToRanges(const COptions& options);

// Profile text of a value and back, as the store keeps it: integers and flags as decimal text,
// read leniently ("12abc" is 12, "abc" is 0, a flag is 1 when its number is not 0).
std::string FormatStoredValue(const COptions::COptElInfo& entry);
void ParseStoredValue(const COptions::COptElInfo& entry, const std::string& text);
int32_t ParseLeadingInt(const std::string& text);

// Whether an entry's value is in its option's range, and bringing it into it.
bool InRange(const COptions::COptElInfo& entry);
void ClampToRange(const COptions::COptElInfo& entry);

} // namespace lintaro
