#pragma once
// Private to the physics module: objects of one type taken from shared blocks.
//
// The step walks every body and its records several times. Made one by one between the engine's
// other allocations they end up scattered; from shared blocks they sit side by side, as an
// application that made all its bodies at once would have them. A scene with many of them gets
// its further blocks on large pages (LargePages.h); a small one stays in two small blocks.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "engine/core/LargePages.h"

namespace engine::detail {

template <class T, size_t Align = alignof(T)>
class Pool {
 public:
  struct Deleter {
    Pool* pool = nullptr;
    void operator()(T* p) const { pool->Destroy(p); }
  };
  using Ptr = std::unique_ptr<T, Deleter>;

  Pool() = default;
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;
  ~Pool() {
    for (size_t i = 0; i < chunks_.size(); ++i) {
      if (i < kSmallChunks) ::operator delete(chunks_[i], std::align_val_t(kAlign));
      else FreeLargePage(chunks_[i]);
    }
  }

  template <class... Args>
  Ptr Create(Args&&... args) {
    void* slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      if (used_ == capacity_) {
        const bool small = chunks_.size() < kSmallChunks;
        chunks_.push_back(small ? ::operator new(kChunk * kSize, std::align_val_t(kAlign)) : AllocateLargePage());
        capacity_ = small ? kChunk : kLargePageBytes / kSize;
        used_ = 0;
      }
      slot = static_cast<char*>(chunks_.back()) + used_++ * kSize;
    }
    return Ptr(new (slot) T(std::forward<Args>(args)...), Deleter{this});
  }

 private:
  void Destroy(T* p) {
    p->~T();
    free_.push_back(p);
  }
  static constexpr size_t kChunk = 128;  // objects in each of the first, small blocks
  static constexpr size_t kSmallChunks = 2;
  static constexpr size_t kAlign = Align > alignof(std::max_align_t) ? Align : alignof(std::max_align_t);
  static constexpr size_t kSize = (sizeof(T) + kAlign - 1) / kAlign * kAlign;
  static_assert(kLargePageBytes % kAlign == 0 && kSize <= kLargePageBytes);
  std::vector<void*> chunks_;
  size_t capacity_ = 0;  // of the newest block
  size_t used_ = 0;
  std::vector<void*> free_;
};

}  // namespace engine::detail
