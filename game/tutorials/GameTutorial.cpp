/*
 * Steps through the cards with two values: x, the card expected next, and nextMsg, which is true
 * only while a card is open. Start opens card 1, its button calls ShowInstruction, and AfterCard
 * waits before it opens the next card or counts the training.
 */
#include "game/tutorials/GameTutorial.h"

#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "game/state/LevelManager.h"

NAVAL_REFLECT(GameTutorial) {
  r.Field("Instruction", &GameTutorial::Instruction)
      .Field("MsgPanel", &GameTutorial::MsgPanel)
      .Field("nextMsg", &GameTutorial::nextMsg)
      .Field("x", &GameTutorial::x)
      .Field("countsAsObjective", &GameTutorial::countsAsObjective);
  r.Method("ShowInstruction", &GameTutorial::ShowInstruction);
}

void GameTutorial::ShowCard(int number, bool shown) {
  // Numbers are 1-based, so card 1 is element 0; a number outside the list is ignored.
  if (number < 1 || number > static_cast<int>(Instruction.size())) return;
  if (auto& card = Instruction[static_cast<size_t>(number - 1)]) card->SetActive(shown);
}

void GameTutorial::Start() {
  if (MsgPanel) MsgPanel->SetActive(true);
  ShowCard(1, true);
  nextMsg = true;
  x += 1;
}

void GameTutorial::ShowInstruction(int count) {
  if (!nextMsg || count != x) return;
  // Pressing card 1 sets x to 2, and a second press of 1 then fails the check above.
  x = count + 1;
  // The pause below runs on game time, so a time scale of 0 would hold it forever.
  engine::Time::SetTimeScale(1);
  if (MsgPanel) MsgPanel->SetActive(false);
  ShowCard(count, false);
  nextMsg = false;
  StartCoroutine(AfterCard(count));
}

engine::Routine GameTutorial::AfterCard(int count) {
  co_await engine::WaitForSeconds(kPauseBetweenCards);
  if (count == static_cast<int>(Instruction.size())) {
    if (!countsAsObjective) co_return;
    engine::GameObject* controller = engine::GameObject::Find("GameController");
    LevelManager* level = controller ? controller->GetComponent<LevelManager>() : nullptr;
    if (!level) {
      engine::Log::Error("GameTutorial: no object \"GameController\" with the level manager to count the training");
      co_return;
    }
    level->Objectives -= 1;
    level->OnLevelCheck();
  } else {
    if (MsgPanel) MsgPanel->SetActive(true);
    ShowCard(count + 1, true);
    nextMsg = true;
  }
}
