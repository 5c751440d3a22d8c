// Dumps: a live scene written back in the file format reads in as the same objects, fields and
// references, whether the scene came from a file or was built in code.
#include <gtest/gtest.h>

#include <cmath>

#include "IoFixture.h"
#include "IoTestComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/JsonText.h"
#include "engine/io/SceneDump.h"

using namespace engine;
using iotest::Gun;
using iotest::Hull;
using nlohmann::json;

namespace {
class RoundTrip : public iotest::AssetsFolder {};

// Equal up to float noise (a rotation read back is normalised again); the first difference found.
std::string Difference(const json& a, const json& b, const std::string& at = "") {
  // Comes before the type check because the JSON library gives integers and floats different
  // types: 90 and 90.0 differ in type() but are the same number here. The slack is 1e-5 up to a
  // magnitude of 1 and grows with a beyond that, so 1000 may be off by 0.01.
  if (a.is_number() && b.is_number()) {
    double x = a.get<double>(), y = b.get<double>();
    return std::fabs(x - y) <= 1e-5 * std::max(1.0, std::fabs(x)) ? "" : at + ": " + a.dump() + " vs " + b.dump();
  }
  // Equal sizes keep b[i] in range below. They also complete the object loop, which visits the
  // keys of a alone: with equal counts, an extra key in b means that one of a's is missing there.
  if (a.type() != b.type() || a.size() != b.size()) return at + ": " + a.dump() + " vs " + b.dump();
  if (a.is_array()) {
    for (size_t i = 0; i < a.size(); ++i)
      if (auto d = Difference(a[i], b[i], at + "[" + std::to_string(i) + "]"); !d.empty()) return d;
    return "";
  }
  if (a.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it) {
      // Asked first because operator[] on a const json must not be given an absent key. The path
      // grows on the way down, as in ".objects[0].children[2].name".
      if (!b.contains(it.key())) return at + "." + it.key() + ": missing";
      if (auto d = Difference(it.value(), b[it.key()], at + "." + it.key()); !d.empty()) return d;
    }
    return "";
  }
  return a == b ? "" : at + ": " + a.dump() + " vs " + b.dump();
}

const json& ObjectNamed(const json& list, const std::string& name) {
  for (const json& o : list)
    if (o["name"] == name) return o;
  // Static because it is returned by reference and must outlive the call. ADD_FAILURE doesn't
  // return, and reading a key from this null value then throws, which ends the test.
  static const json none;
  ADD_FAILURE() << "no " << name;
  return none;
}
}  // namespace

TEST_F(RoundTrip, LoadDumpLoadGivesTheSameObjectsFieldsAndReferences) {
  WriteFleet();
  ASSERT_TRUE(Load("Fleet"));
  // A plain value with no ties to live objects, so it can still be compared after the next load
  // has replaced the scene.
  const json first = DumpScene(*SceneManager::GetActiveScene());

  // References come out in the authored forms.
  const json& level = ObjectNamed(first["objects"], "Level");
  const json& spawn = ObjectNamed(level["children"], "Spawn");
  const json& hull = spawn["components"][0];
  EXPECT_EQ(hull["type"], "Hull");
  EXPECT_EQ(hull["enabled"], false);
  EXPECT_EQ(hull["fields"]["target"], "Level/Boat[1]");
  // A list of pairs makes a JSON object, while two plain strings, as for hitMask below, make an
  // array. The parentheses keep the macro from splitting the braces at their commas.
  EXPECT_EQ(hull["fields"]["ally"], (json{{"object", "Level/Bravo"}, {"component", "Hull"}}));
  EXPECT_EQ(hull["fields"]["muzzle"], "Level/Alpha/Turret/Muzzle");
  EXPECT_EQ(hull["fields"]["rewards"][0]["marker"], "Level/Crate");
  EXPECT_EQ(hull["fields"]["clip"], "Boom");
  EXPECT_EQ(hull["fields"]["hitMask"], (json{"Water", "Body"}));
  EXPECT_EQ(spawn["components"][1]["fields"]["prefab"], (json{{"template", "Shell"}}));
  EXPECT_EQ(spawn["components"][1]["fields"]["victim"], (json{{"object", "Level/Boat[0]"}, {"component", "Hull"}}));
  EXPECT_EQ(spawn["layer"], "Obstical");
  EXPECT_EQ(spawn["transform"]["rotation"], (json{0, 90, 0}));

  // Another file name lets the check on the scene's name tell this load from the first.
  Write("scenes/Dumped.json", FormatJson(first));
  ASSERT_TRUE(Load("Dumped"));
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "Dumped");
  const json second = DumpScene(*SceneManager::GetActiveScene());
  EXPECT_EQ(Difference(first, second), "");

  // And the references of the read dump point at the matching objects of the new scene.
  GameObject* lv = GameObject::Find("Level");
  ASSERT_NE(lv, nullptr);
  auto* spawnHull = lv->transform()->Find("Spawn")->gameObject()->GetComponent<Hull>();
  // Two matching dumps could share the same wrong path; the label shows which of the two boats the
  // pointer really reaches.
  EXPECT_EQ(spawnHull->target->GetComponent<Hull>()->label, "boat1");
  EXPECT_EQ(spawnHull->ally.get(), lv->transform()->Find("Bravo")->gameObject()->GetComponent<Hull>());
  EXPECT_EQ(spawnHull->muzzle.get(), lv->transform()->Find("Alpha/Turret/Muzzle"));
  auto* alphaGun = lv->transform()->Find("Alpha/Turret")->gameObject()->GetComponent<Gun>();
  EXPECT_EQ(alphaGun->owner.get(), lv->transform()->Find("Alpha")->gameObject()->GetComponent<Hull>());
  EXPECT_EQ(alphaGun->prefab.get(), loader().Template("Shell"));
}

// Twelve clones of one name: paths tell them apart by position ("Shell(Clone)[10]").
TEST_F(RoundTrip, ASceneBuiltInCodeComesBackWithClonesTellingApart) {
  Write("prefabs/Shell.json", R"({"objects": [{"name": "Shell", "components": [{"type": "Hull"}]}]})");
  SceneManager::Register("Built", -1, [this](Scene&) {
    GameObject* fleet = GameObject::Create("Fleet");
    GameObject* shell = loader().Template("Shell");
    std::vector<GameObject*> shells;
    // Twelve clones are enough for an index of two digits. The index in a path is the position
    // among the siblings of that name, counted from 0, so shells[10] is written as [10].
    for (int i = 0; i < 12; ++i) {
      GameObject* s = Instantiate(shell, fleet->transform());
      s->GetComponent<Hull>()->label = "shell" + std::to_string(i);
      shells.push_back(s);
    }
    auto* gun = fleet->AddComponent<Gun>();
    gun->prefab = shell;
    gun->victim = shells[10]->GetComponent<Hull>();
    gun->fireRate = 0.1f;
    shells[2]->GetComponent<Hull>()->ally = shells[0]->GetComponent<Hull>();
    shells[2]->GetComponent<Hull>()->waypoints = {shells[1]->transform(), fleet->transform()};
    // 0.1f and 1e-3f have no exact binary form; widened to double, 0.1f is about 0.10000000149.
    // The text checks below expect the short decimals, not the widened values.
    shells[2]->transform()->SetLocalPosition({0.1f, -2, 1e-3f});
    return true;
  });
  ASSERT_TRUE(world.LoadSceneNow("Built"));
  const json first = DumpScene(*SceneManager::GetActiveScene());
  const std::string text = FormatJson(first);
  EXPECT_NE(text.find(R"("object": "Fleet/Shell(Clone)[10]")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("position": [0.1, -2, 0.001])"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("fireRate": 0.1)"), std::string::npos) << text;

  Write("scenes/Built.json", text);
  // Drops the code-built "Built", so the next load of that name has to come from the file just
  // written.
  SceneManager::ClearRegistry();
  ASSERT_TRUE(Load("Built"));
  EXPECT_EQ(Difference(first, DumpScene(*SceneManager::GetActiveScene())), "");
  GameObject* fleet = GameObject::Find("Fleet");
  auto* gun = fleet->GetComponent<Gun>();
  // victim is held as an interface, so the cast to Hull is needed to read the label.
  EXPECT_EQ(dynamic_cast<Hull*>(gun->victim.get())->label, "shell10");
  EXPECT_EQ(gun->prefab.get(), loader().Template("Shell"));
  auto* third = fleet->transform()->GetChild(2)->gameObject()->GetComponent<Hull>();
  EXPECT_EQ(third->ally->label, "shell0");
  EXPECT_EQ(third->waypoints[0].get(), fleet->transform()->GetChild(1));
  EXPECT_EQ(third->waypoints[1].get(), fleet->transform());
}

TEST_F(RoundTrip, AReferenceOutsideTheDumpIsWrittenAsNullWithAWarning) {
  WriteFleet();
  ASSERT_TRUE(Load("Fleet"));
  GameObject* bravo = GameObject::Find("Level/Bravo");
  ASSERT_NE(bravo, nullptr);
  LogCapture capture;
  Log::SetQuiet(true);
  // Bravo is a child of Level in the scene but becomes a root here. Quiet mode covers this call
  // alone, and the capture still gets the warning.
  json dump = DumpObjects({bravo});
  Log::SetQuiet(false);
  const json& hull = dump["objects"][0]["components"][0]["fields"];
  EXPECT_TRUE(hull["target"].is_null()) << "Level/Alpha is not in the dump";
  EXPECT_EQ(hull["muzzle"], "Bravo/Turret/Muzzle") << "paths start at the dumped roots";
  EXPECT_TRUE(capture.Has("dump: Bravo: Hull.target: refers to an object outside the dump; written as null"));
}
