// A read-only profile over a settings file in the per-user store's INI format, without Qt.
#pragma once

#include "Profile.h"

#include <map>
#include <optional>
#include <string>

namespace lintaro {

// Reads what the programs' settings store writes: sections such as [Options] with keys such as
// CGeneral\m_sStr (the key "Options/CGeneral/m_sStr"), values as text, quoted and escaped where
// the store quotes and escapes them. Writing does nothing: the command-line tool only reads.
class IniProfile : public Profile {
public:
    // Parses text, a whole file's UTF-8 content.
    static IniProfile FromText(std::string_view text);

    // The per-user store file of an application of "Trelvor Software", e.g.
    // $XDG_CONFIG_HOME/Trelvor Software/Lintaro.conf, else under $HOME/.config.
    static std::string StorePath(const std::string& application);

    std::optional<std::string> readString(const std::string& section,
                                          const std::string& name) const override;
    void writeString(const std::string&, const std::string&, const std::string&) override {}

private:
    std::map<std::string, std::string> m_values; // by full key, "Options/CGeneral/m_sStr"
};

} // namespace lintaro
