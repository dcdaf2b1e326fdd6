#pragma once

#include <string>
#include <vector>

#include "game/player/playerfactory.h"
#include "game/player/sprite_set.h"

namespace game {

// Fills a Playerfactory from the player art folder:
//   <base>/skins.json (skin folder names, null for a free place), <base>/<skin>/frame_<n>.svg and
//   death_<k>.svg, tags/tags.json, tags/<tag>/frame_<n>.svg, trails/trails.json,
//   trails/<trail>/particle_<k>.svg
// for the bases runner, dasher, icer and slider, in that order. Missing files are logged as
// warnings and leave gaps (an empty frame, a base without skins), never a crash, so the game
// runs before all the art exists.
class PlayerCatalogue {
 public:
  static constexpr int kDeathPieces = 4;

  explicit PlayerCatalogue(std::string artFolder) : folder(std::move(artFolder)) {}

  void Fill(Playerfactory& factory) const;
  // The bases' folder names, in catalogue order (the base numbers saves store).
  static std::vector<std::string> BaseNames();
  // The names listed by a JSON array file; empty (and a warning) when absent or malformed.
  std::vector<std::string> ReadNames(const std::string& path) const;
  // As ReadNames for a skins.json, where a null keeps a place free (for skins still to come):
  // it reads as an empty name, and the base gets an empty skin there, so the skins after it
  // keep the numbers that saves store for them.
  std::vector<std::string> ReadSkinNames(const std::string& path) const;
  // Frames 0..13 of a folder (a character's, or a tag's); a missing frame is a null entry.
  std::vector<engine::SpritePtr> LoadFrames(const std::string& dir, bool tag = false) const;
  SpriteSet LoadSkin(const std::string& base, const std::string& skin) const;
  // Plain stand-in frames named frame_0 ... frame_13, for the animation clips to reference.
  static std::vector<engine::SpritePtr> ReferenceFrames();

 private:
  engine::SpritePtr LoadSprite(const std::string& path, float pixelsPerUnit,
                               engine::Vector2 pivot) const;
  std::vector<std::string> ReadList(const std::string& path, bool freePlaces) const;
  std::string folder;
};

}  // namespace game
