#include "engine/platform/Http.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "TestSupport.h"

extern char** environ;

namespace {
using engine::HttpClient;
using engine::HttpOptions;
using engine::HttpResponse;
using engine::HttpResult;
using namespace std::chrono_literals;

// Polls `client` as the frame loop would until `count` callbacks have run (10 s at most).
void PollUntil(HttpClient& client, const int& delivered, int count) {
  for (int i = 0; i < 1000 && delivered < count; ++i) {
    client.Poll();
    if (delivered < count) std::this_thread::sleep_for(10ms);
  }
}

TEST(HttpRefusalTest, OnlyWellFormedHttpAddressesAreFetched) {
  HttpClient client(1);
  std::vector<HttpResponse> results;
  const std::thread::id mainThread = std::this_thread::get_id();
  const char* refused[] = {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1:70/", "market://details?id=x",
                           "http://127.0.0.1/a b", "http:/127.0.0.1/", ""};
  for (const char* url : refused) {
    EXPECT_FALSE(client.Get(url, [&](HttpResponse r) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      results.push_back(std::move(r));
    })) << url;
  }
  EXPECT_EQ(client.Outstanding(), 7);
  EXPECT_EQ(client.Poll(), 7);
  EXPECT_EQ(client.Outstanding(), 0);
  ASSERT_EQ(results.size(), 7u);
  for (const HttpResponse& r : results) {
    EXPECT_EQ(r.result, HttpResult::Refused) << r.url;
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.error.find("refused"), std::string::npos) << r.error;
    EXPECT_TRUE(r.body.empty());
  }
}

// A port that accepts connections (the kernel completes them) but never answers.
class SilentServer {
 public:
  SilentServer() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) == 0 && listen(fd_, 8) == 0 &&
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
      port_ = ntohs(addr.sin_port);
    }
  }
  ~SilentServer() { close(fd_); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

TEST(HttpTimeoutTest, ASilentServerTimesOutAndShutdownAbortsTransfersInFlight) {
  SilentServer server;
  ASSERT_NE(server.port(), 0);
  auto client = std::make_unique<HttpClient>(2);
  int delivered = 0;
  HttpResponse result;
  client->Get(server.Url(), [&](HttpResponse r) {
    result = std::move(r);
    ++delivered;
  }, HttpOptions{300ms});
  // Left in flight: destroying the client must abort it rather than wait out its minute.
  client->Get(server.Url() + "slow", [&](HttpResponse) { ++delivered; }, HttpOptions{60s});
  PollUntil(*client, delivered, 1);
  ASSERT_EQ(delivered, 1);
  EXPECT_EQ(result.result, HttpResult::ConnectionError);
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.error.find(server.Url()), std::string::npos) << result.error;
  client.reset();
  EXPECT_EQ(delivered, 1);
}

// python3's built-in web server on a free loopback port, serving a temp folder.
class LocalWebServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new platform_test::TempDir;
    payload_ = new std::string;
    for (int i = 0; i < 200000; ++i) payload_->push_back(static_cast<char>((i * 7919) & 0xff));
    platform_test::WriteBytes(dir_->File("ship.png"), *payload_);

    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    std::string root = dir_->Path().string();
    const char* argv[] = {"python3", "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory",
                          root.c_str(), nullptr};
    const int rc = posix_spawnp(&pid_, "python3", &actions, &attr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    close(out[1]);
    if (rc != 0) {
      pid_ = 0;
      close(out[0]);
      return;
    }
    // "Serving HTTP on 127.0.0.1 port 40123 (http://127.0.0.1:40123/) ..."
    std::string banner;
    pollfd p{out[0], POLLIN, 0};
    while (banner.find(") ...") == std::string::npos && poll(&p, 1, 10000) > 0) {
      char buf[256];
      const ssize_t n = read(out[0], buf, sizeof buf);
      if (n <= 0) break;
      banner.append(buf, static_cast<std::size_t>(n));
    }
    close(out[0]);
    const auto at = banner.find(" port ");
    if (at != std::string::npos) port_ = std::atoi(banner.c_str() + at + 6);
  }

  static void TearDownTestSuite() {
    if (pid_ > 0) {
      kill(-pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = 0;
    delete dir_;
    delete payload_;
  }

  void SetUp() override {
    if (pid_ == 0) GTEST_SKIP() << "python3 is not available for a local web server";
    ASSERT_NE(port_, 0) << "the local web server did not report its port";
  }

  static std::string Url(const std::string& file) { return "http://127.0.0.1:" + std::to_string(port_) + "/" + file; }

  static inline pid_t pid_ = 0;
  static inline int port_ = 0;
  static inline platform_test::TempDir* dir_ = nullptr;
  static inline std::string* payload_ = nullptr;
};

TEST_F(LocalWebServer, DownloadsArriveOnceEachOnTheMainThread) {
  HttpClient client(2);
  const std::thread::id mainThread = std::this_thread::get_id();
  int delivered = 0;
  std::vector<HttpResponse> images;
  constexpr int kImages = 6;
  for (int i = 0; i < kImages; ++i) {
    ASSERT_TRUE(client.Get(Url("ship.png"), [&](HttpResponse r) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      images.push_back(std::move(r));
      ++delivered;
    }));
  }
  std::optional<HttpResponse> missing;
  std::optional<HttpResponse> tooBig;
  client.Get(Url("missing.png"), [&](HttpResponse r) {
    missing = std::move(r);
    ++delivered;
  });
  client.Get(Url("ship.png"), [&](HttpResponse r) {
    tooBig = std::move(r);
    ++delivered;
  }, HttpOptions{15s, 1000});
  PollUntil(client, delivered, kImages + 2);
  ASSERT_EQ(delivered, kImages + 2);
  EXPECT_EQ(client.Outstanding(), 0);
  EXPECT_EQ(client.Poll(), 0);

  for (const HttpResponse& r : images) {
    EXPECT_EQ(r.result, HttpResult::Success) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(std::string(r.body.begin(), r.body.end()), *payload_);
  }
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->result, HttpResult::ProtocolError);
  EXPECT_EQ(missing->status, 404);
  EXPECT_NE(missing->error.find("404"), std::string::npos);
  ASSERT_TRUE(tooBig);
  EXPECT_EQ(tooBig->result, HttpResult::DataProcessingError);
  EXPECT_TRUE(tooBig->body.empty());
}

}  // namespace
