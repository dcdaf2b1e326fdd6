#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace game {

// The cloud's copy of one player's save store, one item per identity in its table.
struct PlayerData {
  static constexpr const char* TableName = "Pebbletreks_PlayerData";

  std::string socialID;  // hash key: the identity the record belongs to
  std::string lastSync;  // universal time of the upload, "en-US" general form (FormatLastSync)
  std::string data;      // the save store's JSON text as Save::TryExport gives it

  PlayerData() = default;
  PlayerData(std::string playerId, std::string lastSyncText, std::string dataText)
      : socialID(std::move(playerId)),
        lastSync(std::move(lastSyncText)),
        data(std::move(dataText)) {}

  static nlohmann::json Key(const std::string& socialID);
  nlohmann::json ToItem() const;
  // The record of a table item, or nothing when the item lacks a string hash key. Missing or
  // mistyped properties read as empty texts, which the sync treats as no usable record.
  static std::optional<PlayerData> FromItem(const nlohmann::json& item);
};

// What the game tells the cloud about the signed-in player.
struct SocialData {
  static constexpr const char* TableName = "Pebbletreks_SocialData";

  std::string socialID;    // hash key: the local user's identifier
  std::string socialName;  // the local user's name
  bool underage = false;   // the local user's underage flag

  nlohmann::json ToItem() const;
};

}  // namespace game
