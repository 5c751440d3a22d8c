#pragma once
// Registration of a state behaviour type that controller files may name (see StateMachineBehaviour.h).
// Included only by the .cpp that registers a type: it brings in the JSON library.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/ReflectionImpl.h"

namespace engine::detail {

// Reads behaviour fields: errors collect into one text; references to scene objects are refused
// (a controller belongs to no scene), assets load by name.
class BehaviourFieldContext final : public LoadContext {
 public:
  std::string errors;
  void Error(const std::string& message) override {
    if (!errors.empty()) errors += "; ";
    errors += (path_.empty() ? std::string() : path_ + ": ") + message;
  }
  void PushField(std::string_view name) override {
    stack_.push_back(path_);
    path_ += (path_.empty() || name.starts_with('[') ? "" : ".") + std::string(name);
  }
  void PopField() override {
    path_ = stack_.back();
    stack_.pop_back();
  }
  void DeferRef(const nlohmann::json&, std::string, std::function<bool(Object*)>) override {
    Error("a state behaviour cannot refer to scene objects");
  }
  std::shared_ptr<Asset> LoadAsset(std::string_view typeName, const std::string& name) override {
    return Assets::Load(typeName, name);
  }

 private:
  std::string path_;
  std::vector<std::string> stack_;
};

template <class T>
std::unique_ptr<StateMachineBehaviour> MakeStateBehaviour(const std::string& fieldsJson, std::string& error) {
  nlohmann::json in = nlohmann::json::parse(fieldsJson, nullptr, false);
  if (!in.is_object()) {
    error = "fields are not a JSON object";
    return nullptr;
  }
  auto made = std::make_unique<T>();
  BehaviourFieldContext ctx;
  for (auto it = in.begin(); it != in.end(); ++it) {
    if (it.key() == "type") continue;
    const FieldInfo* field = nullptr;
    for (const FieldInfo& f : StructFields<T>())
      if (f.name == it.key()) field = &f;
    ctx.PushField(it.key());
    if (!field) ctx.Error("unknown field");
    else field->load(made.get(), it.value(), ctx);
    ctx.PopField();
  }
  // A bad field is reported but the behaviour still runs with its defaults for that field.
  error = ctx.errors;
  return made;
}

}  // namespace engine::detail

// In the .cpp of a behaviour type: NAVAL_STATE_BEHAVIOUR(MTP::ChangeStateBool, "MTP.ChangeStateBool", MTP_ChangeStateBool)
#define NAVAL_STATE_BEHAVIOUR(Type, NameText, Token)                                              \
  namespace {                                                                                     \
  [[maybe_unused]] const bool naval_state_behaviour_##Token = [] {                                \
    ::engine::StateMachineBehaviour::Register(NameText, &::engine::detail::MakeStateBehaviour<Type>); \
    return true;                                                                                  \
  }();                                                                                            \
  }
