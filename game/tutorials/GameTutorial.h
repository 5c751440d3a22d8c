#pragma once
// Instruction cards the player steps through with each card's button: a card closes, play runs
// for 3 game seconds, then the next card opens; after the last card the training counts as one
// objective of the level held by the scene object "GameController".
//
// Scene keys: "Instruction" the cards in order; "MsgPanel" the frame around a card;
// "countsAsObjective" (true) false for cards that only brief the player while the level's own
// steps count (the training's steps do).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class GameTutorial : public engine::Behaviour {
  NAVAL_COMPONENT(GameTutorial, engine::Behaviour)

 public:
  static constexpr float kPauseBetweenCards = 3;

  std::vector<engine::Ref<engine::GameObject>> Instruction;
  engine::Ref<engine::GameObject> MsgPanel;
  bool nextMsg = false;  // a card waits for its button
  int x = 0;             // the 1-based card now expected
  bool countsAsObjective = true;

  void Start() override;
  // A card's button: only the expected card's number does anything.
  void ShowInstruction(int count);

 private:
  engine::Routine AfterCard(int count);
  void ShowCard(int number, bool shown);
};
