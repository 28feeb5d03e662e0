// The document's runs of the engine, and opening and saving it.
#include "LintaroDoc.h"

#include "DocumentView.h"
#include "EngineText.h"
#include "SQLView.h"
#include "platform/TextFile.h"

#include <QFileInfo>

namespace lintaro {

CLintaroDoc::CLintaroDoc(Profile* profile) : m_parser(profile) {}

const std::u16string& CLintaroDoc::Run(FormatMode mode) {
    m_lastMode = mode;
    // The engine keeps its previous output for an empty input; so does the document.
    if (m_parser.InputText().empty()) return m_output;
    m_parser.Format(mode == FormatMode::Format ? CSQLParser::FormatMode
                                               : CSQLParser::CapitaliseMode);
    m_output = m_parser.OutputText();
    return m_output;
}

const std::u16string& CLintaroDoc::FinishOutput(std::u16string text) {
    m_output = lintaro::FinishOutput(std::move(text), m_parser.Options());
    return m_output;
}

QString CLintaroDoc::Title() const {
    return m_pathName.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_pathName).fileName();
}

bool CLintaroDoc::OnOpenDocument(const QString& path) {
    CTextFileRead file(path);
    if (!file.IsOpen()) return false;
    if (QFileInfo(path).size() > 0 && m_view) {
        std::u16string text;
        file.Read(text, u"\r\n");
        m_view->GetView(DocumentView::kInputLabel)->setText(FromEngineText(text));
        m_view->Format();
    }
    file.Close();
    m_pathName = QFileInfo(path).absoluteFilePath();
    m_fileFormat = file.Format();
    return true;
}

bool CLintaroDoc::OnSaveDocument(const QString& path, QString* error) {
    std::u16string text =
        m_view ? ToEngineText(m_view->GetView(DocumentView::kOutputLabel)->text()) : u"";
    if (!text.empty() && text.back() != u'\n') text.push_back(u'\n');
    CTextFileWrite file(path, m_fileFormat);
    file.Write(text);
    file.Close();
    if (file.Failed()) {
        if (error) *error = file.ErrorString();
        return false;
    }
    m_pathName = QFileInfo(path).absoluteFilePath();
    m_fileFormat = file.Format();
    return true;
}

void CLintaroDoc::OnNewDocument() {
    if (m_view)
        for (const char* label : {DocumentView::kInputLabel, DocumentView::kOutputLabel}) {
            CSQLView* editor = m_view->GetView(label);
            editor->selectAll();
            editor->removeSelectedText();
        }
    m_pathName.clear();
    m_fileFormat = {};
}

} // namespace lintaro
