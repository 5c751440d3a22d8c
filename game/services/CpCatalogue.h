#pragma once
// The cross-promotion catalogue: the maker's other apps, as remote text (RemoteValues::Cp_Data).
// JSON: {"iconAdsdata": [entry...], "InterstatialAdsdata": [entry...]}, each entry
// {"ImageLink": "https://.../picture.png", "AppUrl": "https://store/...?id=com.maker.app"}: the
// text after the last '=' of AppUrl is the app's package identifier.
#include <memory>
#include <string>
#include <vector>

namespace engine {
struct ImageData;
}

struct CpAdsData {
  std::string ImageLink;
  std::string AppUrl;
  std::shared_ptr<const engine::ImageData> image;  // none until downloaded
};

struct Data {
  std::vector<CpAdsData> iconAdsdata;
  std::vector<CpAdsData> InterstatialAdsdata;
};

// Reads catalogue text into `out`; false with one error line when it is too large or not a
// catalogue (`out` is left alone then). A list left out, and entries that are not objects, show
// nothing.
bool ReadCpCatalogue(const std::string& text, Data& out);
