/*
 * Draws the signs of hits taken and given as plain images whose alpha follows a few timers. Awake
 * builds the pieces hidden. PlayerHitFrom and TargetHit only set timers and values; Update then
 * runs the timers down and has the pieces moved, tinted and switched on or off. Update also
 * watches the player's health and starts the flash itself on a loss. A direction is kept as a
 * world position, not an angle, so its mark moves round the ring as the view turns.
 */
#include "game/transformer/HitFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/naval/Health.h"
#include "game/state/AllRef.h"
#include "game/transformer/Character.h"

NAVAL_REFLECT(HitFeedback) {}

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kRingRadius = 170;       // canvas units from the middle of the screen to a direction mark
constexpr float kArcStep = 5;            // degrees between the pieces of one mark
constexpr float kSameShooterDegrees = 20;  // a shot from within this of a mark renews that mark
constexpr float kMarkerGap = 16;         // canvas units from the crosshair's middle to a marker piece
const Color kHitRed(0.85f, 0.05f, 0.03f, 1);

Vector3 Flat(Vector3 v) { return Vector3(v.x, 0, v.z); }

engine::Image* AddPiece(engine::GameObject* parent, const char* name, Color color) {
  engine::GameObject* piece = engine::GameObject::Create(name);
  piece->transform()->SetParent(parent->transform(), false);
  piece->AddComponent<engine::RectTransform>();
  auto* image = piece->AddComponent<engine::Image>();
  image->color = color;
  image->raycastTarget = false;  // signs only: presses go through to the HUD
  piece->SetActive(false);
  return image;
}

// An all but clear graphic is switched off, and SetActive is called only on a change. The strips
// peak at 0.2 times the square of flash_, which falls below 0.01 near flash_ 0.22, so they go off
// about 0.47 s into the 0.6 s.
void Show(engine::Graphic* g, float alpha) {
  if (!g) return;
  g->color.a = alpha;
  const bool on = alpha > 0.01f;
  if (g->gameObject()->activeSelf() != on) g->gameObject()->SetActive(on);
}

}  // namespace

engine::PerWorld<engine::Ref<HitFeedback>> HitFeedback::_instance;

// The component is cached per world and searched for again only while the Ref is empty. Callers
// must expect null.
HitFeedback* HitFeedback::Instance() {
  if (!engine::World::HasCurrent()) return nullptr;
  engine::Ref<HitFeedback>& found = _instance.get();
  if (!found) found = engine::FindObjectOfType<HitFeedback>();
  return found.get();
}

void HitFeedback::Awake() {
  _instance = this;
  Build();
}

void HitFeedback::Build() {
  engine::GameObject* root = gameObject();
  // The vignette: three strips along each edge, the outer ones over the inner, so the red deepens
  // toward the edge.
  static constexpr float kThickness[] = {24, 56, 100};
  for (int edge = 0; edge < 4; ++edge) {
    for (float thickness : kThickness) {
      engine::Image* strip = AddPiece(root, "Hit Vignette", kHitRed);
      engine::RectTransform* r = strip->gameObject()->GetComponent<engine::RectTransform>();
      const bool horizontal = edge < 2;  // top, bottom; then left, right
      // Even edges anchor at 1 and odd ones at 0: edge 0 is the top, 1 the bottom, 2 the right and
      // 3 the left.
      const float at = (edge % 2 == 0) ? 1.0f : 0.0f;
      r->anchorMin = horizontal ? Vector2(0, at) : Vector2(at, 0);
      r->anchorMax = horizontal ? Vector2(1, at) : Vector2(at, 1);
      // The pivot lies on the same edge as the anchor, so the thickness grows inward from the
      // screen's border.
      r->pivot = horizontal ? Vector2(0.5f, at) : Vector2(at, 0.5f);
      r->anchoredPosition = Vector2(0, 0);
      r->sizeDelta = horizontal ? Vector2(0, thickness) : Vector2(thickness, 0);
      edges_.emplace_back(strip);
    }
  }
  for (Direction& d : directions_)
    for (auto& piece : d.pieces) {
      engine::Image* image = AddPiece(root, "Hit Direction", kHitRed);
      piece = image->gameObject()->GetComponent<engine::RectTransform>();
      piece->sizeDelta = Vector2(16, 16);
    }
  // The order is shared with kOffsets in ShowMarker: the first two pieces lie beside the crosshair
  // and are wide, the last two lie below and above it and are tall.
  for (size_t i = 0; i < markerPieces_.size(); ++i) {
    engine::Image* image = AddPiece(root, "Hit Marker", Color::white());
    markerPieces_[i] = image->gameObject()->GetComponent<engine::RectTransform>();
    // Left, right, down, up of the crosshair's middle.
    markerPieces_[i]->sizeDelta = i < 2 ? Vector2(12, 3) : Vector2(3, 12);
  }
  engine::Image* back = AddPiece(root, "Enemy Health", Color(0.05f, 0.05f, 0.06f, 0.75f));
  enemyBar_ = back->gameObject()->GetComponent<engine::RectTransform>();
  enemyBar_->sizeDelta = Vector2(110, 10);
  // The fill skips AddPiece because it stays active itself and appears or vanishes with the bar,
  // its parent.
  engine::GameObject* fill = engine::GameObject::Create("Fill");
  fill->transform()->SetParent(back->transform(), false);
  engine::RectTransform* fillRect = fill->AddComponent<engine::RectTransform>();
  fillRect->Stretch();
  // On a stretched rect this is a difference from the parent's size: 106 by 6 within the bar's 110
  // by 10.
  fillRect->sizeDelta = Vector2(-4, -4);
  auto* fillImage = fill->AddComponent<engine::Image>();
  fillImage->color = Color(0.95f, 0.3f, 0.1f, 1);
  fillImage->raycastTarget = false;
  fillImage->imageType = engine::ImageType::Filled;
  fillImage->fillMethod = engine::FillMethod::Horizontal;
  enemyBarFillImage_ = fillImage;
}

void HitFeedback::PlayerHitFrom(const Vector3& from) {
  // The same shooter again renews its mark; a new one takes the faintest.
  const float bearing = BearingOf(from);
  Direction* slot = &directions_[0];
  for (Direction& d : directions_) {
    // Both bearings are taken from the present view, so turning since the last shot does not
    // matter. DeltaAngle wraps: a mark at 170 and a shot from -175 are 15 degrees apart and count
    // as one shooter.
    if (d.left > 0 && std::fabs(engine::Mathf::DeltaAngle(BearingOf(d.from), bearing)) < kSameShooterDegrees) {
      slot = &d;
      break;
    }
    // Spent marks have 0 left and so are taken first; with 0.4, 0, 1.2 and 0 seconds left the
    // second slot is used.
    if (d.left < slot->left) slot = &d;
  }
  slot->from = from;
  slot->left = kDirectionSeconds;
  flash_ = 1;
}

void HitFeedback::TargetHit(float current, float starting) {
  marker_ = 1;
  markerKilled_ = current <= 0;
  enemyBarLeft_ = kEnemyBarSeconds;
  // 30 of 120 points fills a quarter. A starting value of 0 would divide by zero, so it shows an
  // empty bar.
  enemyBarFill_ = starting > 0 ? engine::Mathf::Clamp01(current / starting) : 0;
}

void HitFeedback::Update() {
  const float dt = engine::Time::deltaTime();
  // Any loss of the player's health flashes, whatever dealt it (shells and missiles at sea too).
  if (AllRef* refs = AllRef::instance())
    if (const Health* health = refs->PlayerHealth.get()) {
      const float now = health->CurrentHealth();
      // The first reading only sets lastHealth_, since -1 means there is nothing to compare with.
      // Healing and rounding noise below 1e-4 do not flash.
      if (lastHealth_ >= 0 && now < lastHealth_ - 1e-4f) flash_ = 1;
      lastHealth_ = now;
    }
  // flash_ and marker_ are shares that run from 1 to 0, so dt is divided by their duration; the
  // other two timers count plain seconds.
  flash_ = std::max(0.0f, flash_ - dt / kFlashSeconds);
  for (Direction& d : directions_) d.left = std::max(0.0f, d.left - dt);
  marker_ = std::max(0.0f, marker_ - dt / kMarkerSeconds);
  enemyBarLeft_ = std::max(0.0f, enemyBarLeft_ - dt);
  ShowFlash();
  ShowDirections();
  ShowMarker();
  ShowEnemyBar();
}

void HitFeedback::ShowFlash() {
  // Eased out: strong at once, then quickly gone.
  const float strength = flash_ * flash_ * 0.2f;
  for (const auto& strip : edges_) Show(strip.get(), strength);
}

void HitFeedback::ShowDirections() {
  for (Direction& d : directions_) {
    const float strength = engine::Mathf::Clamp01(d.left / kDirectionSeconds);
    // A spent mark needs no bearing, but its pieces still go through Show, which switches them
    // off.
    const float bearing = strength > 0 ? BearingOf(d.from) : 0;
    for (size_t i = 0; i < d.pieces.size(); ++i) {
      engine::RectTransform* piece = d.pieces[i].get();
      if (!piece) continue;
      // The mark's middle piece points at the shooter; its neighbours bend along the ring.
      const float a = (bearing + (static_cast<float>(i) - 1) * kArcStep) * engine::Mathf::Deg2Rad;
      // Sine goes across and cosine up because bearings run clockwise from the top: 0 gives (0,
      // 170), 90 gives (170, 0).
      piece->anchoredPosition = Vector2(std::sin(a), std::cos(a)) * kRingRadius;
      Show(piece->gameObject()->GetComponent<engine::Image>(), 0.9f * strength);
    }
  }
}

void HitFeedback::ShowMarker() {
  const Vector2 centre = CrosshairInCanvas();
  static const Vector2 kOffsets[] = {{-kMarkerGap, 0}, {kMarkerGap, 0}, {0, -kMarkerGap}, {0, kMarkerGap}};
  for (size_t i = 0; i < markerPieces_.size(); ++i) {
    engine::RectTransform* piece = markerPieces_[i].get();
    if (!piece) continue;
    piece->anchoredPosition = centre + kOffsets[i];
    auto* image = piece->gameObject()->GetComponent<engine::Image>();
    // The whole colour is replaced, alpha included, so this must come before Show sets the alpha.
    if (image) image->color = markerKilled_ ? kHitRed : Color::white();
    Show(image, marker_);
  }
}

void HitFeedback::ShowEnemyBar() {
  engine::RectTransform* bar = enemyBar_.get();
  if (!bar) return;
  bar->anchoredPosition = CrosshairInCanvas() + Vector2(0, -42);
  // Full for most of its time, fading in its last half second.
  const float alpha = engine::Mathf::Clamp01(enemyBarLeft_ / 0.5f);
  // With 0.25 s left alpha is 0.5, and the back is drawn at 0.375, keeping it fainter than the
  // fill.
  Show(bar->gameObject()->GetComponent<engine::Image>(), 0.75f * alpha);
  if (engine::Image* fill = enemyBarFillImage_.get()) {
    fill->SetFillAmount(enemyBarFill_);
    fill->color.a = alpha;
  }
}

float HitFeedback::BearingOf(const Vector3& from) const {
  // Seen from the player's machine, turned as the view looks.
  engine::Camera* view = engine::Camera::main();
  if (!view) return 0;
  // The camera's own position stands in when no machine form is in play.
  Vector3 at = view->transform()->position();
  if (const Character* machine = Character::Find())
    if (const engine::GameObject* form = machine->currentController.get()) at = form->transform()->position();
  const Vector3 forward = Flat(view->transform()->forward());
  const Vector3 toShooter = Flat(from - at);
  // Heights are dropped, so a shooter straight above or below leaves no direction to measure; 0,
  // straight ahead, is returned.
  if (forward.magnitude() < 1e-4f || toShooter.magnitude() < 1e-4f) return 0;
  return Vector3::SignedAngle(forward, toShooter, Vector3::up());
}

Vector2 HitFeedback::CrosshairInCanvas() const {
  // The crosshair is placed in screen pixels (the auto-aim moves it); the signs follow it.
  const Character* machine = Character::Find();
  const engine::RectTransform* cross = machine ? machine->crossHiar.get() : nullptr;
  const engine::Canvas* canvas = GetComponent<engine::Canvas>();
  // Without a visible crosshair the signs gather at the middle of the screen.
  if (!cross || !canvas || !cross->gameObject()->activeInHierarchy()) return Vector2(0, 0);
  const float scale = canvas->ScaleFactor();
  if (scale <= 0) return Vector2(0, 0);
  const Vector2 c = cross->ScreenRect().center();
  // Pixels from the screen's middle become canvas units: on a 1920 wide screen at scale 2, a
  // crosshair at x 1060 gives (1060 - 960) / 2 = 50.
  return Vector2((c.x - engine::Screen::Width() * 0.5f) / scale, (c.y - engine::Screen::Height() * 0.5f) / scale);
}

// When no mark is left this still returns the bearing of the first slot's old position, so it
// means something only while directionStrength is above 0.
float HitFeedback::directionBearing() const {
  const Direction* best = &directions_[0];
  for (const Direction& d : directions_)
    if (d.left > best->left) best = &d;
  return BearingOf(best->from);
}

float HitFeedback::directionStrength() const {
  float best = 0;
  for (const Direction& d : directions_) best = std::max(best, d.left / kDirectionSeconds);
  return best;
}
