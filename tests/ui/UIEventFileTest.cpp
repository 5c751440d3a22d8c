// The authored form of button and slider calls, as scene files write them, and their copying with
// Instantiate (calls into the copied tree follow the copy).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>

#include "UITestScene.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Lifetime.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

using namespace engine;
using test::LevelMenu;
using Calls = std::vector<std::string>;

namespace {

// Resolves references by object path (and component type) once everything is read, as the scene
// reader does, and records errors with their field path.
class StubContext : public LoadContext {
 public:
  std::vector<std::string> errors;
  // Joins the open fields with dots, except before an index in brackets: onClick, [1] and colour
  // give "onClick[1].colour".
  void Error(const std::string& message) override {
    std::string p;
    for (const std::string& f : path_) p += (p.empty() || f[0] == '[' ? "" : ".") + f;
    errors.push_back(p + ": " + message);
  }
  // Each push needs its pop, or later errors are reported under the wrong field. The name is
  // copied, so the caller's text need not outlive the call.
  void PushField(std::string_view name) override { path_.emplace_back(name); }
  void PopField() override { path_.pop_back(); }
  void DeferRef(const nlohmann::json& v, std::string, std::function<bool(Object*)> assign) override {
    // Only records the work. The JSON value and the setter are copied because LoadField parses
    // into a temporary that is gone before Resolve runs.
    deferred_.push_back([v, assign] {
      // A reference is either a plain object path or an object with "object" and, optionally,
      // "component".
      const bool named = v.is_object();
      GameObject* go = GameObject::Find(named ? v["object"].get<std::string>() : v.get<std::string>());
      // Without a component the reference is the game object itself; when the path finds nothing,
      // assign receives null.
      Object* o = go;
      if (go && named && v.contains("component"))
        o = go->GetComponent(*TypeRegistry::Find(v["component"].get<std::string>()));
      assign(o);
    });
  }
  std::shared_ptr<Asset> LoadAsset(std::string_view, const std::string&) override { return nullptr; }
  // Call this after the last LoadField, once all the objects exist. The list is not emptied, so a
  // second call would assign everything again.
  void Resolve() {
    for (auto& d : deferred_) d();
  }

 private:
  std::vector<std::string> path_;
  std::vector<std::function<void()>> deferred_;
};

// Loads one field through its reflected loader, with the field name on the path so that errors
// carry it. A failed ASSERT_NE leaves only this helper; the calling test goes on.
void LoadField(Component* c, const char* field, const char* json, StubContext& ctx) {
  const FieldInfo* f = c->type().FindField(field);
  ASSERT_NE(f, nullptr);
  ctx.PushField(field);
  f->load(c->type().cast(c), nlohmann::json::parse(json), ctx);
  ctx.PopField();
}

}  // namespace

TEST(UIEventFile, AuthoredCallsReachTheirTargetsWithTheirArguments) {
  test::Hud hud;
  auto* menu = GameObject::Create("Menu")->AddComponent<LevelMenu>();
  GameObject* canvas = hud.MakeCanvas();
  auto* button = hud.MakeControl<Button>(canvas, "Play", {0, 0}, {100, 40});
  auto* slider = hud.MakeControl<Slider>(canvas, "Volume", {0, -100}, {300, 20});
  StubContext ctx;
  // Covers the component named beside the target, inside it and not at all, with a whole number, a
  // fraction, a string and a bool as arguments.
  LoadField(button, "onClick", R"([
      {"target": "Menu", "component": "LevelMenu", "method": "SelectLevel", "arg": 4},
      {"target": {"object": "Menu", "component": "LevelMenu"}, "method": "SetVolume", "arg": 0.5},
      {"target": "Menu", "method": "SetName", "arg": "Bo"},
      {"target": "Menu", "method": "SetMusic", "arg": false}])",
            ctx);
  // A dynamic call passes on the event's own value instead of an authored argument, so
  // SetValue(0.25f) arrives as "SetVolume(0.25)".
  LoadField(slider, "onValueChanged", R"([{"target": "Menu", "method": "SetVolume", "dynamic": true}])", ctx);
  ctx.Resolve();
  // errors[0] is evaluated only when the check fails, and then the list has at least one entry.
  EXPECT_TRUE(ctx.errors.empty()) << ctx.errors[0];
  button->Press();
  slider->SetValue(0.25f);
  EXPECT_EQ(menu->calls, (Calls{"SelectLevel(4)", "SetVolume(0.5)", "SetName(Bo)", "SetMusic(false)", "SetVolume(0.25)"}));
}

TEST(UIEventFile, BadCallsAreNamedByTheirField) {
  test::Hud hud;
  auto* button = hud.MakeControl<Button>(hud.MakeCanvas(), "Play", {0, 0}, {100, 40});
  StubContext ctx;
  // The first call gives no error although there is no Menu object: references are looked up in
  // Resolve, which this test does not call. The second call fails in each of its fields and then
  // as a whole.
  LoadField(button, "onClick", R"([{"target": "Menu", "method": "Retry"}, {"method": 5, "dynamic": true, "colour": 1}])",
            ctx);
  // Keys come in name order.
  EXPECT_EQ(ctx.errors, (Calls{"onClick[1].colour: unknown field",
                               "onClick[1].dynamic: this event carries no value to pass on",
                               "onClick[1].method: expected a string, got number", "onClick[1]: the call names no method"}));
  LoadField(button, "onClick", R"({"method": "Retry"})", ctx);
  // The context keeps the errors of the first load, so only the newest is compared.
  EXPECT_EQ(ctx.errors.back(), "onClick: expected a list of calls, got object");
}

TEST(UIEventFile, ACopiedDialogCallsItsOwnCopy) {
  test::Hud hud;
  GameObject* canvas = hud.MakeCanvas();
  GameObject* dialog = hud.MakeBox(canvas, "Dialog", {0, 0}, {400, 300});
  // The menu sits on the dialog itself, inside the tree being copied, so the copied call must move
  // to the copy's menu.
  auto* menu = dialog->AddComponent<LevelMenu>();
  auto* ok = hud.MakeControl<Button>(dialog, "Ok", {0, -100}, {120, 40});
  ok->onClick.AddCall(menu, "Retry");
  ok->onClick.AddListener([] {});  // code listeners stay with the original

  GameObject* copy = Instantiate(dialog, canvas->transform());
  auto* copyMenu = copy->GetComponent<LevelMenu>();
  auto* copyOk = copy->transform()->Find("Ok")->gameObject()->GetComponent<Button>();
  copyOk->Press();
  EXPECT_EQ(copyMenu->calls, Calls{"Retry"});
  EXPECT_TRUE(menu->calls.empty());
  // The count leaves out authored calls: the Retry call was copied and has just run, yet the count
  // is zero.
  EXPECT_EQ(copyOk->onClick.listenerCount(), 0);
}
