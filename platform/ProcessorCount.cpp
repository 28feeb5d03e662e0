// The processors of the process's affinity mask, which taskset and cgroups narrow.
#include "ProcessorCount.h"

#include <algorithm>
#include <sched.h>
#include <thread>

namespace lintaro {

unsigned ProcessorCount() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace lintaro
