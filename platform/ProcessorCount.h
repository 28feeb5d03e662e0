// How many threads a run can keep busy.
#pragma once

namespace lintaro {

// The processors this process may run on: those it is restricted to where it is, at least one.
unsigned ProcessorCount();

} // namespace lintaro
