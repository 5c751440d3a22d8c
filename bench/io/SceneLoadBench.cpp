// Loading a scene of 5 000 objects from its file: the whole load (read, parse, check, create,
// wake) and its parts, on one core. The goal for the whole load is under 50 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/JsonTree.h"
#include "engine/io/SceneDump.h"
#include "engine/io/SceneLoader.h"

namespace {

// Times the stages of getting a large scene from disk into a world and back to text. A generated
// fleet and its boat template are written once to a temporary folder, which becomes the asset root
// and is shared by the benchmarks. The load benchmark goes through SceneManager and SceneLoader,
// the others isolate checking, parsing and dumping. Reflected behaviours supply the fields the
// loader must fill, so their registered names have to match the keys in the generated JSON.
struct Loot {
  int coins = 0;
  std::string id;
  static void Reflect(engine::Reflector<Loot>& r) { r.Field("coins", &Loot::coins).Field("id", &Loot::id); }
};

// Mixes text, numbers, a flag, a vector, a list of numbers and a list of structs, so a load
// exercises each of these conversions. A boat's template sets only the label; its other fields
// keep these defaults unless the scene overrides them.
class BenchHull : public engine::Behaviour {
  NAVAL_COMPONENT(BenchHull, engine::Behaviour)

 public:
  std::string label;
  float maxHealth = 100;
  int lives = 1;
  bool armoured = false;
  engine::Vector3 offset;
  std::vector<float> speeds;
  std::vector<Loot> loot;
};

// Holds the three kinds of reference: to a component, to a transform and to a template. The scene
// text names the first two by object path, so they depend on the names FleetText generates.
class BenchGun : public engine::Behaviour {
  NAVAL_COMPONENT(BenchGun, engine::Behaviour)

 public:
  float fireRate = 1;
  engine::Ref<BenchHull> owner;
  engine::Ref<engine::Transform> muzzle;
  engine::Ref<engine::GameObject> prefab;
};

}  // namespace

NAVAL_REFLECT(BenchHull) {
  r.Field("label", &BenchHull::label)
      .Field("maxHealth", &BenchHull::maxHealth)
      .Field("lives", &BenchHull::lives)
      .Field("armoured", &BenchHull::armoured)
      .Field("offset", &BenchHull::offset)
      .Field("speeds", &BenchHull::speeds)
      .Field("loot", &BenchHull::loot);
}
NAVAL_REFLECT(BenchGun) {
  r.Field("fireRate", &BenchGun::fireRate)
      .Field("owner", &BenchGun::owner)
      .Field("muzzle", &BenchGun::muzzle)
      .Field("prefab", &BenchGun::prefab);
}

namespace {

// 100 squadrons, each a root with 39 ships and 5 two-object boats from a template: 5 000 objects,
// 9 900 components, 3 references per gun.
std::string FleetText() {
  std::string s = R"({"objects": [)";
  for (int g = 0; g < 100; ++g) {
    const std::string group = "Squadron" + std::to_string(g);
    // The separator goes before every squadron but the first, which leaves no trailing comma to
    // make the JSON invalid.
    s += (g ? ",\n" : "\n") + std::string(R"({"name": ")") + group + R"(", "layer": "Body", "children": [)";
    for (int i = 0; i < 39; ++i) {
      const std::string ship = "Ship" + std::to_string(i);
      // Position and rotation vary with the index: ship 2 gets x = 7 and a turn of 14. Its gun is
      // owned by the hull on the same ship, under a path such as Squadron0/Ship2, while the muzzle
      // points at the squadron root.
      s += (i ? "," : "") + std::string(R"({"name": ")") + ship + R"(", "tag": "Enemy",
        "transform": {"position": [)" + std::to_string(i * 3.5) + R"(, 0, 12.25], "rotation": [0, )" + std::to_string(i * 7) + R"(, 0]},
        "components": [
          {"type": "BenchHull", "fields": {"label": ")" + ship + R"(", "maxHealth": 150.5, "lives": 2, "armoured": true,
            "offset": [0, 1.5, -2], "speeds": [4, 8, 12.5], "loot": [{"coins": 50, "id": "gold"}]}},
          {"type": "BenchGun", "fields": {"fireRate": 1.5, "owner": ")" + group + "/" + ship + R"(",
            "muzzle": ")" + group + R"(", "prefab": {"template": "Boat"}}}]})";
    }
    // The comma can lead unconditionally because 39 ships always come before the boats. Each boat
    // brings two objects, so a squadron holds 1 + 39 + 5 * 2 = 50.
    for (int b = 0; b < 5; ++b)
      s += R"(, {"template": "Boat", "name": "Boat)" + std::to_string(b) + R"(", "overrides": {"": {"BenchHull": {"lives": 3}}}})";
    s += "]}";
  }
  return s + "\n]}\n";
}

class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "naval_io_bench_XXXXXX").string();
    // mkdtemp rewrites the X's in place, hence the mutable buffer; the finished name is read back
    // from it afterwards. Without a folder nothing here can run, so failure aborts.
    if (!mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "prefabs");
    Write("prefabs/Boat.json", R"({"objects": [{"name": "Boat",
      "components": [{"type": "BenchHull", "fields": {"label": "boat"}}, {"type": "BenchGun", "fields": {"owner": "Boat", "muzzle": "Boat/Bow"}}],
      "children": [{"name": "Bow", "transform": {"position": [0, 0, 3]}}]}]})");
    text_ = FleetText();
    Write("scenes/Fleet.json", text_);
    // Set last, once both files are in place under the new root.
    engine::Assets::SetRoot(root_);
  }
  ~Folder() { std::filesystem::remove_all(root_); }
  const std::string& text() const { return text_; }
  std::filesystem::path scene() const { return root_ / "scenes/Fleet.json"; }

 private:
  // The temporary stream closes at the end of the statement, so the text is flushed before a
  // benchmark reads the file.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }
  std::filesystem::path root_;
  std::string text_;
};

// Built on the first call and destroyed at program exit, which is when the folder is deleted.
Folder& Files() {
  static Folder folder;
  return folder;
}

void RegisterFleet() {
  // The loader is looked up when the scene loads, not when it is registered, so one registration
  // serves whichever world is current at that moment.
  engine::SceneManager::Register("Fleet", 4, [](engine::Scene& scene) {
    return engine::World::Current().GetSystem<engine::SceneLoader>().LoadScene("Fleet", scene);
  });
}

size_t CountObjects(const engine::Scene& scene) {
  size_t n = 0;
  // A std::function held by name lets the lambda call itself; it captures by reference so that the
  // recursion sees both itself and the shared count.
  std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
    ++n;
    for (engine::Transform* c : t->children()) walk(c);
  };
  for (engine::GameObject* r : scene.rootObjects()) walk(r->transform());
  return n;
}

// The whole load as the game does it, into a fresh world each time.
void BM_LoadScene5000(benchmark::State& state) {
  Files();
  RegisterFleet();
  size_t objects = 0;
  for (auto _ : state) {
    // Building the world, counting its objects and tearing it down all happen with the clock
    // stopped, leaving only LoadSceneNow in the figure.
    state.PauseTiming();
    auto world = std::make_unique<engine::World>();
    state.ResumeTiming();
    if (!world->LoadSceneNow("Fleet")) state.SkipWithError("the scene did not load");
    state.PauseTiming();
    // Must come before the reset, since the scene goes away with its world. The counter should
    // read 5000, which shows that the whole fleet was loaded.
    objects = CountObjects(*world->activeScene());
    world.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
  // Counts the scene text only; the small boat template is left out of the throughput.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Files().text().size()));
}
BENCHMARK(BM_LoadScene5000)->Unit(benchmark::kMillisecond);

// Reading and checking only: what --check-assets spends per file.
void BM_CheckScene5000(benchmark::State& state) {
  // Creates the files before timing begins, so writing them is not charged to the check.
  Files();
  engine::World world;
  auto& loader = world.GetSystem<engine::SceneLoader>();
  for (auto _ : state)
    if (!loader.CheckFile(Files().scene())) state.SkipWithError("the scene has problems");
}
BENCHMARK(BM_CheckScene5000)->Unit(benchmark::kMillisecond);

// The JSON reading alone, with nlohmann's parser beside it for scale.
void BM_ParseTree5000(benchmark::State& state) {
  std::string error;
  for (auto _ : state) {
    // A new tree per iteration means that its construction and destruction are timed along with
    // the parse, as they are for the nlohmann document below.
    engine::JsonTree tree;
    if (!tree.Parse(Files().text(), error)) state.SkipWithError("not JSON");
    benchmark::DoNotOptimize(tree);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Files().text().size()));
}
BENCHMARK(BM_ParseTree5000)->Unit(benchmark::kMillisecond);

void BM_ParseNlohmann5000(benchmark::State& state) {
  // This parser throws on malformed text, so no result needs checking here.
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(Files().text()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Files().text().size()));
}
BENCHMARK(BM_ParseNlohmann5000)->Unit(benchmark::kMillisecond);

// Writing the loaded scene back as text.
void BM_DumpScene5000(benchmark::State& state) {
  Files();
  RegisterFleet();
  engine::World world;
  // Loaded once ahead of the loop; the iterations then dump the same unchanged scene.
  if (!world.LoadSceneNow("Fleet")) state.SkipWithError("the scene did not load");
  for (auto _ : state) benchmark::DoNotOptimize(engine::DumpSceneText(*world.activeScene()));
}
BENCHMARK(BM_DumpScene5000)->Unit(benchmark::kMillisecond);

}  // namespace
