#pragma once
// The maker's own cross-promotion: holds the catalogue of promoted apps (remote text
// RemoteValues::Cp_Data), downloads its pictures once per launch and picks what the icon and
// interstitial placements show. Apps already installed, and this game itself, are never promoted.
// Kept across scene changes; a later duplicate destroys itself. The catalogue's format:
// CpCatalogue.h.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/PerWorld.h"
#include "engine/procedural/ImageData.h"
#include "game/services/CpCatalogue.h"
#include "game/services/CpPlacement.h"

class ZephyrStaticCp : public engine::Behaviour {
  NAVAL_COMPONENT(ZephyrStaticCp, engine::Behaviour)

 public:
  Data data;  // the parsed catalogue (empty until isIntitilize)
  static engine::PerWorld<engine::Ref<ZephyrStaticCp>> _instance;
  int currentIconAddIndex = 0;
  int currentInterstatialAddIndex = 0;
  bool isIntitilize = false;
  bool isJsonRead = false;      // the remote-configuration bootstrap has applied the fetched values
  bool isDownloadstart = false;
  int count = 0;  // looks at an empty text so far

  static ZephyrStaticCp* Instance();

  void AfterStaticCpJsonRead();
  void StartDownloadImage();
  // `iconList`: the icon list, else the interstitial list.
  void DownloadImage(bool iconList, int index);
  // The placements: a ZephyrIconAd and a ZephyrInterstatialAd.
  void SetIconAd(CpPlacement* iconAd);
  void SetInterstatialAd(CpPlacement* interstatialAd);
  void CloseInterstatialAd();
  bool IsAppInstalled(const std::string& AppLink);

  // Reads catalogue text into `out` (ReadCpCatalogue).
  static bool ParseCatalogue(const std::string& text, Data& out) { return ReadCpCatalogue(text, out); }

  void Awake() override;
  void Update() override;

 private:
  bool Eligible(const CpAdsData& entry);
  // The index of the next eligible entry from `index` (each tried once), advancing `index` past
  // it; -1 when none is eligible.
  int NextEligible(const std::vector<CpAdsData>& list, int& index);
};
