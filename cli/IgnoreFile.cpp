// .lintaroignore files read as gitignore reads its files.
#include "IgnoreFile.h"

#include "platform/FileBytes.h"
#include "platform/PathText.h"

#include <system_error>
#include <utility>

namespace lintaro {

namespace fs = std::filesystem;

fs::path AbsoluteNormal(const fs::path& path) {
    fs::path normal = fs::absolute(path).lexically_normal();
    // lexically_normal keeps a trailing separator as an empty last name, so "/a/b/" becomes "/a/b"
    // here, while the root "/" is kept as it is.
    if (!normal.has_filename() && normal != normal.root_path()) normal = normal.parent_path();
    return normal;
}

namespace {

// Matches the bracket expression that begins pattern at "[" against c. Returns the length of the
// expression, or 0 when it has no closing "]" and the "[" stands for itself.
size_t MatchBracket(std::string_view pattern, char c, bool& matched) {
    // Index 0 is the "[" itself, so reading starts at 1.
    size_t i = 1;
    const bool negated = i < pattern.size() && (pattern[i] == '!' || pattern[i] == '^');
    if (negated) ++i;
    bool inSet = false;
    // A "]" right after the opening is a member of the set.
    for (bool first = true; i < pattern.size(); first = false) {
        char low = pattern[i];
        if (low == ']' && !first) {
            // The set's answer flips when negated: "[!a]" against 'a' finds it in the set and so
            // gives false.
            matched = inSet != negated;
            return i + 1;
        }
        if (low == '\\' && i + 1 < pattern.size()) low = pattern[++i];
        char high = low;
        // A "-" just before the closing "]" is no range: "[a-]" matches 'a' or '-'.
        if (i + 2 < pattern.size() && pattern[i + 1] == '-' && pattern[i + 2] != ']') {
            i += 2;
            high = pattern[i];
            if (high == '\\' && i + 1 < pattern.size()) high = pattern[++i];
        }
        if (low <= c && c <= high) inSet = true;
        ++i;
    }
    // Returning 0 makes GlobMatches compare the "[" as a literal character.
    return 0;
}

} // namespace

bool GlobMatches(std::string_view pattern, std::string_view path) {
    size_t p = 0, t = 0;
    while (p < pattern.size()) {
        const char c = pattern[p];
        if (c == '*') {
            size_t stars = p;
            while (stars < pattern.size() && pattern[stars] == '*')
                ++stars;
            // Stars count as whole names only when two or more stand alone between slashes or the
            // ends; "a**b" works as a single "*".
            const bool wholeNames = stars - p >= 2 && (p == 0 || pattern[p - 1] == '/') &&
                                    (stars == pattern.size() || pattern[stars] == '/');
            if (wholeNames) {
                if (stars == pattern.size()) return true;
                // "**/": no folder or any number of them.
                const std::string_view rest = pattern.substr(stars + 1);
                for (size_t at = t;;) {
                    if (GlobMatches(rest, path.substr(at))) return true;
                    const size_t slash = path.find('/', at);
                    if (slash == std::string_view::npos) return false;
                    at = slash + 1;
                }
            }
            const std::string_view rest = pattern.substr(stars);
            // A single star tries the rest at each position up to the next "/" or the end, so it
            // never crosses a folder: "*.sql" fails on "a/b.sql".
            for (size_t at = t;; ++at) {
                if (GlobMatches(rest, path.substr(at))) return true;
                if (at == path.size() || path[at] == '/') return false;
            }
        }
        // Every pattern character other than a star needs a path character.
        if (t == path.size()) return false;
        if (c == '?') {
            if (path[t] == '/') return false;
            ++p, ++t;
            continue;
        }
        if (c == '[') {
            bool matched = false;
            if (const size_t length = MatchBracket(pattern.substr(p), path[t], matched)) {
                // A set never matches "/", as "?" never does.
                if (!matched || path[t] == '/') return false;
                p += length, ++t;
                continue;
            }
        }
        char literal = c;
        // A backslash at the very end of the pattern is matched as itself.
        if (c == '\\' && p + 1 < pattern.size()) literal = pattern[++p];
        if (literal != path[t]) return false;
        ++p, ++t;
    }
    // The whole path must be used up, so "a" does not match "ab".
    return t == path.size();
}

IgnoreRules IgnoreRules::FromText(std::string_view text) {
    IgnoreRules rules;
    // Using "<=" reads a last line that has no line feed; text ending in "\n" gives a final empty
    // line, which is skipped below.
    for (size_t begin = 0; begin <= text.size();) {
        size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(begin, end - begin);
        begin = end + 1;
        if (line.ends_with('\r')) line.remove_suffix(1);
        // Trailing blanks go, unless a backslash keeps the last one.
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t') &&
               !(line.size() >= 2 && line[line.size() - 2] == '\\'))
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        Pattern pattern;
        if (line.front() == '!') {
            pattern.negated = true;
            line.remove_prefix(1);
        }
        if (line.ends_with('/') && !line.ends_with("\\/")) {
            pattern.folderOnly = true;
            line.remove_suffix(1);
        }
        // Tested after the trailing "/" is gone, so "build/" matches at any depth while
        // "src/build" and "/build" match only from the file's folder.
        pattern.anchored = line.find('/') != std::string_view::npos;
        if (line.starts_with('/')) line.remove_prefix(1);
        // A line of only "/" or "!" gives no pattern.
        if (line.empty()) continue;
        pattern.glob = line;
        rules.m_patterns.push_back(std::move(pattern));
    }
    return rules;
}

std::optional<bool> IgnoreRules::Ignores(std::string_view path, bool folder) const {
    const size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Patterns are tried from last to first, so the last that matches wins and a later "!" takes
    // an earlier match back.
    for (auto pattern = m_patterns.rbegin(); pattern != m_patterns.rend(); ++pattern) {
        if (pattern->folderOnly && !folder) continue;
        if (GlobMatches(pattern->glob, pattern->anchored ? path : name)) return !pattern->negated;
    }
    return std::nullopt;
}

// Each folder's file is read once and kept, readable or not; m_folders is a std::map, so the
// returned reference stays valid when later folders are added.
IgnoreFiles::Loaded& IgnoreFiles::rulesOf(const fs::path& folder) {
    const auto known = m_folders.find(folder);
    if (known != m_folders.end()) return known->second;
    Loaded loaded;
    const fs::path path = folder / kIgnoreFileName;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error) {
        // A missing file means no rules and no error; a folder named like the file is passed over
        // the same way.
        if (status.type() != fs::file_type::not_found) loaded.error = error.message();
    } else if (!fs::is_directory(status)) {
        std::string bytes;
        if (const FileResult read = ReadFileBytes(TextOf(path), bytes); read.ok)
            loaded.rules = IgnoreRules::FromText(bytes);
        else
            loaded.error = read.error;
    }
    return m_folders.emplace(folder, std::move(loaded)).first->second;
}

IgnoreFiles::Decision IgnoreFiles::DecideEntry(const fs::path& path, bool folder) {
    // The nearest file with a pattern that matches decides.
    for (fs::path base = path.parent_path();; base = base.parent_path()) {
        Loaded& loaded = rulesOf(base);
        if (!loaded.error.empty()) {
            Decision decision{true, {}};
            // The problem is given only in the first decision that meets this file; later entries
            // are ignored silently.
            if (!std::exchange(loaded.named, true))
                decision.problem = TextOf(base / kIgnoreFileName) + ": " + loaded.error;
            return decision;
        }
        if (loaded.rules) {
            // The path relative to the rules' folder with "/" between names: base "/p" and path
            // "/p/src/a.sql" give "src/a.sql".
            const std::string relative = GenericTextOf(path.lexically_relative(base));
            if (const std::optional<bool> ignored = loaded.rules->Ignores(relative, folder))
                return {*ignored, {}};
        }
        // Nothing matched anywhere up to the root, so the entry is kept.
        if (base == base.root_path() || base.empty()) return {};
    }
}

IgnoreFiles::Decision IgnoreFiles::Decide(const fs::path& path, bool folder) {
    // A path in an ignored folder is ignored whatever its own patterns say, as in git.
    std::vector<fs::path> folders;
    // The folders above, excluding the root, nearest first: "/p/src/a.sql" gives "/p/src", then
    // "/p".
    for (fs::path above = path.parent_path(); above != above.root_path() && !above.empty();
         above = above.parent_path())
        folders.push_back(above);
    // Checked from the top down as folders, so the outermost ignored folder decides before the
    // path itself is looked at.
    for (auto above = folders.rbegin(); above != folders.rend(); ++above)
        if (Decision decision = DecideEntry(*above, true); decision.ignored) return decision;
    return DecideEntry(path, folder);
}

} // namespace lintaro
