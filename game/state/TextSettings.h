#pragma once
// An authoring helper: gives every text of the loaded scenes one font. The game never calls it;
// a scene tool or a developer console does.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class TextSettings : public engine::Behaviour {
  NAVAL_COMPONENT(TextSettings, engine::Behaviour)

 public:
  std::string globalFontStyle;  // font name under assets/fonts/ ("" the built-in font)
  std::vector<engine::Ref<engine::Text>> textsInTHeScene;  // scratch: the texts last changed

  // Sets the font of every text in the loaded scenes, inactive panels included.
  void ApplyGlobalFont();
};
