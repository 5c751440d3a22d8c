#pragma once
// A player at the keys that plays one level to its end: dismisses the instruction, then steers the
// vessel in play through the same named axes and buttons a person uses toward what the level's
// objectives need next (an untowed load, the nearest open checkpoint, a fleeing target to run down,
// an enemy ship, or ashore a land target, gun emplacement or rifleman still standing; in the training
// also the inputs its steps ask for), around mines
// and forbidden zones, firing when the bow (or ashore the robot's gun sight) is on an enemy in range. It reads the scene and never sets the game's state; the level's own rules decide
// whether it won. The headless bot runs (naval --bot) and the demo pilot are built on it.
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class ScriptedInput;
class Transform;
}  // namespace engine

struct LevelBotView;

// How one level went for the bot.
struct LevelBotResult {
  bool finished = false;  // the level ended (or the bot gave up)
  bool won = false;
  float seconds = 0;      // game time from the instruction's dismissal to the end
  int coins = 0;          // the player's coins at the end
  float health = 0;       // the player's vessel's hit points left (0 when sunk)
};

// How a person's hand differs from the bot's exact one ashore: the trigger is pulled (and let go) a
// reaction time after the sight comes onto a target (leaves it), and the sight is laid a little off
// where it is meant to go, by an error drawn afresh every reaction time from the bot's own seeded
// sequence (the same play every run). All zero, the default: the exact bot of the table and the demo.
struct LevelBotHand {
  float reactionSeconds = 0;
  float aimNoiseDegrees = 0;  // the aim error's spread: its root mean square, in degrees off the mark
  std::uint32_t seed = 1;

  // A player new to the game: a quarter second to react, 5 degrees of aim noise.
  static LevelBotHand Person(std::uint32_t seed) { return {0.25f, 5.0f, seed}; }
};

class LevelBot : public engine::Behaviour {
  NAVAL_COMPONENT(LevelBot, engine::Behaviour)

 public:
  LevelBot();
  ~LevelBot() override;

  float readingTime = 0.5f;  // real seconds spent on the instruction panel
  float giveUpAfter = 900;   // game seconds without an end before the bot calls the level lost
  LevelBotHand hand;         // set before the first frame

  void Awake() override;
  void Update() override;

  const LevelBotResult& result() const { return result_; }
  // Starts over on the level now loaded (the demo pilot's next level or retry).
  void Restart();
  // Lets go of every control (the end panel, a level change).
  void ReleaseControls();

 private:
  void Steer(engine::Transform* vessel);
  void Walk(engine::Transform* robot);  // the robot on land
  // In the training: gives the inputs its current step asks for that play itself does not.
  void FollowTrainingOrders();
  std::unique_ptr<engine::ScriptedInput> input_;
  std::unique_ptr<LevelBotView> view_;  // what the bot sees this frame (its lists kept between frames)
  LevelBotResult result_;
  float waited_ = 0;
  bool playing_ = false;  // the instruction is dismissed
  bool firing_ = false;   // Fire1 held since the last frame
  bool transformPressed_ = false;
  bool aimPressed_ = false;
  // The hand's state (LevelBotHand): the trigger the sight asks for and since when, the aim error.
  bool triggerWanted_ = false;
  float triggerWantedFor_ = 0;
  float aimErrorLeft_ = 0;  // game seconds until the next error is drawn
  float aimErrorYaw_ = 0, aimErrorPitch_ = 0;
  std::mt19937 hand_;
  bool handSeeded_ = false;
  bool orderPressed_ = false;  // Fire2 held for a training order since the last frame
  float orderWait_ = 0;        // game seconds before the next training order
  int aimToggles_ = 0;         // Fire2 presses for training orders (odd: the sights are up)
};

// The player's sea form in play: the hull the player steers, or the submarine; null when neither.
engine::Transform* PlayerVesselInPlay();
