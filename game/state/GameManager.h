#pragma once
// The player's choices of this launch (mode, difficulty, level, ship) and the status of the level
// being played. Lives in memory only: every launch starts in mode 1, level 1, difficulty 0, ship 0.
// Created on first use, never replaced, never stored. Main thread only.
#include <string>
#include <string_view>

class GameManager {
 public:
  // The one status text a lost level stores.
  static constexpr std::string_view Loose = "Loose";

  static GameManager& Instance();

  // 1-based level being played or about to be played, within the current progress track.
  int CurrentLevel = 1;
  // Empty while a level runs (cleared at level start); "Loose" once it is lost. Nothing else.
  std::string GameStatus;
  // 1 once the level list was reached in this launch; otherwise the level scene was opened
  // directly and uses its own start values.
  int SessionStatus = 0;
  // Set by the rating prompt the first time it runs in this launch.
  bool IsGameStart = false;
  // 0 easy, 1 medium, 2 hard. Picks the mode-2 track; read by gameplay in both modes.
  int DifficultyLevel = 0;
  // 1-based number of the chosen ship (1..5); 0 until one is chosen.
  int ShipSelected = 0;
  // Cleared at level start; set by the training when all its steps are done.
  bool gameover = false;
  // True while the application is in the background.
  bool isGamePause = false;
  // Game mode, 1 or 2.
  int CurrentMode = 1;

  bool IsLost() const { return GameStatus == Loose; }

 private:
  GameManager() = default;
};
