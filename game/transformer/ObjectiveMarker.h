#pragma once
// A HUD marker over the level's next objective: the nearest checkpoint still to pass, enemy ship
// still afloat, gun position or target on land still standing, or fleeing boat not yet caught. On
// screen it sits on the objective with its distance under it; off screen (or behind the camera) it
// waits at the edge of the HUD in the objective's direction, with an arrow.
//
// Scene keys: "label" (the distance text, a child), "margin" (canvas units kept from the HUD's
// edge, 48). The marker is the component's own object (a RectTransform in the HUD).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ObjectiveMarker : public engine::Behaviour {
  NAVAL_COMPONENT(ObjectiveMarker, engine::Behaviour)

 public:
  engine::Ref<engine::Text> label;
  float margin = 48;

  // The objective the marker points at now (null: none, the marker is hidden).
  engine::GameObject* target() const { return target_.get(); }
  // The nearest open objective of the level being played, from `from`.
  static engine::GameObject* NearestObjective(engine::Vector3 from);

  void LateUpdate() override;

 private:
  void Show(bool shown);
  engine::Ref<engine::GameObject> target_;
  float searchIn_ = 0;  // real seconds to the next search
};
