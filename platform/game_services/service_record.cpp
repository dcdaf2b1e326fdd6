/*
 * Turns the record into JSON text and back, refusing text that breaks a rule of the format. Parse
 * reads the profiles first, because the signed-in id and the scores are checked against them. The
 * helpers throw at the first problem, and Parse turns the exception into its error text. ToJson
 * writes the members unchecked, so whoever fills a record must keep to the same limits for Parse
 * to accept it again.
 */
#include "platform/game_services/service_record.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace platform {
namespace {

using nlohmann::json;

// Never returns normally. Callers rely on that: Member dereferences its iterator right after the
// check.
void Fail(const std::string& why) {
  throw std::runtime_error(why);
}

const json& Member(const json& object, const char* name, const std::string& where) {
  const auto it = object.find(name);
  if (it == object.end()) Fail(where + " has no \"" + name + "\"");
  return *it;
}

std::string Id(const json& value, const std::string& where) {
  if (!value.is_string()) Fail(where + " is not a text");
  std::string id = value.get<std::string>();
  if (id.empty() || id.size() > ServiceRecord::kMaxIdLength) Fail(where + " has a bad length");
  for (const char c : id) {
    // Plain char may be signed, so without the cast UTF-8 bytes from 0x80 up could compare as
    // negative and be refused. The bound 0x21 also refuses a space, which is 0x20.
    if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f)
      Fail(where + " holds a control character");
  }
  return id;
}

ServiceProfile ReadProfile(const json& entry, std::size_t index) {
  // Messages count from one: index 0 is reported as "profile 1".
  const std::string where = "profile " + std::to_string(index + 1);
  if (!entry.is_object()) Fail(where + " is not an object");
  ServiceProfile profile;
  profile.id = Id(Member(entry, "id", where), where + "'s id");
  const json& alias = Member(entry, "alias", where);
  if (!alias.is_string() || alias.get<std::string>().empty() ||
      alias.get<std::string>().size() > ServiceRecord::kMaxAliasLength)
    Fail(where + "'s alias is not a name");
  profile.alias = alias.get<std::string>();
  const json& achievements = Member(entry, "achievements", where);
  if (!achievements.is_object()) Fail(where + "'s achievements are not an object");
  for (const auto& [id, percent] : achievements.items()) {
    // Called only for its checks. The key is wrapped as a JSON value so that it meets the same
    // rules as other ids.
    Id(json(id), where + "'s achievement id");
    // The type is tested first because get<double>() throws the library's own message on a text.
    // Both ends are allowed: 0 and 100 pass, 100.5 does not.
    if (!percent.is_number() || !std::isfinite(percent.get<double>()) ||
        percent.get<double>() < 0 || percent.get<double>() > 100)
      Fail(where + "'s achievement " + id + " is not a per-cent value");
    profile.achievements[id] = percent.get<double>();
  }
  return profile;
}

std::vector<ServiceScore> ReadScores(const json& list, const std::string& board,
                                     const ServiceRecord& record) {
  const std::string where = "leaderboard " + board;
  if (!list.is_array()) Fail(where + " is not a list");
  std::vector<ServiceScore> scores;
  std::set<std::string> seen;
  for (const json& entry : list) {
    if (!entry.is_object()) Fail(where + " holds a score that is not an object");
    ServiceScore score;
    score.profileId = Id(Member(entry, "profile", where), where + "'s profile");
    // Works only because Parse has filled the record's profiles before it reads a leaderboard.
    if (!record.Profile(score.profileId)) Fail(where + " names an unknown profile");
    if (!seen.insert(score.profileId).second) Fail(where + " holds a profile twice");
    const json& value = Member(entry, "score", where);
    // The library holds a parsed non-negative integer as unsigned, and is_number_integer() accepts
    // that too. Without the second test 9223372036854775808, one above INT64_MAX, would turn
    // negative in the conversion below. A value such as 5.0 is a floating-point number and is
    // refused.
    if (!value.is_number_integer() ||
        (value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX))
      Fail(where + " holds a score that is not a whole number of 64 bits");
    score.value = value.get<std::int64_t>();
    scores.push_back(score);
  }
  return scores;
}

}  // namespace

// The pointer leads into `profiles`, so adding or removing profiles can invalidate it.
ServiceProfile* ServiceRecord::Profile(std::string_view id) {
  for (ServiceProfile& p : profiles) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

const ServiceProfile* ServiceRecord::Profile(std::string_view id) const {
  // Casting const away is sound here because the other overload only searches and changes nothing.
  return const_cast<ServiceRecord*>(this)->Profile(id);
}

std::string ServiceRecord::ToJson() const {
  // The ordered variant keeps members in the order they are added instead of sorting them by name.
  nlohmann::ordered_json root;
  root["version"] = kVersion;
  root["signedIn"] = signedIn;
  root["profiles"] = nlohmann::ordered_json::array();
  for (const ServiceProfile& p : profiles) {
    nlohmann::ordered_json profile;
    profile["id"] = p.id;
    profile["alias"] = p.alias;
    profile["achievements"] = nlohmann::ordered_json::object();
    for (const auto& [id, percent] : p.achievements) profile["achievements"][id] = percent;
    root["profiles"].push_back(profile);
  }
  root["leaderboards"] = nlohmann::ordered_json::object();
  for (const auto& [board, scores] : leaderboards) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ServiceScore& s : scores)
      list.push_back({{"profile", s.profileId}, {"score", s.value}});
    root["leaderboards"][board] = list;
  }
  // Indents by one tab per level. dump() throws on text that is not valid UTF-8, so ToJson can
  // throw too.
  return root.dump(1, '\t') + "\n";
}

std::optional<ServiceRecord> ServiceRecord::Parse(std::string_view text, std::string& error) {
  try {
    // Tested before parsing, so that an oversized text costs no parsing work.
    if (text.size() > kMaxBytes) Fail("the file is larger than this service ever writes");
    const json root = json::parse(text);
    if (!root.is_object()) Fail("the file is not a JSON object");
    const json& version = Member(root, "version", "the file");
    // Without the type test a version of 1.5 would be cut to 1 and pass.
    if (!version.is_number_integer() || version.get<long long>() != kVersion)
      Fail("the file has an unknown version");
    ServiceRecord record;
    const json& profiles = Member(root, "profiles", "the file");
    if (!profiles.is_array()) Fail("\"profiles\" is not a list");
    std::set<std::string> ids;
    for (std::size_t i = 0; i < profiles.size(); ++i) {
      record.profiles.push_back(ReadProfile(profiles[i], i));
      // The profile is already in the list when a duplicate is found, but `record` is local and is
      // dropped with the exception, so the caller never gets half a record.
      if (!ids.insert(record.profiles.back().id).second) Fail("a profile id is listed twice");
    }
    const json& signedIn = Member(root, "signedIn", "the file");
    if (!signedIn.is_string()) Fail("\"signedIn\" is not a text");
    record.signedIn = signedIn.get<std::string>();
    if (!record.signedIn.empty() && !record.Profile(record.signedIn))
      Fail("\"signedIn\" names an unknown profile");
    const json& boards = Member(root, "leaderboards", "the file");
    if (!boards.is_object()) Fail("\"leaderboards\" is not an object");
    for (const auto& [board, list] : boards.items()) {
      Id(json(board), "a leaderboard id");
      record.leaderboards[board] = ReadScores(list, board, record);
    }
    return record;
  } catch (const std::exception& e) {
    // Also catches the JSON library's own exceptions. `error` is written only here and keeps its
    // old value on success.
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace platform
