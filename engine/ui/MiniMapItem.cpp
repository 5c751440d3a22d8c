/*
 * Shows the object it sits on as a marker on a mini map from Start on, and takes the marker off on
 * request. Both steps go through one lookup of the map, and without a map they do nothing.
 */
#include "engine/ui/MiniMapItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/ui/MiniMap.h"

namespace engine {

NAVAL_REFLECT(MiniMapItem) {
  r.Field("map", &MiniMapItem::map).Field("sprite", &MiniMapItem::sprite).Field("color", &MiniMapItem::color)
      .Field("size", &MiniMapItem::size);
  r.Method("DestroyItem", &MiniMapItem::DestroyItem);
}

MiniMap* MiniMapItem::Map() {
  // The map found is kept in the field, so the search runs again only while that reference is
  // empty.
  if (!map) map = FindObjectOfType<MiniMap>();
  return map.get();
}

void MiniMapItem::Start() {
  if (MiniMap* m = Map()) m->AddMarker(gameObject(), sprite, color, size);
}

void MiniMapItem::DestroyItem(bool immediately) {
  if (MiniMap* m = Map()) m->RemoveMarker(gameObject(), immediately);
}

}  // namespace engine
