/*
 * Awake works out a button's place in its region, its lock state and its pictures; Start draws the
 * layout and subscribes to the race manager's Begin and End, which draw it again. Buttons reach
 * each other through before and next: unlocking looks one back, the race layout walks forward to
 * the region's last level. World, region and level numbers are parsed from hiddenLevelName. A
 * click runs loadLevel, which settles the play mode, and then Load, which hands the numbers to the
 * level loader.
 */
#include "game/menus/level_menu.h"

#include <cctype>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/missing_piece.h"
#include "game/economy/sugar_management.h"
#include "game/level/game_manager.h"
#include "game/level/level_loader.h"
#include "game/level/play_mode_popup.h"
#include "game/level/play_mode_switch.h"
#include "game/menus/v_button_scroll.h"
#include "game/ranked/race_manager.h"

namespace game {
namespace {

// The decimal number after the first `marker` in a key like W2R3L10; 0 if there is none.
int KeyPart(const std::string& key, char marker) {
  const std::size_t at = key.find(marker);
  if (at == std::string::npos) return 0;
  int value = 0;
  // Stops at the first character that is not a digit: for W2R3L10, 'R' gives 3 and 'L' gives 1,
  // then 1 * 10 + 0 = 10.
  for (std::size_t i = at + 1; i < key.size() && std::isdigit(static_cast<unsigned char>(key[i]));
       ++i) {
    value = value * 10 + (key[i] - '0');
  }
  return value;
}

bool Racing() {
  return RaceManager::instance && RaceManager::instance->racingMode;
}

// The sibling of `object` at `offset` places from it, or nullptr.
engine::SceneObject* Sibling(const engine::SceneObject& object, int offset) {
  const engine::SceneObject* parent = object.parent();
  if (!parent) return nullptr;
  const int index = object.GetSiblingIndex() + offset;
  if (index < 0 || index >= static_cast<int>(parent->childCount())) return nullptr;
  return &parent->GetChild(index);
}

}  // namespace

// Asks the game manager once and keeps the answer, so a clear recorded later does not show on this
// button until _clearedAs is emptied. Being computed on demand, it also works for a neighbour
// whose Awake has not run yet.
int LevelMenu::clearedAs() {
  if (!_clearedAs) _clearedAs = GameManager::GetClearedAs(hiddenLevelName);
  return *_clearedAs;
}

bool LevelMenu::cleared() {
  clearedForInspector = clearedAs() > 0;
  return clearedForInspector;
}

int LevelMenu::GetWorld() const {
  return KeyPart(hiddenLevelName, 'W');
}
int LevelMenu::GetRegion() const {
  return KeyPart(hiddenLevelName, 'R');
}
int LevelMenu::GetLevel() const {
  return KeyPart(hiddenLevelName, 'L');
}

void LevelMenu::Awake() {
  if (button && !onClickEvent) {
    engine::Ref<LevelMenu> self(*this);
    onClickEvent = [self] {
      if (self) self->loadLevel();
    };
  }
  firstRegionLevel = GetLevel() == 1;
  // Level numbers start again at 1 in each region, so a next level numbered 1 means this one
  // closes its region, as does having no next level.
  lastRegionLevel = !next || next->GetLevel() == 1;
  SetSugar();
  // The first level of all is open, and so is any level whose predecessor is cleared. A level that
  // was cleared itself stays open even if the one before it is not.
  unlocked = !before || before->cleared() ? true : cleared();
  raceSprite = firstRegionLevel ? raceStartSprite : raceEndSprite;
  if (!unlocked) {
    normalSprite = levelButtonLocked;
  } else {
    // 0 is not cleared, 1 is cleared in easy, and any other value gets the hard picture.
    const int state = clearedAs();
    normalSprite = state == 0   ? levelButtonNotCleared
                   : state == 1 ? levelButtonEasyClear
                                : levelButtonHardClear;
  }
}

// Collected sugar counts as spawned without asking the registry. Uncollected sugar is drawn at an
// alpha of 105 / 255, about 0.41.
void LevelMenu::SetSugar() {
  sugarCollected = SugarManagement::IsKeyCollected(hiddenLevelName);
  engine::Color tint = engine::Color::white();
  if (sugarCollected) {
    sugarSpawned = true;
  } else {
    sugarSpawned = SugarManagement::IsKeyRegistered(hiddenLevelName);
    tint.a = 105.0f / 255.0f;
  }
  if (!sugarCollectedOverprint) return;
  sugarCollectedOverprint->color = tint;
  // The sugar mark needs three things at once: sugar in the level, a clear above easy, and hard
  // mode enabled.
  sugarCollectedOverprint->gameObject().SetActive(sugarSpawned && clearedAs() > 1 &&
                                                  PlayModeSwitch::IsHardModeEnabled());
}

void LevelMenu::Start() {
  // Drawn before the race manager is looked up, so a menu without one still gets its normal
  // layout. It relies on the sprites, the lock state and the handler that Awake has set.
  SetLayout();
  RaceManager* race = RaceManager::instance.get();
  if (!race) return;
  raceManager = race;
  engine::Ref<LevelMenu> self(*this);
  auto relayout = [self] {
    if (self) self->SetLayout();
  };
  beginToken = race->Begin.Subscribe(relayout);
  endToken = race->End.Subscribe(relayout);
}

void LevelMenu::OnDestroy() {
  // The race manager outlives every menu.
  if (RaceManager* race = raceManager.get()) {
    race->Begin.Unsubscribe(beginToken);
    race->End.Unsubscribe(endToken);
  }
}

void LevelMenu::SetClick(std::function<void()> handler) {
  if (!button) return;
  // Only our own handler goes: the button keeps its vibration tick.
  if (clickToken) button->onClick.Unsubscribe(clickToken);
  // Token 0 means no handler of ours is subscribed, so an empty handler just removes the old one.
  clickToken = handler ? button->onClick.Subscribe(std::move(handler)) : 0;
}

void LevelMenu::SetLayout() {
  if (Racing()) {
    SetRaceLayout();
  } else {
    SetNormalLayout();
  }
}

void LevelMenu::SetNormalLayout() {
  if (NormalModeLayout) NormalModeLayout->SetActive(true);
  if (RaceModeLayout) RaceModeLayout->SetActive(false);
  // Puts the button's own handler back, which undoes the swap the race layout makes on a region's
  // last button.
  SetClick(onClickEvent);
  if (button) button->SetInteractable(unlocked);
  if (normalImage) normalImage->sprite = normalSprite;
  if (button) button->targetGraphic = normalImage.get();
  // The locked art draws its padlock where the number goes.
  if (levelText) levelText->SetEnabled(unlocked);
}

// Follows next up to the region's last level and takes that level's clear as the whole region's.
// The lastRegionLevel flags are set in Awake, so the buttons ahead must have run theirs; a chain
// without a flagged level counts as not done.
bool LevelMenu::RegionDone() {
  for (LevelMenu* b = this; b; b = b->next.get()) {
    if (b->lastRegionLevel) return b->cleared();
  }
  return false;
}

void LevelMenu::SetRaceLayout() {
  if (NormalModeLayout) NormalModeLayout->SetActive(false);
  const bool ends = firstRegionLevel || lastRegionLevel;
  // A middle level takes no part in a race: it keeps its own picture, dimmed as not
  // interactable, so the region's two race buttons stand out.
  if (raceImage) raceImage->sprite = ends ? raceSprite : normalSprite;
  const bool regionDone = RegionDone();
  if (button) {
    button->targetGraphic = raceImage.get();
    // Only a region played through once can be raced: a level not cleared yet plays in easy
    // mode, so a race over an unfinished region would run partly in easy mode and post that
    // time to the region's leaderboard; a locked region would open to it as well.
    button->SetInteractable(ends && regionDone);
  }
  // The region's last button gets the first level's handler, so either end of the region starts it
  // from its first level. In a region of one level, last is this button itself.
  if (firstRegionLevel) {
    LevelMenu* last = this;
    while (last && !last->lastRegionLevel) last = last->next.get();
    if (last) last->SetClick(onClickEvent);
  }
  if (RaceModeLayout) RaceModeLayout->SetActive(ends && regionDone);
}

PlayModePopup* LevelMenu::FindModePopup() const {
  const engine::SceneObject* ancestor = &gameObject();
  // A tree with fewer than five ancestors ends the climb at null, and the function then returns no
  // popup.
  for (int i = 0; i < 5 && ancestor; ++i) ancestor = ancestor->parent();
  if (!ancestor || ancestor->childCount() <= 2) return nullptr;
  return ancestor->GetChild(2).GetComponent<PlayModePopup>();
}

void LevelMenu::loadLevel() {
  PlayModePopup* popup = FindModePopup();
  if (!popup && PlayModeSwitch::IsHardModeEnabled() && cleared()) {
    MissingPiece::Report("PlayModePopup",
                         "a cleared level starts in easy without asking for the mode; the level "
                         "buttons look for it as the third child of their fifth ancestor");
  }
  // A race is set to hard without asking. Otherwise a cleared level asks for the mode if hard mode
  // is enabled and the page has a popup, and all other cases play in easy.
  if (Racing()) {
    PlayModeSwitch::playMode = PlayMode::hard;
  } else if (popup && PlayModeSwitch::IsHardModeEnabled() && cleared()) {
    // The popup may answer after this button is gone, so the callback holds a reference it can
    // test.
    engine::Ref<LevelMenu> self(*this);
    popup->AskForMode([self] {
      if (self) self->Load();
    });
    // Loading now would start the level before the player has chosen; the callback calls Load
    // instead.
    return;
  } else {
    PlayModeSwitch::playMode = PlayMode::easy;
  }
  Load();
}

void LevelMenu::Load() {
  // The level comes before the region here, and the world goes to the loader: W2R3L10 gives
  // setLevel(10, 3) and then loadWorld with 2.
  LevelLoader::setLevel(GetLevel(), GetRegion());
  if (LevelLoader::instance) LevelLoader::instance->loadWorld(gameObject().scene(), GetWorld());
}

void LevelMenu::LinkLevels() {
  engine::SceneObject* parent = gameObject().parent();
  if (!parent) return;
  // Inactive buttons are included, so hidden levels keep their place in the chain.
  std::vector<LevelMenu*> own = parent->GetComponentsInChildren<LevelMenu>(true);
  std::size_t index = 0;
  while (index < own.size() && own[index] != this) ++index;
  if (index == own.size()) return;
  // Inside a region the neighbour is the previous button in the list. The region's first button
  // takes the last button of the parent's previous sibling, and the branch for next mirrors this.
  // Where there is no such sibling, the link stays as it was.
  if (index > 0) {
    before = own[index - 1];
  } else if (engine::SceneObject* previous = Sibling(*parent, -1)) {
    auto list = previous->GetComponentsInChildren<LevelMenu>(true);
    before = list.empty() ? nullptr : list.back();
  }
  if (index + 1 < own.size()) {
    next = own[index + 1];
  } else if (engine::SceneObject* following = Sibling(*parent, 1)) {
    auto list = following->GetComponentsInChildren<LevelMenu>(true);
    next = list.empty() ? nullptr : list.front();
  }
  const std::string name = "World " + std::to_string(GetWorld()) + " Region " +
                           std::to_string(GetRegion()) + " Level " + std::to_string(GetLevel());
  if (gameObject().name != name) gameObject().name = name;
  SetText();
}

void LevelMenu::SetText() {
  // The number comes from the position among the siblings, not from the key: index 0 shows 1.
  const std::string number = std::to_string(gameObject().GetSiblingIndex() + 1);
  if (levelText && levelText->text != number) levelText->text = number;
}

}  // namespace game
