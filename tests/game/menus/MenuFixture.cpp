/*
 * Starts the game in a World of its own for each test and turns the test's steps into scripted
 * input and frames. SetUp registers the scenes and calls Relaunch, which builds the world and then
 * the services, store, clock and input on top of it; a test calls Relaunch again to play a
 * restart. Actions change the input and run frames, and queries read the state those frames left.
 * The scene registry stays in place across relaunches and is cleared at both ends of a test.
 */
#include "MenuFixture.h"

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/io/BuildList.h"
#include "engine/io/SceneLoader.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SandboxAdNetwork.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UserSettings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINavigation.h"
#include "game/menus/SettingsPanel.h"
#include "game/services/CustomAnalytics.h"
#include "tests/game/state/StateTestSupport.h"

using engine::GameObject;

namespace menu_test {

void MenuFlow::SetUp() {
  engine::Log::SetQuiet(true);
  engine::SceneManager::ClearRegistry();
  engine::RegisterBuildList();
  // By name, as the game registers it: the main menu's Training button opens it.
  engine::SceneManager::Register("Training", -1, [](engine::Scene& scene) {
    // The world is looked up when the scene loads, because Relaunch replaces the one that existed
    // at registration.
    return engine::World::Current().GetSystem<engine::SceneLoader>().LoadScene("Training", scene);
  });
  Relaunch(/*wipeStore=*/true);
}

void MenuFlow::Relaunch(bool wipeStore) {
  // The scripted input was built on the world, so it goes before it.
  input.reset();
  // The game ends as the program does: progress on disk first.
  if (world) engine::PlayerPrefs::Close();
  // Reset separately, since a bare assignment would construct the new world while the old one was
  // still alive.
  world.reset();
  world = std::make_unique<engine::World>();
  engine::Assets::SetRoot(NAVAL_ASSETS_DIR);
  // Pages the menus open are only noted; analytics counts as ready, as on a phone that has it.
  engine::Application::SetHeadless(true);
  CustomAnalytics::IsFireBaseOkToUse = true;
  engine::Screen::SetSize(1280, 720);
  // A phone whose ad service never comes up (offline): the journeys see the game's own screens
  // only, as the game guarantees without ads.
  engine::SandboxAdSettings offline;
  // Far longer than any test runs, so the service stays in its start-up.
  offline.initSeconds = 1e9;
  offline.consentRequired = false;
  engine::AdNetwork::Install(std::make_unique<engine::SandboxAdNetwork>(offline));
  engine::UserSettings::SetFile(settingsPath);
  state_test::FreshLaunch(storePath, wipeStore);
  // Reads `now` at each call, so a test moves the clock by assigning to it.
  LocalClock::Set([this] { return now; });
  // Has to follow SetFile, which names the file the saved choices come from.
  SettingsPanel::ApplySaved();
  input = std::make_unique<engine::ScriptedInput>(*world);
}

void MenuFlow::TearDown() {
  input.reset();
  if (world) engine::PlayerPrefs::Close();
  world.reset();
  engine::SceneManager::ClearRegistry();
  engine::Log::SetQuiet(false);
}

void MenuFlow::Open(const std::string& scene) {
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_TRUE(world->LoadSceneNow(scene)) << scene << " did not load";
  Frames(1);
}

std::string MenuFlow::ActiveScene() const {
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  return s ? s->name : "";
}

void MenuFlow::WaitForScene(const std::string& scene) {
  // Sixty frames of kStep are two seconds of game time.
  for (int i = 0; i < 60 && ActiveScene() != scene; ++i) Frames(1);
  ASSERT_EQ(ActiveScene(), scene);
  Frames(1);
}

void MenuFlow::Click(const std::string& path) {
  GameObject* go = GameObject::Find(path);
  ASSERT_TRUE(go && go->activeInHierarchy()) << path << " is not on screen";
  // The click goes to a point on the screen, not to the object, and nothing here checks whether
  // something else covers it.
  const engine::Vector2 at = engine::RectTransform::FrameOf(go).rect.center();
  input->MoveMouse(at);
  input->MouseDown();
  Frames(1);
  input->MouseUp();
  Frames(1);
}

void MenuFlow::Key(const std::string& key) {
  input->PressKey(key);
  Frames(1);
  input->ReleaseKey(key);
  Frames(1);
}

// A missing object and a hidden one both give false, so a false result does not prove that the
// path exists.
bool MenuFlow::Shown(const std::string& path) const {
  GameObject* go = GameObject::Find(path);
  return go && go->activeInHierarchy();
}

std::string MenuFlow::TextOf(const std::string& path) const {
  GameObject* go = GameObject::Find(path);
  engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr;
  // The fallback carries the path, so a failed comparison says which text was missing.
  return t ? t->text : "<no text at " + path + ">";
}

std::string MenuFlow::Focused() const {
  engine::Selectable* s = world->GetSystem<engine::UINavigation>().focused();
  return s ? s->gameObject()->name : "";
}

// The log capture belongs to the fixture, so errors from before a Relaunch count too. The ad notes
// are recognised by their wording.
int MenuFlow::GameErrorCount() const {
  int n = 0;
  for (const engine::LogLine& line : log.Lines())
    if (line.level == engine::LogLevel::Error && line.text.find("ad is not ready yet") == std::string::npos) ++n;
  return n;
}

void MenuFlow::ClaimDailyRewardIfShown() {
  if (Shown("Canvas/DailyRewardDialog")) Click("Canvas/DailyRewardDialog/Window/ClaimButton");
}

}  // namespace menu_test
