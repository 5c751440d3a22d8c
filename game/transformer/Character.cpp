/*
 * Runs the player's switch between a sea form and a robot form, together with the HUD, camera and
 * aim that follow it. Start shows the form already held in currentController, and Update then
 * advances the cooldown clock, the health bars and the aim each frame. ChangeToTransfomer swaps
 * currentController at once but leaves both forms inactive, and the coroutine FinishTransformation
 * activates the new one when the model's animation ends. The flag change decides which form,
 * label, HUD group and camera state apply, so these must be switched together. Scene references
 * may be empty, and most steps simply skip an empty one.
 */
#include "game/transformer/Character.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MiniMap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/naval/AIBattleShip.h"
#include "game/naval/BattleShip.h"
#include "game/naval/EventManager.h"
#include "game/naval/Health.h"
#include "game/naval/IKillable.h"
#include "game/naval/InputManager.h"
#include "game/naval/ShipArmour.h"
#include "game/naval/SoundManager.h"
#include "game/state/AllRef.h"
#include "game/state/GameManager.h"
#include "game/state/LevelReports.h"
#include "game/transformer/CameraManager.h"

// The strings are the keys scenes use, so their spelling is part of the data: renaming a member is
// harmless, renaming its key is not.
NAVAL_REFLECT(Character) {
  r.Field("submarineController", &Character::submarineController)
      .Field("submarineUI", &Character::submarineUI)
      .Field("crossHiar", &Character::crossHiar)
      .Field("healthSlider", &Character::healthSlider)
      .Field("enemyHealthSlider", &Character::enemyHealthSlider)
      .Field("Cam", &Character::Cam)
      .Field("controllers", &Character::controllers)
      .Field("UITypes", &Character::UITypes)
      .Field("DemoTransformation", &Character::DemoTransformation)
      .Field("bikeAimator", &Character::bikeAimator)
      .Field("currenctControllerType", &Character::currenctControllerType)
      .Field("controllerTypes", &Character::controllerTypes)
      .Field("currentController", &Character::currentController);
  r.Method("ChangeToTransfomer", &Character::ChangeToTransfomer)
      .Method("OnRevive", &Character::OnRevive)
      .Method("OnAllyKilled", &Character::OnAllyKilled);
}

using engine::Vector3;

engine::PerWorld<std::vector<Character::Transformed>> Character::OnTransformed;

namespace {

// Alpha alone would leave an invisible group still taking clicks, so input and raycast blocking
// are switched with it. The object itself stays active.
void ShowGroup(engine::CanvasGroup* group, bool shown) {
  if (!group) return;
  group->alpha = shown ? 1.0f : 0.0f;
  group->interactable = shown;
  group->blocksRaycasts = shown;
}

engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& go) {
  return go ? go->transform() : nullptr;
}

}  // namespace

// ---- singleton ----

// Character is the one kind of PlayerMachine: the hub found is the same either way.
Character* Character::Find() { return dynamic_cast<Character*>(PlayerMachine::Find()); }

// The log line is held back when there is no current world, so a call made then just returns null.
Character* Character::Instance() {
  Character* found = Find();
  if (!found && engine::World::HasCurrent()) engine::Log::Info("Has No Player Character Script In The Scene");
  return found;
}

// ---- lifecycle ----

void Character::Awake() {
  // From here on Find returns this hub. The sea form then replaces whatever currentController the
  // scene gave.
  Record(this);
  currentController = submarineController;
  myHealth = GetComponent<Health>();
}

// The same object and method pair is given to StopListening in OnDisable; the two must stay
// identical for the listener to be removed.
void Character::OnEnable() { EventManager::StartListening("AllyKilled", {this, &Character::OnAllyKilled}); }

void Character::OnDisable() { EventManager::StopListening("AllyKilled", {this, &Character::OnAllyKilled}); }

// Works before or after Awake: earlier, Awake copies submarineController into currentController;
// later, the last line does so itself. While the robot is in play (change is true) only the stored
// sea form is replaced, and the active form is left alone.
void Character::UseSeaForm(engine::GameObject* vessel) {
  if (!vessel) return;
  submarineController = vessel;
  // The machine takes as much as the vessel it sails as.
  ShipArmour::Fit(gameObject(), vessel);
  // One entry is enough for the sea form, but ChangeToTransfomer refuses to run until a second,
  // the robot, is present.
  if (controllers.empty()) controllers.resize(1);
  controllers[0] = vessel;
  if (!change) currentController = vessel;
}

// Rebuilds the list from scratch and takes in allies too; users of the list check the type
// themselves where it matters. Entries may become empty later, so every reader tests them.
void Character::FindEnemies() {
  enemies.clear();
  for (AIBattleShip* ship : engine::FindObjectsOfType<AIBattleShip>()) enemies.emplace_back(ship);
}

void Character::Start() {
  FindEnemies();
  ShowCrosshair(false);
  activeControllerIndex = 0;
  // Without controllerTypes the scene's own label stays in force for both forms.
  if (!controllerTypes.empty()) currenctControllerType = controllerTypes.front();
  if (engine::GameObject* form = currentController.get()) form->SetActive(true);
  ShowGroup(submarineUI.get(), true);
  if (CameraManager* cam = Cam.get()) {
    cam->target = TransformOf(currentController);
    // This state is used only at the start. A later return to the sea selects "Normal" instead.
    cam->ChangeState("Submarine");
  }
  if (AllRef* refs = AllRef::instance())
    if (engine::MiniMap* map = refs->blminimap.get()) map->SetTarget(currentController.get());
}

void Character::Update() {
  transformTimer += engine::Time::deltaTime();
  canTransform = transformTimer >= kCooldown;
  // The fill is a fraction: 50 of 200 hit points gives 0.25. A starting health of zero is skipped
  // to avoid dividing by it.
  if (const Health* health = myHealth.get(); health && healthSlider)
    if (health->StartingHealth() != 0) healthSlider->SetFillAmount(health->CurrentHealth() / health->StartingHealth());
  // A level may wake its ships after the machine (a difficulty's set of targets): look again
  // now and then while none has been found.
  if (enemies.empty() && ++framesWithoutEnemies_ >= kEnemySearchFrames) {
    framesWithoutEnemies_ = 0;
    FindEnemies();
  }
  // Must come before AutoAim, which returns early when the robot is not aiming and, when locked,
  // keeps this value.
  if (CameraManager* cam = Cam.get()) direction = cam->transform()->forward();
  UpdateEnemyBar();
  AutoAim();
}

void Character::FixedUpdate() { Tick(); }

// The height measured is that of the active form, not of this hub object.
void Character::Tick() {
  if (const engine::Transform* form = TransformOf(currentController)) Measure(form->position().y);
}

// ---- HUD ----

void Character::ShowCrosshair(bool shown) {
  engine::RectTransform* cross = crossHiar.get();
  if (cross && cross->gameObject()->activeSelf() != shown) cross->gameObject()->SetActive(shown);
}

// Sums the living enemy ships into one bar. With two ships of 100 hit points, one of them down to
// 40, the maximum is 200 and the value 140; once the damaged one dies, both become 100.
void Character::UpdateEnemyBar() {
  engine::Slider* bar = enemyHealthSlider.get();
  if (!bar) return;
  float starting = 0, current = 0;
  for (const auto& ref : enemies) {
    const AIBattleShip* ship = ref.get();
    const BattleShip* hull = ship ? ship->battleShip.get() : nullptr;
    const Health* health = ship ? ship->myHealth.get() : nullptr;
    // Allies are not counted and the dead drop out, so the bar's maximum shrinks as enemies die.
    if (!hull || !health || hull->Type != BattleShip::ShipType::Enemy || health->IsDead()) continue;
    starting += health->StartingHealth();
    current += health->CurrentHealth();
  }
  bar->SetMaxValue(starting);
  bar->SetValue(current);
}

// Picks the nearest living ship and tests only that one against the lock limits. If it fails, the
// crosshair returns to the middle and farther ships are not tried. A ship at viewport (0.5, 0.5),
// 30 degrees off the form's facing and 80 units away locks; at 95 units it does not.
void Character::AutoAim() {
  engine::Camera* view = engine::Camera::main();
  if (!view || !aiming || enemies.empty()) return;
  const engine::Transform* form = TransformOf(currentController);
  if (!form) return;

  // The nearest living ship, allies included; on equal distances the later one wins.
  const AIBattleShip* nearest = nullptr;
  float best = 0;
  for (const auto& ref : enemies) {
    const AIBattleShip* ship = ref.get();
    const Health* health = ship ? ship->myHealth.get() : nullptr;
    if (!ship || !health || health->IsDead()) continue;
    const float d = Vector3::Distance(ship->transform()->position(), form->position());
    // The test for no ship yet lets the first candidate in, since best starts at 0 and no real
    // distance would beat it.
    if (!nearest || d <= best) {
      nearest = ship;
      best = d;
    }
  }
  const int width = engine::Screen::Width(), height = engine::Screen::Height();
  if (!nearest) {
    // The factor 10 makes this direction longer than the unit forward written in Update, so its
    // length carries no meaning.
    direction = view->transform()->forward() * 10;
    // With no living ship the crosshair sits above the middle: a height of 1080 gives 720, against
    // 540 when a ship exists but is not locked.
    PlaceCrosshair(static_cast<float>(width / 2), static_cast<float>(height) / 1.5f);
    return;
  }
  const Vector3 target = nearest->transform()->position();
  const Vector3 v = view->WorldToViewportPoint(target);
  const Vector3 d = target - form->position();
  const float angle = Vector3::Angle(form->forward(), d);
  const bool locked = v.x >= kLockMinX && v.x <= kLockMaxX && v.y >= kLockMinY && v.y <= kLockMaxY &&
                      angle <= kLockAngle && d.magnitude() <= kLockRange;
  if (locked) {
    // The aim direction stays the camera rig's forward written earlier this frame.
    const Vector3 screen = view->WorldToScreenPoint(target + Vector3::up());
    PlaceCrosshair(screen.x, screen.y);
  } else {
    direction = view->transform()->forward() * 10;
    PlaceCrosshair(static_cast<float>(width / 2), static_cast<float>(height / 2));
  }
}

void Character::PlaceCrosshair(float x, float y) {
  engine::RectTransform* cross = crossHiar.get();
  if (!cross) return;
  // Screen pixels to canvas units inside the crosshair's parent, counted from its bottom-left corner.
  const engine::Transform* parent = cross->transform()->parent();
  const engine::UIFrame frame =
      parent ? engine::RectTransform::FrameOf(parent->gameObject()) : engine::UIFrame{};
  // A zero scale is replaced by 1 so the division below is always defined.
  const float sx = frame.scale.x != 0 ? frame.scale.x : 1, sy = frame.scale.y != 0 ? frame.scale.y : 1;
  cross->anchorMin = cross->anchorMax = {0, 0};
  // With a parent starting at x = 100 and a scale of 2, screen x = 900 becomes 400 canvas units.
  cross->anchoredPosition = {(x - frame.rect.x) / sx, (y - frame.rect.y) / sy};
}

// ---- transformation ----

void Character::ChangeToTransfomer() {
  // Written before the checks, so a refused request also leaves "T" as the current input.
  if (InputManager* input = InputManager::Instance()) input->currentInput = "T";
  const Health* health = myHealth.get();
  if ((health && health->IsDead()) || !canTransform) return;
  if (controllers.size() < 2) {
    engine::Log::Error("Character '" + gameObject()->name + "': needs a sea form and a robot form in controllers");
    return;
  }

  // Taken before currentController is replaced: the sound, position, rotation and velocity all
  // come from the form being left.
  engine::GameObject* oldForm = currentController.get();
  for (const auto& form : controllers)
    if (engine::GameObject* go = form.get()) go->SetActive(false);
  for (const auto& group : UITypes) ShowGroup(group.get(), false);

  change = !change;
  activeControllerIndex = change ? 1 : 0;
  if (static_cast<size_t>(activeControllerIndex) < controllerTypes.size())
    currenctControllerType = controllerTypes[static_cast<size_t>(activeControllerIndex)];
  if (SoundManager* sounds = SoundManager::Instance()) {
    // Heard where the machine stands: the form it leaves.
    sounds->PlayEffectAt(sounds->transformingSound.get(), (oldForm ? oldForm->transform() : transform())->position());
  }

  engine::GameObject* newForm = controllers[static_cast<size_t>(activeControllerIndex)].get();
  if (newForm && oldForm) {
    // The forms are separate objects, so the new one must be moved to where the old one stands,
    // and its body given the same velocity to keep the motion going.
    newForm->transform()->SetPositionAndRotation(oldForm->transform()->position(), oldForm->transform()->rotation());
    auto* from = oldForm->GetComponent<engine::Rigidbody>();
    auto* to = newForm->GetComponent<engine::Rigidbody>();
    if (from && to) to->SetVelocity(from->velocity());
  }
  if (CameraManager* cam = Cam.get()) cam->target = TransformOf(controllers[static_cast<size_t>(activeControllerIndex)]);
  currentController = newForm;

  // The model takes the place of the hidden forms, so it is put at the new form's pose before it
  // is shown.
  engine::GameObject* demo = DemoTransformation.get();
  if (demo && newForm) demo->transform()->SetPositionAndRotation(newForm->transform()->position(), newForm->transform()->rotation());
  if (demo) demo->SetActive(true);

  engine::Animator* model = bikeAimator.get();
  if (change) {
    engine::Log::Info("ShipToRobot");
    if (model) model->CrossFade("ShipToRobot", 0);
    if (CameraManager* cam = Cam.get()) cam->ChangeState("CharacterAiming");
  } else {
    engine::Log::Info("RobotToShip");
    if (model) model->CrossFade("RobotToShip", 0);
    if (newForm) {
      // Model and vessel are raised together, so the vessel appears where the animation ended: a
      // robot at height 2 gives both a height of 6.
      const Vector3 lifted = newForm->transform()->position() + Vector3::up() * kSeaLift;
      if (demo) demo->transform()->SetPosition(lifted);
      newForm->transform()->SetPosition(lifted);
    }
    if (CameraManager* cam = Cam.get()) cam->ChangeState("Normal");
  }
  // Restarts the cooldown at the request, not at the end of the animation, so the animation's time
  // counts towards the 3 seconds.
  transformTimer = 0;
  transforming_ = true;
  StartCoroutine(FinishTransformation());
}

engine::Routine Character::FinishTransformation() {
  while (true) {
    engine::Animator* model = bikeAimator.get();
    // A normalized time of 1 means the state has played through once. With no animator or no
    // controller there is nothing to wait for, and the change completes without a pause.
    if (!model || !model->hasController() || model->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1) break;
    co_await engine::NextFrame();
  }
  transforming_ = false;
  // Iterates over a copy, so a listener may add or remove listeners while being called. They run
  // before the model is hidden and the new form activated.
  for (const Transformed& listener : std::vector<Transformed>(OnTransformed.get()))
    if (listener) listener("T");
  if (engine::GameObject* demo = DemoTransformation.get()) demo->SetActive(false);
  if (engine::GameObject* form = currentController.get()) form->SetActive(true);
  // The HUD map keeps to the form in play.
  if (AllRef* refs = AllRef::instance())
    if (engine::MiniMap* map = refs->blminimap.get()) map->SetTarget(currentController.get());
  // UITypes is ordered the opposite way to controllers: the robot HUD is entry 0, while the robot
  // form is entry 1.
  const size_t hud = change ? 0 : 1;
  if (hud < UITypes.size()) ShowGroup(UITypes[hud].get(), true);
}

// ---- level reactions ----

void Character::OnAllyKilled() {
  // The status is set first, so the level check that follows already finds the loss.
  GameManager::Instance().GameStatus = GameManager::Loose;
  if (LevelReports* level = LevelReports::Current()) level->OnLevelCheck();
}

// Goes through all forms, the inactive one included, so neither is still dead when the player next
// changes. The form in play and the cooldown are left as they are.
void Character::OnRevive() {
  if (Health* health = myHealth.get()) {
    health->SetIsDead(false);
    health->SetCurrentHealth(health->StartingHealth());
  }
  for (const auto& form : controllers)
    if (engine::GameObject* go = form.get())
      if (IKillable* killable = go->GetComponent<IKillable>()) killable->Revive();
}
