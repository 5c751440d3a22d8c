#pragma once
// The level scene's UI the level manager drives.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class Text;
}

struct Game_Dialogues {
  engine::Ref<engine::GameObject> LevelComplete;  // panel shown when the level is won
  engine::Ref<engine::GameObject> FinalComplete;  // authored, not driven by the game
  engine::Ref<engine::GameObject> LevelFailed;    // panel shown when the level is lost
  engine::Ref<engine::GameObject> Instruction_Panel;
  engine::Ref<engine::GameObject> LoadingScreen;  // shown while the next scene loads
  engine::Ref<engine::GameObject> Timer;          // the countdown panel
  engine::Ref<engine::Text> Timer_txt;            // countdown "m:s"
  engine::Ref<engine::Text> InstructionText;
  engine::Ref<engine::Text> objectivesText;       // authored, not driven by the game
  engine::Ref<engine::GameObject> MissileButton;  // the in-level missile launch button
  engine::Ref<engine::Text> RewardText;           // on the completion panel: the coins the level paid

  static void Reflect(engine::Reflector<Game_Dialogues>& r);
};
