// The desktop's transfers: libcurl on the client's worker threads (the shared part: Http.cpp).
#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {
struct Sink {
  std::vector<std::uint8_t>* body;
  std::size_t maxBytes;
  bool tooLarge = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const std::size_t n = size * count;
  if (sink->body->size() + n > sink->maxBytes) {
    sink->tooLarge = true;
    return 0;  // makes curl abort with CURLE_WRITE_ERROR
  }
  sink->body->insert(sink->body->end(), data, data + n);
  return n;
}

// How often a waiting transfer looks at the shutdown flag (milliseconds).
constexpr int kAbortCheckMs = 50;

// Runs one transfer to its end, or until `abort` is set. The multi interface lets the wait be
// cut short; the easy interface would only notice a shutdown once a second.
CURLcode Perform(CURL* easy, const std::atomic<bool>& abort) {
  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
  if (!multi || curl_multi_add_handle(multi.get(), easy) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;
  int running = 1;
  while (!abort.load()) {
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
      result = CURLE_RECV_ERROR;
      break;
    }
    if (running == 0) {
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left)) {
        if (msg->msg == CURLMSG_DONE) result = msg->data.result;
      }
      break;
    }
    curl_multi_poll(multi.get(), nullptr, 0, kAbortCheckMs, nullptr);
  }
  curl_multi_remove_handle(multi.get(), easy);
  return result;
}

void InitCurlOnce() {
  // curl_global_init must run before any thread uses curl; the client is built on the main thread.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)ready;
}
}  // namespace

HttpClient::HttpClient(int workers) {
  InitCurlOnce();
  const int count = std::max(1, workers);
  for (int i = 0; i < count; ++i) workers_.emplace_back([this] { Work(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(jobsMutex_);
    stopping_ = true;
  }
  abort_.store(true);
  jobsReady_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void HttpClient::Start(Job job) {
  {
    std::lock_guard lock(jobsMutex_);
    jobs_.push_back(std::move(job));
  }
  jobsReady_.notify_one();
}

void HttpClient::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(jobsMutex_);
      jobsReady_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    HttpResponse response = Transfer(job);
    if (response.Ok() && job.options.afterTransfer) job.options.afterTransfer(response);
    Finish(std::move(job.done), std::move(response));
  }
}

HttpResponse HttpClient::Transfer(const Job& job) {
  HttpResponse response;
  response.url = job.url;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) {
    response.error = "cannot start a transfer for \"" + job.url + "\"";
    return response;
  }
  CURL* h = curl.get();
  Sink sink{&response.body, job.options.maxBytes};
  char errorText[CURL_ERROR_SIZE] = {};
  const long timeoutMs = static_cast<long>(std::max<std::int64_t>(1, job.options.timeout.count()));
  curl_easy_setopt(h, CURLOPT_URL, job.url.c_str());
  // Redirects may not leave http(s) either (no file:// or other schemes through a 302).
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
  // Signals cannot be used for timeouts on worker threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 10000L));
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.options.maxBytes));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(h, CURLOPT_USERAGENT, "naval/1.0");
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");

  const CURLcode rc = Perform(h, abort_);
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
  if (sink.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    response.result = HttpResult::DataProcessingError;
    response.error = "\"" + job.url + "\": response larger than " + SizeLimits::DescribeBytes(job.options.maxBytes) +
                     "; refused";
    response.body.clear();
  } else if (rc != CURLE_OK) {
    response.result = HttpResult::ConnectionError;
    response.error = "\"" + job.url + "\": " + (errorText[0] ? errorText : curl_easy_strerror(rc));
    response.body.clear();
  } else if (response.status >= 400) {
    response.result = HttpResult::ProtocolError;
    response.error = "\"" + job.url + "\": HTTP " + std::to_string(response.status);
  } else {
    response.result = HttpResult::Success;
  }
  return response;
}

}  // namespace engine
