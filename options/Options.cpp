// Option groups: entry registration and defaults from the option table, ranges, and the generic
// load and save.
#include "Options.h"

#include "OptionCatalog.h"
#include "Profile.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace lintaro {

// Each group's constructor registers its entries, in table order.
#define LINTARO_OPTION_GROUP(group, member) COptions::group::group() : COptElementBase(#group) {
// Each table row becomes an add() call with the address of its member, so the entry points at this
// group's own field; the group macro opens the constructor body and the end macro closes it.
#define LINTARO_OPTION(group, member, kind, defaultValue, range, choices, label, storage)          \
    add(OptionId::group##_##member, #member, &member, kind, OptionStorage::storage);
#define LINTARO_OPTION_GROUP_END(group) }
#include "Options.def"

void COptions::SetDefaults(COptions& o) {
// Each group opens a block that binds g to that group of o, so each row assigns its table default
// to g.member; the end macro closes the block.
#define LINTARO_OPTION_GROUP(group, member) {group& g = o.member;
#define LINTARO_OPTION(group, member, kind, defaultValue, range, choices, label, storage)          \
    g.member = defaultValue;
#define LINTARO_OPTION_GROUP_END(group) }
#include "Options.def"
}

// Gives the addresses of this object's own groups in table order; a copy calls it again so its
// list points at its own groups and not at the source's.
std::array<COptions::COptElementBase*, COptions::kGroupCount> COptions::groupsInOrder() {
    return {
#define LINTARO_OPTION_GROUP(group, member) &member,
#include "Options.def"
    };
}

COptions::COptions(Profile* profile, const Defaults& defaults)
    : groups(groupsInOrder()), m_profile(profile) {
    // Defaults go in first, so a profile without the marker gets written with defaults and a
    // stored one overwrites only what Load reads.
    defaults(*this);
    if (!m_profile)
        return;
    // The marker lives in CGeneral; without it nothing was stored yet, and the profile takes the
    // owner's defaults instead of being read.
    const std::optional<std::string> marker = m_profile->readString("Options/CGeneral", "m_sStr");
    // A marker that is missing or empty counts as nothing stored yet.
    const bool stored = marker && !marker->empty();
    for (COptElementBase* group : groups)
        stored ? group->Load(*m_profile) : group->Save(*m_profile);
}

// Writes every group back to the profile; a set without a profile writes nothing.
COptions::~COptions() { Save(); }

// A copy has no profile, so its destructor never writes to the store; groups is rebuilt before the
// values are copied in.
COptions::COptions(const COptions& other) : groups(groupsInOrder()), m_profile(nullptr) {
    *this = other;
}

// Copies the values only: each set keeps its own registrations and its own profile.
COptions& COptions::operator=(const COptions& other) {
    if (this == &other)
        return *this;
    // Pairs entries by index, which relies on every COptions registering the same entries in the
    // same order from the table.
    auto copyEntries = [](const std::vector<COptElInfo>& from, std::vector<COptElInfo>& to) {
        for (size_t i = 0; i < from.size(); ++i) {
            switch (from[i].kind) {
            case COptElementBase::Integer:
                *static_cast<int32_t*>(to[i].value) = *static_cast<const int32_t*>(from[i].value);
                break;
            case COptElementBase::Flag:
                *static_cast<bool*>(to[i].value) = *static_cast<const bool*>(from[i].value);
                break;
            case COptElementBase::String:
                *static_cast<std::string*>(to[i].value) =
                    *static_cast<const std::string*>(from[i].value);
                break;
            }
        }
    };
    for (size_t g = 0; g < groups.size(); ++g) {
        copyEntries(other.groups[g]->entries, groups[g]->entries);
        copyEntries(other.groups[g]->unstoredEntries, groups[g]->unstoredEntries);
    }
    return *this;
}

void COptions::Save() const {
    if (m_profile)
        for (const COptElementBase* group : groups)
            group->Save(*m_profile);
}

// Linear search by group name; null when no group has that name.
COptions::COptElementBase* COptions::FindGroup(const std::string& groupName) {
    for (COptElementBase* group : groups)
        if (group->groupName == groupName)
            return group;
    return nullptr;
}

COptions::COptElInfo* COptions::FindEntry(const std::string& groupName,
                                          const std::string& memberName) {
    COptElementBase* group = FindGroup(groupName);
    if (!group)
        return nullptr;
    // Looks through stored entries before unstored ones and returns the first with that member
    // name.
    for (auto* list : {&group->entries, &group->unstoredEntries})
        for (COptElInfo& entry : *list)
            if (entry.memberName == memberName)
                return &entry;
    return nullptr;
}

COptions::COptElInfo& COptions::Entry(OptionId id) {
    // Reuses the const lookup; the object here is not const, so casting the result back only
    // removes the const the call added.
    return const_cast<COptElInfo&>(std::as_const(*this).Entry(id));
}

const COptions::COptElInfo& COptions::Entry(OptionId id) const {
    for (const COptElementBase* group : groups)
        for (const auto* list : {&group->entries, &group->unstoredEntries})
            for (const COptElInfo& entry : *list)
                if (entry.id == id)
                    return entry;
    // A table row whose entry was never registered surfaces as this exception.
    throw std::logic_error("an option of the table has no entry");
}

// True only when every integer entry, stored or unstored, is within its table range or equals its
// kept value.
bool COptions::InRanges() const {
    for (const COptElementBase* group : groups)
        for (const auto* list : {&group->entries, &group->unstoredEntries})
            if (!std::ranges::all_of(*list, [](const COptElInfo& entry) { return InRange(entry); }))
                return false;
    return true;
}

void COptions::ClampToRanges() {
    for (const COptElementBase* group : groups)
        for (const auto* list : {&group->entries, &group->unstoredEntries})
            for (const COptElInfo& entry : *list)
                ClampToRange(entry);
}

// The input stays as it is; the clamped copy has no profile, so destroying it saves nothing.
COptions ClampedToRanges(const COptions& options) {
    COptions clamped(options);
    clamped.ClampToRanges();
    return clamped;
}

void COptions::COptElementBase::Load(Profile& profile) {
    // A hand-edited value outside its range takes the nearest one in it, as the forms would.
    for (const COptElInfo& entry : entries) {
        const std::optional<std::string> text = profile.readString(section(), entry.memberName);
        // When the key is missing, an entry marked keepsDefault stays at its current value; any
        // other entry parses "", which gives 0 for an integer and false for a flag and leaves a
        // text unchanged.
        if (!text && entry.keepsDefault)
            continue;
        ParseStoredValue(entry, text.value_or(""));
        ClampToRange(entry);
    }
}

// Only stored entries reach the profile; unstoredEntries are never written.
void COptions::COptElementBase::Save(Profile& profile) const {
    for (const COptElInfo& entry : entries)
        profile.writeString(section(), entry.memberName, FormatStoredValue(entry));
}

std::string FormatStoredValue(const COptions::COptElInfo& entry) {
    switch (entry.kind) {
    case COptions::COptElementBase::Integer:
        return std::to_string(*static_cast<const int32_t*>(entry.value));
    case COptions::COptElementBase::Flag:
        // Flags are written as "1" or "0", which ParseLeadingInt reads back as 1 and 0.
        return *static_cast<const bool*>(entry.value) ? "1" : "0";
    default:
        return *static_cast<const std::string*>(entry.value);
    }
}

// Skips leading white space and one sign, then reads digits up to the first non-digit: "  -12abc"
// gives -12, "abc" gives 0.
int32_t ParseLeadingInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Accumulate as a negative number so that INT32_MIN fits; clamp what does not.
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at 2147483648 keeps the int64 from overflowing on long digit runs; negated it is
        // INT32_MIN, so "-99999999999" gives -2147483648.
        if (value > int64_t(INT32_MAX) + 1)
            value = int64_t(INT32_MAX) + 1;
    }
    if (negative)
        return static_cast<int32_t>(-value);
    // A positive value capped at 2147483648 comes down to INT32_MAX.
    return static_cast<int32_t>(value > INT32_MAX ? INT32_MAX : value);
}

void ParseStoredValue(const COptions::COptElInfo& entry, const std::string& text) {
    switch (entry.kind) {
    case COptions::COptElementBase::Integer:
        *static_cast<int32_t*>(entry.value) = ParseLeadingInt(text);
        break;
    case COptions::COptElementBase::Flag:
        *static_cast<bool*>(entry.value) = ParseLeadingInt(text) != 0;
        break;
    default:
        // An empty text leaves the string as it was, so a blank stored value keeps the default.
        if (!text.empty())
            *static_cast<std::string*>(entry.value) = text;
        break;
    }
}

// Flags are 0 or 1 by their type, and texts take any text: only integers can be outside.
bool InRange(const COptions::COptElInfo& entry) {
    return entry.kind != COptions::COptElementBase::Integer ||
           Describe(entry.id).range.Contains(*static_cast<const int32_t*>(entry.value));
}

void ClampToRange(const COptions::COptElInfo& entry) {
    if (entry.kind != COptions::COptElementBase::Integer) return;
    int32_t& value = *static_cast<int32_t*>(entry.value);
    // A value in range or equal to kept stays; any other becomes the table's outside value if it
    // has one, else the nearest bound, so -5 with Between(0, 10) becomes 0.
    value = Describe(entry.id).range.Clamp(value);
}

} // namespace lintaro
