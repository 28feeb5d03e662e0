// Option groups: entry registration, defaults, and the generic load and save.
#include "Options.h"

#include "Profile.h"

#include <cctype>
#include <climits>
#include <cstring>

namespace lintaro {

COptions::CParentheses::CParentheses() : COptElementBase("CParentheses") {
    add("m_nSpace", &m_nSpace);
}

COptions::CCommas::CCommas() : COptElementBase("CCommas") {
    add("m_nSpace", &m_nSpace);
    add("m_nListComma", &m_nListComma);
    add("m_nListCommaCorrection", &m_nListCommaCorrection);
    add("m_nStackedWrappedLength", &m_nStackedWrappedLength);
    unstoredEntries.push_back({"m_nRightMargin", &m_nRightMargin, Integer});
}

COptions::CAlignment::CAlignment() : COptElementBase("CAlignment") {
    add("m_bRight", &m_bRight);
}

COptions::CComments::CComments() : COptElementBase("CComments") {
    add("m_bRemoveComments", &m_bRemoveComments);
    add("m_bDontRemoveHints", &m_bDontRemoveHints);
    add("m_bCommentsOnNewLineBefore", &m_bCommentsOnNewLineBefore);
    add("m_bCommentsOnNewLineAfter", &m_bCommentsOnNewLineAfter);
    add("m_bCommentsOnNewLineLikeInInputSQL", &m_bCommentsOnNewLineLikeInInputSQL);
}

COptions::CSelect::CSelect() : COptElementBase("CSelect") {
    add("m_bAlignColumnsAfterDistinct", &m_bAlignColumnsAfterDistinct);
    add("m_nColumnListComma", &m_nColumnListComma);
    add("m_nAlignColumnListCorrection", &m_nAlignColumnListCorrection);
    add("m_nFromListComma", &m_nFromListComma);
    add("m_nAlignFromListCorrection", &m_nAlignFromListCorrection);
    add("m_bSelectColumnListStyle", &m_bSelectColumnListStyle);
    add("m_bFromClauseStyle", &m_bFromClauseStyle);
    add("m_bOrderByClauseStyle", &m_bOrderByClauseStyle);
    add("m_nOrderByListComma", &m_nOrderByListComma);
    add("m_nAlignOrderByListCorrection", &m_nAlignOrderByListCorrection);
    add("m_bGroupByClauseStyle", &m_bGroupByClauseStyle);
    add("m_nGroupByListComma", &m_nGroupByListComma);
    add("m_nAlignGroupByListCorrection", &m_nAlignGroupByListCorrection);
    add("m_nWithListComma", &m_nWithListComma);
    add("m_nAlignWithListCorrection", &m_nAlignWithListCorrection);
    add("m_bNewLineBeforeAsKeyword", &m_bNewLineBeforeAsKeyword);
}

COptions::CInsert::CInsert() : COptElementBase("CInsert") {
    add("m_bIntoClauseStyle", &m_bIntoClauseStyle);
    add("m_nIntoListComma", &m_nIntoListComma);
    add("m_nIntoListCorrection", &m_nIntoListCorrection);
    add("m_bValuesClauseStyle", &m_bValuesClauseStyle);
    add("m_nValuesListComma", &m_nValuesListComma);
    add("m_nValuesListCorrection", &m_nValuesListCorrection);
}

COptions::CCapitalisation::CCapitalisation() : COptElementBase("CCapitalisation") {
    add("m_nKeywords", &m_nKeywords);
    add("m_nDataTypes", &m_nDataTypes);
    add("m_nFunctions", &m_nFunctions);
    add("m_nStFunctions", &m_nStFunctions);
    add("m_nBindVars", &m_nBindVars);
    add("m_nComments", &m_nComments);
    add("m_nOther", &m_nOther);
}

COptions::CCase::CCase() : COptElementBase("CCase") {
    add("m_bCaseWhenThenInSameLine", &m_bCaseWhenThenInSameLine);
    add("m_nIdentCaseFromSwitch", &m_nIdentCaseFromSwitch);
    add("m_nIdentThenFromWhen", &m_nIdentThenFromWhen);
}

COptions::CGeneral::CGeneral() : COptElementBase("CGeneral") {
    add("m_nLeftMargin", &m_nLeftMargin);
    add("m_bAutoDetectLeftMargin", &m_bAutoDetectLeftMargin);
    add("m_bStartWithStartUp", &m_bStartWithStartUp);
    add("m_nTabSize", &m_nTabSize);
    add("m_sStr", &m_sStr);
    add("m_nHkShowZEV", &m_nHkShowZEV);
    add("m_nHkFormatClipboard", &m_nHkFormatClipboard);
}

void COptions::SetDefaults(COptions& o) {
    o.parentheses.m_nSpace = 1;

    o.commas.m_nSpace = 2;
    o.commas.m_nListComma = 0;
    o.commas.m_nListCommaCorrection = 0;
    o.commas.m_nStackedWrappedLength = 50;
    o.commas.m_nRightMargin = 100;

    o.alignment.m_bRight = true;

    o.comments.m_bRemoveComments = false;
    o.comments.m_bDontRemoveHints = true;
    o.comments.m_bCommentsOnNewLineBefore = false;
    o.comments.m_bCommentsOnNewLineAfter = false;
    o.comments.m_bCommentsOnNewLineLikeInInputSQL = true;

    o.select.m_bAlignColumnsAfterDistinct = false;
    o.select.m_nColumnListComma = 1;
    o.select.m_nAlignColumnListCorrection = 0;
    o.select.m_nFromListComma = 1;
    o.select.m_nAlignFromListCorrection = 0;
    o.select.m_bSelectColumnListStyle = false;
    o.select.m_bFromClauseStyle = false;
    o.select.m_bOrderByClauseStyle = false;
    o.select.m_nOrderByListComma = 1;
    o.select.m_nAlignOrderByListCorrection = 0;
    o.select.m_bGroupByClauseStyle = false;
    o.select.m_nGroupByListComma = 1;
    o.select.m_nAlignGroupByListCorrection = 0;
    o.select.m_nWithListComma = 2;
    o.select.m_nAlignWithListCorrection = 0;
    o.select.m_bNewLineBeforeAsKeyword = true;

    o.insert.m_bIntoClauseStyle = false;
    o.insert.m_nIntoListComma = 1;
    o.insert.m_nIntoListCorrection = 0;
    o.insert.m_bValuesClauseStyle = false;
    o.insert.m_nValuesListComma = 1;
    o.insert.m_nValuesListCorrection = 0;

    o.capitalisation.m_nKeywords = 0;
    o.capitalisation.m_nDataTypes = 0;
    o.capitalisation.m_nFunctions = 1;
    o.capitalisation.m_nStFunctions = 0;
    o.capitalisation.m_nBindVars = 3;
    o.capitalisation.m_nComments = 3;
    o.capitalisation.m_nOther = 1;

    o.caseExpr.m_bCaseWhenThenInSameLine = false;
    o.caseExpr.m_nIdentCaseFromSwitch = 2;
    o.caseExpr.m_nIdentThenFromWhen = 0;

    o.general.m_nLeftMargin = 0;
    o.general.m_bAutoDetectLeftMargin = false;
    o.general.m_bStartWithStartUp = true;
    o.general.m_nTabSize = 4;
    o.general.m_sStr = "Str";
    o.general.m_nHkShowZEV = 0;
    o.general.m_nHkFormatClipboard = 0;
}

COptions::COptions(Profile* profile, const Defaults& defaults)
    : groups{&parentheses, &commas,         &alignment, &comments, &select,
             &insert,      &capitalisation, &caseExpr,  &general},
      m_profile(profile) {
    defaults(*this);
    if (m_profile)
        for (COptElementBase* group : groups)
            group->Load(*m_profile);
}

COptions::~COptions() { Save(); }

COptions::COptions(const COptions& other)
    : groups{&parentheses, &commas,         &alignment, &comments, &select,
             &insert,      &capitalisation, &caseExpr,  &general},
      m_profile(nullptr) {
    *this = other;
}

// Copies the values only: each set keeps its own registrations and its own profile.
COptions& COptions::operator=(const COptions& other) {
    if (this == &other)
        return *this;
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
    for (auto* list : {&group->entries, &group->unstoredEntries})
        for (COptElInfo& entry : *list)
            if (entry.memberName == memberName)
                return &entry;
    return nullptr;
}

void COptions::COptElementBase::Load(Profile& profile) {
    // The marker lives in CGeneral; without it nothing was stored yet, so this group stores its
    // current values instead of reading.
    std::optional<std::string> marker = profile.readString("Options/CGeneral", "m_sStr");
    if (!marker || marker->empty()) {
        Save(profile);
        return;
    }
    for (const COptElInfo& entry : entries)
        ParseStoredValue(entry, profile.readString(section(), entry.memberName).value_or(""));
}

void COptions::COptElementBase::Save(Profile& profile) const {
    for (const COptElInfo& entry : entries)
        profile.writeString(section(), entry.memberName, FormatStoredValue(entry));
}

std::string FormatStoredValue(const COptions::COptElInfo& entry) {
    switch (entry.kind) {
    case COptions::COptElementBase::Integer:
        return std::to_string(*static_cast<const int32_t*>(entry.value));
    case COptions::COptElementBase::Flag:
        return *static_cast<const bool*>(entry.value) ? "1" : "0";
    default:
        return *static_cast<const std::string*>(entry.value);
    }
}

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
        if (value > int64_t(INT32_MAX) + 1)
            value = int64_t(INT32_MAX) + 1;
    }
    if (negative)
        return static_cast<int32_t>(-value);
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
        if (!text.empty())
            *static_cast<std::string*>(entry.value) = text;
        break;
    }
}

} // namespace lintaro
