// Running lintaro-format as a user runs it.
#include "CommandTesting.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace lintaro::test {

size_t LineCount(const std::string& text) {
    // Counts line feeds, not lines, so "a\nb" counts 1; tests use it to count the lines of
    // standard error.
    return std::ranges::count(text, '\n');
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    // Creates parent folders so nested names such as "tree/sub/c.sql" can be written directly;
    // binary mode keeps the bytes exactly, CR LF and NUL included.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void FormatCommandTest::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "lintaro-cli-XXXXXX").string();
    // mkdtemp replaces the six X's in place and creates the folder, so pattern then holds its
    // path; a failed ASSERT returns from SetUp before m_root is set.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
    for (const fs::path& folder : {home(), configuration(), work()})
        fs::create_directory(folder);
}

} // namespace lintaro::test
