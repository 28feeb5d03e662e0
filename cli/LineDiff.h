// Line by line differences between two texts: which lines of each are kept, removed and added.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace lintaro {

using TextLines = std::vector<std::string_view>;

// The lines of text, each with the line feed that ends it; a last line without one counts too.
TextLines SplitLines(std::string_view text);

enum class DiffOp : uint8_t { Keep, Remove, Add };

// The edit from a to b, one step per line: Keep and Remove take the next line of a, Keep and Add
// the next of b. Found by patience diff, with a longest common subsequence between its anchors;
// removals come before additions where both fit.
std::vector<DiffOp> DiffLines(const TextLines& a, const TextLines& b);

} // namespace lintaro
