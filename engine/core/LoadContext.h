#pragma once
// What a field needs from whoever reads or writes a scene file: error reporting with the place of
// the problem, references resolved once every object exists, and assets by name.
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Asset;
class Object;

class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Reports a problem with the value being read; the context adds file, object path and field.
  virtual void Error(const std::string& message) = 0;
  virtual void PushField(std::string_view name) = 0;
  virtual void PopField() = 0;
  // A reference value: resolved after every object of the file exists. `assign` receives the named
  // object (a game object or a component) and answers false when it has the wrong type.
  virtual void DeferRef(const nlohmann::json& value, std::string expectedType,
                        std::function<bool(Object*)> assign) = 0;
  virtual std::shared_ptr<Asset> LoadAsset(std::string_view typeName, const std::string& name) = 0;
};

class SaveContext {
 public:
  virtual ~SaveContext() = default;
  // How a reference to `target` is written (null when the target is none).
  virtual nlohmann::json RefToJson(const Object* target) = 0;
};

}  // namespace engine
