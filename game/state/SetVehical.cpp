/*
 * Chooses a vehicle from the level number and, when there is one, activates it and points the
 * level manager, the follow camera and the mini map at it. A level without a vehicle leaves them
 * as they were.
 */
#include "game/state/SetVehical.h"

#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/render/VehicleFollowCamera.h"
#include "engine/ui/MiniMap.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"

NAVAL_REFLECT(SetVehical) {
  r.Field("Car", &SetVehical::Car)
      .Field("Bus", &SetVehical::Bus)
      .Field("Limo", &SetVehical::Limo)
      .Field("vehicleCamera", &SetVehical::vehicleCamera)
      .Field("miniMap", &SetVehical::miniMap);
}

engine::GameObject* SetVehical::VehicleFor(int level) const {
  switch (level) {
    case 2:
    case 8:
      return Bus.get();
    case 4:
      return Limo.get();
    case 6:
      return Car.get();
    default:
      return nullptr;
  }
}

void SetVehical::Awake() {
  const GameManager& game = GameManager::Instance();
  // The level manager may not have copied its start values yet when the scene was opened
  // without the menus: apply its rule here.
  LevelManager* level = LevelManager::Instance();
  // With SessionStatus 0 and StartLevel 4 the limousine is picked whatever CurrentLevel holds;
  // with status 1, or without a level manager, CurrentLevel decides.
  const int number = game.SessionStatus != 1 && level ? level->StartLevel : game.CurrentLevel;
  engine::GameObject* vehicle = VehicleFor(number);
  // Also taken when the level's vehicle reference is unassigned, so PlayerMain keeps its object.
  if (!vehicle) return;
  vehicle->SetActive(true);
  if (level) level->PlayerMain = vehicle;
  if (vehicleCamera) vehicleCamera->target = vehicle->transform();
  if (miniMap) miniMap->SetTarget(vehicle);
}
