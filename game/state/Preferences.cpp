/*
 * Holds progress in plain fields and copies them to and from PlayerPrefs. The setters change one
 * field and then write out the whole set through Save, while Track hands out the field itself and
 * leaves saving to its caller. Mode and difficulty choose the track in one pattern throughout:
 * mode 1 has a single track, and every other mode value is split by difficulty.
 */
#include "game/state/Preferences.h"

#include <algorithm>
#include <memory>

#include "engine/core/PerWorld.h"
#include "engine/platform/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {
// Keeps the index inside the three-entry tables below: -1 gives 0 and 5 gives 2.
int ClampDifficulty(int difficulty) { return std::clamp(difficulty, 0, 2); }
}  // namespace

Preferences& Preferences::Instance() {
  // One per World, read from the world's store on first use.
  static const engine::PerWorld<std::unique_ptr<Preferences>> instance;
  std::unique_ptr<Preferences>& slot = instance.get();
  if (!slot) slot.reset(new Preferences());
  return *slot;
}

Preferences::Preferences() {
  _level = 1;
  _levelMode2 = 1;
  _levelmedium = 1;
  _levelhard = 1;
  _rateUs = 1;
  Load();
}

// The defaults here decide the values of a fresh store, since they overwrite whatever the
// constructor set.
void Preferences::Load() {
  _isRate = PlayerPrefs::GetInt("israte", 0);
  _level = PlayerPrefs::GetInt("level", 1);
  _levelmedium = PlayerPrefs::GetInt("levelM", 1);
  _levelhard = PlayerPrefs::GetInt("levelH", 1);
  _coins = PlayerPrefs::GetInt("coins", 0);
  _rateUs = PlayerPrefs::GetInt("rateUs", 1);
  _score = PlayerPrefs::GetInt("score", 0);
  _levelMode2 = PlayerPrefs::GetInt("levelMode2", 1);
}

bool Preferences::Save() {
  PlayerPrefs::SetInt("israte", _isRate);
  PlayerPrefs::SetInt("level", _level);
  PlayerPrefs::SetInt("levelM", _levelmedium);
  PlayerPrefs::SetInt("levelH", _levelhard);
  PlayerPrefs::SetInt("coins", _coins);
  PlayerPrefs::SetInt("rateUs", _rateUs);
  PlayerPrefs::SetInt("score", _score);
  PlayerPrefs::SetInt("levelMode2", _levelMode2);
  return PlayerPrefs::Save();
}

// Load must come after the deletion, so that the fields fall back to their defaults; otherwise the
// next Save would write the old progress back.
void Preferences::Reset() {
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
  Load();
}

void Preferences::SetLevel(int value) {
  _level = value;
  Save();
}
void Preferences::SetLevelMode2(int value) {
  _levelMode2 = value;
  Save();
}
void Preferences::SetLevelMedium(int value) {
  _levelmedium = value;
  Save();
}
void Preferences::SetLevelHard(int value) {
  _levelhard = value;
  Save();
}
void Preferences::SetCoins(int value) {
  _coins = value;
  Save();
}
// Adds in 64 bits because the int sum could overflow before it is clamped: 2147483600 + 500 gives
// 2147484100, held to 2147483647. A negative amount lowers the balance, which may go below zero.
int Preferences::CoinsAfter(int balance, int amount) {
  const long long sum = static_cast<long long>(balance) + amount;
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), kMaxCoins));
}
void Preferences::AddCoins(int amount) { SetCoins(CoinsAfter(_coins, amount)); }
void Preferences::SetRateUs(int value) {
  _rateUs = value;
  Save();
}
void Preferences::SetisRate(int value) {
  _isRate = value;
  Save();
}
void Preferences::SetScore(int value) {
  _score = value;
  Save();
}

std::string_view Preferences::TrackKey(int mode, int difficulty) {
  if (mode == 1) return "levelMode2";
  static constexpr std::string_view keys[] = {"level", "levelM", "levelH"};
  return keys[ClampDifficulty(difficulty)];
}

std::string_view Preferences::TrackSuffix(int mode, int difficulty) {
  if (mode == 1) return "";
  static constexpr std::string_view suffixes[] = {"_S", "_M", "_H"};
  return suffixes[ClampDifficulty(difficulty)];
}

// Returns a reference, so an assignment through it changes the stored field directly. The cases
// must stay in step with TrackKey, or a track would be read under another one's key.
int& Preferences::Track(int mode, int difficulty) {
  if (mode == 1) return _levelMode2;
  switch (ClampDifficulty(difficulty)) {
    case 0: return _level;
    case 1: return _levelmedium;
    default: return _levelhard;
  }
}

// With 10 levels and the track at 3, completing level 3 moves it to 4, while replaying level 2
// returns 3 without saving. Completing level 10 at track 10 leaves it at 10 but still saves.
int Preferences::AdvanceTrack(int mode, int difficulty, int level, int levelCount) {
  int& track = Track(mode, difficulty);
  if (track != level) return track;  // an earlier level replayed: nothing opens
  if (track < levelCount) track = track + 1;
  Save();
  return track;
}
