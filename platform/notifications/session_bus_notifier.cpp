/*
 * Shows notices through the desktop's notification service over a private session bus connection
 * and takes them back by id. Show and Close both start at Connect, which opens the bus on first
 * need and remembers a failure, so later calls give up at once. Show passes its texts through
 * ValidUtf8 into the message, then blocks until the service answers with the notice's id, the same
 * id Close needs. Close only sends and does not wait. Failures reach the caller as an empty
 * result, and each kind of warning is logged once.
 */
#include "platform/notifications/session_bus_notifier.h"

#include <dbus/dbus.h>

#include "engine/core/debug.h"
#include "platform/notifications/notification_service.h"

namespace platform {
namespace {

// The service's interface has the same name as its bus name, so the calls below pass kService for
// both.
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";

// Frees a libdbus message when it goes out of scope.
struct MessageHolder {
  DBusMessage* message;
  ~MessageHolder() {
    if (message) dbus_message_unref(message);
  }
};

// libdbus wants the address of the char pointer and copies the text into the message, so the local
// copy only has to live until the append returns.
bool AppendString(DBusMessageIter& into, const std::string& text) {
  const std::string valid = ValidUtf8(text);
  const char* chars = valid.c_str();
  return dbus_message_iter_append_basic(&into, DBUS_TYPE_STRING, &chars);
}

// The urgency hint the desktop notification service reads: 1 normal, 2 critical.
bool AppendHints(DBusMessageIter& into, bool highPriority) {
  DBusMessageIter hints, entry, value;
  const char* key = "urgency";
  const unsigned char urgency = highPriority ? 2 : 1;
  // Containers close in the reverse order of opening: variant, entry, array. The chain stops at
  // the first failure, and Show then gives up the whole message.
  return dbus_message_iter_open_container(&into, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
         dbus_message_iter_open_container(&hints, DBUS_TYPE_DICT_ENTRY, nullptr, &entry) &&
         dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key) &&
         dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "y", &value) &&
         dbus_message_iter_append_basic(&value, DBUS_TYPE_BYTE, &urgency) &&
         dbus_message_iter_close_container(&entry, &value) &&
         dbus_message_iter_close_container(&hints, &entry) &&
         dbus_message_iter_close_container(&into, &hints);
}

bool AppendNotify(DBusMessage* message, const NotificationChannel& channel,
                  const std::string& title, const std::string& body) {
  DBusMessageIter args, actions;
  dbus_message_iter_init_append(message, &args);
  // Zero asks for a new notice; another value would replace the notice with that id.
  const dbus_uint32_t replaces = 0;
  const dbus_int32_t expire = -1;  // the desktop's own default
  // The order of the appends is the signature of Notify, susssasa{sv}i. The actions array is
  // opened and closed at once because the argument must be present even with no actions in it.
  return AppendString(args, channel.name) &&
         dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
         AppendString(args, "") && AppendString(args, title) && AppendString(args, body) &&
         dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
         dbus_message_iter_close_container(&args, &actions) &&
         AppendHints(args, channel.highPriority) &&
         dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);
}

}  // namespace

std::string ValidUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size;) {
    const unsigned char lead = bytes[i];
    // C0 and C1 could only begin overlong forms and F5 upwards would pass U+10FFFF, so they get
    // length 0, as does a stray continuation byte (80 to BF).
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    // The size test keeps the reads below inside the text when a sequence is cut off at its end. A
    // zero byte is refused too, since the bus takes C strings and would end the text there.
    bool ok = length > 0 && i + length <= size && (length > 1 || lead != 0);
    for (std::size_t k = 1; ok && k < length; ++k) ok = (bytes[i + k] & 0xC0) == 0x80;
    // No overlong three- or four-byte forms, no surrogates, nothing past U+10FFFF.
    if (ok && length == 3) {
      // E0 followed by less than A0 would encode something below U+0800, and ED followed by A0 or
      // more lands in the surrogates, U+D800 to U+DFFF.
      ok = !(lead == 0xE0 && bytes[i + 1] < 0xA0) && !(lead == 0xED && bytes[i + 1] >= 0xA0);
    }
    if (ok && length == 4) {
      ok = !(lead == 0xF0 && bytes[i + 1] < 0x90) && !(lead == 0xF4 && bytes[i + 1] >= 0x90);
    }
    if (!ok) {
      out += '?';
      ++i;
      continue;
    }
    out.append(text, i, length);
    i += length;
  }
  return out;
}

SessionBusNotifier::~SessionBusNotifier() {
  // libdbus requires a private connection to be closed before its last reference is dropped.
  if (connection) {
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
  }
}

bool SessionBusNotifier::Connect() {
  if (connection) return true;
  // A failed attempt is not repeated, so a missing bus costs one try and one warning for the life
  // of this object.
  if (failed) return false;
  DBusError error;
  dbus_error_init(&error);
  // A private connection is not shared with other libdbus users in the process, which is what lets
  // the destructor close it.
  connection = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
  if (!connection) {
    failed = true;
    engine::Debug::LogWarning(std::string("No desktop notification service (") +
                              (dbus_error_is_set(&error) ? error.message : "no session bus") +
                              "): notices wait for a later start of the game");
    dbus_error_free(&error);
    return false;
  }
  // Connections from dbus_bus_get_private end the process when the bus goes away unless this is
  // switched off.
  dbus_connection_set_exit_on_disconnect(connection, FALSE);
  return true;
}

std::optional<std::uint32_t> SessionBusNotifier::Show(const NotificationChannel& channel,
                                                      const std::string& title,
                                                      const std::string& body) {
  if (!Connect()) return std::nullopt;
  MessageHolder call{dbus_message_new_method_call(kService, kPath, kService, "Notify")};
  if (!call.message || !AppendNotify(call.message, channel, title, body)) return std::nullopt;
  DBusError error;
  dbus_error_init(&error);
  MessageHolder reply{
      dbus_connection_send_with_reply_and_block(connection, call.message, replyTimeoutMs, &error)};
  dbus_uint32_t id = 0;
  // An error answer arrives as a null reply with `error` set, and the null test then skips the
  // argument read. A reply that holds no uint32 sets `error` in that read, so both cases share the
  // warning below.
  if (!reply.message ||
      !dbus_message_get_args(reply.message, &error, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) {
    // Unlike a failed Connect, an unanswered call does not stop later ones: each Show tries again,
    // only the warning is not repeated.
    if (!warnedUnanswered) {
      engine::Debug::LogWarning(std::string("The desktop did not show a notice (") +
                                (dbus_error_is_set(&error) ? error.message : "no answer") +
                                "): notices wait for a later start of the game");
      warnedUnanswered = true;
    }
    dbus_error_free(&error);
    return std::nullopt;
  }
  return id;
}

void SessionBusNotifier::Close(std::uint32_t shownId) {
  if (!Connect()) return;
  MessageHolder call{dbus_message_new_method_call(kService, kPath, kService, "CloseNotification")};
  if (!call.message) return;
  const dbus_uint32_t id = shownId;
  if (!dbus_message_append_args(call.message, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) return;
  // A notice the desktop has already taken away answers with an error, which changes nothing.
  dbus_message_set_no_reply(call.message, TRUE);
  // Sending only queues the message; the flush writes it out, as this class runs no loop that
  // would do so later.
  dbus_connection_send(connection, call.message, nullptr);
  dbus_connection_flush(connection);
}

}  // namespace platform
