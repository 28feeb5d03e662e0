// Helpers of the document's tests and of the formatter's on top of them: files in a folder of the
// test's own, and texts printed as texts when a check fails.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>
#include <string>

namespace lintaro::test {

// A folder that goes with the test, with files written and read as bytes.
class TestFolder {
public:
    TestFolder();
    QString root() const { return m_folder.path(); }
    QString path(const QString& name) const { return m_folder.filePath(name); }
    // Writes the file, making the folders it needs.
    QString write(const QString& name, const std::string& bytes) const;
    std::string read(const QString& name) const;

private:
    QTemporaryDir m_folder;
};

} // namespace lintaro::test

// Test failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '{' << texts.join(QLatin1String(", ")).toStdString() << '}';
}
