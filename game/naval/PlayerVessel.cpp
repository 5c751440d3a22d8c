/*
 * Hands the camera, the map and the player's machine over to one vessel; each of the three is
 * skipped on its own when absent, but the vessel itself must not be null.
 */
#include "game/naval/PlayerVessel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/MiniMap.h"
#include "game/naval/PlayerMachine.h"
#include "game/state/AllRef.h"
#include "game/transformer/CameraManager.h"

void EnterPlay(engine::GameObject* vessel, const std::string& cameraState) {
  if (CameraManager* camera = CameraManager::singelton()) {
    camera->SnapTo(vessel->transform());
    if (!cameraState.empty()) camera->ChangeState(cameraState);
  }
  if (AllRef* refs = AllRef::instance())
    if (engine::MiniMap* map = refs->blminimap.get()) map->SetTarget(vessel);
  if (PlayerMachine* machine = PlayerMachine::Find()) machine->SetActiveForm(vessel);
}
