#pragma once
// The reminder notification scheduled at each launch: candidate texts (one picked at random) and
// the delay after launch. Scene data of the ad mediation manager.
//
// Scene keys: "notificationText": [{"title": "...", "text": "..."}], "notificationDealyType":
// 0 hours, 1 minutes, 2 seconds, "notificationDealyTimer": the delay in that unit.
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"

struct NotificationText {
  std::string title;
  std::string text;
  static void Reflect(engine::Reflector<NotificationText>& r);
};

enum class NotificationDealyType { Hours = 0, Minutes = 1, Seconds = 2 };

struct NotificationData {
  std::vector<NotificationText> notificationText;
  NotificationDealyType notificationDealyType = NotificationDealyType::Hours;
  float notificationDealyTimer = 0;
  static void Reflect(engine::Reflector<NotificationData>& r);
};
