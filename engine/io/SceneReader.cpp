/*
 * Turns the JSON text of one scene or template into a SceneDescription: a tree of objects,
 * components and field values still held as JSON. ReadSceneText parses the text and gives its root
 * to a Reader, which walks down through object lists, components and children. An object with a
 * "template" key starts as a copy of another file's description, asked for through TemplateSource,
 * and this file's additions and overrides go on top. An error is recorded and the walk goes on
 * where it can, so one pass lists many problems; success is judged at the end by the error count.
 * Scope numbers keep values written in this file (0) apart from those each template instance
 * brought.
 */
#include "engine/io/SceneReader.h"

#include <algorithm>

#include "engine/core/LoadContext.h"
#include "engine/core/ModelTree.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Tags.h"
#include "engine/io/JsonText.h"
#include "engine/io/JsonTree.h"
#include "engine/io/ObjectPath.h"

namespace engine {

// A field holds one value, so a later write replaces an earlier one in its place in the list. The
// scope is replaced along with it: a template's value carries the instance's scope, but once the
// outer file overrides it, the value belongs to the outer file. Leaving the old scope would tie
// the new value to the wrong file's objects.
void ComponentDesc::Set(std::string name, nlohmann::json value, int scope) {
  for (FieldValue& f : fields)
    if (f.name == name) {
      f.value = std::move(value);
      f.scope = scope;
      return;
    }
  fields.push_back({std::move(name), std::move(value), scope});
}

namespace {
// The file's structure is walked on the compact tree; only field values become nlohmann::json.
using Value = JsonTree::Value;

std::string Kind(const Value& v) { return v.type_name(); }

// Where an object sits, for error lines: its path is only spelled out when an error needs it.
struct Where {
  const Where* parent = nullptr;
  Value siblings;  // the list the object is in, and its place there
  size_t index = 0;
  std::string suffix;  // or a path written out (an override's target)
};

// How each element of a list of objects appears in error paths.
std::vector<std::string> Segments(const Value& list) {
  // One label per element, even for elements that are not objects, so that a list index is also an
  // index into the result. The whole list is needed because the numbering of equal names depends
  // on the siblings. A nameless instance goes by its template's name; an element at index 2 with
  // neither key becomes "(object 2)".
  std::vector<std::string> labels;
  for (size_t i = 0; i < list.size(); ++i) {
    const Value e = list[i];
    std::string label = "(object " + std::to_string(i) + ")";
    if (e.is_object()) {
      if (Value n = e.Find("name"); n && n.is_string()) label = n.str();
      else if (Value t = e.Find("template"); t && t.is_string()) label = t.str();
    }
    labels.push_back(std::move(label));
  }
  // Taken only once labels is complete: growing the vector moves its strings, and views of short
  // ones would then dangle.
  std::vector<std::string_view> views(labels.begin(), labels.end());
  return ObjectPath::Segments(views);
}

// Builds the path from the outermost object down; null stands for the file itself and gives an
// empty path. "Gun" inside "Turret" inside "Ship" gives "Ship/Turret/Gun". Labels are worked out
// again for each level at each call, which is acceptable for errors but too slow to do for every
// object read.
std::string PathOf(const Where* w) {
  if (!w) return {};
  std::string segment = w->siblings ? Segments(w->siblings)[w->index] : w->suffix;
  std::string parent = PathOf(w->parent);
  return parent.empty() ? segment : parent + "/" + segment;
}

// Errors of plain values (transform parts) read through the field traits.
class ValueContext : public LoadContext {
 public:
  // The object is kept as a Where and spelled out only in Error. Field pushes are ignored, so an
  // error deep inside a value is still reported under the whole field, such as
  // "transform.position". References and assets do not occur in transform parts, hence the empty
  // overrides.
  ValueContext(LoadProblems& p, const Where* object, std::string field)
      : problems_(p), object_(object), field_(std::move(field)) {}
  void Error(const std::string& message) override { problems_.Error(PathOf(object_), field_, message); }
  void PushField(std::string_view) override {}
  void PopField() override {}
  void DeferRef(const nlohmann::json&, std::string, std::function<bool(Object*)>) override {}
  std::shared_ptr<Asset> LoadAsset(std::string_view, const std::string&) override { return nullptr; }

 private:
  LoadProblems& problems_;
  const Where* object_;
  std::string field_;
};

// Made for one text and used once. The object count and the "too many" flag run over the whole
// file, while scope, depth and path are passed down through the calls.
class Reader {
 public:
  Reader(TemplateSource& t, LoadProblems& p, SceneDescription& d) : templates_(t), problems_(p), desc_(d) {}

  void ReadRoot(const Value& doc) {
    if (!doc.is_object()) {
      Error(nullptr, "", "expected an object {\"objects\": [...]} at the top, got " + Kind(doc));
      return;
    }
    // An unknown key is reported but does not end the reading, so a misspelt extra key does not
    // hide the problems inside "objects".
    for (size_t i = 0; i < doc.size(); ++i)
      if (doc.key(i) != "objects" && doc.key(i) != "comment")
        Error(nullptr, doc.key(i), "unknown key (the top level has \"objects\")");
    Value objects = doc.Find("objects");
    if (!objects) {
      Error(nullptr, "objects", "missing (the top level is {\"objects\": [...]})");
      return;
    }
    ReadList(objects, nullptr, "objects", 0, 1, desc_.roots);
  }

 private:
  void Error(const Where* object, std::string_view field, std::string_view message) {
    problems_.Error(PathOf(object), field, message);
  }

  // Appends to `out`, which may already hold children from a model or a template. `parent` is the
  // object that owns the list, null at the top, and `key` is the field named in errors about the
  // list itself.
  void ReadList(const Value& list, const Where* parent, std::string_view key, int scope, int depth,
                std::vector<ObjectDesc>& out) {
    if (!list.is_array()) {
      Error(parent, key, "expected a list of objects, got " + Kind(list));
      return;
    }
    // Checked before going down, so that deep nesting ends in an error line rather than using up
    // the call stack. The top list is depth 1 and each "children" list adds one.
    if (depth > kMaxObjectDepth) {
      Error(parent, key, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
      return;
    }
    // Reserved once, so that the object being read stays put while its children are added.
    out.reserve(out.size() + list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      Where where{parent, list, i, {}};
      out.emplace_back();
      // ReadObject returns false when nothing usable was read, and the empty entry is taken out
      // again. True does not mean free of errors: an object with a bad name or an unknown key
      // stays, so that its children are still looked at.
      if (!ReadObject(list[i], &where, scope, depth, out.back())) out.pop_back();
    }
  }

  // Call this before making or copying the `n` objects, so that a file with many instances of a
  // large template is stopped before the memory is spent. The count is not taken back on failure,
  // so every later call fails too, but only the first one writes an error line.
  bool CountObjects(size_t n, const Where* path) {
    desc_.objectCount += n;
    if (desc_.objectCount <= kMaxFileObjects) return true;
    if (!tooMany_) Error(path, "", "more than " + std::to_string(kMaxFileObjects) + " objects in one file");
    tooMany_ = true;
    return false;
  }

  // Leaves `out` as it was on failure. An instance given a bad name thus keeps the name its
  // template gave it.
  bool ReadName(const Value& v, const Where* path, std::string& out) {
    if (!v.is_string()) {
      Error(path, "name", "expected a string, got " + Kind(v));
      return false;
    }
    std::string_view name = v.str();
    if (name.empty()) {
      Error(path, "name", "must not be empty");
      return false;
    }
    if (name.find('/') != std::string_view::npos) {
      Error(path, "name", "\"" + std::string(name) + "\" cannot hold '/' (it separates the names of a path)");
      return false;
    }
    out = name;
    return true;
  }

  bool ReadObject(const Value& j, const Where* path, int scope, int depth, ObjectDesc& out) {
    if (!j.is_object()) {
      Error(path, "", "expected an object, got " + Kind(j));
      return false;
    }
    // Before CountObjects, because an instance counts all the objects of its template, root
    // included; counting here as well would add one too many.
    if (j.Find("template")) return ReadInstance(j, path, scope, depth, out);
    if (!CountObjects(1, path)) return false;
    Value name = j.Find("name");
    if (!name) Error(path, "name", "missing");
    else ReadName(name, path, out.name);
    // The model's nodes come first, so "Boat[1]" counts the same whatever the key order.
    const Value model = j.Find("model");
    if (model) ReadModel(model, path, scope, out);
    // The object was empty before, so these first entries are exactly what the model brought: one
    // ModelAnimation if it has clips, else nothing. Components listed in the file come after them,
    // and this number is the border between the two groups.
    const size_t modelComponents = out.components.size();
    for (size_t i = 0; i < j.size(); ++i) {
      const std::string_view key = j.key(i);
      const Value v = j[i];
      if (key == "name" || key == "comment" || key == "model" || ReadCommon(key, v, path, out)) continue;
      if (key == "components") ReadComponents(v, path, scope, out);
      else if (key == "children") ReadList(v, path, "children", scope, depth + 1, out.children);
      else Error(path, key, "unknown key (an object has name, tag, layer, active, transform, model, components, children)");
    }
    if (modelComponents > 0) KeepOneModelAnimation(out, modelComponents, scope);
    return true;
  }

  // A scene that lists its own ModelAnimation (to start a clip) replaces the one the model brought;
  // its "model" defaults to the object's model.
  static void KeepOneModelAnimation(ObjectDesc& out, size_t modelComponents, int scope) {
    const TypeInfo* animation = TypeRegistry::Find("ModelAnimation");
    // Searches only the model's share of the list, and the next search only the file's share. If
    // either has no ModelAnimation there is nothing to merge and both are left alone.
    const auto brought = std::find_if(out.components.begin(), out.components.begin() + static_cast<std::ptrdiff_t>(modelComponents),
                                      [&](const ComponentDesc& c) { return c.type == animation; });
    if (brought == out.components.begin() + static_cast<std::ptrdiff_t>(modelComponents)) return;
    const auto own = std::find_if(out.components.begin() + static_cast<std::ptrdiff_t>(modelComponents), out.components.end(),
                                  [&](const ComponentDesc& c) { return c.type == animation; });
    if (own == out.components.end()) return;
    const bool named = std::any_of(own->fields.begin(), own->fields.end(), [](const FieldValue& f) { return f.name == "model"; });
    if (!named)
      for (const FieldValue& f : brought->fields)
        if (f.name == "model") own->Set("model", f.value, scope);
    // Last, because erasing shifts the later components down and leaves `own` pointing at the
    // wrong place.
    out.components.erase(brought);
  }

  // "model": "ship_destroyer": the model's nodes become children of the object, each with a MeshFilter
  // and a MeshRenderer naming its mesh and materials (and a SkinnedMesh when the mesh bends with
  // bones); a model with clips adds a ModelAnimation. A
  // missing or damaged model is a missing asset: the object loads without it.
  void ReadModel(const Value& v, const Where* path, int scope, ObjectDesc& out) {
    if (!v.is_string()) {
      Error(path, "model", "expected a model name, got " + Kind(v));
      return;
    }
    const std::string modelName(v.str());
    std::string why;
    // The cast gives null both when the load failed and when the asset is of some other type. In
    // the second case `why` may be empty, and "not a model" is reported.
    const auto tree = std::dynamic_pointer_cast<ModelTree>(Assets::TryLoad(ModelTree::AssetTypeName(), modelName, why));
    if (!tree) {
      problems_.MissingAsset(PathOf(path), "model", why.empty() ? "not a model" : why);
      return;
    }
    const TypeInfo* filter = TypeRegistry::Find("MeshFilter");
    const TypeInfo* renderer = TypeRegistry::Find("MeshRenderer");
    const TypeInfo* animation = TypeRegistry::Find("ModelAnimation");
    const TypeInfo* skinned = TypeRegistry::Find("SkinnedMesh");
    // SkinnedMesh is not required here: without that type, skinned nodes simply get no such
    // component, while the other three missing is an error.
    if (!filter || !renderer || !animation) {
      Error(path, "model", "models need the render module (MeshFilter, MeshRenderer, ModelAnimation)");
      return;
    }
    const std::vector<ModelTreeNode> nodes = tree->TreeNodes();
    if (!CountObjects(nodes.size(), path)) return;
    std::vector<ObjectDesc> made(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
      const ModelTreeNode& n = nodes[i];
      ObjectDesc& o = made[i];
      o.name = n.name;
      o.position = n.position;
      o.rotation = n.rotation;
      o.scale = n.scale;
      if (!n.mesh.empty()) {
        ComponentDesc f{filter, {}};
        f.Set("mesh", n.mesh, scope);
        ComponentDesc r{renderer, {}};
        r.Set("materials", n.materials, scope);
        o.components.push_back(std::move(f));
        o.components.push_back(std::move(r));
        if (n.skinned && skinned) {
          ComponentDesc s{skinned, {}};
          s.Set("model", modelName, scope);
          // The part is what follows '#' in the mesh name: "ship#hull" gives "hull". Without a
          // '#', find returns npos, adding 1 wraps to 0, and the whole name is used.
          s.Set("part", n.mesh.substr(n.mesh.find('#') + 1), scope);
          o.components.push_back(std::move(s));
        }
      }
    }
    // Children into parents from the last node back: a parent always comes before its children.
    std::vector<std::vector<size_t>> kids(nodes.size());
    // A node whose parent is negative or does not come before it is treated as a top node, so a
    // bad parent number can neither index out of range nor form a loop.
    std::vector<size_t> tops;
    for (size_t i = 0; i < nodes.size(); ++i) {
      const int p = nodes[i].parent;
      if (p >= 0 && static_cast<size_t>(p) < i) kids[static_cast<size_t>(p)].push_back(i);
      else tops.push_back(i);
    }
    // Moving a node takes its finished subtree along, so its own children must be in place first.
    // With 1 under 0 and 2 under 1, step 1 moves node 2 into node 1, and step 0 moves both into
    // node 0. Going forward, node 1 would leave first and node 2 would land in the emptied slot.
    for (size_t i = nodes.size(); i-- > 0;)
      for (size_t k : kids[i]) made[i].children.push_back(std::move(made[k]));
    for (size_t t : tops) out.children.push_back(std::move(made[t]));
    if (tree->HasClips()) {
      ComponentDesc a{animation, {}};
      a.Set("model", modelName, scope);
      out.components.push_back(std::move(a));
    }
  }

  // Keys that objects, template instances and overrides share.
  bool ReadCommon(std::string_view key, const Value& v, const Where* path, ObjectDesc& out) {
    if (key == "tag") {
      if (!v.is_string()) Error(path, key, "expected a tag name, got " + Kind(v));
      else if (!Tags::IsDefined(v.str())) Error(path, key, "unknown tag \"" + std::string(v.str()) + "\"");
      else out.tag = v.str();
    } else if (key == "layer") {
      if (v.is_string()) {
        int layer = LayerMask::NameToLayer(v.str());
        if (layer < 0) Error(path, key, "unknown layer \"" + std::string(v.str()) + "\"");
        else out.layer = layer;
      } else if (v.is_number_integer()) {
        int64_t layer = v.integer();
        // The range is checked on the 64-bit number, before it is narrowed to int, so that a huge
        // value cannot wrap round into 0..31.
        if (layer < 0 || layer > 31) Error(path, key, "layer " + v.ToJson().dump() + " is out of range (0..31)");
        else out.layer = static_cast<int>(layer);
      } else {
        Error(path, key, "expected a layer name or number, got " + Kind(v));
      }
    } else if (key == "active") {
      if (!v.is_boolean()) Error(path, key, "expected true or false, got " + Kind(v));
      else out.active = v.boolean();
    } else if (key == "transform") {
      ReadTransform(v, path, out);
    } else {
      return false;
    }
    return true;
  }

  void ReadTransform(const Value& v, const Where* path, ObjectDesc& out) {
    if (!v.is_object()) {
      Error(path, "transform", "expected an object {\"position\", \"rotation\", \"scale\"}, got " + Kind(v));
      return;
    }
    // Parts that are not written keep what `out` already has: the defaults for a plain object, the
    // template's values for an instance or an override. {"position": ...} on an instance thus
    // leaves its rotation and scale alone.
    for (size_t i = 0; i < v.size(); ++i) {
      const std::string key(v.key(i));
      ValueContext ctx(problems_, path, "transform." + key);
      if (key == "position") FieldTraits<Vector3>::Load(out.position, v[i].ToJson(), ctx);
      else if (key == "rotation") FieldTraits<Quaternion>::Load(out.rotation, v[i].ToJson(), ctx);
      else if (key == "scale") FieldTraits<Vector3>::Load(out.scale, v[i].ToJson(), ctx);
      else Error(path, "transform." + key, "unknown key (a transform has position, rotation, scale)");
    }
  }

  void ReadComponents(const Value& list, const Where* path, int scope, ObjectDesc& out) {
    if (!list.is_array()) {
      Error(path, "components", "expected a list, got " + Kind(list));
      return;
    }
    out.components.reserve(out.components.size() + list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      ComponentDesc c;
      if (ReadComponent(list[i], path, i, scope, c)) out.components.push_back(std::move(c));
    }
  }

  // False drops the component from the object; the reason has been reported by then. An unknown
  // key is reported too but keeps the component. Field names are stored as written, without a
  // check against the type.
  bool ReadComponent(const Value& j, const Where* path, size_t index, int scope, ComponentDesc& out) {
    const std::string where = "components[" + std::to_string(index) + "]";
    if (!j.is_object()) {
      Error(path, where, "expected an object {\"type\": ..., \"fields\": {...}}, got " + Kind(j));
      return false;
    }
    Value type = j.Find("type");
    if (!type || !type.is_string()) {
      Error(path, where, !type ? "missing \"type\"" : "\"type\" must be a component type name");
      return false;
    }
    const std::string typeName(type.str());
    if (typeName == "Transform") {
      Error(path, where, "the transform is written as \"transform\" on the object, not as a component");
      return false;
    }
    out.type = TypeRegistry::Find(typeName);
    if (!out.type) {
      Error(path, where, "unknown component type \"" + typeName + "\"");
      return false;
    }
    if (!out.type->create) {
      Error(path, where, "component type " + typeName + " is abstract and cannot be added");
      return false;
    }
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
      const std::string_view key = j.key(i);
      const Value v = j[i];
      if (key == "type" || key == "comment") continue;
      if (key == "enabled") {
        // Kept in the same list as the ordinary fields, which is why an override can switch a
        // component with {"enabled": false} beside its other fields.
        out.Set("enabled", v.ToJson(), scope);
      } else if (key == "fields") {
        if (!v.is_object()) {
          Error(path, typeName, "\"fields\" must be an object {\"field\": value}, got " + Kind(v));
          ok = false;
          continue;
        }
        out.fields.reserve(out.fields.size() + v.size());
        for (size_t f = 0; f < v.size(); ++f) out.Set(std::string(v.key(f)), v[f].ToJson(), scope);
      } else {
        Error(path, typeName, "unknown key \"" + std::string(key) + "\" (a component has type, enabled, fields)");
      }
    }
    return ok;
  }

  // Shifts every scope number in a copied template by `base`, nested instances included. Say a
  // template has scopeCount 2: 0 for its own values and 1 for an instance inside it. Copied into a
  // file whose scopeCount is 3, these become 3 and 4, and the file's count goes to 5. Two
  // instances of one template therefore get separate numbers.
  static void Renumber(ObjectDesc& o, int base) {
    for (auto& s : o.scopeRoots) s.scope += base;
    for (ComponentDesc& c : o.components)
      for (FieldValue& f : c.fields) f.scope += base;
    for (ObjectDesc& child : o.children) Renumber(child, base);
  }

  bool ReadInstance(const Value& j, const Where* path, int scope, int depth, ObjectDesc& out) {
    const Value t = j.Find("template");
    if (!t.is_string()) {
      Error(path, "template", "expected a template name, got " + Kind(t));
      return false;
    }
    const std::string name(t.str());
    std::string why;
    const SceneDescription* tmpl = templates_.TemplateDescription(name, why);
    if (!tmpl || tmpl->roots.size() != 1) {
      Error(path, "", tmpl ? "template \"" + name + "\" has no single root object" : why);
      // An empty stand-in keeps references to the instance from adding errors of their own.
      out.name = name;
      if (Value n = j.Find("name"); n && n.is_string()) out.name = n.str();
      return true;
    }
    if (!CountObjects(tmpl->objectCount, path)) return false;
    // A copy, since the template's description is shared by all its instances and must not see
    // this one's changes.
    out = tmpl->roots[0];
    const int base = desc_.scopeCount;
    desc_.scopeCount += tmpl->scopeCount;
    // Must come before any of this file's own keys are applied: their values carry this file's
    // scope, and shifting them would hand them to the template.
    Renumber(out, base);
    out.templateName = name;
    // Records the name the root has in the template, not the one this instance may be given below,
    // so that the scope's root is still known by the name the template's author wrote.
    out.scopeRoots.push_back({base, tmpl->roots[0].name});
    // Only remembered in the loop, because keys may come in any order. Applied afterwards,
    // overrides also reach components this instance adds; those stand behind the template's, so
    // the template's own is found first among equals.
    Value overrides;
    for (size_t i = 0; i < j.size(); ++i) {
      const std::string_view key = j.key(i);
      const Value v = j[i];
      if (key == "template" || key == "comment" || ReadCommon(key, v, path, out)) continue;
      if (key == "name") ReadName(v, path, out.name);
      else if (key == "components") ReadComponents(v, path, scope, out);
      else if (key == "children") ReadList(v, path, "children", scope, depth + 1, out.children);
      else if (key == "overrides") overrides = v;
      else
        Error(path, key,
              "unknown key (a template instance has template, name, tag, layer, active, transform, overrides, "
              "components, children)");
    }
    // After the added children, which overrides may also address.
    if (overrides) ApplyOverrides(overrides, path, scope, name, out);
    return true;
  }

  // "overrides": {"": {"Health": {"maxHealth": 50}}, "Turret/Gun": {"active": false, "Cannon": {...}}}
  // Keys are paths inside the instance ("" is the instance itself); inside, the object keys tag,
  // layer, active, transform, or a component type with the fields to change on the first such
  // component.
  void ApplyOverrides(const Value& overrides, const Where* path, int scope, const std::string& tmpl,
                      ObjectDesc& instance) {
    if (!overrides.is_object()) {
      Error(path, "overrides", "expected an object {\"Path/In/Template\": {...}}, got " + Kind(overrides));
      return;
    }
    for (size_t i = 0; i < overrides.size(); ++i) {
      const std::string target(overrides.key(i));
      const Value changes = overrides[i];
      ObjectDesc* node = &instance;
      // For an instance at "Fleet/Ship" and target "Turret/Gun", errors name
      // "Fleet/Ship/Turret/Gun". The target is used as written, with no siblings to number.
      Where inner{path, {}, 0, target};
      const Where* nodePath = target.empty() ? path : &inner;
      if (!target.empty()) {
        // Goes down one level per segment, starting below the instance, so renaming the instance
        // does not break its override paths. With two children named "Turret", the plain name is
        // ambiguous and the error offers "Turret[0]" to "Turret[1]".
        for (std::string_view segment : ObjectPath::Split(target)) {
          auto& kids = node->children;
          ObjectPath::Match m = ObjectPath::Find(segment, kids.size(), [&](size_t k) -> std::string_view { return kids[k].name; });
          if (m.index < 0) {
            Error(path, "overrides",
                  m.count > 1 ? "\"" + target + "\" is ambiguous: " + std::to_string(m.count) + " objects named \"" +
                                    std::string(segment) + "\" (write " + std::string(segment) + "[0] to " +
                                    std::string(segment) + "[" + std::to_string(m.count - 1) + "])"
                              : "no object \"" + target + "\" in template " + tmpl);
            node = nullptr;
            break;
          }
          node = &kids[static_cast<size_t>(m.index)];
        }
        if (!node) continue;
      }
      if (!changes.is_object()) {
        Error(nodePath, "overrides", "expected an object {\"Component\": {\"field\": value}}, got " + Kind(changes));
        continue;
      }
      for (size_t o = 0; o < changes.size(); ++o) {
        const std::string key(changes.key(o));
        const Value v = changes[o];
        if (key == "comment" || ReadCommon(key, v, nodePath, *node)) continue;
        const TypeInfo* type = TypeRegistry::Find(key);
        if (!type) {
          Error(nodePath, "overrides", "unknown component type \"" + key + "\"");
          continue;
        }
        ComponentDesc* component = nullptr;
        for (ComponentDesc& c : node->components)
          if (c.type == type) {
            component = &c;
            break;
          }
        // Runs only to effect when no component has exactly this type: the first one of a derived
        // type is then taken. An exact match wins even if a derived component stands before it, so
        // the two loops cannot be merged into one.
        for (ComponentDesc& c : node->components)
          if (!component && c.type->IsA(*type)) component = &c;
        if (!component) {
          Error(nodePath, "overrides", "no " + key + " on this object to override");
          continue;
        }
        if (!v.is_object()) {
          Error(nodePath, "overrides." + key, "expected an object {\"field\": value}, got " + Kind(v));
          continue;
        }
        for (size_t f = 0; f < v.size(); ++f) component->Set(std::string(v.key(f)), v[f].ToJson(), scope);
      }
    }
  }

  TemplateSource& templates_;
  LoadProblems& problems_;
  SceneDescription& desc_;
  bool tooMany_ = false;
};
}  // namespace

bool ReadSceneText(std::string_view text, TemplateSource& templates, LoadProblems& problems, SceneDescription& out) {
  // `problems` may already hold errors from earlier work, so success means that no new ones came,
  // not that there are none.
  const int before = problems.errors();
  out.file = problems.file();
  // Lives only for this call. Names and field values are copied out of it into strings and JSON
  // values, so the description can outlast it.
  JsonTree tree;
  std::string error;
  if (!tree.Parse(std::string(text), error)) {
    problems.Error("", "", "not valid JSON: " + error);
    return false;
  }
  Reader(templates, problems, out).ReadRoot(tree.root());
  return problems.errors() == before;
}

// Error lines and out.file use the name held by `problems`, not `file`, so the caller must set up
// both for the same file. If the file cannot be read, `out` is left untouched.
bool ReadSceneFile(const std::filesystem::path& file, TemplateSource& templates, LoadProblems& problems,
                   SceneDescription& out) {
  std::string text, error;
  if (!ReadTextFile(file, text, error)) {
    problems.Error("", "", error);
    return false;
  }
  return ReadSceneText(text, templates, problems, out);
}

}  // namespace engine
