#include "engine/ui/UINavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILayout.h"

namespace engine {
namespace {

constexpr float kStickPush = 0.5f;        // stick deflection that counts as a push
constexpr float kStickFirstRepeat = 0.45f;  // s before a held stick moves again
constexpr float kStickRepeat = 0.18f;       // s between moves while it stays held

UIRect RectOf(const Selectable* s) { return RectTransform::FrameOf(s->gameObject()).rect; }

struct Placed {
  Selectable* s;
  UIRect rect;
};

// Reading order: rows from the top of the screen, left to right within a row. A row gathers the
// controls whose centres lie within half a control's height below the row's first (highest) one.
void SortReadingOrder(std::vector<Placed>& items) {
  std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) { return a.rect.center().y > b.rect.center().y; });
  for (size_t start = 0; start < items.size();) {
    size_t end = start + 1;
    const float top = items[start].rect.center().y, tolerance = 0.5f * items[start].rect.height;
    while (end < items.size() && top - items[end].rect.center().y <= tolerance) ++end;
    std::stable_sort(items.begin() + static_cast<long>(start), items.begin() + static_cast<long>(end),
                     [](const Placed& a, const Placed& b) { return a.rect.center().x < b.rect.center().x; });
    start = end;
  }
}

}  // namespace

UINavigation::UINavigation() {
  // The input system may outlive this one while the world is torn down; the stage checks.
  std::weak_ptr<bool> alive = alive_;
  World::Current().GetSystem<InputSystem>().AddFrameStage([this, alive] {
    if (alive.lock()) Process();
  });
}

UINavigation::~UINavigation() = default;

void UINavigation::Focus(Selectable* s) {
  MoveFocus(s);
  showOutline_ = s != nullptr;
}

void UINavigation::MoveFocus(Selectable* s) {
  Selectable* old = focused_.get();
  if (old == s) return;
  if (old) {
    std::erase_if(earlier_, [old](const Ref<Selectable>& e) { return !e || e.get() == old; });
    earlier_.push_back(old);
    if (earlier_.size() > 8) earlier_.erase(earlier_.begin());
  }
  focused_ = s;
}

Selectable* UINavigation::Fallback(const std::vector<Selectable*>& all) const {
  for (auto it = earlier_.rbegin(); it != earlier_.rend(); ++it)
    if (Selectable* e = it->get(); e && std::find(all.begin(), all.end(), e) != all.end()) return e;
  return all.empty() ? nullptr : all.front();
}

std::optional<UIRect> UINavigation::Outline() const {
  Selectable* s = focused_.get();
  if (!showOutline_ || !s || !s->isActiveAndEnabled()) return std::nullopt;
  return RectOf(s);
}

std::vector<Selectable*> UINavigation::Reachable() const {
  const std::vector<UIElement> drawn = UILayout::Collect();
  const UIRect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  std::vector<Placed> found;
  for (Selectable* s : FindObjectsOfType<Selectable>()) {
    if (!s->navigation || !s->IsInteractable()) continue;
    const UIRect r = RectOf(s);
    if (r.width <= 0 || r.height <= 0 || !screen.Contains(r.center())) continue;
    // Whatever is drawn topmost at the control's centre and catches touches must be the control
    // itself (or a part of it, such as its label).
    Component* top = nullptr;
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
      if (it->graphic->raycastTarget && it->blocksRaycasts && it->rect.Contains(r.center())) {
        top = UIInput::FindHandler(it->graphic->gameObject());
        break;
      }
    if (top == s) found.push_back({s, r});
  }
  SortReadingOrder(found);
  std::vector<Selectable*> out;
  for (const Placed& e : found) out.push_back(e.s);
  return out;
}

Button* UINavigation::FrontmostCancel(bool includeGameControls) const {
  const std::vector<UIElement> drawn = UILayout::Collect();
  Button* best = nullptr;
  size_t bestIndex = 0;
  for (Button* b : FindObjectsOfType<Button>()) {
    if (!b->cancel || !b->IsInteractable() || (!b->navigation && !includeGameControls)) continue;
    const UIRect r = RectOf(b);
    if (r.width <= 0 || r.height <= 0) continue;
    // Topmost catching graphic at its centre must be part of it.
    Component* top = nullptr;
    size_t topIndex = 0;
    for (size_t i = drawn.size(); i-- > 0;)
      if (drawn[i].graphic->raycastTarget && drawn[i].blocksRaycasts && drawn[i].rect.Contains(r.center())) {
        top = UIInput::FindHandler(drawn[i].graphic->gameObject());
        topIndex = i;
        break;
      }
    if (top == b && (!best || topIndex > bestIndex)) {
      best = b;
      bestIndex = topIndex;
    }
  }
  return best;
}

UINavigation::Move UINavigation::ReadMove() {
  InputSystem& in = World::Current().GetSystem<InputSystem>();
  if (in.GetKeyDown("Tab")) return in.GetKey("LeftShift") || in.GetKey("RightShift") ? Move::Previous : Move::Next;
  if (in.GetKeyDown("UpArrow") || in.GetKeyDown("GamepadDpadUp")) return Move::Up;
  if (in.GetKeyDown("DownArrow") || in.GetKeyDown("GamepadDpadDown")) return Move::Down;
  if (in.GetKeyDown("LeftArrow") || in.GetKeyDown("GamepadDpadLeft")) return Move::Left;
  if (in.GetKeyDown("RightArrow") || in.GetKeyDown("GamepadDpadRight")) return Move::Right;
  // The left stick: a push moves once, a held push repeats.
  const Vector2 stick{in.GamepadAxisValue("GamepadLeftX"), in.GamepadAxisValue("GamepadLeftY")};
  Vector2 dir;
  if (std::fabs(stick.x) >= kStickPush || std::fabs(stick.y) >= kStickPush) {
    if (std::fabs(stick.x) > std::fabs(stick.y)) dir = {stick.x > 0 ? 1.0f : -1.0f, 0};
    else dir = {0, stick.y > 0 ? 1.0f : -1.0f};
  }
  if (dir.x == 0 && dir.y == 0) {
    stickHeld_ = {};
    return Move::None;
  }
  const bool fresh = dir.x != stickHeld_.x || dir.y != stickHeld_.y;
  if (!fresh && clock_ < stickRepeatAt_) return Move::None;
  stickRepeatAt_ = clock_ + (fresh ? kStickFirstRepeat : kStickRepeat);
  stickHeld_ = dir;
  if (dir.y > 0) return Move::Up;
  if (dir.y < 0) return Move::Down;
  return dir.x > 0 ? Move::Right : Move::Left;
}

Selectable* UINavigation::Neighbour(Selectable* from, Move move, const std::vector<Selectable*>& all) const {
  if (all.empty()) return nullptr;
  auto at = std::find(all.begin(), all.end(), from);
  if (move == Move::Next || move == Move::Previous) {
    if (at == all.end()) return all.front();
    const long n = static_cast<long>(all.size());
    const long i = (at - all.begin() + (move == Move::Next ? 1 : n - 1)) % n;
    return all[static_cast<size_t>(i)];
  }
  if (at == all.end()) return all.front();
  // The nearest control whose centre lies in the wanted direction, distances along the other axis
  // counting double so that a control straight ahead wins over one off to the side.
  const Vector2 c = RectOf(from).center();
  Vector2 dir;
  switch (move) {
    case Move::Up: dir = {0, 1}; break;
    case Move::Down: dir = {0, -1}; break;
    case Move::Left: dir = {-1, 0}; break;
    default: dir = {1, 0}; break;
  }
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* s : all) {
    if (s == from) continue;
    const Vector2 d = RectOf(s).center() - c;
    const float along = d.x * dir.x + d.y * dir.y;
    if (along <= 0.5f) continue;
    const float across = std::fabs(d.x * dir.y - d.y * dir.x);
    const float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = s;
    }
  }
  return best ? best : from;
}

void UINavigation::Process() {
  InputSystem& in = World::Current().GetSystem<InputSystem>();
  clock_ += Time::unscaledDeltaTime();
  cancelUsed_ = false;
  submitUsed_ = false;
  if (in.GetKeyDown("Mouse0") || !in.touches().empty()) showOutline_ = false;

  // Gamepad B is also a weapon in play: it backs out of menus and panels but leaves the game's
  // own on-screen controls (the pause button) to Escape and the Start button.
  const bool gameBack = in.GetKeyDown("Escape") || in.GetKeyDown("GamepadStart");
  const bool cancel = gameBack || in.GetKeyDown("GamepadB");
  if (suspended) {
    cancelUsed_ = cancel;
    return;
  }
  if (cancel) {
    if (Button* b = FrontmostCancel(gameBack)) {
      b->Press();
      cancelUsed_ = true;
    }
    return;
  }

  const bool submit = in.GetKeyDown("Return") || in.GetKeyDown("KeypadEnter") || in.GetKeyDown("GamepadA");
  const Move move = ReadMove();
  if (!submit && move == Move::None) {
    // A focus that went away (panel closed, dialog over it) moves on while the keys are in use.
    if (showOutline_) {
      std::vector<Selectable*> all = Reachable();
      if (std::find(all.begin(), all.end(), focused_.get()) == all.end()) MoveFocus(Fallback(all));
    }
    return;
  }
  std::vector<Selectable*> all = Reachable();
  Selectable* f = focused_.get();
  const bool reachable = f && std::find(all.begin(), all.end(), f) != all.end();
  if (reachable && !showOutline_) {
    // The keys come back after the mouse: the first one shows where the focus is.
    showOutline_ = true;
    return;
  }
  if (!reachable) {
    // The first key only shows where the focus is, unless there is just one thing to press. The
    // keys count as in use even with nothing to focus (arrows steering in a level), so a panel
    // that opens later gets the focus at once.
    MoveFocus(Fallback(all));
    showOutline_ = true;
    if (submit && all.size() == 1) {
      submitUsed_ = true;
      if (auto* b = dynamic_cast<Button*>(all.front())) b->Press();
    }
    return;
  }
  showOutline_ = true;
  if (submit) {
    submitUsed_ = true;
    if (auto* b = dynamic_cast<Button*>(f)) b->Press();
    else if (auto* t = dynamic_cast<Toggle*>(f)) t->SetIsOn(!t->isOn());
    return;
  }
  if (auto* slider = dynamic_cast<Slider*>(f); slider && (move == Move::Left || move == Move::Right)) {
    const float step = slider->wholeNumbers() ? 1.0f : (slider->maxValue() - slider->minValue()) / 10.0f;
    slider->SetValue(slider->value() + (move == Move::Right ? step : -step));
    return;
  }
  MoveFocus(Neighbour(f, move, all));
}

}  // namespace engine
