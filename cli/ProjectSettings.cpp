// Project files found from each input's folder upwards, each read once a run.
#include "ProjectSettings.h"

#include "Settings.h"

#include "platform/PathText.h"

#include <system_error>

namespace lintaro {

namespace fs = std::filesystem;

// With fixed options, every input gets the same Resolved and --set is applied to it once here;
// otherwise ForFolder resolves each folder lazily.
ProjectSettings::ProjectSettings(std::optional<Resolved> fixed,
                                 std::vector<std::string> assignments)
    : m_assignments(std::move(assignments)) {
    if (!fixed) return;
    m_fixed = std::make_unique<Resolved>(std::move(*fixed));
    applyAssignments(*m_fixed);
}

void ProjectSettings::applyAssignments(Resolved& resolved) const {
    // Without any --set the source text is left as it is, with no ", then --set" after it.
    if (m_assignments.empty()) return;
    for (const std::string& assignment : m_assignments)
        ApplyAssignment(assignment, resolved.options);
    resolved.source += ", then --set";
}

// Walks up from folder and memoizes every folder it passes, so later inputs in the same tree stop
// at the first folder already known.
std::optional<std::string> ProjectSettings::projectFileOf(const fs::path& folder) {
    if (const auto known = m_folders.find(folder); known != m_folders.end()) return known->second;
    std::optional<std::string> found;
    const fs::path candidate = folder / kProjectFileName;
    // A file there that cannot even be looked at still counts: reading it says why it fails.
    std::error_code error;
    const fs::file_status status = fs::status(candidate, error);
    // A status error other than not_found still counts as a file here; a directory named like the
    // project file does not.
    const bool there =
        error ? status.type() != fs::file_type::not_found : !fs::is_directory(status);
    if (there)
        found = TextOf(candidate);
    else if (folder != folder.root_path() && !folder.empty())
        found = projectFileOf(folder.parent_path());
    // A result of none is cached too, so a tree without a project file is searched only once.
    m_folders.emplace(folder, found);
    return found;
}

std::unique_ptr<ProjectSettings::Resolved>
ProjectSettings::load(const std::string& projectFile, std::vector<std::string>& messages) {
    auto resolved = std::make_unique<Resolved>();
    resolved->source = projectFile;
    if (const std::string error = LoadSettingsFile(projectFile, resolved->options, messages);
        !error.empty()) {
        messages.push_back(projectFile + ": " + error);
        // The caller stores this null, so the file's messages come once and every input under it
        // gets null.
        return nullptr;
    }
    return resolved;
}

const ProjectSettings::Resolved* ProjectSettings::ForFolder(const fs::path& folder,
                                                            std::vector<std::string>& messages) {
    if (m_fixed) return m_fixed.get();
    if (const std::optional<std::string> projectFile = projectFileOf(folder)) {
        auto known = m_projectFiles.find(*projectFile);
        if (known == m_projectFiles.end()) {
            std::unique_ptr<Resolved> loaded = load(*projectFile, messages);
            if (loaded) applyAssignments(*loaded);
            known = m_projectFiles.emplace(*projectFile, std::move(loaded)).first;
        }
        return known->second.get();
    }
    // The store is read only when an input has no project file above it, and then once for the
    // whole run.
    if (!m_store) {
        m_store = std::make_unique<Resolved>();
        m_store->source = LoadStore(m_store->options)
                              ? "the per-user store " + StorePath()
                              : "the built-in defaults: no .lintaro above, no per-user store";
        applyAssignments(*m_store);
    }
    return m_store.get();
}

} // namespace lintaro
