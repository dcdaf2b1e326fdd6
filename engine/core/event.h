#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Token returned by Event::Subscribe; pass it to Unsubscribe. 0 is never a valid token.
using EventToken = std::uint64_t;

// A multicast callback list. Callbacks run in subscription order. Subscribing during an Invoke
// does not call the newcomer in that Invoke; unsubscribing during an Invoke takes effect at once
// (a removed callback that has not run yet is skipped).
template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  EventToken Subscribe(Callback callback) {
    EventToken token = ++lastToken;
    entries.push_back({token, std::move(callback)});
    return token;
  }
  EventToken operator+=(Callback callback) { return Subscribe(std::move(callback)); }

  void Unsubscribe(EventToken token) {
    if (invoking == 0) {
      // Outside an Invoke the list holds no removed entries and tokens only grow along it, so
      // the entry is found by halving: a level of coins leaving one list stays linear.
      auto it = std::lower_bound(entries.begin(), entries.end(), token,
                                 [](const Entry& entry, EventToken t) { return entry.token < t; });
      if (it != entries.end() && it->token == token) entries.erase(it);
      return;
    }
    for (auto& entry : entries) {
      if (entry.token == token) entry.token = 0;
    }
  }

  void RemoveAllListeners() {
    for (auto& entry : entries) entry.token = 0;
    if (invoking == 0) Compact();
  }

  void Invoke(Args... args) {
    ++invoking;
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (entries[i].token == 0) continue;
      // Copy: the callback may subscribe and reallocate the list while it runs.
      Callback callback = entries[i].callback;
      callback(args...);
    }
    if (--invoking == 0) Compact();
  }

  std::size_t Count() const {
    std::size_t n = 0;
    for (const auto& entry : entries) n += entry.token != 0 ? 1 : 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    EventToken token;
    Callback callback;
  };

  void Compact() {
    std::erase_if(entries, [](const Entry& entry) { return entry.token == 0; });
  }

  std::vector<Entry> entries;
  EventToken lastToken = 0;
  int invoking = 0;
};

}  // namespace engine
