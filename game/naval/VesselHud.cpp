/*
 * Matches the HUD to the vessel in play, afresh each frame. LateUpdate finds the current form,
 * looks for a Submarine or else a BattleShip on it, shows or hides the parts to suit, and then
 * writes the weapon's name, state and reload share. Any other form ends the update once the parts
 * are hidden.
 */
#include "game/naval/VesselHud.h"

#include <algorithm>

#include "engine/core/ReflectionImpl.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MiniMap.h"
#include "engine/ui/Text.h"
#include "game/naval/BattleShip.h"
#include "game/naval/PlayerMachine.h"
#include "game/naval/Submarine.h"
#include "game/state/AllRef.h"

NAVAL_REFLECT(VesselHud) {
  r.Field("throttleBar", &VesselHud::throttleBar)
      .Field("weaponPanel", &VesselHud::weaponPanel)
      .Field("missileButton", &VesselHud::missileButton)
      .Field("weaponName", &VesselHud::weaponName)
      .Field("weaponState", &VesselHud::weaponState)
      .Field("reloadFill", &VesselHud::reloadFill);
}

namespace {
void Show(engine::GameObject* go, bool shown) {
  // Touches the object only when its state differs, as this runs every frame.
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}
void Say(engine::Text* text, const char* what) {
  if (text) text->text = what;
}
}  // namespace

void VesselHud::LateUpdate() {
  // The form in play is what the map follows: the machine's current form, or in a city level the
  // craft the player drives instead of the warship (it has neither guns nor missiles).
  engine::GameObject* form = nullptr;
  if (AllRef* refs = AllRef::instance(); refs && refs->blminimap && refs->blminimap->target)
    form = refs->blminimap->target->gameObject();
  // Asked only when the minimap gave no target.
  if (PlayerMachine* machine = PlayerMachine::Find(); !form && machine) form = machine->ActiveForm();
  const Submarine* submarine = form ? form->GetComponent<Submarine>() : nullptr;
  const BattleShip* ship = form && !submarine ? form->GetComponent<BattleShip>() : nullptr;
  Show(throttleBar.get(), submarine != nullptr);
  Show(weaponPanel.get(), submarine || ship);
  if (engine::CanvasGroup* missiles = missileButton.get()) {
    missiles->alpha = submarine ? 1.0f : 0.0f;
    // Zero alpha alone would leave an unseen button that still takes touches.
    missiles->interactable = missiles->blocksRaycasts = submarine != nullptr;
  }
  if (!submarine && !ship) return;
  const float reload = submarine ? Submarine::kReload : ship->timeBetweenAttacks;
  // A timer of 1.5 against a reload of 3 fills half the bar; a reload of zero or less counts as
  // loaded.
  const float loaded = reload > 0 ? std::clamp((submarine ? submarine->timer : ship->timer) / reload, 0.0f, 1.0f) : 1.0f;
  Say(weaponName.get(), submarine ? "MISSILES" : "MAIN GUNS");
  Say(weaponState.get(), loaded >= 1 ? "READY" : "LOADING");
  if (engine::Image* fill = reloadFill.get()) fill->SetFillAmount(loaded);
}
