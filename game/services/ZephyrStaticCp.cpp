/*
 * Turns the remote catalogue text into promotions on screen. Update waits for the remote values
 * and starts the reading once; a successful parse opens the placements and, a second later, starts
 * one download chain per list. SetIconAd and SetInterstatialAd then take turns through their own
 * list, each with its own index, skipping entries that are not eligible. An interstitial also
 * freezes the game and mutes the sound until CloseInterstatialAd is called.
 */
#include "game/services/ZephyrStaticCp.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/InstalledApps.h"
#include "engine/platform/TextureDownload.h"
#include "engine/ui/RawImage.h"
#include "game/services/AdmobMediationManager.h"
#include "game/services/AdsUtility.h"
#include "game/services/RemoteValues.h"

// The timed calls below name their target by string, so these names must match the ones given to
// Invoke.
NAVAL_REFLECT(ZephyrStaticCp) {
  r.Method("AfterStaticCpJsonRead", &ZephyrStaticCp::AfterStaticCpJsonRead)
      .Method("StartDownloadImage", &ZephyrStaticCp::StartDownloadImage)
      .Method("CloseInterstatialAd", &ZephyrStaticCp::CloseInterstatialAd);
}

engine::PerWorld<engine::Ref<ZephyrStaticCp>> ZephyrStaticCp::_instance;

ZephyrStaticCp* ZephyrStaticCp::Instance() {
  if (ZephyrStaticCp* m = _instance.get().get()) return m;
  ZephyrStaticCp* found = engine::FindObjectOfType<ZephyrStaticCp>();
  if (found) {
    _instance = found;
    engine::DontDestroyOnLoad(found->gameObject());
  }
  return found;
}

void ZephyrStaticCp::Awake() {
  if (ZephyrStaticCp* registered = _instance.get().get(); registered && registered != this) {
    engine::Destroy(gameObject());
    return;
  }
  _instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void ZephyrStaticCp::Update() {
  if (RemoteValues::Current().applied) isJsonRead = true;
  // isDownloadstart is never lowered here, so the reading starts from Update once; later looks
  // come from the timed call.
  if (!isDownloadstart && isJsonRead) {
    isDownloadstart = true;
    AfterStaticCpJsonRead();
  }
}

void ZephyrStaticCp::AfterStaticCpJsonRead() {
  const std::string& text = RemoteValues::Current().Cp_Data;
  if (text.empty()) {
    // Looks again 5 s later while count is 0 to 4: with a text that stays empty that makes six
    // looks, the last about 25 s after the first.
    if (count <= 4) {
      ++count;
      Invoke("AfterStaticCpJsonRead", 5);
    }
    return;
  }
  if (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable) return;
  if (!ParseCatalogue(text, data)) return;
  // Set only after a successful parse; until then both placement setters return without touching
  // the placement.
  isIntitilize = true;
  Invoke("StartDownloadImage", 1);
}

void ZephyrStaticCp::StartDownloadImage() {
  if (!data.iconAdsdata.empty()) DownloadImage(true, 0);
  if (!data.InterstatialAdsdata.empty()) DownloadImage(false, 0);
}

// Downloads one picture at a time: each success stores its image and starts the next index, so a
// list fills in order. The icon and interstitial chains run independently.
void ZephyrStaticCp::DownloadImage(bool iconList, int index) {
  std::vector<CpAdsData>& list = iconList ? data.iconAdsdata : data.InterstatialAdsdata;
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  engine::Ref<ZephyrStaticCp> self(this);
  engine::DownloadTexture(list[index].ImageLink, [self, iconList, index](engine::TextureDownloadResult result) {
    ZephyrStaticCp* cp = self.get();
    if (!cp) return;
    if (!result.Ok()) {
      engine::Log::Info(result.error);  // this chain ends: the later entries keep no picture
      return;
    }
    // The list is looked up again and the index checked again, since the catalogue may have
    // changed while the download ran.
    std::vector<CpAdsData>& entries = iconList ? cp->data.iconAdsdata : cp->data.InterstatialAdsdata;
    if (index >= static_cast<int>(entries.size())) return;
    entries[index].image = std::move(result.image);
    if (index + 1 < static_cast<int>(entries.size())) cp->DownloadImage(iconList, index + 1);
  });
}

bool ZephyrStaticCp::IsAppInstalled(const std::string& AppLink) {
  // The package name is what follows the last '=': "id=com.example.game" gives "com.example.game".
  // A link without '=' is taken whole.
  const std::size_t cut = AppLink.rfind('=');
  const std::string package = cut == std::string::npos ? AppLink : AppLink.substr(cut + 1);
  return engine::InstalledApps::Query().HasLaunchIntent(package);
}

bool ZephyrStaticCp::Eligible(const CpAdsData& entry) {
  return entry.AppUrl.find(engine::Application::Identifier()) == std::string::npos && !IsAppInstalled(entry.AppUrl);
}

// With three entries, index 2 and entry 2 installed, the first try moves index to 0, the second
// returns 0 and leaves index at 1. An empty list returns -1 and leaves index alone.
int ZephyrStaticCp::NextEligible(const std::vector<CpAdsData>& list, int& index) {
  const int n = static_cast<int>(list.size());
  for (int tried = 0; tried < n; ++tried) {
    if (index < 0 || index >= n) index = 0;
    const int at = index;
    index = (index + 1) % n;  // past this entry, eligible or not
    if (Eligible(list[at])) return at;
  }
  return -1;
}

void ZephyrStaticCp::SetIconAd(CpPlacement* iconAd) {
  if (!isIntitilize || !iconAd) return;
  const int at = NextEligible(data.iconAdsdata, currentIconAddIndex);
  if (at < 0) return;
  const CpAdsData& entry = data.iconAdsdata[at];
  iconAd->AppUrl = entry.AppUrl;
  engine::RawImage* image = iconAd->Picture();
  if (!image) return;
  image->pixels = entry.image;
  // An entry whose picture has not arrived still uses its turn and sets AppUrl, but the image is
  // not switched on for it.
  if (entry.image) {
    image->SetEnabled(true);
    if (image->transform()->childCount() > 0) image->transform()->GetChild(0)->gameObject()->SetActive(true);
  }
}

void ZephyrStaticCp::SetInterstatialAd(CpPlacement* interstatialAd) {
  if (!isIntitilize || !interstatialAd) return;
  const int at = NextEligible(data.InterstatialAdsdata, currentInterstatialAddIndex);
  // Leaving before the freeze below matters: with no picture shown there would be nothing to close
  // and so nothing to restart the game.
  if (at < 0) return;  // nothing shown, and the game goes on
  const CpAdsData& entry = data.InterstatialAdsdata[at];
  interstatialAd->AppUrl = entry.AppUrl;
  if (engine::RawImage* image = interstatialAd->Picture()) {
    image->pixels = entry.image;  // the full-screen picture shows even before its image arrives
    image->gameObject()->SetActive(true);
  }
  if (AdmobMediationManager* ads = AdmobMediationManager::Instance()) ads->isAD_Call = true;
  AdsUtility::hideBanner();
  // Game time stands still from here, so whatever must run while the picture is up has to wait in
  // real time.
  engine::Time::SetTimeScale(0);
  engine::AudioListener::pause = true;
}

// Undoes the freeze, the hidden banner and the muting of SetInterstatialAd. The time scale becomes
// 1 rather than a remembered value, and the picture's object is left as it is.
void ZephyrStaticCp::CloseInterstatialAd() {
  engine::Time::SetTimeScale(1);
  AdsUtility::showBanner();
  engine::AudioListener::pause = false;
}
