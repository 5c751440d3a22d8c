/*
 * Turns a scene description into live objects in two stages, so that a bad file is found before
 * its own game objects are created. Prepare builds a tree of nodes mirroring the description,
 * creates the components and loads their fields through Context, which queues each reference in
 * refs_; once the components exist, CheckReference resolves the queue. Place then creates game
 * objects from the nodes, moves the components onto them and assigns the recorded targets. Nodes,
 * scopes and references point into one another and into the description, so roots_ must not be
 * resized after BuildNodes and the description must outlive both stages.
 */
#include "engine/io/PreparedScene.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/ObjectPath.h"

namespace engine {

// One ObjectDesc on its way to a game object. Before placement the node owns the components;
// afterwards the game object does, and raw is the way left to reach them.
struct PreparedScene::Node {
  const ObjectDesc* desc = nullptr;
  const Node* parent = nullptr;
  size_t index = 0;                                    // among its siblings
  std::vector<std::unique_ptr<Component>> components;  // as in desc->components, until placed
  std::vector<Component*> raw;                         // the same, still valid once placed
  std::vector<Node> children;
  GameObject* placed = nullptr;
  mutable std::unique_ptr<ObjectPath::SiblingIndex> childIndex;  // built on first use, for many children
};

// Where paths of one scope begin: scope 0 holds the file's roots, each other filled scope the
// single root of a template instance. roots and names are parallel, so names[i] is what paths call
// roots[i], even if that object's own name differs.
struct PreparedScene::Scope {
  std::vector<const Node*> roots;
  std::vector<std::string_view> names;  // what paths call each root
  std::string label;                    // "" for the file itself, else " in template Ship"
  mutable std::unique_ptr<ObjectPath::SiblingIndex> rootIndex;
};

// A reference waiting for its target. DeferRef fills the first half and CheckReference the second;
// after a successful check either target (with component) or templateObject is set, and Place
// reads them.
struct PreparedScene::PendingRef {
  const nlohmann::json* value = nullptr;  // in the description
  int scope = 0;
  std::string expected;  // type name the field holds: "GameObject", "Transform", "Health", ...
  std::function<bool(Object*)> assign;
  const Node* owner = nullptr;
  std::string field;
  // Where it points, once checked.
  const Node* target = nullptr;
  int component = -1;  // index in target's components; -1 the object itself; -2 its transform
  GameObject* templateObject = nullptr;
};

namespace {
// Field types the reflection names by their C++ type (interfaces such as a damage contract).
std::string Readable(const std::string& typeName) {
  // Registered names are readable already; the rest are tried as mangled C++ names, and one that
  // cannot be demangled is returned unchanged.
  if (typeName == "GameObject" || TypeRegistry::Find(typeName) || typeName == "Component") return typeName;
  int status = 0;
  char* plain = abi::__cxa_demangle(typeName.c_str(), nullptr, nullptr, &status);
  std::string out = status == 0 && plain ? plain : typeName;
  std::free(plain);
  return out;
}

// (declaring type, field) for a field of `type` or of one of its bases.
std::pair<const TypeInfo*, const FieldInfo*> FindField(const TypeInfo& type, std::string_view name) {
  // Searches from the derived type up, so a field redeclared in a derived type hides the base's.
  // The declaring type is returned as well because LoadComponents must cast the component to it
  // before loading.
  for (const TypeInfo* t = &type; t; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.name == name) return {t, &f};
  return {nullptr, nullptr};
}

// The object's path for error lines, spelled out only when one is written.
template <class Node>
std::string PathOf(const Node* n, const std::vector<Node>& roots) {
  if (!n) return {};
  const std::vector<Node>& siblings = n->parent ? n->parent->children : roots;
  std::vector<std::string_view> names;
  for (const Node& s : siblings) names.push_back(s.desc->name);
  // All siblings' names are needed to write one segment: the second of two objects named Boat
  // becomes "Boat[1]", while an only Boat stays "Boat".
  std::string segment = ObjectPath::Segments(names)[n->index];
  std::string parent = PathOf(n->parent, roots);
  return parent.empty() ? segment : parent + "/" + segment;
}

std::string FieldList(const TypeInfo& type) {
  std::string out;
  for (auto& [declaring, field] : type.AllFields()) out += (out.empty() ? "" : ", ") + field->name;
  return out.empty() ? "no fields" : out;
}
}  // namespace

// What the field loaders see: errors land at the current object and field, references wait for
// the whole file, assets come by name.
class PreparedScene::Context : public LoadContext {
 public:
  Context(PreparedScene& scene, LoadProblems& problems) : scene_(scene), problems_(problems) {}

  // Keeps pointers, not copies, so the node and both strings must live until the next Begin. Parts
  // left by a previous field are dropped.
  void Begin(const Node& node, const std::string* type, const std::string* field, int scope) {
    node_ = &node;
    type_ = type;
    field_ = field;
    parts_.clear();
    scope_ = scope;
  }
  // "Health.levels[2].reward", built only for an error line or a reference.
  std::string Label() const {
    std::string label = type_ ? *type_ : std::string();
    if (field_) label += (label.empty() ? "" : ".") + *field_;
    for (const std::string& part : parts_) label += (part.empty() || part.front() != '[' ? "." : "") + part;
    return label;
  }
  void Error(const std::string& message) override { problems_.Error(PathOf(node_, scene_.roots_), Label(), message); }
  void PushField(std::string_view name) override { parts_.emplace_back(name); }
  void PopField() override {
    if (!parts_.empty()) parts_.pop_back();
  }
  // `value` is read in place: it belongs to the description, which outlives the preparation.
  void DeferRef(const nlohmann::json& value, std::string expectedType, std::function<bool(Object*)> assign) override {
    PendingRef ref;
    ref.value = &value;
    ref.scope = scope_;
    ref.expected = std::move(expectedType);
    ref.assign = std::move(assign);
    ref.owner = node_;
    ref.field = Label();
    scene_.refs_.push_back(std::move(ref));
  }
  std::shared_ptr<Asset> LoadAsset(std::string_view typeName, const std::string& name) override {
    std::string why;
    std::shared_ptr<Asset> asset = Assets::TryLoad(typeName, name, why);
    if (!asset) problems_.MissingAsset(PathOf(node_, scene_.roots_), Label(), why);
    return asset;
  }

 private:
  PreparedScene& scene_;
  LoadProblems& problems_;
  const Node* node_ = nullptr;
  const std::string* type_ = nullptr;
  const std::string* field_ = nullptr;
  std::vector<std::string> parts_;
  int scope_ = 0;
};

PreparedScene::PreparedScene() = default;
PreparedScene::~PreparedScene() = default;

void PreparedScene::BuildNodes(const std::vector<ObjectDesc>& descs, const Node* parent, std::vector<Node>& out) {
  // Sized once: nodes are pointed at (parents, scopes, references) from here on.
  out.resize(descs.size());
  for (size_t i = 0; i < descs.size(); ++i) {
    Node& n = out[i];
    n.desc = &descs[i];
    n.parent = parent;
    n.index = i;
    for (const auto& root : n.desc->scopeRoots) {
      if (root.scope < 0 || static_cast<size_t>(root.scope) >= scopes_.size()) continue;
      // Paths written in the template start with its own root name: if template Ship's root is
      // "Ship" and the instance is called "Player", "Ship/Gun" still finds the Gun under Player.
      scopes_[static_cast<size_t>(root.scope)] = {{&n}, {root.name}, " in template " + n.desc->templateName};
    }
    BuildNodes(descs[i].children, &n, n.children);
  }
}

void PreparedScene::LoadComponents(Node& node, Context& ctx) {
  for (const ComponentDesc& c : node.desc->components) {
    if (!c.type || !c.type->create) {
      ctx.Begin(node, nullptr, nullptr, 0);
      ctx.Error("component without a creatable type");
      continue;
    }
    std::unique_ptr<Component> component = c.type->create();
    for (const FieldValue& value : c.fields) {
      auto [declaring, field] = FindField(*c.type, value.name);
      ctx.Begin(node, &c.type->name, &value.name, value.scope);
      if (!field) {
        ctx.Error("unknown field (" + c.type->name + " has " + FieldList(*c.type) + ")");
        continue;
      }
      try {
        field->load(declaring->cast(component.get()), value.value, ctx);
      } catch (const nlohmann::json::exception& e) {
        ctx.Error(e.what());
      }
    }
    // Taken before the move; the component keeps its address when its owner changes.
    node.raw.push_back(component.get());
    node.components.push_back(std::move(component));
  }
  for (Node& child : node.children) LoadComponents(child, ctx);
}

bool PreparedScene::Prepare(const SceneDescription& desc, TemplateSource& templates, LoadProblems& problems) {
  // problems may already hold errors from earlier work, so success means that the count did not
  // grow here.
  const int before = problems.errors();
  roots_.clear();
  refs_.clear();
  scopes_.clear();
  // Must precede BuildNodes, which fills the template scopes by number. At least one entry is kept
  // because scope 0 is written below even if scopeCount is 0.
  scopes_.resize(static_cast<size_t>(std::max(1, desc.scopeCount)));
  BuildNodes(desc.roots, nullptr, roots_);
  for (const Node& n : roots_) {
    scopes_[0].roots.push_back(&n);
    scopes_[0].names.push_back(n.desc->name);
  }
  Context ctx(*this, problems);
  for (Node& n : roots_) LoadComponents(n, ctx);
  // Runs after the components of all nodes are loaded, because a reference may point to an object
  // further down the file.
  for (PendingRef& ref : refs_) CheckReference(ref, templates, problems);
  return problems.errors() == before;
}

// Parses the reference, walks its path and picks the component, recording the result in ref for
// Place. Whether a component fits the field's type is tested by calling assign on it, so assign
// can run here on unplaced components and again in Place with the final target. The first failure
// is reported at the owner's field and ends the check.
bool PreparedScene::CheckReference(PendingRef& ref, TemplateSource& templates, LoadProblems& problems) {
  auto fail = [&](const std::string& message) {
    problems.Error(PathOf(ref.owner, roots_), ref.field, message);
    return false;
  };
  const nlohmann::json& v = *ref.value;
  std::string path, component, templateName;
  bool hasTemplate = false;
  if (v.is_string()) {
    path = v.get<std::string>();
  } else if (v.is_object()) {
    for (auto it = v.begin(); it != v.end(); ++it) {
      const std::string& key = it.key();
      if (key != "object" && key != "component" && key != "template")
        return fail("unknown key \"" + key + "\" in a reference (it has object and component, or template)");
      if (!it.value().is_string()) return fail("\"" + key + "\" of a reference must be a string, got " + it.value().type_name());
      (key == "object" ? path : key == "component" ? component : templateName) = it.value().get<std::string>();
      hasTemplate = hasTemplate || key == "template";
    }
    if (hasTemplate && (!path.empty() || !component.empty()))
      return fail("a reference names either a template or an object, not both");
    if (!hasTemplate && !v.contains("object")) return fail("a reference needs \"object\" (or \"template\")");
  } else {
    return fail(
        "expected a reference (\"Object/Path\", {\"object\": \"Object/Path\", \"component\": \"Type\"} or "
        "{\"template\": \"Name\"}), got " + std::string(v.type_name()));
  }
  const bool wantsObject = ref.expected == "GameObject";
  const std::string wanted = Readable(ref.expected);

  if (hasTemplate) {
    std::string why;
    GameObject* go = templates.TemplateObject(templateName, why);
    if (!go) return fail(why);
    if (!ref.assign(go)) return fail("template \"" + templateName + "\" has no " + wanted);
    ref.templateObject = go;
    return true;
  }

  // The path, from the roots of the scope the value was written in.
  if (ref.scope < 0 || static_cast<size_t>(ref.scope) >= scopes_.size()) return fail("reference outside any file");
  const Scope& scope = scopes_[static_cast<size_t>(ref.scope)];
  const Node* node = nullptr;
  std::string walked;
  for (std::string_view segment : ObjectPath::Split(path)) {
    if (segment.empty()) return fail("\"" + path + "\" is not an object path (it has an empty name)");
    // Scenes hold long lists of siblings and many references into them: past a few, the names
    // are sorted once.
    auto find = [&](size_t n, auto nameAt, std::unique_ptr<ObjectPath::SiblingIndex>& index) {
      if (n <= 8) return ObjectPath::Find(segment, n, nameAt);
      // The index stores views of the names, which stay valid because they belong to the
      // description.
      if (!index) (index = std::make_unique<ObjectPath::SiblingIndex>())->Build(n, nameAt);
      return index->Find(segment);
    };
    // For "Ship/Gun", Ship is sought among the scope's roots because node is still null, then Gun
    // among Ship's children.
    const ObjectPath::Match m =
        node ? find(node->children.size(), [&](size_t i) -> std::string_view { return node->children[i].desc->name; },
                    node->childIndex)
             : find(scope.roots.size(), [&](size_t i) { return scope.names[i]; }, scope.rootIndex);
    if (m.index < 0) {
      // Index -1 with count 3 for "Boat" means three share the name, and the message offers
      // Boat[0] to Boat[2]; a count of 0 or 1 falls through to the plain "no object" line.
      if (m.count > 1) {
        std::string s(segment);
        return fail("\"" + path + "\" is ambiguous: " + std::to_string(m.count) + " objects named \"" + s + "\"" +
                    (walked.empty() ? "" : " under \"" + walked + "\"") + " (write " + s + "[0] to " + s + "[" +
                    std::to_string(m.count - 1) + "])");
      }
      return fail("no object \"" + path + "\"" + scope.label);
    }
    node = node ? &node->children[static_cast<size_t>(m.index)] : scope.roots[static_cast<size_t>(m.index)];
    walked += (walked.empty() ? "" : "/") + std::string(segment);
  }
  ref.target = node;

  if (component.empty()) {
    // The object itself, its transform, or its first component of the wanted type.
    if (wantsObject || ref.expected == "Transform" || ref.expected == "Component") return true;
    // Tries the components in description order. ref.component stays -1 even when one fits, so
    // Place hands assign the game object rather than this component.
    for (size_t i = 0; i < node->raw.size(); ++i)
      if (ref.assign(node->raw[i])) return true;
    return fail("\"" + path + "\" has no " + wanted);
  }
  // The transform is reached through the game object, which does not exist yet, so the expected
  // type name decides instead of a trial assign.
  if (component == "Transform") {
    if (wantsObject || ref.expected == "Transform" || ref.expected == "Component") {
      ref.component = -2;
      return true;
    }
    return fail("expected a reference to a " + wanted + ", got the Transform of \"" + path + "\"");
  }
  const TypeInfo* type = TypeRegistry::Find(component);
  if (!type) return fail("unknown component type \"" + component + "\"");
  const auto& comps = node->desc->components;
  // The first pass wants the exact type, the second accepts derived ones: with a Cannon derived
  // from Weapon at 0 and a plain Weapon at 1, "Weapon" picks 1.
  for (size_t pass = 0; pass < 2 && ref.component < 0; ++pass)
    for (size_t i = 0; i < comps.size() && i < node->raw.size(); ++i)
      if (pass == 0 ? comps[i].type == type : comps[i].type->IsA(*type)) {
        ref.component = static_cast<int>(i);
        break;
      }
  if (ref.component < 0) return fail("\"" + path + "\" has no " + component);
  if (!wantsObject && !ref.assign(node->raw[static_cast<size_t>(ref.component)]))
    return fail("expected a reference to a " + wanted + ", got a " + component + " (on \"" + path + "\")");
  return true;
}

GameObject* PreparedScene::PlaceNode(Node& node, GameObject* parent, Scene& scene) {
  const ObjectDesc& d = *node.desc;
  GameObject* go = World::Current().CreateObject(d.name, &scene);
  // Parented before the pose is set, because position, rotation and scale are relative to the
  // parent.
  if (parent) go->transform()->SetParent(parent->transform(), false);
  go->layer = d.layer;
  if (d.tag != "Untagged") go->SetTag(d.tag);
  Transform* t = go->transform();
  t->SetLocalPosition(d.position);
  t->SetLocalRotation(d.rotation);
  t->SetLocalScale(d.scale);
  // Comes before AddComponent, so the components of an inactive object join it when it is already
  // off.
  if (!d.active) go->SetActive(false);
  for (auto& c : node.components) go->AddComponent(std::move(c));
  node.components.clear();
  node.placed = go;
  for (Node& child : node.children) PlaceNode(child, go, scene);
  return go;
}

// Creates all objects first and sets references second, since a reference may point to an object
// placed later. A second call returns an empty list, as the components have already been given
// away.
std::vector<GameObject*> PreparedScene::Place(Scene& scene) {
  std::vector<GameObject*> out;
  if (placed_) return out;
  placed_ = true;
  for (Node& n : roots_) out.push_back(PlaceNode(n, nullptr, scene));
  for (PendingRef& ref : refs_) {
    Object* target = ref.templateObject;
    if (!target && ref.target) {
      GameObject* go = ref.target->placed;
      target = ref.component == -1   ? static_cast<Object*>(go)
               : ref.component == -2 ? static_cast<Object*>(go->transform())
                                     : static_cast<Object*>(ref.target->raw[static_cast<size_t>(ref.component)]);
    }
    // Checked in Prepare; a failure here is a fault of the loader, not of the file.
    if (!target || !ref.assign(target))
      Log::Error("scene loader: " + PathOf(ref.owner, roots_) + ": " + ref.field + " could not be set");
  }
  return out;
}

}  // namespace engine
