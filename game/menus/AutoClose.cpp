/*
 * Starts a real-time wait on each enable and deactivates its own object when the wait ends.
 */
#include "game/menus/AutoClose.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"

NAVAL_REFLECT(AutoClose) { r.Field("closeTime", &AutoClose::closeTime); }

void AutoClose::OnEnable() { StartCoroutine(CloseLater()); }

engine::Routine AutoClose::CloseLater() {
  co_await engine::WaitForSecondsRealtime(closeTime);
  gameObject()->SetActive(false);
}
