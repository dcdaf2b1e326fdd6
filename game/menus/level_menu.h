#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class PlayModePopup;
class RaceManager;
class VButtonScroll;

// One level button of a world map: knows its level by key, shows locked, open, cleared in
// easy or in hard mode and the sugar, and in race mode switches to the race layout in which
// only a region's first and last level start the race over it.
class LevelMenu : public engine::Component {
 public:
  std::string hiddenLevelName = "W1R1L1";
  engine::SpritePtr raceStartSprite;
  engine::SpritePtr raceEndSprite;
  engine::SpritePtr levelButtonLocked;
  engine::SpritePtr levelButtonNotCleared;
  engine::SpritePtr levelButtonEasyClear;
  engine::SpritePtr levelButtonHardClear;
  bool clearedForInspector = false;
  std::optional<int> _clearedAs;
  bool unlocked = false;
  bool sugarSpawned = false;
  bool sugarCollected = false;
  bool currentLastLevel = false;
  bool firstRegionLevel = false;
  bool lastRegionLevel = false;
  // Neighbours in play order across worlds; empty at the ends.
  engine::Ref<LevelMenu> before;
  engine::Ref<LevelMenu> next;
  engine::Ref<engine::SceneObject> NormalModeLayout;
  engine::Ref<engine::SceneObject> RaceModeLayout;
  engine::Ref<engine::Image> normalImage;
  engine::Ref<engine::Image> raceImage;
  engine::Ref<engine::Text> levelText;
  engine::Ref<VButtonScroll> button;
  engine::Ref<engine::Image> sugarCollectedOverprint;
  // The click list's handlers as the button had them when it was created; race mode may put
  // another button's handler in their place.
  std::function<void()> onClickEvent;
  // What the image shows in normal mode; chosen when the button is created.
  engine::SpritePtr normalSprite;
  engine::SpritePtr raceSprite;

  int clearedAs();
  bool cleared();
  int GetWorld() const;
  int GetRegion() const;
  int GetLevel() const;
  void SetLayout();
  void loadLevel();
  // The mode popup of the button's page, where the menu puts it: the third child of the
  // button's fifth ancestor. Null when the page has none there.
  PlayModePopup* FindModePopup() const;
  // Authoring: neighbours from the tree, the button's name and its number text.
  void LinkLevels();
  void SetText();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetSugar();
  void SetNormalLayout();
  void SetRaceLayout();
  bool RegionDone();
  void SetClick(std::function<void()> handler);
  void Load();

  std::uint64_t clickToken = 0;
  engine::Ref<RaceManager> raceManager;
  std::uint64_t beginToken = 0;
  std::uint64_t endToken = 0;
};

}  // namespace game
