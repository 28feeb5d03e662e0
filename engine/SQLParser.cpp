// The format pipeline.
#include "SQLParser.h"

#include "Analysis.h"
#include "Layout.h"
#include "Tokenizer.h"

#include <stdexcept>

namespace lintaro {

CSQLParser::CSQLParser(Profile* profile, const COptions::Defaults& defaults)
    : m_options(profile, defaults), m_textFunc(&m_options) {
}

CSQLParser::~CSQLParser() { ClearTokens(); }

void CSQLParser::ClearTokens() { m_tokens.Clear(); }

bool CSQLParser::Format(int mode) {
    if (m_inputText.empty())
        return true;
    COptions::CGeneral& general = m_options.general;
    if (general.m_bAutoDetectLeftMargin) {
        std::u16string copy = m_inputText;
        m_textFunc.RemoveBlankLines(copy);
        general.m_nLeftMargin = m_textFunc.DetectLeftMargin(copy);
    }
    if (mode != FormatMode && mode != CapitaliseMode)
        return true;

    ClearTokens();
    Tokenize(m_inputText, m_tokens);
    if (mode == FormatMode) {
        Analyse(m_tokens, true, m_options.capitalisation);
        Layout(m_options, m_tokens.Items()).LayoutTokens(m_outputText);
    } else {
        Analyse(m_tokens, false, m_options.capitalisation);
        Rebuild();
    }
    SetResult(mode == FormatMode, std::u16string());
    return true;
}

// Writes each token back over the input at its own offset: only letter case changes.
void CSQLParser::Rebuild() {
    m_outputText = m_inputText;
    for (const CBaseToken& token : m_tokens.Items()) {
        const size_t at = static_cast<size_t>(token.position.length) - 1;
        if (at + token.text.size() > m_outputText.size())
            throw std::logic_error("token outside the input text");
        m_outputText.replace(at, token.text.size(), token.text);
    }
}

void CSQLParser::SetResult(bool removeBlankLines, const std::u16string& text) {
    if (!text.empty())
        m_outputText = text;
    m_textFunc.FinishText(m_options.general.m_nLeftMargin, removeBlankLines, m_outputText);
}

} // namespace lintaro
