// Files that a second start of a program hands to the one that runs, as a file manager's "Open
// with" starts it while it runs already.
#pragma once

#include <QFileSystemWatcher>
#include <QString>

#include <functional>

namespace lintaro {

// Each request is a small file in a folder of the user's own beside the single-instance lock
// file of the marker, written whole under another name and renamed into place; the running
// program watches that folder.
class OpenRequests {
public:
    // Watches for requests to the program that holds marker and hands the path of each to open,
    // in the order they came. Requests left over from an earlier run are dropped.
    OpenRequests(const QString& marker, std::function<void(const QString&)> open);

    // Hands path, made absolute from the current folder, to the program that holds marker.
    // False when the request could not be written.
    static bool Send(const QString& marker, const QString& path);

private:
    void take();

    QString m_folder;
    std::function<void(const QString&)> m_open;
    QFileSystemWatcher m_watcher;
};

} // namespace lintaro
