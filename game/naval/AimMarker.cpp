/*
 * Each frame LateUpdate asks for the hull that is aiming, casts its line of sight to the sea, and
 * turns the result into a ring and a readout. With no such hull, a frozen clock or no camera, it
 * hides everything and gives the smoke back. Otherwise the nearest enemy on the bearing is
 * compared with MaxReach, and that verdict picks the ring, the text and the colour. The smoke held
 * back is remembered between frames, so it is touched when the aiming hull changes, not while it
 * stays the same.
 */
#include "game/naval/AimMarker.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/naval/BattleShip.h"
#include "game/naval/Health.h"
#include "game/naval/PlayerMachine.h"
#include "game/transformer/CameraManager.h"

using engine::Vector3;

NAVAL_REFLECT(AimMarker) {
  r.Field("ring", &AimMarker::ring)
      .Field("farRing", &AimMarker::farRing)
      .Field("rangeText", &AimMarker::rangeText)
      .Field("bearingTolerance", &AimMarker::bearingTolerance);
}

namespace {
constexpr float kRingHeight = 0.15f;   // over the sea, so the waves do not swallow it
constexpr float kRingSize = 0.012f;    // of the distance from the camera: the ring looks the same size near and far
constexpr float kMinRingSize = 3;
const engine::Color kInRange{1, 0.85f, 0.3f, 1};
const engine::Color kOutOfRange{1, 0.3f, 0.25f, 1};

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// An unset reference is ignored, and an object already in the wanted state is left alone, so this
// can be called each frame.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get(); g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

float AimMarker::MaxReach(float cameraHeight, float topTilt) {
  // The floor keeps the height positive for a camera at or under the water.
  const float h = std::max(cameraHeight, 0.01f);
  const float alongRay = std::sqrt(std::max(BattleShip::kAimRange * BattleShip::kAimRange - h * h, 0.0f));
  if (topTilt <= 0) return alongRay;  // the view reaches the horizon: the ray's length is the limit
  // The view's highest ray meets the sea at height / tan(tilt): from 20 up at 5 degrees that is
  // about 229 units, unless the ray's own length ends sooner.
  return std::min(h / std::tan(topTilt * engine::Mathf::Deg2Rad), alongRay);
}

BattleShip* AimMarker::AimingHull() {
  PlayerMachine* machine = PlayerMachine::Find();
  engine::GameObject* form = machine ? machine->ActiveForm() : nullptr;
  if (!form || !form->activeInHierarchy()) return nullptr;
  BattleShip* hull = form->GetComponent<BattleShip>();
  return hull && hull->isActiveAndEnabled() && !hull->AIShipController && hull->input.aiming ? hull : nullptr;
}

void AimMarker::ClearSmoke(BattleShip* hull) {
  if (smokeStopped_.get() == hull) return;
  auto smokeOf = [](BattleShip* h) {
    std::vector<engine::ParticleSystem*> out;
    for (engine::ParticleSystem* p : h->GetComponentsInChildren<engine::ParticleSystem>())
      if (p->gameObject()->name == "Smoke") out.push_back(p);
    return out;
  };
  // The former hull's smoke restarts before the new one is recorded, so passing null just releases
  // it.
  if (BattleShip* before = smokeStopped_.get())
    for (engine::ParticleSystem* p : smokeOf(before)) p->Play(false);
  smokeStopped_ = hull;
  if (hull)
    for (engine::ParticleSystem* p : smokeOf(hull)) p->Stop(false, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

// LateUpdate no longer runs once this is disabled, so the smoke must be released here.
void AimMarker::OnDisable() { ClearSmoke(nullptr); }

void AimMarker::Hide() {
  SetActive(ring, false);
  SetActive(farRing, false);
  if (engine::Text* t = rangeText.get()) t->text.clear();
  shown_ = outOfRange_ = false;
}

void AimMarker::LateUpdate() {
  BattleShip* hull = engine::Time::timeScale() > 0 ? AimingHull() : nullptr;
  engine::Camera* cam = engine::Camera::main();
  bool onWater = false;
  const std::optional<Vector3> aim = hull && cam ? BattleShip::AimPoint(&onWater) : std::nullopt;
  // This runs before the early return, so letting go of the aim restarts the smoke.
  ClearSmoke(aim ? hull : nullptr);
  if (!aim) {
    Hide();
    return;
  }
  const Vector3 eye = cam->transform()->position();
  const Vector3 ship = hull->transform()->position();
  const Vector3 bearing = Flat(cam->transform()->forward());

  // The target on the sight's bearing, nearest first: an enemy hull still afloat.
  float targetDistance = -1;
  for (BattleShip* other : engine::FindObjectsOfType<BattleShip>()) {
    if (other == hull || other->Type != BattleShip::ShipType::Enemy || !other->isActiveAndEnabled()) continue;
    if (Health* health = other->GetComponent<Health>(); health && health->IsDead()) continue;
    const Vector3 to = Flat(other->transform()->position() - eye);
    // A zero vector, as when the camera looks straight down, has no bearing to compare.
    if (bearing.sqrMagnitude() == 0 || to.sqrMagnitude() == 0) continue;
    if (Vector3::Angle(bearing, to) > bearingTolerance) continue;
    const float d = to.magnitude();
    if (targetDistance < 0 || d < targetDistance) targetDistance = d;
  }
  float topTilt = 0;
  if (CameraManager* rig = CameraManager::singelton()) topTilt = -rig->activeState.minAngle;
  const float seaLevel = onWater ? aim->y : 0;
  const float reach = MaxReach(eye.y - seaLevel, topTilt);
  // A sight that misses the water counts as out of range: both rings go dark but the readout
  // stays. With no enemy sighted, targetDistance is -1 and a water hit is in range.
  outOfRange_ = !onWater || (targetDistance >= 0 && targetDistance > reach);

  engine::GameObject* shownRing = (outOfRange_ ? farRing : ring).get();
  SetActive(outOfRange_ ? ring : farRing, false);
  SetActive(outOfRange_ ? farRing : ring, onWater);
  if (onWater && shownRing) {
    // The minimum size holds up to 250 units (3 / 0.012); at 500 the ring is 6.
    const float size = std::max(kMinRingSize, Vector3::Distance(eye, *aim) * kRingSize);
    shownRing->transform()->SetPosition({aim->x, aim->y + kRingHeight, aim->z});
    shownRing->transform()->SetLocalScale({size, size, size});
  }
  if (engine::Text* t = rangeText.get()) {
    // The readout counts from the ship, whereas the reach test above counts from the camera.
    const int range = static_cast<int>(std::lround(Vector3::Distance(Flat(*aim), Flat(ship))));
    t->text = outOfRange_ ? "OUT OF RANGE" : "RANGE " + std::to_string(range);
    t->color = outOfRange_ ? kOutOfRange : kInRange;
  }
  shown_ = true;
}
