#pragma once
// Shared by the targets that stand in for readers of remote JSON documents not written yet: the
// size limit the reader must apply before parsing, then the parse and a walk of every value.
#include "FuzzTarget.h"
#include "engine/io/JsonTree.h"
#include "engine/io/SizeLimits.h"

namespace fuzz {

inline size_t WalkJson(const engine::JsonTree::Value& v) {
  size_t n = 1;
  for (size_t i = 0; i < v.size(); ++i) n += WalkJson(v[i]);
  return n;
}

inline void ReadRemoteDocument(const uint8_t* data, size_t size) {
  if (engine::SizeLimits::SizeProblem(size, engine::SizeLimits::kRemoteDocumentBytes)) return;
  engine::JsonTree tree;
  std::string error;
  if (tree.Parse(Text(data, size), error)) WalkJson(tree.root());
}

}  // namespace fuzz
