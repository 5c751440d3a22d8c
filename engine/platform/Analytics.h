#pragma once
// The analytics service: named design events without parameters. Analytics::Service() is the
// current world's service: LocalAnalytics (below) until a phone build installs the real one.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // Sends one event; the error text when the service refused or failed it.
  virtual std::optional<std::string> LogEvent(std::string_view name) = 0;
};

// Appends every event with its time to the table design_events(id, name, time_utc) of a local
// SQLite file. The rules a real analytics service enforces (names of at most 40 characters,
// letters, digits and '_' starting with a letter, no reserved prefix, at most 500 distinct names)
// are checked and broken ones logged as warnings; the event is still kept, so nothing a developer
// wants to see is lost here.
class LocalAnalytics final : public AnalyticsService {
 public:
  static constexpr std::size_t kMaxNameLength = 40;
  static constexpr std::size_t kMaxDistinctNames = 500;

  // ":memory:" keeps the table in memory. A file that cannot be opened gets one error line and the
  // events go to memory instead.
  explicit LocalAnalytics(std::string path);
  ~LocalAnalytics() override;

  std::optional<std::string> LogEvent(std::string_view name) override;

  struct Event {
    std::string name;
    std::string timeUtc;  // "2026-12-25T01:02:03.456Z"
  };
  // Every stored event in order (tests and tools).
  std::vector<Event> Events() const;

  // The warnings a real service would give for this name (empty: none). `distinctSoFar` counts the
  // names already used.
  static std::vector<std::string> RuleProblems(std::string_view name, std::size_t distinctSoFar, bool isNewName);

 private:
  struct Db;
  std::unique_ptr<Db> db_;
  std::set<std::string, std::less<>> names_;
};

namespace Analytics {
// The current world's service; a LocalAnalytics in the data folder of the saved progress
// ("analytics.db"), made on first use, until Install replaces it.
AnalyticsService& Service();
void Install(std::unique_ptr<AnalyticsService> service);
}  // namespace Analytics

}  // namespace engine
