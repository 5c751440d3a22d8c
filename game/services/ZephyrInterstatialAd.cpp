/*
 * Picks a network ad or an in-house one each time a placement is enabled. ZephyrStaticCp fills and
 * shows the in-house one, and CloseAd ends it.
 */
#include "game/services/ZephyrInterstatialAd.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/platform/Application.h"
#include "game/services/AdmobMediationManager.h"
#include "game/services/AdsUtility.h"
#include "game/services/RemoteValues.h"
#include "game/services/ZephyrStaticCp.h"

NAVAL_REFLECT(ZephyrInterstatialAd) {
  r.Field("InterstatialAd", &ZephyrInterstatialAd::InterstatialAd)
      .Method("ClickOnInterStatialAd", &ZephyrInterstatialAd::ClickOnInterStatialAd)
      .Method("CloseAd", &ZephyrInterstatialAd::CloseAd);
}

engine::PerWorld<ZephyrInterstatialAd::Alternation> ZephyrInterstatialAd::isStatic_Cp;

void ZephyrInterstatialAd::OnEnable() {
  bool& inHouseTurn = isStatic_Cp.get().value;
  // This branch leaves the turn flag alone, so alternation later resumes where it stopped.
  if (!RemoteValues::Current().isStaticCP) {
    AdsUtility::showAd(false);
  } else if (inHouseTurn) {
    // Flipped before the wait, so another placement enabled during that half second takes the
    // network turn.
    inHouseTurn = false;
    StartCoroutine(OpenInHouse());
  } else {
    inHouseTurn = true;
    AdsUtility::showAd(false);
  }
}

engine::Routine ZephyrInterstatialAd::OpenInHouse() {
  co_await engine::WaitForSeconds(0.5f);  // game time: waits while the game is frozen
  if (ZephyrStaticCp* cp = ZephyrStaticCp::Instance()) cp->SetInterstatialAd(this);
}

void ZephyrInterstatialAd::ClickOnInterStatialAd() {
  if (!AppUrl.empty()) engine::Application::OpenURL(AppUrl);
}

void ZephyrInterstatialAd::CloseAd() {
  if (engine::RawImage* image = InterstatialAd.get()) image->gameObject()->SetActive(false);
  // ZephyrStaticCp raises isAD_Call when it shows the promotion but does not lower it in
  // CloseInterstatialAd, so it is lowered here.
  if (AdmobMediationManager* ads = AdmobMediationManager::Instance()) ads->isAD_Call = false;
  if (ZephyrStaticCp* cp = ZephyrStaticCp::Instance()) cp->CloseInterstatialAd();
}
