/*
 * Looks up what a component type declares along its `base` chain, and keeps the process-wide map
 * from names to types. FindField and FindMethod start at the type itself, so a derived entry hides
 * a base one of the same name, while AllFields lists both.
 */
#include "engine/core/TypeInfo.h"

#include <map>

#include "engine/core/Assert.h"

namespace engine {
namespace {
std::map<std::string, TypeInfo*, std::less<>>& types() {
  // Built on first use, so Add works from the static initialisers of other .cpp files in whatever
  // order they run.
  static std::map<std::string, TypeInfo*, std::less<>> t;
  return t;
}
}  // namespace

std::vector<std::pair<const TypeInfo*, const FieldInfo*>> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<std::pair<const TypeInfo*, const FieldInfo*>> out;
  // The chain was gathered derived first; walking it backwards puts the base fields first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const FieldInfo& f : (*it)->fields) out.emplace_back(*it, &f);
  return out;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const MethodInfo& m : t->methods)
      if (m.name == method) return &m;
  return nullptr;
}

void TypeRegistry::Add(TypeInfo* type) {
  auto [it, added] = types().emplace(type->name, type);
  // Scenes name component types: a second type under the same name would make one of them
  // unreachable. The first one registered keeps the name.
  NAVAL_ASSERT(added || it->second == type, "two component types are registered under the name " + type->name);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto it = types().find(name);
  return it == types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  // The map is ordered, so the types come out sorted by name.
  for (auto& [name, t] : types()) out.push_back(t);
  return out;
}

}  // namespace engine
