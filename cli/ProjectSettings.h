// The options that apply to each input of a run: from the nearest .lintaro project file above it,
// else from the per-user store; or, with --defaults or --settings, the same for every input. Each
// --set applies last.
#pragma once

#include "options/Options.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lintaro {

inline constexpr std::string_view kProjectFileName = ".lintaro";

class ProjectSettings {
public:
    struct Resolved {
        COptions options;
        std::string source; // where they come from, e.g. "/home/ann/sql/.lintaro"
    };

    // fixed: the options of every input, with their source, when project files do not count;
    // assignments: each --set, already checked.
    ProjectSettings(std::optional<Resolved> fixed, std::vector<std::string> assignments);

    // The options of an input in folder (absolute and lexically normal). A project file read for
    // the first time adds a line to messages for each of its lines that cannot be used, or one line
    // when it cannot be read at all: the inputs it applies to then get no options (null).
    const Resolved* ForFolder(const std::filesystem::path& folder,
                              std::vector<std::string>& messages);

private:
    std::unique_ptr<Resolved> load(const std::string& projectFile,
                                   std::vector<std::string>& messages);
    void applyAssignments(Resolved& resolved) const;
    std::optional<std::string> projectFileOf(const std::filesystem::path& folder);

    std::vector<std::string> m_assignments;
    std::unique_ptr<Resolved> m_fixed;
    std::unique_ptr<Resolved> m_store; // loaded when an input without a project file comes
    std::map<std::string, std::unique_ptr<Resolved>> m_projectFiles;       // null: unreadable
    std::map<std::filesystem::path, std::optional<std::string>> m_folders; // its project file
};

} // namespace lintaro
