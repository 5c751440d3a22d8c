/*
 * Binds the scene keys of the reminder settings to their fields; NotificationData holds a list of
 * NotificationText, and each type describes its own keys.
 */
#include "game/services/NotificationData.h"

#include "engine/core/ReflectionImpl.h"

void NotificationText::Reflect(engine::Reflector<NotificationText>& r) {
  r.Field("title", &NotificationText::title).Field("text", &NotificationText::text);
}

void NotificationData::Reflect(engine::Reflector<NotificationData>& r) {
  r.Field("notificationText", &NotificationData::notificationText)
      .Field("notificationDealyType", &NotificationData::notificationDealyType)
      .Field("notificationDealyTimer", &NotificationData::notificationDealyTimer);
}
