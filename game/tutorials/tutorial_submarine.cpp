/*
 * Drives the cockpit walkthrough by switching scene objects on and off, with no stage variable:
 * which hand and button are visible is the whole state. Start hides the gameplay side and enters
 * directly at the LCD stage, so the second hand and button are up from the beginning. Race undoes
 * what Start hid, then schedules the removal of the walkthrough.
 */
#include "game/tutorials/tutorial_submarine.h"

#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

NAVAL_REFLECT(tutorial_submarine) {
  using T = tutorial_submarine;
  r.Field("index", &T::index)
      .Field("hand", &T::hand)
      .Field("hand1", &T::hand1)
      .Field("hand2", &T::hand2)
      .Field("button", &T::button)
      .Field("button1", &T::button1)
      .Field("button2", &T::button2)
      .Field("CameraGame", &T::CameraGame)
      .Field("submarinecam", &T::submarinecam)
      .Field("race", &T::race)
      .Field("lightRed", &T::lightRed)
      .Field("lightGreen", &T::lightGreen)
      .Field("dialogue_box", &T::dialogue_box)
      .Field("instruction", &T::instruction)
      .Field("ondesk", &T::ondesk)
      .Field("minimap2d", &T::minimap2d);
  // Registered by name, so these can be called through reflection as well as from code.
  r.Method("Engine", &T::Engine).Method("LCD", &T::LCD).Method("Race", &T::Race);
}

namespace {
// Unassigned or destroyed references are skipped, so a scene may leave some of them out.
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}
}  // namespace

void tutorial_submarine::Start() {
  Show(instruction, true);
  Show(CameraGame, false);
  if (ondesk) {
    // Alpha 0 makes the group invisible and the second flag stops its controls responding; Race
    // sets both back.
    ondesk->alpha = 0;
    ondesk->interactable = false;
  }
  LCD();
}

void tutorial_submarine::Engine() {
  Show(hand, false);
  Show(hand1, true);
  Show(button1, true);
  Show(lightRed, true);
}

void tutorial_submarine::LCD() {
  Show(hand1, false);
  Show(button1, false);
  Show(hand2, true);
  Show(button2, true);
  Show(lightGreen, true);
}

void tutorial_submarine::Race() {
  Show(hand2, false);
  if (race) {
    race->SetActive(true);
    engine::Transform* t = race->transform();
    // The two counts are tested separately, so a `race` object with a single child still shows
    // that child.
    if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(true);
    if (t->childCount() > 1) t->GetChild(1)->gameObject()->SetActive(false);
  }
  if (ondesk) {
    ondesk->alpha = 1;
    ondesk->interactable = true;
  }
  // Goes off before `CameraGame` comes on, so this method does not leave both active together.
  Show(submarinecam, false);
  Show(dialogue_box, true);
  if (minimap2d) minimap2d->SetEnabled(true);
  Show(CameraGame, true);
  Show(button2, false);
  Show(instruction, false);
  // The box is destroyed on its own, with the same delay, so it goes even if it is not a child of
  // this object.
  if (dialogue_box) engine::Destroy(dialogue_box.get(), kRemoveAfter);
  engine::Destroy(gameObject(), kRemoveAfter);
}
