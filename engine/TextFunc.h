// Left-margin operations on a whole text: blank lines, margin detection, removal and application.
#pragma once

#include "options/Options.h"

#include <string>
#include <string_view>
#include <vector>

namespace lintaro {

// A line that begins inside a string literal or quoted name belongs to that token: these
// operations never change it, count it or remove it.
class CTextFunc {
public:
    static constexpr int kMaxLeftMargin = 1000;

    explicit CTextFunc(const COptions* options) : m_options(options) {}
    virtual ~CTextFunc() = default;

    // True when text is empty or holds only spaces, tabs, carriage returns and line feeds.
    static bool IsBlank(std::u16string_view text);

    // Drops every line that holds only white space, with the line feed in front of it.
    void RemoveBlankLines(std::u16string& text) const;
    // The least indentation over all lines, a tab counting the tab size.
    int DetectLeftMargin(std::u16string_view text) const;
    // Takes n columns of leading spaces and tabs off every line; a tab that reaches past them
    // leaves the spaces that remain of it. Nothing but spaces and tabs is ever removed.
    void RemoveColumns(std::u16string& text, int n) const;
    // Removes the common indentation and puts margin spaces before every line; -1 does nothing.
    void ApplyLeftMargin(int margin, std::u16string& text) const;

    // ApplyLeftMargin, then RemoveBlankLines when asked: the result step of a run.
    void FinishText(int margin, bool removeBlankLines, std::u16string& text) const;

    // For each line of text, whether it begins inside a string literal or quoted name.
    static std::vector<bool> LiteralLines(std::u16string_view text);

private:
    int tabSize() const { return m_options->general.m_nTabSize; }
    void removeBlankLines(std::u16string& text, const std::vector<bool>& literal) const;
    int detectLeftMargin(std::u16string_view text, const std::vector<bool>& literal) const;
    void removeColumns(std::u16string& text, int n, const std::vector<bool>& literal) const;
    void applyLeftMargin(int margin, std::u16string& text, const std::vector<bool>& literal) const;

    const COptions* m_options;
};

} // namespace lintaro
