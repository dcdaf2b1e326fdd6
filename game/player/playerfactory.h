#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "game/player/player_part.h"
#include "game/player/sprite_set.h"

namespace game {

class Player;

// A whole character (body, animations, controllers) and the skins drawn for it.
struct PlayerBase {
  engine::Template playerBase;
  // A skin without pictures yet is loaded by `loadSkin` when it is worn: a start loads the worn
  // skin's frames only, not every skin's (a quarter of the art a level starts with).
  std::vector<SpriteSet> skins;
  std::function<SpriteSet(const std::string& skin)> loadSkin = nullptr;
};

struct PlayerConfiguration {
  engine::Template Base;
  SpriteSet Skin;
  SpriteSet Tag;
  engine::Template ParticleSystem;
};

// The catalogue of player parts and the player's choice of each, kept in the save store (never
// copied here). Builds the character for a level from the current choice.
class Playerfactory : public engine::Component {
 public:
  std::vector<PlayerBase> PlayerBases;
  std::vector<SpriteSet> PlayerTags;
  std::vector<engine::Template> PlayerParticles;
  engine::Event<> OnConfigurationChanged;
  // For trying looks in a development build only; UseEditorMode() keeps them out of the game.
  bool overridePlayer = false;
  int EditorModeBase = 0;
  int EditorModeSkin = 0;
  int EditorModeTag = 0;
  int EditorModeParticleSystem = 0;

  // The factory of the running game: the first one created.
  static inline engine::Ref<Playerfactory> instance;

  static std::string GetDatabaseName(PlayerPart part);
  static int GetBaseType();
  static int GetSkinType();
  static int GetTagType();
  static int GetParticleType();
  static int GetIndex(PlayerPart part);
  void SetPlayerBase(int index);
  void SetPlayerSkin(int index);
  void SetPlayerTag(int index);
  void SetPlayerParticle(int index);
  PlayerConfiguration GetPlayerConfiguration() const;
  Player* BuildPlayer();
  std::vector<engine::SpritePtr> GetDeathParticle() const;
  static bool UseEditorMode() { return false; }

  static void ResetStaticsForTesting() { instance.Reset(); }

 protected:
  void Awake() override;

 private:
  void SetPart(PlayerPart part, int index);
};

}  // namespace game
