/*
 * Each frame LateUpdate works out where the player is, keeps or renews the target, then places the
 * marker and writes the distance. NearestObjective does the search, passing one running best
 * through each kind of objective in the current level. A target in view is marked where the camera
 * projects it; otherwise the marker is pushed from the HUD's centre to the margin. If the player,
 * the camera or a target is lacking, or the level has ended, the marker hides.
 */
#include "game/transformer/ObjectiveMarker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MiniMap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/naval/BattleShip.h"
#include "game/naval/Health.h"
#include "game/state/AllRef.h"
#include "game/state/Chase.h"
#include "game/state/Checkpoints.h"
#include "game/state/LevelManager.h"
#include "game/state/checkPoint.h"
#include "game/transformer/Character.h"
#include "game/transformer/EnemyAI.h"
#include "game/transformer/LandTarget.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

NAVAL_REFLECT(ObjectiveMarker) { r.Field("label", &ObjectiveMarker::label).Field("margin", &ObjectiveMarker::margin); }

namespace {
constexpr float kSearchSeconds = 0.25f;

bool Open(const Checkpoints*) { return true; }   // gone once passed
bool Open(const checkPoint*) { return true; }
bool Open(const BattleShip* ship) { return ship->Type == BattleShip::ShipType::Enemy; }  // stilled when sunk
bool Open(const LandTarget* target) { return target->countsAsObjective && !target->destroyed(); }
bool Open(const Chase* boat) { return !boat->isDone; }
// A post without a health reference counts as standing.
bool Open(const EnemyAI* post) { return post->isObjective && !(post->health && post->health->IsDead()); }

// The nearest open one of kind T under `root`, if nearer than `best`.
template <class T>
void Consider(GameObject* root, Vector3 from, GameObject*& nearest, float& best) {
  for (T* candidate : root->GetComponentsInChildren<T>()) {
    if (!candidate->enabled() || !Open(candidate)) continue;
    // Squared distances order the same as real ones and save the root. nearest and best carry over
    // between calls, so a later kind wins only by being strictly nearer.
    const float d = (candidate->transform()->position() - from).sqrMagnitude();
    if (d < best) {
      best = d;
      nearest = candidate->gameObject();
    }
  }
}
}  // namespace

GameObject* ObjectiveMarker::NearestObjective(Vector3 from) {
  LevelManager* level = LevelManager::Instance();
  const Level_Data* record = level ? level->CurrentRecord() : nullptr;
  GameObject* root = record ? record->LevelObject.get() : nullptr;
  if (!root || !root->activeInHierarchy()) return nullptr;
  GameObject* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  Consider<Checkpoints>(root, from, nearest, best);
  Consider<checkPoint>(root, from, nearest, best);
  Consider<BattleShip>(root, from, nearest, best);
  Consider<LandTarget>(root, from, nearest, best);
  Consider<Chase>(root, from, nearest, best);
  Consider<EnemyAI>(root, from, nearest, best);
  return nearest;
}

void ObjectiveMarker::Show(bool shown) {
  // Only the graphics are switched, not the object, so LateUpdate keeps running and can show the
  // marker again.
  for (engine::Graphic* g : GetComponentsInChildren<engine::Graphic>(true)) g->SetEnabled(shown);
}

void ObjectiveMarker::LateUpdate() {
  LevelManager* level = LevelManager::Instance();
  // Where the player is: what the map follows (the form in play, or the city's craft in a city
  // level), else the form in play.
  engine::Transform* form = nullptr;
  if (AllRef* refs = AllRef::instance(); refs && refs->blminimap) form = refs->blminimap->target.get();
  if (Character* machine = Character::Find(); !form && machine && machine->currentController)
    form = machine->currentController->transform();
  engine::Camera* camera = engine::Camera::main();
  auto* rect = GetComponent<engine::RectTransform>();
  if (!level || level->ended() || !form || !camera || !rect || !transform()->parent()) {
    Show(false);
    return;
  }
  const Vector3 from = form->position();
  searchIn_ -= engine::Time::unscaledDeltaTime();
  GameObject* current = target_.get();
  // A target that is gone or inactive is replaced at once. One that closes but stays active, such
  // as a sunk ship, is dropped at the next timed search, within about 0.25 s.
  if (searchIn_ <= 0 || !current || !current->activeInHierarchy()) {
    current = NearestObjective(from);
    target_ = current;
    searchIn_ = kSearchSeconds;
  }
  if (!current) {
    Show(false);
    return;
  }
  Show(true);

  // Where the objective lies from the camera, in the camera's own axes.
  const Vector3 aim = current->transform()->position() + Vector3(0, 4, 0);
  // In these axes x is right, y up and z ahead, so z at or below 0 means the target is not in
  // front.
  const Vector3 local = engine::Quaternion::Inverse(camera->transform()->rotation()) * (aim - camera->transform()->position());
  const Vector3 viewport = camera->WorldToViewportPoint(aim);
  const engine::UIFrame hud = engine::RectTransform::FrameOf(transform()->parent()->gameObject());
  const Vector2 size{hud.rect.width / hud.scale.x, hud.rect.height / hud.scale.y};  // canvas units
  const Vector2 lo{margin, margin}, hi{size.x - margin, size.y - margin};
  // The camera's viewport within the HUD (the HUD may lie below a banner).
  const engine::Vector4 px = camera->pixelRect();
  // Viewport shares become screen pixels, then canvas units from the HUD's corner: share 0.75 of a
  // 1920 wide view, with the HUD at x 0 and scale 2, gives 720.
  Vector2 at{(px.x + viewport.x * px.z - hud.rect.x) / hud.scale.x, (px.y + viewport.y * px.w - hud.rect.y) / hud.scale.y};
  // The depth is tested too, because a point behind the camera can still project inside the frame.
  const bool onScreen = local.z > 0 && at.x >= lo.x && at.x <= hi.x && at.y >= lo.y && at.y <= hi.y;
  std::string arrow;
  if (!onScreen) {
    // From the HUD's centre along the objective's direction to the edge.
    Vector2 dir{local.x, local.y};
    // Straight behind there is no sideways direction, and the marker would stay at the centre; it
    // is sent to the bottom edge instead.
    if (local.z <= 0 && std::fabs(dir.x) < 1e-3f && std::fabs(dir.y) < 1e-3f) dir = {0, -1};
    // A target behind and off to one side must not point up: (3, 2, -5) becomes (3, 0) and goes to
    // the right edge.
    if (local.z <= 0 && std::fabs(dir.x) > std::fabs(dir.y) * 0.2f) dir.y = std::min(dir.y, 0.0f);
    const Vector2 centre{size.x * 0.5f, size.y * 0.5f};
    const float sx = dir.x != 0 ? (hi.x - centre.x) / std::fabs(dir.x) : std::numeric_limits<float>::max();
    const float sy = dir.y != 0 ? (hi.y - centre.y) / std::fabs(dir.y) : std::numeric_limits<float>::max();
    // The edge met first sets the scale. On a 960 by 540 HUD with margin 48, direction (3, 1)
    // gives sx 432 / 3 = 144 and sy 222, so the marker lands at (912, 414) with ">". An axis of 0
    // gets the largest float and cannot win.
    const float s = std::min(sx, sy);
    at = {centre.x + dir.x * s, centre.y + dir.y * s};
    at.x = std::clamp(at.x, lo.x, hi.x);
    at.y = std::clamp(at.y, lo.y, hi.y);
    arrow = sx < sy ? (dir.x < 0 ? "<" : ">") : (dir.y < 0 ? "v" : "^");
  }
  // The position was worked out from the HUD's lower left corner, so the anchors must sit there.
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->anchoredPosition = at;
  if (engine::Text* text = label.get()) {
    const int metres = static_cast<int>(std::lround((current->transform()->position() - from).magnitude()));
    const std::string distance = std::to_string(metres) + " m";
    // The arrow stands on the side it points to, as in "< 120 m" and "120 m >"; up and down arrows
    // go in front.
    text->text = arrow == "<" ? "< " + distance : arrow.empty() ? distance : arrow == ">" ? distance + " >" : arrow + " " + distance;
  }
}
