// A deterministic writer of large, varied Oracle SQL and PL/SQL: the synthetic benchmark input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lintaro::bench {

inline constexpr uint64_t kGeneratorSeed = 20240611;
inline constexpr size_t kGeneratedBytes = 10 * 1024 * 1024;

// UTF-8 text of at least minBytes, ending after a whole statement. The same seed always gives
// the same text: nested subqueries up to 30 levels deep, select lists of 50 items and more,
// CASE expressions with many WHENs, joins, grouping, DML, PL/SQL units, comments and literals.
std::string GenerateSql(size_t minBytes, uint64_t seed = kGeneratorSeed);

} // namespace lintaro::bench
