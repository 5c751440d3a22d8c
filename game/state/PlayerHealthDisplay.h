#pragma once
// Where the player's hit points show, as the level scene's record holds it (AllRef: the player's
// Health and its bar). A Health keeps the bar up to date through this, so that the record may name
// Health while Health never needs the record.
namespace engine {
class Component;
class Slider;
}  // namespace engine

class PlayerHealthDisplay {
 public:
  // The level scene's record: the first found in the loaded scenes, awake or not yet (then
  // recorded). Null without a world or when the scene has none.
  static PlayerHealthDisplay* Current();

  // The bar that shows `points`, or null when they are not the player's (or there is no bar).
  virtual engine::Slider* BarShowing(const engine::Component* points) const = 0;

 protected:
  ~PlayerHealthDisplay() = default;
};
