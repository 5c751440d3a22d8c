#pragma once
// The world: every live object, the scenes, the clocks, the routines and the engine systems, and
// the frame loop that drives them. One world is current at a time: the newest one, or the one made
// current with MakeCurrent or a WorldScope; Step, LoadSceneNow and the destructor make their world
// current while they run, so two worlds can be stepped in turns in one process. Everything a game
// keeps (its singletons, settings, random numbers, saved-progress facade) lives in its world, so a
// fresh World is a fresh game. A world is deterministic: the same scene, seed and per-frame input
// give the same StateHash() at every frame.
//
// Order within a frame (Step):
//   1. systems' BeginFrame (input)
//   2. Start of newly enabled components
//   3. fixed steps: FixedUpdate, then systems' FixedStep (physics and contacts), as many steps as
//      the scaled frame time holds (capped by Time::maximumDeltaTime)
//   4. Update
//   5. routines resume, timed calls fire, delayed destructions come due
//   6. systems' AfterUpdate (animation)
//   7. LateUpdate, then routines waiting for the end of the frame
//   8. systems' AfterLateUpdate
//   9. destruction of what was destroyed this frame
//  10. a requested scene load
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TimeState.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/RandomStream.h"

namespace engine {

class StateHasher;
class World;

namespace detail {
// The world that answers World::Current(). Bookkeeping of the process, not state of any game;
// read inline, as every component's lookups of the frame go through it.
extern World* g_currentWorld;
}  // namespace detail

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current() {
    NAVAL_ASSERT(detail::g_currentWorld, "no world: create an engine::World first");
    return *detail::g_currentWorld;
  }
  static bool HasCurrent() { return detail::g_currentWorld != nullptr; }
  // This world answers Current() from now on (until another is made current or created).
  void MakeCurrent();

  // Runs one frame that lasted `unscaledDt` real seconds.
  void Step(float unscaledDt);
  // Runs `frames` frames of `unscaledDt` each.
  void Run(int frames, float unscaledDt = 1.0f / 60.0f);

  TimeState& time() { return time_; }
  // Fixed steps run so far (routines waiting for one count them).
  int64_t fixedStepCount() const { return fixedSteps_; }

  // The world's random numbers (engine::Random draws from the current world's stream).
  RandomStream& random() { return random_; }
  // Restarts the stream from `seed` and remembers it (recordings store it).
  void SetSeed(uint32_t seed);
  uint32_t seed() const { return seed_; }

  // A fingerprint of the state: clocks, random stream, every live object's name, activity and
  // local pose, each component's own contribution (Component::HashState: bodies' velocities, hit
  // points, the level's state and clock) and each system's (WorldSystem::HashState: the store's
  // pending values). Objects in hierarchy order, systems in frame order; computed on demand.
  uint64_t StateHash();

  template <class S>
  S& GetSystem() {
    auto it = systems_.find(std::type_index(typeid(S)));
    if (it == systems_.end()) it = AddSystem(std::type_index(typeid(S)), std::make_unique<S>());
    return static_cast<S&>(*it->second);
  }
  template <class S>
  S* FindSystem() {
    auto it = systems_.find(std::type_index(typeid(S)));
    return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
  }

  // Scenes in load order (the kept-objects scene first).
  std::vector<Scene*> LoadedScenes() const;
  // The same scenes handed to `fn` one by one, without building a list (searches of every frame);
  // stops at the first scene for which `fn` returns true, and says whether one did.
  template <class Fn>
  bool VisitLoadedScenes(Fn&& fn) const {
    if (fn(kept_.get())) return true;
    for (const auto& s : scenes_)
      if (s->isLoaded() && fn(s.get())) return true;
    return false;
  }
  Scene* activeScene() const { return active_; }
  // The scene that holds objects kept across loads.
  Scene* keptScene() const { return kept_.get(); }
  // Templates read from files live here: never active, never searched, copied by Instantiate.
  Scene* templateScene() const { return templates_.get(); }
  // Creates an empty scene and makes it active (tests and code-built levels).
  Scene* CreateScene(std::string name, int buildIndex = -1);

  // ---- object lifetime (see Lifetime.h for the game-facing forms) ----
  GameObject* CreateObject(std::string name, Scene* scene = nullptr);
  Component* AddComponent(GameObject* go, std::unique_ptr<Component> component);
  void SetActive(GameObject* go, bool active);
  void SetEnabled(Component* c, bool enabled);
  void Destroy(Object* object, float delaySeconds);
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(GameObject* go);
  GameObject* Instantiate(const GameObject* original, Transform* parent, const Vector3* position,
                          const Quaternion* rotation);
  // Moves a root object into another scene (used when a template becomes a live object).
  void MoveToScene(GameObject* go, Scene* scene);

  // ---- routines and timed calls ----
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines(const Component* owner);
  void AddInvoke(Component* owner, std::string method, float delay, float period);
  void CancelInvoke(const Component* owner, std::string_view method);  // empty: all of them
  bool IsInvoking(const Component* owner, std::string_view method) const;
  size_t RoutineCount() const;

  // ---- scenes ----
  void RequestLoad(std::string name, std::shared_ptr<AsyncOperation> op);
  // Builds and activates a scene right now (outside any frame). False when it failed.
  bool LoadSceneNow(const std::string& name);

  // Called by the platform layer; forwarded to every live component.
  void NotifyApplicationPause(bool paused);
  void NotifyApplicationFocus(bool focused);
  void NotifyApplicationQuit();

  // Lifecycle hooks for the scene loader: while building, new objects stay asleep.
  bool building() const { return building_ != nullptr; }

  // Internal to the hierarchy code.
  void OnParentChanged(GameObject* go, Transform* oldParent);

 private:
  friend void detail::SuspendRunningRoutine(std::coroutine_handle<>, detail::WaitKind, double,
                                            std::function<bool()>);
  struct RoutineEntry;
  struct InvokeEntry;
  struct DelayedDestroy {
    ObjectId target;
    double when;
  };
  enum List { kFixedList = 0, kUpdateList = 1, kLateList = 2 };

  void HashObject(GameObject* go, StateHasher& h);
  std::map<std::type_index, std::unique_ptr<WorldSystem>>::iterator AddSystem(
      std::type_index key, std::unique_ptr<WorldSystem> system);
  void RefreshActivation(GameObject* go, bool parentActive);
  void CollectActivation(GameObject* go, bool parentActive, std::vector<GameObject*>& order);
  void ApplyActivation(const std::vector<GameObject*>& order);
  void UpdateComponentState(Component* c);
  void AddToList(List list, Component* c);
  void RemoveFromList(List list, Component* c);
  void CompactLists();
  // The callback a compile-time constant: each component is one virtual call, not a decoded
  // member pointer (the lists run thousands of calls a frame).
  template <void (Component::*Fn)()>
  void RunList(List list);
  void FlushStarts();
  void ResumeRoutines(detail::WaitKind phase);
  void RunInvokes();
  void ProcessDestroyQueue();
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void ProcessSceneLoad();
  bool BuildScene(const std::string& name, int index, Scene*& out);
  void WakeScene(Scene* scene);
  void UnloadScene(Scene* scene);
  void ForEachComponent(const std::function<void(Component*)>& fn);
  Scene* SceneForNewObject();
  void DetachRoot(GameObject* go);
  void AttachRoot(GameObject* go, Scene* scene);

  TimeState time_;
  int64_t fixedSteps_ = 0;
  uint32_t seed_ = RandomStream::kDefaultSeed;
  RandomStream random_;
  std::map<std::type_index, std::unique_ptr<WorldSystem>> systems_;
  std::vector<WorldSystem*> systemOrder_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> kept_;
  std::unique_ptr<Scene> templates_;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  int nextSceneHandle_ = 1;
  // Looked up and erased by id, never iterated where order would matter (ids are process-wide and
  // differ between runs; every ordered walk goes through the scenes' roots).
  std::unordered_map<ObjectId, std::unique_ptr<GameObject>, ObjectIdHash> objects_;

  struct ListEntry {
    Component* component;  // null once taken off the list (until the lists are compacted)
    uint32_t lines;        // cache lines the component can span, at most kAheadLines
  };
  static constexpr uint32_t kAheadLines = 8;
  std::vector<ListEntry> lists_[3];
  bool listsDirty_ = false;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  RoutineEntry* running_ = nullptr;
  uint64_t nextRoutineId_ = 1;
  std::vector<std::unique_ptr<InvokeEntry>> invokes_;

  std::string pendingLoad_;
  std::shared_ptr<AsyncOperation> pendingOp_;
};

// Makes a world current for the scope's lifetime, then puts the previous one back.
//   { engine::WorldScope in(other); Random::value(); }  // drawn from other's stream
class WorldScope {
 public:
  explicit WorldScope(World& world);
  ~WorldScope();
  WorldScope(const WorldScope&) = delete;
  WorldScope& operator=(const WorldScope&) = delete;

 private:
  World* previous_;
};

}  // namespace engine
