// Reading scenes and templates: every kind of value lands in its field, template instances are
// independent copies whose own references stay inside them, and nothing wakes half-built.
#include <gtest/gtest.h>

#include "IoFixture.h"
#include "IoTestComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "tests/support/ExpectNear.h"

using namespace engine;
using iotest::Gun;
using iotest::Hull;
using iotest::Journal;

namespace {
// Takes the folder, the world and the fleet files from the base and adds nothing but the suite
// name.
class Loader : public iotest::AssetsFolder {};

using test_support::ExpectNear;

// The path is relative to `go` and may span levels, as in "Turret/Muzzle". ASSERT can't be used in
// a function that returns a value, so a missing child is recorded and null returned; callers
// mostly use the result at once, so the path has to exist.
Transform* Child(GameObject* go, const char* path) {
  Transform* t = go->transform()->Find(path);
  EXPECT_NE(t, nullptr) << path;
  return t;
}
}  // namespace

TEST_F(Loader, EveryKindOfValueLandsInItsField) {
  WriteFleet();
  ASSERT_TRUE(Load("Fleet"));
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "Fleet");
  GameObject* level = GameObject::Find("Level");
  ASSERT_NE(level, nullptr);
  GameObject* spawn = Child(level, "Spawn")->gameObject();
  EXPECT_EQ(spawn->tag(), "Respawn");
  EXPECT_EQ(spawn->layer, 9);
  ExpectNear(spawn->transform()->localPosition(), {1, 2, 3});
  ExpectNear(spawn->transform()->localEulerAngles(), {0, 90, 0});
  ExpectNear(spawn->transform()->localScale(), {2, 2, 2});

  auto* hull = spawn->GetComponent<Hull>();
  ASSERT_NE(hull, nullptr);
  EXPECT_FALSE(hull->enabled());
  EXPECT_EQ(hull->label, "spawn");
  EXPECT_FLOAT_EQ(hull->maxHealth, 250.5f);
  EXPECT_EQ(hull->lives, 7);
  EXPECT_TRUE(hull->armoured);
  // The file gives the kind as the number 1, the value of Submarine.
  EXPECT_EQ(hull->kind, Hull::Kind::Submarine);
  ExpectNear(hull->offset, {0.5f, 0, -1});
  ExpectNear(hull->aim.eulerAngles(), {0, 0, 90});
  EXPECT_FLOAT_EQ(hull->tint.r, 1);
  // "#ff8000" has 0x80 for green, which is 128 of 255 or about 0.502; red is ff and so exactly 1.
  EXPECT_NEAR(hull->tint.g, 128 / 255.0f, 1e-6);
  // The file lists layer names, and each one becomes a bit in the mask.
  EXPECT_EQ(hull->hitMask.value, (1u << Layers::Body) | (1u << Layers::Water));
  EXPECT_EQ(hull->speeds, (std::vector<float>{1, 2.5f}));
  ASSERT_NE(hull->clip, nullptr);
  // The fixture's loader returns a clip without setting a name, so the name must have been filled
  // in by the asset lookup.
  EXPECT_EQ(hull->clip->name, "Boom");

  // References of every form: path, object + component, "[k]" among same-named siblings, lists,
  // inside structs, into a template instance, to an interface, to a template.
  GameObject* crate = Child(level, "Crate")->gameObject();
  EXPECT_FALSE(crate->activeSelf());
  ASSERT_EQ(hull->rewards.size(), 2u);
  EXPECT_EQ(hull->rewards[0].coins, 5);
  EXPECT_EQ(hull->rewards[0].marker.get(), crate);
  EXPECT_EQ(hull->rewards[1].id, "b");
  // A null in the file leaves the reference empty, while the struct around it is still read, as
  // its id shows.
  EXPECT_FALSE(hull->rewards[1].marker);
  GameObject* bravo = Child(level, "Bravo")->gameObject();
  GameObject* alpha = Child(level, "Alpha")->gameObject();
  EXPECT_EQ(hull->ally.get(), bravo->GetComponent<Hull>());
  ASSERT_NE(hull->target.get(), nullptr);
  // "Level/Boat[1]" counts from zero, so it means the second Boat, labelled boat1.
  EXPECT_EQ(hull->target->GetComponent<Hull>()->label, "boat1");
  EXPECT_EQ(hull->muzzle.get(), Child(alpha, "Turret/Muzzle"));
  ASSERT_EQ(hull->waypoints.size(), 2u);
  EXPECT_EQ(hull->waypoints[0].get(), spawn->transform());
  EXPECT_EQ(hull->waypoints[1].get(), alpha->transform());
  auto* gun = spawn->GetComponent<Gun>();
  EXPECT_EQ(gun->owner.get(), alpha->GetComponent<Hull>());
  ASSERT_NE(gun->victim.get(), nullptr);
  // The field is typed by the interface, which has no label, so the cast gets back to the hull
  // behind it.
  EXPECT_EQ(dynamic_cast<Hull*>(gun->victim.get())->label, "boat0");
  GameObject* shell = loader().Template("Shell");
  ASSERT_NE(shell, nullptr);
  // The reference is to the loader's own template object, not to a copy placed in the scene.
  EXPECT_EQ(gun->prefab.get(), shell);
  EXPECT_TRUE(shell->isTemplate());
  EXPECT_FALSE(shell->activeInHierarchy());
}

TEST_F(Loader, TemplateInstancesAreSeparateCopiesWithTheirOwnInnerReferences) {
  WriteFleet();
  ASSERT_TRUE(Load("Fleet"));
  GameObject* level = GameObject::Find("Level");
  // Flagship is built from the Ship template through a template of its own, so the same checks
  // also cover references carried through two levels.
  for (const char* name : {"Alpha", "Bravo", "Flagship"}) {
    SCOPED_TRACE(name);
    GameObject* ship = Child(level, name)->gameObject();
    auto* hull = ship->GetComponent<Hull>();
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(ship->tag(), "Enemy");
    EXPECT_EQ(ship->layer, Layers::Body);
    // Written in the template as "Ship/...": they point into this copy, whatever it is called.
    EXPECT_EQ(hull->ally.get(), hull);
    EXPECT_EQ(hull->muzzle.get(), Child(ship, "Turret/Muzzle"));
    ASSERT_EQ(hull->waypoints.size(), 2u);
    EXPECT_EQ(hull->waypoints[0].get(), Child(ship, "Bow"));
    EXPECT_EQ(hull->waypoints[1].get(), Child(ship, "Turret"));
    // The nested template's override, written in Ship.json, reaches this copy's hull.
    auto* gun = Child(ship, "Turret")->gameObject()->GetComponent<Gun>();
    ASSERT_NE(gun, nullptr);
    // The owner was written as "Ship" in Ship.json, outside the Cannon template, and must end at
    // the hull of this instance.
    EXPECT_EQ(gun->owner.get(), hull);
    EXPECT_EQ(gun->prefab.get(), loader().Template("Shell"));
    ExpectNear(Child(ship, "Turret/Muzzle")->localPosition(), {0, 0, 1.5f});
  }
  auto hullOf = [&](const char* name) { return Child(level, name)->gameObject()->GetComponent<Hull>(); };
  auto gunOf = [&](const char* name) { return Child(level, name)->transform()->Find("Turret")->gameObject()->GetComponent<Gun>(); };
  // Overrides change one instance only.
  EXPECT_FLOAT_EQ(gunOf("Alpha")->fireRate, 2);
  EXPECT_FLOAT_EQ(gunOf("Bravo")->fireRate, 5);
  // Alpha has no override for the target, so "Ship/Bow" from the template has become its own Bow.
  EXPECT_EQ(hullOf("Alpha")->target.get(), Child(level, "Alpha/Bow")->gameObject());
  EXPECT_EQ(hullOf("Bravo")->target.get(), Child(level, "Alpha")->gameObject()) << "override written in the scene";
  EXPECT_EQ(hullOf("Flagship")->label, "flagship");
  EXPECT_FLOAT_EQ(hullOf("Flagship")->maxHealth, 500);
  // 100 is the default in Hull. Flagship's 500 must not have reached the Ship template that Alpha
  // is also made from.
  EXPECT_FLOAT_EQ(hullOf("Alpha")->maxHealth, 100);
  ExpectNear(Child(level, "Alpha")->localPosition(), {10, 0, 0});

  // Every hull woke once, and each already had its references when it did.
  int awakes = 0;
  // Fleet has six hulls: Alpha, Bravo, Flagship, two Boats and Spawn. The journal must have as
  // many entries, so a hull that woke twice, or a template that woke, would show up in the count.
  for (Hull* h : level->GetComponentsInChildren<Hull>(true)) {
    // Compared with the present state instead of with true, because the Boats have no ally at all.
    EXPECT_EQ(h->allySetAtAwake, static_cast<bool>(h->ally)) << h->label;
    ++awakes;
  }
  EXPECT_EQ(static_cast<int>(Journal().size()), awakes) << "templates never wake";
  // Templates stay out of searches.
  EXPECT_EQ(GameObject::Find("Ship"), nullptr);
  EXPECT_EQ(GameObject::Find("Shell"), nullptr);
}

TEST_F(Loader, InstantiateOfALoadedTemplateIsAnIndependentCopy) {
  WriteFleet();
  GameObject* ship = loader().Template("Ship");
  ASSERT_NE(ship, nullptr);
  // The same pointer again means that the second call did not build another template.
  EXPECT_EQ(loader().Template("Ship"), ship) << "read once";
  EXPECT_EQ(loader().TemplateName(ship), "Ship");
  EXPECT_TRUE(Journal().empty());

  GameObject* copy = Instantiate(ship, Vector3{0, 0, 20}, Quaternion::identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_FALSE(copy->isTemplate());
  // One entry, from the copy's hull: neither reading the template nor copying it woke the
  // original. The label "ship" came along with the copied fields.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"ship.Awake"}));
  auto* hull = copy->GetComponent<Hull>();
  auto* original = ship->GetComponent<Hull>();
  // Were both pointers the same hull, the checks below would compare the template with itself.
  ASSERT_NE(hull, original);
  EXPECT_EQ(hull->ally.get(), hull);
  EXPECT_EQ(hull->muzzle.get(), copy->transform()->Find("Turret/Muzzle"));
  EXPECT_EQ(hull->waypoints[0].get(), copy->transform()->Find("Bow"));
  auto* gun = copy->transform()->Find("Turret")->gameObject()->GetComponent<Gun>();
  EXPECT_EQ(gun->owner.get(), hull);
  EXPECT_EQ(gun->prefab.get(), loader().Template("Shell")) << "a template reference stays on the template";
  // The ship stands at z 20 without rotation, the Turret adds 2 in y and the Muzzle 1.5 in z,
  // which gives (0, 2, 21.5).
  ExpectNear(copy->transform()->Find("Turret/Muzzle")->position(), {0, 2, 21.5f});

  // One plain number and one list are changed, so a copy that shared its list with the template
  // would be caught as well.
  hull->maxHealth = 1;
  hull->waypoints.clear();
  EXPECT_FLOAT_EQ(original->maxHealth, 100);
  EXPECT_EQ(original->waypoints.size(), 2u);
  EXPECT_EQ(original->muzzle.get(), ship->transform()->Find("Turret/Muzzle"));
  Destroy(copy);
  world.Step(1.0f / 60);
  // After the copy is destroyed and the world has stepped, the loader must still hand out the
  // same, inactive template.
  EXPECT_EQ(loader().Template("Ship"), ship);
  EXPECT_FALSE(ship->activeInHierarchy());
}

TEST_F(Loader, AMissingAssetIsReportedButTheSceneStillLoads) {
  Write("scenes/Quiet.json", R"({"objects": [
    {"name": "Ship", "components": [{"type": "Hull", "fields": {"clip": "Silence", "maxHealth": 5}}]}
  ]})");
  LogCapture capture;
  Log::SetQuiet(true);
  bool loaded = Load("Quiet");
  Log::SetQuiet(false);
  ASSERT_TRUE(loaded);
  // The message leads from the file through the object to the component and field, then names the
  // asset and the folder searched.
  EXPECT_TRUE(capture.Has("assets/scenes/Quiet.json: Ship: Hull.clip: TestClip \"Silence\" not found in " +
                          root.string()));
  EXPECT_EQ(capture.ErrorCount(), 1);
  auto* hull = GameObject::Find("Ship")->GetComponent<Hull>();
  EXPECT_EQ(hull->clip, nullptr);
  // maxHealth sits beside the bad clip in the same component, so one field that can't be filled
  // must not cost the others their values.
  EXPECT_FLOAT_EQ(hull->maxHealth, 5);
  // Load returned true for this very file, so the check is stricter than loading: a missing asset
  // is enough to fail it.
  EXPECT_FALSE(loader().CheckFile(root / "scenes/Quiet.json")) << "the check counts it";
}
