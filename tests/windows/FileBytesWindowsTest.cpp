// Files on Windows: reading, replacing and creating whole files by UTF-8 paths, the standard
// handles, paths with any characters, and the processors.
#include "platform/FileBytes.h"
#include "platform/PathText.h"
#include "platform/ProcessorCount.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <io.h>
#include <iterator>
#include <windows.h>

namespace lintaro {
namespace {

namespace fs = std::filesystem;

// "Dätä ✓": a name that no single-byte code page holds.
constexpr char kName[] = "D\xC3\xA4t\xC3\xA4 \xE2\x9C\x93";

// Each test gets its own folder, named after the test, under a temporary folder whose name holds
// kName, so that every path the code under test sees has characters outside any single-byte code
// page.
class FileBytesWindowsTest : public testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / PathOf(std::string("lintaro ") + kName) /
                   testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clearing first keeps files left by an interrupted earlier run out of the counts that
        // entries() checks.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override {
        std::error_code error;
        // The error_code overloads keep teardown from throwing, and a read-only file set by a test
        // is made normal first so that remove_all can delete it.
        for (const auto& entry : fs::directory_iterator(m_folder, error))
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(m_folder, error);
    }

    std::string path(const std::string& name) const { return TextOf(m_folder / PathOf(name)); }

    // The helpers read and write through std::filesystem paths in binary mode, independent of the
    // functions under test, so that they check those functions from outside.
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(m_folder / PathOf(name), std::ios::binary) << bytes;
    }
    std::string content(const std::string& name) const {
        std::ifstream file(m_folder / PathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    size_t entries() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(m_folder), {}));
    }

    fs::path m_folder;
};

TEST_F(FileBytesWindowsTest, PathsTakeUtf8Text) {
    const std::string text = std::string("C:\\sql\\") + kName + ".sql";
    EXPECT_EQ(PathOf(text).native(), L"C:\\sql\\D\u00e4t\u00e4 \u2713.sql");
    EXPECT_EQ(TextOf(PathOf(text)), text);
    // The generic form swaps each backslash for a slash and keeps the UTF-8 characters unchanged.
    EXPECT_EQ(GenericTextOf(PathOf(text)), std::string("C:/sql/") + kName + ".sql");
}

TEST_F(FileBytesWindowsTest, ReadsEveryByteOfAFileByItsUtf8Name) {
    // The explicit length 24 keeps the NUL and the two bytes after it: 21 characters of text, then
    // \0, \xFF and \x1A, which a text-mode read would take as end of file.
    const std::string bytes = std::string("select 1 from dual;\r\n\0\xFF\x1A", 24) + "end";
    put(std::string(kName) + ".sql", bytes);
    std::string read;
    const FileResult result = ReadFileBytes(path(std::string(kName) + ".sql"), read);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(read, bytes);
}

TEST_F(FileBytesWindowsTest, AMissingFileIsNamedInTheSystemsWords) {
    std::string read = "old";
    const FileResult result = ReadFileBytes(path("missing.sql"), read);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    // The system's message must come back as one line without its final full stop.
    EXPECT_FALSE(result.error.ends_with('.')) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
}

TEST_F(FileBytesWindowsTest, ReplacingPutsTheNewBytesInPlaceAndLeavesNothingBeside) {
    const std::string name = std::string(kName) + ".sql";
    put(name, "select 1\r\nfrom dual;\r\n");
    const FileResult result = ReplaceFileBytes(path(name), "SELECT 1\r\n  FROM dual;\r\n");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(content(name), "SELECT 1\r\n  FROM dual;\r\n");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FileBytesWindowsTest, WhatCannotBeReplacedIsLeftAsItWas) {
    put("locked.sql", "select 1");
    ASSERT_TRUE(SetFileAttributesW((m_folder / "locked.sql").c_str(), FILE_ATTRIBUTE_READONLY));
    fs::create_directory(m_folder / "folder.sql");
    struct Case {
        const char* name;
        const char* why; // empty: the system's text
    };
    // Only the folder case has fixed text; the read-only and missing files report the system's own
    // message.
    for (const Case& c : {Case{"locked.sql", ""}, Case{"folder.sql", "not a regular file"},
                          Case{"missing.sql", ""}}) {
        SCOPED_TRACE(c.name);
        const FileResult result = ReplaceFileBytes(path(c.name), "SELECT 1");
        EXPECT_FALSE(result.ok);
        if (*c.why) EXPECT_EQ(result.error, c.why);
        else EXPECT_FALSE(result.error.empty());
    }
    EXPECT_EQ(content("locked.sql"), "select 1");
    // The two entries are locked.sql and folder.sql: no failed replacement leaves a file beside
    // them.
    EXPECT_EQ(entries(), 2u);
}

TEST_F(FileBytesWindowsTest, WritingMakesAFileWhereNoneIsAndReplacesOneThatIs) {
    ASSERT_TRUE(WriteFileBytes(path("new.sql"), "one").ok);
    EXPECT_EQ(content("new.sql"), "one");
    ASSERT_TRUE(WriteFileBytes(path("new.sql"), "two").ok);
    EXPECT_EQ(content("new.sql"), "two");
    EXPECT_EQ(entries(), 1u);
    // A missing parent folder makes the write fail rather than be created.
    EXPECT_FALSE(WriteFileBytes(path("no folder\\new.sql"), "three").ok);
}

// The standard handles carry bytes as they are, without the C runtime's text mode, and a pipe
// ends where its writer closes it.
TEST_F(FileBytesWindowsTest, DescriptorsCarryBytesAsTheyAre) {
    int ends[2];
    // The pipe is opened in text mode, so equal bytes prove that no CRLF translation or Ctrl-Z end
    // applies; its 4096-byte buffer holds the whole write before anything reads it.
    ASSERT_EQ(_pipe(ends, 4096, _O_TEXT), 0);
    // The literal is split so that \x1A does not take the c as another hex digit.
    const std::string bytes = "a\nb\r\n\x1A" "c";
    ASSERT_TRUE(WriteAllBytes(ends[1], bytes).ok);
    // The write end is closed before reading so that ReadAllBytes reaches the end of the pipe
    // instead of waiting for more.
    _close(ends[1]);
    std::string read;
    ASSERT_TRUE(ReadAllBytes(ends[0], read).ok);
    _close(ends[0]);
    EXPECT_EQ(read, bytes);
    EXPECT_FALSE(WriteAllBytes(-1, "x").ok);
}

TEST_F(FileBytesWindowsTest, ThereIsAtLeastOneProcessor) {
    EXPECT_GE(ProcessorCount(), 1u);
}

} // namespace
} // namespace lintaro
