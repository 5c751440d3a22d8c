// The browser build's transfers: the page's fetch, which answers on the main thread between frames
// (a web page without shared memory has no worker threads). The shared part: Http.cpp.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/platform/Http.h"

namespace engine {
namespace {

// One transfer in flight; freed by its answer.
struct InFlight {
  HttpClient* client;
  // Shared with the client's own flag, so it can still be read once the client, and with it the
  // pointer above, is gone.
  std::shared_ptr<bool> alive;
  std::string url;
  HttpOptions options;
  HttpClient::Callback done;
};

}  // namespace

HttpClient::HttpClient(int) {}

// Transfers in flight are not cancelled; a late answer finds the flag false and is dropped.
HttpClient::~HttpClient() { *alive_ = false; }

void HttpClient::Start(Job job) {
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // Zero would mean no time limit, so 0 or a negative value becomes 1 ms.
  attr.timeoutMSecs = static_cast<unsigned long>(std::max<std::int64_t>(1, job.options.timeout.count()));
  // The url is copied, not moved, because the fetch call at the end still reads job.url.
  attr.userData = new InFlight{this, alive_, job.url, std::move(job.options), std::move(job.done)};
  const auto answered = [](emscripten_fetch_t* fetch) {
    std::unique_ptr<InFlight> t(static_cast<InFlight*>(fetch->userData));
    if (!*t->alive) {
      emscripten_fetch_close(fetch);
      return;
    }
    HttpResponse response;
    response.url = t->url;
    response.status = fetch->status;
    if (fetch->status == 0) {
      response.result = HttpResult::ConnectionError;
      response.error = "\"" + t->url + "\": no answer (" + (fetch->statusText[0] ? fetch->statusText : "network error") + ")";
    } else if (static_cast<std::size_t>(fetch->numBytes) > t->options.maxBytes) {
      // Size is tested before status, so an oversized 404 page ends here, not as a ProtocolError.
      response.result = HttpResult::DataProcessingError;
      response.error = "\"" + t->url + "\": response larger than " + SizeLimits::DescribeBytes(t->options.maxBytes) + "; refused";
    } else if (fetch->status >= 400) {
      response.result = HttpResult::ProtocolError;
      response.error = "\"" + t->url + "\": HTTP " + std::to_string(fetch->status);
    } else {
      response.result = HttpResult::Success;
      const auto* data = reinterpret_cast<const std::uint8_t*>(fetch->data);
      response.body.assign(data, data + fetch->numBytes);
    }
    // Closing frees the fetch's data, so the body has to be copied out before this.
    emscripten_fetch_close(fetch);
    // With no worker threads, this hook runs on the main thread here.
    if (response.Ok() && t->options.afterTransfer) t->options.afterTransfer(response);
    t->client->Finish(std::move(t->done), std::move(response));
  };
  // Statuses of 400 and up arrive through onerror, so one handler serves both and sorts them by
  // status.
  attr.onsuccess = answered;
  attr.onerror = answered;
  emscripten_fetch(&attr, job.url.c_str());
}

}  // namespace engine
