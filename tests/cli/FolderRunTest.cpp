// Many files: folders and their ignore files, -j, --check and --diff over a tree, files that
// cannot be read or written, and the shared corpus formatted in place.
#include "CommandTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

namespace lintaro::test {
namespace {

const std::string kQuery = "select a from t\n";
const std::string kFormatted = "SELECT a\n  FROM t\n";

class FolderRunTest : public FormatCommandTest {
protected:
    // Writes each file of the tree under the work folder with kQuery, or the given text.
    void tree(const std::vector<std::string>& names) const {
        for (const std::string& name : names)
            write(work() / name, kQuery);
    }
    // The files under folder whose text is kFormatted, relative to the work folder.
    std::set<std::string> formatted(const fs::path& folder) const {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (!entry.is_symlink() && entry.is_regular_file() &&
                read(entry.path()) == kFormatted)
                names.insert(entry.path().lexically_relative(work()).string());
        return names;
    }
};

TEST_F(FolderRunTest, AFolderStandsForItsSqlFilesInNameOrder) {
    tree({"tree/b.sql", "tree/a.SQL", "tree/sub/c.pkb", "tree/sub/d.pks", "tree/e.pls",
          "tree/f.plb", "tree/g.tps", "tree/h.tpb", "tree/i.prc", "tree/j.fnc", "tree/k.trg",
          "tree/l.vw", "tree/notes.txt", "tree/sql", "tree/x.sqlx", "tree/.git/m.sql",
          "tree/sub/.cache/n.sql", "tree/z.ddl"});
    fs::create_symlink("b.sql", work() / "tree" / "link.sql");
    fs::create_symlink("sub", work() / "tree" / "linked");

    RunResult result = run({"--check", "tree"});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(result.out, "tree/a.SQL\ntree/b.sql\ntree/e.pls\ntree/f.plb\ntree/g.tps\n"
                          "tree/h.tpb\ntree/i.prc\ntree/j.fnc\ntree/k.trg\ntree/l.vw\n"
                          "tree/sub/c.pkb\ntree/sub/d.pks\n");

    // --ext adds endings, with or without the dot; the folder named as it was given.
    result = runIn(work() / "tree", {"--check", "--ext", "ddl", "--ext=.SQLX", "."});
    EXPECT_NE(result.out.find("\nx.sqlx\n"), std::string::npos) << result.out;
    EXPECT_TRUE(result.out.ends_with("\nz.ddl\n")) << result.out;
    EXPECT_TRUE(result.out.starts_with("a.SQL\n")) << result.out;

    result = run({"-i", "tree"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(
        formatted(work() / "tree"),
        (std::set<std::string>{"tree/a.SQL", "tree/b.sql", "tree/e.pls", "tree/f.plb", "tree/g.tps",
                               "tree/h.tpb", "tree/i.prc", "tree/j.fnc", "tree/k.trg", "tree/l.vw",
                               "tree/sub/c.pkb", "tree/sub/d.pks"}));
    EXPECT_EQ(read(work() / "tree" / "notes.txt"), kQuery);
    EXPECT_EQ(read(work() / "tree" / ".git" / "m.sql"), kQuery);
    EXPECT_TRUE(fs::is_symlink(work() / "tree" / "link.sql"));
}

TEST_F(FolderRunTest, IgnoreFilesInTheFolderAndAboveLeaveTheirPathsAlone) {
    tree({"repo/a.sql", "repo/gen/b.sql", "repo/x.tmp.sql", "repo/keep.tmp.sql", "repo/sub/c.sql",
          "repo/sub/d.sql", "repo/sub/deep/e.sql", "repo/old.sql"});
    write(work() / ".lintaroignore", "/repo/old.sql\n");
    write(work() / "repo" / ".lintaroignore", "# generated\ngen/\n*.tmp.sql\n!keep.tmp.sql\n");
    write(work() / "repo" / "sub" / ".lintaroignore", "d.sql\n/deep/\n");

    const RunResult result = run({"-i", "repo"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(formatted(work()),
              (std::set<std::string>{"repo/a.sql", "repo/keep.tmp.sql", "repo/sub/c.sql"}));

    // Files named one by one, as pre-commit names them, are left alone alike.
    tree({"repo/gen/b.sql", "repo/sub/d.sql", "repo/sub/deep/e.sql"});
    const RunResult named =
        runIn(work() / "repo", {"-i", "gen/b.sql", "sub/d.sql", "sub/deep/e.sql", "x.tmp.sql"});
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.err, "");
    EXPECT_EQ(formatted(work()),
              (std::set<std::string>{"repo/a.sql", "repo/keep.tmp.sql", "repo/sub/c.sql"}));

    // Standard input named as an ignored file comes out as it went in.
    EXPECT_EQ(run({"--stdin-filename", "repo/gen/new.sql"}, "select  b from u").out,
              "select  b from u");
}

TEST_F(FolderRunTest, AnUnreadableIgnoreFileLeavesItsFolderAlone) {
    tree({"repo/a.sql", "repo/sub/b.sql", "c.sql"});
    fs::create_symlink(".lintaroignore", work() / "repo" / "sub" / ".lintaroignore");
    const RunResult result = run({"-i", "repo", "repo/sub/b.sql", "c.sql"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err,
              "lintaro-format: " + (work() / "repo" / "sub" / ".lintaroignore").string() +
                  ": Too many levels of symbolic links\n");
    EXPECT_EQ(formatted(work()), (std::set<std::string>{"repo/a.sql", "c.sql"}));
}

// Files that cannot be read or written are named in one line each, in their place; the others
// are done, and the run fails.
TEST_F(FolderRunTest, FilesThatCannotBeReadOrWrittenAreNamedAndTheRunGoesOn) {
    ASSERT_TRUE(fs::exists("/proc/version"));
    tree({"a.sql", "c.sql"});
    fs::create_symlink("loop.sql", work() / "loop.sql");
    // Readable, but no file can be made beside it.
    fs::create_symlink("/proc/version", work() / "version.sql");
    const RunResult result =
        run({"-i", "a.sql", "loop.sql", "version.sql", "missing.sql", "c.sql"});
    EXPECT_EQ(result.status, 2);
    const std::vector<std::string> lines = {
        "lintaro-format: loop.sql: Too many levels of symbolic "
        "links",
        "lintaro-format: version.sql: ", "lintaro-format: missing.sql: No such file or directory"};
    EXPECT_EQ(LineCount(result.err), 3u) << result.err;
    size_t at = 0;
    for (const std::string& line : lines) {
        at = result.err.find(line, at);
        EXPECT_NE(at, std::string::npos) << line << " in\n" << result.err;
    }
    EXPECT_EQ(formatted(work()), (std::set<std::string>{"a.sql", "c.sql"}));
}

// Output and messages come in the order of the inputs, whatever the number of jobs.
TEST_F(FolderRunTest, JobsChangeNothingButTheTime) {
    for (int k = 0; k < 60; ++k) {
        std::string text;
        for (int line = 0; line <= k % 9; ++line)
            text += "select a" + std::to_string(k) + ", b from t" + std::to_string(line) + ";\n";
        fs::path name = work() / "tree" / "q";
        name += std::to_string(100 + k) + ".sql";
        write(name, text);
    }
    write(work() / "tree" / "q120.sql", "\xFF\xFEs");
    write(work() / "tree" / "q130.sql", "select   ok\n");
    fs::create_symlink("q140.sql", work() / "loop.sql");
    write(work() / "tree" / ".lintaro", "[Options]\nCParentheses\\m_nSpace=9\n");

    for (const std::vector<std::string>& mode :
         {std::vector<std::string>{}, {"--check"}, {"--diff"}}) {
        std::vector<std::string> args = mode;
        for (const char* input : {"tree", "loop.sql", "-"})
            args.push_back(input);
        std::vector<std::string> one = args, many = args;
        one.push_back("-j1");
        many.insert(many.end(), {"--jobs", "7"});
        const RunResult alone = run(one, "select x from y");
        const RunResult together = run(many, "select x from y");
        const RunResult byDefault = run(args, "select x from y");
        EXPECT_EQ(alone.status, 2);
        EXPECT_EQ(LineCount(alone.err), 3u) << alone.err;
        for (const RunResult* other : {&together, &byDefault}) {
            EXPECT_EQ(other->status, alone.status);
            EXPECT_EQ(other->out, alone.out);
            EXPECT_EQ(other->err, alone.err);
        }
    }
    for (const char* bad : {"0", "x", "1025", "-1"}) {
        const RunResult result = run({"-j", bad, "tree"});
        EXPECT_EQ(result.status, 2) << bad;
        EXPECT_NE(result.err.find("--jobs"), std::string::npos) << result.err;
    }
}

// The diff of a tree, taken by patch and by git apply, leaves the tree formatted.
TEST_F(FolderRunTest, DiffAppliesWithPatchAndGitApply) {
    tree({"src/a.sql", "src/sub dir/b.sql", "src/done.sql"});
    write(work() / "src" / "done.sql", kFormatted);
    write(work() / "src" / "crlf.sql", "select a\r\nfrom t");
    const fs::path copy = m_root / "copy";
    fs::copy(work(), copy, fs::copy_options::recursive);

    RunResult result = run({"--diff", "src"});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.out.find("--- a/src/a.sql\n+++ b/src/a.sql\n@@ -1,1 +1,2 @@\n-select a "
                              "from t\n+SELECT a\n+  FROM t\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("--- a/src/sub dir/b.sql\t\n"), std::string::npos);
    EXPECT_EQ(result.out.find("done.sql"), std::string::npos);
    // Paths are relative to the current folder, however the files were named.
    EXPECT_EQ(
        runIn(work() / "src", {"--diff", work().string() + "/src/a.sql"}).out,
        "--- a/a.sql\n+++ b/a.sql\n@@ -1,1 +1,2 @@\n-select a from t\n+SELECT a\n+  FROM t\n");

    write(file("tree.diff"), result.out);
    write(copy / "tree.diff", result.out);
    for (const auto& [folder, command] : std::map<fs::path, std::string>{
             {work(), "patch -s -p1 < tree.diff"}, {copy, "git apply tree.diff"}}) {
        const std::string line = "cd '" + folder.string() + "' && " + command;
        ASSERT_EQ(std::system(line.c_str()), 0) << command;
        result = runIn(folder, {"--check", "src"});
        EXPECT_EQ(result.status, 0) << command << ": " << result.out;
        EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(read(work() / "src" / "crlf.sql"), "SELECT a\r\n  FROM t\r\n");
}

// The corpus copied to a folder: --check finds what -i then formats, and after it --check finds
// nothing.
TEST_F(FolderRunTest, TheCorpusFormattedInPlace) {
    const fs::path corpus = m_root / "corpus";
    fs::copy(LINTARO_CORPUS_DIR, corpus, fs::copy_options::recursive);
    std::map<std::string, std::string> before;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        // The shared corpus may come without write permission.
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
        if (entry.is_regular_file())
            before[entry.path().lexically_relative(corpus).string()] = read(entry.path());
    }
    ASSERT_GT(before.size(), 100u);

    RunResult result = runIn(corpus, {"--defaults", "--check", "-j", "2", "."});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(result.err, "");
    std::set<std::string> listed;
    for (size_t begin = 0, end; (end = result.out.find('\n', begin)) != std::string::npos;
         begin = end + 1)
        listed.insert(result.out.substr(begin, end - begin));
    EXPECT_GT(listed.size(), 50u);

    result = runIn(corpus, {"--defaults", "-i", "-j", "2", "."});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    std::set<std::string> changed;
    for (const auto& [name, text] : before)
        if (read(corpus / name) != text) changed.insert(name);
    EXPECT_EQ(changed, listed);
    EXPECT_EQ(read(corpus / "README.md"), before.at("README.md"));

    result = runIn(corpus, {"--defaults", "--check", "-j", "2", "."});
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(result.out, "");
}

} // namespace
} // namespace lintaro::test
