// .lintaroignore files: paths to leave alone, listed in gitignore syntax, and which paths the
// files in the folders above a path leave alone.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lintaro {

inline constexpr std::string_view kIgnoreFileName = ".lintaroignore";

// path made absolute and lexically normal, without a trailing "/".
std::filesystem::path AbsoluteNormal(const std::filesystem::path& path);

// Whether a pattern in gitignore syntax matches path, both with "/" between names: "*" and "?"
// match within a name, "[...]" one character of a set ("[!...]" or "[^...]" outside it), "\"
// takes the next character as it is, and "**" between slashes or at either end any number of
// whole names.
bool GlobMatches(std::string_view pattern, std::string_view path);

// The patterns of one ignore file, as gitignore reads them: blank lines and "#" comments pass,
// "!" takes a path back, a trailing "/" matches only folders, and a pattern with a "/" before its
// end matches from the file's folder, one without at any depth.
class IgnoreRules {
public:
    static IgnoreRules FromText(std::string_view text);

    // What the last pattern that matches path (from the file's folder, "/" between names) says:
    // true to ignore it, false to take it back; nothing when none matches.
    std::optional<bool> Ignores(std::string_view path, bool folder) const;

private:
    struct Pattern {
        std::string glob;
        bool negated = false;
        bool folderOnly = false;
        bool anchored = false; // matched against the whole path, else against its last name
    };
    std::vector<Pattern> m_patterns;
};

// The ignore files of the folders a run meets, each read once.
class IgnoreFiles {
public:
    struct Decision {
        bool ignored = false;
        // "FILE: reason" the first time an ignore file that decides about a path cannot be read;
        // every path it decides about is left alone.
        std::string problem;
    };

    // Whether the ignore files in the folders above path (absolute and lexically normal) leave it
    // alone, itself or a folder it is in.
    Decision Decide(const std::filesystem::path& path, bool folder);
    // Decide for an entry of a folder whose own folders were decided as kept.
    Decision DecideEntry(const std::filesystem::path& path, bool folder);

private:
    struct Loaded {
        std::optional<IgnoreRules> rules; // none when the folder has no ignore file
        std::string error;                // why the file there cannot be read
        bool named = false;               // the error was given in a decision
    };
    Loaded& rulesOf(const std::filesystem::path& folder);

    std::map<std::filesystem::path, Loaded> m_folders;
};

} // namespace lintaro
