/*
 * Turns the art folder into factory entries: first the bases, then the tags, then the trails, each
 * in the order of its list. Skins are entered by name alone and load their frames when loadSkin is
 * called, while tag and trail sprites load during Fill. The bases' templates are built on blank
 * reference frames, which stand for the real ones by name. Missing art is logged on the way and
 * does not stop the filling.
 */
#include "game/player/player_catalogue.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/debug.h"
#include "engine/render/sprite_library.h"
#include "game/player/player_templates.h"

namespace game {

namespace {

// The position here is the base number: Runner 0, Dasher 1, Icer 2, Slider 3. Reordering or
// inserting a kind would make stored numbers point to another base.
constexpr PlayerBaseKind kBases[] = {PlayerBaseKind::Runner, PlayerBaseKind::Dasher,
                                     PlayerBaseKind::Icer, PlayerBaseKind::Slider};
// Character frames are 128 px canvases whose body (about 70 px across) fills the 0.8-unit
// collider; the soles' outline sits 8 px above the canvas bottom, which is the pivot so the feet
// stand on the collider's bottom. Tags turn about their root at (4, 32) of a 64 px canvas.
constexpr float kCharacterPixelsPerUnit = 80;
constexpr engine::Vector2 kCharacterPivot{0.5f, 8.0f / 128};
constexpr float kTagPixelsPerUnit = 100;
constexpr engine::Vector2 kTagPivot{4.0f / 64, 0.5f};
constexpr float kPiecePixelsPerUnit = 80;
constexpr float kTrailPixelsPerUnit = 100;
constexpr engine::Vector2 kCentre{0.5f, 0.5f};

bool IsPlainName(const std::string& name) {
  // A name from a catalogue file becomes a folder name: it must stay inside the art folder.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

std::vector<std::string> PlayerCatalogue::ReadNames(const std::string& path) const {
  return ReadList(path, false);
}

std::vector<std::string> PlayerCatalogue::ReadSkinNames(const std::string& path) const {
  return ReadList(path, true);
}

std::vector<std::string> PlayerCatalogue::ReadList(const std::string& path, bool freePlaces) const {
  std::ifstream in(path);
  if (!in) {
    engine::Debug::LogWarning("Player art list missing: " + path);
    return {};
  }
  // With exceptions off, broken JSON comes back as a discarded value, which is no array, so it
  // ends in the warning below instead of a throw.
  const nlohmann::json names = nlohmann::json::parse(in, nullptr, false);
  std::vector<std::string> out;
  if (!names.is_array()) {
    engine::Debug::LogWarning("Player art list is not a JSON array of names: " + path);
    return out;
  }
  for (const auto& n : names) {
    // In a skin list, ["a", null, "b"] gives "a", an empty name and "b", so "b" keeps index 2. In
    // other lists the null is warned about and left out, and "b" moves to index 1.
    if (freePlaces && n.is_null()) {
      out.emplace_back();
    } else if (n.is_string() && IsPlainName(n.get<std::string>())) {
      out.push_back(n.get<std::string>());
    } else {
      engine::Debug::LogWarning("Player art list " + path +
                                " has an entry that is not a folder name");
    }
  }
  return out;
}

engine::SpritePtr PlayerCatalogue::LoadSprite(const std::string& path, float pixelsPerUnit,
                                              engine::Vector2 pivot) const {
  if (!std::filesystem::exists(path)) {
    engine::Debug::LogWarning("Player art missing: " + path);
    return nullptr;
  }
  return engine::SpriteLibrary::Current().Load(path, pixelsPerUnit, pivot);
}

std::vector<engine::SpritePtr> PlayerCatalogue::LoadFrames(const std::string& dir, bool tag) const {
  std::vector<engine::SpritePtr> frames;
  for (int n = 0; n < PlayerTemplates::kFrameCount; ++n) {
    // A missing file still adds a null, so index 5 is frame_5 even when frame_3 is absent.
    frames.push_back(LoadSprite(dir + "/frame_" + std::to_string(n) + ".svg",
                                tag ? kTagPixelsPerUnit : kCharacterPixelsPerUnit,
                                tag ? kTagPivot : kCharacterPivot));
  }
  return frames;
}

SpriteSet PlayerCatalogue::LoadSkin(const std::string& base, const std::string& skin) const {
  const std::string dir = folder + "/" + base + "/" + skin;
  SpriteSet set{skin, LoadFrames(dir), {}};
  for (int k = 0; k < kDeathPieces; ++k) {
    // Unlike frames, missing pieces are left out, so the list can hold fewer than kDeathPieces
    // entries and has no nulls.
    if (auto piece = LoadSprite(dir + "/death_" + std::to_string(k) + ".svg", kPiecePixelsPerUnit,
                                kCentre)) {
      set.deathParticle.push_back(piece);
    }
  }
  return set;
}

std::vector<engine::SpritePtr> PlayerCatalogue::ReferenceFrames() {
  // Built at the first call and kept; each caller gets its own vector, but the sprites in it are
  // shared.
  static std::vector<engine::SpritePtr> frames = [] {
    // Only their names matter: the swapper shows the chosen look's frame of the same number.
    std::vector<engine::SpritePtr> made;
    for (int n = 0; n < PlayerTemplates::kFrameCount; ++n) {
      auto sprite = std::make_shared<engine::Sprite>();
      sprite->name = "frame_" + std::to_string(n);
      sprite->width = sprite->height = 1;
      made.push_back(sprite);
    }
    return made;
  }();
  return frames;
}

std::vector<std::string> PlayerCatalogue::BaseNames() {
  std::vector<std::string> names;
  for (PlayerBaseKind kind : kBases) names.push_back(PlayerTemplates::FolderName(kind));
  return names;
}

// Appends to the factory's lists, so a second call on the same factory would enter everything
// twice.
void PlayerCatalogue::Fill(Playerfactory& factory) const {
  for (PlayerBaseKind kind : kBases) {
    const std::string base = PlayerTemplates::FolderName(kind);
    PlayerBase entry{PlayerTemplates::Make(kind, ReferenceFrames()), {}, {}};
    for (const std::string& skin : ReadSkinNames(folder + "/" + base + "/skins.json")) {
      entry.skins.push_back(SpriteSet{skin, {}, {}});
    }
    // The sprite library keeps what it loaded: wearing a skin again costs no file.
    entry.loadSkin = [catalogue = *this, base](const std::string& skin) {
      // Works on the copies captured above, so the factory can load skins after this catalogue is
      // gone.
      return catalogue.LoadSkin(base, skin);
    };
    factory.PlayerBases.push_back(std::move(entry));
  }
  for (const std::string& tag : ReadNames(folder + "/tags/tags.json")) {
    factory.PlayerTags.push_back({tag, LoadFrames(folder + "/tags/" + tag, true), {}});
  }
  for (const std::string& trail : ReadNames(folder + "/trails/trails.json")) {
    std::vector<engine::SpritePtr> sprites;
    for (int k = 0;; ++k) {
      const std::string path =
          folder + "/trails/" + trail + "/particle_" + std::to_string(k) + ".svg";
      // The first missing number ends the trail without a warning: with particle_0, particle_1 and
      // particle_3 present, only the first two load.
      if (!std::filesystem::exists(path)) break;
      if (auto s = LoadSprite(path, kTrailPixelsPerUnit, kCentre)) sprites.push_back(s);
    }
    if (sprites.empty()) engine::Debug::LogWarning("Player trail has no particles: " + trail);
    // Added even when it has no sprites, so the trails after it keep their places.
    factory.PlayerParticles.push_back(PlayerTemplates::MakeTrail(trail, std::move(sprites)));
  }
}

}  // namespace game
