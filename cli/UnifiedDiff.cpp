// Unified diffs: the lines kept, removed and added, gathered into hunks.
#include "UnifiedDiff.h"

#include "LineDiff.h"

#include <algorithm>
#include <vector>

namespace lintaro {

namespace {

void AppendLine(std::string& out, char mark, std::string_view line) {
    out += mark;
    out += line;
    if (!line.ends_with('\n')) out += "\n\\ No newline at end of file\n";
}

// "START,COUNT" of a hunk's side: a side with no lines names the line before it.
std::string HunkRange(size_t linesBefore, size_t count) {
    return std::to_string(count == 0 ? linesBefore : linesBefore + 1) + ',' + std::to_string(count);
}

} // namespace

std::string UnifiedDiff(std::string_view before, std::string_view after, const std::string& path) {
    constexpr size_t kContext = 3;
    if (before == after) return {};
    const TextLines a = SplitLines(before), b = SplitLines(after);
    const std::vector<DiffOp> ops = DiffLines(a, b);

    const std::string end = path.find_first_of(" \t") == std::string::npos ? "\n" : "\t\n";
    std::string out = "--- a/" + path + end + "+++ b/" + path + end;
    // Line numbers in a and b where each step begins.
    std::vector<size_t> atA(ops.size() + 1), atB(ops.size() + 1);
    for (size_t k = 0; k < ops.size(); ++k) {
        atA[k + 1] = atA[k] + (ops[k] != DiffOp::Add);
        atB[k + 1] = atB[k] + (ops[k] != DiffOp::Remove);
    }
    for (size_t k = 0; k < ops.size();) {
        if (ops[k] == DiffOp::Keep) {
            ++k;
            continue;
        }
        // A hunk: from the context before this change to the context after the last change that
        // lies within twice the context of the one before it.
        const size_t first = k >= kContext ? k - kContext : 0;
        size_t last = k; // one past the last change
        for (size_t kept = 0; last < ops.size() && kept <= 2 * kContext; ++last)
            kept = ops[last] == DiffOp::Keep ? kept + 1 : 0;
        while (ops[last - 1] == DiffOp::Keep)
            --last;
        const size_t end = std::min(ops.size(), last + kContext);
        out += "@@ -" + HunkRange(atA[first], atA[end] - atA[first]) + " +" +
               HunkRange(atB[first], atB[end] - atB[first]) + " @@\n";
        for (size_t s = first; s < end; ++s) {
            if (ops[s] == DiffOp::Add)
                AppendLine(out, '+', b[atB[s]]);
            else
                AppendLine(out, ops[s] == DiffOp::Keep ? ' ' : '-', a[atA[s]]);
        }
        k = end;
    }
    return out;
}

} // namespace lintaro
