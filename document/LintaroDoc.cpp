// The document's runs of the engine, and opening and saving it.
#include "LintaroDoc.h"

#include "DocumentView.h"
#include "EngineText.h"
#include "FormatRunner.h"
#include "SQLView.h"
#include "platform/TextFile.h"

#include <QFileInfo>

namespace lintaro {

CLintaroDoc::CLintaroDoc(Profile* profile)
    : m_parser(profile), m_runner(std::make_unique<FormatRunner>()) {}

CLintaroDoc::~CLintaroDoc() = default;

const std::u16string& CLintaroDoc::Run(FormatMode mode) {
    // Set before the empty check, so LastMode follows the command even when nothing is formatted.
    m_lastMode = mode;
    // The engine keeps its previous output for an empty input; so does the document.
    if (m_parser.InputText().empty()) return m_output;
    // The document's mode is mapped onto the engine's pair of modes; anything other than Format
    // capitalises.
    m_parser.Format(mode == FormatMode::Format ? CSQLParser::FormatMode
                                               : CSQLParser::CapitaliseMode);
    // Copied out so the output outlives the engine's next run and can be handed back by reference.
    m_output = m_parser.OutputText();
    return m_output;
}

void CLintaroDoc::Request(FormatMode mode, Completion done) {
    m_lastMode = mode;
    // Kept so that OptionsChanged can repeat this request with the same completion.
    m_lastDone = done;
    // An input of exactly kLargeInput code units still runs here, on the GUI thread.
    if (m_parser.InputText().size() <= kLargeInput) {
        // Cancelled first, so that a larger request still going cannot hand back its older result
        // after this one.
        m_runner->Cancel();
        done(Run(mode));
        return;
    }
    // The run takes copies: the options may change and the next command may set a new input
    // before it is done.
    m_runner->Start(m_parser.InputText(), mode, m_parser.Options(),
                    [this, done = std::move(done)](FormattedText result) {
                        // The run worked on a copy of the options, so a left margin it reports is
                        // written into the engine's own options here, on the GUI thread; otherwise
                        // it would be lost with the copy.
                        if (result.detectedLeftMargin)
                            m_parser.Options().general.m_nLeftMargin = *result.detectedLeftMargin;
                        m_output = std::move(result.text);
                        done(m_output);
                    });
}

void CLintaroDoc::OptionsChanged() {
    // Only while a result is still to come; a finished request is not run again. The request reads
    // the engine's current input, not the copy the pending one took.
    if (m_runner->Busy()) Request(m_lastMode, m_lastDone);
}

void CLintaroDoc::CancelRequests() {
    m_runner->Cancel();
}

void CLintaroDoc::WaitForRequests() {
    m_runner->Wait();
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
    // An empty file, or a document without a view, leaves both tabs as they were, yet the name and
    // form below are still taken.
    if (QFileInfo(path).size() > 0 && m_view) {
        std::u16string text;
        // The file's lines come back joined by CR LF, whatever line ends the file itself uses.
        file.Read(text, u"\r\n");
        m_view->GetView(DocumentView::kInputLabel)->setText(FromEngineText(text));
        m_view->Format();
    }
    file.Close();
    m_pathName = QFileInfo(path).absoluteFilePath();
    // Taken from the file so that a later save writes back in the same form.
    m_fileFormat = file.Format();
    return true;
}

bool CLintaroDoc::OnSaveDocument(const QString& path, QString* error) {
    std::u16string text =
        m_view ? ToEngineText(m_view->GetView(DocumentView::kOutputLabel)->text()) : u"";
    // Ends the last line; an empty output stays an empty file.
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
    // A request still going would otherwise fill the output tab after it has been emptied.
    CancelRequests();
    if (m_view)
        for (const char* label : {DocumentView::kInputLabel, DocumentView::kOutputLabel}) {
            CSQLView* editor = m_view->GetView(label);
            // Select and remove rather than a plain clear, so each tab's emptying is an edit of
            // its own that undo can take back.
            editor->selectAll();
            editor->removeSelectedText();
        }
    m_pathName.clear();
    m_fileFormat = {};
}

} // namespace lintaro
