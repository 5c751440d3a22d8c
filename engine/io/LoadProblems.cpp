/*
 * Builds one line per problem, stores it and logs it at once. Errors and missing assets differ
 * only in the counter they raise, so a caller testing errors() alone passes over missing assets.
 */
#include "engine/io/LoadProblems.h"

#include "engine/core/Log.h"

namespace engine {

std::string LoadProblems::Line(std::string_view object, std::string_view field, std::string_view message) const {
  std::string line = file_;
  for (std::string_view part : {object, field, message}) {
    // Skipping empty parts avoids a doubled separator, as in "a.json: message".
    if (part.empty()) continue;
    line += ": ";
    line += part;
  }
  return line;
}

void LoadProblems::Error(std::string_view object, std::string_view field, std::string_view message) {
  ++errors_;
  lines_.push_back(Line(object, field, message));
  Log::Error(lines_.back());
}

void LoadProblems::MissingAsset(std::string_view object, std::string_view field, std::string_view message) {
  ++missingAssets_;
  lines_.push_back(Line(object, field, message));
  Log::Error(lines_.back());
}

}  // namespace engine
