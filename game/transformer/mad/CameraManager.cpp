#include "game/transformer/mad/CameraManager.h"

#include "engine/core/Lifetime.h"
#include "engine/core/PerWorld.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

namespace {
// The camera of the current World.
const engine::PerWorld<engine::Ref<MAD::CameraManager>> recorded;
}  // namespace

NAVAL_REFLECT_NAMED(MAD::CameraManager, "MAD.CameraManager", MAD_CameraManager) {
  r.Field("states", &MAD::CameraManager::states);
}

namespace MAD {

CameraManager::CameraManager() {
  builtInMinAngle_ = 15;
  builtInMaxAngle_ = 60;
  firstStateId_ = "Normal";
}

CameraManager* CameraManager::singelton() {
  if (CameraManager* c = recorded.get().get()) return c;
  return engine::FindObjectOfType<CameraManager>();
}

void CameraManager::Awake() { recorded = this; }

void CameraManager::HandleOffsets(float dt) {
  if (offsetX != 0) offsetX = engine::Mathf::Lerp(offsetX, 0, dt * kOffsetReturnRate);
  if (offsetY != 0) offsetY = engine::Mathf::Lerp(offsetY, 0, dt * kOffsetReturnRate);
}

bool CameraManager::ReadLookInput(float dt) {
  const engine::RuntimePlatform platform = engine::Application::Platform();
  const bool touchScreen =
      platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhone;
  if (!touchScreen) CameraRig::ReadLookInput(dt);  // the mouse axes plus the offsets
  HandleOffsets(dt);
  if (!touchScreen) return true;

  // Only a finger that moves this step turns the view; one resting on the screen does not.
  x = offsetX;
  y = offsetY;
  // The lower band of the screen belongs to the on-screen sticks and buttons: dragging there
  // holds the view still.
  const int lookBand = engine::Screen::Width() / 3;
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    if (touch.phase == engine::TouchPhase::Ended) {
      x = 0;
      y = 0;
    } else if (touch.phase == engine::TouchPhase::Moved) {
      if (touch.position.y <= static_cast<float>(lookBand)) return false;
      x = offsetX + touch.deltaPosition.x * kTouchLookScale;
      y = offsetY + touch.deltaPosition.y * kTouchLookScale;
    }
  }
  return true;
}

}  // namespace MAD
