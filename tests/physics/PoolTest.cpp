// Bodies and records come from shared blocks: the first small, those of a large scene on large
// pages. Every object must keep its own aligned place and its values across both kinds of block.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <set>
#include <vector>

#include "engine/physics/Pool.h"

namespace {

struct alignas(64) Record {
  int id = 0;
  char payload[150] = {};
};

TEST(Pool, ObjectsKeepTheirOwnAlignedPlacesInSmallAndLargeBlocks) {
  engine::detail::Pool<Record, 64> pool;
  std::vector<engine::detail::Pool<Record, 64>::Ptr> live;
  constexpr int kCount = 9000;  // two small blocks of 128, then a large one (10 922 records)
  for (int i = 0; i < kCount; ++i) {
    live.push_back(pool.Create());
    live.back()->id = i;
    live.back()->payload[149] = static_cast<char>(i);
  }
  std::set<uintptr_t> places;
  for (int i = 0; i < kCount; ++i) {
    const auto address = reinterpret_cast<uintptr_t>(live[static_cast<size_t>(i)].get());
    EXPECT_EQ(address % 64, 0u) << i;
    places.insert(address);
    EXPECT_EQ(live[static_cast<size_t>(i)]->id, i);
    EXPECT_EQ(live[static_cast<size_t>(i)]->payload[149], static_cast<char>(i));
  }
  ASSERT_EQ(places.size(), static_cast<size_t>(kCount));
  for (auto it = places.begin(); std::next(it) != places.end(); ++it) EXPECT_GE(*std::next(it) - *it, sizeof(Record));

  // Freed places are taken again before new memory.
  for (size_t i = 0; i < live.size(); i += 2) live[i].reset();
  for (size_t i = 0; i < live.size(); i += 2) {
    live[i] = pool.Create();
    EXPECT_TRUE(places.count(reinterpret_cast<uintptr_t>(live[i].get())));
  }
}

}  // namespace
