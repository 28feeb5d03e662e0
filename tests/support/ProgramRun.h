// Running a built program as a user runs it: its arguments, standard input and files, with a home
// and configuration folder of its own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lintaro::test {

struct RunResult {
    int status = -1; // exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs program with args and the given standard input; only HOME and XDG_CONFIG_HOME differ from
// this process's environment. With an output file, standard output goes there instead; with a
// folder, the program runs in it.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& input, const std::filesystem::path& home,
                     const std::filesystem::path& configuration, const char* outputFile = nullptr,
                     const std::filesystem::path& folder = {});

// This process's environment with HOME and XDG_CONFIG_HOME set to the folders given.
std::vector<std::string> UserEnvironment(const std::filesystem::path& home,
                                         const std::filesystem::path& configuration);

// A pointer to each string, then a null one: the arrays that exec takes.
std::vector<char*> ExecArray(std::vector<std::string>& strings);

} // namespace lintaro::test
