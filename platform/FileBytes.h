// Whole files as bytes: reading one, and writing one so that it is never half written.
#pragma once

#include <string>
#include <string_view>

namespace lintaro {

struct FileResult {
    bool ok = true;
    std::string error; // why not, when not ok: the system's text, e.g. "No such file or directory"
};

// Reads every byte of the file at path.
FileResult ReadFileBytes(const std::string& path, std::string& bytes);
// Reads every byte that the open file descriptor fd gives until its end: a file, a pipe, a
// terminal.
FileResult ReadAllBytes(int fd, std::string& bytes);
// Writes every byte to the open file descriptor fd.
FileResult WriteAllBytes(int fd, std::string_view bytes);

// Writes bytes to a new file beside the one at path and renames it over that one, so that readers
// see the old content or the new, never a part. A symbolic link keeps pointing where it did: the
// file it leads to is replaced. The permission bits stay, and the owner and group where the
// system lets this process keep them; other hard links to the file keep the old content. On
// failure the file is left untouched.
FileResult ReplaceFileBytes(const std::string& path, std::string_view bytes);

// ReplaceFileBytes where a file is at path; where none is, a new one is made the same way, with
// the permissions new files get (0666 less the umask). On failure nothing is left at path.
FileResult WriteFileBytes(const std::string& path, std::string_view bytes);

} // namespace lintaro
