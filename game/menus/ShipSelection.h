#pragma once
// Ship selection: the five ships side by side on the sea, the camera gliding to the one shown, its
// data sheet and price, buying with coins or unlocking by a rewarded ad, and continuing
// with an owned ship to the level selection (build index 3). Ship 1 is always owned; ownership is
// stored per ship under "Vehicle" + number and only ever grows.
//
// Scene keys: "buses" (the ship display objects, index = ship number - 1; each holds its model as
// a child, so a modelled ship replaces the stand-in shapes without touching this screen), "specs"
// (one panel per ship), "prices" (coins per ship), "lockImage", "buyButton", "totalEarning" and
// "price" (texts), "cameraOffset" (added to the camera's target), "leftButton", "RightButton",
// "PlayBtn", "loading" (the loading panel), "FillBar", "RewardedPanelSubmarine" (the offer to
// unlock the shown ship by an ad).
//
// A reward unlocks one ship: the reward flag is used up by the unlock, so an ad closed later
// without a reward unlocks nothing.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/PerWorld.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/services/RewardedVideoListenrer.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ShipSelection : public engine::Behaviour, public RewardedVideoListenrer {
  NAVAL_COMPONENT(ShipSelection, engine::Behaviour)

 public:
  // The screen while it runs (the timed reward popup unlocks through it).
  static engine::PerWorld<engine::Ref<ShipSelection>> instance;
  // 1-based number of the ship shown last; kept into the level scene.
  static engine::PerWorld<int> vehcileNumber;

  std::vector<engine::Ref<engine::GameObject>> buses;
  std::vector<engine::Ref<engine::GameObject>> specs;
  std::vector<int> prices;
  engine::Ref<engine::GameObject> lockImage, buyButton;
  engine::Ref<engine::Text> totalEarning;
  engine::Ref<engine::Text> price;
  int activeObjectIdx = 0;
  engine::Vector3 cameraOffset;
  engine::Ref<engine::GameObject> leftButton, RightButton, PlayBtn;
  engine::Ref<engine::GameObject> loading;
  std::shared_ptr<engine::AsyncOperation> async;
  engine::Ref<engine::Image> FillBar;
  engine::Ref<engine::GameObject> RewardedPanelSubmarine;
  bool isRewardedVedioComplete = false;

  // ---- buttons ----
  void LeftFun();
  void RightFun();
  void BuyButton();
  void WatchAdToUnlock();
  void SelectVehicle();
  void BackButton();

  // Shows the lock, price and buttons of the ship shown.
  void SetLock();
  // True when ship `number` (1-based) is stored as owned.
  static bool IsOwned(int number);

  // ---- reward listener ----
  void RewardedVideoComplete() override;
  void RewardedInterstatialComplete() override;
  void RewardedVideoSkip() override;
  void RewardedInterstatiaSkip() override;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Browse(int step);
  void ShowBalance();
  // The price of a locked ship is red while the coins are short of it, else its authored colour.
  void ShowPriceColour();
  engine::Routine UnlockCheck();
  engine::Color priceColour_ = engine::Color::white();
};
