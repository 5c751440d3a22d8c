#pragma once
// Tags and layers: the names scenes use, and layer masks for ray casts and overlaps.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

namespace Tags {
// The game's tags: "Untagged", "MainCamera", "Player", "Submarine", "Enemy", "Weapon", "Car", ...
bool IsDefined(std::string_view tag);
void Define(std::string_view tag);
}  // namespace Tags

// Bit i set means layer i is included.
struct LayerMask {
  uint32_t value = 0xFFFFFFFFu;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t bits) : value(bits) {}
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }

  static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask Nothing() { return LayerMask(0); }
  static constexpr LayerMask Of(int layer) { return LayerMask(1u << layer); }
  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  // Names a free layer slot (8..31) if it is not named yet; returns its number or -1 when full.
  static int Define(std::string_view name);
};

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int Body = 8;      // damageable colliders
inline constexpr int Obstical = 9;  // climbing obstacles (name as the scenes spell it)
inline constexpr int Climber = 10;
inline constexpr int Ground = 11;
inline constexpr int Radar = 12;    // radar blips, drawn only by the radar's camera
}  // namespace Layers

}  // namespace engine
