// The formatter's per-user settings store, the same one its options live in.
#pragma once

#include "platform/SettingsProfile.h"

#include <QSettings>

namespace lintaro {

inline constexpr char kApplicationName[] = "Lintaro";

class ApplicationSettings : public QSettings {
public:
    ApplicationSettings() : QSettings(SettingsProfile::kOrganisation, kApplicationName) {}
};

} // namespace lintaro
