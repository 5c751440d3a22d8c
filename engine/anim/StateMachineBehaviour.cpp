/*
 * Keeps one table from type name to factory, filled by Register and consulted by Create.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& Factories() {
  // A local static is built on first use, so registrations made by static initializers in other
  // .cpp files work whatever order they run in.
  static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> f;
  return f;
}
}  // namespace

void StateMachineBehaviour::Register(std::string typeName, Factory factory) {
  // Registering a name again replaces its earlier factory.
  Factories()[std::move(typeName)] = std::move(factory);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(const std::string& typeName,
                                                                     const std::string& fieldsJson, std::string& error) {
  auto it = Factories().find(typeName);
  if (it == Factories().end()) {
    error = "unknown state behaviour type \"" + typeName + "\"";
    return nullptr;
  }
  return it->second(fieldsJson, error);
}

}  // namespace engine
