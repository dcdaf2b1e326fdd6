#include "game/scenes/ingame_interface.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level/countdown_drawer.h"
#include "game/level/countdown_label.h"
#include "game/level/goal_menu.h"
#include "game/level/ingame_canvas.h"
#include "game/level/pause_menu.h"
#include "game/level/play_mode_switch.h"
#include "game/level/play_mode_toggle.h"
#include "game/ranked/ghost_menu.h"
#include "game/scenes/ui_kit.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector2;
using namespace ui_kit;

constexpr Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kCentre{0.5f, 0.5f},
    kBottomLeft{0, 0};

// A dimmed screen with a rounded card in the middle.
SceneObject& Card(SceneObject& parent, const char* name, Vector2 size) {
  SceneObject& shade = Fill(parent, name);
  shade.AddComponent<engine::Image>().color = kShade;
  SceneObject& card = Rect(shade, "Card", kCentre, {0, 0}, size);
  Picture(card, "panel", card.GetComponent<engine::Image>() ? engine::Color::white() : kCream);
  card.GetComponent<engine::Image>()->preserveAspect = false;
  if (!card.GetComponent<engine::Image>()->sprite) card.GetComponent<engine::Image>()->color = kCream;
  return card;
}

PauseMenu& BuildPauseMenu(SceneObject& canvas) {
  SceneObject& root = Fill(canvas, "PauseMenu");
  auto& menu = root.AddComponent<PauseMenu>();
  SceneObject& buttonHolder = Fill(root, "PauseButtonCanvas");
  menu.PauseButtonCanvas = buttonHolder;
  menu.PauseButton = MakeButton(buttonHolder, "PauseButton", kTopRight, {-110, -110}, {150, 150},
                                "icon_pause");
  SceneObject& card = Card(root, "ResumeButtonsCanvas", {900, 1000});
  menu.ResumeButtonsCanvas = card.parent();
  Label(Rect(card, "Title", kTop, {0, -120}, {800, 140}), "Paused", 110, kInk);
  menu.ResumeButton = MakeButton(card, "Resume", kCentre, {0, 170}, {640, 150}, "icon_play", "Resume");
  menu.RetryButton = MakeButton(card, "Retry", kCentre, {0, -10}, {640, 150}, "icon_retry", "Retry");
  menu.NextLevelButton = MakeButton(card, "Next", kCentre, {0, -190}, {640, 150}, "icon_next", "Next level");
  menu.ExitMenuButton = MakeButton(card, "Exit", kCentre, {0, -370}, {640, 150}, "icon_home", "Menu");
  // The panel's own buttons show and hide it; what they do besides is wired by the manager.
  engine::Ref<PauseMenu> self(menu);
  menu.PauseButton->onClick.Subscribe([self] { if (self) self->showMenu(); });
  menu.ResumeButton->onClick.Subscribe([self] { if (self) self->hideMenu(); });
  menu.hideMenu();
  return menu;
}

GoalMenu& BuildGoalMenu(SceneObject& canvas) {
  SceneObject& card = Card(canvas, "GoalMenu", {1100, 1120});
  auto& menu = card.parent()->AddComponent<GoalMenu>();
  Label(Rect(card, "Title", kTop, {0, -120}, {1000, 160}), "Goal!", 130, kInk);
  menu.scoreText = &Label(Rect(card, "Score", kTop, {0, -270}, {1000, 110}), "", 90, kInk);
  menu.highScoreText = &Label(Rect(card, "Best", kTop, {0, -370}, {1000, 90}), "", 64, kInk, false);
  SceneObject& record = Rect(card, "NewRecord", kTopRight, {-150, -150}, {300, 110});
  record.AddComponent<engine::Image>().color = kAccent;
  Label(Rect(record, "Text", kCentre, {0, 0}, {300, 110}), "New record!", 48, kInk);
  record.transform.SetLocalRotation(12);
  menu.newRecordPopUp = record;
  SceneObject& unlock = Rect(card, "panelUnlockNewWorld", kCentre, {0, 70}, {1000, 100});
  Label(unlock, "A new world is open!", 70, kAccent);
  menu.panelUnlockNewWorld = unlock;
  menu.NextLevelButton = MakeButton(card, "Next", kCentre, {0, -90}, {720, 150}, "icon_next", "Next level");
  menu.retryButton = MakeButton(card, "Retry", kCentre, {-190, -270}, {340, 150}, "icon_retry", "Retry");
  menu.leaveButton = MakeButton(card, "Leave", kCentre, {190, -270}, {340, 150}, "icon_home", "Menu");
  SceneObject& sugarHolder = Rect(card, "GetSugar", kCentre, {0, -440}, {720, 150});
  menu.getSugarButton =
      MakeButton(sugarHolder, "GetSugar", kCentre, {0, 0}, {720, 150}, "icon_sugar", "Get the sugar");
  return menu;
}

CountdownDrawer& BuildCountdown(SceneObject& canvas) {
  SceneObject& root = Rect(canvas, "Countdown", kCentre, {0, 80}, {1400, 500});
  auto& countdown = root.AddComponent<CountdownDrawer>();
  // Three numbers of 0.8 s and the start signal: the run is released as "Go!" appears.
  countdown.countdownAnimation.frames.resize(4);
  countdown.countdownAnimation.frameRate = 1.25f;
  countdown.animationCutoff = 0.8f;
  auto& label = root.AddComponent<CountdownLabel>();
  label.text = &Label(root, "3", 360, kCream);
  return countdown;
}

PlayModeToggle& BuildToggle(SceneObject& canvas) {
  SceneObject& root = Rect(canvas, "PlayModeToggle", kBottomLeft, {330, 120}, {560, 140});
  auto& toggle = root.AddComponent<PlayModeToggle>();
  engine::Ref<PlayModeToggle> self(toggle);
  MakeButton(root, "Easy", {0, 0.5f}, {140, 0}, {260, 130}, "", "Easy")
      .onClick.Subscribe([self] { if (self) self->SetToEasy(); });
  MakeButton(root, "Hard", {1, 0.5f}, {-140, 0}, {260, 130}, "", "Hard")
      .onClick.Subscribe([self] { if (self) self->SetToHard(); });
  return toggle;
}

}  // namespace

IngameCanvas& BuildIngameInterface() {
  SceneObject& canvas = MakeCanvas("IngameCanvas", 10);
  auto& ingame = canvas.AddComponent<IngameCanvas>();
  ingame.LevelNameText = &Label(Rect(canvas, "LevelName", kTopLeft, {420, -90}, {760, 110}), "", 64);
  ingame.LevelNameText->alignment = engine::TextAnchor::MiddleLeft;
  ingame.TimeDisplayText = &Label(Rect(canvas, "Time", kTop, {0, -90}, {700, 120}), "", 84);
  ingame.playModeToggle = BuildToggle(canvas);
  ingame.countdownDrawer = BuildCountdown(canvas);
  ingame.pauseMenu = BuildPauseMenu(canvas);
  ingame.goalMenu = BuildGoalMenu(canvas);
  SceneObject& ghost = Fill(canvas, "GhostMenu");
  ghost.AddComponent<GhostMenu>();
  ingame.ghostMenu = ghost;
  ingame.rankedMenu = Fill(canvas, "RankedMenu");
  return ingame;
}

}  // namespace game
