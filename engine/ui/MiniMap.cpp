/*
 * Keeps one marker image per tracked object and moves it to where that object lies on the map.
 * AddMarker creates or restyles a marker, RemoveMarker drops it or starts its fade, and Refresh
 * ages the fades, deletes finished markers and places the rest. Positions come from CurrentView,
 * which reads the target and the map's width, and MapPoint, which scales the offset from the
 * target. Object and image are held through Ref, and Refresh discards a marker once either is
 * gone.
 */
#include "engine/ui/MiniMap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"

namespace engine {

NAVAL_REFLECT(MiniMap) {
  r.Field("target", &MiniMap::target)
      .Field("worldSize", &MiniMap::worldSize)
      .Field("rotateWithTarget", &MiniMap::rotateWithTarget)
      .Field("circular", &MiniMap::circular)
      .Field("clampToBorder", &MiniMap::clampToBorder)
      .Field("markerSize", &MiniMap::markerSize)
      .Field("fadeOutTime", &MiniMap::fadeOutTime);
}

void MiniMap::Awake() { World::Current().GetSystem<UIInput>().Register(this); }

void MiniMap::OnDestroy() { markers_.clear(); }  // the marker objects are children and go with it

void MiniMap::SetTarget(GameObject* go) { target = go ? go->transform() : nullptr; }

MiniMap::Marker* MiniMap::Find(const GameObject* object) {
  for (Marker& m : markers_)
    if (m.object.get() == object) return &m;
  return nullptr;
}

bool MiniMap::HasMarker(const GameObject* object) const {
  return object && std::any_of(markers_.begin(), markers_.end(),
                               [object](const Marker& m) { return m.object.get() == object; });
}

// Calling it again for an object that already has a marker restyles that marker and cancels a
// running fade.
GameObject* MiniMap::AddMarker(GameObject* object, std::string sprite, Color color, float size) {
  if (!object) return nullptr;
  const float s = size > 0 ? size : markerSize;
  Marker* m = Find(object);
  if (!m) {
    GameObject* go = GameObject::Create("Marker " + object->name);
    go->transform()->SetParent(transform(), false);
    go->AddComponent<RectTransform>();
    Image* image = go->AddComponent<Image>();
    image->raycastTarget = false;  // markers never take touches from the controls around the map
    markers_.push_back(Marker{Ref<GameObject>(object), Ref<Image>(image)});
    m = &markers_.back();
  }
  m->removing = false;
  m->fade = 1;
  m->color = color;
  Image* image = m->image.get();
  if (!image) return nullptr;
  image->sprite = std::move(sprite);
  image->color = color;
  // Uses the position Refresh last worked out, so restyling does not make the marker jump.
  image->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, m->position, {s, s});
  return image->gameObject();
}

void MiniMap::DiscardMarker(Marker& m) {
  if (Image* image = m.image.get()) {
    image->gameObject()->SetActive(false);  // off the screen this very frame
    Destroy(image->gameObject());
  }
}

void MiniMap::RemoveMarker(GameObject* object, bool immediately) {
  auto it = std::find_if(markers_.begin(), markers_.end(), [object](const Marker& m) { return m.object.get() == object; });
  if (it == markers_.end()) return;
  if (immediately) {
    DiscardMarker(*it);
    markers_.erase(it);
  } else {
    // Refresh lowers fade from here on and erases the marker once it reaches 0.
    it->removing = true;
  }
}

MiniMap::View MiniMap::CurrentView() const {
  View view;
  const Transform* t = target.get();
  if (!t) return view;
  view.hasTarget = true;
  view.centre = t->position();
  if (rotateWithTarget) {
    // Express the offset along the target's heading (up on the map) and its right.
    Vector3 f3 = t->forward();
    Vector2 f = Vector2{f3.x, f3.z}.normalized();
    // A target looking straight up or down has no heading on the ground, so the map falls back to
    // +z up.
    if (f == Vector2::zero()) f = {0, 1};
    view.forward = f;
    // The heading turned a quarter clockwise: facing (0, 1) gives (1, 0), so +x lies to the right.
    view.right = {f.y, -f.x};
  }
  const RectTransform* rt = GetComponent<RectTransform>();
  view.width = rt ? rt->rectSize().x : 0;
  return view;
}

Vector2 MiniMap::MapPoint(const View& view, Vector3 world) const {
  if (!view.hasTarget) return {0, 0};
  const Vector3 d = world - view.centre;
  Vector2 v{d.x, d.z};
  if (rotateWithTarget) v = {Vector2::Dot(v, view.right), Vector2::Dot(v, view.forward)};
  // On an unrotated map 200 wide with worldSize 100, an object 30 away in x lands 60 from the
  // centre.
  return worldSize > 0 ? v * (view.width / worldSize) : Vector2::zero();
}

Vector2 MiniMap::MapPoint(Vector3 world) const { return MapPoint(CurrentView(), world); }

void MiniMap::Refresh(float dt) {
  const RectTransform* rt = GetComponent<RectTransform>();
  const Vector2 half = rt ? rt->rectSize() * 0.5f : Vector2::zero();
  const View view = CurrentView();
  for (size_t i = 0; i < markers_.size();) {
    Marker& m = markers_[i];
    GameObject* object = m.object.get();
    Image* image = m.image.get();
    // With fadeOutTime 0.5 and a dt of 0.1, each pass takes 0.2 off; a time of zero or less ends
    // the marker at once.
    if (m.removing) m.fade = fadeOutTime > 0 ? m.fade - dt / fadeOutTime : 0;
    if (!object || !image || m.fade <= 0) {
      DiscardMarker(m);
      // The next marker moves into this slot, so i must not advance.
      markers_.erase(markers_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
    Vector2 p = MapPoint(view, object->transform()->position());
    m.onBorder = false;
    if (circular) {
      const float radius = std::min(half.x, half.y);
      if (p.magnitude() > radius) {
        m.onBorder = true;
        p = Vector2::ClampMagnitude(p, radius);
      }
    } else if (std::fabs(p.x) > half.x || std::fabs(p.y) > half.y) {
      m.onBorder = true;
      // Each axis is clamped alone: with halves of 100, (300, 50) lands at (100, 50), not on the
      // line to the centre.
      p = {std::clamp(p.x, -half.x, half.x), std::clamp(p.y, -half.y, half.y)};
    }
    m.position = p;
    // Hiding keeps the marker in the list, so it comes back once its object is active and in range
    // again.
    const bool shown = target && object->activeInHierarchy() && (clampToBorder || !m.onBorder);
    if (image->gameObject()->activeSelf() != shown) image->gameObject()->SetActive(shown);
    image->GetComponent<RectTransform>()->anchoredPosition = p;
    // Starts from the stored colour on each pass; fading the image's own alpha again would
    // compound.
    image->color = m.color;
    image->color.a *= m.fade;
  }
}

}  // namespace engine
