#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace detail {
ObjectTable g_objectTable;
}  // namespace detail

namespace {
using Slot = detail::ObjectSlot;
struct Registry {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is never used
  std::vector<uint32_t> freeList;
  size_t live = 0;
  ~Registry() { detail::g_objectTable = {}; }  // objects outliving it resolve as none
};
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

Object::Object() {
  Registry& r = registry();
  uint32_t index;
  if (!r.freeList.empty()) {
    index = r.freeList.back();
    r.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    r.slots.emplace_back();
    detail::g_objectTable = {r.slots.data(), r.slots.size()};
  }
  r.slots[index].object = this;
  id_ = {index, r.slots[index].generation};
  ++r.live;
}

Object::~Object() {
  Registry& r = registry();
  Slot& s = r.slots[id_.index];
  s.object = nullptr;
  ++s.generation;  // every outstanding reference now reads as none
  r.freeList.push_back(id_.index);
  --r.live;
}

size_t Object::LiveCount() { return registry().live; }

}  // namespace engine
