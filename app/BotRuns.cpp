#include "app/BotRuns.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "BuildId.h"  // generated at every build: NAVAL_BUILD_ID
#include "app/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Tags.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/ProgramCaches.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/replay/PlayRecorder.h"
#include "engine/platform/PlayerPrefsStore.h"
#include "game/naval/AIBattleShip.h"
#include "game/naval/BattleShip.h"
#include "game/naval/Health.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "game/bot/LevelBot.h"
#include "game/transformer/EnemyAI.h"
#include "game/transformer/LandTarget.h"
#include "game/transformer/Patrol.h"
#include "game/transformer/mtp/InputHadler.h"

namespace naval {

namespace {

// Must agree with the levels RegisterScenes gives names to: a higher number here would ask for
// scenes that are not registered. Mode 2 has this many at each difficulty, 30 in all.
constexpr int kLevelsPerMode = 10;
constexpr int kDifficulties = 3;
// The bot's frame: a tenth of a second of game time. Physics keeps its own fixed step inside it.
constexpr float kBotFrame = 1.0f / 10.0f;

// The whole text has to be the number: "12" passes, while "", " 3", "+3" and "3x" fail. A minus
// sign does parse, so ranges are the caller's to check.
bool ParseNumber(std::string_view text, int& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

// "Level_M-D-L.rec": the level's scene name without the space.
std::string RecordingName(const BotLevel& choice) {
  std::string name = LevelSceneName(choice.mode, choice.difficulty, choice.level) + ".rec";
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
}

// The difficulty indexes the table unchecked, so for mode 2 it must be 0 to 2; ParseBotLevels lets
// no other value through.
const char* DifficultyName(int mode, int difficulty) {
  if (mode != 2) return "-";
  static constexpr const char* kNames[] = {"easy", "medium", "hard"};
  return kNames[difficulty];
}

void TraceLevel(const LevelBot& bot) {
  LevelManager* level = LevelManager::Instance();
  engine::Transform* vessel = PlayerVesselInPlay();
  // With no player vessel in play, an enabled robot stands in for it. With neither, the line still
  // prints, with health -1 and position 0.
  if (!vessel)
    if (MTP::InputHadler* robot = engine::FindObjectOfType<MTP::InputHadler>(); robot && robot->isActiveAndEnabled())
      vessel = robot->transform();
  Health* health = vessel ? vessel->gameObject()->GetComponentInParent<Health>(true) : nullptr;
  // Stays -1 when there is no camera or vessel, or when the ray meets no water within 1000 units.
  float aimAt = -1;
  if (engine::Camera* cam = engine::Camera::main(); cam && vessel) {
    // The ray goes through the middle of the view, (640, 360) on a 1280x720 camera, but the
    // distance is then measured from the vessel, not from the camera.
    const engine::Vector3 centre(cam->pixelWidth() / 2.0f, cam->pixelHeight() / 2.0f, 0);
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(cam->ScreenPointToRay(centre), hit, 1000, engine::LayerMask::Of(engine::Layers::Water),
                                 engine::QueryTriggerInteraction::Collide))
      aimAt = engine::Vector3::Distance(hit.point, vessel->position());
  }
  // Each health is clamped at 0 before it is added, so an overkill does not hide what others have
  // left: 40 and -15 add up to 40, not 25.
  float enemyHealth = 0;
  for (AIBattleShip* ai : engine::FindObjectsOfType<AIBattleShip>())
    if (BattleShip* hull = ai->battleShip.get(); hull && hull->Type == BattleShip::ShipType::Enemy && ai->myHealth)
      enemyHealth += std::max(0.0f, ai->myHealth->CurrentHealth());
  for (LandTarget* target : engine::FindObjectsOfType<LandTarget>())
    if (auto* hp = target->gameObject()->GetComponent<Health>()) enemyHealth += std::max(0.0f, hp->CurrentHealth());
  // The garrisons' gun emplacements and riflemen.
  for (EnemyAI* gun : engine::FindObjectsOfType<EnemyAI>())
    if (auto* hp = gun->gameObject()->GetComponent<Health>(); hp && gun->isActiveAndEnabled()) enemyHealth += std::max(0.0f, hp->CurrentHealth());
  for (Patrol* soldier : engine::FindObjectsOfType<Patrol>())
    if (auto* hp = soldier->gameObject()->GetComponent<Health>(); hp && soldier->isActiveAndEnabled()) enemyHealth += std::max(0.0f, hp->CurrentHealth());
  char line[240];
  std::snprintf(line, sizeof line, "  t=%6.1f objectives=%d clock=%g health=%g at (%.0f, %.1f, %.0f) shells land %.0f ahead, enemies' health %.0f\n", bot.result().seconds,
                level ? level->Objectives : -1, level ? level->LevelTime : 0, health ? health->CurrentHealth() : -1,
                vessel ? vessel->position().x : 0, vessel ? vessel->position().y : 0, vessel ? vessel->position().z : 0, aimAt, enemyHealth);
  std::fputs(line, stderr);
}

}  // namespace

std::string ChooseBotLevel(const BotLevel& choice) {
  if (!choice.scene.empty()) return choice.scene;
  if (choice.mode == 0) return "Training";
  // The level's own scene opens it as the level list does, with the ship the player picked.
  GameManager& game = GameManager::Instance();
  game.SessionStatus = 1;
  game.CurrentMode = choice.mode;
  game.DifficultyLevel = choice.difficulty;
  game.CurrentLevel = choice.level;
  game.ShipSelected = choice.ship;
  return LevelSceneName(choice.mode, choice.difficulty, choice.level);
}

BotLevelPlay::BotLevelPlay(const BotLevel& choice, const std::string& recording, engine::ProgramCaches& caches,
                           std::optional<unsigned> personSeed)
    : world_(std::make_unique<engine::World>()), recorder_(std::make_unique<engine::PlayRecorder>()) {
  engine::World& world = *world_;
  world.MakeCurrent();
  caches.ShareWith(world);
  // A private, empty progress store: every bot level is a first launch that leaves nothing behind.
  engine::PlayerPrefs::SetLocation(std::string(engine::PlayerPrefsStore::kInMemory));
  // A recorded play opens the level scene as it is (in ship 1), as its replay will.
  const std::string scene = recording.empty()       ? ChooseBotLevel(choice)
                            : !choice.scene.empty() ? choice.scene
                            : choice.mode == 0      ? std::string("Training")
                                                    : LevelSceneName(choice.mode, choice.difficulty, choice.level);
  engine::PlayHeader header;
  if (!recording.empty()) header = engine::PlayRecorder::HeaderFor(world, scene, /*demo=*/true, NAVAL_BUILD_ID);
  if (!world.LoadSceneNow(scene)) {
    engine::Log::Error("naval --bot: scene " + scene + " did not load");
    return;
  }
  // A recorded play is the demo pilot's on that one level (a replay starts the pilot again, and its
  // bot decides alike); the table's runs are the bot's alone.
  if (!recording.empty()) {
    StartDemoPilot(scene);
    bot_ = engine::FindObjectOfType<LevelBot>();
    std::string error;
    if (!bot_ || !recorder_->Start(world, recording, header, error)) {
      engine::Log::Error("naval --bot: cannot record " + recording + ": " + error);
      bot_ = nullptr;
      return;
    }
  } else {
    bot_ = engine::GameObject::Create("Level bot")->AddComponent<LevelBot>();
    if (personSeed) bot_->hand = LevelBotHand::Person(*personSeed);
  }
  // The bot's patience and a minute more: a level that never ends still stops the run.
  framesLeft_ = static_cast<int>((bot_->giveUpAfter + 60) / kBotFrame);
  // NAVAL_BOT_TRACE=1 prints the level's course every five game seconds, for level designers.
  trace_ = std::getenv("NAVAL_BOT_TRACE") != nullptr;
}

BotLevelPlay::~BotLevelPlay() = default;

bool BotLevelPlay::Step(int frames) {
  for (int k = 0; k < frames; ++k) {
    if (!bot_ || framesLeft_ <= 0) return false;
    // A recording runs on until the pilot has read the end panel and is done.
    if (recorder_->recording() ? engine::Application::IsQuitRequested() : bot_->result().finished) return false;
    if (recorder_->recording()) recorder_->Step(kBotFrame);
    else world_->Step(kBotFrame);
    if (trace_ && frame_ % 50 == 0) TraceLevel(*bot_);
    ++frame_;
    --framesLeft_;
  }
  return true;
}

LevelBotResult BotLevelPlay::Finish() {
  if (!bot_) return {};
  LevelBotResult result = bot_->result();
  if (recorder_->recording()) {
    std::string error;
    if (!recorder_->Finish(error)) {
      engine::Log::Error("naval --bot: " + error);
      result.won = false;
    }
  }
  engine::PlayerPrefs::Close();
  return result;
}

namespace {

LevelBotResult PlayOne(const BotLevel& choice, const std::string& recording, engine::ProgramCaches& caches,
                       std::optional<unsigned> personSeed) {
  BotLevelPlay play(choice, recording, caches, personSeed);
  while (play.Step(1)) {
  }
  return play.Finish();
}

}  // namespace

std::string BotResultLine(const BotLevel& choice, const LevelBotResult& result, std::optional<unsigned> personSeed) {
  // A person's hand says so at the end of its line (the table keeps the exact bot's rows apart).
  const std::string hand = personSeed ? "  person's hand, seed " + std::to_string(*personSeed) : "";
  char line[200];
  std::snprintf(line, sizeof line, "%-5s %-11s %-9s %-7s %5.1fs %6d %7.0f%s\n",
                choice.mode == 0 ? "-" : std::to_string(choice.mode).c_str(),
                choice.scene.empty() ? DifficultyName(choice.mode, choice.difficulty) : "easy",
                !choice.scene.empty() ? "shore" : choice.mode == 0 ? "training" : std::to_string(choice.level).c_str(),
                result.won ? "won" : "lost",
                result.seconds, result.coins, result.health, hand.c_str());
  return line;
}

std::vector<BotLevel> ParseBotLevels(const std::string& text, std::string& error) {
  std::vector<BotLevel> levels;
  if (text == "all") {
    for (int level = 1; level <= kLevelsPerMode; ++level) levels.push_back({1, 0, level});
    for (int difficulty = 0; difficulty < kDifficulties; ++difficulty)
      for (int level = 1; level <= kLevelsPerMode; ++level) levels.push_back({2, difficulty, level});
    levels.push_back({0, 0, 1});
    return levels;
  }
  if (text == "training") return {{0, 0, 1}};
  // The shore assault opens at easy, as its level manager's start values say.
  if (text == "shore") return {{0, 0, 0, "ShoreAssault"}};
  std::vector<int> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ':');) {
    int n = 0;
    if (!ParseNumber(part, n)) {
      error = "'" + part + "' is not a number";
      return {};
    }
    parts.push_back(n);
  }
  BotLevel choice;
  if (parts.size() == 2) {
    choice = {parts[0], 0, parts[1]};
  } else if (parts.size() == 3) {
    choice = {parts[0], parts[1], parts[2]};
  } else {
    error = "wants all, training, MODE:LEVEL or MODE:DIFFICULTY:LEVEL";
    return {};
  }
  if (choice.mode < 1 || choice.mode > 2) error = "mode is 1 or 2";
  else if (choice.difficulty < 0 || choice.difficulty >= kDifficulties || (choice.mode == 1 && choice.difficulty != 0))
    error = "difficulty is 0 (easy), 1 (medium) or 2 (hard), and mode 1 has only 0";
  else if (choice.level < 1 || choice.level > kLevelsPerMode) error = "level is 1 to 10";
  if (!error.empty()) return {};
  return {choice};
}

int RunBot(const std::vector<BotLevel>& levels, const std::string& recordings, std::ostream& out,
           const std::string& bakeSurfaces, std::optional<unsigned> personSeed) {
  RegisterScenes();
  // What one level read or built that the next can use as it is (the files, the walkable surface).
  engine::ProgramCaches caches;
  caches.Get<engine::NavMeshCache>().bakeFolder = bakeSurfaces;
  if (!recordings.empty()) {
    // The folder is made for the plays; one that cannot be made is said at once, not as 41 losses.
    std::error_code made;
    std::filesystem::create_directories(recordings, made);
    if (made) {
      std::fprintf(stderr, "naval --bot: cannot make the recordings folder %s: %s\n", recordings.c_str(),
                   made.message().c_str());
      return 2;
    }
  }
  int lost = 0;
  // The ship's line comes only when it is not the usual one, so the table of ship 1 reads as ever.
  if (!levels.empty() && levels.front().ship != 1) out << "the bot sails ship " << levels.front().ship << "\n";
  out << kBotTableHeading;
  for (const BotLevel& choice : levels) {
    std::string recording;
    if (!recordings.empty() && choice.mode != 0 && choice.scene.empty())
      recording = recordings + "/" + RecordingName(choice);
    const LevelBotResult result = PlayOne(choice, recording, caches, personSeed);
    if (!result.won) ++lost;
    out << BotResultLine(choice, result, personSeed) << std::flush;
  }
  if (levels.size() > 1) out << levels.size() - lost << " won, " << lost << " lost\n";
  return lost == 0 ? 0 : 1;
}

}  // namespace naval
