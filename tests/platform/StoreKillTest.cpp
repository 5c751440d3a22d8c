// A game killed at random moments while it saves coins, again and again: the file always holds
// a value the game had saved or was saving, never less than the last save it saw succeed, and
// never a damaged database.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "FaultyVfs.h"
#include "TestSupport.h"
#include "engine/platform/PlayerPrefsStore.h"

namespace {
using engine::PlayerPrefsStore;

struct Report {
  char kind;  // 'T' about to save, 'S' saved
  int coins;
};

// The child: earns a coin and saves it, forever, telling the parent before and after each save.
[[noreturn]] void EarnAndSave(const std::string& path, int out) {
  PlayerPrefsStore store(path);
  int coins = store.GetInt("coins");
  for (;;) {
    ++coins;
    Report tried{'T', coins};
    if (write(out, &tried, sizeof tried) != sizeof tried) _exit(1);
    store.SetInt("coins", coins);
    if (store.Save()) {
      Report saved{'S', coins};
      if (write(out, &saved, sizeof saved) != sizeof saved) _exit(1);
    }
  }
}

TEST(StoreKillTest, KilledMidSaveTwoHundredTimesKeepsEverySavedCoin) {
  platform_test::TempDir dir;
  const std::string path = dir.File("progress.db");
  std::mt19937 random(20);
  std::uniform_int_distribution<int> lifeMs(1, 20);
  int lastSaved = 0;
  int lastTried = 0;
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(reports[0]);
      EarnAndSave(path, reports[1]);
    }
    close(reports[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(lifeMs(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";

    Report report{};
    while (read(reports[0], &report, sizeof report) == sizeof report) {
      if (report.kind == 'S') lastSaved = std::max(lastSaved, report.coins);
      if (report.kind == 'T') lastTried = std::max(lastTried, report.coins);
    }
    close(reports[0]);
    const int stored = platform_test::ValueOnDisk(path, "coins", nullptr, 0);
    // Killed before its first save, the child may leave no file, or one still being made whose
    // journal only the next game (a writer) can roll back.
    if (lastSaved == 0 && stored == INT_MIN) continue;
    ASSERT_GE(stored, lastSaved);
    ASSERT_LE(stored, lastTried);
    ASSERT_EQ(platform_test::IntegrityOnDisk(path), "ok");
  }
  // The kills came while saving was going on, not only before the first save.
  EXPECT_GT(lastSaved, 200);
}

}  // namespace
