// Helpers of the document's tests.
#include "DocumentTesting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace lintaro::test {

TestFolder::TestFolder() {
    // The constructor throws, so no test goes on with a folder that was never created.
    if (!m_folder.isValid()) throw std::runtime_error("no temporary folder");
}

QString TestFolder::write(const QString& name, const std::string& bytes) const {
    // Nested names such as "colours/mine.cfg" need their parent folders made first.
    QDir().mkpath(QFileInfo(path(name)).absolutePath());
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write a test file");
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path(name);
}

std::string TestFolder::read(const QString& name) const {
    QFile file(path(name));
    // An unopenable file reads as "<missing>", which a comparison then shows instead of an
    // exception.
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll().toStdString();
}

} // namespace lintaro::test
