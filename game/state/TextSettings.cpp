#include "game/state/TextSettings.h"

#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/ui/Text.h"

NAVAL_REFLECT(TextSettings) {
  r.Field("globalFontStyle", &TextSettings::globalFontStyle);
  r.Method("ApplyGlobalFont", &TextSettings::ApplyGlobalFont);
}

void TextSettings::ApplyGlobalFont() {
  textsInTHeScene.clear();
  // Inactive ones too: most of a level's texts sit on panels that are hidden while authoring.
  for (engine::Text* text : engine::FindObjectsOfType<engine::Text>(true)) {
    text->font = globalFontStyle;
    textsInTHeScene.push_back(text);
  }
}
