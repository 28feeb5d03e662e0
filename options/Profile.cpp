// The memory profile.
#include "Profile.h"

namespace lintaro {

// The lookup is keyed on both section and name. A name that exists only in another section gives
// nothing.
std::optional<std::string> MemoryProfile::readString(const std::string& section,
                                                     const std::string& name) const {
    auto it = m_values.find({section, name});
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

void MemoryProfile::writeString(const std::string& section, const std::string& name,
                                const std::string& value) {
    // Creates the value, or replaces the one already stored under the same section and name.
    m_values[{section, name}] = value;
}

void MemoryProfile::remove(const std::string& section, const std::string& name) {
    // Removing a value that is not there changes nothing.
    m_values.erase({section, name});
}

} // namespace lintaro
