/*
 * Writes a Data record as JSON text by hand and reads it back through the JSON library. Writing by
 * hand fixes the member order, the spacing and the form of the numbers. Each dictionary crosses as
 * its two public lists: they are refilled from the map just before writing, and the map is rebuilt
 * from them just after reading. Type errors carry the path of the offending value, while a count
 * mismatch or a duplicate key is caught by the dictionary's own rebuild.
 */
#include "game/core/data.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace game {
namespace {

using Json = nlohmann::json;

void AppendEscaped(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  out.push_back('"');
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out.push_back(hex[(c >> 4) & 0xF]);
          out.push_back(hex[c & 0xF]);
        } else {
          out.push_back(c);  // bytes above 0x7F stay; the ASCII step of the file turns them to '?'
        }
    }
  }
  out.push_back('"');
}

// The AppendValue overloads must stand above AppendDictionary: for int, float and std::string the
// template finds only those declared before it. The same holds for ReadValue and ReadList.
void AppendValue(std::string& out, int value) {
  char buffer[16];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendValue(std::string& out, float value) {
  if (std::isnan(value)) {
    out += "\"NaN\"";
  } else if (std::isinf(value)) {
    out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  } else if (value == 0.0f && std::signbit(value)) {
    out += "-0.0";  // "-0" would read back as the integer 0 and lose the sign
  } else {
    // Large enough for the shortest form of any float, so the result's error code needs no check.
    // A whole value such as 3 is written without a decimal point.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest round trip
    out.append(buffer, result.ptr);
  }
}

void AppendValue(std::string& out, const std::string& value) {
  AppendEscaped(out, value);
}

template <class Dictionary>
void AppendDictionary(std::string& out, const char* name, Dictionary& dictionary) {
  // Has to come first: the lists may still hold what an earlier write or read left in them. This
  // is also why the dictionary is not const.
  dictionary.OnBeforeSerialize();
  out += '"';
  out += name;
  out += "\":{\"keys\":[";
  for (std::size_t i = 0; i < dictionary.keys.size(); ++i) {
    if (i > 0) out.push_back(',');
    AppendEscaped(out, dictionary.keys[i]);
  }
  out += "],\"values\":[";
  for (std::size_t i = 0; i < dictionary.values.size(); ++i) {
    if (i > 0) out.push_back(',');
    AppendValue(out, dictionary.values[i]);
  }
  out += "]}";
}

// The text names the exact place, for example "save data JSON: intData.values[2] must be a whole
// number".
[[noreturn]] void WrongType(const std::string& where, const char* expected) {
  throw std::invalid_argument("save data JSON: " + where + " must be " + expected);
}

void ReadValue(const Json& json, const std::string& where, std::string& out) {
  if (!json.is_string()) WrongType(where, "a string");
  out = json.get<std::string>();
}

void ReadValue(const Json& json, const std::string& where, int& out) {
  if (json.is_number_integer()) {
    const auto v = json.get<std::int64_t>();
    // Checked on the unsigned value, since a number beyond the 64-bit signed range could turn
    // negative in v and slip through the range test below.
    if (json.is_number_unsigned() && json.get<std::uint64_t>() > std::numeric_limits<int>::max()) {
      WrongType(where, "a 32-bit integer");
    }
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
      WrongType(where, "a 32-bit integer");
    }
    out = static_cast<int>(v);
    return;
  }
  WrongType(where, "a whole number");
}

void ReadValue(const Json& json, const std::string& where, float& out) {
  // Takes integers too, because whole floats are written without a decimal point.
  if (json.is_number()) {
    out = static_cast<float>(json.get<double>());
  } else if (json.is_string() && json.get_ref<const std::string&>() == "NaN") {
    out = std::numeric_limits<float>::quiet_NaN();
  } else if (json.is_string() && json.get_ref<const std::string&>() == "Infinity") {
    out = std::numeric_limits<float>::infinity();
  } else if (json.is_string() && json.get_ref<const std::string&>() == "-Infinity") {
    out = -std::numeric_limits<float>::infinity();
  } else {
    WrongType(where, "a number");
  }
}

template <class T>
void ReadList(const Json& parent, const std::string& where, const char* name, std::vector<T>& out) {
  out.clear();
  auto it = parent.find(name);
  // A missing or null list counts as empty. If only one of the two is missing and the other has
  // entries, the rebuild throws over the unequal counts.
  if (it == parent.end() || it->is_null()) return;
  const std::string path = where + "." + name;
  if (!it->is_array()) WrongType(path, "an array");
  out.resize(it->size());
  for (std::size_t i = 0; i < it->size(); ++i) {
    ReadValue((*it)[i], path + "[" + std::to_string(i) + "]", out[i]);
  }
}

template <class Dictionary>
void ReadDictionary(const Json& root, const char* name, Dictionary& dictionary) {
  dictionary.keys.clear();
  dictionary.values.clear();
  auto it = root.find(name);
  if (it != root.end() && !it->is_null()) {
    if (!it->is_object()) WrongType(name, "an object");
    ReadList(*it, name, "keys", dictionary.keys);
    ReadList(*it, name, "values", dictionary.values);
  }
  // Also runs when the member is missing, which leaves an empty map. Throws std::runtime_error for
  // unequal counts and std::invalid_argument for a duplicate key.
  dictionary.OnAfterDeserialize();
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

std::string Data::ToJson() {
  std::string out;
  // 108 is the exact length of the text with three empty dictionaries: 33 + 35 + 36 for the
  // members, two commas and two braces. The 32 per pair is only an estimate; the string grows if
  // needed.
  out.reserve(108 + 32 * (intData.Count() + floatData.Count() + stringData.Count()));
  out.push_back('{');
  AppendDictionary(out, "intData", intData);
  out.push_back(',');
  AppendDictionary(out, "floatData", floatData);
  out.push_back(',');
  AppendDictionary(out, "stringData", stringData);
  out.push_back('}');
  return out;
}

std::optional<Data> Data::FromJson(std::string_view text) {
  if (IsBlank(text)) return std::nullopt;
  // Throws the library's own parse error, so a caller that wants to catch every failure of this
  // function needs std::exception.
  const Json root = Json::parse(text.begin(), text.end());
  if (root.is_null()) return std::nullopt;
  if (!root.is_object()) WrongType("the save data text", "a JSON object");
  Data data;
  ReadDictionary(root, "intData", data.intData);
  ReadDictionary(root, "floatData", data.floatData);
  ReadDictionary(root, "stringData", data.stringData);
  return data;
}

}  // namespace game
