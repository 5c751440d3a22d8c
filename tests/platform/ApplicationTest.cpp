/*
 * Checks the application state that belongs to the current World: opening addresses, telling
 * listeners about pause, focus and quit, and the identity and screen settings. Refused input must
 * leave the old value in place and log exactly one error, so most tests count errors beside the
 * values. Tests start headless; one turns that off and hands the address to a small script, which
 * writes down what it received. Since a new World starts the application afresh, the address test
 * builds one for each case.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UrlCheck.h"

namespace {
using engine::Application;
using engine::ApplicationListener;
using engine::ApplicationSubscription;
using engine::LogCapture;
using engine::Screen;
namespace fs = std::filesystem;

// A fresh World is a freshly started application with the default screen.
class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::SetHeadless(true); }
  engine::World world;
};

TEST_F(ApplicationTest, OpenUrlAcceptsOnlyWellFormedWebAndStoreAddresses) {
  struct Case {
    std::string url;
    bool accepted;
  };
  // The address with the NUL gives its length, 22, because a plain literal would end at the NUL:
  // 20 characters of address, the NUL itself and the x. The refused ones cover other schemes, a
  // missing host, spaces, control and non-ASCII bytes, quotes, a leading dash and excessive
  // length.
  const Case cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/Dev?id=7&x=%20y", true},
      {"market://details?id=com.naval.game", true},
      {"itms-apps://itunes.apple.com/app/id123", true},
      {"", false},
      {"example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/a", false},
      {"intent://scan/#Intent;end", false},
      {"https:example.com", false},
      {"https:///etc/passwd", false},
      {"https://exa mple.com", false},
      {"https://example.com/\n--new-window", false},
      {"https://example.com/\t", false},
      {std::string("https://example.com/\0x", 22), false},
      {"https://ex\x7f.com", false},
      {"https://ex\xc3\xa4mple.com", false},
      {"https://example.com/\"onload", false},
      {"-https://example.com", false},
      {"https://" + std::string(3000, 'a') + ".com", false},
  };
  platform_test::QuietLog quiet;  // the refusals are expected
  for (const Case& c : cases) {
    // Some addresses hold a NUL, a line break or non-ASCII bytes, so the trace does not print them
    // raw.
    SCOPED_TRACE(engine::url::Printable(c.url));
    // With a new World nothing has been opened yet, so a refused address must leave the last one
    // empty. Headless has to be set again, as the fixture set it for its own World.
    engine::World fresh;
    Application::SetHeadless(true);
    LogCapture log;
    EXPECT_EQ(Application::OpenURL(c.url), c.accepted);
    EXPECT_EQ(Application::LastOpenedURL(), c.accepted ? c.url : "");
    EXPECT_EQ(log.ErrorCount(), c.accepted ? 0 : 1);
    if (!c.accepted) {
      ASSERT_EQ(log.Lines().size(), 1u);
      // The refusal may quote the address, but a line break in it must not split the message into
      // two log lines.
      EXPECT_EQ(log.Lines()[0].text.find('\n'), std::string::npos);
    }
  }
}

// Children of this process that have exited but were not reaped.
int ZombieChildren() {
  int zombies = 0;
  // Goes through all of /proc and passes over what has no readable stat file: entries that are not
  // processes, and processes that end while the loop runs.
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // The program name stands in brackets and may itself contain spaces or brackets, so the fields
    // are counted from the last one. In "12 (a) b) Z 7" what follows it is " Z 7": state Z, parent
    // 7.
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == getpid() && state == 'Z') {
      ++zombies;
    }
  }
  return zombies;
}

TEST_F(ApplicationTest, OpenerGetsTheAddressAsOneArgumentWithoutAShellAndIsReaped) {
  platform_test::TempDir dir;
  const std::string opener = dir.File("opener");
  const std::string out = dir.File("opener.out");
  // The script writes the number of its arguments and the first one to a temporary file, then
  // renames it. The output file therefore appears complete, and the waiting loop below can't read
  // half of it.
  platform_test::WriteBytes(opener, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + out + ".tmp\"\nmv \"" + out +
                                        ".tmp\" \"" + out + "\"\n");
  ASSERT_EQ(chmod(opener.c_str(), 0755), 0);
  Application::SetHeadless(false);
  Application::SetUrlOpener(opener);

  // Shell metacharacters are legal in addresses; without a shell they stay inert.
  const std::string url = "https://example.com/a;touch$IFS/tmp/pwned&b=$(id)'x'*";
  LogCapture log;
  ASSERT_TRUE(Application::OpenURL(url));
  // Opening does not wait for the program to finish, so this looks every 10 ms for at most 5 s and
  // stops as soon as the file is there.
  for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // "1" is the argument count: the address was not split. The second line must match it byte for
  // byte, with $IFS and $(id) not expanded.
  EXPECT_EQ(platform_test::ReadBytes(out), "1\n" + url + "\n");
  int zombies = ZombieChildren();
  // The script may still be running when its file appears, and reaping follows its exit, so this
  // too gets up to 5 s.
  for (int i = 0; i < 500 && zombies > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    zombies = ZombieChildren();
  }
  EXPECT_EQ(zombies, 0);
  EXPECT_EQ(log.ErrorCount(), 0);

  platform_test::QuietLog quiet;
  // A program that can't be started must make the call itself return false, not fail later in the
  // background. The capture is the one from above, still at zero errors, so exactly one is
  // expected.
  Application::SetUrlOpener(dir.File("no-such-opener"));
  EXPECT_FALSE(Application::OpenURL("https://example.com"));
  ASSERT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.HasFragment("no-such-opener"));
}

// Writes down each call as a word, so a test can compare the whole sequence, order and repeats
// included.
class Recorder : public ApplicationListener {
 public:
  void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override {
    events.push_back(focused ? "focus" : "blur");
    // Drops another listener's subscription while the notification is still going round, on
    // gaining and on losing focus alike.
    if (dropOnFocus) dropOnFocus->Reset();
  }
  void OnApplicationQuit() override { events.push_back("quit"); }
  std::vector<std::string> events;
  // Not owned; null means nothing is dropped.
  ApplicationSubscription* dropOnFocus = nullptr;
};

TEST_F(ApplicationTest, ListenersHearStateChangesInOrderUntilUnsubscribed) {
  Recorder first;
  Recorder second;
  ApplicationSubscription a = Application::Subscribe(first);
  ApplicationSubscription b = Application::Subscribe(second);
  first.dropOnFocus = &b;

  Application::NotifyPause(true);
  Application::NotifyPause(true);  // repeated by the front end: no second call
  EXPECT_TRUE(Application::IsPaused());
  Application::NotifyPause(false);
  // The first listener drops the second during this call: the second hears nothing more.
  Application::NotifyFocus(false);
  Application::NotifyQuit();
  {
    // The moved-to object takes over the subscription and ends it at the closing brace, so the
    // focus call after the block reaches nobody.
    ApplicationSubscription moved = std::move(a);
    EXPECT_FALSE(a.Active());
  }
  Application::NotifyFocus(true);

  EXPECT_EQ(first.events, (std::vector<std::string>{"pause", "resume", "blur", "quit"}));
  EXPECT_EQ(second.events, (std::vector<std::string>{"pause", "resume"}));

  // The earlier quit notice told the listeners but did not count as a request to quit; only Quit()
  // sets this flag.
  EXPECT_FALSE(Application::IsQuitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(ApplicationTest, IdentityAndScreenSettingsRefuseNonsense) {
  EXPECT_EQ(Application::Identifier(), "com.naval.game");
  EXPECT_EQ(Application::Platform(), engine::RuntimePlatform::Linux);
  EXPECT_EQ(engine::PlatformName(engine::RuntimePlatform::Android), "Android");
  Application::SetPlatform(engine::RuntimePlatform::Android);
  EXPECT_EQ(Application::Platform(), engine::RuntimePlatform::Android);

  platform_test::QuietLog quiet;
  LogCapture log;
  Application::SetIdentifier("com.example.naval_2");
  EXPECT_EQ(Application::Identifier(), "com.example.naval_2");
  // Seven bad identifiers: empty, a single part, empty parts, a leading digit, a space and other
  // signs. Each must log one error and keep the last good value.
  for (const char* bad : {"", "naval", "com..naval", "com.naval.", "1com.naval", "com.naval game", "com.naval&x=1"}) {
    Application::SetIdentifier(bad);
    EXPECT_EQ(Application::Identifier(), "com.example.naval_2") << bad;
  }
  EXPECT_EQ(log.ErrorCount(), 7);

  EXPECT_EQ(Screen::Width(), 1280);
  EXPECT_EQ(Screen::Height(), 720);
  EXPECT_FLOAT_EQ(Screen::Dpi(), 96.0f);
  Screen::SetSize(2400, 1080);
  Screen::SetDpi(420.0f);
  // One bad dimension refuses the whole call, so the width stays 2400. With the bad dpi this adds
  // two errors to the seven above.
  Screen::SetSize(0, 1080);
  Screen::SetDpi(-1.0f);
  EXPECT_EQ(Screen::Width(), 2400);
  EXPECT_EQ(Screen::Height(), 1080);
  EXPECT_FLOAT_EQ(Screen::Dpi(), 420.0f);
  EXPECT_EQ(log.ErrorCount(), 9);
  EXPECT_FALSE(Screen::NeverSleep());
  Screen::SetNeverSleep(true);
  EXPECT_TRUE(Screen::NeverSleep());
}

}  // namespace
