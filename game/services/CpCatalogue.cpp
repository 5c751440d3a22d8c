/*
 * Turns the remote catalogue text into two lists of entries, checking its size before parsing it
 * and filling a local copy that replaces the caller's data only at the end.
 */
#include "game/services/CpCatalogue.h"

#include "engine/core/Log.h"
#include "engine/core/SizeLimits.h"
#include "engine/io/JsonTree.h"

bool ReadCpCatalogue(const std::string& text, Data& out) {
  if (auto problem = engine::SizeLimits::SizeProblem(text.size(), engine::SizeLimits::kRemoteDocumentBytes)) {
    engine::Log::Error("cross-promotion: the catalogue is " + *problem + "; not read");
    return false;
  }
  engine::JsonTree tree;
  std::string error;
  if (!tree.Parse(text, error) || !tree.root().is_object()) {
    engine::Log::Error("cross-promotion: the catalogue is not a JSON object" + (error.empty() ? "" : ": " + error));
    return false;
  }
  auto readList = [](engine::JsonTree::Value list, std::vector<CpAdsData>& into) {
    if (!list || !list.is_array()) return;  // a list left out shows nothing of its kind
    for (size_t i = 0; i < list.size(); ++i) {
      engine::JsonTree::Value e = list[i];
      if (!e.is_object()) continue;
      CpAdsData entry;
      // A missing or non-text field leaves its string empty, but the entry is still added, so
      // users of the lists must expect empty links.
      if (auto v = e.Find("ImageLink"); v && v.is_string()) entry.ImageLink = std::string(v.str());
      if (auto v = e.Find("AppUrl"); v && v.is_string()) entry.AppUrl = std::string(v.str());
      into.push_back(std::move(entry));
    }
  };
  Data parsed;
  readList(tree.root().Find("iconAdsdata"), parsed.iconAdsdata);
  readList(tree.root().Find("InterstatialAdsdata"), parsed.InterstatialAdsdata);
  // Replaces both lists whole, so entries and images from an earlier read do not linger.
  out = std::move(parsed);
  return true;
}
