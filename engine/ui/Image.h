#pragma once
// A sprite or a plain coloured rectangle (a panel is an Image), optionally filled only in part:
// health bars, loading bars and cooldown dials.
//
// Scene keys and defaults:
//   "sprite": name of the picture under assets/ui/ ("" draws plain `color`)
//   "type": 0 simple, 1 filled (0)
//   "fillMethod": 0 horizontal, 1 vertical, 2 radial 360 (0)
//   "fillOrigin": horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right,
//     2 top, 3 left (0)
//   "fillClockwise": radial fill direction (true)
//   "fillAmount": 0..1 share shown when filled (1); values outside are clamped
//   "preserveAspect": keep the sprite's proportions inside the rectangle (false)
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"

namespace engine {

enum class ImageType { Simple = 0, Filled = 1 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class Image : public Graphic {
  NAVAL_COMPONENT(Image, Graphic)

 public:
  std::string sprite;
  ImageType imageType = ImageType::Simple;  // scene key "type"
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const;      // 0..1
  void SetFillAmount(float amount);  // clamped to 0..1; not-a-number is ignored

  // For horizontal and vertical fills: the part of `rect` that is shown and the matching part of
  // the sprite (0..1, v up). The whole of both for simple images and radial fills (the drawer cuts
  // the radial wedge itself from fillAmount, fillOrigin and fillClockwise).
  struct FillGeometry {
    UIRect rect;
    UIRect uv{0, 0, 1, 1};
  };
  FillGeometry Fill(const UIRect& rect) const;

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
