// The QSettings profile.
#include "SettingsProfile.h"

#include <QStringList>
#include <QVariant>

namespace lintaro {

namespace {

// Joins section and name with "/", e.g. "Options/CGeneral" and "m_sStr" give
// "Options/CGeneral/m_sStr", which QSettings splits into nested groups.
QString Key(const std::string& section, const std::string& name) {
    return QString::fromStdString(section + "/" + name);
}

} // namespace

SettingsProfile::SettingsProfile(const QString& application)
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, application) {}

// The file is read and written in INI format at the caller's path.
SettingsProfile::SettingsProfile(const File& file) : m_settings(file.path, QSettings::IniFormat) {}

std::optional<std::string> SettingsProfile::readString(const std::string& section,
                                                       const std::string& name) const {
    const QString key = Key(section, name);
    // Without this check a missing key would read as an empty string, since value() of an absent
    // key converts to empty text.
    if (!m_settings.contains(key)) return std::nullopt;
    const QVariant value = m_settings.value(key);
    // A hand-edited value with unquoted commas reads as a list: give it back as it was typed.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", ")).toStdString();
    // A value stored as a number converts to its text here.
    return value.toString().toStdString();
}

void SettingsProfile::writeString(const std::string& section, const std::string& name,
                                  const std::string& value) {
    m_settings.setValue(Key(section, name), QString::fromStdString(value));
}

} // namespace lintaro
