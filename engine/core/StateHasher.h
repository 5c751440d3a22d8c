#pragma once
// A 64-bit fingerprint of a world's state, built field by field (FNV-1a over the exact bytes).
// Floats go in bit for bit: two runs that differ in the last bit of one velocity give different
// hashes, which is what a replay check wants. Components and world systems add what they own
// through their HashState hooks (the engine knows nothing of what a game keeps).
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class StateHasher {
 public:
  void AddBytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= p[i];
      hash_ *= 0x100000001B3ull;
    }
  }
  template <class T>
  void AddPlain(const T& v) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    AddBytes(bytes, sizeof(T));
  }
  void Add(bool v) { AddPlain(static_cast<std::uint8_t>(v)); }
  void Add(int v) { AddPlain(static_cast<std::int64_t>(v)); }
  void Add(std::int64_t v) { AddPlain(v); }
  void Add(std::uint64_t v) { AddPlain(v); }
  void Add(std::uint32_t v) { AddPlain(v); }
  void Add(float v) { AddPlain(v); }
  void Add(double v) { AddPlain(v); }
  void Add(std::string_view text) {
    Add(static_cast<std::uint64_t>(text.size()));
    AddBytes(text.data(), text.size());
  }
  void Add(const char* text) { Add(std::string_view(text)); }
  void Add(Vector3 v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  void Add(Quaternion q) {
    Add(q.x);
    Add(q.y);
    Add(q.z);
    Add(q.w);
  }

  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace engine
