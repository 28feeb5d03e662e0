// The formatter's document: the engine with its options, the runs of the engine that every
// command goes through, the file's name, and opening and saving.
#pragma once

#include "engine/SQLParser.h"
#include "platform/TextCodec.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>

namespace lintaro {

class DocumentView;
class FormatRunner;
class Profile;

class CLintaroDoc {
public:
    // The engine loads the stored options from profile now and saves them back when the
    // document ends; profile must outlive the document.
    explicit CLintaroDoc(Profile* profile);
    ~CLintaroDoc();

    // Inputs longer than this, in UTF-16 code units (a megabyte of SQL), are formatted on a
    // thread of their own: such a run takes long enough to be seen.
    static constexpr size_t kLargeInput = 1024 * 1024;

    CSQLParser& Parser() { return m_parser; }
    // The view that shows the document; null while there is none.
    DocumentView* View() const { return m_view; }
    void SetView(DocumentView* view) { m_view = view; }

    // Formats the engine's input in mode, which becomes the last mode, and returns the result,
    // which the document keeps as its output. An empty input leaves the output as it was.
    const std::u16string& Run(FormatMode mode);
    // The mode of the last run, Format before any: what option changes run again.
    FormatMode LastMode() const { return m_lastMode; }

    // What Request hands the output to: the result, or for an empty input the output as it was.
    using Completion = std::function<void(const std::u16string& output)>;
    // Run in mode as a command of the window: done gets the output before Request returns, or
    // for an input above kLargeInput later from the event loop, while the window goes on. A new
    // request replaces one that has not finished, whose done is then never called.
    void Request(FormatMode mode, Completion done);
    // The options were changed: a request that has not finished yet runs again with them.
    void OptionsChanged();
    // Forgets the request that has not finished, or waits until it has.
    void CancelRequests();
    void WaitForRequests();
    // Tells when a request is being worked on off the GUI thread.
    FormatRunner& Runner() { return *m_runner; }
    // The after-step of the main window's commands: text, what "SQL Output" holds, with the left
    // margin applied again and its blank lines removed. The document keeps the result as its
    // output, which a run without input to format gives back.
    const std::u16string& FinishOutput(std::u16string text);

    // Reads the file into "SQL Input" with its lines joined by CR LF and formats it, so that the
    // formatted text comes to the front. A file of no bytes changes neither tab. False when the
    // file cannot be opened; then nothing changes. Otherwise the document takes its name and
    // its form.
    bool OnOpenDocument(const QString& path);
    // Writes the text of "SQL Output" to the file in the document's form, its last line ended
    // too, and replaces the file as a whole. False, with the system's reason in error, when the
    // file could not be written; then the document keeps its name and the file stays as it was.
    bool OnSaveDocument(const QString& path, QString* error = nullptr);
    // Empties both tabs (an undoable edit) and forgets the file's name and form.
    void OnNewDocument();

    const QString& PathName() const { return m_pathName; }
    // The file's name without its folder, or "Untitled".
    QString Title() const;
    // How saving writes: the encoding, byte-order mark and line ends of the file last opened or
    // saved; a new document's are UTF-8 without a mark and line feeds.
    const TextFileFormat& FileFormat() const { return m_fileFormat; }

private:
    CSQLParser m_parser;
    FormatMode m_lastMode = FormatMode::Format;
    std::unique_ptr<FormatRunner> m_runner;
    Completion m_lastDone; // of the last request, for running it again
    std::u16string m_output;
    DocumentView* m_view = nullptr;
    QString m_pathName;
    TextFileFormat m_fileFormat;
};

} // namespace lintaro
