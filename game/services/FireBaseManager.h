#pragma once
// The remote-configuration bootstrap: checks the services, registers the built-in switches as
// defaults, fetches and activates the remote values and copies them into RemoteValues. Started once
// per launch by the ad mediation manager, after the consent step. Kept across scene changes; a
// later duplicate destroys itself.
//
// Scene keys:
//   "CP_String": name of the remote key whose text is the cross-promotion catalogue ("": none)
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/PerWorld.h"
#include "engine/platform/RemoteConfig.h"

class FireBaseManager : public engine::Behaviour {
  NAVAL_COMPONENT(FireBaseManager, engine::Behaviour)

 public:
  // The fetch operation as FetchComplete sees it.
  struct FetchTask {
    bool completed = false;
    bool succeeded = false;
  };

  static engine::PerWorld<engine::Ref<FireBaseManager>> _instance;
  std::string CP_String;

  // The registered manager, else the first in the loaded scenes (then registered and kept).
  static FireBaseManager* Instance();

  void Initialize();
  void FetchComplete(const FetchTask& fetchTask);

  void Awake() override;

 private:
  void OnDependencies(engine::DependencyStatus status);
  void StartFetch();
};
