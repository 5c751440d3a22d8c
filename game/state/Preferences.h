#pragma once
// The saved progress: the unlocked level of each progress track and the coin balance, mirrored
// to the platform's integer store. Created on first use, which reads the store once.
//
// Every property write saves all eight keys and flushes the store at once, so a change reaches
// storage immediately. Callers that change a field directly call Save() themselves.
//
// Keys (default): "level" (1) mode 2 easy, "levelMode2" (1) mode 1 (the key name is historic),
// "levelM" (1) mode 2 medium, "levelH" (1) mode 2 hard, "coins" (0), and the carried values
// "rateUs" (1), "israte" (0), "score" (0). Other screens write their own keys straight to the
// store ("Vehicle1".."Vehicle5", "isFirstTime", "olddate*", "continuesDaysPlaying",
// "NO_OF_TIMES_PLAYED", "RATING_RESPONSE"). Main thread only.
#include <limits>
#include <string_view>

class Preferences {
 public:
  static Preferences& Instance();

  // Reads the eight keys into the fields, each with its default when absent.
  void Load();
  // Writes the eight keys from the fields and flushes the store. False (the store wrote the
  // error line) when the flush failed; the values stay pending in the store for the next Save.
  bool Save();
  // Deletes every key of the store (other screens' keys too), flushes, then reloads defaults.
  void Reset();

  int Level() const { return _level; }
  void SetLevel(int value);
  int LevelMode2() const { return _levelMode2; }
  void SetLevelMode2(int value);
  int LevelMedium() const { return _levelmedium; }
  void SetLevelMedium(int value);
  int LevelHard() const { return _levelhard; }
  void SetLevelHard(int value);
  int Coins() const { return _coins; }
  void SetCoins(int value);
  // The most coins a balance can hold: the store keeps 32-bit integers.
  static constexpr int kMaxCoins = std::numeric_limits<int>::max();
  // Pays `amount` coins (a level's 500, the training's bonus, a day's reward) and saves, as
  // SetCoins does. The balance stops at kMaxCoins instead of wrapping round to a debt.
  void AddCoins(int amount);
  // `balance` + `amount`, held within the range of a balance.
  static int CoinsAfter(int balance, int amount);
  int RateUs() const { return _rateUs; }
  void SetRateUs(int value);
  int isRate() const { return _isRate; }
  void SetisRate(int value);
  int Score() const { return _score; }
  void SetScore(int value);

  // ---- progress tracks ----
  // Mode 1 uses "levelMode2" whatever the difficulty; mode 2 uses "level", "levelM", "levelH"
  // for difficulty 0, 1, 2 (a difficulty outside 0..2 counts as the nearest one).
  static std::string_view TrackKey(int mode, int difficulty);
  // The analytics suffix of a track: empty in mode 1, "_S", "_M", "_H" in mode 2.
  static std::string_view TrackSuffix(int mode, int difficulty);
  // The field that holds the track (change it, then Save()).
  int& Track(int mode, int difficulty);
  // Completing `level` of a track with `levelCount` levels: opens the next level when `level` is
  // the furthest open one and not the last; a replayed earlier level changes nothing. Saves when
  // the completed level was the furthest. Returns the track value afterwards.
  int AdvanceTrack(int mode, int difficulty, int level, int levelCount);

  // Fields mirrored to the keys above.
  int _level = 1;
  int _levelMode2 = 1;
  int _levelmedium = 1;
  int _levelhard = 1;
  int _coins = 0;
  int _rateUs = 1;
  int _isRate = 0;
  int _score = 0;

 private:
  Preferences();
};
