#include "game/services/ConsentSettings.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/platform/AdService.h"

NAVAL_REFLECT(ConsentSettings) { r.Method("ResetConsent", &ConsentSettings::ResetConsent); }

void ConsentSettings::ResetConsent() {
  engine::AdService& ads = engine::AdNetwork::Service();
  ads.ResetConsent();
  engine::AdService* service = &ads;  // lives as long as the world, which joins its threads
  // The ads already running go on; only the answer is asked again.
  ads.RequestConsentInfoUpdate(false, [service](std::optional<std::string> error) {
    if (!error) service->LoadAndShowConsentFormIfRequired({});
  });
}
