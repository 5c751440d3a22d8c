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

// A small web server on a free loopback port, in a thread of the test itself: it serves one
// file, answers 404 for anything else and closes each connection after its answer.
class LocalWebServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    payload_ = new std::string;
    for (int i = 0; i < 200000; ++i) payload_->push_back(static_cast<char>((i * 7919) & 0xff));
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      return;
    }
    port_ = ntohs(addr.sin_port);
    stop_ = false;
    server_ = new std::thread(Serve);
  }

  static void TearDownTestSuite() {
    stop_ = true;
    if (server_) server_->join();
    delete server_;
    server_ = nullptr;
    close(listener_);
    delete payload_;
  }

  void SetUp() override { ASSERT_NE(port_, 0) << "the local web server could not listen"; }

  static std::string Url(const std::string& file) { return "http://127.0.0.1:" + std::to_string(port_) + "/" + file; }

  static void Serve() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      const int conn = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (conn < 0) continue;
      std::string request;
      char buf[1024];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = read(conn, buf, sizeof buf);
        if (n <= 0) break;
        request.append(buf, static_cast<std::size_t>(n));
      }
      const bool found = request.rfind("GET /ship.png ", 0) == 0;
      const std::string body = found ? *payload_ : std::string("not found");
      const std::string head = std::string(found ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
                               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
      const std::string reply = head + body;
      for (std::size_t sent = 0; sent < reply.size();) {
        const ssize_t n = send(conn, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
      close(conn);
    }
  }

  static inline int listener_ = -1;
  static inline int port_ = 0;
  static inline std::atomic<bool> stop_{false};
  static inline std::thread* server_ = nullptr;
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
  EXPECT_NE(tooBig->error.find("larger than"), std::string::npos) << tooBig->error;
  EXPECT_TRUE(tooBig->body.empty());
}

TEST_F(LocalWebServer, TheFrameLoopDeliversTheProcessClientsDownloads) {
  engine::World world;
  std::optional<HttpResponse> got;
  ASSERT_TRUE(engine::Http::Get(Url("ship.png"), [&](HttpResponse r) { got = std::move(r); }));
  for (int frame = 0; frame < 1000 && !got; ++frame) {
    world.Step(1.0f / 60);
    if (!got) std::this_thread::sleep_for(10ms);
  }
  ASSERT_TRUE(got) << "no frame delivered the answer";
  EXPECT_EQ(got->result, HttpResult::Success) << got->error;
  engine::Http::Shutdown();
}

}  // namespace
