// The per-user store on Windows: the desktop formatter's registry key.
#include "UserStore.h"

#include "RegistryProfile.h"

namespace lintaro {

std::unique_ptr<Profile> ReadUserStore(const std::string& application) {
    auto store = std::make_unique<RegistryProfile>(application);
    if (!store->exists()) return nullptr;
    return store;
}

std::string UserStoreName(const std::string& application) {
    return RegistryProfile::KeyName(application);
}

} // namespace lintaro
