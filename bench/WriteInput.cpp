// lintaro-bench-input: writes the benchmark inputs to files, for the whole-process measurements.
#include "BenchInput.h"
#include "SqlGenerator.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: lintaro-bench-input corpus OUTPUT [FILE...]\n"
    "       lintaro-bench-input generated OUTPUT\n"
    "  corpus     the corpus files concatenated in path order, as UTF-8: all of them, or the\n"
    "             FILEs named, relative to the corpus folder, in the order given\n"
    "  generated  the generated input the in-process benchmarks format\n";

// Returns all files in their corpus order when no names are given; otherwise returns the named
// ones in the order asked, a name given twice yielding the file twice, and any unknown name
// throwing.
std::vector<lintaro::bench::CorpusFile> Select(std::vector<lintaro::bench::CorpusFile> all,
                                               const std::vector<std::string>& names) {
    if (names.empty()) return all;
    std::vector<lintaro::bench::CorpusFile> chosen;
    for (const std::string& name : names) {
        auto it = std::find_if(all.begin(), all.end(), [&name](const auto& file) {
            // generic_string uses forward slashes, so the same FILE names match on every platform.
            return file.path.generic_string() == name;
        });
        if (it == all.end())
            throw std::runtime_error("no corpus file " + name + " in " +
                                     lintaro::bench::CorpusDir().string());
        chosen.push_back(*it);
    }
    return chosen;
}

void Write(const std::string& path, const std::string& bytes) {
    // Binary mode writes the bytes unchanged, with no line-end translation.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close, since close flushes the buffer and a failure there sets the stream's
    // error state too.
    if (!out) throw std::runtime_error("cannot write " + path);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // "corpus" takes OUTPUT and any number of FILEs, while "generated" takes exactly OUTPUT;
    // anything else prints the usage.
    const bool corpus = args.size() >= 2 && args[0] == "corpus";
    if (!corpus && !(args.size() == 2 && args[0] == "generated")) {
        std::fputs(kUsage, stderr);
        // Exit 2 marks bad arguments, apart from exit 1 for a failed read or write below.
        return 2;
    }
    try {
        if (corpus) {
            const std::vector<std::string> names(args.begin() + 2, args.end());
            const auto files =
                Select(lintaro::bench::ReadCorpus(lintaro::bench::CorpusDir()), names);
            Write(args[1], lintaro::bench::EncodeUtf8(lintaro::bench::Concatenate(files)));
        } else {
            Write(args[1], lintaro::bench::GenerateSql(lintaro::bench::kGeneratedBytes));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lintaro-bench-input: %s\n", error.what());
        return 1;
    }
    return 0;
}
