// Unified diffs of two versions of a file, in the form that patch and git apply take.
#pragma once

#include <string>
#include <string_view>

namespace lintaro {

// The unified diff from before to after, line by line (a line ends after its line feed), with
// three lines of context: headers "--- a/PATH" and "+++ b/PATH", then the hunks. Empty when the
// two are equal. A last line without a line feed is marked "\ No newline at end of file"; a path
// with a blank ends with a tab, which tells patch where it ends.
std::string UnifiedDiff(std::string_view before, std::string_view after, const std::string& path);

} // namespace lintaro
