/*
 * Turns a fetched JSON document into a map of texts, all or nothing: the size is checked before
 * parsing, and the first unusable value rejects the whole document.
 */
#include "engine/platform/RemoteConfigDocument.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SizeLimits.h"
#include "engine/platform/UrlCheck.h"

namespace engine {

bool RemoteConfigDocument::Read(const std::string& text, const std::string& source, Values& out) {
  const std::string where = "remote config: " + url::Printable(source) + ": ";
  const char* kept = "; the values fetched before are kept";
  if (auto problem = SizeLimits::SizeProblem(text.size(), SizeLimits::kRemoteDocumentBytes)) {
    Log::Error(where + "document " + *problem + kept);
    return false;
  }
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // A parse error gives a discarded value instead of an exception, and that is not an object
  // either.
  if (!doc.is_object()) {
    Log::Error(where + "not a JSON object of values" + kept);
    return false;
  }
  Values read;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    // Numbers keep their JSON spelling: 20 becomes "20" and 0.5 becomes "0.5". Null, arrays and
    // nested objects are refused.
    if (it->is_string()) read[it.key()] = it->get<std::string>();
    else if (it->is_boolean()) read[it.key()] = it->get<bool>() ? "true" : "false";
    else if (it->is_number()) read[it.key()] = it->dump();
    else {
      Log::Error(where + "value of \"" + url::Printable(it.key()) + "\" is not a string, number or bool" + kept);
      return false;
    }
  }
  out = std::move(read);
  return true;
}

}  // namespace engine
