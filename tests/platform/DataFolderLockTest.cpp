// One game per data folder: the second start finds the folder held, learns by whom, and reads
// the progress without ever writing it.
#include "engine/platform/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefsStore.h"

namespace {
using engine::DataFolderLock;
using engine::PlayerPrefsStore;
using State = DataFolderLock::State;

// Both locks are taken inside this one process, so a second holder must be refused even here, and
// the pid it reports is our own.
TEST(DataFolderLockTest, SecondGameOnTheFolderIsToldWhoHoldsIt) {
  platform_test::TempDir dir;
  {
    DataFolderLock first(dir.Path());
    ASSERT_EQ(first.state(), State::Held);
    DataFolderLock second(dir.Path());
    EXPECT_EQ(second.state(), State::HeldElsewhere);
    EXPECT_EQ(second.HolderPid(), static_cast<long>(getpid()));
  }
  // Released with its holder; the lock file stays for the next game.
  DataFolderLock again(dir.Path());
  EXPECT_EQ(again.state(), State::Held);
  EXPECT_TRUE(std::filesystem::exists(DataFolderLock::LockFile(dir.Path())));
}

TEST(DataFolderLockTest, GameKilledWhileHoldingTheFolderLeavesNoStaleLock) {
  platform_test::TempDir dir;
  // The child sends one byte through this pipe once it has tried the lock, so the parent does not
  // test the folder too early.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DataFolderLock lock(dir.Path());
    const char held = lock.state() == State::Held ? 'y' : 'n';
    if (write(ready[1], &held, 1) != 1) _exit(1);
    // Keeps the lock until the signal arrives. The child leaves through _exit so that it does not
    // run the test program's own shutdown.
    pause();
    _exit(0);
  }
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  EXPECT_EQ(held, 'y');
  {
    DataFolderLock second(dir.Path());
    EXPECT_EQ(second.state(), State::HeldElsewhere);
    EXPECT_EQ(second.HolderPid(), static_cast<long>(child));
  }
  // SIGKILL can't be caught, so the child's lock object is never destroyed and nothing in the
  // child can clean up.
  kill(child, SIGKILL);
  // Waits until the process is really gone; without it the next lock could still find the folder
  // held.
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  DataFolderLock after(dir.Path());
  EXPECT_EQ(after.state(), State::Held);
}

TEST(DataFolderLockTest, ReadOnlyStoreShowsTheProgressAndNeverWritesIt) {
  platform_test::TempDir dir;
  const std::string path = dir.File("progress.db");
  // This store stays open throughout, as the first game would while a second one reads.
  PlayerPrefsStore first(path);
  first.SetInt("coins", 900);
  ASSERT_TRUE(first.Save());

  engine::LogCapture log;
  {
    PlayerPrefsStore second(path, engine::StoreAccess::ReadOnly);
    EXPECT_EQ(second.GetInt("coins"), 900);
    EXPECT_FALSE(second.IsPersistent());
    // The change is visible inside this store only: reading gives 5, saving reports failure and
    // the file keeps 900.
    second.SetInt("coins", 5);
    EXPECT_EQ(second.GetInt("coins"), 5);
    EXPECT_FALSE(second.Save());
  }
  // Nothing said: the game that opened it read-only has already told why.
  EXPECT_TRUE(log.Lines().empty());
  first.SetInt("level", 2);
  ASSERT_TRUE(first.Save());
  // A new reader sees the first store's later save, so the read-only one did not block it, and
  // coins at 900 shows that the 5 never reached the file.
  PlayerPrefsStore check(path, engine::StoreAccess::ReadOnly);
  EXPECT_EQ(check.GetInt("coins"), 900);
  EXPECT_EQ(check.GetInt("level"), 2);
}

}  // namespace
