/*
 * Runs the HTTP client against real loopback sockets and against addresses it has to turn down.
 * Get hands over a request and its callback, and the callback runs later, inside Poll on the
 * polling thread, for refusals as well as downloads. The tests therefore alternate Poll with short
 * sleeps until a counter raised by the callbacks reaches the expected number, then check what was
 * collected. The last test has no client of its own: it goes through engine::Http and lets the
 * world's step do the delivering.
 */
#include "engine/platform/Http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/World.h"
#include "tests/support/LoopbackServer.h"

namespace {
using engine::HttpClient;
using engine::HttpOptions;
using engine::HttpResponse;
using engine::HttpResult;
using namespace std::chrono_literals;

// Polls `client` as the frame loop would until `count` callbacks have run (10 s at most).
void PollUntil(HttpClient& client, const int& delivered, int count) {
  // `delivered` refers to the caller's counter, which the callbacks raise during Poll, so the
  // condition sees the new value each round. Running out of rounds is silent; callers must assert
  // the count afterwards.
  for (int i = 0; i < 1000 && delivered < count; ++i) {
    client.Poll();
    if (delivered < count) std::this_thread::sleep_for(10ms);
  }
}

// A refusal is reported twice: Get returns false at once, and the callback still gets a Refused
// response at the next Poll. Code that cleans up in its callback can thus rely on it in both
// cases.
TEST(HttpRefusalTest, OnlyWellFormedHttpAddressesAreFetched) {
  HttpClient client(1);
  std::vector<HttpResponse> results;
  const std::thread::id mainThread = std::this_thread::get_id();
  // The counts of 7 below are the length of this list; change them together.
  const char* refused[] = {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1:70/", "market://details?id=x",
                           "http://127.0.0.1/a b", "http:/127.0.0.1/", ""};
  for (const char* url : refused) {
    EXPECT_FALSE(client.Get(url, [&](HttpResponse r) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      results.push_back(std::move(r));
    })) << url;
  }
  // Refused requests stay outstanding until Poll has delivered them.
  EXPECT_EQ(client.Outstanding(), 7);
  EXPECT_EQ(client.Poll(), 7);
  EXPECT_EQ(client.Outstanding(), 0);
  ASSERT_EQ(results.size(), 7u);
  for (const HttpResponse& r : results) {
    EXPECT_EQ(r.result, HttpResult::Refused) << r.url;
    // Status 0 means that no HTTP answer was received.
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.error.find("refused"), std::string::npos) << r.error;
    EXPECT_TRUE(r.body.empty());
  }
}

// A port that accepts connections (the kernel completes them) but never answers.
class SilentServer {
 public:
  // The zeroed sin_port asks the kernel for a free port, and getsockname reads back which one it
  // chose. If any step fails, port_ stays 0, which the test checks before using Url().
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

// Two requests go to the same silent port, one with a 300 ms limit and one with 60 s. Only the
// first can end within PollUntil's 10 s, so exactly one callback is expected.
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
  // A timeout is reported as ConnectionError, with no result code of its own, and the error text
  // names the address.
  EXPECT_EQ(result.result, HttpResult::ConnectionError);
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.error.find(server.Url()), std::string::npos) << result.error;
  client.reset();
  // Still 1: destroying the client drops the pending callback instead of calling it with an error.
  EXPECT_EQ(delivered, 1);
}

// Downloads from the loopback web server of the tests, which serves one picture.
class LocalWebServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    payload_ = new std::string;
    // A repeatable pattern that runs through all byte values, zero included: i = 1 gives 7919 &
    // 0xff = 239, i = 2 gives 222. A body cut at a zero byte or put together in the wrong order
    // would not compare equal. The largest product, about 1.58 billion, still fits an int.
    for (int i = 0; i < 200000; ++i) payload_->push_back(static_cast<char>((i * 7919) & 0xff));
    server_ = new test_support::LoopbackServer;
    server_->Put("/ship.png", *payload_);
  }

  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
    delete payload_;
  }

  // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs against port 0.
  void SetUp() override { ASSERT_NE(server_->port(), 0) << "the local web server could not listen"; }

  static std::string Url(const std::string& file) { return server_->Url("/" + file); }

  static inline test_support::LoopbackServer* server_ = nullptr;
  static inline std::string* payload_ = nullptr;
};

// Eight requests are outstanding together: six good ones, one for a missing file and one over its
// size limit. A failure among them must not disturb the others.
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
    // The second option caps the body at 1000 bytes, far below the 200000 of the picture.
    ++delivered;
  }, HttpOptions{15s, 1000});
  PollUntil(client, delivered, kImages + 2);
  ASSERT_EQ(delivered, kImages + 2);
  EXPECT_EQ(client.Outstanding(), 0);
  // With everything delivered, another Poll finds nothing, so no callback runs twice.
  EXPECT_EQ(client.Poll(), 0);

  for (const HttpResponse& r : images) {
    EXPECT_EQ(r.result, HttpResult::Success) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(std::string(r.body.begin(), r.body.end()), *payload_);
  }
  ASSERT_TRUE(missing);
  // A 404 is a complete answer, so the status is kept although the result is an error.
  EXPECT_EQ(missing->result, HttpResult::ProtocolError);
  EXPECT_EQ(missing->status, 404);
  EXPECT_NE(missing->error.find("404"), std::string::npos);
  ASSERT_TRUE(tooBig);
  EXPECT_EQ(tooBig->result, HttpResult::DataProcessingError);
  EXPECT_NE(tooBig->error.find("larger than"), std::string::npos) << tooBig->error;
  // An oversized body is dropped whole, not handed over truncated.
  EXPECT_TRUE(tooBig->body.empty());
}

TEST_F(LocalWebServer, TheFrameLoopDeliversTheProcessClientsDownloads) {
  engine::World world;
  std::optional<HttpResponse> got;
  ASSERT_TRUE(engine::Http::Get(Url("ship.png"), [&](HttpResponse r) { got = std::move(r); }));
  // The sleep gives the transfer real time; the step's 1/60 s is only simulated time.
  for (int frame = 0; frame < 1000 && !got; ++frame) {
    world.Step(1.0f / 60);
    if (!got) std::this_thread::sleep_for(10ms);
  }
  ASSERT_TRUE(got) << "no frame delivered the answer";
  EXPECT_EQ(got->result, HttpResult::Success) << got->error;
  // The client behind engine::Http is not a local of this test, so leaving the scope would not
  // close it.
  engine::Http::Shutdown();
}

}  // namespace
