// Running lintaro-format as a user runs it: the built program with its arguments, standard input
// and files, each run with a home and configuration folder of its own.
#pragma once

#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lintaro::test {

namespace fs = std::filesystem;

size_t LineCount(const std::string& text);

void WriteFile(const fs::path& path, const std::string& bytes);
std::string ReadFile(const fs::path& path);

class FormatCommandTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { fs::remove_all(m_root); }

    fs::path home() const { return m_root / "home"; }
    fs::path configuration() const { return m_root / "config"; }
    fs::path work() const { return m_root / "work"; }
    std::string file(const std::string& name) const { return (work() / name).string(); }
    fs::path storeFile() const { return configuration() / "Trelvor Software" / "Lintaro.conf"; }

    // A run in the work folder.
    RunResult run(const std::vector<std::string>& args, const std::string& input = {}) const {
        return RunProgram(LINTARO_FORMAT_PATH, args, input, home(), configuration(), nullptr,
                          work());
    }
    // A run in folder, its current folder.
    RunResult runIn(const fs::path& folder, const std::vector<std::string>& args,
                    const std::string& input = {}) const {
        return RunProgram(LINTARO_FORMAT_PATH, args, input, home(), configuration(), nullptr,
                          folder);
    }
    // A run whose standard output is the file at outputFile, such as /dev/full.
    RunResult runWithOutput(const char* outputFile, const std::vector<std::string>& args,
                            const std::string& input = {}) const {
        return RunProgram(LINTARO_FORMAT_PATH, args, input, home(), configuration(), outputFile,
                          work());
    }

    void write(const fs::path& path, const std::string& bytes) const { WriteFile(path, bytes); }
    std::string read(const fs::path& path) const { return ReadFile(path); }

    fs::path m_root;
};

} // namespace lintaro::test
