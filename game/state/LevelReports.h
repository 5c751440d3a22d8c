#pragma once
// What the ships, bodies and the robot tell the running level, without knowing its manager: an
// objective is done, or the level should look again (after a death, or once GameManager's status
// is "Loose"). The level scene's LevelManager is the one that answers, so the level may know the
// player's machine while everything that fights reports back through this alone. A dying Health
// checks the level here before it calls Die, in the same call.
//   if (LevelReports* level = LevelReports::Current()) level->OnLevelCheck();

class LevelReports {
 public:
  // The level scene's: the one recorded when it woke, else the first found in the loaded scenes
  // (then recorded). Null without a world or when the scene has no level.
  static LevelReports* Current();

  // One open objective fewer (a ship sunk, a post destroyed); answers how many stay open. The
  // level's end waits for OnLevelCheck.
  virtual int ObjectiveDone() = 0;
  // Ends the level when no objective is open (won) or the status is "Loose" (lost); otherwise does
  // nothing, so reporters may call it after every change.
  virtual void OnLevelCheck() = 0;

 protected:
  ~LevelReports() = default;
  // The level records itself when it wakes and forgets itself when it goes.
  static void Record(LevelReports* level);
  static void Forget(const LevelReports* level);
};
