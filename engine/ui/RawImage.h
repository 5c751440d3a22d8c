#pragma once
// A picture drawn as it is: a packaged texture by name, or pixels made at run time (a downloaded
// promotion image). The pixels win when both are set.
//
// Scene keys and defaults:
//   "texture": name of the picture under assets/textures/ ("")
//   "uvRect": [x, y, w, h] part of the picture shown, 0..1 with v up ([0, 0, 1, 1])
// and the Graphic keys.
#include <memory>
#include <string>

#include "engine/math/Vector4.h"
#include "engine/procedural/ImageData.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
  NAVAL_COMPONENT(RawImage, Graphic)

 public:
  std::string texture;
  Vector4 uvRect{0, 0, 1, 1};
  // Run-time pixels (not saved in scenes). Replace the pointer to change the picture; the drawer
  // notices a new pointer and uploads it.
  std::shared_ptr<const ImageData> pixels;
};

}  // namespace engine
