#pragma once
// Models read before, by file: the file's bytes and the model they decoded to, kept untouched. A
// program that plays world after world (engine/core/ProgramCaches.h) decodes each model file once;
// every world then gets its own copy (Model::Copy), since games change their meshes and materials.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Model;

class ModelFileCache {
 public:
  // The model decoded from exactly `bytes` of file `key`, or null.
  const Model* Find(const std::string& key, std::string_view bytes) const;
  void Put(const std::string& key, std::string bytes, std::shared_ptr<const Model> model);
  size_t size() const { return files_.size(); }

 private:
  struct File {
    std::string bytes;
    std::shared_ptr<const Model> model;
  };
  std::map<std::string, File, std::less<>> files_;  // looked up only
};

}  // namespace engine
