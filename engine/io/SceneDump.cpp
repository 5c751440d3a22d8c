/*
 * Walks a set of root objects and writes each one, with its components and children, as JSON.
 * DumpContext first gives every object under the roots a path, since a field may refer to an
 * object written later. DumpObject then walks the same tree and saves fields through the
 * reflection lists, whose savers can call back into RefToJson for references. Object settings at
 * their default, such as layer 0 or unit scale, are left out.
 */
#include "engine/io/SceneDump.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Tags.h"
#include "engine/core/World.h"
#include "engine/io/JsonText.h"
#include "engine/io/ObjectPath.h"
#include "engine/io/SceneLoader.h"

namespace engine {
namespace {
using nlohmann::json;

// Degrees rounded to 1e-4, so that a rotation read from "[0, 90, 0]" is written back the same.
json Euler(const Quaternion& q) {
  Vector3 e = q.eulerAngles();
  json out = json::array();
  for (float a : {e.x, e.y, e.z}) {
    // Rounding can reach a full turn: 359.99999 becomes 360 and is then written as 0.
    double r = std::round(static_cast<double>(a) * 1e4) / 1e4;
    if (r >= 360 || r == 0) r = 0;  // also turns -0 into 0
    out.push_back(static_cast<float>(r));
  }
  return out;
}

class DumpContext : public SaveContext {
 public:
  explicit DumpContext(const std::vector<GameObject*>& roots) {
    std::vector<std::string_view> names;
    for (GameObject* r : roots) names.push_back(r->name);
    auto segments = ObjectPath::Segments(names);
    for (size_t i = 0; i < roots.size(); ++i) Index(roots[i], segments[i]);
    // May be null; TemplateName then answers with an empty name and the reference counts as
    // outside.
    loader_ = World::Current().FindSystem<SceneLoader>();
  }

  // at() throws for an object that was not indexed. The returned reference stays valid because
  // paths_ does not change after the constructor.
  const std::string& PathOf(const GameObject* go) const { return paths_.at(go); }

  // Names the place for Outside's warning. The object string is kept by pointer, so it must
  // outlive the field's save.
  void At(const std::string* object, std::string field) {
    object_ = object;
    field_ = std::move(field);
  }

  json RefToJson(const Object* target) override {
    if (!target) return nullptr;
    const auto* go = dynamic_cast<const GameObject*>(target);
    const auto* component = dynamic_cast<const Component*>(target);
    // A Transform is written as its object's path; any other component goes on to the {"object",
    // "component"} form below.
    if (component && !dynamic_cast<const Transform*>(component)) go = nullptr;
    else if (component) go = component->gameObject();
    if (go) {
      if (auto it = paths_.find(go); it != paths_.end()) return it->second;
      // Tried after the paths, so a template object that is itself among the dumped ones is
      // written as a path.
      if (std::string name = TemplateName(go); !name.empty()) return json{{"template", name}};
      return Outside();
    }
    if (!component) return Outside();
    const GameObject* owner = component->gameObject();
    if (auto it = paths_.find(owner); it != paths_.end())
      return json{{"object", it->second}, {"component", component->type().name}};
    // A template read as a component: its first component of that type.
    if (std::string name = TemplateName(owner); !name.empty()) return json{{"template", name}};
    return Outside();
  }

 private:
  void Index(const GameObject* go, const std::string& path) {
    paths_[go] = path;
    const auto& kids = go->transform()->children();
    std::vector<std::string_view> names;
    for (Transform* t : kids) names.push_back(t->gameObject()->name);
    auto segments = ObjectPath::Segments(names);
    // Under "Fleet", two children named Boat get "Fleet/Boat[0]" and "Fleet/Boat[1]".
    for (size_t i = 0; i < kids.size(); ++i) Index(kids[i]->gameObject(), path + "/" + segments[i]);
  }
  std::string TemplateName(const GameObject* go) const { return loader_ ? loader_->TemplateName(go) : std::string(); }
  json Outside() {
    Log::Warning("dump: " + (object_ ? *object_ : std::string("?")) + ": " + field_ +
                 ": refers to an object outside the dump; written as null");
    return nullptr;
  }

  std::unordered_map<const GameObject*, std::string> paths_;
  SceneLoader* loader_ = nullptr;
  const std::string* object_ = nullptr;
  std::string field_;
};

json DumpObject(const GameObject* go, DumpContext& ctx) {
  json out = json::object();
  out["name"] = go->name;
  if (go->tag() != "Untagged") out["tag"] = go->tag();
  if (go->layer != 0) {
    std::string layer = LayerMask::LayerToName(go->layer);
    // A layer without a name is written as its number.
    out["layer"] = layer.empty() ? json(go->layer) : json(layer);
  }
  if (!go->activeSelf()) out["active"] = false;
  const Transform* t = go->transform();
  json transform = json::object();
  if (!(t->localPosition() == Vector3{})) transform["position"] = {t->localPosition().x, t->localPosition().y, t->localPosition().z};
  if (!(t->localRotation() == Quaternion::identity())) transform["rotation"] = Euler(t->localRotation());
  if (!(t->localScale() == Vector3::one())) transform["scale"] = {t->localScale().x, t->localScale().y, t->localScale().z};
  if (!transform.empty()) out["transform"] = std::move(transform);

  const std::string& path = ctx.PathOf(go);
  json components = json::array();
  // Slot 0 is skipped; the transform is written above as its own entry.
  for (size_t i = 1; i < go->components().size(); ++i) {
    const Component* c = go->components()[i].get();
    const TypeInfo& type = c->type();
    json entry = {{"type", type.name}};
    json fields = json::object();
    for (auto& [declaring, field] : type.AllFields()) {
      json value;
      // Set before save, which may come back through RefToJson and need the place for a warning.
      ctx.At(&path, type.name + "." + field->name);
      field->save(declaring->castConst(c), value, ctx);
      // The base's enabled flag is written on the component, and only when off.
      if (declaring == &Component::StaticType() && field->name == "enabled") {
        if (value == false) entry["enabled"] = false;
      } else {
        fields[field->name] = std::move(value);
      }
    }
    // A component with no fields to write keeps just its type, and "enabled" if off.
    if (!fields.empty()) entry["fields"] = std::move(fields);
    components.push_back(std::move(entry));
  }
  if (!components.empty()) out["components"] = std::move(components);
  json children = json::array();
  for (const Transform* child : t->children()) children.push_back(DumpObject(child->gameObject(), ctx));
  if (!children.empty()) out["children"] = std::move(children);
  return out;
}
}  // namespace

json DumpObjects(const std::vector<GameObject*>& roots) {
  // One context serves all the roots, so objects under one root can refer to those under another.
  DumpContext ctx(roots);
  json objects = json::array();
  for (const GameObject* r : roots) objects.push_back(DumpObject(r, ctx));
  return json{{"objects", std::move(objects)}};
}

json DumpScene(const Scene& scene) { return DumpObjects(scene.rootObjects()); }

std::string DumpSceneText(const Scene& scene) { return FormatJson(DumpScene(scene)); }

}  // namespace engine
