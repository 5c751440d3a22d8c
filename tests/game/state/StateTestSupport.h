#pragma once
// Helpers of the level-state tests: a private progress store per test and a fresh launch state.
#include <filesystem>
#include <string>

#include "engine/platform/PlayerPrefs.h"
#include "game/state/GameManager.h"
#include "game/state/Preferences.h"
#include "tests/support/TempDir.h"

namespace state_test {

using test_support::TempDir;

// A launch in the current (fresh) World, whose GameManager and Preferences are new: the progress
// store at `storePath`, emptied first when `wipeStore`.
inline void FreshLaunch(const std::string& storePath, bool wipeStore) {
  engine::PlayerPrefs::SetLocation(storePath);
  if (wipeStore) Preferences::Instance().Reset();
}

}  // namespace state_test
