// The profile on the Windows registry, where the desktop programs keep their settings there.
#pragma once

#include "options/Profile.h"

#include <string>

namespace lintaro {

// The key HKEY_CURRENT_USER\Software\Trelvor Software\<application>, laid out as the desktop
// programs' settings store (QSettings) lays it out on Windows: the section "Options/CGeneral" is
// the key Options\CGeneral below it, and each name a value there, written as text (REG_SZ). A
// value that a hand or another program stored as a number or a list of texts reads as that store
// reads it. Failures are not reported, as the profile interface promises.
class RegistryProfile : public Profile {
public:
    static constexpr const char* kOrganisation = "Trelvor Software";

    explicit RegistryProfile(const std::string& application);

    // The full name of the application's key, e.g.
    // "HKEY_CURRENT_USER\Software\Trelvor Software\Lintaro".
    static std::string KeyName(const std::string& application);

    // Whether the application's key is there: whether anything was ever stored.
    bool exists() const;

    std::optional<std::string> readString(const std::string& section,
                                          const std::string& name) const override;
    void writeString(const std::string& section, const std::string& name,
                     const std::string& value) override;

private:
    std::wstring subkey(const std::string& section) const;

    std::wstring m_key; // below HKEY_CURRENT_USER
};

} // namespace lintaro
