#pragma once
// A top-down map in the HUD: centred on one target (the player's active form), it shows a marker
// for each object it was given, placed by the object's position relative to the target. Markers
// are Image objects created under the map's own rectangle, so they are drawn like any other UI.
// Markers of inactive objects are hidden; markers of destroyed objects go away by themselves.
//
// Scene keys and defaults:
//   "target": the transform the map follows (none: markers are hidden)
//   "worldSize": world units shown across the map's width (200)
//   "rotateWithTarget": the target's heading points up (true) or world +z points up (false)
//   "circular": the map's edge is the circle inside its rectangle (false: the rectangle)
//   "clampToBorder": markers beyond the edge sit on it (true) or are hidden (false)
//   "markerSize": canvas units across a marker (16)
//   "fadeOutTime": seconds a marker removed "not immediately" takes to fade out; 0 removes it at
//     the end of the frame (0)
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Image;
class RectTransform;

class MiniMap : public Behaviour {
  NAVAL_COMPONENT(MiniMap, Behaviour)

 public:
  Ref<Transform> target;
  float worldSize = 200;
  bool rotateWithTarget = false;
  bool circular = false;
  bool clampToBorder = true;
  float markerSize = 16;
  float fadeOutTime = 0;

  void SetTarget(Transform* t) { target = t; }
  void SetTarget(GameObject* go);

  struct Marker {
    Ref<GameObject> object;  // the world object shown
    Ref<Image> image;        // its marker in the map
    Color color;             // its colour at full strength
    bool removing = false;   // asked to go "not immediately"
    float fade = 1;          // 1 shown .. 0 gone
    bool onBorder = false;   // clamped to the edge this frame
    Vector2 position;        // canvas units from the map's centre, this frame
  };

  // Shows `object` with a marker of `sprite` (a name under assets/ui/, "" a plain square) in
  // `color`; `size` 0 uses markerSize. Adding an object already shown updates its look (and takes
  // back a pending removal). Returns the marker's UI object.
  GameObject* AddMarker(GameObject* object, std::string sprite = {}, Color color = Color::white(),
                        float size = 0);
  // immediately: gone at once (the marker is hidden and the object no longer counts as shown);
  // otherwise the marker fades over fadeOutTime and goes at the end of a frame.
  void RemoveMarker(GameObject* object, bool immediately);
  bool HasMarker(const GameObject* object) const;
  const std::vector<Marker>& markers() const { return markers_; }

  // Where a world point lies on the map: canvas units from the map's centre, before clamping.
  Vector2 MapPoint(Vector3 world) const;
  // Places and fades the markers; the UI system calls it after LateUpdate.
  void Refresh(float dt);

  void Awake() override;
  void OnDestroy() override;

 private:
  // The map's view this frame: the target's place and heading and the scale, worked out once for
  // every marker.
  struct View {
    bool hasTarget = false;
    Vector3 centre;
    Vector2 forward{0, 1}, right{1, 0};
    float width = 0;
  };
  View CurrentView() const;
  Vector2 MapPoint(const View& view, Vector3 world) const;
  Marker* Find(const GameObject* object);
  static void DiscardMarker(Marker& m);
  std::vector<Marker> markers_;
};

}  // namespace engine
