// Unified diffs: the lines kept, removed and added, found by patience diff with a longest common
// subsequence between its anchors, and gathered into hunks.
#include "UnifiedDiff.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace lintaro {

namespace {

using Lines = std::vector<std::string_view>;

Lines SplitLines(std::string_view text) {
    Lines lines;
    for (size_t begin = 0; begin < text.size();) {
        const size_t feed = text.find('\n', begin);
        const size_t end = feed == std::string_view::npos ? text.size() : feed + 1;
        lines.push_back(text.substr(begin, end - begin));
        begin = end;
    }
    return lines;
}

enum class Op : uint8_t { Keep, Remove, Add };

// The edit from a to b, one step per line: Keep and Remove take the next line of a, Keep and Add
// the next of b.
class EditScript {
public:
    EditScript(const Lines& a, const Lines& b) : m_a(a), m_b(b) { diff(0, a.size(), 0, b.size()); }
    std::vector<Op> take() { return std::move(m_ops); }

private:
    // Larger stretches without an anchor than this are taken as replaced whole: their table would
    // cost more than the diff is worth.
    static constexpr size_t kTableCells = size_t{1} << 21;

    void diff(size_t a0, size_t a1, size_t b0, size_t b1) {
        size_t prefix = 0;
        while (a0 + prefix < a1 && b0 + prefix < b1 && m_a[a0 + prefix] == m_b[b0 + prefix])
            ++prefix;
        m_ops.insert(m_ops.end(), prefix, Op::Keep);
        a0 += prefix, b0 += prefix;
        size_t suffix = 0;
        while (a1 - suffix > a0 && b1 - suffix > b0 && m_a[a1 - suffix - 1] == m_b[b1 - suffix - 1])
            ++suffix;
        a1 -= suffix, b1 -= suffix;
        if (a0 == a1 || b0 == b1) {
            m_ops.insert(m_ops.end(), a1 - a0, Op::Remove);
            m_ops.insert(m_ops.end(), b1 - b0, Op::Add);
        } else if (const std::vector<std::pair<size_t, size_t>> anchors =
                       uniqueAnchors(a0, a1, b0, b1);
                   !anchors.empty()) {
            for (const auto& [a, b] : anchors) {
                diff(a0, a, b0, b);
                m_ops.push_back(Op::Keep);
                a0 = a + 1, b0 = b + 1;
            }
            diff(a0, a1, b0, b1);
        } else if ((a1 - a0) * (b1 - b0) <= kTableCells) {
            commonSubsequence(a0, a1, b0, b1);
        } else {
            m_ops.insert(m_ops.end(), a1 - a0, Op::Remove);
            m_ops.insert(m_ops.end(), b1 - b0, Op::Add);
        }
        m_ops.insert(m_ops.end(), suffix, Op::Keep);
    }

    // The lines found once in each side, paired, and of those the longest run in the same order
    // on both sides.
    std::vector<std::pair<size_t, size_t>> uniqueAnchors(size_t a0, size_t a1, size_t b0,
                                                         size_t b1) const {
        struct Seen {
            size_t inA = 0, inB = 0, atA = 0, atB = 0;
        };
        std::unordered_map<std::string_view, Seen> seen;
        for (size_t i = a0; i < a1; ++i) {
            Seen& line = seen[m_a[i]];
            ++line.inA, line.atA = i;
        }
        for (size_t j = b0; j < b1; ++j) {
            const auto found = seen.find(m_b[j]);
            if (found != seen.end()) ++found->second.inB, found->second.atB = j;
        }
        std::vector<std::pair<size_t, size_t>> pairs;
        for (size_t i = a0; i < a1; ++i) {
            const Seen& line = seen[m_a[i]];
            if (line.inA == 1 && line.inB == 1) pairs.emplace_back(i, line.atB);
        }
        // Longest increasing run of the b positions (patience sorting).
        std::vector<size_t> tops, previous(pairs.size());
        for (size_t k = 0; k < pairs.size(); ++k) {
            const auto pile = std::ranges::lower_bound(
                tops, pairs[k].second, {}, [&](size_t index) { return pairs[index].second; });
            previous[k] = pile == tops.begin() ? SIZE_MAX : *(pile - 1);
            if (pile == tops.end())
                tops.push_back(k);
            else
                *pile = k;
        }
        std::vector<std::pair<size_t, size_t>> chain;
        for (size_t k = tops.empty() ? SIZE_MAX : tops.back(); k != SIZE_MAX; k = previous[k])
            chain.push_back(pairs[k]);
        std::ranges::reverse(chain);
        return chain;
    }

    // A longest common subsequence by its table, removals before additions where both fit.
    void commonSubsequence(size_t a0, size_t a1, size_t b0, size_t b1) {
        const size_t n = a1 - a0, m = b1 - b0;
        // length[i][j]: of the lines from a0 + i and b0 + j on.
        std::vector<uint32_t> length((n + 1) * (m + 1), 0);
        auto at = [&](size_t i, size_t j) -> uint32_t& { return length[i * (m + 1) + j]; };
        for (size_t i = n; i-- > 0;)
            for (size_t j = m; j-- > 0;)
                at(i, j) = m_a[a0 + i] == m_b[b0 + j] ? at(i + 1, j + 1) + 1
                                                      : std::max(at(i + 1, j), at(i, j + 1));
        size_t i = 0, j = 0;
        while (i < n && j < m) {
            if (m_a[a0 + i] == m_b[b0 + j]) {
                m_ops.push_back(Op::Keep);
                ++i, ++j;
            } else if (at(i + 1, j) >= at(i, j + 1)) {
                m_ops.push_back(Op::Remove);
                ++i;
            } else {
                m_ops.push_back(Op::Add);
                ++j;
            }
        }
        m_ops.insert(m_ops.end(), n - i, Op::Remove);
        m_ops.insert(m_ops.end(), m - j, Op::Add);
    }

    const Lines& m_a;
    const Lines& m_b;
    std::vector<Op> m_ops;
};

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
    const Lines a = SplitLines(before), b = SplitLines(after);
    const std::vector<Op> ops = EditScript(a, b).take();

    const std::string end = path.find_first_of(" \t") == std::string::npos ? "\n" : "\t\n";
    std::string out = "--- a/" + path + end + "+++ b/" + path + end;
    // Line numbers in a and b where each step begins.
    std::vector<size_t> atA(ops.size() + 1), atB(ops.size() + 1);
    for (size_t k = 0; k < ops.size(); ++k) {
        atA[k + 1] = atA[k] + (ops[k] != Op::Add);
        atB[k + 1] = atB[k] + (ops[k] != Op::Remove);
    }
    for (size_t k = 0; k < ops.size();) {
        if (ops[k] == Op::Keep) {
            ++k;
            continue;
        }
        // A hunk: from the context before this change to the context after the last change that
        // lies within twice the context of the one before it.
        const size_t first = k >= kContext ? k - kContext : 0;
        size_t last = k; // one past the last change
        for (size_t kept = 0; last < ops.size() && kept <= 2 * kContext; ++last)
            kept = ops[last] == Op::Keep ? kept + 1 : 0;
        while (ops[last - 1] == Op::Keep)
            --last;
        const size_t end = std::min(ops.size(), last + kContext);
        out += "@@ -" + HunkRange(atA[first], atA[end] - atA[first]) + " +" +
               HunkRange(atB[first], atB[end] - atB[first]) + " @@\n";
        for (size_t s = first; s < end; ++s) {
            if (ops[s] == Op::Add)
                AppendLine(out, '+', b[atB[s]]);
            else
                AppendLine(out, ops[s] == Op::Keep ? ' ' : '-', a[atA[s]]);
        }
        k = end;
    }
    return out;
}

} // namespace lintaro
