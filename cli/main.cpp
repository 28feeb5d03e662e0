// Entry point of lintaro-format.
#include "FormatCommand.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The block held back below, kept for the whole run; volatile, so that its malloc stays.
void* volatile g_heldBack = nullptr;

// A large input makes the tool touch tens of megabytes, and on many machines a fault on each
// 4 KB page costs more than formatting the text in it. So the heap is grown once, ahead, and
// put on transparent huge pages where the system offers them; the big buffers are kept on it
// rather than on mappings of their own, and the memory a run frees stays there for the next
// buffer instead of going back to the system and faulting in again. When a step fails the
// tool simply goes on with what it has.
void PrepareHeap() {
    constexpr uintptr_t kHugePage = 2 * 1024 * 1024;
    constexpr int kGrowth = 64 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    mallopt(M_TOP_PAD, kGrowth);
    // The threads of -j share this one heap: an arena of their own would fault in every page
    // their buffers touch, and cost more than the thread saves.
    mallopt(M_ARENA_MAX, 1);
    // Grows the heap by kGrowth; freed at once, the room stays with the heap, untouched.
    void* volatile room = std::malloc(kHugePage);
    if (room == nullptr)
        return;
    const auto start = reinterpret_cast<uintptr_t>(room);
    std::free(room);
    const auto end = reinterpret_cast<uintptr_t>(::sbrk(0));
    // The heap's bookkeeping has already written small pages up to just past the room, and a
    // huge page cannot take the place of those. The room up to the next huge page boundary is
    // held back, never written and so costing no memory, so that the run's buffers begin on
    // huge pages of their own.
    const uintptr_t boundary = (start + kHugePage + kHugePage - 1) & ~(kHugePage - 1);
    if (end < boundary + 2 * kHugePage)
        return;
    const uintptr_t first = start & ~static_cast<uintptr_t>(::getpagesize() - 1);
    ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    g_heldBack = std::malloc(boundary - start);
}

} // namespace

int main(int argc, char* argv[]) {
    PrepareHeap();
    return lintaro::RunFormatCommand({argv + 1, argv + argc});
}
