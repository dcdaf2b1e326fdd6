#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct DBusConnection;

namespace platform {

struct NotificationChannel;

// Shows a notice on the desktop now and takes one away again.
class DesktopNotifier {
 public:
  virtual ~DesktopNotifier() = default;
  // The desktop's id of the notice shown, or nothing when there is no one to show it.
  virtual std::optional<std::uint32_t> Show(const NotificationChannel& channel,
                                            const std::string& title, const std::string& body) = 0;
  virtual void Close(std::uint32_t shownId) = 0;
};

// The freedesktop notification service on the session bus (libdbus): each notice is one
// Notify call whose title and body travel as message arguments, so no text of a notice ever
// reaches a shell or a command line. The bus is opened on the first notice; when there is none
// (no session, no address) the notifier says so once and every later call gives nothing.
class SessionBusNotifier : public DesktopNotifier {
 public:
  SessionBusNotifier() = default;
  ~SessionBusNotifier() override;
  SessionBusNotifier(const SessionBusNotifier&) = delete;
  SessionBusNotifier& operator=(const SessionBusNotifier&) = delete;

  std::optional<std::uint32_t> Show(const NotificationChannel& channel, const std::string& title,
                                    const std::string& body) override;
  void Close(std::uint32_t shownId) override;

  // Milliseconds a call may wait for the notification service's answer: it runs on the main
  // thread, so a frozen service may cost a frame or two, never more.
  int replyTimeoutMs = 250;

 private:
  bool Connect();

  DBusConnection* connection = nullptr;
  bool failed = false;
  bool warnedUnanswered = false;
};

// `text` with every byte that is not part of valid UTF-8 replaced by '?': the bus refuses a
// message whose strings are not UTF-8, and a notice's texts come from outside the game.
std::string ValidUtf8(const std::string& text);

}  // namespace platform
