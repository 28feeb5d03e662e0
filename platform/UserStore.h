// The per-user store the desktop formatter keeps its options in, read without Qt: the
// command-line tool formats with those options and never changes them.
#pragma once

#include "options/Profile.h"

#include <memory>
#include <string>

namespace lintaro {

// The store of application (e.g. "Lintaro") of "Trelvor Software", read only; null when the
// application has none yet. Values that cannot be read read as missing.
std::unique_ptr<Profile> ReadUserStore(const std::string& application);

// The store as messages name it: on Linux its file, e.g. ~/.config/Trelvor Software/Lintaro.conf;
// on Windows its registry key, HKEY_CURRENT_USER\Software\Trelvor Software\Lintaro.
std::string UserStoreName(const std::string& application);

} // namespace lintaro
