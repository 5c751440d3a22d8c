// Transforms, copies, search and tags.
#include <gtest/gtest.h>

#include "TestBehaviours.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/Tags.h"
#include "engine/core/World.h"
#include "tests/support/ExpectNear.h"

using namespace engine;
using test::Recorder;

namespace {
using test_support::ExpectNear;
}  // namespace

// Small scenes of named objects are built in a new world for each test, and the results of moving,
// copying, searching and calling by name are compared with hand-worked values or with the very
// pointers that went in. Recorder serves as the component with fields, references and callable
// methods, and its journal is shared between tests, so it is cleared before it is read. Where a
// mistake is made on purpose, the log is captured and kept quiet for that part only.
TEST(Transforms, WorldAndLocalBothWays) {
  World world;
  Transform* parent = GameObject::Create("p")->transform();
  Transform* child = GameObject::Create("c")->transform();
  parent->SetLocalPosition({10, 0, 0});
  parent->SetEulerAngles({0, 90, 0});
  parent->SetLocalScale({2, 2, 2});
  child->SetParent(parent, false);
  child->SetLocalPosition({0, 0, 1});
  // +z of a parent turned 90 degrees about y is world +x; scale doubles the offset.
  ExpectNear(child->position(), {12, 0, 0});
  ExpectNear(child->forward(), {1, 0, 0});
  // Undoes position, turn and scale: (12, 0, 0) less (10, 0, 0) is 2 along x, which is 2 along the
  // parent's z, and halving it gives 1.
  ExpectNear(parent->InverseTransformPoint(child->position()), {0, 0, 1});
  // Directions are only turned, so the parent's scale of 2 leaves the length at 1.
  ExpectNear(parent->TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(parent->InverseTransformDirection({1, 0, 0}), {0, 0, 1});

  child->SetParent(nullptr, true);  // keeps the world pose
  ExpectNear(child->position(), {12, 0, 0});
  // The doubling came from the parent; once detached, the child must carry it itself to keep its
  // size in the world.
  ExpectNear(child->localScale(), {2, 2, 2});
  child->SetParent(parent, false);  // keeps the local values
  // The numbers stay but the place changes: 12 along the parent's x, doubled and turned 90
  // degrees, is now (10, 0, -24) in the world.
  ExpectNear(child->localPosition(), {12, 0, 0});

  Transform* looker = GameObject::Create("l")->transform();
  looker->LookAt(Vector3{0, 0, -5});
  ExpectNear(looker->forward(), {0, 0, -1});
  // The same quarter turn that takes +z to +x takes -z to -x.
  looker->Rotate({0, 90, 0});
  ExpectNear(looker->forward(), {-1, 0, 0});
}

TEST(Transforms, ChildrenKeepOrderAndPathsFind) {
  World world;
  Transform* root = GameObject::Create("root")->transform();
  // Children are numbered in the order they are attached, so a, b and c get 0, 1 and 2.
  for (const char* n : {"a", "b", "c"}) GameObject::Create(n)->transform()->SetParent(root);
  GameObject::Create("deep")->transform()->SetParent(root->GetChild(1));
  EXPECT_EQ(root->GetChild(0)->name(), "a");
  EXPECT_EQ(root->GetChild(2)->name(), "c");
  EXPECT_EQ(root->Find("b/deep")->name(), "deep");
  // Transform::Find takes a path below itself, while GameObject::Find takes one that starts with
  // the top object.
  EXPECT_EQ(GameObject::Find("root/b/deep"), root->Find("b/deep")->gameObject());
  // Moving c to the front shifts a and b back by one.
  root->GetChild(2)->SetSiblingIndex(0);
  EXPECT_EQ(root->GetChild(0)->name(), "c");
}

TEST(Instantiate, DeepCopyRepointsInnerReferencesAndKeepsOuterOnes) {
  World world;
  GameObject* outside = GameObject::Create("outside");
  GameObject* tmpl = GameObject::Create("Ship");
  GameObject* turret = GameObject::Create("Turret");
  turret->transform()->SetParent(tmpl->transform());
  turret->transform()->SetLocalPosition({0, 2, 0});
  Recorder* hull = tmpl->AddComponent<Recorder>();
  Recorder* gun = turret->AddComponent<Recorder>();
  hull->label = "hull";
  // The three kinds of reference to tell apart: peer points inside the template, other points
  // outside it, and points holds one of each to show that lists are handled entry by entry.
  hull->peer = gun;
  hull->other = outside;
  hull->points = {turret->transform(), outside->transform()};
  tmpl->SetActive(false);  // templates may be inactive

  // The pose applies to the root only. The turret keeps its local offset, so it lands at (5, 0, 0)
  // + (0, 2, 0).
  GameObject* copy = Instantiate(tmpl, Vector3{5, 0, 0}, Quaternion::identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Ship(Clone)");
  EXPECT_FALSE(copy->activeSelf());
  auto* copyHull = copy->GetComponent<Recorder>();
  auto* copyGun = copy->GetComponentInChildren<Recorder>(true);
  ASSERT_NE(copyHull, hull);
  // Taken through the child transform, because GetComponentInChildren begins with the object
  // itself and would give the hull's Recorder.
  copyGun = copy->transform()->GetChild(0)->gameObject()->GetComponent<Recorder>();
  EXPECT_EQ(copyHull->label, "hull");
  EXPECT_EQ(copyHull->peer.get(), copyGun) << "inner reference points into the copy";
  EXPECT_EQ(copyHull->other.get(), outside) << "outer reference is kept";
  EXPECT_EQ(copyHull->points[0].get(), copyGun->transform());
  EXPECT_EQ(copyHull->points[1].get(), outside->transform());
  ExpectNear(copyGun->transform()->position(), {5, 2, 0});

  test::Journal().clear();
  copy->SetActive(true);
  // The copy was inactive, so its Awake waited until now, when the label had already been copied;
  // otherwise the line would carry the default label. The parent wakes before the child.
  EXPECT_EQ(test::Journal().front(), "hull.Awake");
  // The copy is independent.
  copyHull->label = "changed";
  EXPECT_EQ(hull->label, "hull");
}

TEST(Search, FindsByTypeNameAndTagSkippingInactiveUnlessAsked) {
  World world;
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  b->transform()->SetParent(a->transform());
  auto* rb = b->AddComponent<Recorder>();
  GameObject* c = GameObject::Create("C");
  auto* rc = c->AddComponent<Recorder>();
  c->SetTag("Enemy");
  // The search walks the tree, A, then its child B, then C, so rb comes before rc.
  EXPECT_EQ(FindObjectOfType<Recorder>(), rb) << "hierarchy order";
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 2u);
  a->SetActive(false);
  // B is still active itself but sits under an inactive parent, which is enough to leave it out.
  EXPECT_EQ(FindObjectOfType<Recorder>(), rc);
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(GameObject::Find("B"), nullptr);
  EXPECT_EQ(a->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(a->GetComponentInChildren<Recorder>(true), rb);
  EXPECT_EQ(b->GetComponentInParent<Recorder>(true), rb);
  EXPECT_EQ(GameObject::FindWithTag("Enemy"), c);

  LogCapture capture;
  Log::SetQuiet(true);
  c->SetTag("NoSuchTag");
  EXPECT_TRUE(capture.Has("Tag: NoSuchTag is not defined."));
  // An undefined tag is reported and the old one stays.
  EXPECT_EQ(c->tag(), "Enemy");
  Log::SetQuiet(false);
}

TEST(Search, FindsByBaseInterfaceAndUndeclaredSubclass) {
  World world;
  GameObject* ship = GameObject::Create("Ship");
  auto* hull = ship->AddComponent<test::Hull>();
  GameObject* gun = GameObject::Create("Gun");
  gun->transform()->SetParent(ship->transform());
  // This overload takes ownership of a finished component and returns a more general pointer; the
  // cast back holds because the object was made as a Turret on this line.
  auto* turret = static_cast<test::Turret*>(gun->AddComponent(std::make_unique<test::Turret>()));
  GameObject* plain = GameObject::Create("Plain");
  auto* recorder = plain->AddComponent<Recorder>();

  EXPECT_EQ(ship->GetComponent<Behaviour>(), hull) << "by a base";
  EXPECT_EQ(ship->GetComponent<test::Damageable>(), hull) << "by an interface";
  EXPECT_EQ(ship->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(plain->GetComponent<test::Hull>(), nullptr);
  EXPECT_EQ(gun->GetComponent<Recorder>(), turret) << "an undeclared subclass is still its base";
  EXPECT_EQ(gun->GetComponent<test::Turret>(), turret);
  EXPECT_EQ(plain->GetComponent<test::Turret>(), nullptr) << "a base is not its undeclared subclass";
  EXPECT_EQ(FindObjectsOfType<test::Turret>(), std::vector<test::Turret*>{turret});
  // Gun sits under Ship, which was created before Plain, so turret comes first although both
  // match.
  EXPECT_EQ(FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{turret, recorder}));
  EXPECT_EQ(ship->GetComponentInChildren<test::Damageable>(), hull);
  EXPECT_EQ(gun->GetComponentInParent<test::Hull>(), hull);
}

TEST(Layers, NamesAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
  EXPECT_EQ(LayerMask::NameToLayer("Body"), Layers::Body);
  // An unknown name gives -1, which is no valid layer, so callers have to check before using it as
  // an index.
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  LayerMask m = LayerMask::GetMask({"Water", "Body"});
  // Contains takes a layer index and not a mask.
  EXPECT_TRUE(m.Contains(4));
  EXPECT_TRUE(m.Contains(Layers::Body));
  EXPECT_FALSE(m.Contains(0));
}

TEST(Methods, CalledByNameWithArguments) {
  World world;
  auto* r = GameObject::Create("x")->AddComponent<Recorder>();
  EXPECT_TRUE(r->CallMethod("PingWith", 7));
  EXPECT_EQ(r->lastArg, 7);
  LogCapture capture;
  Log::SetQuiet(true);
  // The argument's type has to match the method's parameter. A string for a number is refused with
  // one logged error, and so is an unknown name, which makes the two errors below.
  EXPECT_FALSE(r->CallMethod("PingWith", std::string("seven")));
  EXPECT_FALSE(r->CallMethod("Missing"));
  EXPECT_EQ(capture.ErrorCount(), 2);
  Log::SetQuiet(false);
  EXPECT_TRUE(r->gameObject()->SendMessage("Ping"));
  // PingWith(7) and Ping count; the refused calls never reached a method.
  EXPECT_EQ(r->calls, 2);
}
