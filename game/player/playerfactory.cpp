/*
 * Turns the saved choice of parts into a character. The static getters read the save store on each
 * call, the setters write to it and then raise OnConfigurationChanged, and GetPlayerConfiguration
 * looks the saved indexes up in the catalogue. BuildPlayer instantiates the chosen base and
 * dresses it with skin, tag and trail, so the catalogue must be filled before it is called.
 */
#include "game/player/playerfactory.h"

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "game/core/save.h"
#include "game/player/player.h"

namespace game {

namespace {

// Saved indexes come from the shop and the cheat codes; one that points past a catalogue that
// shrank (art not yet drawn) falls back to the first entry instead of reading past the end.
template <class T>
const T* Pick(const std::vector<T>& entries, int index, const char* what) {
  // Null means an empty catalogue and nothing else, so callers have to test for it. Otherwise the
  // result points into the caller's vector: index 5 of 3 entries logs a warning and gives entry 0.
  if (entries.empty()) return nullptr;
  if (index < 0 || index >= static_cast<int>(entries.size())) {
    engine::Debug::LogWarning(std::string("Player catalogue has no ") + what + " " +
                              std::to_string(index) + ": using the first one");
    return &entries.front();
  }
  return &entries[static_cast<std::size_t>(index)];
}

// A free place of the catalogue (an empty skin, kept for skins still to come) is no skin.
const SpriteSet* PickSkin(const std::vector<SpriteSet>& skins, int index) {
  const SpriteSet* skin = Pick(skins, index, "skin");
  if (!skin || !skin->name.empty()) return skin;
  engine::Debug::LogWarning("Player catalogue has no skin " + std::to_string(index) +
                            ": using the first one");
  return &skins.front();
}

}  // namespace

void Playerfactory::Awake() {
  // A second factory leaves the first in place, so those who subscribed through `instance` keep
  // their source of events.
  if (instance) {
    engine::Debug::LogWarning("Playerfactory does already exist");
    return;
  }
  instance = this;
}

// The skin's key carries the current base, such as "Skin-2" for base 2, so each base remembers its
// own skin and switching bases brings that choice back.
std::string Playerfactory::GetDatabaseName(PlayerPart part) {
  switch (part) {
    case PlayerPart::Base:
      return "Base";
    case PlayerPart::Skin:
      return "Skin-" + std::to_string(GetBaseType());
    case PlayerPart::Tag:
      return "Tag";
    case PlayerPart::Particles:
      return "Particles";
  }
  engine::Debug::LogError("No Database name found for part: " + PlayerPartName(part));
  return "";
}

int Playerfactory::GetBaseType() {
  return Save::GetInt("Base");
}
int Playerfactory::GetSkinType() {
  return Save::GetInt(GetDatabaseName(PlayerPart::Skin));
}
int Playerfactory::GetTagType() {
  return Save::GetInt("Tag");
}
int Playerfactory::GetParticleType() {
  return Save::GetInt("Particles");
}

int Playerfactory::GetIndex(PlayerPart part) {
  switch (part) {
    case PlayerPart::Base:
      return GetBaseType();
    case PlayerPart::Skin:
      return GetSkinType();
    case PlayerPart::Tag:
      return GetTagType();
    case PlayerPart::Particles:
      return GetParticleType();
  }
  engine::Debug::LogError("Player Part index not found: " + PlayerPartName(part));
  return 0;
}

// The value is saved before the event is raised, because listeners such as SkinSwapperBase read
// the new choice back from the store.
void Playerfactory::SetPart(PlayerPart part, int index) {
  Save::SetInt(GetDatabaseName(part), index);
  OnConfigurationChanged.Invoke();
}

void Playerfactory::SetPlayerBase(int index) {
  SetPart(PlayerPart::Base, index);
}
void Playerfactory::SetPlayerSkin(int index) {
  SetPart(PlayerPart::Skin, index);
}
void Playerfactory::SetPlayerTag(int index) {
  SetPart(PlayerPart::Tag, index);
}
void Playerfactory::SetPlayerParticle(int index) {
  SetPart(PlayerPart::Particles, index);
}

PlayerConfiguration Playerfactory::GetPlayerConfiguration() const {
  PlayerConfiguration c;
  if (const PlayerBase* base = Pick(PlayerBases, GetBaseType(), "base")) {
    c.Base = base->playerBase;
    if (const SpriteSet* skin = PickSkin(base->skins, GetSkinType())) {
      // Only a named skin without pictures is loaded, and only if the base has a loader. The
      // result goes into the returned configuration, not the catalogue, so a later call asks the
      // loader again.
      const bool unloaded = skin->sprites.empty() && !skin->name.empty() && base->loadSkin;
      c.Skin = unloaded ? base->loadSkin(skin->name) : *skin;
    }
  }
  if (const SpriteSet* tag = Pick(PlayerTags, GetTagType(), "tag")) c.Tag = *tag;
  if (const auto* particles = Pick(PlayerParticles, GetParticleType(), "particle trail")) {
    c.ParticleSystem = *particles;
  }
  return c;
}

// Returns null if no base could be picked or if the base's template carries no Player. The scene
// owns the result.
Player* Playerfactory::BuildPlayer() {
  const PlayerConfiguration c = GetPlayerConfiguration();
  if (!c.Base) {
    engine::Debug::LogError("Playerfactory has no player bases: load the player catalogue first");
    return nullptr;
  }
  engine::SceneObject& made = c.Base.Instantiate(engine::Vector3{0, 0, 0});
  made.name = "Player";
  Player* p = made.GetComponent<Player>();
  if (!p) return nullptr;
  if (p->spriteSwapperSkin) p->InstantiateSkin(c.Skin);
  p->InstantiateTag(c.Tag);
  p->InstantiateParticles(c.ParticleSystem);
  return p;
}

std::vector<engine::SpritePtr> Playerfactory::GetDeathParticle() const {
  return GetPlayerConfiguration().Skin.deathParticle;
}

}  // namespace game
