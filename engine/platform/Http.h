#pragma once
// Downloads over HTTP(S) for the cross-promotion images and similar small files. Transfers run on
// worker threads (in a web page: the browser's fetch); results come back on the main thread: the
// frame loop calls Http::Poll() once per frame, and each finished request's callback runs inside
// it. Nothing here writes to the log: every outcome reaches the callback with an error text naming
// the address.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/SizeLimits.h"

namespace engine {

enum class HttpResult {
  Success,
  ConnectionError,      // no answer: host not found, refused, timed out, TLS failure
  ProtocolError,        // the server answered with an HTTP status of 400 or more
  DataProcessingError,  // the body exceeded HttpOptions::maxBytes
  Refused,              // not an http or https address, or a malformed one; never sent
};

struct HttpResponse {
  std::string url;
  HttpResult result = HttpResult::ConnectionError;
  long status = 0;     // HTTP status code, 0 when the server never answered
  std::string error;   // empty on success
  std::vector<std::uint8_t> body;

  bool Ok() const { return result == HttpResult::Success; }
};

struct HttpOptions {
  std::chrono::milliseconds timeout{15000};  // whole transfer, connection included
  // Larger bodies fail with DataProcessingError, before they come when the server announces
  // their length.
  std::size_t maxBytes = SizeLimits::kDownloadBytes;
  // Runs on the worker thread after a successful transfer, before the answer goes to the main
  // thread: heavy work on the body (decoding a picture) stays off the frame. It may change the
  // response, e.g. turn it into a DataProcessingError with an error text.
  std::function<void(HttpResponse&)> afterTransfer;
};

class HttpClient {
 public:
  using Callback = std::function<void(HttpResponse response)>;

  explicit HttpClient(int workers = 2);
  // Stops transfers in flight and joins the workers; results not yet polled are dropped.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Queues a GET of `url`; `done` runs in a later Poll(). Returns false for a refused address,
  // whose Refused result is delivered the same way. Main thread.
  bool Get(std::string url, Callback done, HttpOptions options = {});
  // Hands an answer made without a transfer (a file the local stand-in serves) to `done` in a
  // later Poll(), the way a transfer's answer comes. Main thread.
  void Deliver(HttpResponse response, Callback done);
  // Runs the callbacks of every request finished since the last call; returns how many ran.
  // Main thread.
  int Poll();
  // Requests whose callback has not run yet. Main thread.
  int Outstanding() const { return outstanding_; }

 private:
  struct Job {
    std::string url;
    HttpOptions options;
    Callback done;
  };
  struct Finished {
    Callback done;
    HttpResponse response;
  };
  // Begins the transfer of an address that passed the checks (HttpCurl.cpp or HttpFetch.cpp).
  void Start(Job job);
  // Hands a request's answer to the next Poll(). Any thread.
  void Finish(Callback done, HttpResponse response);
  void Work();
  HttpResponse Transfer(const Job& job);

  std::mutex jobsMutex_;
  std::condition_variable jobsReady_;
  std::deque<Job> jobs_;
  bool stopping_ = false;  // guarded by jobsMutex_
  // Read by transfers in flight to stop early when the client shuts down.
  std::atomic<bool> abort_{false};

  std::mutex finishedMutex_;
  std::vector<Finished> finished_;

  int outstanding_ = 0;
  std::vector<std::thread> workers_;
  // False once the client is gone: the browser's transfers answer later and must not reach it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The current World's client, created on first use and ended with the world.
namespace Http {
bool Get(std::string url, HttpClient::Callback done, HttpOptions options = {});
void Deliver(HttpResponse response, HttpClient::Callback done);
int Poll();
// Ends the current world's transfers; the frame loop calls it before exit.
void Shutdown();
}  // namespace Http

}  // namespace engine
