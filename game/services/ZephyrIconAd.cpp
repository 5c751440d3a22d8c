/*
 * Runs a cycle that renews itself: Turn waits, hides the icon, asks ZephyrStaticCp for the next
 * entry and schedules RefreshAd, which starts Turn again.
 */
#include "game/services/ZephyrIconAd.h"

#include "engine/anim/Animator.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/platform/Application.h"
#include "game/services/ZephyrStaticCp.h"

NAVAL_REFLECT(ZephyrIconAd) {
  r.Field("IconAd", &ZephyrIconAd::IconAd)
      .Field("animationType", &ZephyrIconAd::animationType)
      .Method("ClickOnIconAd", &ZephyrIconAd::ClickOnIconAd)
      .Method("RefreshAd", &ZephyrIconAd::RefreshAd);
}

void ZephyrIconAd::OnEnable() { StartCoroutine(Turn()); }

void ZephyrIconAd::OnDisable() {
  // The cycle is either a pending RefreshAd or a running Turn, so both are stopped; a leftover one
  // would run beside the cycle that OnEnable starts.
  CancelInvoke("RefreshAd");
  StopAllCoroutines();
}

void ZephyrIconAd::RefreshAd() { StartCoroutine(Turn()); }

engine::Routine ZephyrIconAd::Turn() {
  co_await engine::WaitForSecondsRealtime(1);
  if (engine::Animator* animator = GetComponent<engine::Animator>())
    animator->SetInteger("animationType", animationType == 1 ? 1 : 2);
  // Hidden first, since SetIconAd shows the icon again only for an entry that has its picture.
  if (engine::RawImage* image = IconAd.get()) {
    image->SetEnabled(false);
    if (image->transform()->childCount() > 0) image->transform()->GetChild(0)->gameObject()->SetActive(false);
  }
  if (ZephyrStaticCp* cp = ZephyrStaticCp::Instance()) cp->SetIconAd(this);
  Invoke("RefreshAd", 15);
}

void ZephyrIconAd::ClickOnIconAd() {
  if (!AppUrl.empty()) engine::Application::OpenURL(AppUrl);
}
