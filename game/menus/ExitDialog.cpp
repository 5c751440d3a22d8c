/*
 * Picks one promoted item each time the panel is enabled and keeps its index in `random`, so that
 * a later click opens the page of the picture on show. With no items, the picture stays as it was
 * and a click does nothing.
 */
#include "game/menus/ExitDialog.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/ui/RawImage.h"

NAVAL_REFLECT(ExitDialog) {
  r.Field("_adsImage", &ExitDialog::_adsImage).Field("adsArray", &ExitDialog::adsArray);
  r.Method("OnAdsButtonClick", &ExitDialog::OnAdsButtonClick);
}

void ExitDialog::OnEnable() {
  if (adsArray.empty()) return;
  random = engine::Random::Range(0, static_cast<int>(adsArray.size()));
  if (engine::RawImage* image = _adsImage.get()) image->texture = adsArray[static_cast<size_t>(random)]._image;
}

void ExitDialog::OnAdsButtonClick() {
  if (random < 0 || random >= static_cast<int>(adsArray.size())) return;
  engine::Application::OpenURL(adsArray[static_cast<size_t>(random)]._url);
}
