#include "game/scenes/ingame_interface.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level/countdown_drawer.h"
#include "game/level/countdown_label.h"
#include "game/level/goal_image.h"
#include "game/level/goal_menu.h"
#include "game/level/ingame_canvas.h"
#include "game/level/pause_menu.h"
#include "game/level/play_mode_switch.h"
#include "game/level/play_mode_toggle.h"
#include "game/level/run_figures.h"
#include "game/menus/esc_button.h"
#include "game/ranked/ghost_menu.h"
#include "game/ranked/ranked_menu.h"
#include "game/scenes/ad_interface.h"
#include "game/scenes/ranked_interface.h"
#include "game/scenes/ui_kit.h"
#include "game/services/share_script.h"

namespace game {
namespace {

using ad_interface::BuildGhostMenu;

using engine::SceneObject;
using engine::Vector2;
using namespace ui_kit;

constexpr Vector2 kBottomLeft{0, 0};
// The accent yellow would vanish on the cream card: its darker caramel instead.
constexpr engine::Color kCaramel{0.66f, 0.42f, 0.17f, 1};

// A dimmed screen with a rounded card in the middle.
SceneObject& Card(SceneObject& parent, const char* name, Vector2 size) {
  SceneObject& shade = Fill(parent, name);
  shade.AddComponent<engine::Image>().color = kShade;
  SceneObject& card = Rect(shade, "Card", kCentre, {0, 0}, size);
  Picture(card, "panel", card.GetComponent<engine::Image>() ? engine::Color::white() : kCream);
  card.GetComponent<engine::Image>()->preserveAspect = false;
  if (!card.GetComponent<engine::Image>()->sprite)
    card.GetComponent<engine::Image>()->color = kCream;
  return card;
}

// Stacks a card's rows that are showing, top to bottom, and fits the card's height to them, so
// a hidden row never leaves an empty band: the goal card shows no times in easy mode, no next
// level after a world's last one and no sugar button once it is taken; the pause card may have
// no next level. Lays out again in every late update, after the manager has shown and hidden
// the rows for the moment.
class CardStack : public engine::Component {
 public:
  struct Row {
    std::vector<engine::Ref<SceneObject>> parts;  // each anchored at the card's top
    float gapAbove = 0;                           // reference pixels
    float height = 0;
  };
  std::vector<Row> rows;
  float top = 90, bottom = 110;  // reference pixels inside the card's edge
  // A text repeated from elsewhere in the interface (the level's name), or none.
  engine::Ref<engine::Text> mirrored;
  engine::Ref<engine::Text> mirror;

  void Add(float gapAbove, float height, std::vector<engine::Ref<SceneObject>> parts) {
    rows.push_back({std::move(parts), gapAbove, height});
  }

 protected:
  void OnEnable() override { Arrange(); }
  void LateUpdate() override { Arrange(); }

 private:
  void Arrange() {
    if (mirrored && mirror && mirror->text != mirrored->text) mirror->text = mirrored->text;
    float y = top;
    for (const Row& row : rows) {
      const bool shown =
          std::any_of(row.parts.begin(), row.parts.end(),
                      [](const engine::Ref<SceneObject>& p) { return p && p->activeSelf(); });
      if (!shown) continue;
      y += row.gapAbove;
      for (const auto& part : row.parts) {
        if (auto* rect = part ? part->GetComponent<engine::RectTransform>() : nullptr)
          rect->anchoredPosition.y = -y;
      }
      y += row.height;
    }
    if (auto* card = GetComponent<engine::RectTransform>()) card->sizeDelta.y = y + bottom;
  }
};

PauseMenu& BuildPauseMenu(SceneObject& canvas) {
  SceneObject& root = Fill(canvas, "PauseMenu");
  auto& menu = root.AddComponent<PauseMenu>();
  SceneObject& buttonHolder = Fill(root, "PauseButtonCanvas");
  menu.PauseButtonCanvas = buttonHolder;
  menu.PauseButton =
      MakeButton(buttonHolder, "PauseButton", kTopRight, {-110, -110}, {150, 150}, "icon_pause");
  SceneObject& card = Card(root, "ResumeButtonsCanvas", {900, 1100});
  menu.ResumeButtonsCanvas = card.parent();
  auto& stack = card.AddComponent<CardStack>();
  SceneObject& title = Rect(card, "Title", kTop, {0, 0}, {800, 140});
  Label(title, "Paused", 110, kInk);
  stack.Add(0, 140, {title});
  const auto button = [&](const char* name, const char* icon, const char* caption) {
    engine::Button& b = MakeButton(card, name, kTop, {0, 0}, {640, 150}, icon, caption);
    stack.Add(stack.rows.size() == 1 ? 50 : 35, 150, {b.gameObject()});
    return engine::Ref<engine::Button>(b);
  };
  menu.ResumeButton = button("Resume", "icon_play", "Resume");
  menu.RetryButton = button("Retry", "icon_retry", "Retry");
  menu.NextLevelButton = button("Next", "icon_next", "Next level");
  menu.ExitMenuButton = button("Exit", "icon_home", "Menu");
  // The back key, and the pause key, pause a running level and resume a paused one.
  menu.PauseButton->gameObject().AddComponent<EscButton>().pauseKeyToo = true;
  // Start and the pause key press it; the d-pad and the Up key (a jump key) must not walk to it
  // while the level runs.
  menu.PauseButton->navigable = false;
  menu.ResumeButton->gameObject().AddComponent<EscButton>().pauseKeyToo = true;
  // The panel's own buttons show and hide it; what they do besides is wired by the manager.
  engine::Ref<PauseMenu> self(menu);
  menu.PauseButton->onClick.Subscribe([self] {
    if (self) self->showMenu();
  });
  menu.ResumeButton->onClick.Subscribe([self] {
    if (self) self->hideMenu();
  });
  menu.hideMenu();
  return menu;
}

// A picture of the finished level with a line for the player's friends; the line tells whether
// it was played against the clock.
template <class AddRow>
void BuildShareRow(SceneObject& card, const AddRow& row) {
  engine::Button& button =
      MakeButton(card, "Share", kTop, {0, 0}, {720, 150}, "icon_share", "Share");
  SceneObject& holder = button.gameObject();
  auto& screenShot = holder.AddComponent<ScreenShot>();
  auto& share = holder.AddComponent<ShareScript>();
  share.ShareSubject = "Pebbletreks";
  share.screenShot = screenShot;
  share.filePath = "/share.png";
  SceneObject& result = Rect(card, "ShareResult", kTop, {0, 0}, {1000, 50});
  share.resultText = &Label(result, "", 36, kCaramel, false);
  auto& changer = holder.AddComponent<ShareTextChanger>();
  changer.shareScript = share;
  changer.easyModeText = "I just reached the goal cup in Pebbletreks!";
  changer.hardModeText = "I beat a level of Pebbletreks in hard mode, against the clock!";
  engine::Ref<ShareScript> self(share);
  button.onClick.Subscribe([self] {
    if (self) self->Share();
  });
  row(30, 150, {holder});
  row(10, 50, {result});
}

GoalMenu& BuildGoalMenu(SceneObject& canvas, engine::Ref<engine::Text> levelName,
                        RunFigures& figures) {
  constexpr float kWidth = 1100;
  SceneObject& card = Card(canvas, "GoalMenu", {kWidth, 1360});
  auto& menu = card.parent()->AddComponent<GoalMenu>();
  auto& layout = card.AddComponent<CardStack>();
  const auto row = [&](float gap, float height, std::vector<engine::Ref<SceneObject>> parts) {
    layout.Add(gap, height, std::move(parts));
  };
  SceneObject& title = Rect(card, "Title", kTop, {0, 0}, {1000, 150});
  Label(title, "Goal!", 130, kInk);
  SceneObject& name = Rect(card, "LevelName", kTop, {0, 0}, {1000, 70});
  layout.mirror = &Label(name, "", 56, kInk, false);
  layout.mirrored = levelName;
  row(0, 150, {title});
  row(0, 70, {name});
  SceneObject& summary = Rect(card, "RunFigures", kTop, {0, 0}, {1000, 70});
  figures.summaryText = &Label(summary, "", 50, kCaramel, false);
  row(10, 70, {summary});
  SceneObject& score = Rect(card, "Score", kTop, {0, 0}, {1000, 110});
  menu.scoreText = &Label(score, "", 90, kInk);
  row(30, 110, {score});
  SceneObject& best = Rect(card, "Best", kTop, {0, 0}, {1000, 80});
  menu.highScoreText = &Label(best, "", 64, kInk, false);
  row(0, 80, {best});
  // A sticker over the card's top-right corner, clear of the title.
  SceneObject& record = Rect(card, "NewRecord", kTopRight, {60, 60}, {450, 150});
  Picture(record, "record_ribbon", engine::Color::white()).raycastTarget = false;
  if (!record.GetComponent<engine::Image>()->sprite)
    record.GetComponent<engine::Image>()->color = kAccent;
  Label(Rect(record, "Text", kCentre, {0, 7}, {330, 90}), "New record!", 42, kCream);
  menu.newRecordPopUp = record;
  // The cup the player just dropped into, over the card's other top corner; it goes with the
  // title, which the card's rows stack.
  SceneObject& cup = Rect(title, "Cup", kTopLeft, {-100, 160}, {230, 230});
  auto& cupImage = cup.AddComponent<engine::Image>();
  cupImage.preserveAspect = true;
  cupImage.raycastTarget = false;
  cup.AddComponent<GoalImage>().image = cupImage;
  SceneObject& unlock = Rect(card, "panelUnlockNewWorld", kTop, {0, 0}, {1000, 90});
  Label(unlock, "A new world is open!", 70, kCaramel);
  menu.panelUnlockNewWorld = unlock;
  row(20, 90, {unlock});
  menu.NextLevelButton =
      MakeButton(card, "Next", kTop, {0, 0}, {720, 150}, "icon_next", "Next level");
  row(50, 150, {menu.NextLevelButton->gameObject()});
  menu.retryButton = MakeButton(card, "Retry", kTop, {-225, 0}, {420, 150}, "icon_retry", "Retry");
  menu.leaveButton = MakeButton(card, "Leave", kTop, {225, 0}, {420, 150}, "icon_home", "Menu");
  row(30, 150, {menu.retryButton->gameObject(), menu.leaveButton->gameObject()});
  SceneObject& sugarHolder = Rect(card, "GetSugar", kTop, {0, 0}, {720, 150});
  menu.getSugarButton = MakeButton(sugarHolder, "GetSugar", kCentre, {0, 0}, {720, 150},
                                   "icon_sugar", "Get the sugar");
  row(30, 150, {sugarHolder});
  BuildShareRow(card, row);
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
  countdown.label = label;
  return countdown;
}

// The coins of the run, beside the pause button: a coin and its count.
void BuildCoinCounter(SceneObject& canvas, RunFigures& figures) {
  SceneObject& root = Rect(canvas, "Coins", kTopRight, {-360, -110}, {280, 130});
  Picture(Rect(root, "Icon", {0, 0.5f}, {55, 0}, {100, 100}), "icon_coin").raycastTarget = false;
  SceneObject& count = Rect(root, "Count", {0, 0.5f}, {185, 0}, {170, 120});
  figures.coinText = &Label(count, "0", 76);
  figures.coinText->alignment = engine::TextAnchor::MiddleLeft;
}

PlayModeToggle& BuildToggle(SceneObject& canvas) {
  SceneObject& root = Rect(canvas, "PlayModeToggle", kBottomLeft, {330, 120}, {560, 140});
  auto& toggle = root.AddComponent<PlayModeToggle>();
  engine::Ref<PlayModeToggle> self(toggle);
  MakeButton(root, "Easy", {0, 0.5f}, {140, 0}, {260, 130}, "", "Easy").onClick.Subscribe([self] {
    if (self) self->SetToEasy();
  });
  MakeButton(root, "Hard", {1, 0.5f}, {-140, 0}, {260, 130}, "", "Hard").onClick.Subscribe([self] {
    if (self) self->SetToHard();
  });
  return toggle;
}

}  // namespace

IngameCanvas& BuildIngameInterface() {
  SceneObject& canvas = MakeCanvas("IngameCanvas", 10);
  auto& ingame = canvas.AddComponent<IngameCanvas>();
  ingame.LevelNameText =
      &Label(Rect(canvas, "LevelName", kTopLeft, {420, -90}, {760, 110}), "", 64);
  ingame.LevelNameText->alignment = engine::TextAnchor::MiddleLeft;
  ingame.TimeDisplayText = &Label(Rect(canvas, "Time", kTop, {0, -90}, {700, 120}), "", 84);
  ingame.playModeToggle = BuildToggle(canvas);
  ingame.countdownDrawer = BuildCountdown(canvas);
  auto& figures = canvas.AddComponent<RunFigures>();
  BuildCoinCounter(canvas, figures);
  ingame.pauseMenu = BuildPauseMenu(canvas);
  ingame.goalMenu = BuildGoalMenu(canvas, ingame.LevelNameText, figures);
  ingame.ghostMenu = &BuildGhostMenu(canvas).gameObject();
  ingame.rankedMenu = &ranked_interface::BuildRankedMenu(canvas).gameObject();
  return ingame;
}

}  // namespace game
