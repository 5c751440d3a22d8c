#include "engine/platform/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/core/World.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/UrlCheck.h"

namespace engine {

bool RemoteConfigValue::BooleanValue() const {
  std::string t = text;
  // The unsigned char parameter matters: tolower is undefined for negative values, which plain
  // char can hold for non-ASCII bytes.
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The whole text must match, so a number 1 in the document (kept as "1") is true, while 1.0
  // (kept as "1.0") is false.
  return t == "1" || t == "true" || t == "t" || t == "yes" || t == "y" || t == "on";
}

LocalRemoteConfig::LocalRemoteConfig(LocalRemoteConfigOptions options) : options_(std::move(options)) { LoadCache(); }

LocalRemoteConfig::~LocalRemoteConfig() {
  *alive_ = false;
  if (checker_.joinable()) checker_.join();
}

void LocalRemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  if (checker_.joinable()) checker_.join();
  const DependencyStatus status = options_.dependencies;
  checker_ = WorkerThread([status, done = std::move(done)] {
    if (done) done(status);
  });
}

void LocalRemoteConfig::SetDefaults(std::map<std::string, RemoteDefault> defaults, std::function<void()> done) {
  // The new defaults replace the old set as a whole; a key missing from `defaults` loses its
  // earlier default.
  defaults_.clear();
  for (auto& [key, value] : defaults) {
    if (const bool* b = std::get_if<bool>(&value)) defaults_[key] = *b ? "true" : "false";
    else defaults_[key] = std::get<std::string>(value);
  }
  Later([done = std::move(done)] {
    if (done) done();
  });
}

void LocalRemoteConfig::Fetch(std::chrono::seconds cacheExpiration, std::function<void(bool)> done) {
  const auto now = std::chrono::system_clock::now();
  // Fetched 3 hours ago with an expiration of 12 hours, the values count as fresh: `done(true)`
  // without a new fetch. fetchedAt_ may come from the cache file, so this also holds across
  // launches, which is why the wall clock is used.
  if (hasFetched_ && now - fetchedAt_ < cacheExpiration) {
    Later([done = std::move(done)] {
      if (done) done(true);
    });
    return;
  }
  ++fetchesMade_;
  const std::string& source = options_.source;
  if (source.empty()) {
    Later([done = std::move(done)] {
      if (done) done(false);
    });
    return;
  }
  const std::string scheme = url::SchemeOf(source);
  if (scheme == "http" || scheme == "https") {
    HttpOptions http;
    http.timeout = options_.timeout;
    http.maxBytes = SizeLimits::kRemoteDocumentBytes;  // a configuration document is small
    std::weak_ptr<bool> alive = alive_;
    Http::Get(source, [this, alive, done = std::move(done)](HttpResponse response) mutable {
      // The weak pointer expires with the service, so an answer that arrives after Install has
      // replaced it is dropped before `this` is touched; `done` is not called then.
      if (alive.expired()) return;
      std::optional<std::string> body;
      if (response.Ok()) body = std::string(response.body.begin(), response.body.end());
      FinishFetch(std::move(body), response.error, std::move(done));
    }, http);
    return;
  }
  std::filesystem::path path(source);
  if (path.is_relative()) {
    auto inAssets = AssetFiles::PathFor("remote configuration", "", source);
    if (!inAssets) {
      Later([done = std::move(done)] {
        if (done) done(false);
      });
      return;
    }
    path = *inAssets;
  }
  std::optional<std::string> text = AssetFiles::ReadText(path, SizeLimits::kRemoteDocumentBytes);
  // A file answers at once; it is still handed over in a later frame, as a download would be.
  Later([this, text = std::move(text), path, done = std::move(done)]() mutable {
    FinishFetch(std::move(text), "\"" + path.string() + "\" cannot be read", std::move(done));
  });
}

// Common end of the download and file paths. Only a document read completely replaces fetched_ and
// moves fetchedAt_; after a failure both stay, so the next Fetch judges freshness by the last good
// one. A rejected body gets its error line from Read, hence no second one here.
void LocalRemoteConfig::FinishFetch(std::optional<std::string> body, const std::string& error,
                                    std::function<void(bool)> done) {
  Values values;
  bool ok = false;
  if (!body) {
    Log::Warning("remote config: fetch failed: " + error);
  } else if (RemoteConfigDocument::Read(*body, options_.source, values)) {
    fetched_ = std::move(values);
    hasFetched_ = true;
    fetchedAt_ = std::chrono::system_clock::now();
    SaveCache();
    ok = true;
  }
  if (done) done(ok);
}

void LocalRemoteConfig::Activate(std::function<void(std::optional<std::string>, bool)> done) {
  std::optional<std::string> error = options_.activationError;
  bool changed = false;
  if (!error && hasFetched_) {
    // Compared before the copy, so a second activation without a new fetch in between reports
    // `changed` as false. With nothing ever fetched, the answer is no error and no change.
    changed = active_ != fetched_;
    active_ = fetched_;
    SaveCache();
  }
  Later([done = std::move(done), error, changed] {
    if (done) done(error, changed);
  });
}

RemoteConfigValue LocalRemoteConfig::GetValue(std::string_view key) const {
  // An active value wins even when its text is empty; the default counts only when the key is
  // absent from active_.
  if (auto it = active_.find(key); it != active_.end()) return {it->second, RemoteConfigValue::Source::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, RemoteConfigValue::Source::Default};
  return {};
}

void LocalRemoteConfig::Tick() {
  std::vector<std::function<void()>> ready;
  // Swapped out first because a callback may call Later again: that would grow the vector being
  // walked. What it adds waits for the next Tick.
  ready.swap(due_);
  for (auto& run : ready) run();
}

// ---- [cache between launches] -------------------------------------------------------------

void LocalRemoteConfig::LoadCache() {
  if (options_.cacheFile.empty()) return;
  std::optional<std::string> text = AssetFiles::ReadText(options_.cacheFile);
  if (!text) return;  // first launch
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  // False when the object is missing or holds anything but strings. `out` may be partly filled by
  // then, so the results go to locals and reach the members only after every check has passed.
  auto readValues = [&](const char* name, Values& out) {
    auto it = doc.find(name);
    if (it == doc.end() || !it->is_object()) return false;
    for (auto v = it->begin(); v != it->end(); ++v) {
      if (!v->is_string()) return false;
      out[v.key()] = v->get<std::string>();
    }
    return true;
  };
  Values fetched, active;
  auto at = doc.is_object() ? doc.find("fetchedAt") : doc.end();
  if (!doc.is_object() || !readValues("fetched", fetched) || !readValues("active", active) || at == doc.end() ||
      !at->is_number_integer()) {
    Log::Error("remote config: cache \"" + options_.cacheFile + "\" is damaged; it is ignored and rewritten");
    return;
  }
  fetched_ = std::move(fetched);
  active_ = std::move(active);
  // Counting the cached values as fetched lets Activate use them in this launch without a Fetch.
  hasFetched_ = true;
  fetchedAt_ = std::chrono::system_clock::time_point(std::chrono::seconds(at->get<long long>()));
}

void LocalRemoteConfig::SaveCache() const {
  if (options_.cacheFile.empty()) return;
  nlohmann::json doc;
  doc["fetchedAt"] = std::chrono::duration_cast<std::chrono::seconds>(fetchedAt_.time_since_epoch()).count();
  // Both objects are created even when there are no values, because LoadCache takes a missing one
  // for damage.
  doc["fetched"] = nlohmann::json::object();
  doc["active"] = nlohmann::json::object();
  for (auto& [k, v] : fetched_) doc["fetched"][k] = v;
  for (auto& [k, v] : active_) doc["active"][k] = v;
  // Written beside and renamed over, so a crash leaves the old cache or the new one, never half.
  const std::string temp = options_.cacheFile + ".tmp";
  {
    // The inner block closes the stream, flushing its buffer, before the file is renamed.
    std::ofstream out(temp, std::ios::trunc);
    out << doc.dump();
    if (!out) {
      Log::Error("remote config: cannot write the cache \"" + temp + "\"");
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, options_.cacheFile, ec);
  if (ec) Log::Error("remote config: cannot replace the cache \"" + options_.cacheFile + "\": " + ec.message());
}

LocalRemoteConfigOptions LocalRemoteConfig::OptionsFromAssets() {
  LocalRemoteConfigOptions options;
  auto path = AssetFiles::PathFor("service settings", "settings", "services.json");
  std::optional<std::string> text = path ? AssetFiles::ReadText(*path) : std::nullopt;
  // Without a settings file the source stays empty, and Fetch answers false.
  if (!text) return options;
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  auto rc = doc.is_object() ? doc.find("remoteConfig") : doc.end();
  if (rc == doc.end() || !rc->is_object()) {
    Log::Error(path->string() + ": no \"remoteConfig\" object; remote configuration uses its defaults only");
    return options;
  }
  if (auto s = rc->find("source"); s != rc->end() && s->is_string()) options.source = s->get<std::string>();
  // Fractions are kept to the millisecond: 2.5 gives 2500 ms. Zero, negative or non-numeric values
  // leave the 5 seconds.
  if (auto t = rc->find("timeoutSeconds"); t != rc->end() && t->is_number() && t->get<double>() > 0)
    options.timeout = std::chrono::milliseconds(static_cast<long long>(t->get<double>() * 1000));
  if (auto c = rc->find("cacheFile"); c != rc->end() && c->is_string() && AssetFiles::IsSafeName(c->get<std::string>())) {
    // The cache lies beside the progress store: "data/progress.db" and "rc.json" give
    // "data/rc.json". A store in memory has no folder, so cacheFile stays empty and nothing is
    // kept.
    const std::string location = PlayerPrefs::Location();
    if (location != PlayerPrefsStore::kInMemory)
      options.cacheFile = (std::filesystem::path(location).parent_path() / c->get<std::string>()).string();
  }
  return options;
}

// ---- [the current world's service] --------------------------------------------------------

namespace {
const PerWorld<std::unique_ptr<RemoteConfigService>> installed;
}  // namespace

void RemoteConfigDriver::BeginFrame(float) { RemoteConfig::Service().Tick(); }

RemoteConfigService& RemoteConfig::Service() {
  auto& service = installed.get();
  // Created on first use, so an Install made earlier keeps the settings file from being read at
  // all.
  if (!service) service = std::make_unique<LocalRemoteConfig>(LocalRemoteConfig::OptionsFromAssets());
  // The driver is asked for here and in Install because its BeginFrame runs Tick; without it,
  // callbacks queued with Later would never run.
  World::Current().GetSystem<RemoteConfigDriver>();
  return *service;
}

void RemoteConfig::Install(std::unique_ptr<RemoteConfigService> service) {
  // The previous service is destroyed here, and a LocalRemoteConfig drops its queued callbacks.
  // After installing null, the next Service() creates the local one again.
  installed.get() = std::move(service);
  World::Current().GetSystem<RemoteConfigDriver>();
}

}  // namespace engine
