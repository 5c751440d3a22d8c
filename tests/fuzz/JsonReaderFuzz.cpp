// The JSON reader of the data files (engine/io/JsonTree.h), checked against nlohmann's parser:
// what the tree accepts nlohmann accepts too, with the same value. The one difference by design:
// a number too large for a double reads as infinity in the tree (fields then refuse it with a
// line naming them), where nlohmann refuses the whole text.
#include <nlohmann/json.hpp>

#include <cmath>

#include "FuzzTarget.h"
#include "engine/io/JsonTree.h"

namespace {
// Touches every value the way the scene reader walks a file.
// Every value counts, also those of a repeated key that the last one hides.
bool HasInfinity(const engine::JsonTree::Value& v) {
  if (v.kind() == engine::JsonTree::Kind::Float) return std::isinf(v.ToJson().get<double>());
  for (size_t i = 0; i < v.size(); ++i) {
    if (HasInfinity(v[i])) return true;
  }
  return false;
}

size_t Walk(const engine::JsonTree::Value& v) {
  size_t n = 1;
  if (v.is_object()) {
    for (size_t i = 0; i < v.size(); ++i) {
      n += v.key(i).size();
      n += Walk(v[i]);
    }
    if (v.size() > 0 && !v.Find(v.key(0))) fuzz::Fault("an object's own key is not found");
  } else if (v.is_array()) {
    for (size_t i = 0; i < v.size(); ++i) n += Walk(v[i]);
  } else if (v.is_string()) {
    n += v.str().size();
  } else if (v.is_number_integer()) {
    n += static_cast<size_t>(v.integer() & 1);
  }
  return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::JsonTree tree;
  std::string error;
  if (!tree.Parse(fuzz::Text(data, size), error)) {
    if (error.empty()) fuzz::Fault("a refused text without a reason");
    return 0;
  }
  Walk(tree.root());
  const nlohmann::json mine = tree.root().ToJson();
  const nlohmann::json theirs = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
  if (theirs.is_discarded()) {
    if (!HasInfinity(tree.root())) fuzz::Fault("the tree accepted what nlohmann refuses");
    return 0;
  }
  if (mine != theirs) fuzz::Fault("the tree and nlohmann read different values");
  return 0;
}
