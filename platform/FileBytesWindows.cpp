// Reading and atomically replacing whole files with the Windows API. Paths are UTF-8, as every
// path of the programs is.
#include "FileBytes.h"

#include "WindowsText.h"

#include <algorithm>
#include <io.h>
#include <utility>
#include <windows.h>

namespace lintaro {

namespace {

// The most that one ReadFile or WriteFile call moves.
constexpr DWORD kPiece = 1u << 30;

FileResult Failure(DWORD error) {
    return {false, SystemMessage(error)};
}

FileResult LastFailure() {
    return Failure(GetLastError());
}

class Handle {
public:
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    ~Handle() {
        if (valid()) CloseHandle(m_handle);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_handle; }
    // Closes the file now; false when closing failed.
    bool close() { return CloseHandle(std::exchange(m_handle, INVALID_HANDLE_VALUE)) != 0; }

private:
    HANDLE m_handle;
};

// The handle behind one of the C runtime's file descriptors, such as 0, 1 and 2.
HANDLE HandleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

FileResult ReadAll(HANDLE handle, std::string& bytes) {
    // A file is read straight into room for its size, one byte more so that the end is seen at
    // once; a pipe gets more room as it comes.
    LARGE_INTEGER size{};
    const size_t expected =
        GetFileType(handle) == FILE_TYPE_DISK && GetFileSizeEx(handle, &size)
            ? static_cast<size_t>(size.QuadPart)
            : 0;
    bytes.resize(std::max<size_t>(expected + 1, 65536));
    size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
        DWORD count = 0;
        const DWORD wanted = static_cast<DWORD>(std::min<size_t>(bytes.size() - filled, kPiece));
        if (!ReadFile(handle, bytes.data() + filled, wanted, &count, nullptr)) {
            const DWORD error = GetLastError();
            // The writing end of a pipe was closed: that is the end of its bytes.
            if (error == ERROR_BROKEN_PIPE) break;
            bytes.clear();
            return Failure(error);
        }
        if (count == 0) break;
        filled += count;
    }
    bytes.resize(filled);
    return {};
}

FileResult WriteAll(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD piece = static_cast<DWORD>(std::min<size_t>(bytes.size(), kPiece));
        if (!WriteFile(handle, bytes.data(), piece, &written, nullptr)) return LastFailure();
        bytes.remove_prefix(written);
    }
    return {};
}

// The folder part of path, with its last separator; empty when path names no folder.
std::wstring FolderOf(const std::wstring& path) {
    const size_t separator = path.find_last_of(L"\\/:");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

// A new file beside target, hidden by its leading dot as on other systems and named after it,
// created for writing; its name goes to temporary.
HANDLE CreateFileBeside(const std::wstring& target, std::wstring& temporary) {
    const std::wstring folder = FolderOf(target);
    const std::wstring stem = folder + L"." + target.substr(folder.size()) + L".";
    static constexpr wchar_t kDigits[] = L"0123456789abcdefghijklmnopqrstuvwxyz";
    ULONGLONG seed = GetTickCount64() ^ (ULONGLONG{GetCurrentProcessId()} << 32) ^
                     reinterpret_cast<ULONGLONG>(&temporary);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = stem;
        for (int k = 0; k < 6; ++k) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            temporary += kDigits[(seed >> 33) % 36];
        }
        const HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return handle;
    }
    return INVALID_HANDLE_VALUE;
}

// Writes bytes to a new file beside target and puts it in target's place: replacing target,
// whose attributes and permissions it then takes, when replace; else only where nothing is. On
// failure the new file goes and target is left as it was.
FileResult PutInPlace(const std::wstring& target, std::string_view bytes, bool replace) {
    std::wstring temporary;
    Handle file(CreateFileBeside(target, temporary));
    if (!file.valid()) return LastFailure();
    FileResult result = WriteAll(file.get(), bytes);
    if (result.ok && !FlushFileBuffers(file.get())) result = LastFailure();
    if (!file.close() && result.ok) result = LastFailure();
    if (result.ok) {
        // ReplaceFileW gives the new file the old one's attributes, permissions and creation
        // time; a property that cannot be carried over does not stop it.
        const bool moved =
            replace ? ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                   REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                    : MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
        if (!moved) result = LastFailure();
    }
    if (!result.ok) DeleteFileW(temporary.c_str());
    return result;
}

// The file that path leads to, through symbolic links, so that a link keeps pointing where it
// did; path itself where the system cannot tell.
std::wstring FinalPath(HANDLE handle, const std::wstring& path) {
    std::wstring final(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(handle, final.data(),
                                                       static_cast<DWORD>(final.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) return path;
        if (length < final.size()) {
            final.resize(length);
            return final;
        }
        final.resize(length);
    }
}

} // namespace

FileResult ReadFileBytes(const std::string& path, std::string& bytes) {
    const Handle file(CreateFileW(WideOf(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid()) return LastFailure();
    return ReadAll(file.get(), bytes);
}

FileResult ReadAllBytes(int fd, std::string& bytes) {
    const HANDLE handle = HandleOf(fd);
    if (handle == INVALID_HANDLE_VALUE) return Failure(ERROR_INVALID_HANDLE);
    return ReadAll(handle, bytes);
}

FileResult WriteAllBytes(int fd, std::string_view bytes) {
    const HANDLE handle = HandleOf(fd);
    if (handle == INVALID_HANDLE_VALUE) return Failure(ERROR_INVALID_HANDLE);
    return WriteAll(handle, bytes);
}

FileResult ReplaceFileBytes(const std::string& path, std::string_view bytes) {
    const std::wstring wide = WideOf(path);
    // Opened only to look at: a folder opens too, so that it can be refused by name.
    const Handle file(CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) return LastFailure();
    BY_HANDLE_FILE_INFORMATION information;
    // Replacing a folder or a device would put a plain file in its place.
    if (GetFileType(file.get()) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(file.get(), &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return {false, "not a regular file"};
    // A file marked read-only stays as it is, as every Windows program leaves it.
    if (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) return Failure(ERROR_ACCESS_DENIED);
    return PutInPlace(FinalPath(file.get(), wide), bytes, true);
}

FileResult WriteFileBytes(const std::string& path, std::string_view bytes) {
    const std::wstring wide = WideOf(path);
    if (GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES ||
        GetLastError() != ERROR_FILE_NOT_FOUND)
        return ReplaceFileBytes(path, bytes);
    return PutInPlace(wide, bytes, false);
}

} // namespace lintaro
