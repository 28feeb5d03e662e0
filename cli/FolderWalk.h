// The SQL files under a folder, as a folder argument of lintaro-format stands for them.
#pragma once

#include "IgnoreFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace lintaro {

// The endings of SQL files: the usual ones and those a run adds, compared in any letter case.
class SqlFileNames {
public:
    // extra: endings with or without their dot, e.g. "sqp" or ".ddl".
    explicit SqlFileNames(const std::vector<std::string>& extra = {});
    bool Matches(std::string_view name) const;

private:
    std::vector<std::string> m_endings; // lowercase, each with its dot
};

// Adds to files every SQL file under folder, in name order, each named by folder and its path
// below it: hidden folders such as .git are passed over, and so is what the ignore files leave
// alone. Symbolic links are not followed. Each folder that cannot be read and each ignore file
// that cannot be read is described in problems ("PATH: reason") and passed over.
void WalkFolder(const std::string& folder, const SqlFileNames& names, IgnoreFiles& ignoreFiles,
                std::vector<std::string>& files, std::vector<std::string>& problems);

} // namespace lintaro
