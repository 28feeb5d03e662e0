// A position in a text, advanced character by character over what is read or written.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace lintaro {

struct TextPosition {
    int32_t column = 0;       // characters since the last line feed: 0-based column of the next one
    int32_t line = 1;         // number of the current line
    int32_t widestColumn = 0; // largest column reached so far
    int32_t lastLine = 0;     // largest line reached so far
    int32_t length = 0;       // characters passed in all

    void advance(char16_t c) {
        ++length;
        ++column;
        if (c == u'\n') {
            ++line;
            column = 0;
        }
        widestColumn = std::max(widestColumn, column);
        lastLine = std::max(lastLine, line);
    }

    // The same as advancing over count characters that hold no line feed (back over them for a
    // negative count).
    void advanceColumns(int32_t count) {
        length += count;
        column += count;
        widestColumn = std::max(widestColumn, column);
    }

    // The same as advancing over a line feed and then indent characters that hold none.
    void advanceLine(int32_t indent) {
        length += indent + 1;
        ++line;
        column = indent;
        widestColumn = std::max(widestColumn, indent);
        lastLine = std::max(lastLine, line);
    }

    // The same as advancing over each character of text, without a branch per character.
    void advance(std::u16string_view text) {
        if (text.empty())
            return;
        length += static_cast<int32_t>(text.size());
        size_t lineStart = 0;
        for (size_t lf = text.find(u'\n'); lf != std::u16string_view::npos;
             lf = text.find(u'\n', lineStart)) {
            widestColumn = std::max(widestColumn, column + static_cast<int32_t>(lf - lineStart));
            ++line;
            column = 0;
            lineStart = lf + 1;
        }
        column += static_cast<int32_t>(text.size() - lineStart);
        widestColumn = std::max(widestColumn, column);
        lastLine = std::max(lastLine, line);
    }
};

} // namespace lintaro
