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
    entries.push_back({token, true, std::move(callback)});
    return token;
  }
  EventToken operator+=(Callback callback) { return Subscribe(std::move(callback)); }

  // Tokens only grow along the list, so the entry is found by halving; it is marked and the
  // list closes its gaps once they are half of it. A level of coins leaving one list, in any
  // order, stays linear in the coins.
  void Unsubscribe(EventToken token) {
    auto it = std::lower_bound(entries.begin(), entries.end(), token,
                               [](const Entry& entry, EventToken t) { return entry.token < t; });
    if (it == entries.end() || it->token != token || !it->alive) return;
    Remove(*it);
    if (invoking == 0 && removed * 2 > entries.size()) Compact();
  }

  void RemoveAllListeners() {
    for (auto& entry : entries) {
      if (entry.alive) Remove(entry);
    }
    if (invoking == 0) Compact();
  }

  void Invoke(Args... args) {
    ++invoking;
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (!entries[i].alive) continue;
      // Copy: the callback may subscribe and reallocate the list while it runs.
      Callback callback = entries[i].callback;
      callback(args...);
    }
    if (--invoking == 0) Compact();
  }

  std::size_t Count() const { return entries.size() - removed; }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    EventToken token;
    bool alive;
    Callback callback;
  };

  // What the callback holds goes at once; a running Invoke called a copy.
  void Remove(Entry& entry) {
    entry.alive = false;
    entry.callback = nullptr;
    ++removed;
  }

  void Compact() {
    if (removed == 0) return;
    std::erase_if(entries, [](const Entry& entry) { return !entry.alive; });
    removed = 0;
  }

  std::vector<Entry> entries;
  std::size_t removed = 0;  // entries marked as unsubscribed, not yet compacted away
  EventToken lastToken = 0;
  int invoking = 0;
};

}  // namespace engine
