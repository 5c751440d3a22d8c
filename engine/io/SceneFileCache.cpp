/*
 * Keeps one file per key: Find returns it only while the text matches exactly, and Put replaces
 * it.
 */
#include "engine/io/SceneFileCache.h"

namespace engine {

const SceneFileCache::File* SceneFileCache::Find(const std::string& key, std::string_view text) const {
  auto it = files_.find(key);
  return it != files_.end() && it->second.text == text ? &it->second : nullptr;
}

void SceneFileCache::Put(const std::string& key, File file) { files_[key] = std::move(file); }

}  // namespace engine
