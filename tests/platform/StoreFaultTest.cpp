// The store on a sick disk: full, failing or read-only, at opening and at every write of a save.
// Whatever fails, the file keeps the last values that reached it, the game keeps the new ones in
// memory, and the first save that can succeed writes them.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <climits>

#include "FaultyVfs.h"
#include "TestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PlayerPrefsStore.h"

namespace {
using engine::LogCapture;
using engine::PlayerPrefsStore;
using platform_test::Fault;
using platform_test::FaultyVfs;
using platform_test::ValueOnDisk;
namespace fs = std::filesystem;

constexpr Fault kFaults[] = {Fault::DiskFull, Fault::IoError, Fault::ReadOnly};

class StoreFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefsStore store(path);
    store.SetInt("coins", 700);
    store.SetInt("level", 3);
    ASSERT_TRUE(store.Save());
  }
  int OnDisk(const char* key) const { return ValueOnDisk(path, key, vfs.RealName()); }
  bool MovedAside() const {
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    }
    return false;
  }

  platform_test::TempDir dir;
  std::string path = dir.File("progress.db");
  FaultyVfs vfs;
  platform_test::QuietLog quiet;
};

TEST_F(StoreFaultTest, SickDiskAtOpeningKeepsTheFileAndPlaysWithItsValues) {
  for (Fault fault : kFaults) {
    SCOPED_TRACE(platform_test::FaultName(fault));
    const std::string before = platform_test::ReadBytes(path);
    vfs.FailFrom(fault);
    LogCapture log;
    PlayerPrefsStore store(path);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("progress cannot be saved now"), std::string::npos) << log.Lines()[0].text;
    EXPECT_FALSE(MovedAside());
    EXPECT_EQ(platform_test::ReadBytes(path), before);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("coins"), 700);
    EXPECT_EQ(store.GetInt("level"), 3);

    // Play goes on: the coins earned stay in memory, the disk keeps what it had, and the
    // failures repeat no line.
    store.SetInt("coins", store.GetInt("coins") + 500);
    EXPECT_FALSE(store.Save());
    store.SetInt("coins", store.GetInt("coins") + 500);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(store.GetInt("coins"), 1700);
    EXPECT_EQ(OnDisk("coins"), 700);

    // Room again: the next save writes everything earned meanwhile.
    vfs.Heal();
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(log.HasFragment("is saved to \"" + path + "\" again"));
    EXPECT_EQ(OnDisk("coins"), 1700);
    EXPECT_EQ(OnDisk("level"), 3);

    // Back to the start for the next fault.
    store.SetInt("coins", 700);
    ASSERT_TRUE(store.Save());
  }
}

TEST_F(StoreFaultTest, EveryWriteOfASaveCanFailWithoutLosingAnything) {
  PlayerPrefsStore store(path);
  int committed = 700;
  // How many writes one save makes when all goes well.
  const int start = vfs.Writes();
  store.SetInt("coins", ++committed);
  ASSERT_TRUE(store.Save());
  const int writesPerSave = vfs.Writes() - start;
  ASSERT_GT(writesPerSave, 2);

  LogCapture log;
  int failedSaves = 0;
  for (Fault fault : kFaults) {
    for (int letThrough = 0; letThrough < writesPerSave; ++letThrough) {
      SCOPED_TRACE(std::string(platform_test::FaultName(fault)) + " after " + std::to_string(letThrough) + " writes");
      const int earned = committed + 100;
      store.SetInt("coins", earned);
      store.SetInt("level", 4);
      vfs.FailFrom(fault, letThrough);
      const bool saved = store.Save();
      // The file holds one whole save, never a mix: the last committed one, or the new one when
      // the fault came after its commit record was written (a failed sync leaves it to the disk
      // whether that record counts, and SQLite takes it when the file is next opened).
      const int coinsOnDisk = OnDisk("coins");
      if (saved) {
        EXPECT_EQ(coinsOnDisk, earned);
      }
      EXPECT_TRUE(coinsOnDisk == committed || coinsOnDisk == earned) << coinsOnDisk;
      EXPECT_EQ(OnDisk("level"), coinsOnDisk == earned ? 4 : 3);
      EXPECT_EQ(store.GetInt("coins"), earned);
      if (!saved) {
        ++failedSaves;
        // Still sick: the next save fails too and changes nothing on disk.
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(OnDisk("coins"), coinsOnDisk);
      }
      vfs.Heal();
      EXPECT_TRUE(store.Save());
      EXPECT_EQ(OnDisk("coins"), earned);
      EXPECT_EQ(OnDisk("level"), 4);
      EXPECT_EQ(platform_test::IntegrityOnDisk(path, vfs.RealName()), "ok");
      committed = earned;
      store.SetInt("level", 3);
      ASSERT_TRUE(store.Save());
    }
  }
  EXPECT_GT(failedSaves, 0);
  EXPECT_FALSE(MovedAside());
}

// The player is told while progress is not reaching the disk, not only the log (which may sit on
// the same full disk): the notice shows from the first failed save, the next saves and the one at
// exit try again, and it goes with the first save that reaches the file. A failure at exit says
// that what was earned since is lost instead of letting the game say it saved.
TEST_F(StoreFaultTest, ThePlayerSeesWhileSavingFailsAndEachSaveTriesAgain) {
  engine::World world;
  engine::PlayerPrefs::SetLocation(path);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("coins"), 700);
  EXPECT_EQ(engine::PlayerPrefs::SaveNotice(), "");
  vfs.FailFrom(Fault::DiskFull);
  engine::PlayerPrefs::SetInt("coins", 1200);
  EXPECT_FALSE(engine::PlayerPrefs::Save());
  EXPECT_EQ(engine::PlayerPrefs::SaveNotice(), "Progress cannot be saved right now: the game tries again at every save");
  engine::PlayerPrefs::SetInt("coins", 1700);
  EXPECT_FALSE(engine::PlayerPrefs::Save());
  EXPECT_NE(engine::PlayerPrefs::SaveNotice(), "");
  vfs.Heal();
  EXPECT_TRUE(engine::PlayerPrefs::Save());
  EXPECT_EQ(engine::PlayerPrefs::SaveNotice(), "");
  EXPECT_EQ(OnDisk("coins"), 1700);

  // At exit: a sick disk keeps the last good save and says the rest is lost; a healed one takes
  // what is still waiting.
  engine::PlayerPrefs::SetInt("coins", 2200);
  vfs.FailFrom(Fault::IoError);
  EXPECT_FALSE(engine::PlayerPrefs::Save());
  {
    LogCapture log;
    EXPECT_FALSE(engine::PlayerPrefs::Close());
    EXPECT_TRUE(log.HasFragment("progress could not be saved to \"" + path + "\" before closing")) << log.Lines().size();
    EXPECT_TRUE(log.HasFragment("what was earned since the last save is lost"));
  }
  EXPECT_EQ(OnDisk("coins"), 1700);
  vfs.Heal();
  engine::PlayerPrefs::SetInt("coins", 2200);
  vfs.FailFrom(Fault::DiskFull);
  EXPECT_FALSE(engine::PlayerPrefs::Save());
  vfs.Heal();
  EXPECT_TRUE(engine::PlayerPrefs::Close()) << "the save at exit tries again";
  EXPECT_EQ(OnDisk("coins"), 2200);

  // A game that may not write (another holds the folder) says so for as long as it plays.
  engine::PlayerPrefs::SetLocation(path, engine::StoreAccess::ReadOnly, "another game is using the save folder");
  EXPECT_EQ(engine::PlayerPrefs::SaveNotice(), "Progress is not saved: another game is using the save folder");
  engine::PlayerPrefs::SetInt("coins", 5000);
  EXPECT_FALSE(engine::PlayerPrefs::Close());
  EXPECT_EQ(OnDisk("coins"), 2200);
  engine::PlayerPrefs::SetLocation(std::string(PlayerPrefsStore::kInMemory));
  EXPECT_EQ(engine::PlayerPrefs::SaveNotice(), "") << "a store kept in memory on purpose loses nothing it promised";
}

// A crash left the last save in the WAL, and the WAL's index cannot be made now: the file can be
// read only as it was at the last clean exit. Saving from those older values could undo the save
// in the WAL, so nothing is written this session, and the save is still there afterwards.
TEST_F(StoreFaultTest, ReadingPastALostSaveWritesNothingOverIt) {
  EXPECT_EXIT(
      {
        auto* crashed = new PlayerPrefsStore(path);
        crashed->SetInt("coins", 900);
        if (!crashed->Save()) std::_Exit(1);
        kill(getpid(), SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  fs::remove(path + "-shm");
  ASSERT_GT(fs::file_size(path + "-wal"), 0u);
  vfs.FailFrom(Fault::ReadOnly);
  {
    LogCapture log;
    PlayerPrefsStore store(path);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("progress is not kept"), std::string::npos) << log.Lines()[0].text;
    EXPECT_EQ(store.GetInt("coins"), 700);
    store.SetInt("coins", 1200);
    vfs.Heal();
    EXPECT_FALSE(store.Save());
  }
  PlayerPrefsStore after(path);
  EXPECT_EQ(after.GetInt("coins"), 900);
}

}  // namespace
