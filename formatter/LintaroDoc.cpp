// Opening and saving the document.
#include "LintaroDoc.h"

#include "EngineText.h"
#include "LintaroView.h"
#include "SQLView.h"
#include "platform/TextFile.h"

#include <QFileInfo>

namespace lintaro {

CLintaroDoc::CLintaroDoc(Profile* profile) : m_parser(profile) {}

QString CLintaroDoc::Title() const {
    return m_pathName.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_pathName).fileName();
}

bool CLintaroDoc::OnOpenDocument(const QString& path) {
    CTextFileRead file(path);
    if (!file.IsOpen()) return false;
    // A zero-byte file, or a document without a view, leaves both editors as they are, yet the
    // document still takes the file's name and form below.
    if (QFileInfo(path).size() > 0 && m_view) {
        std::u16string text;
        file.Read(text, u"\r\n");
        m_view->GetView(CLintaroView::kInputLabel)->setText(FromEngineText(text));
        m_view->Format();
    }
    file.Close();
    m_pathName = QFileInfo(path).absoluteFilePath();
    // The form is whatever the reader found in the file, so a later save writes it back the same
    // way.
    m_fileFormat = file.Format();
    return true;
}

bool CLintaroDoc::OnSaveDocument(const QString& path, QString* error) {
    // Without a view, the text written is empty and the file ends up with no bytes.
    std::u16string text =
        m_view ? ToEngineText(m_view->GetView(CLintaroView::kOutputLabel)->text()) : u"";
    // For example, "select 1" is written as "select 1\n"; an empty text gets no line end added.
    if (!text.empty() && text.back() != u'\n') text.push_back(u'\n');
    CTextFileWrite file(path, m_fileFormat);
    file.Write(text);
    file.Close();
    // On failure the name and the form are left untouched.
    if (file.Failed()) {
        if (error) *error = file.ErrorString();
        return false;
    }
    m_pathName = QFileInfo(path).absoluteFilePath();
    // The form the writer reports is kept, since it can differ from the one it was asked for.
    m_fileFormat = file.Format();
    return true;
}

void CLintaroDoc::OnNewDocument() {
    if (m_view)
        for (const char* label : {CLintaroView::kInputLabel, CLintaroView::kOutputLabel}) {
            CSQLView* editor = m_view->GetView(label);
            editor->selectAll();
            editor->removeSelectedText();
        }
    m_pathName.clear();
    // A default form is used for the next save of a new document.
    m_fileFormat = {};
}

} // namespace lintaro
