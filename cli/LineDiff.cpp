// Line diffs: patience diff with a longest common subsequence between its anchors, over numbers
// that stand for the lines.
#include "LineDiff.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace lintaro {

namespace {

// Each line as a number, the same for equal lines: compared and counted without reading their
// text again.
using LineIds = std::vector<uint32_t>;

// The steps of DiffLines: the common ends first, then the stretches between unique anchors.
class EditScript {
public:
    // a and b number their lines from 0 up to distinct.
    EditScript(const LineIds& a, const LineIds& b, size_t distinct)
        : m_a(a), m_b(b), m_seen(distinct) {
        diff(0, a.size(), 0, b.size());
    }
    std::vector<DiffOp> take() { return std::move(m_ops); }

private:
    // Larger stretches without an anchor than this are taken as replaced whole: their table would
    // cost more than the diff is worth.
    static constexpr size_t kTableCells = size_t{1} << 21;

    void diff(size_t a0, size_t a1, size_t b0, size_t b1) {
        size_t prefix = 0;
        while (a0 + prefix < a1 && b0 + prefix < b1 && m_a[a0 + prefix] == m_b[b0 + prefix])
            ++prefix;
        m_ops.insert(m_ops.end(), prefix, DiffOp::Keep);
        a0 += prefix, b0 += prefix;
        size_t suffix = 0;
        while (a1 - suffix > a0 && b1 - suffix > b0 && m_a[a1 - suffix - 1] == m_b[b1 - suffix - 1])
            ++suffix;
        a1 -= suffix, b1 -= suffix;
        if (a0 == a1 || b0 == b1) {
            m_ops.insert(m_ops.end(), a1 - a0, DiffOp::Remove);
            m_ops.insert(m_ops.end(), b1 - b0, DiffOp::Add);
        } else if (const std::vector<std::pair<size_t, size_t>> anchors =
                       uniqueAnchors(a0, a1, b0, b1);
                   !anchors.empty()) {
            for (const auto& [a, b] : anchors) {
                diff(a0, a, b0, b);
                m_ops.push_back(DiffOp::Keep);
                a0 = a + 1, b0 = b + 1;
            }
            diff(a0, a1, b0, b1);
        } else if ((a1 - a0) * (b1 - b0) <= kTableCells) {
            commonSubsequence(a0, a1, b0, b1);
        } else {
            m_ops.insert(m_ops.end(), a1 - a0, DiffOp::Remove);
            m_ops.insert(m_ops.end(), b1 - b0, DiffOp::Add);
        }
        m_ops.insert(m_ops.end(), suffix, DiffOp::Keep);
    }

    // The lines found once in each side, paired, and of those the longest run in the same order
    // on both sides.
    std::vector<std::pair<size_t, size_t>> uniqueAnchors(size_t a0, size_t a1, size_t b0,
                                                         size_t b1) {
        for (size_t i = a0; i < a1; ++i) {
            Seen& line = m_seen[m_a[i]];
            ++line.inA, line.atA = i;
        }
        for (size_t j = b0; j < b1; ++j) {
            Seen& line = m_seen[m_b[j]];
            ++line.inB, line.atB = j;
        }
        std::vector<std::pair<size_t, size_t>> pairs;
        for (size_t i = a0; i < a1; ++i) {
            const Seen& line = m_seen[m_a[i]];
            if (line.inA == 1 && line.inB == 1) pairs.emplace_back(i, line.atB);
        }
        for (size_t i = a0; i < a1; ++i)
            m_seen[m_a[i]] = {};
        for (size_t j = b0; j < b1; ++j)
            m_seen[m_b[j]] = {};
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
                m_ops.push_back(DiffOp::Keep);
                ++i, ++j;
            } else if (at(i + 1, j) >= at(i, j + 1)) {
                m_ops.push_back(DiffOp::Remove);
                ++i;
            } else {
                m_ops.push_back(DiffOp::Add);
                ++j;
            }
        }
        m_ops.insert(m_ops.end(), n - i, DiffOp::Remove);
        m_ops.insert(m_ops.end(), m - j, DiffOp::Add);
    }

    // How often a line occurs in each side of the stretch being read, and where last; all zero
    // between reads.
    struct Seen {
        size_t inA = 0, inB = 0, atA = 0, atB = 0;
    };

    const LineIds& m_a;
    const LineIds& m_b;
    std::vector<Seen> m_seen; // by line number
    std::vector<DiffOp> m_ops;
};

} // namespace

TextLines SplitLines(std::string_view text) {
    TextLines lines;
    for (size_t begin = 0; begin < text.size();) {
        const size_t feed = text.find('\n', begin);
        const size_t end = feed == std::string_view::npos ? text.size() : feed + 1;
        lines.push_back(text.substr(begin, end - begin));
        begin = end;
    }
    return lines;
}

std::vector<DiffOp> DiffLines(const TextLines& a, const TextLines& b) {
    std::unordered_map<std::string_view, uint32_t> numbers;
    numbers.reserve(a.size() + b.size());
    auto number = [&](const TextLines& lines) {
        LineIds ids;
        ids.reserve(lines.size());
        for (const std::string_view line : lines)
            ids.push_back(
                numbers.try_emplace(line, static_cast<uint32_t>(numbers.size())).first->second);
        return ids;
    };
    const LineIds idsA = number(a), idsB = number(b);
    return EditScript(idsA, idsB, numbers.size()).take();
}

} // namespace lintaro
