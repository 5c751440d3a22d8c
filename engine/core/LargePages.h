#pragma once
// Blocks of memory backed by the system's large pages (2 MB on x86-64) where it offers them.
//
// A walk over thousands of objects spread over ordinary 4 KB pages needs a page-table entry for
// every few of them, more than the processor keeps at hand; on large pages one entry covers
// thousands. Where large pages are refused the block is ordinary memory, as fast as before.
#include <cstddef>

namespace engine {

constexpr size_t kLargePageBytes = size_t{2} << 20;

// A block of kLargePageBytes, aligned to it; throws std::bad_alloc when there is no memory.
void* AllocateLargePage();
void FreeLargePage(void* block);

}  // namespace engine
