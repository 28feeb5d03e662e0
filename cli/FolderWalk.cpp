// Walking a folder for its SQL files, in name order.
#include "FolderWalk.h"

#include "platform/PathText.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace lintaro {

namespace fs = std::filesystem;

namespace {

// Only ASCII A to Z are lowered; every other byte, UTF-8 included, stays as it is, so endings
// compare case-blind for ASCII letters only.
std::string Lowercase(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return lower;
}

struct Entry {
    std::string name;
    bool folder;
};

// Walks depth first, recursing through folder() and appending to the caller's vectors, which it
// holds by reference.
class Walk {
public:
    Walk(const SqlFileNames& names, IgnoreFiles& ignoreFiles, std::vector<std::string>& files,
         std::vector<std::string>& problems)
        : m_names(names), m_ignoreFiles(ignoreFiles), m_files(files), m_problems(problems) {}

    // named: the folder as the files are to be named; absolute: the same, absolute and normal.
    void folder(const fs::path& named, const fs::path& absolute) {
        std::error_code error;
        fs::directory_iterator entries(absolute, error);
        if (error) return m_problems.push_back(TextOf(named) + ": " + error.message());
        std::vector<Entry> found;
        // symlink_status keeps links from being followed: a link is neither folder nor regular
        // file here, so it is dropped.
        for (; entries != fs::directory_iterator(); entries.increment(error)) {
            const fs::file_status status = entries->symlink_status(error);
            if (error) break;
            if (fs::is_directory(status) || fs::is_regular_file(status))
                found.push_back({TextOf(entries->path().filename()), fs::is_directory(status)});
        }
        // An error partway through the listing drops the entries found so far and reports the
        // folder once.
        if (error) return m_problems.push_back(TextOf(named) + ": " + error.message());
        std::ranges::sort(found, {}, &Entry::name);
        for (const Entry& entry : found) {
            // Only folders starting with a dot are skipped; a hidden file with an SQL ending is
            // kept.
            if (entry.folder ? entry.name.starts_with('.') : !m_names.Matches(entry.name)) continue;
            const fs::path path = absolute / PathOf(entry.name);
            const IgnoreFiles::Decision decision = m_ignoreFiles.DecideEntry(path, entry.folder);
            // A problem is reported but does not by itself drop the entry; only ignored does.
            if (!decision.problem.empty()) m_problems.push_back(decision.problem);
            if (decision.ignored) continue;
            // Normalising drops "./" parts, so "./src" with "x.sql" is named "src/x.sql".
            const fs::path name = (named / PathOf(entry.name)).lexically_normal();
            if (entry.folder)
                folder(name, path);
            else
                m_files.push_back(TextOf(name));
        }
    }

private:
    const SqlFileNames& m_names;
    IgnoreFiles& m_ignoreFiles;
    std::vector<std::string>& m_files;
    std::vector<std::string>& m_problems;
};

} // namespace

SqlFileNames::SqlFileNames(const std::vector<std::string>& extra)
    : m_endings{".sql", ".pks", ".pkb", ".pls", ".plb", ".tps",
                ".tpb", ".prc", ".fnc", ".trg", ".vw"} {
    for (const std::string& ending : extra)
        m_endings.push_back(Lowercase(ending.starts_with('.') ? ending : "." + ending));
}

bool SqlFileNames::Matches(std::string_view name) const {
    const std::string lower = Lowercase(name);
    return std::ranges::any_of(m_endings, [&](const std::string& ending) {
        // The name must be longer than the ending, so a file named just ".sql" does not match,
        // while "A.SQL" does.
        return lower.size() > ending.size() && lower.ends_with(ending);
    });
}

void WalkFolder(const std::string& folder, const SqlFileNames& names, IgnoreFiles& ignoreFiles,
                std::vector<std::string>& files, std::vector<std::string>& problems) {
    Walk(names, ignoreFiles, files, problems).folder(PathOf(folder), AbsoluteNormal(PathOf(folder)));
}

} // namespace lintaro
