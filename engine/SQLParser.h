// The formatting engine's front door, FormatSql: input text, mode and options in, finished text
// out. CSQLParser is the desktop program's engine object, which keeps the input, the output and
// the options between runs.
#pragma once

#include "TextFunc.h"
#include "Token.h"

#include "options/Options.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lintaro {

enum class FormatMode {
    Format,     // a full re-layout
    Capitalise, // letter case only, the input's own layout kept
};

struct FormattedText {
    std::u16string text;
    // With the left margin detected from the input: the margin found, which the owner of the
    // options keeps as its left margin.
    std::optional<int> detectedLeftMargin;
};

// Formats input: the tokenizer, the analysis and the layout (or, capitalising, the rebuild of
// the input with the letter case changed), then the left margin. workspace, when given, holds the
// tokens afterwards; its memory from an earlier run serves this one.
FormattedText FormatSql(std::u16string_view input, FormatMode mode, const COptions& options,
                        TokenList* workspace = nullptr);

// The left margin applied again to a finished text and its blank lines removed, but for the first
// of each run with blank lines kept: what the desktop program does to the output after each
// command and when its margin changes.
std::u16string FinishOutput(std::u16string text, const COptions& options);

class CSQLParser {
public:
    enum Mode : int { FormatMode = 0, CapitaliseMode = 1 };

    // The options start from the owner's defaults; with a profile they are loaded from it now
    // and saved back to it when the parser is destroyed. The profile must outlive the parser.
    explicit CSQLParser(Profile* profile = nullptr,
                        const COptions::Defaults& defaults = &COptions::SetDefaults);
    CSQLParser(const CSQLParser&) = delete;
    CSQLParser& operator=(const CSQLParser&) = delete;

    // Mode 0 lays the input out anew, mode 1 changes only its letter case; any other mode only
    // detects the left margin when that is asked for. An empty input leaves the output of the
    // previous run in place.
    void Format(int mode);
    // Makes text the output unless it is empty, then applies the left margin to the output and,
    // when asked, removes its blank lines.
    void SetResult(bool removeBlankLines, const std::u16string& text);
    void ClearTokens() { m_tokens.Clear(); }

    void SetInputText(std::u16string text) { m_inputText = std::move(text); }
    const std::u16string& InputText() const { return m_inputText; }
    const std::u16string& OutputText() const { return m_outputText; }
    const std::u16string& NewlineText() const { return m_newlineText; }
    COptions& Options() { return m_options; }
    const COptions& Options() const { return m_options; }
    const std::vector<CBaseToken>& Tokens() const { return m_tokens.Items(); }
    const CTextFunc& TextFunc() const { return m_textFunc; }

private:
    std::u16string m_outputText;
    std::u16string m_inputText;
    std::u16string m_newlineText = u"\n";
    COptions m_options;
    CTextFunc m_textFunc;
    TokenList m_tokens;
};

} // namespace lintaro
