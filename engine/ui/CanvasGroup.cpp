/*
 * Combines the enabled groups from an object up to its root into one opacity and two switches; a
 * null object gets the neutral effect.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"

namespace engine {

NAVAL_REFLECT(CanvasGroup) {
  r.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

CanvasGroup::Effect CanvasGroup::EffectAt(const GameObject* go) {
  Effect e;
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      // Two groups at 0.5 give 0.25; the clamp keeps an alpha of 2 from undoing another group's
      // fade.
      e.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
      e.interactable = e.interactable && g->interactable;
      e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
      // Acted on after the inner loop, so other groups on this same object still count.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return e;
}

}  // namespace engine
