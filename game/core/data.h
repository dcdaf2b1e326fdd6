#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// A hash map (keys compared ordinally) that travels through JSON as two parallel lists. The map
// enumerates in insertion order, and a removed pair's slot is reused by the next add (most
// recently freed first). Save files, cloud copies and the tests that compare exported texts rely
// on that order: it follows from the history of sets and removals alone (never from hashing), so
// the same store always writes the same text, on every device and in every build, and a key
// keeps its place while others come and go. Readers pair keys with values by position.
template <class TKey, class TValue>
class SerializableDictionary {
 public:
  // Transport form only: refilled by OnBeforeSerialize, read by OnAfterDeserialize.
  std::vector<TKey> keys;
  std::vector<TValue> values;

  std::size_t Count() const { return index.size(); }
  bool ContainsKey(const TKey& key) const { return index.contains(key); }

  const TValue* Find(const TKey& key) const {
    auto it = index.find(key);
    return it == index.end() ? nullptr : &entries[it->second].value;
  }

  // Adds the pair, or replaces the value of a key already present (keeping its place).
  void Set(const TKey& key, TValue value) {
    if (auto it = index.find(key); it != index.end()) {
      entries[it->second].value = std::move(value);
    } else {
      Insert(key, std::move(value));
    }
  }

  // Adds the pair; a key already present is an error.
  void Add(const TKey& key, TValue value) {
    if (index.contains(key)) {
      throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                  KeyText(key));
    }
    Insert(key, std::move(value));
  }

  bool Remove(const TKey& key) {
    auto it = index.find(key);
    if (it == index.end()) return false;
    Entry& entry = entries[it->second];
    entry.used = false;
    entry.key = TKey{};
    entry.value = TValue{};
    freeSlots.push_back(it->second);
    index.erase(it);
    return true;
  }

  void Clear() {
    entries.clear();
    freeSlots.clear();
    index.clear();
  }

  // Calls f(key, value) for every pair in enumeration order.
  template <class F>
  void ForEach(F&& f) const {
    for (const Entry& entry : entries) {
      if (entry.used) f(entry.key, entry.value);
    }
  }

  // Just before writing: refills both lists by walking the map once.
  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    keys.reserve(Count());
    values.reserve(Count());
    ForEach([this](const TKey& key, const TValue& value) {
      keys.push_back(key);
      values.push_back(value);
    });
  }

  // Just after reading: rebuilds the map from the lists, which stay as read.
  void OnAfterDeserialize() {
    Clear();
    if (keys.size() != values.size()) {
      throw std::runtime_error("there are " + std::to_string(keys.size()) + " keys and " +
                               std::to_string(values.size()) +
                               " values after deserialization. Make sure that both key and value "
                               "types are serializable.");
    }
    index.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) Add(keys[i], values[i]);
  }

 private:
  struct Entry {
    TKey key{};
    TValue value{};
    bool used = false;
  };

  static std::string KeyText(const TKey& key) {
    if constexpr (std::is_convertible_v<const TKey&, std::string>) {
      return std::string(key);
    } else {
      return std::to_string(key);
    }
  }

  void Insert(const TKey& key, TValue value) {
    std::size_t slot;
    if (!freeSlots.empty()) {
      slot = freeSlots.back();
      freeSlots.pop_back();
      entries[slot] = Entry{key, std::move(value), true};
    } else {
      slot = entries.size();
      entries.push_back(Entry{key, std::move(value), true});
    }
    index.emplace(key, slot);
  }

  std::vector<Entry> entries;
  std::vector<std::size_t> freeSlots;
  std::unordered_map<TKey, std::size_t> index;
};

class DictionaryOfStringAndInt : public SerializableDictionary<std::string, int> {};
class DictionaryOfStringAndFloat : public SerializableDictionary<std::string, float> {};
class DictionaryOfStringAndString : public SerializableDictionary<std::string, std::string> {};

// The whole content of a LocalDatabase. Its JSON text is what the save file holds (inside Base64)
// and what the cloud mirror uploads: {"intData":{"keys":[..],"values":[..]},"floatData":{..},
// "stringData":{..}}, members in that order, no whitespace.
struct Data {
  DictionaryOfStringAndInt intData;
  DictionaryOfStringAndFloat floatData;
  DictionaryOfStringAndString stringData;

  // Refills the dictionaries' lists and writes the JSON text. Floats are written in the shortest
  // decimal form that reads back to the same 32-bit value; NaN and the infinities, which JSON
  // cannot express as numbers, as the strings "NaN", "Infinity" and "-Infinity".
  std::string ToJson();

  // Reads a JSON text. Returns nothing for a text that reads into no record (empty, blank or
  // "null"). Throws for text that is not JSON, is not an object, holds members of the wrong
  // type, or whose lists do not pair up (count mismatch, duplicate key). A missing member reads
  // as an empty dictionary or list.
  static std::optional<Data> FromJson(std::string_view text);
};

}  // namespace game
