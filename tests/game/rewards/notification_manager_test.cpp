/*
 * Tests the notification manager and the farm's reminder against a scripted package that records
 * channels, scheduled notices and cancel calls. Start stands for one launch of the game: the
 * manager sets up its channel and clears old notices, then the reminder schedules its own. Tests
 * that look at other notices therefore empty the scheduled list after Start and before they send.
 * Delivery times are read back as minutes from the current clock, which some tests move forward
 * and the fixture puts back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "game/core/save.h"
#include "game/persistence/date_management.h"
#include "game/rewards/idle_coin_notification.h"
#include "game/rewards/notification_manager.h"
#include "platform/notifications/scripted_notifications.h"
#include "tests/support/game_fixture.h"
#include "tests/support/log_lines.h"

namespace {

using engine::DateTime;
using engine::LogLevel;
using engine::SceneObject;
using game::NotificationManager;

constexpr std::int64_t kMinute = 60 * DateTime::TicksPerSecond;

class NotificationManagerTest : public testing_support::GameTest {
 protected:
  NotificationManagerTest() {
    // Install takes ownership of the scripted package, so the fixture keeps a plain pointer, taken
    // before the move, to inspect and steer it.
    auto owned = std::make_unique<platform::ScriptedNotifications>();
    package = owned.get();
    platform::Notifications::Install(std::move(owned));
  }
  // The clock's shift is static and would otherwise carry over into the next test.
  ~NotificationManagerTest() override { DateTime::MoveClockForTesting(0); }

  // A start of the game: a new manager with the farm's reminder beside it.
  NotificationManager& Start(int hoursToShow = 17) {
    SceneObject& holder = SceneObject::Create("Notifications");
    auto& manager = holder.AddComponent<NotificationManager>();
    auto& reminder = holder.AddComponent<game::IdleCoinNotification>();
    reminder.notificationManager = manager;
    reminder.title = "Farm";
    reminder.text = "Full";
    reminder.hoursToShow = hoursToShow;
    // The reminder's fields are set after it is added, and it schedules while this frame runs, so
    // its title and hours are in place by then.
    Frames(1);
    return manager;
  }
  // Minutes from now to a scheduled notice's delivery.
  static double MinutesAhead(const platform::LocalNotification& notification) {
    // Converting to double before the division keeps fractions of a minute; a time already past
    // gives a negative number.
    return static_cast<double>(notification.deliveryTime.Ticks() - DateTime::Now().Ticks()) /
           kMinute;
  }

  platform::ScriptedNotifications* package = nullptr;
};

TEST_F(NotificationManagerTest, CreationSetsUpTheChannelAndClearsWhatAnEarlierRunLeft) {
  package->scheduled.push_back({41, {}});
  Start();
  ASSERT_EQ(package->channels.size(), 1u);
  const platform::NotificationChannel& channel = package->channels[0];
  EXPECT_EQ(channel.id, "Pebbletreks");
  EXPECT_EQ(channel.name, "Pebbletreks");
  EXPECT_EQ(channel.description, "Generic Notifications");
  EXPECT_TRUE(channel.showsBadge && channel.vibrates);
  EXPECT_FALSE(channel.showsLights || channel.highPriority);
  EXPECT_EQ(channel.style, 4);
  EXPECT_EQ(channel.lockScreenVisibility, 1);
  EXPECT_TRUE(channel.vibrationPattern.empty());
  EXPECT_EQ(package->cancelAllCalls, 1);
  EXPECT_EQ(package->dismissAllCalls, 1);
  // The earlier run's notice is gone; only the farm reminder of this start is left.
  ASSERT_EQ(package->scheduled.size(), 1u);
  EXPECT_EQ(package->scheduled[0].notification.title, "Farm");
  const char* order[] = {"Creating Notifications", "Channel created",
                         "Notification name:Generic Notifications : Pebbletreks",
                         "Channel initialized", "All notifications cancelled"};
  std::size_t next = 0;
  for (const auto& line : log.Lines()) {
    // The index moves on only at the line it waits for, so the five lines must appear in this
    // order but others may lie between them. The size check comes first to keep the index inside
    // the array.
    if (next < std::size(order) && line.text == order[next]) ++next;
  }
  EXPECT_EQ(next, std::size(order));
}

TEST_F(NotificationManagerTest, ADelayIsLoggedInWholeMinutesAndScheduledWithTheGamesIcons) {
  NotificationManager& manager = Start();
  package->scheduled.clear();
  const int id =
      manager.SendNotification("Event", "Body", std::chrono::duration<double>(90.7 * 60));
  EXPECT_GE(id, 1);
  // The log cuts 90.7 minutes to 90 instead of rounding, while the scheduled time keeps the
  // fraction.
  EXPECT_TRUE(log.Contains(LogLevel::Log, "Notification Event created and fire in : 90 minutes"));
  EXPECT_TRUE(log.Contains(LogLevel::Log, "Notification sent"));
  ASSERT_EQ(package->scheduled.size(), 1u);
  const auto& notice = package->scheduled[0].notification;
  EXPECT_EQ(notice.body, "Body");
  EXPECT_EQ(notice.channel, "Pebbletreks");
  EXPECT_EQ(notice.smallIcon, "small_icon");
  EXPECT_EQ(notice.largeIcon, "large_icon");
  EXPECT_FALSE(notice.rescheduleOnRestart);
  // The tolerance of 0.01 minutes is 0.6 seconds, room for the time that passes between scheduling
  // and reading the clock.
  EXPECT_NEAR(MinutesAhead(notice), 90.7, 0.01);

  package->giveIds = false;
  // Without an id from the package, the caller gets -1 and the log an error.
  EXPECT_EQ(manager.SendNotification("Event", "Body", std::chrono::minutes(5)), -1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Notification Id not found"));
}

TEST_F(NotificationManagerTest, ADateSchedulesOnlyWhenItLiesAhead) {
  NotificationManager& manager = Start();
  package->scheduled.clear();
  const DateTime now = DateTime::UtcNow();
  manager.SendNotification("Late", "Body",
                           DateTime(now.Ticks() - kMinute, engine::DateTimeKind::Utc));
  EXPECT_TRUE(package->scheduled.empty());
  EXPECT_TRUE(
      testing_support::CountLinesStarting(log, LogLevel::Log, "Notification date outdated: ") > 0);

  manager.SendNotification("Soon", "Body",
                           DateTime(now.Ticks() + 30 * kMinute, engine::DateTimeKind::Utc));
  ASSERT_EQ(package->scheduled.size(), 1u);
  // The date goes in as UTC while MinutesAhead counts from DateTime::Now(), so this also covers
  // the step between the two clocks wherever local time differs from UTC.
  EXPECT_NEAR(MinutesAhead(package->scheduled[0].notification), 30, 0.01);
  EXPECT_TRUE(testing_support::CountLinesStarting(log, LogLevel::Log,
                                                  "Notification will be sent at: ") > 0);
}

TEST_F(NotificationManagerTest, TheDailyNoticeGoesOncePerLocalDay) {
  NotificationManager& manager = Start();
  package->scheduled.clear();
  manager.SendNotificationDaily("Daily", "Body");
  manager.SendNotificationDaily("Daily", "Body");
  ASSERT_EQ(package->scheduled.size(), 1u);
  EXPECT_NEAR(MinutesAhead(package->scheduled[0].notification), 0, 0.01);
  EXPECT_EQ(game::Save::GetLong("Notification_Daily"), game::DateManagement::GetTodaysDate());

  DateTime::MoveClockForTesting(DateTime::TicksPerDay);
  manager.SendNotificationDaily("Daily", "Body");
  manager.SendNotificationDaily("Daily", "Body");
  // A day later the saved date no longer matches, so the first call schedules one more notice and
  // the second none: 1 + 1 = 2.
  EXPECT_EQ(package->scheduled.size(), 2u);

  // Only the low 32 bits hold the day: a stored value with high bits set still matches today.
  game::Save::SetLong("Notification_Daily",
                      (std::int64_t{7} << 32) | game::DateManagement::GetTodaysDate());
  // Comparing all 64 bits would see a different day here and schedule a third notice.
  manager.SendNotificationDaily("Daily", "Body");
  EXPECT_EQ(package->scheduled.size(), 2u);
}

TEST_F(NotificationManagerTest, EachStartReplacesTheFarmReminder) {
  Start(17);
  ASSERT_EQ(package->scheduled.size(), 1u);
  const int first = package->scheduled[0].id;
  EXPECT_NEAR(MinutesAhead(package->scheduled[0].notification), 17 * 60, 0.01);
  SceneObject::Destroy(SceneObject::Find("Notifications"));
  Frames(1);

  DateTime::MoveClockForTesting(3 * 60 * kMinute);
  Start(17);
  ASSERT_EQ(package->scheduled.size(), 1u);
  EXPECT_NE(package->scheduled[0].id, first);
  // The new reminder counts from the moved clock: 17 hours, or 1020 minutes, from the second
  // start, which is 20 hours after the first. The changed id shows that the old notice was
  // replaced and not kept.
  EXPECT_NEAR(MinutesAhead(package->scheduled[0].notification), 17 * 60, 0.01);
}

}  // namespace
