/*
 * Routes mouse and touch input to UI controls once per input frame. A press is hit-tested once and
 * its handler is remembered in held_ under the pointer's id; later drags and the release go to
 * that handler wherever the pointer moves. Controls are kept as Ref and resolved again at each
 * step, because one may be destroyed or disabled while it is held.
 */
#include "engine/ui/UIInput.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MiniMap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UINavigation.h"

namespace engine {

UIInput::UIInput() {
  // The input system may outlive this one while the world is torn down; the stage checks.
  std::weak_ptr<bool> alive = alive_;
  World::Current().GetSystem<InputSystem>().AddFrameStage([this, alive] {
    if (alive.lock()) ProcessPointers();
  });
  // The keys come after the pointers in the same frame stage.
  World::Current().GetSystem<UINavigation>();
}

UIInput::~UIInput() = default;

void UIInput::Register(Canvas* canvas) {
  // Dropping dead entries here keeps the list from growing as canvases come and go, and leaves the
  // live ones in creation order.
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  canvases_.push_back(canvas);
}

void UIInput::Register(MiniMap* map) {
  std::erase_if(maps_, [](const Ref<MiniMap>& m) { return !m; });
  maps_.push_back(map);
}

std::vector<Canvas*> UIInput::canvases() const {
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& c : canvases_)
    if (Canvas* p = c.get()) out.push_back(p);
  return out;
}

void UIInput::AfterLateUpdate(float) {
  // Markers fade on real time, like the rest of the HUD, so they keep going while the game is frozen.
  auto maps = maps_;
  // The loop walks a copy, so a map that registers during Refresh cannot invalidate the iteration.
  for (const Ref<MiniMap>& m : maps)
    if (MiniMap* map = m.get(); map && map->isActiveAndEnabled()) map->Refresh(Time::unscaledDeltaTime());
}

// Searches from the object towards the root, so a press on a button's label reaches the button.
// Disabled handlers are passed over and the search goes on above them. A null object gives null.
Component* UIInput::FindHandler(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (dynamic_cast<IPointerHandler*>(c.get()) && c->isActiveAndEnabled()) return c.get();
  return nullptr;
}

// Also null when the entry is still in held_ but its control has been destroyed.
Component* UIInput::PressedControl(int pointerId) const {
  auto it = held_.find(pointerId);
  return it == held_.end() ? nullptr : it->second.handler.get();
}

bool UIInput::IsPointerOverUI(int pointerId) const {
  // A pointer that holds a control counts as over the UI even after sliding off it.
  if (PressedControl(pointerId)) return true;
  InputSystem& in = World::Current().GetSystem<InputSystem>();
  if (pointerId == PointerEvent::kMouse) return !UILayout::RaycastAll(in.mousePosition()).empty();
  for (const Touch& t : in.touches())
    if (t.fingerId == pointerId) return !UILayout::RaycastAll(t.position).empty();
  return false;
}

namespace {
// The handler must not be null. Its frame is read anew for each event, so a control that moves
// while held reports its current rectangle.
PointerEvent MakeEvent(int id, Vector2 position, Vector2 last, Vector2 pressedAt, Component* handler) {
  PointerEvent e;
  e.pointerId = id;
  e.position = position;
  e.delta = position - last;
  e.pressPosition = pressedAt;
  UIFrame f = RectTransform::FrameOf(handler->gameObject());
  e.handlerRect = f.rect;
  // Handlers divide by the scale, as TouchPad does, so zero is replaced by 1.
  e.scale = f.scale.x != 0 ? f.scale.x : 1;
  return e;
}
}  // namespace

void UIInput::ProcessPointers() {
  InputSystem& in = World::Current().GetSystem<InputSystem>();
  const Vector2 mouse = in.mousePosition();
  if (in.GetKeyDown("Mouse0")) Press(PointerEvent::kMouse, mouse);
  else if (in.GetKey("Mouse0")) Drag(PointerEvent::kMouse, mouse);
  else if (in.GetKeyUp("Mouse0")) Release(PointerEvent::kMouse, mouse, false);
  for (const Touch& t : in.touches()) {
    switch (t.phase) {
      case TouchPhase::Began: Press(t.fingerId, t.position); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: Drag(t.fingerId, t.position); break;
      case TouchPhase::Ended: Release(t.fingerId, t.position, false); break;
      case TouchPhase::Canceled: Release(t.fingerId, t.position, true); break;
    }
  }
}

void UIInput::Press(int id, Vector2 position) {
  // A second press with an id still held first ends the old one as cancelled: the earlier control
  // gets its pointer-up but no click.
  if (held_.count(id)) Release(id, position, true);
  std::vector<UIElement> hits = UILayout::RaycastAll(position);
  if (hits.empty()) return;
  // The topmost graphic takes the press even when nothing handles it, so it never reaches what
  // lies behind: nor the game's own use of the button ("Fire1" on a click).
  if (id == PointerEvent::kMouse) World::Current().GetSystem<InputSystem>().ClaimKey("Mouse0");
  Component* handler = FindHandler(hits.front().graphic->gameObject());
  if (!handler) return;
  // Recorded before the callback, so PressedControl already names this control inside
  // OnPointerDown. All positions start equal, which makes the first delta zero.
  held_[id] = Held{Ref<Component>(handler), position, position};
  dynamic_cast<IPointerHandler*>(handler)->OnPointerDown(MakeEvent(id, position, position, position, handler));
}

void UIInput::Drag(int id, Vector2 position) {
  auto it = held_.find(id);
  if (it == held_.end()) return;
  Component* handler = it->second.handler.get();
  if (!handler || !handler->isActiveAndEnabled()) {
    held_.erase(it);  // a control that went away has cleaned up in its OnDisable
    return;
  }
  // The event must be built before lastPosition moves on, or the delta would be zero: from x 100
  // to 112 it is 12. The callback comes last, after the final use of the iterator.
  PointerEvent e = MakeEvent(id, position, it->second.lastPosition, it->second.pressPosition, handler);
  it->second.lastPosition = position;
  dynamic_cast<IPointerHandler*>(handler)->OnPointerDrag(e);
}

void UIInput::Release(int id, Vector2 position, bool canceled) {
  auto it = held_.find(id);
  if (it == held_.end()) return;
  // Copied and erased before any callback, so the pointer is already free when OnPointerUp runs,
  // and changes to held_ there cannot affect this release.
  Held h = it->second;
  held_.erase(it);
  Component* handler = h.handler.get();
  if (!handler || !handler->isActiveAndEnabled()) return;
  PointerEvent e = MakeEvent(id, position, h.lastPosition, h.pressPosition, handler);
  auto* ph = dynamic_cast<IPointerHandler*>(handler);
  ph->OnPointerUp(e);
  if (canceled) return;
  std::vector<UIElement> hits = UILayout::RaycastAll(position);
  // The click needs the topmost graphic under the release to lead to the same handler. The enabled
  // check is repeated because OnPointerUp may have switched the control off.
  if (!hits.empty() && FindHandler(hits.front().graphic->gameObject()) == handler && handler->isActiveAndEnabled())
    ph->OnPointerClick(e);
}

}  // namespace engine
