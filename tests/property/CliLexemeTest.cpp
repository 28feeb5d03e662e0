// lintaro-format --defaults run as a program over every corpus file keeps the lexemes Oracle
// reads and the SQL*Plus lines: the whole path from file bytes to written bytes.
#include "CorpusCases.h"

#include "support/OracleLexer.h"
#include "support/TextCodec.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace lintaro::test {
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status = -1; // exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

std::string ReadBytes(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

// Runs the formatter program with args, HOME and XDG_CONFIG_HOME in folder, and its output
// streams written to files there (no pipe to fill up).
ProgramRun RunFormatter(const std::vector<std::string>& args, const fs::path& folder) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view text = *variable;
        if (!text.starts_with("HOME=") && !text.starts_with("XDG_CONFIG_HOME="))
            environment.emplace_back(text);
    }
    environment.push_back("HOME=" + folder.string());
    environment.push_back("XDG_CONFIG_HOME=" + (folder / "config").string());
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<std::string> command{LINTARO_FORMAT_PATH};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : command)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    const fs::path out = folder / "stdout";
    const fs::path err = folder / "stderr";
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || outFd < 0 || errFd < 0) _exit(126);
        dup2(in, 0);
        dup2(outFd, 1);
        dup2(errFd, 2);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    ProgramRun run;
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadBytes(out);
    run.err = ReadBytes(err);
    return run;
}

TEST(CliLexemes, FormatProgramKeepsOracleLexemesOfEveryCorpusFile) {
    const std::vector<CorpusFile>& corpus = Corpus();
    ASSERT_FALSE(corpus.empty()) << "no files under " << LINTARO_CORPUS_DIR;
    const fs::path folder =
        fs::temp_directory_path() / ("lintaro-cli-lexemes-" + std::to_string(getpid()));
    fs::create_directories(folder / "config");
    const COptions defaults;
    LexemeTally tally;
    size_t failures = 0;
    for (const CorpusFile& file : corpus) {
        const fs::path path = fs::path(LINTARO_CORPUS_DIR) / file.name;
        const ProgramRun run = RunFormatter({"--defaults", path.string()}, folder);
        if (run.status != 0) {
            if (++failures <= 5)
                ADD_FAILURE() << "lintaro-format --defaults " << file.name << " exited with "
                              << run.status << ": " << run.err;
            continue;
        }
        const std::optional<std::string> difference =
            CompareLexemes(file.text, DecodeUtf8OrLatin1(run.out), defaults, &tally);
        if (difference && ++failures <= 5)
            ADD_FAILURE() << "lintaro-format --defaults " << file.name << ":\n  " << *difference;
    }
    fs::remove_all(folder);
    EXPECT_EQ(failures, 0u) << "files whose run failed or changed lexemes, of " << corpus.size();
    std::cout << "[ lexemes  ] " << corpus.size()
              << " files through lintaro-format --defaults: " << tally.lexemes << " lexemes, "
              << tally.sqlPlusLines << " SQL*Plus lines, " << tally.joins << " operator joins"
              << std::endl;
}

} // namespace
} // namespace lintaro::test
