#pragma once
// What a program that plays many worlds one after another (the level bot's runs, benchmarks, test
// suites) keeps between them: data read or built from files and inputs that no game changes, such
// as a scene file's checked description or the navigation mesh baked from a level's geometry. A
// fresh World is still a fresh game; it only skips work whose result would be the same.
//
// The program owns the caches and lends them to each world it makes:
//   engine::ProgramCaches caches;              // lives as long as the runs
//   for (...) {
//     engine::World world;
//     caches.ShareWith(world);
//     world.LoadSceneNow("GamePlay");          // reads the files the first time only
//   }
// A world without caches (the desktop game's single world) does every piece of work itself.
//
// Each cache is a class with a default constructor, made on first use:
//   if (engine::ProgramCaches* caches = engine::ProgramCaches::OfCurrentWorld())
//     caches->Get<NavMeshCache>().Find(...);
// A cache must give back exactly what the work would have made (compare the whole input, not a
// digest of it), so that sharing one changes no game. Main thread only, like the worlds that use it.
#include <map>
#include <memory>
#include <typeindex>

namespace engine {

class World;

class ProgramCaches {
 public:
  ProgramCaches();
  ~ProgramCaches();
  ProgramCaches(const ProgramCaches&) = delete;
  ProgramCaches& operator=(const ProgramCaches&) = delete;

  // `world` uses these caches from now on (for as long as both live).
  void ShareWith(World& world);
  // The caches lent to the current world, or null.
  static ProgramCaches* OfCurrentWorld();

  template <class C>
  C& Get() {
    auto it = caches_.find(std::type_index(typeid(C)));
    if (it == caches_.end()) it = caches_.emplace(std::type_index(typeid(C)), std::make_unique<Holder<C>>()).first;
    return static_cast<Holder<C>&>(*it->second).cache;
  }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class C>
  struct Holder : HolderBase {
    C cache;
  };
  std::map<std::type_index, std::unique_ptr<HolderBase>> caches_;  // looked up only, never walked
  // Set in the worlds this lends itself to; cleared there when this goes first.
  std::shared_ptr<ProgramCaches*> self_;
};

}  // namespace engine
