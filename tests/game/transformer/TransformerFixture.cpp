/*
 * Builds the transformer tests' world in code: the beach, the shared services, the camera rig, the
 * canvas and the player's machine, wired together by hand as a scene file would do it. The player
 * is kept inactive while its forms and references are filled in and is switched on at the very
 * end, so the order inside the constructor matters. The helpers then drive that world frame by
 * frame. RobotAshore is the usual way in: it moves the sea form, turns the camera and runs the
 * transformation, which leaves the robot standing where the sea form was.
 */
#include "TransformerFixture.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/io/SceneLoader.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/naval/AIBattleShip.h"
#include "game/naval/BattleShip.h"
#include "game/naval/EventManager.h"
#include "game/naval/Health.h"
#include "game/naval/InputManager.h"
#include "game/naval/SoundManager.h"
#include "game/state/AllRef.h"
#include "game/state/GameManager.h"
#include "game/transformer/CameraManager.h"
#include "game/transformer/CameraState.h"
#include "game/transformer/Character.h"
#include "game/transformer/mtp/InputHadler.h"
#include "game/transformer/mtp/StatesManager.h"

NAVAL_REFLECT_NAMED(tx::SeaForm, "tx.SeaForm", tx_SeaForm) {}

namespace tx {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Slope of the beach, degrees: the sea floor at z = -40 lies 5.6 units down.
constexpr float kBeachSlope = 8;

// The false keeps the child's local values, so it sits at the parent's origin instead of holding
// its place in the world. With no parent it becomes a root object.
GameObject* Child(const char* name, GameObject* parent) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Reuses a rect that is already there, so it can be called on any object without adding a second
// one.
engine::RectTransform* UiRect(GameObject* go) {
  auto* rect = go->GetComponent<engine::RectTransform>();
  return rect ? rect : go->AddComponent<engine::RectTransform>();
}

engine::CanvasGroup* Group(const char* name, GameObject* parent, float alpha) {
  GameObject* go = Child(name, parent);
  UiRect(go)->Stretch();
  auto* group = go->AddComponent<engine::CanvasGroup>();
  group->alpha = alpha;
  return group;
}

}  // namespace

// The tangent of 8 degrees is about 0.14, so z = 20 lies 2.81 up and z = -10 lies 1.41 down. It
// shares kBeachSlope with the slab in the constructor, which keeps the formula and the collider in
// step. Past the slab's sea edge it still gives a height, though there is no ground there.
float BeachHeight(float z) { return std::tan(kBeachSlope * engine::Mathf::Deg2Rad) * z; }

TransformerWorld::TransformerWorld() {
  engine::Log::SetQuiet(true);
  engine::Assets::SetRoot(NAVAL_ASSETS_DIR);
  GameManager::Instance().GameStatus.clear();  // a level still running
  world.CreateScene("Shore");

  // The beach: a wide slab tilted so that its top passes through height 0 at z = 0.
  GameObject* beach = GameObject::Create("Beach");
  // The minus tips the far end, toward +z, upward.
  beach->transform()->SetRotation(Quaternion::Euler(-kBeachSlope, 0, 0));
  // From 10 units out at sea (1.4 deep) it rises onto land; beyond its sea edge the water is deep.
  beach->transform()->SetPosition(beach->transform()->rotation() * Vector3(0, -1, 45));
  beach->AddComponent<engine::BoxCollider>()->SetSize({200, 2, 110});

  GameObject* services = GameObject::Create("LevelServices");
  services->AddComponent<EventManager>();
  services->AddComponent<InputManager>();
  auto* sounds = services->AddComponent<SoundManager>();
  GameObject* shot = Child("Shot", services);
  sounds->fireSound = shot->AddComponent<engine::AudioSource>();
  auto* refs = services->AddComponent<AllRef>();

  GameObject* rig = GameObject::Create("CameraRig");
  GameObject* pivot = Child("Pivot", rig);
  GameObject* holder = Child("Camera Holder", pivot);
  holder->transform()->SetLocalPosition({0, 0, -6});
  GameObject* eye = Child("Main Camera", holder);
  eye->SetTag("MainCamera");
  view = eye->AddComponent<engine::Camera>();
  view->fieldOfView = 60;
  // Added once the pivot, holder and camera hang below the rig, so the whole chain is there
  // whenever the manager looks for it.
  camera = rig->AddComponent<CameraManager>();
  camera->turnSmooth = 0;
  // The six states differ only in their id, so a change of state doesn't alter the view's limits,
  // distance or field of view in the middle of a test.
  for (const char* id : {"Submarine", "CharacterAiming", "Normal", "Human", "HumanAiming", "DeathState"}) {
    CameraState state;
    state.id = id;
    state.minAngle = 5;
    state.maxAngle = 60;
    state.cameraZ = -6;
    state.pivotPosition = {0, 2.5f, 0};
    state.cameraFov = 60;
    camera->cameraStates.push_back(state);
  }

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  GameObject* cross = Child("Crosshair", canvas);
  crosshair = UiRect(cross);
  crosshair->sizeDelta = {40, 40};
  GameObject* bar = Child("EnemyBar", canvas);
  UiRect(bar);
  enemyBar = bar->AddComponent<engine::Slider>();
  GameObject* hull = Child("HullBar", canvas);
  UiRect(hull);
  auto* hullFill = hull->AddComponent<engine::Image>();
  // The level starts at sea: the robot's controls begin invisible and the sea controls visible.
  engine::CanvasGroup* robotGroup = Group("RobotControls", canvas, 0);
  engine::CanvasGroup* seaGroup = Group("SeaControls", canvas, 1);
  robotHud = robotGroup->gameObject();
  seaHud = seaGroup->gameObject();

  player = GameObject::Create("Player");
  health = player->AddComponent<Health>();
  health->SetStartingHealth(1000);
  player->SetActive(false);  // wakes up complete, as a loaded scene does
  character = player->AddComponent<Character>();

  sea = Child("Sea", player);
  sea->SetTag("Submarine");
  auto* seaBody = sea->AddComponent<engine::Rigidbody>();
  seaBody->SetUseGravity(false);
  seaBody->SetIsKinematic(true);  // it waits on the water; the tests move it
  sea->AddComponent<engine::SphereCollider>()->SetRadius(2);
  seaForm = sea->AddComponent<SeaForm>();
  sea->SetActive(false);

  auto& loader = world.GetSystem<engine::SceneLoader>();
  // Placed under the inactive player, so the robot, like the model below, can't be active in the
  // scene before the player is.
  robot = engine::Instantiate(loader.Template("Robot"), player->transform());
  robot->name = "Robot";
  robotInput = robot->GetComponent<MTP::InputHadler>();
  robotStates = robot->GetComponent<MTP::StatesManager>();
  demo = engine::Instantiate(loader.Template("Transformation"), player->transform());

  character->submarineController = sea;
  character->submarineUI = seaGroup;
  character->crossHiar = crosshair;
  character->healthSlider = hullFill;
  character->enemyHealthSlider = enemyBar;
  character->Cam = camera;
  // The order counts: index 0 is the sea form and 1 the robot, matching "Ship" and "Humanoid" in
  // controllerTypes. UITypes runs the other way round, with the robot's controls first.
  character->controllers = {engine::Ref<GameObject>(sea), engine::Ref<GameObject>(robot)};
  character->UITypes = {engine::Ref<engine::CanvasGroup>(robotGroup), engine::Ref<engine::CanvasGroup>(seaGroup)};
  character->DemoTransformation = demo;
  character->bikeAimator = demo->GetComponent<engine::Animator>();
  character->currenctControllerType = "Ship";
  character->controllerTypes = {"Ship", "Humanoid"};

  refs->CameraManagerObj = rig;
  refs->PlayerHealth = health;
  refs->charactermanager = character;
  refs->EnemyHealthSlider = enemyBar;
  refs->OnDeathUIOBJ = robotHud;

  // Wakes the player only now that the references above are set; any earlier, Character could
  // start with null ones.
  player->SetActive(true);
}

// The quiet setting belongs to the log as a whole, not to this world, so it has to be undone here
// or it would last into the next test.
TransformerWorld::~TransformerWorld() { engine::Log::SetQuiet(false); }

void TransformerWorld::TransformAndWait() {
  character->ChangeToTransfomer();
  // 200 frames of 0.025 s make the 5 seconds. The loop ends quietly either way, and if the request
  // started nothing, no frame is run, so a test that needs the robot should check for it.
  for (int i = 0; i < 200 && character->transforming(); ++i) Frames(1);
}

AIBattleShip* TransformerWorld::AddShip(Vector3 position, bool enemy, float startingHealth) {
  GameObject* go = GameObject::Create(enemy ? "EnemyShip" : "AllyShip");
  // Inactive until its health and side are set, so that the ship's parts find their final values
  // when they wake.
  go->SetActive(false);
  go->transform()->SetPosition(position);
  auto* h = go->AddComponent<Health>();
  h->SetStartingHealth(startingHealth);
  go->AddComponent<BattleShip>()->Type = enemy ? BattleShip::ShipType::Enemy : BattleShip::ShipType::Ally;
  auto* ai = go->AddComponent<AIBattleShip>();
  go->SetActive(true);
  return ai;
}

void TransformerWorld::TurnCamera(float yawDegrees) {
  // The angle is what the camera manager holds from then on; the rotation is set as well so that
  // the view is already turned before the next frame.
  camera->lookAngle = yawDegrees;
  camera->transform()->SetRotation(Quaternion::Euler(0, yawDegrees, 0));
}

void TransformerWorld::RobotAshore(float z, float yawDegrees) {
  // It is the sea form that is moved, because the robot isn't in play yet and appears where the
  // machine is. A z of -20 puts it 2.81 below the water line, beyond the slab's edge, where the
  // robot has to swim.
  sea->transform()->SetPosition({0, BeachHeight(z), z});
  TurnCamera(yawDegrees);
  // 120 frames in the sea form before the change is asked for.
  Seconds(3);
  TransformAndWait();
  // Lets the new form take its first steps, so that its ground and water states are filled in when
  // the test reads them.
  Frames(2);
}

engine::Vector2 TransformerWorld::CrosshairOnScreen() const { return crosshair->ScreenRect().center(); }

}  // namespace tx
