// Reading whole files, and writing them so that they are never half written.
#include "platform/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <thread>

namespace lintaro {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder made by mkdtemp and removed with everything in it by TearDown.
class FileBytesTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lintaro-files-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, which is why the string's own writable buffer is
        // passed.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string path(const std::string& name) const { return (m_folder / name).string(); }

    void write(const std::string& name, const std::string& bytes) const {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before the test reads it.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

    std::string read(const std::string& name) const {
        std::string bytes;
        // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(ReadFileBytes(path(name), bytes).ok);
        return bytes;
    }

    // Lists a folder's entries so tests can show that no temporary file was left beside the one
    // written.
    std::set<std::string> names(const fs::path& folder) const {
        std::set<std::string> result;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            result.insert(entry.path().filename().string());
        return result;
    }

    fs::path m_folder;
};

TEST_F(FileBytesTest, ReadsEveryByte) {
    std::string bytes(200000, '\0');
    // Truncating i * 7 to a char gives varied bytes, zero among them; for example, i = 37 gives
    // 259, stored as 3.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    write("big.bin", bytes);
    EXPECT_EQ(read("big.bin"), bytes);
}

TEST_F(FileBytesTest, ReadsAnEmptyFileAndAPipeWhoseSizeIsNotKnownAhead) {
    write("empty.sql", "");
    EXPECT_EQ(read("empty.sql"), "");

    const std::string fifo = path("pipe");
    // A FIFO reports size 0, so ReadFileBytes must read until end of file rather than trust the
    // size.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string sent(300000, 'x');
    for (size_t i = 0; i < sent.size(); i += 1000)
        sent[i] = '\n';
    // Opening a FIFO for writing blocks until a reader opens it, and 300000 bytes exceed a Linux
    // pipe's default 64 KiB buffer, so the writer needs its own thread; its stream closes when the
    // thread ends, which gives the reader end of file.
    std::thread writer([&] {
        std::ofstream out(fifo, std::ios::binary);
        out << sent;
    });
    std::string bytes;
    const FileResult result = ReadFileBytes(fifo, bytes);
    writer.join();
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(bytes, sent);
}

TEST_F(FileBytesTest, ReadingWhatIsNoFileSaysWhy) {
    std::string bytes;
    const FileResult missing = ReadFileBytes(path("missing.sql"), bytes);
    EXPECT_FALSE(missing.ok);
    // The error text is the system's message for the errno, ENOENT here and EISDIR below.
    EXPECT_EQ(missing.error, "No such file or directory");
    const FileResult folder = ReadFileBytes(m_folder.string(), bytes);
    EXPECT_FALSE(folder.ok);
    EXPECT_EQ(folder.error, "Is a directory");
}

TEST_F(FileBytesTest, ReplaceKeepsThePermissionBitsAndLeavesNoTemporaryFile) {
    write("query.sql", "select 1\n");
    // 0640 differs from what a newly created file would get, so a replacement that recreated the
    // file with default bits would fail the check.
    ASSERT_EQ(::chmod(path("query.sql").c_str(), 0640), 0);

    const FileResult result = ReplaceFileBytes(path("query.sql"), "SELECT 1\n");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(read("query.sql"), "SELECT 1\n");
    struct stat status;
    ASSERT_EQ(::stat(path("query.sql").c_str(), &status), 0);
    // The mask drops the file-type bits and keeps permissions plus setuid, setgid and sticky.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(names(m_folder), std::set<std::string>{"query.sql"});
}

TEST_F(FileBytesTest, ReplaceThroughASymbolicLinkRewritesItsTargetAndKeepsTheLink) {
    write("target.sql", "select 1\n");
    fs::create_directory(m_folder / "links");
    // The target is relative to the links folder; the link must stay a link, and no temporary may
    // be left in either folder.
    fs::create_symlink("../target.sql", m_folder / "links" / "link.sql");

    const FileResult result = ReplaceFileBytes(path("links/link.sql"), "SELECT 1\n");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(fs::is_symlink(m_folder / "links" / "link.sql"));
    EXPECT_EQ(fs::read_symlink(m_folder / "links" / "link.sql"), "../target.sql");
    EXPECT_EQ(read("target.sql"), "SELECT 1\n");
    EXPECT_EQ(names(m_folder / "links"), std::set<std::string>{"link.sql"});
    EXPECT_EQ(names(m_folder), (std::set<std::string>{"links", "target.sql"}));
}

TEST_F(FileBytesTest, ReplaceRefusesWhatIsNotAnExistingRegularFile) {
    fs::create_directory(m_folder / "folder");
    fs::create_symlink("nowhere.sql", m_folder / "dangling.sql");
    const struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"missing.sql", "No such file or directory"},
        {"dangling.sql", "No such file or directory"},
        {"folder", "not a regular file"},
    };
    // The missing file, the dangling link and the folder must all be refused; the final checks
    // show nothing was created at the link's target or inside the folder.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const FileResult result = ReplaceFileBytes(path(row.name), "SELECT 1\n");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, row.error);
    }
    EXPECT_EQ(names(m_folder), (std::set<std::string>{"dangling.sql", "folder"}));
    EXPECT_TRUE(fs::is_empty(m_folder / "folder"));
}

TEST_F(FileBytesTest, ReplaceWithNothingEmptiesTheFile) {
    write("query.sql", "select 1\n");
    // Empty contents are a valid replacement, not an error.
    ASSERT_TRUE(ReplaceFileBytes(path("query.sql"), "").ok);
    EXPECT_EQ(read("query.sql"), "");
}

// A new file gets the permissions that new files of the process get; the umask is the user's.
TEST_F(FileBytesTest, WriteMakesAMissingFileWithTheUsualPermissions) {
    // With umask 027, the usual 0666 for new files becomes 0640; the umask is restored before any
    // assertion can return early.
    const mode_t previous = ::umask(027);
    const FileResult result = WriteFileBytes(path("new.sql"), "SELECT 1\n");
    ::umask(previous);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(read("new.sql"), "SELECT 1\n");
    struct stat status;
    ASSERT_EQ(::stat(path("new.sql").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(names(m_folder), std::set<std::string>{"new.sql"});
}

TEST_F(FileBytesTest, WriteReplacesAnExistingFileKeepingItsPermissions) {
    write("query.sql", "select 1\n");
    // 0600 is stricter than what the umask would give a new file, so keeping it shows the existing
    // mode was copied.
    ASSERT_EQ(::chmod(path("query.sql").c_str(), 0600), 0);
    const FileResult result = WriteFileBytes(path("query.sql"), "SELECT 1\n");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(read("query.sql"), "SELECT 1\n");
    struct stat status;
    ASSERT_EQ(::stat(path("query.sql").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(names(m_folder), std::set<std::string>{"query.sql"});
}

TEST_F(FileBytesTest, WriteWhereNoFileCanBeSaysWhyAndLeavesNothing) {
    fs::create_directory(m_folder / "folder");
    const struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"no-such-folder/new.sql", "No such file or directory"},
        {"folder", "not a regular file"},
    };
    // A missing parent folder fails with ENOENT's text and a folder is refused; names shows no
    // stray file either way.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const FileResult result = WriteFileBytes(path(row.name), "SELECT 1\n");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, row.error);
    }
    EXPECT_EQ(names(m_folder), std::set<std::string>{"folder"});
    EXPECT_TRUE(fs::is_empty(m_folder / "folder"));
}

} // namespace
} // namespace lintaro
