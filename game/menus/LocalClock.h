#pragma once
// The local date and time the reward screens read, to whole seconds. Tests and tools set their own
// clock for the current World; the game reads the machine's.
#include <functional>

#include "engine/core/PerWorld.h"

struct LocalDateTime {
  int year = 0, month = 0, day = 0;      // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;  // hour 0..23

  // True for a date that exists (a stored claim of all zeros is not one).
  bool IsValid() const;
  // Seconds since 1970-01-01 00:00 of this wall-clock time (the same calendar for both ends of a
  // difference, so only the difference means anything).
  long long Seconds() const;
};

class LocalClock {
 public:
  LocalClock() = delete;
  // The time now: the World's own clock when one is set, else the machine's local time.
  static LocalDateTime Now();
  // Replaces the clock of the current World (an empty function: the machine's again).
  static void Set(std::function<LocalDateTime()> clock);

 private:
  static engine::PerWorld<std::function<LocalDateTime()>> clock_;
};
