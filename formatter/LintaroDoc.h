// The formatter's document: the engine with its options, the file's name, and opening and saving.
#pragma once

#include "engine/SQLParser.h"
#include "platform/TextCodec.h"

#include <QString>

namespace lintaro {

class CLintaroView;
class Profile;

class CLintaroDoc {
public:
    // The engine loads the stored options from profile now and saves them back when the
    // document ends; profile must outlive the document.
    explicit CLintaroDoc(Profile* profile);

    CSQLParser& Parser() { return m_parser; }
    CLintaroView* View() const { return m_view; }
    void SetView(CLintaroView* view) { m_view = view; }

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
    CLintaroView* m_view = nullptr;
    QString m_pathName;
    TextFileFormat m_fileFormat;
};

} // namespace lintaro
