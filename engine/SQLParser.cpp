// The format pipeline.
#include "SQLParser.h"

#include "Analysis.h"
#include "Layout.h"
#include "ScriptLines.h"
#include "Tokenizer.h"

#include <algorithm>
#include <stdexcept>

namespace lintaro {

CSQLParser::CSQLParser(Profile* profile, const COptions::Defaults& defaults)
    : m_options(profile, defaults), m_textFunc(&m_options) {}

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

    // SQL*Plus lines are set aside: the tokens come from the text with those lines blanked, at
    // the same positions, and the lines go back into the result unchanged.
    ClearTokens();
    const std::vector<LineKind> kinds = ClassifyLines(m_inputText);
    const bool anySqlPlus = std::ranges::find(kinds, LineKind::SqlPlus) != kinds.end();
    Tokenize(anySqlPlus ? BlankSqlPlusLines(m_inputText, kinds) : m_inputText, m_tokens);

    if (mode == FormatMode) {
        Analyse(m_tokens, true, m_options.capitalisation);
        const std::vector<LineKind> outputKinds = LayOutScript(kinds);
        m_textFunc.FinishText(general.m_nLeftMargin, true, m_outputText, outputKinds);
    } else {
        Analyse(m_tokens, false, m_options.capitalisation);
        Rebuild();
        m_textFunc.FinishText(general.m_nLeftMargin, false, m_outputText, kinds);
    }
    return true;
}

// Lays out the statements between SQL*Plus lines one by one, each as if the script began there,
// and puts the SQL*Plus lines back between them. Returns the kind of each output line.
std::vector<LineKind> CSQLParser::LayOutScript(const std::vector<LineKind>& kinds) {
    m_outputText.clear();
    std::vector<LineKind> outputKinds;
    const std::vector<CBaseToken>& tokens = m_tokens.Items();
    size_t nextToken = 0;

    // Each statement and each SQL*Plus line begins a line of the output.
    auto startLine = [&](LineKind kind) {
        if (!outputKinds.empty())
            m_outputText += u'\n';
        outputKinds.push_back(kind);
    };
    auto layOutUpTo = [&](size_t endLine) {
        // The statements of the tokens that begin before the 0-based line endLine.
        size_t end = nextToken;
        while (end < tokens.size() && static_cast<size_t>(tokens[end].position.line - 1) < endLine)
            ++end;
        if (end == nextToken)
            return;
        startLine(LineKind::Code);
        Layout(m_options, std::span(tokens).subspan(nextToken, end - nextToken))
            .LayoutTokens(m_outputText, &outputKinds);
        nextToken = end;
    };

    std::u16string_view input = m_inputText;
    size_t lineStart = 0;
    const size_t lines = std::ranges::find(kinds, LineKind::SqlPlus) == kinds.end() ? 0 : kinds.size();
    for (size_t line = 0; line < lines; ++line) {
        const size_t lineEnd = std::min(input.find(u'\n', lineStart), input.size());
        if (kinds[line] == LineKind::SqlPlus) {
            layOutUpTo(line);
            startLine(LineKind::SqlPlus);
            m_outputText += input.substr(lineStart, lineEnd - lineStart);
        }
        lineStart = lineEnd + 1;
    }
    layOutUpTo(kinds.size());
    return outputKinds;
}

// Writes each token back over the input at its own offset: only letter case changes.
void CSQLParser::Rebuild() {
    m_outputText = m_inputText;
    for (const CBaseToken& token : m_tokens.Items()) {
        const size_t at = static_cast<size_t>(token.position.length) - 1;
        if (at + token.text.size() > m_outputText.size())
            throw std::logic_error("token outside the input text");
        std::char_traits<char16_t>::copy(m_outputText.data() + at, token.text.data(),
                                         token.text.size());
    }
}

void CSQLParser::SetResult(bool removeBlankLines, const std::u16string& text) {
    if (!text.empty())
        m_outputText = text;
    m_textFunc.FinishText(m_options.general.m_nLeftMargin, removeBlankLines, m_outputText);
}

} // namespace lintaro
