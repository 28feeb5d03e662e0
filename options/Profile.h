// The profile interface that option groups load from and save to, and a memory profile for tests.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace lintaro {

// A store of text values addressed by section and name, like the per-user settings of a program.
// Reading a missing value gives nothing; failures are never reported, as with the settings store.
class Profile {
public:
    virtual ~Profile() = default;
    virtual std::optional<std::string> readString(const std::string& section,
                                                  const std::string& name) const = 0;
    virtual void writeString(const std::string& section, const std::string& name,
                             const std::string& value) = 0;
};

// Keeps values in memory; what tests use in place of the settings store.
class MemoryProfile : public Profile {
public:
    std::optional<std::string> readString(const std::string& section,
                                          const std::string& name) const override;
    void writeString(const std::string& section, const std::string& name,
                     const std::string& value) override;
    void remove(const std::string& section, const std::string& name);

    using Key = std::pair<std::string, std::string>;
    const std::map<Key, std::string>& values() const { return m_values; }

private:
    std::map<Key, std::string> m_values;
};

// Reads through to another profile and drops every write: for callers that must never change
// the stored options (the command-line tool).
class ReadOnlyProfile : public Profile {
public:
    explicit ReadOnlyProfile(const Profile& source) : m_source(source) {}
    std::optional<std::string> readString(const std::string& section,
                                          const std::string& name) const override {
        return m_source.readString(section, name);
    }
    void writeString(const std::string&, const std::string&, const std::string&) override {}

private:
    const Profile& m_source;
};

} // namespace lintaro
