/*
 * Holds the process-wide set of tags and the table of 32 layer names, both filled with built-in
 * names on first use. A layer's slot in the table is also its bit in a LayerMask.
 */
#include "engine/core/Tags.h"

#include <algorithm>
#include <array>
#include <set>

namespace engine {
namespace {
std::set<std::string, std::less<>>& tags() {
  static std::set<std::string, std::less<>> t = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera",
                                                  "Player", "GameController", "Submarine", "Enemy", "Weapon",
                                                  "Car"};
  return t;
}
std::array<std::string, 32>& layers() {
  static std::array<std::string, 32> l = [] {
    std::array<std::string, 32> a;
    // These slots must agree with the constants in namespace Layers; slots not named here stay
    // empty and free.
    a[0] = "Default";
    a[1] = "TransparentFX";
    a[2] = "Ignore Raycast";
    a[4] = "Water";
    a[5] = "UI";
    a[8] = "Body";
    a[9] = "Obstical";
    a[10] = "Climber";
    a[11] = "Ground";
    a[12] = "Radar";
    return a;
  }();
  return l;
}
}  // namespace

bool Tags::IsDefined(std::string_view tag) { return tags().count(tag) > 0; }
void Tags::Define(std::string_view tag) { tags().emplace(tag); }

int LayerMask::NameToLayer(std::string_view name) {
  auto& l = layers();
  for (int i = 0; i < 32; ++i)
    if (!l[i].empty() && l[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < 32 ? layers()[layer] : ""; }

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t bits = 0;
  for (std::string_view n : names) {
    int l = NameToLayer(n);
    // Unknown names add no bit: "Water" and "UI" give 0x30, and a list of unknown names gives an
    // empty mask.
    if (l >= 0) bits |= 1u << l;
  }
  return LayerMask(bits);
}

int LayerMask::Define(std::string_view name) {
  int existing = NameToLayer(name);
  if (existing >= 0) return existing;
  auto& l = layers();
  // Slots below 8 are not handed out, even unnamed ones; after the built-in names the first free
  // slot is 13.
  for (int i = 8; i < 32; ++i)
    if (l[i].empty()) {
      l[i] = name;
      return i;
    }
  return -1;
}

}  // namespace engine
