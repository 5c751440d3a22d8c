// The local services themselves: remote documents over loopback HTTP with their cache, the
// analytics table, notifications kept across launches, picture downloads and the consent answer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/SizeLimits.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/RemoteConfigDocument.h"
#include "engine/platform/SandboxAdNetwork.h"
#include "engine/platform/StoredNotifications.h"
#include "engine/platform/TextureDownload.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

namespace {
using namespace std::chrono_literals;

// Exercises the local platform services with real temporary files, a loopback HTTP server and real
// threads. QuietWorld supplies the temporary folder, a World and RunUntil, which steps frames and
// sleeps until an answer has arrived. To stand for a later launch, a test builds a second service
// object on the same file or preferences and checks what it remembers. The analytics and
// notification tests get their answers inside the call and need no World, so they use plain tests.
struct QuietWorld : ::testing::Test {
  QuietWorld() { engine::Log::SetQuiet(true); }
  ~QuietWorld() override {
    // A destructor's body runs before the members are destroyed, so the preferences file is closed
    // while its temporary folder still exists.
    engine::PlayerPrefs::Close();
    engine::Log::SetQuiet(false);
  }
  template <class F>
  bool RunUntil(F done) {
    // Gives up after 1000 rounds, at least 2 s of real time, and returns false instead of hanging.
    // The condition is called once more for the return value, so it must stay true once it has
    // become true.
    for (int i = 0; i < 1000 && !done(); ++i) {
      world.Step(1.0f / 60);
      // Servers and worker threads need real time; without the sleep the 1000 frames could be over
      // before they answer.
      std::this_thread::sleep_for(2ms);
    }
    return done();
  }
  test_support::TempDir dir;
  engine::World world;
};

TEST_F(QuietWorld, RemoteValuesComeOverHttpStayCachedAndABrokenDocumentKeepsThem) {
  test_support::LoopbackServer server;
  server.Put("/config.json", R"({"is_Show_Ads": false, "cp": "text", "count": 3})");
  engine::LocalRemoteConfigOptions options;
  options.source = server.Url("/config.json");
  options.cacheFile = dir.File("cache.json");
  {
    engine::LocalRemoteConfig config(options);
    // Both defaults are true and the document holds only the first key, so the checks below show a
    // fetched value winning and a default filling the gap.
    config.SetDefaults({{"is_Show_Ads", true}, {"is_Big_Banner_Show", true}}, {});
    bool fetched = false, activated = false;
    // The values are activated from inside the fetch callback, so activated turns true only after
    // the fetch has answered.
    config.Fetch(5s, [&](bool ok) {
      fetched = ok;
      config.Activate([&](std::optional<std::string> error, bool) { activated = !error; });
    });
    ASSERT_TRUE(RunUntil([&] {
      config.Tick();
      return activated;
    }));
    EXPECT_TRUE(fetched);
    EXPECT_FALSE(config.GetValue("is_Show_Ads").BooleanValue());
    EXPECT_TRUE(config.GetValue("is_Big_Banner_Show").BooleanValue());
    EXPECT_EQ(config.GetValue("cp").StringValue(), "text");
    EXPECT_EQ(config.GetValue("count").StringValue(), "3");
    // Within the cache expiration nothing is asked again.
    const int requests = server.Requests();
    // The second fetch comes well within its 5 s, so it succeeds after one Tick while the server's
    // request count stays put.
    bool again = false;
    config.Fetch(5s, [&](bool ok) { again = ok; });
    config.Tick();
    EXPECT_TRUE(again);
    EXPECT_EQ(server.Requests(), requests);
  }
  // A later launch starts from the activated values; a broken document changes nothing.
  server.Put("/config.json", R"({"is_Show_Ads": tru)");
  engine::LogCapture log;
  engine::LocalRemoteConfig next(options);
  EXPECT_FALSE(next.GetValue("is_Show_Ads").BooleanValue());
  // Optional, because false is the expected answer here and has to be told apart from no answer
  // yet.
  std::optional<bool> result;
  // An expiration of 0 s makes the cached document stale at once, so this fetch really reaches the
  // server and meets the broken text.
  next.Fetch(0s, [&](bool ok) { result = ok; });
  ASSERT_TRUE(RunUntil([&] {
    next.Tick();
    return result.has_value();
  }));
  EXPECT_FALSE(*result);
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_FALSE(next.GetValue("is_Show_Ads").BooleanValue());
}

// A document is taken whole or not at all, with one line saying what was wrong with it.
TEST_F(QuietWorld, ARemoteDocumentThatIsNotPlainValuesIsRefusedWhole) {
  // The first text is one byte over the limit and holds only spaces, so its message shows that
  // size is judged before content. The last has a good value ahead of the bad one, to catch a
  // document taken in part.
  const struct {
    std::string text;
    std::string line;
  } cases[] = {
      {std::string(engine::SizeLimits::kRemoteDocumentBytes + 1, ' '), "document larger than 1 MB (1.0 MB)"},
      {R"(["is_Show_Ads"])", "not a JSON object of values"},
      {R"({"is_Show_Ads": false, "nested": {"a": 1}})", "value of \"nested\" is not a string, number or bool"},
  };
  for (const auto& c : cases) {
    // Starts as "true" while the last document says false for the same key, so an unchanged map
    // proves that nothing from a refused document got in.
    engine::RemoteConfigDocument::Values values{{"is_Show_Ads", "true"}};
    engine::LogCapture log;
    EXPECT_FALSE(engine::RemoteConfigDocument::Read(c.text, "config.json", values)) << c.line;
    EXPECT_TRUE(log.HasFragment("remote config: config.json: " + c.line)) << c.line;
    EXPECT_EQ(values, (engine::RemoteConfigDocument::Values{{"is_Show_Ads", "true"}})) << c.line;
  }
}

TEST_F(QuietWorld, TheDependencyCheckAnswersOnAWorkerThread) {
  engine::LocalRemoteConfigOptions options;
  options.dependencies = engine::DependencyStatus::UnavailableUpdateRequired;
  engine::LocalRemoteConfig config(options);
  // The callback writes these on a worker thread while the test thread polls. It sets done last,
  // so once done reads true the other two already hold their final values.
  std::atomic<bool> done{false};
  std::atomic<int> status{-1};
  const std::thread::id main = std::this_thread::get_id();
  std::atomic<bool> onWorker{false};
  config.CheckAndFixDependencies([&](engine::DependencyStatus s) {
    onWorker = std::this_thread::get_id() != main;
    status = static_cast<int>(s);
    done = true;
  });
  ASSERT_TRUE(RunUntil([&] { return done.load(); }));
  EXPECT_TRUE(onWorker);
  EXPECT_EQ(status, 5);
}

TEST(LocalAnalyticsTest, BrokenRulesAreWarnedAboutButEveryEventIsKeptWithItsTime) {
  engine::LogCapture log;
  // Quiet keeps the expected warnings off the terminal; the capture still receives them, as the
  // count below shows.
  engine::Log::SetQuiet(true);
  engine::LocalAnalytics analytics(":memory:");
  const std::string longName(41, 'a');
  // The result is false for the valid first name as well as for the four broken ones, so it does
  // not tell whether a rule was broken; only the warnings do.
  for (const std::string& name : {std::string("Start_Mode_1_Level1"), longName, std::string("firebase_x"),
                                  std::string("9lives"), std::string("has-dash")})
    EXPECT_FALSE(analytics.LogEvent(name));
  engine::Log::SetQuiet(false);
  auto events = analytics.Events();
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[1].name, longName);
  EXPECT_EQ(events[0].timeUtc.size(), 24u);
  int warnings = 0;
  for (const auto& l : log.Lines()) warnings += l.level == engine::LogLevel::Warning;
  EXPECT_EQ(warnings, 4);
  // The name itself is fine, so the one problem comes from 500 together with true; the last line
  // of the test passes false and gets none.
  EXPECT_EQ(engine::LocalAnalytics::RuleProblems("x", 500, true).size(), 1u);

  // The same broken name again (an ad's revenue event at every impression): the log keeps each
  // warning, the terminal says it once.
  std::fflush(stderr);
  // Keeps a duplicate of the real stderr so it can be put back after the next lines point
  // descriptor 2 at a temporary file.
  const int saved = dup(2);
  std::FILE* terminal = std::tmpfile();
  dup2(fileno(terminal), 2);
  log.Clear();
  EXPECT_FALSE(analytics.LogEvent(longName));
  EXPECT_FALSE(analytics.LogEvent(longName));
  EXPECT_FALSE(analytics.LogEvent(std::string(42, 'b')));
  // Flushed before stderr is restored, or text still in the buffer would go to the real terminal
  // and be missing from the file.
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  // The duplicated descriptor shares its file offset with this stream, so after the writes the
  // position is at the end and must go back to the start.
  std::rewind(terminal);
  std::string shown;
  // An int, so that EOF stays distinct from every byte value.
  for (int c; (c = std::fgetc(terminal)) != EOF;) shown += static_cast<char>(c);
  std::fclose(terminal);
  EXPECT_EQ(log.Lines().size(), 3u) << "every warning is kept";
  // This name was first logged in the quiet loop above, and that counted as its one time, so it
  // does not appear here at all.
  EXPECT_EQ(shown.find(longName), std::string::npos) << shown;
  EXPECT_NE(shown.find(std::string(42, 'b')), std::string::npos) << "a new name is said: " << shown;
  EXPECT_TRUE(engine::LocalAnalytics::RuleProblems("x", 500, false).empty());
}

TEST(StoredNotificationsTest, ALaterLaunchSeesWhatIsPendingAndDueOnesShowOnce) {
  test_support::TempDir dir;
  const auto now = std::chrono::system_clock::now();
  {
    engine::StoredNotifications first(dir.File("n.db"));
    first.RegisterChannel({"channel_id", "Notification Channel", "Reminder notifications"});
    const int later = first.Schedule({"channel_id", "Come back", "Your fleet waits", now + 1h});
    // Already one second overdue against the fixed now, so ShowDue has something to show without
    // any waiting, while the other reminder is an hour off.
    first.Schedule({"channel_id", "Due", "now", now - 1s});
    EXPECT_EQ(first.Status(later), engine::NotificationStatus::Scheduled);
  }
  engine::StoredNotifications next(dir.File("n.db"));
  ASSERT_EQ(next.Entries().size(), 2u);
  std::vector<std::string> shown;
  next.SetShowHandler([&](const engine::LocalNotification& n) { shown.push_back(n.title); });
  next.ShowDue(now);
  // The same moment again: the shown entry is still stored but must not reach the handler twice.
  next.ShowDue(now);
  EXPECT_EQ(shown, std::vector<std::string>{"Due"});
  // Removes only what has been shown, so "Due" goes and "Come back" stays pending.
  next.CancelAllDisplayed();
  ASSERT_EQ(next.Entries().size(), 1u);
  EXPECT_EQ(next.Entries()[0].notification.title, "Come back");
  next.CancelAll();
  EXPECT_TRUE(next.Entries().empty());
}

TEST_F(QuietWorld, PicturesArriveDecodedOnTheMainThreadAndOversizedOnesAreRefused) {
  test_support::LoopbackServer server;
  const unsigned char png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                               0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72,
                               0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
                               0xcf, 0xc0, 0xf0, 0x1f, 0x84, 0x41, 0x08, 0x0c, 0x01, 0x45, 0xcc, 0x07, 0xf9, 0xca, 0x27,
                               0x19, 0xcf, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  server.Put("/a.png", std::string(reinterpret_cast<const char*>(png), sizeof png));
  server.Put("/junk.png", "not a picture");
  const std::thread::id main = std::this_thread::get_id();
  std::vector<engine::TextureDownloadResult> results;
  for (const char* path : {"/a.png", "/junk.png", "/missing.png"})
    engine::DownloadTexture(server.Url(path), [&](engine::TextureDownloadResult r) {
      // Checked inside the callback, because the thread it runs on can only be seen there.
      EXPECT_EQ(std::this_thread::get_id(), main);
      results.push_back(std::move(r));
    });
  engine::TextureDownloadOptions tiny;
  // The picture is 2 pixels wide, so a limit of 1 refuses the same file that loads under the
  // default options.
  tiny.maxSide = 1;
  engine::DownloadTexture(server.Url("/a.png"), [&](engine::TextureDownloadResult r) { results.push_back(std::move(r)); }, tiny);
  ASSERT_TRUE(RunUntil([&] { return results.size() == 4; }));
  // Four downloads may finish in any order, so the outcomes are counted instead of read by
  // position. The two decode errors are the junk file and the picture over the limit; the path
  // never put on the server gives the HTTP error.
  int ok = 0, decode = 0, http = 0;
  for (const auto& r : results) {
    if (r.Ok()) {
      ++ok;
      EXPECT_EQ(r.image->width, 2);
      EXPECT_EQ(r.image->Pixel(0, 0)[0], 255);
    }
    decode += r.outcome == engine::TextureDownloadResult::Outcome::DecodeError;
    http += r.outcome == engine::TextureDownloadResult::Outcome::HttpError;
  }
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(decode, 2);
  EXPECT_EQ(http, 1);
}

// The cross-promotion pictures the shipped catalogue names are the game's own files, served by
// the local stand-in of the image host: answered in a later frame like a download, never outside
// the assets folder.
TEST_F(QuietWorld, PicturesNamedByAssetPathComeFromTheGamesOwnFilesInALaterFrame) {
  std::vector<engine::TextureDownloadResult> results;
  for (const char* name : {"textures/promo/icon_deep_strike.png", "textures/promo/none.png", "../CMakeLists.txt",
                           "/etc/passwd", "settings/remote_config.json"})
    engine::DownloadTexture(name, [&](engine::TextureDownloadResult r) { results.push_back(std::move(r)); });
  EXPECT_TRUE(results.empty());  // nothing answers inside the call
  ASSERT_TRUE(RunUntil([&] { return results.size() == 5; }));
  ASSERT_TRUE(results[0].Ok()) << results[0].error;
  EXPECT_EQ(results[0].image->width, 128);
  // The outcome tells the cases apart: a name absent from the assets folder answers like an HTTP
  // error, a path leading out of the folder is a network error, and a file that exists but is no
  // picture fails to decode. Results are read by position, so answers must come in the order
  // asked.
  EXPECT_EQ(results[1].outcome, engine::TextureDownloadResult::Outcome::HttpError);
  EXPECT_EQ(results[2].outcome, engine::TextureDownloadResult::Outcome::NetworkError);
  EXPECT_EQ(results[3].outcome, engine::TextureDownloadResult::Outcome::NetworkError);
  EXPECT_EQ(results[4].outcome, engine::TextureDownloadResult::Outcome::DecodeError);
  for (std::size_t i = 1; i < results.size(); ++i) EXPECT_FALSE(results[i].error.empty()) << i;
}

TEST_F(QuietWorld, TheConsentAnswerIsRememberedAcrossLaunchesUntilReset) {
  // The networks below are given no file of their own; the preferences in this file carry the
  // answer from one to the next.
  engine::PlayerPrefs::SetLocation(dir.File("progress.db"));
  auto ask = [&](engine::SandboxAdNetwork& ads) {
    // Shared: the form's answer may come after this question has been left.
    auto dismissed = std::make_shared<std::atomic<bool>>(false);
    engine::SandboxAdNetwork* network = &ads;
    ads.RequestConsentInfoUpdate(false, [network, dismissed](std::optional<std::string>) {
      network->LoadAndShowConsentFormIfRequired([dismissed](std::optional<std::string>) { *dismissed = true; });
    });
    // Stops at whichever comes first: the flow finishing by itself, which makes ask return true,
    // or the form appearing and waiting for the player, which makes it return false.
    RunUntil([&] { return dismissed->load() || ads.ConsentFormShown(); });
    return dismissed->load();
  };
  // Draws nothing; the test asks the network itself whether the form is up and answers through
  // AnswerConsent.
  struct NullPresenter : engine::SandboxAdPresenter {
    void ShowAd(engine::AdFormat, const std::string&) override {}
    void HideAd() override {}
    void ShowConsentForm() override {}
    void HideConsentForm() override {}
    void ShowBanners(const std::vector<engine::SandboxBanner>&) override {}
  };
  {
    engine::SandboxAdNetwork ads;
    ads.SetPresenter(std::make_unique<NullPresenter>());
    EXPECT_FALSE(ask(ads)) << "the form waits for the player";
    EXPECT_FALSE(ads.CanRequestAds());
    ads.AnswerConsent(true);
    EXPECT_TRUE(ads.CanRequestAds());
  }
  {
    engine::SandboxAdNetwork ads;
    ads.SetPresenter(std::make_unique<NullPresenter>());
    EXPECT_TRUE(ask(ads)) << "answered before: no form";
    // Forgets the stored answer, so the next network, on the same preferences, has to show the
    // form again.
    ads.ResetConsent();
  }
  engine::SandboxAdNetwork ads;
  ads.SetPresenter(std::make_unique<NullPresenter>());
  EXPECT_FALSE(ask(ads)) << "asked again after the reset";
  // Needed beside the check above, because ask also returns false when it runs out of time without
  // a form.
  EXPECT_TRUE(ads.ConsentFormShown());
}

}  // namespace
