#pragma once
// A placement the cross-promotion fills (ZephyrIconAd, ZephyrInterstatialAd): the store link of
// the app it shows, opened on a click, and the raw image its picture goes into. The placements
// answer, so they may ask ZephyrStaticCp for their next app while it fills them through this alone.
#include <string>

namespace engine {
class RawImage;
}

class CpPlacement {
 public:
  std::string AppUrl;

  // The image the promoted app's picture goes into; null when the scene gave none.
  virtual engine::RawImage* Picture() const = 0;

 protected:
  ~CpPlacement() = default;
};
