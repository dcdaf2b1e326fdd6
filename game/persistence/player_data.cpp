/*
 * Translates records to and from the table's JSON items, in which each property is an object
 * naming its type: "S" for a string, "BOOL" for a flag.
 */
#include "game/persistence/player_data.h"

namespace game {
namespace {

// Yields an empty string when the property is absent, is no object or holds no string under "S",
// so a malformed item does not throw.
std::string StringAttribute(const nlohmann::json& item, const char* name) {
  auto it = item.find(name);
  if (it == item.end() || !it->is_object()) return {};
  auto s = it->find("S");
  return s != it->end() && s->is_string() ? s->get<std::string>() : std::string{};
}

}  // namespace

nlohmann::json PlayerData::Key(const std::string& socialID) {
  return {{"socialID", {{"S", socialID}}}};
}

nlohmann::json PlayerData::ToItem() const {
  return {
      {"socialID", {{"S", socialID}}}, {"lastSync", {{"S", lastSync}}}, {"data", {{"S", data}}}};
}

std::optional<PlayerData> PlayerData::FromItem(const nlohmann::json& item) {
  if (!item.is_object()) return std::nullopt;
  PlayerData record(StringAttribute(item, "socialID"), StringAttribute(item, "lastSync"),
                    StringAttribute(item, "data"));
  // A record without an identity belongs to nobody, so an empty key counts as no record.
  if (record.socialID.empty()) return std::nullopt;
  return record;
}

nlohmann::json SocialData::ToItem() const {
  return {{"socialID", {{"S", socialID}}},
          {"socialName", {{"S", socialName}}},
          {"underage", {{"BOOL", underage}}}};
}

}  // namespace game
