// The per-user store on Linux: the INI file that QSettings writes for the desktop programs.
#include "UserStore.h"

#include "FileBytes.h"
#include "options/IniProfile.h"

namespace lintaro {

std::unique_ptr<Profile> ReadUserStore(const std::string& application) {
    std::string bytes;
    if (!ReadFileBytes(IniProfile::StorePath(application), bytes).ok) return nullptr;
    return std::make_unique<IniProfile>(IniProfile::FromText(bytes));
}

std::string UserStoreName(const std::string& application) {
    return IniProfile::StorePath(application);
}

} // namespace lintaro
