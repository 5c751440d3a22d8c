/*
 * Registers the submarine HUD's four object references under the names the scene data uses.
 */
#include "game/naval/SubmarineUI.h"

#include "engine/core/ReflectionImpl.h"

NAVAL_REFLECT(SubmarineUI) {
  r.Field("submarineUI", &SubmarineUI::submarineUI)
      .Field("joystick", &SubmarineUI::joystick)
      .Field("playerhealth", &SubmarineUI::playerhealth)
      .Field("enmeyhealth", &SubmarineUI::enmeyhealth);
}
