/*
 * Brings the remote configuration into RemoteValues through a chain of asynchronous steps:
 * dependency check, defaults, fetch, activation, copy. Each step starts the next from its
 * callback; a failed dependency check or an activation error stops the chain before the copy, so
 * RemoteValues keeps what it had. The continuations run on the main thread and hold a Ref to the
 * manager, so a manager destroyed between two steps ends the chain as well.
 */
#include "game/services/FireBaseManager.h"

#include <chrono>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ReflectionImpl.h"
#include "game/services/CustomAnalytics.h"
#include "game/services/RemoteValues.h"

NAVAL_REFLECT(FireBaseManager) { r.Field("CP_String", &FireBaseManager::CP_String).Method("Initialize", &FireBaseManager::Initialize); }

engine::PerWorld<engine::Ref<FireBaseManager>> FireBaseManager::_instance;

namespace {
// Values fetched this long ago or less are used without asking the server again.
constexpr std::chrono::seconds kCacheExpiration{5};

// Runs `fn` on the main thread in a later frame, whichever thread the service answers on.
template <class... Args, class F>
auto OnMainThread(F fn) {
  // Taken here, on the calling thread, so the returned callback needs no queue lookup on whichever
  // thread it runs.
  std::shared_ptr<engine::MainThreadInbox> inbox = engine::MainThreadQueue::Current().inbox();
  return [inbox, fn = std::move(fn)](Args... args) mutable {
    // The function and its arguments are copied into the posted call, because it runs after the
    // service's own call has returned.
    inbox->Post([fn, args...]() mutable { fn(args...); });
  };
}
}  // namespace

FireBaseManager* FireBaseManager::Instance() {
  // A destroyed manager reads as null here and leads to a new search. A search that finds nothing
  // records nothing, so the next call searches again.
  if (FireBaseManager* m = _instance.get().get()) return m;
  FireBaseManager* found = engine::FindObjectOfType<FireBaseManager>();
  if (found) {
    _instance = found;
    engine::DontDestroyOnLoad(found->gameObject());
  }
  return found;
}

void FireBaseManager::Awake() {
  // Instance() can register this same object before its Awake runs, so only a different registered
  // manager makes this one a duplicate.
  if (FireBaseManager* registered = _instance.get().get(); registered && registered != this) {
    engine::Destroy(gameObject());
    return;
  }
  _instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void FireBaseManager::Initialize() {
  std::shared_ptr<std::atomic<bool>> analyticsReady = CustomAnalytics::IsFireBaseOkToUse.get().Share();
  std::shared_ptr<engine::MainThreadInbox> inbox = engine::MainThreadQueue::Current().inbox();
  engine::Ref<FireBaseManager> self(this);
  engine::RemoteConfig::Service().CheckAndFixDependencies([analyticsReady, inbox, self](engine::DependencyStatus status) {
    // On the service's worker thread: raise the analytics flag at once, hand the rest over.
    if (status == engine::DependencyStatus::Available) analyticsReady->store(true, std::memory_order_release);
    // The Ref is only carried across the worker thread; it is resolved on the main thread, where
    // objects are created and destroyed.
    inbox->Post([self, status] {
      if (FireBaseManager* m = self.get()) m->OnDependencies(status);
    });
  });
}

void FireBaseManager::OnDependencies(engine::DependencyStatus status) {
  if (status != engine::DependencyStatus::Available) {
    engine::Log::Error("Could not resolve all Firebase dependencies: " + std::to_string(static_cast<int>(status)));
    return;
  }
  std::map<std::string, engine::RemoteDefault> defaults;
  RemoteValues& values = RemoteValues::Current();
  // The defaults are the fields' current values, so the initialisers in RemoteValues are their one
  // source: isShowAds registers as true, isTestAds as false.
  for (const auto& [key, field] : RemoteValues::BoolRows()) defaults.emplace(std::string(key), values.*field);
  engine::Ref<FireBaseManager> self(this);
  engine::RemoteConfig::Service().SetDefaults(std::move(defaults), OnMainThread<>([self] {
    if (FireBaseManager* m = self.get()) m->StartFetch();
  }));
}

void FireBaseManager::StartFetch() {
  engine::Ref<FireBaseManager> self(this);
  engine::RemoteConfig::Service().Fetch(kCacheExpiration, OnMainThread<bool>([self](bool ok) {
    // Whatever the fetch's outcome, activate: the defaults or earlier values remain readable.
    FetchTask task{true, ok};
    engine::RemoteConfig::Service().Activate(
        OnMainThread<std::optional<std::string>, bool>([self, task](std::optional<std::string> error, bool) {
          if (error) return;  // the bootstrap ends here, silently
          if (FireBaseManager* m = self.get()) m->FetchComplete(task);
        }));
  }));
}

void FireBaseManager::FetchComplete(const FetchTask& fetchTask) {
  if (!fetchTask.completed) return;
  engine::RemoteConfigService& service = engine::RemoteConfig::Service();
  RemoteValues& values = RemoteValues::Current();
  for (const auto& [key, field] : RemoteValues::BoolRows()) values.*field = service.GetValue(key).BooleanValue();
  // With no key named in the scene the service is not asked and the catalogue text stays empty.
  values.Cp_Data = CP_String.empty() ? std::string() : service.GetValue(CP_String).StringValue();
  // Raised last: ZephyrStaticCp polls this flag and then reads Cp_Data.
  values.applied = true;
}
