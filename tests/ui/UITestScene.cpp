/*
 * Builds the small scenes the UI tests run in and registers LevelMenu's methods by name. Authored
 * button and slider calls find their method through that registration, so a new recording method
 * must be added there as well as to the class.
 */
#include "UITestScene.h"

#include <sstream>

#include "engine/core/ReflectionImpl.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace test {

NAVAL_REFLECT(LevelMenu) {
  r.Method("Retry", &LevelMenu::Retry)
      .Method("SelectLevel", &LevelMenu::SelectLevel)
      .Method("SetName", &LevelMenu::SetName)
      .Method("SetVolume", &LevelMenu::SetVolume)
      .Method("SetMusic", &LevelMenu::SetMusic);
}

void LevelMenu::SetVolume(float v) {
  std::ostringstream s;
  // A stream writes 0.5 as "0.5", where std::to_string would give "0.500000" and break the
  // expected texts.
  s << "SetVolume(" << v << ")";
  calls.push_back(s.str());
}

// in is built from world, so world must stay declared before it in the class.
Hud::Hud() : in(world) { Screen::SetSize(800, 600); }
Hud::~Hud() = default;

GameObject* Hud::MakeCanvas(const std::string& name, int sortingOrder) {
  GameObject* go = GameObject::Create(name);
  auto* c = go->AddComponent<Canvas>();
  c->referenceResolution = {800, 600};
  c->sortingOrder = sortingOrder;
  return go;
}

GameObject* Hud::MakeBox(GameObject* parent, const std::string& name, Vector2 center, Vector2 size) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  go->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, center, size);
  return go;
}

Component* AddImage(GameObject* go) { return go->AddComponent<Image>(); }

// Screen positions in these tests: the canvas centre is (400, 300).
void Hud::Tap(Vector2 down, Vector2 up) {
  int f = in.TouchBegin(down);
  Step();
  in.TouchMove(f, up);
  in.TouchEnd(f);
  Step();
}

}  // namespace test
