/*
 * Registers the level UI's references under their field names, for the group LevelManager reads
 * through its Game_Elements field.
 */
#include "game/state/Game_Dialogues.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/ui/Text.h"

// A static member rather than NAVAL_REFLECT, since this is a plain struct and not a component;
// LevelManager's own reflection lists it as one field.
void Game_Dialogues::Reflect(engine::Reflector<Game_Dialogues>& r) {
  r.Field("LevelComplete", &Game_Dialogues::LevelComplete)
      .Field("FinalComplete", &Game_Dialogues::FinalComplete)
      .Field("LevelFailed", &Game_Dialogues::LevelFailed)
      .Field("Instruction_Panel", &Game_Dialogues::Instruction_Panel)
      .Field("LoadingScreen", &Game_Dialogues::LoadingScreen)
      .Field("Timer", &Game_Dialogues::Timer)
      .Field("Timer_txt", &Game_Dialogues::Timer_txt)
      .Field("InstructionText", &Game_Dialogues::InstructionText)
      .Field("objectivesText", &Game_Dialogues::objectivesText)
      .Field("MissileButton", &Game_Dialogues::MissileButton)
      .Field("RewardText", &Game_Dialogues::RewardText);
}
