// The formatting engine: holds the input and output text, the tokens of the last run and the
// options, and runs the pipeline tokenizer → analysis → layout or rebuild → left margin.
#pragma once

#include "ScriptLines.h"
#include "TextFunc.h"
#include "Token.h"
#include "WordTables.h"

#include "options/Options.h"

#include <optional>
#include <string>
#include <vector>

namespace lintaro {

class CSQLParser {
public:
    using CRecoWord = lintaro::CRecoWord;

    enum Mode : int { FormatMode = 0, CapitaliseMode = 1 };

    // The options start from the owner's defaults; with a profile they are loaded from it now
    // and saved back to it when the parser is destroyed. The profile must outlive the parser.
    explicit CSQLParser(Profile* profile = nullptr,
                        const COptions::Defaults& defaults = &COptions::SetDefaults);
    virtual ~CSQLParser();
    CSQLParser(const CSQLParser&) = delete;
    CSQLParser& operator=(const CSQLParser&) = delete;

    // Mode 0 lays the input out anew, mode 1 changes only its letter case. Always true; an
    // empty input leaves the output of the previous run in place.
    bool Format(int mode);
    // Makes text the output unless it is empty, then applies the left margin to the output and,
    // when asked, removes its blank lines.
    void SetResult(bool removeBlankLines, const std::u16string& text);
    void ClearTokens();

    void SetInputText(std::u16string text) { m_inputText = std::move(text); }
    const std::u16string& InputText() const { return m_inputText; }
    const std::u16string& OutputText() const { return m_outputText; }
    const std::u16string& NewlineText() const { return m_newlineText; }
    COptions& Options() { return m_options; }
    const COptions& Options() const { return m_options; }
    const std::vector<CBaseToken>& Tokens() const { return m_tokens.Items(); }
    const CTextFunc& TextFunc() const { return m_textFunc; }

private:
    std::vector<LineKind> LayOutScript(const std::vector<LineKind>& kinds,
                                       const std::vector<TextLine>& sqlPlusLines,
                                       const std::vector<bool>& betweenStatements,
                                       int inputIndentation);
    std::optional<std::vector<TextLine>> JoinStrayCommandLines(std::vector<LineKind>& kinds);
    void Rebuild();

    std::u16string m_outputText;
    std::u16string m_inputText;
    std::u16string m_newlineText = u"\n";
    COptions m_options;
    CTextFunc m_textFunc;
    TokenList m_tokens;
};

} // namespace lintaro
