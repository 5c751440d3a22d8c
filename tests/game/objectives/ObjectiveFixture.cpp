#include "ObjectiveFixture.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"

using namespace engine;

namespace objective_test {

void ObjectiveLevel::SetUp() {
  // The fixture's fresh world is a fresh launch: the scene uses its own start values (mode 1,
  // level 1, easy).
  PlayerPrefs::SetLocation(std::string(PlayerPrefsStore::kInMemory));
}

void ObjectiveLevel::Begin(int objectives) {
  // Asleep while its record and panels are filled in, as the scene reader builds it.
  GameObject* go = GameObject::Create("LevelManager");
  go->SetActive(false);
  level = go->AddComponent<LevelManager>();
  Level_Data record;
  record.Objective = objectives;
  record.LevelObject = GameObject::Create("Level1");
  level->LevelsMode1 = {record};
  for (auto* panel : {&level->Game_Elements.LevelComplete, &level->Game_Elements.LevelFailed,
                      &level->Game_Elements.Instruction_Panel}) {
    GameObject* p = GameObject::Create("Panel");
    p->SetActive(false);
    *panel = p;
  }
  go->SetActive(true);
  Frames(1);  // Start: the instruction freezes the level
  level->HideInstruction();
}

GameObject* ObjectiveLevel::Vessel(const std::string& tag, Vector3 at) {
  GameObject* v = GameObject::Create(tag + "Vessel");
  v->SetTag(tag);
  v->transform()->SetPosition(at);
  auto* body = v->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  v->AddComponent<SphereCollider>()->SetRadius(1);
  return v;
}

GameObject* ObjectiveLevel::MakeZone(const std::string& name, Vector3 at) {
  GameObject* z = GameObject::Create(name);
  z->transform()->SetPosition(at);
  auto* box = z->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(Vector3(4, 4, 4));
  return z;
}

void ObjectiveLevel::SailTo(GameObject* vessel, Vector3 to, int frames) {
  const Vector3 from = vessel->transform()->position();
  for (int i = 1; i <= frames; ++i) {
    vessel->transform()->SetPosition(Vector3::LerpUnclamped(from, to, static_cast<float>(i) / frames));
    Frames(1);
  }
}

}  // namespace objective_test
