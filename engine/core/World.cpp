#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/StateHasher.h"

// Map of this file:
//   [frame loop]     Step, lists of per-frame callbacks, Start
//   [lifecycle]      creation, activation, enabling, destruction
//   [copies]         Instantiate
//   [routines]       the scheduler behind StartCoroutine and the timed calls
//   [scenes]         loading, waking and unloading

namespace engine {
namespace detail {
World* g_currentWorld = nullptr;
TimeState* g_currentClocks = nullptr;
}  // namespace detail

namespace {
// The worlds alive in creation order (the newest takes over when the current one goes).
// Bookkeeping of the process, not state of any game.
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}

// The update lists' cache hints. Each callback reads its component and, mostly, its object's pose,
// which the frame's other work (physics above all) has pushed out of the near caches; asking for
// them a few callbacks ahead hides most of that wait. Measured on the fleet of 100 against the bare
// frame, alternating runs: the worst frame 1.02-1.13 -> 1.02-1.04 with the first four lines and the
// pose's first; asking for every line the component can span and both of the pose's took the median
// 1.046 -> 1.028 and the worst 1.093 -> 1.052; the unrolled run below costs 0.2% fewer instructions
// than a loop over the lines (fleet of 10).
inline void PrefetchComponent(const char* bytes, uint32_t lines) {
  switch (lines) {
    case 8: __builtin_prefetch(bytes + 7 * 64); [[fallthrough]];
    case 7: __builtin_prefetch(bytes + 6 * 64); [[fallthrough]];
    case 6: __builtin_prefetch(bytes + 5 * 64); [[fallthrough]];
    case 5: __builtin_prefetch(bytes + 4 * 64); [[fallthrough]];
    case 4: __builtin_prefetch(bytes + 3 * 64); [[fallthrough]];
    case 3: __builtin_prefetch(bytes + 2 * 64); [[fallthrough]];
    case 2: __builtin_prefetch(bytes + 64); [[fallthrough]];
    default: __builtin_prefetch(bytes);
  }
}
// A pose spans its transform's first two lines.
inline void PrefetchPose(const char* pose) {
  __builtin_prefetch(pose);
  __builtin_prefetch(pose + 64);
}
}  // namespace

// One started routine. Entries sit behind unique_ptr, so `running_` and local pointers to them
// stay valid when `routines_` grows during a resume. A dead entry keeps its coroutine frame until
// a sweep destroys it.
struct World::RoutineEntry {
  uint64_t id = 0;
  Ref<Component> owner;
  std::coroutine_handle<> root;
  std::coroutine_handle<> resume;  // innermost suspended routine (nested routines run inside root)
  detail::WaitKind kind = detail::WaitKind::Frame;
  // On the clock that `kind` selects: game time for GameSeconds, real time for RealSeconds.
  double until = 0;
  std::function<bool()> condition;
  // The frame and the fixed step in which the wait began, so that ResumeRoutines can tell a later
  // one from the same one.
  int frame = 0;
  int64_t fixedStep = 0;
  bool dead = false;
};

// One timed call. `next` is in game time, and a `period` of zero or less means a single call.
struct World::InvokeEntry {
  Ref<Component> owner;
  std::string method;
  double next = 0;
  float period = -1;
  bool dead = false;
};

World::World() : kept_(std::make_unique<Scene>()), templates_(std::make_unique<Scene>()) {
  LiveWorlds().push_back(this);
  MakeCurrent();
  kept_->name = "DontDestroyOnLoad";
  kept_->handle = nextSceneHandle_++;
  kept_->loaded_ = true;
  templates_->name = "Templates";
  templates_->handle = nextSceneHandle_++;
  // CollectActivation treats this scene as not live, so nothing placed in it wakes.
  templates_->isTemplates_ = true;
}

World::~World() {
  MakeCurrent();  // whatever OnDestroy and the systems' destructors reach is this world's
  for (auto& r : routines_) r->dead = true;
  // By index: an OnDestroy that spawns something may add a scene while we tear down.
  for (size_t i = 0; i < scenes_.size(); ++i) UnloadScene(scenes_[i].get());
  UnloadScene(kept_.get());
  UnloadScene(templates_.get());
  for (auto& r : routines_)
    if (r->root) r->root.destroy();
  routines_.clear();
#ifndef NDEBUG
  // Every scene is gone, so every object should be: one left over was built outside any scene's
  // bookkeeping and would have outlived its game.
  NAVAL_ASSERT(objects_.empty(), std::to_string(objects_.size()) + " objects still alive when their World ends");
#endif
  objects_.clear();
  // Systems go after the objects, so OnDisable and OnDestroy can still use them.
  systems_.clear();
  auto& live = LiveWorlds();
  std::erase(live, this);
  if (!live.empty()) {
    live.back()->MakeCurrent();
  } else {
    detail::g_currentWorld = nullptr;
    detail::g_currentClocks = nullptr;
  }
}

// The clocks switch with the world; changing one alone would pair a world with another world's
// time.
void World::MakeCurrent() {
  detail::g_currentWorld = this;
  detail::g_currentClocks = &time_;
}

WorldScope::WorldScope(World& world) : previous_(World::HasCurrent() ? &World::Current() : nullptr) {
  world.MakeCurrent();
}

WorldScope::~WorldScope() {
  // The previous world may have ended meanwhile; then the newest live one takes over.
  auto& live = LiveWorlds();
  if (previous_ && std::find(live.begin(), live.end(), previous_) != live.end()) previous_->MakeCurrent();
  else if (!live.empty()) live.back()->MakeCurrent();
}

void World::SetSeed(uint32_t seed) {
  seed_ = seed;
  random_.Seed(seed);
}

// The visiting order is part of the result: clocks, random state, the kept scene, the other loaded
// scenes, then the systems. Adding the same values in another order would give another hash.
// Templates are left out.
uint64_t World::StateHash() {
  WorldScope in(*this);
  StateHasher h;
  h.Add(time_.time);
  h.Add(time_.fixedTime);
  h.Add(time_.timeScale);
  h.Add(time_.frameCount);
  h.Add(fixedSteps_);
  for (int i = 0; i < 4; ++i) h.Add(random_.words()[i]);
  for (Scene* s : LoadedScenes()) {
    h.Add(s->name);
    for (GameObject* root : s->rootObjects()) HashObject(root, h);
  }
  for (WorldSystem* system : systemOrder_) system->HashState(h);
  return h.value();
}

void World::HashObject(GameObject* go, StateHasher& h) {
  h.Add(go->name);
  h.Add(go->activeSelf_);
  const Transform* t = go->transform_;
  h.Add(t->localPosition());
  h.Add(t->localRotation());
  h.Add(t->localScale());
  for (auto& c : go->components_) {
    h.Add(c->type().name);
    h.Add(c->enabled_);
    c->HashState(h);
  }
  for (Transform* child : t->children()) HashObject(child->gameObject(), h);
}

// `key` must be new: emplace keeps an existing system, whose pointer would then enter
// `systemOrder_` twice. The sort is stable, so systems with equal Order() run in creation order:
// adding 10, 0, 10 gives 0, the first 10, the second 10.
std::map<std::type_index, std::unique_ptr<WorldSystem>>::iterator World::AddSystem(
    std::type_index key, std::unique_ptr<WorldSystem> system) {
  auto it = systems_.emplace(key, std::move(system)).first;
  systemOrder_.push_back(it->second.get());
  std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                   [](WorldSystem* a, WorldSystem* b) { return a->Order() < b->Order(); });
  return it;
}

// ---- [frame loop] -------------------------------------------------------------------------

void World::Step(float unscaledDt) {
  WorldScope in(*this);
  TimeState& t = time_;
  // Written as a negated >= so that NaN fails it too; negative, NaN and infinite steps all become
  // 0.
  if (!(unscaledDt >= 0) || !std::isfinite(unscaledDt)) unscaledDt = 0;
  ++t.frameCount;
  t.unscaledDeltaTime = unscaledDt;
  t.realtime += unscaledDt;
  t.unscaledTime = t.realtime;
  // Only game time is capped and scaled. With a cap of 0.1 and a scale of 2, a frame of 0.5 s adds
  // 0.2 s of game time but 0.5 s of real time.
  float scaled = std::min(unscaledDt, t.maximumDeltaTime) * t.timeScale;
  t.deltaTime = scaled;
  t.time += scaled;

  auto systems = systemOrder_;  // a system created during the frame joins next frame
  for (WorldSystem* s : systems) s->BeginFrame(unscaledDt);
  // RunList skips components that have not had their Start, so those still pending get it before
  // the frame's first callbacks.
  FlushStarts();

  // Unspent time carries over. With steps of 0.02, a frame of 0.05 runs two steps and leaves 0.01;
  // another 0.05 makes 0.06 and runs three. The slack of 1e-7 still counts a sum that rounding
  // left just short of a step.
  t.fixedAccumulator += scaled;
  const double step = t.fixedDeltaTime;
  while (t.fixedAccumulator >= step - 1e-7) {
    t.fixedAccumulator -= step;
    t.fixedTime += step;
    t.inFixedStep = true;
    RunList<&Component::FixedUpdate>(kFixedList);
    for (WorldSystem* s : systems) s->FixedStep(static_cast<float>(step));
    // Counted before the routines resume, so a wait for the fixed update that began in this step's
    // FixedUpdate ends in this same step.
    ++fixedSteps_;
    ResumeRoutines(detail::WaitKind::FixedUpdate);
    t.inFixedStep = false;
    // Components enabled during this step get their Start before the next step runs.
    FlushStarts();
  }
  // The slack can take the last subtraction slightly below zero.
  if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;

  RunList<&Component::Update>(kUpdateList);
  ResumeRoutines(detail::WaitKind::Frame);
  RunInvokes();
  // Destroy without a delay only queues, so `delayedDestroys_` does not change under this loop. An
  // id that no longer resolves is dropped once it is due.
  for (auto& d : delayedDestroys_)
    if (d.when <= t.time) {
      if (Object* o = Object::Resolve(d.target)) Destroy(o, 0);
      d.target = {};
    }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });

  for (WorldSystem* s : systems) s->AfterUpdate(t.deltaTime);
  RunList<&Component::LateUpdate>(kLateList);
  ResumeRoutines(detail::WaitKind::EndOfFrame);
  for (WorldSystem* s : systems) s->AfterLateUpdate(t.deltaTime);

  // The order matters: destruction leaves holes in the callback lists, compaction closes them
  // while no list is being walked, and a scene change comes last, when this frame's callbacks are
  // over.
  ProcessDestroyQueue();
  CompactLists();
  ProcessSceneLoad();
}

void World::Run(int frames, float unscaledDt) {
  for (int i = 0; i < frames; ++i) Step(unscaledDt);
}

// `listSlot_` is the component's index in that list, or -1 when it is absent, so a second add does
// nothing and removal needs no search. The line count for 100 bytes is (100 + 63) / 64 + 1 = 3,
// before the cap.
void World::AddToList(List list, Component* c) {
  if (c->listSlot_[list] >= 0) return;
  c->listSlot_[list] = static_cast<int>(lists_[list].size());
  // An object of n bytes, wherever it starts in a line, touches at most ceil(n / 64) + 1 lines.
  const uint32_t lines = std::min(kAheadLines, (c->type().size + 63) / 64 + 1);
  lists_[list].push_back({c, lines});
}

// Leaves a null hole instead of erasing, so a RunList pass in progress keeps its indices.
// CompactLists closes the hole later.
void World::RemoveFromList(List list, Component* c) {
  int slot = c->listSlot_[list];
  if (slot < 0) return;
  lists_[list][static_cast<size_t>(slot)].component = nullptr;
  c->listSlot_[list] = -1;
  listsDirty_ = true;
}

// Closes the holes in place, keeps the order and rewrites the slots: [A, null, B] becomes [A, B]
// and B's slot goes from 2 to 1. It must not run during a RunList pass, whose indices would shift.
void World::CompactLists() {
  if (!listsDirty_) return;
  for (int l = 0; l < 3; ++l) {
    auto& v = lists_[l];
    size_t w = 0;
    for (size_t r = 0; r < v.size(); ++r)
      if (v[r].component) {
        v[r].component->listSlot_[l] = static_cast<int>(w);
        v[w++] = v[r];
      }
    v.resize(w);
  }
  listsDirty_ = false;
}

template <void (Component::*Fn)()>
void World::RunList(List list) {
  // Components enabled during this pass wait for the next one (after their Start).
  const size_t n = lists_[list].size();
  // The component is asked for a few callbacks ahead, its pose once the component is in.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < n; ++i) {
    const std::vector<ListEntry>& items = lists_[list];
    if (i + kAhead < n)
      if (const ListEntry& ahead = items[i + kAhead]; ahead.component)
        PrefetchComponent(reinterpret_cast<const char*>(ahead.component), ahead.lines);
    if (i + kAhead / 2 < n)
      if (const Component* near = items[i + kAhead / 2].component)
        PrefetchPose(reinterpret_cast<const char*>(near->transform_));
    Component* c = items[i].component;
    if (c && c->startCalled_) (c->*Fn)();
  }
}

// Each round takes the components now pending, and those that a Start enables join the next round.
// Dead refs, disabled components and repeats are skipped; one disabled before its Start is queued
// again when it is enabled. After 64 rounds the rest waits for the next flush, so Starts that keep
// spawning cannot hang the frame.
void World::FlushStarts() {
  for (int guard = 0; guard < 64 && !pendingStart_.empty(); ++guard) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (c && c->enabledState_ && !c->startCalled_) {
        c->startCalled_ = true;
        c->Start();
      }
    }
  }
}

// ---- [lifecycle] --------------------------------------------------------------------------

Scene* World::SceneForNewObject() {
  // Set by BuildScene and Instantiate, so what they create stays in the scene under construction
  // and asleep.
  if (building_) return building_;
  if (!active_) CreateScene("Untitled");
  return active_;
}

// The new scene becomes active at once, so later objects created without a scene go into it.
Scene* World::CreateScene(std::string name, int buildIndex) {
  auto s = std::make_unique<Scene>();
  s->name = std::move(name);
  s->buildIndex = buildIndex;
  s->handle = nextSceneHandle_++;
  s->loaded_ = true;
  active_ = s.get();
  scenes_.push_back(std::move(s));
  return active_;
}

std::vector<Scene*> World::LoadedScenes() const {
  std::vector<Scene*> out;
  out.push_back(kept_.get());
  for (auto& s : scenes_)
    if (s->loaded_) out.push_back(s.get());
  return out;
}

// The Transform goes in as component 0, which Instantiate relies on when it copies from index 1.
// The object is registered in `objects_` and attached to its scene before RefreshActivation,
// because callbacks start there.
GameObject* World::CreateObject(std::string name, Scene* scene) {
  std::unique_ptr<GameObject> go(new GameObject());
  go->name = std::move(name);
  auto t = std::make_unique<Transform>();
  t->SetOwner(go.get(), t.get());
  go->transform_ = t.get();
  go->componentCallbacks_ |= t->type().callbacks;
  go->components_.push_back(std::move(t));
  GameObject* raw = go.get();
  objects_.emplace(raw->id(), std::move(go));
  AttachRoot(raw, scene ? scene : SceneForNewObject());
  RefreshActivation(raw, true);
  return raw;
}

// The whole subtree takes the new scene, but only its root enters the scene's list.
void World::AttachRoot(GameObject* go, Scene* scene) {
  std::function<void(GameObject*)> setScene = [&](GameObject* g) {
    g->scene_ = scene;
    for (Transform* c : g->transform_->children()) setScene(c->gameObject());
  };
  setScene(go);
  scene->Add(go);
}

void World::DetachRoot(GameObject* go) {
  if (go->scene_) go->scene_->Remove(go);
}

// Takes ownership. Null input or a second Transform gives null back. The owner and callback bits
// are set before UpdateComponentState, because Awake and OnEnable can run inside it.
Component* World::AddComponent(GameObject* go, std::unique_ptr<Component> component) {
  if (!go || !component) return nullptr;
  if (dynamic_cast<Transform*>(component.get())) {
    NAVAL_ASSERT(false, "a game object has exactly one Transform; " + go->name + " already has it");
    return nullptr;
  }
  Component* c = component.get();
  c->SetOwner(go, go->transform_);
  go->componentCallbacks_ |= c->type().callbacks;
  go->components_.push_back(std::move(component));
  UpdateComponentState(c);
  return c;
}

// Flags first for the whole subtree, callbacks after: an Awake that searches the scene finds
// every object that is active in it, not only those woken before it.
void World::CollectActivation(GameObject* go, bool parentActive, std::vector<GameObject*>& order) {
  // Nothing is active in a scene being built or among the templates, whatever the objects' own
  // flags say.
  bool live = go->scene_ && go->scene_ != building_ && !go->scene_->isTemplates_;
  go->activeInHierarchy_ = live && parentActive && go->activeSelf_;
  order.push_back(go);
  for (Transform* child : go->transform_->children())
    CollectActivation(child->gameObject(), go->activeInHierarchy_, order);
}

void World::ApplyActivation(const std::vector<GameObject*>& order) {
  for (GameObject* g : order) {
    // Index loop: callbacks may add components while we walk.
    for (size_t i = 0; i < g->components_.size(); ++i) UpdateComponentState(g->components_[i].get());
  }
}

void World::RefreshActivation(GameObject* go, bool parentActive) {
  std::vector<GameObject*> order;
  CollectActivation(go, parentActive, order);
  ApplyActivation(order);
}

// Brings one component in line with its flags; calling it again without a change fires nothing.
// Each state flag is set before its callback, so a callback that leads back here does not fire
// twice. Awake needs only an active object, while OnEnable also needs the component enabled.
void World::UpdateComponentState(Component* c) {
  GameObject* go = c->owner_;
  if (go->activeInHierarchy_ && !c->awakeCalled_ && !c->destroyQueued_) {
    c->awakeCalled_ = true;
    c->Awake();
  }
  // Worked out after Awake, which may have disabled the component or queued it for destruction.
  bool should = go->activeInHierarchy_ && c->enabled_ && !c->destroyQueued_ && c->awakeCalled_;
  if (should && !c->enabledState_) {
    c->enabledState_ = true;
    uint32_t cb = c->type().callbacks;
    if (cb & Callback::kFixedUpdate) AddToList(kFixedList, c);
    if (cb & Callback::kUpdate) AddToList(kUpdateList, c);
    if (cb & Callback::kLateUpdate) AddToList(kLateList, c);
    if (!c->startCalled_) pendingStart_.push_back(Ref<Component>(c));
    c->OnEnable();
  } else if (!should && c->enabledState_) {
    c->enabledState_ = false;
    for (int l = 0; l < 3; ++l) RemoveFromList(static_cast<List>(l), c);
    c->OnDisable();
  }
  // Disabling just the component leaves its routines running; an inactive object ends them.
  if (!go->activeInHierarchy_) StopAllRoutines(c);
}

// `activeSelf_` must already hold the new value, since CollectActivation reads it from the object.
// A root counts as having an active parent.
void World::SetActive(GameObject* go, bool) {
  Transform* parent = go->transform_->parent();
  RefreshActivation(go, parent ? parent->gameObject()->activeInHierarchy_ : true);
}

void World::SetEnabled(Component* c, bool) { UpdateComponentState(c); }

// Runs after the parent link has changed. A root that gained a parent leaves its scene's root
// list, a child that lost its parent enters the list of the old parent's scene, and a child that
// switched parents just takes over the new parent's scene.
void World::OnParentChanged(GameObject* go, Transform* oldParent) {
  Transform* parent = go->transform_->parent();
  if (!oldParent && parent) {
    DetachRoot(go);
  }
  if (parent) {
    std::function<void(GameObject*)> setScene = [&](GameObject* g) {
      g->scene_ = parent->gameObject()->scene_;
      for (Transform* c : g->transform_->children()) setScene(c->gameObject());
    };
    setScene(go);
  } else if (oldParent) {
    AttachRoot(go, oldParent->gameObject()->scene_);
  }
  RefreshActivation(go, parent ? parent->gameObject()->activeInHierarchy_ : true);
}

void World::MoveToScene(GameObject* go, Scene* scene) {
  if (go->transform_->parent()) go->transform_->SetParent(nullptr, true);
  DetachRoot(go);
  AttachRoot(go, scene);
  RefreshActivation(go, true);
}

// Moves the whole tree that `go` belongs to, since scenes hold roots and unloading destroys whole
// trees. The kept scene is not in `scenes_`, so LoadSceneNow leaves it alone.
void World::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  GameObject* root = go->transform_->root()->gameObject();
  if (root->scene_ == kept_.get()) return;
  DetachRoot(root);
  AttachRoot(root, kept_.get());
}

// With a delay, stores the id and a due time on the game clock, so at time scale 0 the object
// stays. Otherwise queues the object, and `destroyQueued_` drops repeats; it lives on until
// ProcessDestroyQueue runs.
void World::Destroy(Object* object, float delaySeconds) {
  if (!object) return;
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({object->id(), time_.time + delaySeconds});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->destroyQueued_) return;
    go->destroyQueued_ = true;
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(c)) {
      NAVAL_ASSERT(false, "cannot destroy the Transform of " + c->name() + "; destroy the game object instead");
      return;
    }
    if (c->destroyQueued_) return;
    c->destroyQueued_ = true;
  }
  destroyQueue_.push_back(Ref<Object>(object));
}

void World::DestroyImmediate(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) DestroyNow(go);
  else if (auto* c = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(c)) {
      NAVAL_ASSERT(false, "cannot destroy the Transform of " + c->name() + "; destroy the game object instead");
      return;
    }
    // UpdateComponentState disables a component with this flag, which puts OnDisable before
    // OnDestroy.
    c->destroyQueued_ = true;
    DestroyComponentNow(c);
  }
}

void World::ProcessDestroyQueue() {
  // OnDestroy may destroy more; keep going until the queue stays empty.
  while (!destroyQueue_.empty()) {
    auto batch = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : batch) {
      // Null when an earlier entry already took the object down, such as a child queued together
      // with its parent.
      Object* o = ref.get();
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(go);
      else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
    }
  }
}

// Collects the subtree, deactivates it, calls OnDestroy, unlinks it and frees it last, so the
// objects and their links are still in place while the callbacks run.
void World::DestroyNow(GameObject* go) {
  std::vector<GameObject*> subtree;
  std::function<void(GameObject*)> collect = [&](GameObject* g) {
    subtree.push_back(g);
    for (Transform* c : g->transform_->children()) collect(c->gameObject());
  };
  collect(go);
  // First everything goes inactive (OnDisable), then every awakened component hears OnDestroy.
  go->activeSelf_ = false;
  RefreshActivation(go, false);
  for (GameObject* g : subtree)
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      StopAllRoutines(c);
      CancelInvoke(c, {});
      if (c->awakeCalled_) {
        c->awakeCalled_ = false;
        c->OnDestroy();
      }
    }
  if (Transform* parent = go->transform_->parent()) {
    std::erase(parent->children_, go->transform_);
    // The followed transforms that leave with this subtree no longer count for the ancestors.
    parent->CountWatched(-int64_t{go->transform_->watchedBelow_});
  } else {
    DetachRoot(go);
  }
  go->transform_->parent_ = nullptr;
  // A slot still filled here would point at a freed component once the objects are erased.
  for (GameObject* g : subtree) {
    for (auto& c : g->components_)
      for (int l = 0; l < 3; ++l) RemoveFromList(static_cast<List>(l), c.get());
  }
  // Children before parents, so no component outlives the object it points to.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) objects_.erase((*it)->id());
}

// Expects `destroyQueued_` to be set, which makes UpdateComponentState disable the component. The
// erase below frees `c`, so nothing may use it after that.
void World::DestroyComponentNow(Component* c) {
  GameObject* go = c->owner_;
  UpdateComponentState(c);  // OnDisable, as it is now queued
  StopAllRoutines(c);
  CancelInvoke(c, {});
  if (c->awakeCalled_) c->OnDestroy();
  for (int l = 0; l < 3; ++l) RemoveFromList(static_cast<List>(l), c);
  auto& comps = go->components_;
  auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
  if (it != comps.end()) comps.erase(it);
  // Rebuilt from the remaining components, because another one may share a callback bit with the
  // one that left.
  go->componentCallbacks_ = 0;
  for (const auto& other : comps) go->componentCallbacks_ |= other->type().callbacks;
}

void World::ForEachComponent(const std::function<void(Component*)>& fn) {
  for (Scene* s : LoadedScenes()) {
    // A copy, so `fn` can add or remove roots without disturbing the loop.
    auto roots = s->rootObjects();
    for (GameObject* r : roots) {
      for (Component* c : r->GetComponentsInChildren<Component>()) fn(c);
    }
  }
}

void World::NotifyApplicationPause(bool paused) {
  ForEachComponent([&](Component* c) {
    if (c->enabledState_) c->OnApplicationPause(paused);
  });
}
void World::NotifyApplicationFocus(bool focused) {
  ForEachComponent([&](Component* c) {
    if (c->enabledState_) c->OnApplicationFocus(focused);
  });
}
void World::NotifyApplicationQuit() {
  ForEachComponent([&](Component* c) {
    if (c->enabledState_) c->OnApplicationQuit();
  });
}

// ---- [copies] -----------------------------------------------------------------------------

GameObject* World::Instantiate(const GameObject* original, Transform* parent, const Vector3* position,
                               const Quaternion* rotation) {
  if (!original) {
    Log::Error("The Object you want to instantiate is null.");
    return nullptr;
  }
  // Under a parent the copy joins the parent's scene (a template inside a template stays a template).
  Scene* target = parent ? parent->gameObject()->scene_ : SceneForNewObject();
  // Filled while cloning and used afterwards: fields are copied once the whole tree has its
  // copies, so a reference to an object cloned later still finds its counterpart.
  RefRemap remap;
  std::vector<std::pair<const Component*, Component*>> pairs;

  // The copy is built asleep (as if in a scene being built) so that no callback sees half a copy.
  Scene* savedBuilding = building_;
  Scene staging;
  building_ = &staging;
  std::function<GameObject*(const GameObject*, Transform*)> clone = [&](const GameObject* src,
                                                                        Transform* newParent) {
    GameObject* dst = CreateObject(src->name, &staging);
    dst->tag_ = src->tag_;
    dst->SetLayer(src->layer());
    dst->activeSelf_ = src->activeSelf_;
    remap[src->id()] = dst;
    remap[src->transform_->id()] = dst->transform_;
    dst->transform_->SetLocalPosition(src->transform_->localPosition());
    dst->transform_->SetLocalRotation(src->transform_->localRotation());
    dst->transform_->SetLocalScale(src->transform_->localScale());
    // Linked by hand, because the local pose set above is already relative to the new parent.
    if (newParent) {
      DetachRoot(dst);
      dst->transform_->parent_ = newParent;
      newParent->children_.push_back(dst->transform_);
    }
    for (size_t i = 1; i < src->components_.size(); ++i) {
      const Component* sc = src->components_[i].get();
      const TypeInfo& type = sc->type();
      if (!type.create) {
        Log::Error("cannot copy component " + type.name + " of " + src->name);
        continue;
      }
      std::unique_ptr<Component> dc = type.create();
      dc->SetOwner(dst, dst->transform_);
      remap[sc->id()] = dc.get();
      pairs.emplace_back(sc, dc.get());
      dst->componentCallbacks_ |= type.callbacks;
      dst->components_.push_back(std::move(dc));
    }
    for (Transform* child : src->transform_->children()) clone(child->gameObject(), dst->transform_);
    return dst;
  };
  GameObject* copy = clone(original, nullptr);
  for (auto& [src, dst] : pairs) {
    // A field's functions take a pointer to the type that declares it, so both sides are cast to
    // that type first.
    for (auto& [declaring, field] : src->type().AllFields())
      field->copy(declaring->castConst(src), declaring->cast(dst), remap);
  }
  building_ = savedBuilding;

  copy->name = original->name + "(Clone)";
  // `staging` is a local, so the copy must be out of it before this function returns.
  DetachRoot(copy);
  std::function<void(GameObject*)> setScene = [&](GameObject* g) {
    g->scene_ = target;
    for (Transform* c : g->transform_->children()) setScene(c->gameObject());
  };
  if (parent) {
    setScene(copy);
    copy->transform_->parent_ = parent;
    parent->children_.push_back(copy->transform_);
  } else {
    AttachRoot(copy, target);
  }
  // World values, applied after linking to the parent and before activation, so Awake sees the
  // final pose. When they are null the copy keeps the original's local values.
  if (position) copy->transform_->SetPosition(*position);
  if (rotation) copy->transform_->SetRotation(*rotation);
  RefreshActivation(copy, parent ? parent->gameObject()->activeInHierarchy_ : true);
  return copy;
}

// ---- [routines] ---------------------------------------------------------------------------

void detail::SuspendRunningRoutine(std::coroutine_handle<> h, WaitKind kind, double amount,
                                   std::function<bool()> condition) {
  World& w = World::Current();
  World::RoutineEntry* e = w.running_;
  if (!e) {
    Log::Error("a routine waited outside StartCoroutine; it will never resume");
    return;
  }
  // `h` can belong to a nested routine, so it is kept apart from `root`, whose end marks the whole
  // routine as finished.
  e->resume = h;
  e->kind = kind;
  e->frame = w.time_.frameCount;
  e->fixedStep = w.fixedSteps_;
  e->condition = std::move(condition);
  // At game time 2, a wait of 0.5 ends at 2.5. The frame stamp above makes even a wait of 0 last
  // until a later frame.
  if (kind == WaitKind::GameSeconds) e->until = w.time_.time + amount;
  else if (kind == WaitKind::RealSeconds) e->until = w.time_.realtime + amount;
}

// Takes over the coroutine and runs it to its first wait. Returns an empty handle when the routine
// is invalid or the owner's object is inactive. A routine that finishes at once still gets its id,
// and its entry goes in a later sweep.
RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  if (!owner->gameObject()->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the the game object '" + owner->name() +
               "' is inactive!");
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextRoutineId_++;
  entry->owner = owner;
  entry->root = routine.Release();
  RoutineEntry* e = entry.get();
  routines_.push_back(std::move(entry));
  // Runs at once up to its first wait, as a routine started from Update would.
  RoutineEntry* outer = running_;
  // A routine may start another while it runs, so the outer one is put back afterwards; otherwise
  // its next wait would be recorded on the wrong entry.
  running_ = e;
  e->root.resume();
  running_ = outer;
  if (e->root.done()) e->dead = true;
  return {e->id};
}

// Only marks the entry: the routine may be the one running now, and its frame must not be
// destroyed under it. ResumeRoutines sweeps it later.
void World::StopRoutine(RoutineHandle handle) {
  for (auto& r : routines_)
    if (r->id == handle.id) r->dead = true;
}

void World::StopAllRoutines(const Component* owner) {
  for (auto& r : routines_)
    if (!r->dead && r->owner.id() == owner->id()) r->dead = true;
}

size_t World::RoutineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->dead; }));
}

void World::ResumeRoutines(detail::WaitKind phase) {
  using detail::WaitKind;
  // Routines started during this pass are left for a later one. Entries are not erased until the
  // outermost pass ends, so the indices hold.
  const size_t n = routines_.size();
  const int frame = time_.frameCount;
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry* e = routines_[i].get();
    if (e->dead || !e->resume) continue;
    Component* owner = e->owner.get();
    if (!owner || !owner->gameObject()->activeInHierarchy()) {
      // An inactive owner ends the routine for good; it does not resume when the object becomes
      // active again.
      e->dead = true;
      continue;
    }
    bool ready = false;
    // The frame stamp keeps a wait begun earlier in this frame from ending in it. EndOfFrame needs
    // no stamp, since a pass visits each entry once. The slack of 1e-5 absorbs rounding in the
    // clocks.
    switch (e->kind) {
      case WaitKind::Frame: ready = phase == WaitKind::Frame && frame > e->frame; break;
      case WaitKind::GameSeconds: ready = phase == WaitKind::Frame && frame > e->frame && time_.time >= e->until - 1e-5; break;
      case WaitKind::RealSeconds: ready = phase == WaitKind::Frame && frame > e->frame && time_.realtime >= e->until - 1e-5; break;
      case WaitKind::Until: ready = phase == WaitKind::Frame && frame > e->frame && e->condition(); break;
      case WaitKind::While: ready = phase == WaitKind::Frame && frame > e->frame && !e->condition(); break;
      case WaitKind::FixedUpdate: ready = phase == WaitKind::FixedUpdate && fixedSteps_ > e->fixedStep; break;
      case WaitKind::EndOfFrame: ready = phase == WaitKind::EndOfFrame; break;
    }
    if (!ready) continue;
    auto h = e->resume;
    // Cleared before resuming; SuspendRunningRoutine fills it again if the routine reaches another
    // wait.
    e->resume = {};
    RoutineEntry* outer = running_;
    running_ = e;
    h.resume();
    running_ = outer;
    if (e->root.done()) e->dead = true;
  }
  if (running_) return;  // a nested pass; the outermost one sweeps
  for (auto& r : routines_)
    if (r->dead && r->root) {
      r->root.destroy();
      r->root = {};
    }
  std::erase_if(routines_, [](auto& r) { return r->dead; });
}

// An unknown method is refused here with an error, not when the call falls due. A negative delay
// counts as 0.
void World::AddInvoke(Component* owner, std::string method, float delay, float period) {
  if (!owner->type().FindMethod(method)) {
    Log::Error("Trying to Invoke method: " + owner->type().name + "." + method + " couldn't be called.");
    return;
  }
  auto e = std::make_unique<InvokeEntry>();
  e->owner = owner;
  e->method = std::move(method);
  e->next = time_.time + std::max(0.0f, delay);
  e->period = period;
  invokes_.push_back(std::move(e));
}

// An empty `method` cancels all of the owner's calls. Entries are only marked, since RunInvokes
// may be walking the list.
void World::CancelInvoke(const Component* owner, std::string_view method) {
  for (auto& e : invokes_)
    if (e->owner.id() == owner->id() && (method.empty() || e->method == method)) e->dead = true;
}

bool World::IsInvoking(const Component* owner, std::string_view method) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](auto& e) {
    return !e->dead && e->owner.id() == owner->id() && (method.empty() || e->method == method);
  });
}

// Makes the calls that are due, at most one per entry in a pass. Calls added meanwhile wait for
// the next pass. Unlike ResumeRoutines, this loop does not drop entries whose owner is inactive.
void World::RunInvokes() {
  const size_t n = invokes_.size();
  for (size_t i = 0; i < n; ++i) {
    InvokeEntry* e = invokes_[i].get();
    if (e->dead) continue;
    Component* owner = e->owner.get();
    if (!owner) {
      e->dead = true;
      continue;
    }
    if (time_.time < e->next - 1e-5) continue;
    // Counts from the planned time, so lateness does not add up: a call due at 1.0 with a period
    // of 0.5 but made at 1.2 is next due at 1.5. A single call is marked dead before it runs, so
    // IsInvoking no longer reports it from inside.
    if (e->period > 0) e->next += e->period;
    else e->dead = true;
    std::string method = e->method;  // the call may add invokes and move the list
    owner->CallMethod(method);
  }
  std::erase_if(invokes_, [](auto& e) { return e->dead; });
}

// ---- [scenes] -----------------------------------------------------------------------------

void World::RequestLoad(std::string name, std::shared_ptr<AsyncOperation> op) {
  // Checked before the pending load is touched, so an unknown name leaves that load as it was.
  if (!detail::FindSceneBuilder(name, nullptr)) {
    Log::Error("Scene '" + name +
               "' couldn't be loaded because it has not been added to the build settings or the "
               "AssetBundle has not been loaded.");
    if (op) op->failed = true;
    return;
  }
  if (op) op->sceneName = name;
  // Only noted here. ProcessSceneLoad does the work at the end of Step, after the frame's
  // callbacks.
  pendingLoad_ = std::move(name);
  pendingOp_ = std::move(op);
}

void World::ProcessSceneLoad() {
  if (pendingLoad_.empty()) return;
  if (pendingOp_) {
    // An asynchronous load reports progress over a few frames and waits at 0.9 for activation.
    AsyncOperation& op = *pendingOp_;
    ++op.framesLoading;
    // Successive frames give 0.3, 0.6 and 0.9, so the third is the earliest that can activate the
    // scene. A request without an operation skips this and loads at the end of the same frame.
    op.progress = std::min(0.9f, 0.3f * static_cast<float>(op.framesLoading));
    if (op.progress < 0.9f || !op.allowSceneActivation) return;
  }
  // Both are moved out before loading, so a callback during the load can request another scene
  // without this code overwriting it.
  std::string name = std::move(pendingLoad_);
  pendingLoad_.clear();
  auto op = std::move(pendingOp_);
  bool ok = LoadSceneNow(name);
  if (op) {
    op->failed = !ok;
    op->progress = ok ? 1.0f : op->progress;
    op->isDone = true;
  }
}

// Runs the builder with `building_` set to the new scene, so its objects stay asleep until
// WakeScene. `out` is set only on success, when the scene has joined `scenes_`.
bool World::BuildScene(const std::string& name, int index, Scene*& out) {
  const SceneBuilder* builder = detail::FindSceneBuilder(name, &index);
  if (!builder) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings.");
    return false;
  }
  auto scene = std::make_unique<Scene>();
  scene->name = name;
  scene->buildIndex = index;
  scene->handle = nextSceneHandle_++;
  Scene* previousBuilding = building_;
  building_ = scene.get();
  bool ok = (*builder)(*scene);
  building_ = previousBuilding;
  if (!ok) {
    // Nothing of a failed scene ever woke; drop it quietly.
    auto roots = scene->rootObjects();
    for (GameObject* r : roots) DestroyNow(r);
    Log::Error("Scene '" + name + "' failed to load; staying on the current scene");
    return false;
  }
  out = scene.get();
  scenes_.push_back(std::move(scene));
  return true;
}

// Builds the new scene before it unloads the others, so a failed build returns false with the old
// scenes still in place.
bool World::LoadSceneNow(const std::string& name) {
  WorldScope in(*this);
  Scene* fresh = nullptr;
  if (!BuildScene(name, -1, fresh)) return false;
  std::vector<Scene*> old;
  for (auto& s : scenes_)
    if (s.get() != fresh) old.push_back(s.get());
  // Whatever the old scene's OnDestroy spawns lands in the new one, never in a dying scene.
  active_ = fresh;
  for (Scene* s : old) UnloadScene(s);
  std::erase_if(scenes_, [&](auto& s) { return s.get() != fresh; });
  // A CreateScene call from an OnDestroy above would have moved `active_` to a scene that has just
  // been erased.
  active_ = fresh;
  WakeScene(fresh);
  detail::NotifySceneLoaded(*fresh);
  return true;
}

void World::WakeScene(Scene* scene) {
  // Set before the first Awake, so LoadedScenes already lists the scene by then.
  scene->loaded_ = true;
  // As one subtree: every object of the scene is active before the first Awake runs.
  std::vector<GameObject*> order;
  for (GameObject* r : scene->rootObjects()) CollectActivation(r, true, order);
  ApplyActivation(order);
}

void World::UnloadScene(Scene* scene) {
  // An OnDestroy may spawn new roots in this scene, so look again after each round, 16 times at
  // most.
  for (int guard = 0; guard < 16 && !scene->rootObjects().empty(); ++guard) {
    auto roots = scene->rootObjects();
    for (GameObject* r : roots)
      if (objects_.count(r->id())) DestroyNow(r);
  }
  scene->Clear();
  scene->loaded_ = false;
  // With no active scene, SceneForNewObject creates a fresh one when the next object needs it.
  if (active_ == scene) active_ = nullptr;
}

}  // namespace engine
