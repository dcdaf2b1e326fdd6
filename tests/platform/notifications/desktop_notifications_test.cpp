/*
 * Tests scheduled notices at two levels. The service tests use a recording notifier and a movable
 * clock, so hours pass at once and a restart is a new service on the same list file. The notifier
 * tests talk to a real D-Bus daemon, started privately, on which a thread of the test plays the
 * desktop's notification service. The clock and the bus address are state of the whole process and
 * are put back after use.
 */
#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/debug.h"
#include "platform/notifications/desktop_notification_service.h"
#include "platform/notifications/session_bus_notifier.h"
#include "tests/support/log_lines.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace {

using engine::DateTime;
using platform::DesktopNotificationService;
using platform::LocalNotification;
using platform::NotificationChannel;

// DateTime counts in ticks, so minutes are converted once here.
constexpr std::int64_t kMinute = 60 * DateTime::TicksPerSecond;

NotificationChannel GameChannel() {
  NotificationChannel channel;
  channel.id = "Pebbletreks";
  channel.name = "Pebbletreks";
  return channel;
}

// The desktop as the service sees it: what it showed and took away; it can be switched off.
struct DesktopRecord {
  std::vector<std::string> shownTitles;
  std::vector<std::uint32_t> closed;
  // While false, Show reports failure as if no desktop service were running.
  bool available = true;
  // Starts well away from the ids of scheduled notices, which begin at 1, so the two cannot be
  // mistaken for each other.
  std::uint32_t nextId = 100;
};

class RecordingNotifier : public platform::DesktopNotifier {
 public:
  // Keeps a reference, so the record outlives each service and collects what happens across
  // restarts.
  explicit RecordingNotifier(DesktopRecord& record_) : record(record_) {}
  std::optional<std::uint32_t> Show(const NotificationChannel&, const std::string& title,
                                    const std::string&) override {
    if (!record.available) return std::nullopt;
    record.shownTitles.push_back(title);
    return record.nextId++;
  }
  void Close(std::uint32_t id) override { record.closed.push_back(id); }

 private:
  DesktopRecord& record;
};

LocalNotification In(std::int64_t minutes, const std::string& title) {
  LocalNotification notice;
  notice.channel = "Pebbletreks";
  notice.title = title;
  notice.body = "body";
  // Counted from the clock as it stands, including any move by the test. Zero is due at once, and
  // a negative number is already past.
  notice.deliveryTime =
      DateTime(DateTime::Now().Ticks() + minutes * kMinute, engine::DateTimeKind::Local);
  return notice;
}

class DesktopNotificationsTest : public ::testing::Test {
 protected:
  // The moved clock would otherwise reach into the tests that follow.
  ~DesktopNotificationsTest() override { DateTime::MoveClockForTesting(0); }

  // A start of the game: a new service on the same file, set up as the manager does.
  std::unique_ptr<DesktopNotificationService> Start(bool clear = true) {
    auto service = std::make_unique<DesktopNotificationService>(
        (folder / DesktopNotificationService::FileName).string(),
        std::make_unique<RecordingNotifier>(desktop));
    service->Initialize({GameChannel()});
    // The usual start clears old notices; passing false leaves the list as the last run saved it.
    if (clear) {
      service->CancelAllScheduled();
      service->DismissAllShown();
    }
    return service;
  }
  void Wait(std::int64_t minutes) {
    // The clock takes its whole offset from real time, not a step, so the waits are added up: 60
    // and then 600 minutes give 660.
    moved += minutes * kMinute;
    DateTime::MoveClockForTesting(moved);
  }

  testing_support::TempFolder folder{"pt-notices"};
  DesktopRecord desktop;
  engine::LogCapture log;
  std::int64_t moved = 0;
};

TEST_F(DesktopNotificationsTest, NoticesShowWhenDueAndCancellingWorksAcrossRestarts) {
  auto game = Start();
  const int farm = *game->Schedule(In(10, "farm"));
  const int event = *game->Schedule(In(20, "event"));
  EXPECT_NE(farm, event);
  game->Update();
  EXPECT_TRUE(desktop.shownTitles.empty());

  // The game quits and starts again without clearing: the list is still there to cancel from.
  game = Start(false);
  // The id was given out by the previous service, so it has to be saved with the notice. The new
  // service is made before the assignment destroys the old one, so the list must already be on
  // disk by then.
  game->Cancel(farm);
  // After 25 minutes both would be due, at 10 and 20; only the cancelled one stays away.
  Wait(25);
  game->Update();
  EXPECT_EQ(desktop.shownTitles, std::vector<std::string>{"event"});
  game->Update();
  EXPECT_EQ(desktop.shownTitles.size(), 1u) << "a notice is shown once";

  // The next start's clearing takes away the shown notice and every pending one.
  game->Schedule(In(60, "later"));
  game = Start();
  // 100 is the desktop's id of the notice shown before the restart, so that id is remembered
  // across runs too.
  EXPECT_EQ(desktop.closed, std::vector<std::uint32_t>{100});
  Wait(120);
  game->Update();
  EXPECT_EQ(desktop.shownTitles.size(), 1u);
}

TEST_F(DesktopNotificationsTest, WhatFellDueWhileClosedIsShownAtTheNextStart) {
  auto game = Start();
  game->Schedule(In(30, "farm"));
  game->Schedule(In(600, "tomorrow"));
  game.reset();
  Wait(60);
  // This start clears the list, yet "farm", due at 30 of the 60 minutes passed, must still be
  // shown. Only what is not yet due is dropped.
  game = Start();
  game->Update();
  EXPECT_EQ(desktop.shownTitles, std::vector<std::string>{"farm"});
  // The clock now stands at 660 minutes, past the 600 of the second notice, so its absence is due
  // to the clearing.
  Wait(600);
  game->Update();
  EXPECT_EQ(desktop.shownTitles.size(), 1u) << "the start's clearing took the later one";
}

TEST_F(DesktopNotificationsTest, WithoutADesktopServiceNoticesWaitForALaterStart) {
  desktop.available = false;
  auto game = Start();
  game->Schedule(In(0, "now"));
  // The first update fails to show the notice. It is kept but put off until a later start.
  game->Update();
  game->Update();
  EXPECT_TRUE(desktop.shownTitles.empty());
  desktop.available = true;
  game->Update();
  EXPECT_TRUE(desktop.shownTitles.empty()) << "not tried again every frame";
  // A new service tries again, and its clearing spares the notice because it is already due.
  game = Start();
  game->Update();
  EXPECT_EQ(desktop.shownTitles, std::vector<std::string>{"now"});
}

TEST_F(DesktopNotificationsTest, ADamagedListStartsEmptyWithAWarning) {
  std::ofstream(folder / DesktopNotificationService::FileName) << "{nope";
  auto game = Start();
  EXPECT_TRUE(testing_support::CountLinesStarting(log, engine::LogLevel::Warning,
                                                  "The list of scheduled notices") > 0);
  // A list that starts empty numbers its notices from 1. This one was due a minute ago, so the
  // next update shows it.
  EXPECT_EQ(*game->Schedule(In(-1, "now")), 1);
  game->Update();
  EXPECT_EQ(desktop.shownTitles.size(), 1u);
}

TEST(ValidUtf8, KeepsUtf8AndReplacesEveryOtherByte) {
  // Each bad byte becomes one question mark, so the length in bytes stays the same: the
  // surrogate's three bytes give three marks. A zero byte is replaced as well, and its case needs
  // an explicit length because the literal would otherwise end there.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"Kaffee \xE2\x98\x95 $(rm -rf ~)", "Kaffee \xE2\x98\x95 $(rm -rf ~)"},
      {"a\xFF"
       "b",
       "a?b"},
      {"\xC0\xAF", "??"},       // overlong '/'
      {"\xED\xA0\x80", "???"},  // a surrogate
      {"\xE2\x98", "??"},       // cut short
      {std::string("a\0b", 3), "a?b"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ValidUtf8(c.in), c.out);
}

// A private session bus with a notification service of the test's own on it.
class PrivateBus {
 public:
  PrivateBus() {
    socket = (folder / "bus").string();
    // The daemon prints its address once it listens. The socket file alone is no sign: it
    // exists from the bind, and a connection in the moment before the listen is refused.
    int printed[2];
    if (pipe(printed) != 0) return;
    const std::string address = "--address=unix:path=" + socket;
    std::vector<std::string> args = {"dbus-daemon", "--session", "--nofork",
                                     "--nopidfile", address,     "--print-address=3"};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn. The
    // list ends with a null pointer, as exec requires.
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The read end is closed first: it may itself be descriptor 3.
    posix_spawn_file_actions_addclose(&actions, printed[0]);
    // Descriptor 3 is the one that --print-address names on the command line.
    posix_spawn_file_actions_adddup2(&actions, printed[1], 3);
    if (posix_spawnp(&daemon, "dbus-daemon", &actions, nullptr, argv.data(), environ) != 0) {
      // Marks that there is no process, so the destructor neither signals nor waits for one.
      daemon = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // With this copy closed, a daemon that exits early ends the pipe. The read then gives 0 at
    // once, instead of the wait running its full 30 seconds.
    close(printed[1]);
    // Generous: a loaded machine (or the sanitizers) can take seconds to start the daemon.
    pollfd wait{printed[0], POLLIN, 0};
    char line[512];
    listening = daemon > 0 && poll(&wait, 1, 30000) == 1 && read(printed[0], line, sizeof line) > 0;
    close(printed[0]);
  }
  ~PrivateBus() {
    // The thread is stopped and joined before the daemon ends, so it closes its connection while
    // the bus is still there.
    running = false;
    if (server.joinable()) server.join();
    if (daemon > 0) {
      kill(daemon, SIGTERM);
      // Collects the ended process, so no zombie is left behind.
      waitpid(daemon, nullptr, 0);
    }
  }
  bool Up() const { return listening; }
  std::string Address() const { return "unix:path=" + socket; }

  // Answers Notify with ids from 7 and records titles, bodies and closed ids.
  bool Serve() {
    DBusError error;
    dbus_error_init(&error);
    // A private connection is not shared with other users of libdbus in this process, so the
    // thread may close it.
    DBusConnection* connection = dbus_connection_open_private(Address().c_str(), &error);
    // A connection opened by address has to register with the bus before it can own a name. The
    // name is owned before Serve returns, so a notice sent right afterwards finds its receiver.
    if (!connection || !dbus_bus_register(connection, &error) ||
        dbus_bus_request_name(connection, "org.freedesktop.Notifications",
                              DBUS_NAME_FLAG_DO_NOT_QUEUE,
                              &error) != DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
      dbus_error_free(&error);
      return false;
    }
    // From here on the connection belongs to the thread, which closes and releases it.
    server = std::thread([this, connection] {
      dbus_uint32_t next = 7;
      while (running) {
        // Waits at most 20 milliseconds, so the thread soon notices when running turns false.
        dbus_connection_read_write(connection, 20);
        while (DBusMessage* message = dbus_connection_pop_message(connection)) {
          Answer(connection, message, next);
          dbus_message_unref(message);
        }
      }
      // libdbus requires a private connection to be closed before its last reference is dropped.
      dbus_connection_close(connection);
      dbus_connection_unref(connection);
    });
    return true;
  }

  // Guards the lists below: the server thread fills them while the test reads them.
  std::mutex lock;
  std::vector<std::string> titles, bodies, apps;
  std::vector<std::uint32_t> closed;

 private:
  void Answer(DBusConnection* connection, DBusMessage* message, dbus_uint32_t& next) {
    const char* interface = "org.freedesktop.Notifications";
    if (dbus_message_is_method_call(message, interface, "Notify")) {
      DBusMessageIter args;
      dbus_message_iter_init(message, &args);
      std::vector<std::string> strings;
      // Walks the top-level arguments and keeps only the strings. Notify has four of them:
      // application name, icon, title and body. The icon, at index 1, is not recorded; numbers and
      // arrays are passed over.
      do {
        if (dbus_message_iter_get_arg_type(&args) == DBUS_TYPE_STRING) {
          const char* text = nullptr;
          dbus_message_iter_get_basic(&args, &text);
          strings.emplace_back(text);
        }
      } while (dbus_message_iter_next(&args));
      {
        std::lock_guard<std::mutex> hold(lock);
        if (strings.size() == 4) {
          apps.push_back(strings[0]);
          titles.push_back(strings[2]);
          bodies.push_back(strings[3]);
        }
      }
      DBusMessage* reply = dbus_message_new_method_return(message);
      // The first notice gets 7, the next one 8.
      const dbus_uint32_t id = next++;
      dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
      dbus_connection_send(connection, reply, nullptr);
      // Sending takes its own reference, so the one held here can be released.
      dbus_message_unref(reply);
    } else if (dbus_message_is_method_call(message, interface, "CloseNotification")) {
      dbus_uint32_t id = 0;
      // A message without the expected id is ignored. No reply is sent, since the caller does not
      // wait for one.
      if (dbus_message_get_args(message, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) {
        std::lock_guard<std::mutex> hold(lock);
        closed.push_back(id);
      }
    }
  }

  testing_support::TempFolder folder{"pt-bus"};
  std::string socket;
  pid_t daemon = -1;
  bool listening = false;
  std::thread server;
  std::atomic<bool> running{true};
};

TEST(SessionBusNotifierTest, TheNoticeReachesTheDesktopServiceAsArgumentsAndIsClosedAgain) {
  PrivateBus bus;
  if (!bus.Up()) GTEST_SKIP() << "no dbus-daemon on this machine; the fallback test covers it";
  ASSERT_TRUE(bus.Serve());
  // Set before the notifier exists, so that it finds the private bus and not the desktop's own.
  testing_support::ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", bus.Address());
  platform::SessionBusNotifier notifier;
  notifier.replyTimeoutMs = 5000;
  const NotificationChannel channel = GameChannel();
  // Quotes and shell characters must arrive unchanged, because the text travels as a message
  // argument and not through a shell. The last byte is not UTF-8, which D-Bus strings require, so
  // it arrives as a question mark.
  const std::string body = "Collect them \"now\"; $(touch /tmp/pwned) \xFF";
  const auto id = notifier.Show(channel, "Your coin farm is full", body);
  ASSERT_TRUE(id);
  EXPECT_EQ(*id, 7u);
  notifier.Close(*id);
  // At most 3000 waits of 10 milliseconds, about 30 seconds. The inner block releases the lock
  // before each sleep; otherwise the server thread could not record the close.
  for (int i = 0; i < 3000; ++i) {  // the close is one-way: wait until the service has it
    {
      std::lock_guard<std::mutex> hold(bus.lock);
      if (!bus.closed.empty()) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::lock_guard<std::mutex> hold(bus.lock);
  EXPECT_EQ(bus.apps, std::vector<std::string>{"Pebbletreks"});
  EXPECT_EQ(bus.titles, std::vector<std::string>{"Your coin farm is full"});
  EXPECT_EQ(bus.bodies, std::vector<std::string>{"Collect them \"now\"; $(touch /tmp/pwned) ?"});
  EXPECT_EQ(bus.closed, std::vector<std::uint32_t>{7});
}

TEST(SessionBusNotifierTest, WithoutASessionBusItSaysSoOnceAndShowsNothing) {
  testing_support::TempFolder folder{"pt-nobus"};
  // Points to a socket that does not exist, so connecting fails whatever desktop the machine runs.
  testing_support::ScopedEnv address("DBUS_SESSION_BUS_ADDRESS",
                                     "unix:path=" + (folder / "none").string());
  engine::LogCapture log;
  platform::SessionBusNotifier notifier;
  EXPECT_FALSE(notifier.Show(GameChannel(), "t", "b"));
  EXPECT_FALSE(notifier.Show(GameChannel(), "t", "b"));
  // Closing without a bus must be harmless, and it must not add a second warning to the count
  // below.
  notifier.Close(3);
  EXPECT_EQ(testing_support::CountLinesStarting(log, engine::LogLevel::Warning,
                                                "No desktop notification service"),
            1);
}

}  // namespace
