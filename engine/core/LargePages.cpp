#include "engine/core/LargePages.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace engine {

void* AllocateLargePage() {
  // Twice the size, then the unaligned ends are given back: mmap aligns to small pages only.
  void* mapped = mmap(nullptr, 2 * kLargePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  char* base = static_cast<char*>(mapped);
  const uintptr_t address = reinterpret_cast<uintptr_t>(base);
  char* block = base + ((kLargePageBytes - address % kLargePageBytes) % kLargePageBytes);
  if (block > base) munmap(base, static_cast<size_t>(block - base));
  char* end = base + 2 * kLargePageBytes;
  if (block + kLargePageBytes < end) munmap(block + kLargePageBytes, static_cast<size_t>(end - (block + kLargePageBytes)));
#ifdef MADV_HUGEPAGE
  madvise(block, kLargePageBytes, MADV_HUGEPAGE);  // a refusal leaves ordinary pages
#endif
  return block;
}

void FreeLargePage(void* block) {
  if (block) munmap(block, kLargePageBytes);
}

}  // namespace engine
