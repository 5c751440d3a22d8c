/*
 * Flattens the live UI trees into one back-to-front list and answers point queries from it.
 * Collect picks the active root canvases, sorts them and sends a Walker down each; the walker
 * passes the layout frame and canvas-group effect by value from parent to child, so a branch
 * cannot affect its siblings, while the output list and the tints are shared by the whole walk.
 * RaycastAll builds a new list on each call and reads it from the end.
 */
#include "engine/ui/UILayout.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIInput.h"

namespace engine {
namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

struct Walker {
  std::vector<UIElement>& out;
  const Canvas* canvas;
  // Tints of controls seen so far; a control's target graphic is on its object or below it.
  std::unordered_map<const Graphic*, Color> tints;

  void Visit(GameObject* go, const UIFrame& frame, CanvasGroup::Effect effect, bool isRoot) {
    if (!go->activeInHierarchy()) return;
    // Collect has already checked the root; a disabled nested canvas takes its whole subtree out
    // of the list.
    if (!isRoot)
      if (const Canvas* nested = go->GetComponent<Canvas>(); nested && !nested->enabled()) return;
    bool stop = false;
    CanvasGroup::Effect own;
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      own.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
      own.interactable = own.interactable && g->interactable;
      own.blocksRaycasts = own.blocksRaycasts && g->blocksRaycasts;
      stop = stop || g->ignoreParentGroups;
    }
    // Groups on one object combine with each other first; if an enabled one ignores its parents,
    // the inherited effect is dropped. Under a parent alpha of 0.5, own alphas of 0.5 and 0.8 give
    // 0.2, or 0.4 with the flag set.
    if (stop) effect = own;
    else effect = {effect.alpha * own.alpha, effect.interactable && own.interactable,
                   effect.blocksRaycasts && own.blocksRaycasts};

    // Recorded before the graphics below are emitted, since a control may tint a graphic on its
    // own object.
    for (Selectable* s : go->GetComponents<Selectable>())
      if (s->isActiveAndEnabled())
        if (const Graphic* g = s->tintedGraphic()) tints[g] = s->CurrentTint();

    for (Graphic* g : go->GetComponents<Graphic>()) {
      if (!g->isActiveAndEnabled()) continue;
      UIElement e;
      e.graphic = g;
      e.canvas = canvas;
      e.rect = frame.rect;
      e.scale = frame.scale.x;
      e.color = g->color;
      if (auto it = tints.find(g); it != tints.end()) e.color = Multiply(e.color, it->second);
      e.color.a *= effect.alpha;
      e.interactable = effect.interactable;
      e.blocksRaycasts = effect.blocksRaycasts;
      out.push_back(e);
    }
    for (Transform* child : go->transform()->children()) {
      GameObject* c = child->gameObject();
      Visit(c, RectTransform::LayoutIn(frame, c), effect, false);
    }
  }
};

}  // namespace

std::vector<UIElement> UILayout::Collect() {
  std::vector<UIElement> out;
  UIInput* ui = World::Current().FindSystem<UIInput>();
  if (!ui) return out;
  std::vector<Canvas*> roots;
  for (Canvas* c : ui->canvases())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* c : roots) {
    Walker w{out, c, {}};
    const GameObject* go = c->gameObject();
    const Transform* parent = go->transform()->parent();
    // A root canvas can hang under ordinary objects, so the walk starts with the effect found at
    // its parent.
    CanvasGroup::Effect above = parent ? CanvasGroup::EffectAt(parent->gameObject()) : CanvasGroup::Effect{};
    w.Visit(c->gameObject(), RectTransform::FrameOf(go), above, true);
  }
  return out;
}

std::vector<UIElement> UILayout::RaycastAll(Vector2 p) {
  std::vector<UIElement> all = Collect();
  std::vector<UIElement> hits;
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (it->graphic->raycastTarget && it->blocksRaycasts && it->rect.Contains(p)) hits.push_back(*it);
  return hits;
}

}  // namespace engine
