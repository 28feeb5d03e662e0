// Entry point of lintaro-format.
#include "FormatCommand.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

// A large input makes the tool touch tens of megabytes, and on many machines a fault on each
// 4 KB page costs more than formatting the text in it. glibc puts its heap on transparent huge
// pages only when told so at process start, so the tool starts itself again once with that
// setting, where the system offers huge pages at all; the big buffers are kept on that heap, and
// the memory a run frees is kept for the next buffer instead of going back to the system and
// faulting in again. When that fails the tool simply goes on.
constexpr const char* kHeapSettings = "glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=33554432:"
                                      "glibc.malloc.top_pad=67108864:"
                                      "glibc.malloc.trim_threshold=1073741824";

void UseHugePages(char* argv[]) {
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    std::string setting = tunables ? tunables : "";
    if (setting.find("glibc.malloc.hugetlb") != std::string::npos)
        return; // already set, by the user or by the start before this one
    std::ifstream policy("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    if (!std::getline(policy, modes) || modes.find("[never]") != std::string::npos)
        return;
    setting += setting.empty() ? kHeapSettings : std::string(":") + kHeapSettings;
    if (::setenv("GLIBC_TUNABLES", setting.c_str(), 1) == 0)
        ::execv("/proc/self/exe", argv);
}

} // namespace

int main(int argc, char* argv[]) {
    UseHugePages(argv);
    std::ios::sync_with_stdio(false);
    return lintaro::RunFormatCommand({argv + 1, argv + argc}, std::cin, std::cout, std::cerr);
}
