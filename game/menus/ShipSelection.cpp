/*
 * Lets the player browse the ships, unlock one with coins or a rewarded ad, and take an owned one
 * on to the next scene. Browse moves the selection, and SetLock redraws the price, lock, buy and
 * play controls from the stored ownership key, so a change of ownership must be followed by
 * SetLock. Update recolours the price, follows a running load and glides the camera to the
 * selected ship. An ad's completion sets a flag, which UnlockCheck acts on after the close.
 */
#include "game/menus/ShipSelection.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/SceneOpener.h"
#include "game/services/AdsUtility.h"
#include "game/state/GameManager.h"
#include "game/state/Preferences.h"

using engine::PlayerPrefs;

engine::PerWorld<engine::Ref<ShipSelection>> ShipSelection::instance;
// Counts ships from 1, while activeObjectIdx counts from 0; Browse keeps them one apart, and
// prices is read at this number minus 1.
engine::PerWorld<int> ShipSelection::vehcileNumber;

NAVAL_REFLECT(ShipSelection) {
  r.Field("buses", &ShipSelection::buses)
      .Field("specs", &ShipSelection::specs)
      .Field("prices", &ShipSelection::prices)
      .Field("lockImage", &ShipSelection::lockImage)
      .Field("buyButton", &ShipSelection::buyButton)
      .Field("totalEarning", &ShipSelection::totalEarning)
      .Field("price", &ShipSelection::price)
      .Field("cameraOffset", &ShipSelection::cameraOffset)
      .Field("leftButton", &ShipSelection::leftButton)
      .Field("RightButton", &ShipSelection::RightButton)
      .Field("PlayBtn", &ShipSelection::PlayBtn)
      .Field("loading", &ShipSelection::loading)
      .Field("FillBar", &ShipSelection::FillBar)
      .Field("RewardedPanelSubmarine", &ShipSelection::RewardedPanelSubmarine);
  r.Method("LeftFun", &ShipSelection::LeftFun)
      .Method("RightFun", &ShipSelection::RightFun)
      .Method("BuyButton", &ShipSelection::BuyButton)
      .Method("WatchAdToUnlock", &ShipSelection::WatchAdToUnlock)
      .Method("SelectVehicle", &ShipSelection::SelectVehicle)
      .Method("BackButton", &ShipSelection::BackButton);
}

namespace {
void Show(const engine::Ref<engine::GameObject>& panel, bool shown) {
  if (engine::GameObject* go = panel.get()) go->SetActive(shown);
}
std::string OwnedKey(int number) { return "Vehicle" + std::to_string(number); }
}  // namespace

bool ShipSelection::IsOwned(int number) { return PlayerPrefs::GetInt(OwnedKey(number), 0) == 1; }

void ShipSelection::Start() {
  instance = engine::Ref<ShipSelection>(this);
  engine::Time::SetTimeScale(1);
  // Remembered before SetLock below, because ShowPriceColour may turn the text red and later needs
  // this colour to restore it.
  if (engine::Text* text = price.get()) priceColour_ = text->color;
  ShowBalance();
  vehcileNumber = 1;
  activeObjectIdx = 0;
  // The first ship is owned from the start; the key is written before SetLock, which reads it.
  PlayerPrefs::SetInt(OwnedKey(1), 1);
  SetLock();
  if (engine::Image* bar = FillBar.get()) bar->SetFillAmount(0);
  AdsUtility::showBanner();
  // The camera starts on the first ship rather than gliding in from wherever the scene put it.
  if (engine::Camera* camera = engine::Camera::main(); camera && !buses.empty() && buses[0]) {
    engine::Transform* ship = buses[0]->transform();
    // Rotation comes first, as the position below is worked out from the camera's forward
    // direction.
    camera->transform()->SetRotation(ship->rotation());
    camera->transform()->SetPosition(ship->position() - camera->transform()->forward() * 15 + cameraOffset);
  }
}

void ShipSelection::OnDestroy() {
  // Cleared just when it still points here, so another screen that has registered itself since
  // keeps its place.
  if (instance.get().get() == this) instance = engine::Ref<ShipSelection>();
}

void ShipSelection::Update() {
  // Every frame, as coins can also come from a reward popup over this screen.
  ShowPriceColour();
  if (async) {
    if (async->failed) {
      async.reset();
      Show(loading, false);
    } else if (engine::Image* bar = FillBar.get()) {
      bar->SetFillAmount(async->progress >= 0.9f ? 1.0f : async->progress);
    }
  }
  engine::Camera* camera = engine::Camera::main();
  if (!camera || activeObjectIdx < 0 || activeObjectIdx >= static_cast<int>(buses.size())) return;
  engine::GameObject* ship = buses[static_cast<size_t>(activeObjectIdx)].get();
  if (!ship) return;
  engine::Transform* eye = camera->transform();
  const engine::Vector3 target = ship->transform()->position() - eye->forward() * 15 + cameraOffset;
  // The share of the remaining gap covered this frame: 0.016 s gives 8 percent, and from 0.2 s on
  // the clamp makes it the whole gap instead of overshooting.
  const float t = engine::Mathf::Clamp01(engine::Time::deltaTime() * 5);
  eye->SetPosition(eye->position() + (target - eye->position()) * t);
  eye->SetRotation(ship->transform()->rotation());
}

void ShipSelection::ShowPriceColour() {
  engine::Text* text = price.get();
  if (!text) return;
  const int n = vehcileNumber.get();
  const bool priced = n >= 1 && n <= static_cast<int>(prices.size());
  // A missing price or an owned ship keeps the normal colour. At a price of 500, a balance of 499
  // shows red and 500 does not.
  const bool shortOfCoins = priced && !IsOwned(n) && Preferences::Instance().Coins() < prices[static_cast<size_t>(n - 1)];
  text->color = shortOfCoins ? engine::Color(1.0f, 0.25f, 0.2f, 1) : priceColour_;
}

void ShipSelection::ShowBalance() {
  if (engine::Text* text = totalEarning.get()) text->text = std::to_string(Preferences::Instance().Coins());
}

void ShipSelection::SetLock() {
  const int n = vehcileNumber.get();
  if (IsOwned(n)) {
    Show(lockImage, false);
    Show(buyButton, false);
    Show(RewardedPanelSubmarine, false);
    Show(PlayBtn, true);
    if (engine::Text* text = price.get()) text->text = "Owned";
  } else {
    if (engine::Text* text = price.get())
      text->text = n >= 1 && n <= static_cast<int>(prices.size()) ? std::to_string(prices[static_cast<size_t>(n - 1)]) : "";
    Show(lockImage, true);
    Show(buyButton, true);
    Show(RewardedPanelSubmarine, true);
    Show(PlayBtn, false);
  }
  ShowPriceColour();
  ShowBalance();
}

void ShipSelection::Browse(int step) {
  const int count = static_cast<int>(buses.size());
  if (count == 0) return;
  // Wraps both ways; adding count makes up for the negative remainder C++ gives. With 4 ships,
  // left from 0 gives -1 and then 3, and right from 3 gives 4 and then 0.
  activeObjectIdx = ((activeObjectIdx + step) % count + count) % count;
  vehcileNumber = activeObjectIdx + 1;
  SetLock();
  for (size_t i = 0; i < specs.size() && i < buses.size(); ++i) Show(specs[i], false);
  // The specs list may be shorter than the ship list; a ship past its end shows no entry.
  if (static_cast<size_t>(activeObjectIdx) < specs.size()) Show(specs[static_cast<size_t>(activeObjectIdx)], true);
}

void ShipSelection::LeftFun() { Browse(-1); }
void ShipSelection::RightFun() { Browse(+1); }

void ShipSelection::BuyButton() {
  const int n = vehcileNumber.get();
  Preferences& prefs = Preferences::Instance();
  const bool priced = n >= 1 && n <= static_cast<int>(prices.size());
  // One refusal covers a ship without a price, too few coins and a ship already unlocked; it
  // returns before any coins are taken.
  if (!priced || prefs.Coins() < prices[static_cast<size_t>(n - 1)] || PlayerPrefs::GetInt(OwnedKey(n), 0) != 0) {
    engine::Log::Info("yOU DON HAVE ENOUGH  CASH");
    return;
  }
  Show(buyButton, false);
  Show(RewardedPanelSubmarine, false);
  // The ship is written first so that the balance's save flushes both together: a crash can never
  // keep the payment without the ship.
  PlayerPrefs::SetInt(OwnedKey(n), 1);
  prefs.SetCoins(prefs.Coins() - prices[static_cast<size_t>(n - 1)]);
  SetLock();
}

void ShipSelection::WatchAdToUnlock() {
  // The rewarded interstitial is the fallback, tried when no rewarded video is available or
  // showing it reports false.
  if (AdsUtility::IsRewardedAvalable() && AdsUtility::showRewardedVideo(this)) return;
  AdsUtility::showRewardedInterstatial(this);
}

void ShipSelection::SelectVehicle() {
  const int n = vehcileNumber.get();
  if (!IsOwned(n)) {
    engine::Log::Info("Please puy the Bus first");
    return;
  }
  GameManager::Instance().ShipSelected = n;
  AdsUtility::showAd(true);
  Show(loading, true);
  async = SceneOpener::Open(3);
}

void ShipSelection::BackButton() { SceneOpener::Open(SceneOpener::ActiveBuildIndex() - 1); }

void ShipSelection::RewardedVideoComplete() { isRewardedVedioComplete = true; }
void ShipSelection::RewardedInterstatialComplete() { isRewardedVedioComplete = true; }
void ShipSelection::RewardedVideoSkip() { StartCoroutine(UnlockCheck()); }
void ShipSelection::RewardedInterstatiaSkip() { StartCoroutine(UnlockCheck()); }

engine::Routine ShipSelection::UnlockCheck() {
  // Gives a completion that arrives shortly after the close time to set the flag, whatever the
  // time scale.
  co_await engine::WaitForSecondsRealtime(0.1f);
  if (!isRewardedVedioComplete) co_return;
  isRewardedVedioComplete = false;
  Show(buyButton, false);
  Show(RewardedPanelSubmarine, false);
  PlayerPrefs::SetInt(OwnedKey(vehcileNumber.get()), 1);
  // Saved explicitly, since no coin change follows here whose save would flush the key, as happens
  // in BuyButton.
  PlayerPrefs::Save();
  SetLock();
}
