/*
 * Keeps one decoded model per file key and returns it only while the bytes match; another Put
 * under that key replaces the entry.
 */
#include "engine/render/ModelFileCache.h"

#include "engine/render/Model.h"

namespace engine {

const Model* ModelFileCache::Find(const std::string& key, std::string_view bytes) const {
  auto it = files_.find(key);
  return it != files_.end() && it->second.bytes == bytes ? it->second.model.get() : nullptr;
}

void ModelFileCache::Put(const std::string& key, std::string bytes, std::shared_ptr<const Model> model) {
  files_[key] = {std::move(bytes), std::move(model)};
}

}  // namespace engine
