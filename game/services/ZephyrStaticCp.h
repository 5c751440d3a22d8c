#pragma once
// The maker's own cross-promotion: holds the catalogue of promoted apps (remote text
// RemoteValues::Cp_Data), downloads its pictures once per launch and picks what the icon and
// interstitial placements show. Apps already installed, and this game itself, are never promoted.
// Kept across scene changes; a later duplicate destroys itself.
//
// Catalogue JSON: {"iconAdsdata": [entry...], "InterstatialAdsdata": [entry...]}, each entry
// {"ImageLink": "https://.../picture.png", "AppUrl": "https://store/...?id=com.maker.app"}: the
// text after the last '=' of AppUrl is the app's package identifier.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/PerWorld.h"
#include "engine/procedural/ImageData.h"

class ZephyrIconAd;
class ZephyrInterstatialAd;

struct CpAdsData {
  std::string ImageLink;
  std::string AppUrl;
  std::shared_ptr<const engine::ImageData> image;  // none until downloaded
};

struct Data {
  std::vector<CpAdsData> iconAdsdata;
  std::vector<CpAdsData> InterstatialAdsdata;
};

class ZephyrStaticCp : public engine::Behaviour {
  NAVAL_COMPONENT(ZephyrStaticCp, engine::Behaviour)

 public:
  Data data;  // the parsed catalogue (empty until isIntitilize)
  static engine::PerWorld<engine::Ref<ZephyrStaticCp>> _instance;
  int currentIconAddIndex = 0;
  int currentInterstatialAddIndex = 0;
  bool isIntitilize = false;
  bool isJsonRead = false;      // set by the remote-configuration bootstrap
  bool isDownloadstart = false;
  int count = 0;  // looks at an empty text so far

  static ZephyrStaticCp* Instance();

  void AfterStaticCpJsonRead();
  void StartDownloadImage();
  // `iconList`: the icon list, else the interstitial list.
  void DownloadImage(bool iconList, int index);
  void SetIconAd(ZephyrIconAd* iconAd);
  void SetInterstatialAd(ZephyrInterstatialAd* interstatialAd);
  void CloseInterstatialAd();
  bool IsAppInstalled(const std::string& AppLink);

  // Reads catalogue text into `out`; false with one error line when it is not a catalogue.
  static bool ParseCatalogue(const std::string& text, Data& out);

  void Awake() override;
  void Update() override;

 private:
  bool Eligible(const CpAdsData& entry);
  // The index of the next eligible entry from `index` (each tried once), advancing `index` past
  // it; -1 when none is eligible.
  int NextEligible(const std::vector<CpAdsData>& list, int& index);
};
