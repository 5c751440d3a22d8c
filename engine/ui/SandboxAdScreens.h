#pragma once
// What the sandbox ad network shows on the desktop, as UI panels over the game (canvas order
// 1000, kept across scene loads):
//   - a full-screen test ad: a dark page with a large "Test Ad" label, the format and ad unit,
//     and a close button at the top right (SandboxAdNetwork::Close);
//   - the consent form: a centred panel with "Consent" and "Do not consent" buttons
//     (SandboxAdNetwork::AnswerConsent);
//   - the banner views: a labelled box per visible banner, at its size and place in
//     density-independent pixels.
// While a full-screen ad is up the game is told it went to the background and came back, as a
// phone does when an ad's activity covers it.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/SandboxAdNetwork.h"

namespace engine {

class SandboxAdScreens final : public SandboxAdPresenter {
 public:
  SandboxAdScreens();

  void ShowAd(AdFormat format, const std::string& unitId) override;
  void HideAd() override;
  void RewardEarned() override;
  void ShowConsentForm() override;
  void HideConsentForm() override;
  void ShowBanners(const std::vector<SandboxBanner>& visible) override;

  GameObject* adPage() const { return adPage_.get(); }
  GameObject* consentPanel() const { return consentPanel_.get(); }

 private:
  GameObject* Root();
  Ref<GameObject> root_;
  Ref<GameObject> bannerCanvas_;
  Ref<GameObject> adPage_;
  Ref<GameObject> adDetails_;
  Ref<GameObject> consentPanel_;
  std::vector<Ref<GameObject>> banners_;
};

// Sets the desktop screens on the current world's sandbox network (when the sandbox is the
// installed ad service).
void InstallSandboxAdScreens();

}  // namespace engine
