// lintaro-format --defaults run as a program over every corpus file keeps the lexemes Oracle
// reads and the SQL*Plus lines: the whole path from file bytes to written bytes.
#include "CorpusCases.h"

#include "support/OracleLexer.h"
#include "support/ProgramRun.h"
#include "support/TextCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace lintaro::test {
namespace {

namespace fs = std::filesystem;

TEST(CliLexemes, FormatProgramKeepsOracleLexemesOfEveryCorpusFile) {
    const std::vector<CorpusFile>& corpus = Corpus();
    ASSERT_FALSE(corpus.empty()) << "no files under " << LINTARO_CORPUS_DIR;
    // The folder is named by process id, so runs in different processes don't share it; it is
    // passed to RunProgram as its last two arguments, the folder itself and its config subfolder.
    const fs::path folder =
        fs::temp_directory_path() / ("lintaro-cli-lexemes-" + std::to_string(getpid()));
    fs::create_directories(folder / "config");
    // The comparison is made under default-constructed options, the same options the --defaults
    // flag asks the program to use.
    const COptions defaults;
    LexemeTally tally;
    size_t failures = 0;
    for (const CorpusFile& file : corpus) {
        const fs::path path = fs::path(LINTARO_CORPUS_DIR) / file.name;
        const RunResult run = RunProgram(LINTARO_FORMAT_PATH, {"--defaults", path.string()}, {},
                                         folder, folder / "config");
        // A non-zero exit counts as a failure and skips the lexeme comparison for that file.
        if (run.status != 0) {
            // Only the first five failures are written out, but every one is counted, so the check
            // after the loop still gives the total.
            if (++failures <= 5)
                ADD_FAILURE() << "lintaro-format --defaults " << file.name << " exited with "
                              << run.status << ": " << run.err;
            continue;
        }
        // The output bytes are decoded the same way Corpus decodes the files, so both sides are
        // UTF-16 text when they are compared.
        const std::optional<std::string> difference =
            CompareLexemes(file.text, DecodeUtf8OrLatin1(run.out), defaults, &tally);
        if (difference && ++failures <= 5)
            ADD_FAILURE() << "lintaro-format --defaults " << file.name << ":\n  " << *difference;
    }
    // The folder is removed before the final check, because ADD_FAILURE does not stop the test and
    // every path through the loop reaches this line.
    fs::remove_all(folder);
    EXPECT_EQ(failures, 0u) << "files whose run failed or changed lexemes, of " << corpus.size();
    std::cout << "[ lexemes  ] " << corpus.size()
              << " files through lintaro-format --defaults: " << tally.lexemes << " lexemes, "
              << tally.sqlPlusLines << " SQL*Plus lines, " << tally.joins << " operator joins"
              << std::endl;
}

} // namespace
} // namespace lintaro::test
