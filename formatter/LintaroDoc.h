// The formatter's document: the engine with its options, the file's name, and opening and saving.
#pragma once

#include "engine/SQLParser.h"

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
    // file cannot be opened; then nothing changes. Otherwise the document takes its name.
    bool OnOpenDocument(const QString& path);
    // Writes the text of "SQL Output" to the file. False, with the system's reason in error, when
    // the file could not be written; then the document keeps its name.
    bool OnSaveDocument(const QString& path, QString* error = nullptr);
    // Empties both tabs (an undoable edit) and forgets the file's name.
    void OnNewDocument();

    const QString& PathName() const { return m_pathName; }
    // The file's name without its folder, or "Untitled".
    QString Title() const;

private:
    CSQLParser m_parser;
    CLintaroView* m_view = nullptr;
    QString m_pathName;
};

} // namespace lintaro
