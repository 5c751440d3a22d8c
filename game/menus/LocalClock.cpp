/*
 * Supplies wall-clock time from the World's own clock or the machine, and turns it into a count of
 * seconds for comparing two times.
 */
#include "game/menus/LocalClock.h"

#include <chrono>
#include <ctime>

engine::PerWorld<std::function<LocalDateTime()>> LocalClock::clock_;

bool LocalDateTime::IsValid() const {
  using namespace std::chrono;
  const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                            std::chrono::day(static_cast<unsigned>(day))};
  // The limit of 61 admits second 60, which the C library may report for a leap second.
  return year >= 1970 && date.ok() && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 61;
}

long long LocalDateTime::Seconds() const {
  using namespace std::chrono;
  const sys_days date{std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
                      std::chrono::day(static_cast<unsigned>(day))};
  // Whole days plus the time of day: 1970-01-02 01:00:05 gives 86400 + 3600 + 5 = 90005.
  return static_cast<long long>(date.time_since_epoch().count()) * 86400 + hour * 3600LL + minute * 60LL + second;
}

LocalDateTime LocalClock::Now() {
  if (const auto& own = clock_.get()) return own();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The C library counts years from 1900 and months from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void LocalClock::Set(std::function<LocalDateTime()> clock) { clock_ = std::move(clock); }
