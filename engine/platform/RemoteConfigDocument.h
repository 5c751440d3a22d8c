#pragma once
// The document a remote configuration fetch answers with: one JSON object of plain values
// ({"is_Show_Ads": true, "Cp_Data": "...", "level_count": 20}). Values are kept as text, the way
// the service hands them out.
#include <functional>
#include <map>
#include <string>

namespace engine::RemoteConfigDocument {

using Values = std::map<std::string, std::string, std::less<>>;

// Reads `text` into `out`; false with one error line naming `source` when it is too large, not
// JSON, or not an object of strings, numbers and bools. `out` is left alone then.
bool Read(const std::string& text, const std::string& source, Values& out);

}  // namespace engine::RemoteConfigDocument
