// The processors of the process's affinity mask on Windows, which "start /affinity" narrows.
#include "ProcessorCount.h"

#include <algorithm>
#include <bit>
#include <thread>
#include <windows.h>

namespace lintaro {

unsigned ProcessorCount() {
    DWORD_PTR process = 0, system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
        return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace lintaro
