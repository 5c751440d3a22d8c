#include "engine/platform/Http.h"

#include <memory>

#include "engine/core/PerWorld.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/platform/UrlCheck.h"

// What every build's client shares: refusing bad addresses, delivering answers on the main thread,
// the current world's client. The transfers themselves: HttpCurl.cpp (desktop, libcurl on worker
// threads) or HttpFetch.cpp (the browser's fetch).
namespace engine {

bool HttpClient::Get(std::string url, Callback done, HttpOptions options) {
  ++outstanding_;
  if (auto problem = url::Problem(url, {"http", "https"})) {
    HttpResponse refused;
    refused.result = HttpResult::Refused;
    refused.error = "refused \"" + url::Printable(url) + "\": " + *problem;
    refused.url = std::move(url);
    Finish(std::move(done), std::move(refused));
    return false;
  }
  Start({std::move(url), options, std::move(done)});
  return true;
}

void HttpClient::Deliver(HttpResponse response, Callback done) {
  ++outstanding_;
  Finish(std::move(done), std::move(response));
}

void HttpClient::Finish(Callback done, HttpResponse response) {
  std::lock_guard lock(finishedMutex_);
  finished_.push_back({std::move(done), std::move(response)});
}

int HttpClient::Poll() {
  std::vector<Finished> ready;
  {
    std::lock_guard lock(finishedMutex_);
    // Taking the whole batch keeps the lock short. Results that arrive while callbacks run,
    // including refusals they cause, wait for the next Poll.
    ready.swap(finished_);
  }
  // Callbacks run unlocked: they may start new requests.
  for (Finished& f : ready) {
    // Lowered before the callback, so Outstanding() asked from inside it no longer counts this
    // request.
    --outstanding_;
    if (f.done) f.done(std::move(f.response));
  }
  return static_cast<int>(ready.size());
}

namespace {
// The current World's client: its downloads end with the world.
const PerWorld<std::unique_ptr<HttpClient>> kClient;
std::unique_ptr<HttpClient>& DefaultClient() { return kClient.get(); }

// Hands the finished downloads of the current world's client to their callbacks at the start of
// every frame, on the main thread. Made by the first request while a world exists.
class HttpDelivery final : public WorldSystem {
 public:
  void BeginFrame(float) override { Http::Poll(); }
  int Order() const override { return -50; }  // before input and the game's own frame
};
}  // namespace

bool Http::Get(std::string url, HttpClient::Callback done, HttpOptions options) {
  auto& client = DefaultClient();
  if (!client) client = std::make_unique<HttpClient>();
  // The frame loop delivers the answers; make sure the current world polls.
  World::Current().GetSystem<HttpDelivery>();
  return client->Get(std::move(url), std::move(done), options);
}

void Http::Deliver(HttpResponse response, HttpClient::Callback done) {
  auto& client = DefaultClient();
  if (!client) client = std::make_unique<HttpClient>();
  World::Current().GetSystem<HttpDelivery>();
  client->Deliver(std::move(response), std::move(done));
}

int Http::Poll() {
  // The client slot belongs to a world, so without a current one there is nothing to look up.
  // Polling does not create a client.
  if (!World::HasCurrent()) return 0;
  auto& client = DefaultClient();
  return client ? client->Poll() : 0;
}

void Http::Shutdown() {
  // Destroying the client joins its workers and drops results not yet polled. A later Get in the
  // same world creates a new one.
  if (World::HasCurrent()) DefaultClient().reset();
}

}  // namespace engine
