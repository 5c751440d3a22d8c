/*
 * Works out where a UI object lies on the screen: FrameOf climbs to the root canvas, then LayoutIn
 * places each level inside its parent's frame on the way back down. The size, rectangle and scale
 * queries all start from FrameOf. Nothing is cached, so a query sees the current values but
 * repeats the whole climb.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/ui/Canvas.h"

namespace engine {

NAVAL_REFLECT(RectTransform) {
  r.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
  // With the pivot at the anchor, `position` is the gap between matching points: anchor {1, 1} and
  // position {-24, -24} put the top right corner 24 units inside the parent's.
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

UIFrame RectTransform::LayoutIn(const UIFrame& parent, const GameObject* go) {
  const RectTransform* rt = go->GetComponent<RectTransform>();
  if (!rt || go->GetComponent<Canvas>()) return parent;
  const Vector2 ps = parent.scale;
  // The parent's size in its own units.
  const Vector2 pSize{ps.x != 0 ? parent.rect.width / ps.x : 0, ps.y != 0 ? parent.rect.height / ps.y : 0};
  // Anchors at 0.25 and 0.75 in a parent 1280 wide span 640 units; a sizeDelta of -40 then leaves
  // 600.
  const Vector2 span{(rt->anchorMax.x - rt->anchorMin.x) * pSize.x, (rt->anchorMax.y - rt->anchorMin.y) * pSize.y};
  const Vector2 size = span + rt->sizeDelta;
  // The pivot sits at the anchors' point blended by the pivot, moved by anchoredPosition.
  const Vector2 pivotAt{rt->anchorMin.x * pSize.x + span.x * rt->pivot.x + rt->anchoredPosition.x,
                        rt->anchorMin.y * pSize.y + span.y * rt->pivot.y + rt->anchoredPosition.y};
  const Vector3 ls = go->transform()->localScale();
  UIFrame f;
  f.scale = {ps.x * ls.x, ps.y * ls.y};
  // The pivot moves in the parent's units while the size also takes the object's own scale, so
  // scaling leaves the pivot in place. Parent at 0 with scale 2, pivot at 100, width 50, own scale
  // 2: the pivot is at pixel 200 and the rectangle runs from 100 to 300.
  f.rect.x = parent.rect.x + pivotAt.x * ps.x - rt->pivot.x * size.x * f.scale.x;
  f.rect.y = parent.rect.y + pivotAt.y * ps.y - rt->pivot.y * size.y * f.scale.y;
  f.rect.width = size.x * f.scale.x;
  f.rect.height = size.y * f.scale.y;
  // A mirrored scale still gives a rectangle with a positive size.
  if (f.rect.width < 0) {
    // An x of 300 with width -200 becomes 100 with width 200; the frame's scale keeps its sign.
    f.rect.x += f.rect.width;
    f.rect.width = -f.rect.width;
  }
  if (f.rect.height < 0) {
    f.rect.y += f.rect.height;
    f.rect.height = -f.rect.height;
  }
  return f;
}

UIFrame RectTransform::FrameOf(const GameObject* go) {
  if (!go) return {{}, {0, 0}};
  // A nested canvas does not end the climb; LayoutIn gives it its parent's frame.
  if (const Canvas* c = go->GetComponent<Canvas>(); c && c->isRootCanvas()) {
    float s = c->ScaleFactor();
    return {c->ScreenRect(), {s, s}};
  }
  const Transform* parent = go->transform()->parent();
  if (!parent) return {{}, {0, 0}};
  return LayoutIn(FrameOf(parent->gameObject()), go);
}

Vector2 RectTransform::rectSize() const {
  UIFrame f = FrameOf(gameObject());
  // The rectangle is already positive, so a mirrored scale must lose its sign here; a zero scale
  // gives size 0.
  return {f.scale.x != 0 ? f.rect.width / std::fabs(f.scale.x) : 0, f.scale.y != 0 ? f.rect.height / std::fabs(f.scale.y) : 0};
}

UIRect RectTransform::ScreenRect() const { return FrameOf(gameObject()).rect; }

Vector2 RectTransform::PixelScale() const { return FrameOf(gameObject()).scale; }

Canvas* RectTransform::canvas() const { return GetComponentInParent<Canvas>(true); }

}  // namespace engine
