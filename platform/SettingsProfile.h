// The profile on QSettings: a program's per-user settings store, or a settings file in its format.
#pragma once

#include "options/Profile.h"

#include <QSettings>
#include <QString>

namespace lintaro {

// Keys are the section and the name joined by "/", so the option sections "Options/<group>" show
// in the file as the group [Options] with keys such as CGeneral\m_sStr. Values are written as
// text; failures are not reported, as the profile interface promises.
class SettingsProfile : public Profile {
public:
    static constexpr const char* kOrganisation = "Trelvor Software";

    // A settings file at a path of the caller's choice.
    struct File {
        QString path;
    };

    // The per-user store of the application, e.g. "Lintaro": on Linux
    // $XDG_CONFIG_HOME/Trelvor Software/Lintaro.conf.
    explicit SettingsProfile(const QString& application);
    explicit SettingsProfile(const File& file);

    std::optional<std::string> readString(const std::string& section,
                                          const std::string& name) const override;
    void writeString(const std::string& section, const std::string& name,
                     const std::string& value) override;

    // Writes what was changed to the file now rather than later.
    void sync() { m_settings.sync(); }

    // The file that holds the values, and whether reading it went well.
    QString fileName() const { return m_settings.fileName(); }
    QSettings::Status status() const { return m_settings.status(); }

private:
    QSettings m_settings;
};

} // namespace lintaro
