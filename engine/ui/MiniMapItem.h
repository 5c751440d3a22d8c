#pragma once
// Put on a world object (a ship, a checkpoint, a soldier) to show it on the mini map from its first
// frame on. When the object is destroyed its marker goes with it at the end of that frame.
//
// Scene keys and defaults:
//   "map": the mini map (none: the first MiniMap found in the loaded scenes)
//   "sprite": marker picture under assets/ui/ ("" a plain square)
//   "color": marker colour (white)
//   "size": canvas units, 0 the map's markerSize (0)
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {

class MiniMap;

class MiniMapItem : public Behaviour {
  NAVAL_COMPONENT(MiniMapItem, Behaviour)

 public:
  Ref<MiniMap> map;
  std::string sprite;
  Color color = Color::white();
  float size = 0;

  // Takes the marker off the map, at once or by fading (MiniMap::RemoveMarker).
  void DestroyItem(bool immediately);

  void Start() override;

 private:
  MiniMap* Map();
};

}  // namespace engine
