/*
 * Runs a level's intro as a single coroutine launched by Start. It has two ways out, the coroutine
 * running its course or Skip cutting it short, and both meet in Finish, which hands the screen
 * over to play and takes effect once. The started_ and finished_ flags bound the stretch in which
 * Skip does anything.
 */
#include "game/state/camerascript.h"

#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

NAVAL_REFLECT(camerascript) {
  r.Field("camera1", &camerascript::camera1)
      .Field("maincamera", &camerascript::maincamera)
      .Field("person", &camerascript::person)
      .Field("person1", &camerascript::person1)
      .Field("bomb", &camerascript::bomb)
      .Field("bomb1", &camerascript::bomb1)
      .Field("pause", &camerascript::pause)
      .Field("timer", &camerascript::timer)
      .Field("text", &camerascript::text)
      .Field("Pilot_Ship", &camerascript::Pilot_Ship)
      .Field("race", &camerascript::race)
      .Field("ondesk", &camerascript::ondesk)
      .Field("minimap2d", &camerascript::minimap2d)
      .Method("Skip", &camerascript::Skip);
}

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}
void SetControls(const engine::Ref<engine::CanvasGroup>& group, bool shown) {
  if (!group) return;
  group->alpha = shown ? 1.0f : 0.0f;
  group->interactable = shown;
}
}  // namespace

void camerascript::Start() { StartCoroutine(Sequence()); }

engine::Routine camerascript::Sequence() {
  started_ = true;
  if (minimap2d) minimap2d->SetEnabled(false);
  Show(text, true);
  // camera1 is off during the title as well and comes on with the second shot; race stays off
  // until Finish.
  for (auto* go : {&camera1, &maincamera, &pause, &timer, &race}) Show(*go, false);
  SetControls(ondesk, false);

  co_await engine::WaitForSeconds(kShotSeconds);
  Show(text, false);
  for (auto* go : {&camera1, &person, &person1, &bomb, &bomb1}) Show(*go, true);

  // Two waits of kShotSeconds, 5 each, put Finish about 10 game seconds after the start.
  co_await engine::WaitForSeconds(kShotSeconds);
  Finish();
}

void camerascript::Skip() {
  if (!Playing()) return;
  // Ends the waiting routine first, so that none of its later steps run once play has begun.
  StopAllCoroutines();
  Show(text, false);
  for (auto* go : {&person, &person1, &bomb, &bomb1}) Show(*go, true);  // as after the second shot
  Finish();
}

void camerascript::Finish() {
  if (finished_) return;
  finished_ = true;
  Show(camera1, false);
  SetControls(ondesk, true);
  if (camera1) engine::Destroy(camera1.get());
  // The routine belongs to this object: switch it off last, once everything else is in place.
  for (auto* go : {&maincamera, &pause, &timer}) Show(*go, true);
  if (minimap2d) minimap2d->SetEnabled(true);
  Show(race, true);
  gameObject()->SetActive(false);
}
