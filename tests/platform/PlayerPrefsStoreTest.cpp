/*
 * Tests the integer store kept in an SQLite file, and the PlayerPrefs facade over it. Writes and
 * deletes are buffered in memory, where reads see them at once, and reach the file on Save or when
 * the store is destroyed. Opening a store also judges the file: bad rows are reported and skipped,
 * an unusable file is renamed and replaced, and a place where no file can be made leaves the store
 * in memory. Most tests close a store and open another on the same path, which shows what really
 * reached the disk. The facade picks the path and gives the current world its store.
 */
#include "engine/platform/PlayerPrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <optional>

#include "TestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"

namespace {
using engine::LogCapture;
using engine::PlayerPrefs;
using engine::PlayerPrefsStore;
using platform_test::ReadBytes;
using platform_test::TempDir;
using platform_test::WriteBytes;
namespace fs = std::filesystem;

// gtest builds a new fixture for each test, so each starts with an empty folder. `dir` must stay
// declared before `path`, whose initializer uses it.
class PlayerPrefsStoreTest : public ::testing::Test {
 protected:
  TempDir dir;
  // A folder that does not exist yet: the store creates it.
  std::string path = (dir.Path() / "naval" / "progress.db").string();
};

TEST_F(PlayerPrefsStoreTest, SavedValuesSurviveReopenAndUnsavedOnesReadBack) {
  {
    LogCapture log;
    PlayerPrefsStore store(path);
    EXPECT_TRUE(store.IsPersistent());
    // A missing key yields the caller's default and is not an error.
    EXPECT_EQ(store.GetInt("level", 1), 1);
    store.SetInt("level", 4);
    store.SetInt("coins", 1500);
    store.SetInt("low", INT_MIN);
    store.SetInt("high", INT_MAX);
    // Set and deleted within the same unsaved batch: the later delete must win, both now and after
    // the save.
    store.SetInt("Vehicle2", 1);
    store.DeleteKey("Vehicle2");
    // Buffered writes read back before they are saved.
    EXPECT_EQ(store.GetInt("coins"), 1500);
    EXPECT_FALSE(store.HasKey("Vehicle2"));
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());

    // A second connection sees the committed values while the first is still open.
    PlayerPrefsStore other(path);
    EXPECT_EQ(other.GetInt("coins"), 1500);
    EXPECT_EQ(log.ErrorCount(), 0);
  }
  PlayerPrefsStore reopened(path);
  EXPECT_EQ(reopened.GetInt("level", 1), 4);
  EXPECT_EQ(reopened.GetInt("coins"), 1500);
  EXPECT_EQ(reopened.GetInt("low"), INT_MIN);
  EXPECT_EQ(reopened.GetInt("high"), INT_MAX);
  EXPECT_FALSE(reopened.HasKey("Vehicle2"));
  EXPECT_EQ(reopened.GetInt("Vehicle2", 0), 0);
  // Keys are text like any other: quotes and SQL in them are stored, not run.
  reopened.SetInt("x'); DROP TABLE prefs; --", 9);
  ASSERT_TRUE(reopened.Save());
  PlayerPrefsStore again(path);
  EXPECT_EQ(again.GetInt("x'); DROP TABLE prefs; --"), 9);
  // The older value is still there, so the table survived the key with SQL in it.
  EXPECT_EQ(again.GetInt("coins"), 1500);
}

// DeleteAll is buffered like any other write: it hides the saved keys at once, but they leave the
// file only with the commit. The order of calls counts, as "coins" is set after the DeleteAll and
// has to survive it.
TEST_F(PlayerPrefsStoreTest, DeleteAllClearsSavedKeysOnlyOnceSaved) {
  {
    PlayerPrefsStore store(path);
    store.SetInt("level", 3);
    store.SetInt("Vehicle1", 1);
    ASSERT_TRUE(store.Save());
  }
  {
    PlayerPrefsStore store(path);
    store.DeleteAll();
    store.SetInt("coins", 50);
    EXPECT_FALSE(store.HasKey("level"));
    // The default 1, not the 3 still in the file: a pending DeleteAll also covers keys that were
    // only ever saved.
    EXPECT_EQ(store.GetInt("level", 1), 1);
    EXPECT_EQ(store.GetInt("coins"), 50);
    // The destructor commits what is pending, as a clean shutdown does.
  }
  PlayerPrefsStore store(path);
  EXPECT_FALSE(store.HasKey("level"));
  EXPECT_FALSE(store.HasKey("Vehicle1"));
  EXPECT_EQ(store.GetInt("coins"), 50);
}

// Runs in a forked child that dies by SIGKILL, as the game would in a crash: no destructor, no
// close, the WAL left as it was.
using PlayerPrefsStoreDeathTest = PlayerPrefsStoreTest;

// The parent writes 100 and closes its store before the fork, because an SQLite connection must
// not be carried into a child process. The child commits 600 and level 2, then buffers 99999,
// levelH and a delete of level, and dies. Only the committed pair may be found afterwards.
TEST_F(PlayerPrefsStoreDeathTest, CrashKeepsTheLastSaveAndLosesLaterWrites) {
  {
    PlayerPrefsStore store(path);
    store.SetInt("coins", 100);
    ASSERT_TRUE(store.Save());
  }
  // The block runs in the child. If its Save fails it leaves with code 1, which does not match
  // KilledBySignal, so the test fails there instead of on confusing values below.
  EXPECT_EXIT(
      {
        auto* store = new PlayerPrefsStore(path);
        store->SetInt("coins", 600);
        store->SetInt("level", 2);
        if (!store->Save()) std::_Exit(1);
        store->SetInt("coins", 99999);
        store->SetInt("levelH", 7);
        store->DeleteKey("level");
        kill(getpid(), SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  PlayerPrefsStore store(path);
  EXPECT_EQ(store.GetInt("coins"), 600);
  EXPECT_EQ(store.GetInt("level", 1), 2);
  EXPECT_FALSE(store.HasKey("levelH"));
}

// The bad rows are put in through a plain SQLite connection, since SetInt takes nothing but an
// int. 'lots' stays text even in an integer column, and 1099511627776 is 2^40, beyond INT_MAX.
TEST_F(PlayerPrefsStoreTest, ValuesThatAreNotIntegersAreReportedAndReadAsDefaults) {
  {
    PlayerPrefsStore store(path);
    store.SetInt("coins", 700);
    ASSERT_TRUE(store.Save());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "INSERT INTO prefs VALUES('score', 'lots'), ('levelH', 1099511627776)", nullptr, nullptr, nullptr);
  sqlite3_close(db);

  platform_test::QuietLog quiet;
  LogCapture log;
  PlayerPrefsStore store(path);
  // Both errors are there before any GetInt: rows are checked when the store opens.
  EXPECT_EQ(log.ErrorCount(), 2);
  EXPECT_TRUE(log.HasFragment("key \"score\""));
  EXPECT_TRUE(log.HasFragment("key \"levelH\""));
  // The defaults differ from 0, so a value read as zero would not pass for a default. For levelH
  // that matters: 2^40 cut to 32 bits is 0.
  EXPECT_EQ(store.GetInt("score", 3), 3);
  EXPECT_EQ(store.GetInt("levelH", 1), 1);
  EXPECT_EQ(store.GetInt("coins"), 700);
}

// Builds a database with the given SQL and returns the raw bytes of its file, so that a real
// database can be a test case just like a string of garbage. The connection is closed before the
// file is read.
std::string ForeignDatabase(const std::string& where, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(where.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return ReadBytes(where);
}

// Each case puts its bytes where the store expects its file, then follows the whole recovery: one
// error naming the file, the old file renamed, a new store that works, and a clean reopen.
TEST_F(PlayerPrefsStoreTest, UnreadableFileIsMovedAsideAndTheGameGoesOnWithDefaults) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The explicit length 16 keeps the zero byte that ends the header text; built from the bare
  // literal, the string would stop before it. With 4080 bytes of noise the file is 4096 bytes
  // long.
  std::string headerThenNoise = std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a');
  // The last two are sound SQLite databases with a table named prefs. They are turned down for
  // their schema: other columns in one, an added trigger in the other.
  const Case cases[] = {
      {"garbage", std::string(3000, '\x07') + "not a database"},
      {"damaged header", headerThenNoise},
      {"another program's database",
       ForeignDatabase(dir.File("foreign.db"), "CREATE TABLE prefs(name TEXT, score REAL); INSERT INTO prefs VALUES('a', 1.5);")},
      // A trigger would change what every Save writes.
      {"our table with another program's trigger",
       ForeignDatabase(dir.File("trigger.db"),
                       "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                       "CREATE TRIGGER zero AFTER INSERT ON prefs BEGIN UPDATE prefs SET value = 0; END;")},
  };
  platform_test::QuietLog quiet;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder per case, so the search below cannot find a file moved aside by an earlier one.
    TempDir place;
    const std::string file = place.File("progress.db");
    WriteBytes(file, c.bytes);
    {
      LogCapture log;
      PlayerPrefsStore store(file);
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_EQ(log.ErrorCount(), 1);
      EXPECT_NE(log.Lines()[0].text.find("\"" + file + "\""), std::string::npos) << log.Lines()[0].text;
      EXPECT_NE(log.Lines()[0].text.find(".corrupt-"), std::string::npos) << log.Lines()[0].text;

      std::optional<fs::path> aside;
      for (const auto& entry : fs::directory_iterator(place.Path())) {
        // rfind with position 0 tests for the prefix only.
        if (entry.path().filename().string().rfind("progress.db.corrupt-", 0) == 0) aside = entry.path();
      }
      ASSERT_TRUE(aside.has_value());
      // Moved as it was: nothing of it was changed before it was recognised as unusable.
      EXPECT_TRUE(ReadBytes(*aside) == c.bytes);

      EXPECT_TRUE(store.IsPersistent());
      EXPECT_EQ(store.GetInt("level", 1), 1);
      // "a" is a row of the foreign database; nothing is taken over from a rejected file.
      EXPECT_FALSE(store.HasKey("a"));
      store.SetInt("coins", 500);
      EXPECT_TRUE(store.Save());
    }
    LogCapture log;
    PlayerPrefsStore reopened(file);
    // Shows that the replacement took the original path. In the trigger case, 500 instead of 0
    // also shows that the trigger is gone.
    EXPECT_EQ(reopened.GetInt("coins"), 500);
    EXPECT_EQ(log.ErrorCount(), 0);
  }
}

// Without a usable place the store still serves reads and writes, but IsPersistent and Save both
// say false, so a caller can tell that progress will not last.
TEST_F(PlayerPrefsStoreTest, StoreThatCannotBeCreatedRunsInMemoryAndSaysSo) {
  platform_test::WriteBytes(dir.File("plain-file"), "x");
  fs::create_directories(dir.Path() / "a-folder");
  const std::string places[] = {
      dir.File("a-folder"),                  // the store path is a folder: left where it is
      dir.File("plain-file") + "/progress.db",  // its folder cannot be created
  };
  platform_test::QuietLog quiet;
  for (const std::string& place : places) {
    SCOPED_TRACE(place);
    LogCapture log;
    PlayerPrefsStore store(place);
    ASSERT_EQ(log.ErrorCount(), 1);
    EXPECT_NE(log.Lines()[0].text.find("\"" + place + "\""), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find("in memory only"), std::string::npos) << log.Lines()[0].text;
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("coins", 5);
    EXPECT_EQ(store.GetInt("coins"), 5);
    // Not reported as saved: nothing reached the disk.
    EXPECT_FALSE(store.Save());
    // Still the one error from opening: a failed Save adds no further line.
    EXPECT_EQ(log.ErrorCount(), 1);
  }
  // Whatever stood in the way is left untouched, neither moved aside nor overwritten.
  EXPECT_TRUE(fs::is_directory(dir.Path() / "a-folder"));
  EXPECT_EQ(ReadBytes(dir.File("plain-file")), "x");
}

// Environment variables belong to the whole process, so the fixture records them while it is
// constructed and puts them back in TearDown. Otherwise a changed HOME would reach the tests that
// run later.
class PlayerPrefsFacadeTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Restore("XDG_DATA_HOME", savedXdg_);
    Restore("HOME", savedHome_);
  }
  // Keeps an unset variable apart from one set to an empty value, so that Restore can bring back
  // either state.
  static std::optional<std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  static void Restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  std::optional<std::string> savedXdg_ = Env("XDG_DATA_HOME");
  std::optional<std::string> savedHome_ = Env("HOME");
  engine::World world;  // the facade is the world's; it closes with it
};

// The XDG folder counts only when it is an absolute path: "/data/games" is used as it is, while
// "relative/dir" is passed over for .local/share under HOME.
TEST_F(PlayerPrefsFacadeTest, DefaultLocationFollowsXdg) {
  struct Case {
    const char* xdg;  // null: unset
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/games", "/home/ann", "/data/games/naval/progress.db"},
      {nullptr, "/home/ann", "/home/ann/.local/share/naval/progress.db"},
      {"", "/home/ann", "/home/ann/.local/share/naval/progress.db"},
      {"relative/dir", "/home/ann", "/home/ann/.local/share/naval/progress.db"},
  };
  for (const Case& c : cases) {
    // A null entry becomes nullopt, which makes Restore unset the variable.
    Restore("XDG_DATA_HOME", c.xdg ? std::optional<std::string>(c.xdg) : std::nullopt);
    setenv("HOME", c.home, 1);
    EXPECT_EQ(PlayerPrefs::DefaultLocation(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  // An explicit directory gets just the file name added, without the "naval" folder of the default
  // location.
  EXPECT_EQ(PlayerPrefs::LocationInDirectory("/srv/naval"), "/srv/naval/progress.db");
}

// Save is never called here. Moving to the second location commits the pending 250 to the first
// file, and Close commits the 10 to the second.
TEST_F(PlayerPrefsFacadeTest, MovingTheStoreSavesTheOldOne) {
  TempDir dir;
  const std::string first = PlayerPrefs::LocationInDirectory(dir.File("one"));
  const std::string second = PlayerPrefs::LocationInDirectory(dir.File("two"));
  PlayerPrefs::SetLocation(first);
  EXPECT_EQ(PlayerPrefs::Location(), first);
  PlayerPrefs::SetInt("coins", 250);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);
  PlayerPrefs::SetLocation(second);
  // The new location starts from its own file; values are not carried over from the old one.
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  PlayerPrefs::SetInt("coins", 10);
  PlayerPrefs::Close();

  // Opened directly, past the facade, to read what each file holds.
  PlayerPrefsStore one(first);
  PlayerPrefsStore two(second);
  EXPECT_EQ(one.GetInt("coins"), 250);
  EXPECT_EQ(two.GetInt("coins"), 10);
}

// The 500 is never saved, so the inner world can see it only by sharing the open store and not by
// reading the file. The inner world then switches to memory, which must change neither the outer
// world's location nor its value.
TEST_F(PlayerPrefsFacadeTest, WorldsSavingToOneFolderShareItsStoreAndKeepTheirOwnInMemory) {
  TempDir dir;
  const std::string file = PlayerPrefs::LocationInDirectory(dir.File("shared"));
  PlayerPrefs::SetLocation(file);
  PlayerPrefs::SetInt("coins", 500);
  {
    engine::World other;
    PlayerPrefs::SetLocation(file);
    EXPECT_EQ(&PlayerPrefs::Store(), &PlayerPrefs::Store());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 500) << "one open store per file: the pending value is seen";
    PlayerPrefs::SetLocation(std::string(PlayerPrefsStore::kInMemory));
    PlayerPrefs::SetInt("coins", 1);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 500) << "another world's in-memory store stays its own";
}

}  // namespace
