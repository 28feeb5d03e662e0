// The nine formatting option groups, their registered entries, defaults, and load/save.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lintaro {

class Profile;

struct COptions {
    // Base of every group: the group's name (its profile section is "Options/<name>") and the
    // registry of its stored entries, which one generic load and save walk.
    struct COptElementBase {
        enum Kind : int32_t { Integer = 0, Flag = 1, String = 2 };

        struct COptElInfo {
            std::string memberName; // value name in the profile, e.g. "m_nSpace"
            void* value;            // address of the value inside its group
            int32_t kind;           // Kind
        };

        explicit COptElementBase(std::string name) : groupName(std::move(name)) {}
        virtual ~COptElementBase() = default;
        COptElementBase(const COptElementBase&) = delete;
        COptElementBase& operator=(const COptElementBase&) = delete;

        // Reads every entry, or writes the current values when the profile holds no marker yet.
        void Load(Profile& profile);
        void Save(Profile& profile) const;

        std::string section() const { return "Options/" + groupName; }

        std::string groupName;
        std::vector<COptElInfo> entries;
        // Entries that belong to the group but are never loaded or saved.
        std::vector<COptElInfo> unstoredEntries;

    protected:
        void add(const char* name, int32_t* value) { entries.push_back({name, value, Integer}); }
        void add(const char* name, bool* value) { entries.push_back({name, value, Flag}); }
        void add(const char* name, std::string* value) { entries.push_back({name, value, String}); }
    };
    using COptElInfo = COptElementBase::COptElInfo;

    struct CParentheses : COptElementBase {
        CParentheses();
        int32_t m_nSpace;
    };

    struct CCommas : COptElementBase {
        CCommas();
        int32_t m_nSpace;
        int32_t m_nListComma;
        int32_t m_nListCommaCorrection;
        int32_t m_nStackedWrappedLength;
        int32_t m_nRightMargin; // not stored: every run starts from the default
    };

    struct CAlignment : COptElementBase {
        CAlignment();
        bool m_bRight;
    };

    struct CComments : COptElementBase {
        CComments();
        bool m_bRemoveComments;
        bool m_bDontRemoveHints;
        bool m_bCommentsOnNewLineBefore;
        bool m_bCommentsOnNewLineAfter;
        bool m_bCommentsOnNewLineLikeInInputSQL;
    };

    struct CSelect : COptElementBase {
        CSelect();
        bool m_bAlignColumnsAfterDistinct;
        int32_t m_nColumnListComma;
        int32_t m_nAlignColumnListCorrection;
        int32_t m_nFromListComma;
        int32_t m_nAlignFromListCorrection;
        bool m_bSelectColumnListStyle; // false Stacked, true Wrapped (as the four list styles)
        bool m_bFromClauseStyle;
        bool m_bOrderByClauseStyle;
        int32_t m_nOrderByListComma;
        int32_t m_nAlignOrderByListCorrection;
        bool m_bGroupByClauseStyle;
        int32_t m_nGroupByListComma;
        int32_t m_nAlignGroupByListCorrection;
        int32_t m_nWithListComma;
        int32_t m_nAlignWithListCorrection;
        bool m_bNewLineBeforeAsKeyword;
    };

    struct CInsert : COptElementBase {
        CInsert();
        bool m_bIntoClauseStyle;
        int32_t m_nIntoListComma;
        int32_t m_nIntoListCorrection;
        bool m_bValuesClauseStyle;
        int32_t m_nValuesListComma;
        int32_t m_nValuesListCorrection;
    };

    struct CCapitalisation : COptElementBase {
        CCapitalisation();
        int32_t m_nKeywords;
        int32_t m_nDataTypes;
        int32_t m_nFunctions;
        int32_t m_nStFunctions;
        int32_t m_nBindVars;
        int32_t m_nComments;
        int32_t m_nOther;
    };

    struct CCase : COptElementBase {
        CCase();
        bool m_bCaseWhenThenInSameLine;
        int32_t m_nIdentCaseFromSwitch;
        int32_t m_nIdentThenFromWhen;
    };

    struct CGeneral : COptElementBase {
        CGeneral();
        int32_t m_nLeftMargin;
        bool m_bAutoDetectLeftMargin;
        bool m_bStartWithStartUp;
        int32_t m_nTabSize;
        std::string m_sStr; // marker: present in the profile once the options were stored
        int32_t m_nHkShowZEV;
        int32_t m_nHkFormatClipboard;
    };

    // Sets every value of a set to what its owner starts from before loading.
    using Defaults = std::function<void(COptions&)>;

    // The formatter's defaults; other owners start from these and change what differs.
    static void SetDefaults(COptions& options);

    // Builds the groups and sets the owner's defaults; with a profile, loads every group from it
    // and saves every group back to it on destruction.
    explicit COptions(Profile* profile = nullptr, const Defaults& defaults = &SetDefaults);
    ~COptions();
    COptions(const COptions& other);
    COptions& operator=(const COptions& other);

    // Saves every group now (what destruction does).
    void Save() const;

    // The group named groupName and its entry memberName, stored or not; null when unknown.
    COptElementBase* FindGroup(const std::string& groupName);
    COptElInfo* FindEntry(const std::string& groupName, const std::string& memberName);

    CParentheses parentheses;
    CCommas commas;
    CAlignment alignment;
    CComments comments;
    CSelect select;
    CInsert insert;
    CCapitalisation capitalisation;
    CCase caseExpr;
    CGeneral general;

    // The groups in load and save order.
    std::array<COptElementBase*, 9> groups;

private:
    Profile* m_profile;
};

// Profile text of a value and back, as the store keeps it: integers and flags as decimal text,
// read leniently ("12abc" is 12, "abc" is 0, a flag is 1 when its number is not 0).
std::string FormatStoredValue(const COptions::COptElInfo& entry);
void ParseStoredValue(const COptions::COptElInfo& entry, const std::string& text);
int32_t ParseLeadingInt(const std::string& text);

} // namespace lintaro
