/*
 * Runs the loading screen on two timers side by side: a coroutine steps through the tips while a
 * repeating call fills the bar. Start leads through the banner coroutine to StartLoading, which
 * fixes the bar's step from the number of tips before either timer begins. The tip coroutine owns
 * the ending: it stops the bar, then loads the menu.
 */
#include "game/state/AssetsLoadingScript.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/AdsUtility.h"

NAVAL_REFLECT(AssetsLoadingScript) {
  r.Field("Instructions", &AssetsLoadingScript::Instructions)
      .Field("ShowText", &AssetsLoadingScript::ShowText)
      .Field("i", &AssetsLoadingScript::i)
      .Field("FillBar", &AssetsLoadingScript::FillBar)
      .Field("incrementvalue", &AssetsLoadingScript::incrementvalue);
  r.Method("StartDisclaimer", &AssetsLoadingScript::StartDisclaimer)
      .Method("StartLoading", &AssetsLoadingScript::StartLoading)
      .Method("barset", &AssetsLoadingScript::barset);
}

namespace {
constexpr float kTipSeconds = 2;
constexpr float kBarTick = 0.1f;
// The main menu's build index.
constexpr int kMainMenu = 1;
}  // namespace

void AssetsLoadingScript::Start() { StartDisclaimer(); }

void AssetsLoadingScript::StartDisclaimer() { StartCoroutine(Disclaimer()); }

engine::Routine AssetsLoadingScript::Disclaimer() {
  AdsUtility::showBanner();
  AdsUtility::showBigBanner(BigBannerPosition::Left, false);
  co_await engine::WaitForSeconds(1);
  StartLoading();
}

void AssetsLoadingScript::StartLoading() {
  if (FillBar) FillBar->SetFillAmount(0);
  // With no tips the bar has nothing to keep step with: it starts full and the menu follows.
  incrementvalue = Instructions.empty() ? 1.0f : 1.0f / (static_cast<float>(Instructions.size()) * 20.0f);
  StartCoroutine(ShowTips());
  // Twenty ticks cover one tip's 2 s: with 5 tips the step is 0.01, and an empty bar needs 100
  // ticks, about 10 s.
  InvokeRepeating("barset", kBarTick, kBarTick);
}

void AssetsLoadingScript::barset() {
  if (FillBar) FillBar->SetFillAmount(FillBar->fillAmount() + incrementvalue);
}

engine::Routine AssetsLoadingScript::ShowTips() {
  while (i < static_cast<int>(Instructions.size())) {
    if (ShowText) ShowText->text = Instructions[static_cast<size_t>(i)];
    ++i;
    co_await engine::WaitForSeconds(kTipSeconds);
  }
  // The last tip has had its own 2 s in the loop, so this wait holds the full bar. With no tips it
  // is the only wait.
  co_await engine::WaitForSeconds(kTipSeconds);
  CancelInvoke("barset");
  engine::SceneManager::LoadScene(kMainMenu);
}
