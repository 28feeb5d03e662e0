// Left-margin operations on a whole text: blank lines, margin detection, removal and application.
#pragma once

#include "ScriptLines.h"

#include "options/Options.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lintaro {

// Lines that begin inside a string literal or quoted name belong to it, and SQL*Plus lines are
// copied as they stand: these operations never change, count or remove them. A blank line is
// never counted; inside a block comment it is the comment's own and is kept.
class CTextFunc {
public:
    static constexpr int kMaxLeftMargin = kMaxOptionColumns;

    explicit CTextFunc(const COptions* options) : m_options(options) {}

    // True when text is empty or holds only spaces, tabs, carriage returns and line feeds.
    static bool IsBlank(std::u16string_view text);

    // Drops every line that holds only white space, with the line feed in front of it.
    void RemoveBlankLines(std::u16string& text) const;
    // The least indentation over all lines but blank ones, a tab counting the tab size; 0 when
    // no line counts.
    int DetectLeftMargin(std::u16string_view text) const;
    // The same over a text whose line kinds are known; nothing when no line counts.
    std::optional<int> DetectLeftMargin(std::u16string_view text,
                                        const std::vector<LineKind>& kinds) const;
    // Takes n columns of leading spaces and tabs off every line; a tab that reaches past them
    // leaves the spaces that remain of it. Nothing but spaces and tabs is ever removed.
    void RemoveColumns(std::u16string& text, int n) const;
    // Removes the common indentation and puts margin spaces before every line but the empty one
    // after a final line feed; -1 does nothing.
    void ApplyLeftMargin(int margin, std::u16string& text) const;

    // How the result step of a run finishes a text.
    struct FinishRules {
        bool removeBlankLines = false;
        // With removeBlankLines: the first blank line of each run between two lines of text
        // stays.
        bool keepLoneBlankLines = false;
        // The lines inside block comments lost the input's indentation already: the common
        // indentation is the code's, and they keep their place under the margin. Measured with
        // them, a river's indented first line would pull them left a little more on every run.
        bool commentLinesPlaced = false;
    };

    // ApplyLeftMargin, then RemoveBlankLines when asked: the result step of a run. The text's
    // line kinds may be given when the caller knows them, and its blank lines too.
    void FinishText(int margin, bool removeBlankLines, std::u16string& text) const;
    void FinishText(int margin, const FinishRules& rules, std::u16string& text,
                    const std::vector<LineKind>& kinds,
                    const std::vector<TextLine>* blankLines = nullptr) const;

    // Appends to result what is left of the first n columns of line's indentation (a tab that
    // reaches past them leaves spaces); returns where the rest of line begins.
    size_t CutColumns(std::u16string_view line, int n, std::u16string& result) const;

private:
    // A hand-edited store may hold any tab size; a tab wider than the widest margin, or of
    // negative width, would only turn into billions of spaces or a negative indentation.
    int tabSize() const { return std::clamp(m_options->general.m_nTabSize, 0, kMaxLeftMargin); }
    void removeBlankLines(std::u16string& text, const std::vector<LineKind>& kinds,
                          const std::vector<TextLine>& blankLines, bool keepLoneBlankLines) const;
    std::optional<int> detectLeftMargin(std::u16string_view text, const std::vector<LineKind>& kinds,
                                        bool codeOnly = false) const;
    void removeColumns(std::u16string& text, int n, const std::vector<LineKind>& kinds) const;
    // Whether the text changed.
    bool applyLeftMargin(int margin, std::u16string& text, const std::vector<LineKind>& kinds,
                         bool commentLinesPlaced = false) const;

    const COptions* m_options;
};

} // namespace lintaro
