#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/accessibility.h"
#include "game/core/save.h"
#include "game/level/game_manager.h"
#include "game/level/pause_menu.h"
#include "game/menus/focus_frame.h"
#include "game/menus/level_menu.h"
#include "game/menus/menu_states.h"
#include "game/player/player.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_gamepad.h"
#include "tests/support/whole_game.h"

namespace {

using engine::SceneObject;
using engine::Text;
using engine::Vector2;

// The whole game started headless at the menu, for the accessibility options as a player meets
// them on its pages.
class MenuAccessibilityTest : public ::testing::Test {
 protected:
  MenuAccessibilityTest() : folder("pt-access"), game(folder.path) {
    game::Save::SetBool("GDPRConsent", true);
    game::Save::SetInt("timesAppStarted", 2);
    engine::SceneManager::LoadScene(0);
    EXPECT_TRUE(game.driver.RunUntil(
        [] {
          engine::Scene* menu = engine::SceneManager::GetSceneByBuildIndex(1);
          return menu && menu->isLoaded() && game::MenuStates::instance;
        },
        60 * 20));
    game.Frames(30);
  }

  static SceneObject& Find(const std::string& path) {
    SceneObject* found = SceneObject::Find(path);
    if (!found) throw std::runtime_error("nothing at " + path);
    return *found;
  }
  static SceneObject& Child(const std::string& parent, const std::string& path) {
    SceneObject* found = Find(parent).FindChild(path);
    if (!found) throw std::runtime_error("nothing at " + parent + "/" + path);
    return *found;
  }
  static SceneObject& Row(const std::string& name) {
    return Child("SettingsPage", "Card/List/Rows/" + name);
  }

  // The first object called `name` in any loaded scene.
  static SceneObject* Named(const std::string& name) {
    for (int index = 0; index < engine::SceneManager::sceneCountInBuildSettings(); ++index) {
      engine::Scene* scene = engine::SceneManager::GetSceneByBuildIndex(index);
      if (!scene) continue;
      for (SceneObject* root : scene->GetRootGameObjects()) {
        for (auto* rect : root->GetComponentsInChildren<engine::RectTransform>()) {
          if (rect->gameObject().name == name) return &rect->gameObject();
        }
      }
    }
    return nullptr;
  }

  // The drawn size of every showing text under `root`, by text.
  std::map<const Text*, Vector2> Sizes(SceneObject& root) {
    game.render->DrawNow();
    std::map<const Text*, Vector2> sizes;
    for (Text* text : root.GetComponentsInChildren<Text>()) {
      if (!text->text.empty()) sizes[text] = text->RenderedSize();
    }
    return sizes;
  }

  // Where `text` draws its letters of `size` on screen: placed in its rectangle by its alignment.
  static engine::Rect Drawn(Text& text, Vector2 size) {
    const engine::Rect r = text.rectTransform().ScreenRect();
    const int column = static_cast<int>(text.alignment) % 3,
              row = static_cast<int>(text.alignment) / 3;
    return {r.x + (r.width - size.x) * 0.5f * column,
            r.y + (r.height - size.y) * (1.0f - 0.5f * row), size.x, size.y};
  }
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
  }
  static bool Inside(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
      if (o == &ancestor) return true;
    }
    return false;
  }

  // Larger text grows the texts under `root` without one leaving its rectangle where it fitted
  // before, or running into a button it is not part of; returns how many grew.
  int ExpectGrownInside(SceneObject& root, const std::map<const Text*, Vector2>& before) {
    int grown = 0;
    const auto buttons = root.GetComponentsInChildren<engine::Button>();
    for (const auto& [shown, large] : Sizes(root)) {
      Text* text = const_cast<Text*>(shown);
      for (const engine::Button* button : buttons) {
        if (Inside(text->gameObject(), button->gameObject())) continue;
        EXPECT_FALSE(Overlap(Drawn(*text, large),
                             button->GetComponent<engine::RectTransform>()->ScreenRect()))
            << '"' << text->text << "\" runs into the button " << button->gameObject().name;
      }
      auto it = before.find(text);
      if (it == before.end()) continue;
      const Vector2 normal = it->second;
      const engine::Rect rect = text->rectTransform().ScreenRect();
      const bool fitted = normal.x <= rect.width + 0.5f && normal.y <= rect.height + 0.5f;
      if (large.y > normal.y) ++grown;
      if (fitted) {
        EXPECT_LE(large.x, rect.width + 0.5f) << '"' << text->text << "\" spills out sideways";
        EXPECT_LE(large.y, rect.height + 0.5f) << '"' << text->text << "\" spills out of its box";
      } else {
        EXPECT_EQ(large.y, normal.y) << '"' << text->text << "\" grew where it had no room";
      }
    }
    return grown;
  }

  // The first component of kind T in any loaded scene (showing or not).
  template <class T>
  static T* InAnyScene(const std::function<bool(T&)>& wanted = [](T&) { return true; }) {
    for (int index = 0; index < engine::SceneManager::sceneCountInBuildSettings(); ++index) {
      engine::Scene* scene = engine::SceneManager::GetSceneByBuildIndex(index);
      if (!scene) continue;
      for (SceneObject* root : scene->GetRootGameObjects()) {
        for (T* found : root->GetComponentsInChildren<T>(true)) {
          if (wanted(*found)) return found;
        }
      }
    }
    return nullptr;
  }

  testing_support::TempFolder folder;
  testing_support::WholeGame game;
  engine::LogCapture log;
};

// The menus walked with a gamepad alone: the d-pad moves a focus that shows, the south button
// presses what it stands on, and no press of it reaches the character.
class DpadWalkTest : public MenuAccessibilityTest {
 protected:
  DpadWalkTest() : pad(*game.input) {}
  void SetUp() override {
    if (!pad.Plugged()) GTEST_SKIP() << "SDL cannot attach a virtual game controller here";
  }

  void Push(SDL_GameControllerButton button) {
    pad.Button(button, true);
    game.Frames(2);
    pad.Button(button, false);
    game.Frames(2);
  }
  static engine::Selectable* Focused() {
    const engine::EventSystem* events = engine::EventSystem::Current();
    return events ? events->focusedSelectable() : nullptr;
  }
  static Vector2 Centre(const engine::Component& c) {
    const engine::Rect r = c.GetComponent<engine::RectTransform>()->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // Steps the d-pad towards `target` until the focus stands on it: each step goes the way the
  // target lies most, as a player's thumb would.
  bool WalkTo(const engine::Component& target) {
    if (!Focused()) Push(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    for (int steps = 0; steps < 40 && Focused(); ++steps) {
      if (&Focused()->gameObject() == &target.gameObject()) return true;
      const Vector2 offset = Centre(target) - Centre(*Focused());
      const bool across = std::abs(offset.x) > std::abs(offset.y);
      Push(across
               ? (offset.x > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT)
               : (offset.y > 0 ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    }
    return Focused() && &Focused()->gameObject() == &target.gameObject();
  }
  // The focus's corners ride on the focused widget.
  static bool FrameShowsOn(const engine::Selectable& focused) {
    const auto* frame = InAnyScene<game::FocusFrame>();
    return frame && frame->Shown() && frame->Shown()->parent() == &focused.gameObject();
  }

  testing_support::VirtualGamepad pad;
};

TEST_F(DpadWalkTest, TheMenuIsWalkedToALevelAndBackWithTheDpadAlone) {
  EXPECT_EQ(Focused(), nullptr) << "no focus shows before the d-pad is used";
  Push(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  ASSERT_TRUE(Focused());
  EXPECT_EQ(Focused()->gameObject().name, "Play") << "the first step lands in the middle";
  game.Frames(1);
  EXPECT_TRUE(FrameShowsOn(*Focused()));
  game.Shot("focus_main_page.png");

  Push(SDL_CONTROLLER_BUTTON_A);
  game.Frames(60);
  EXPECT_EQ(game::MenuStates::GetCurrentState(), game::MenuStates::MenuState::Selection);
  auto* first = InAnyScene<game::LevelMenu>([](game::LevelMenu& level) {
    return level.GetWorld() == 1 && level.GetRegion() == 1 && level.GetLevel() == 1 &&
           level.gameObject().activeInHierarchy();
  });
  ASSERT_TRUE(first);
  ASSERT_TRUE(WalkTo(*first)) << "the d-pad reaches the first level's button";
  Push(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(
      game.driver.RunUntil([] { return InAnyScene<game::GameManager>() != nullptr; }, 60 * 20))
      << "the level starts";

  // The south button that presses Resume is the finger too; it must not jump as the run goes on.
  auto* pause = InAnyScene<game::PauseMenu>();
  auto* player = InAnyScene<game::Player>();
  ASSERT_TRUE(pause && pause->ResumeButton && pause->ExitMenuButton && player);
  ASSERT_TRUE(game.driver.RunUntil(
      [player] {
        return engine::Time::timeScale() > 0 && player->rigidbody &&
               std::abs(player->rigidbody->velocity().x) > 0.1f;
      },
      60 * 10))
      << "the run starts after its countdown";
  Push(SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(WalkTo(*pause->ResumeButton));
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  game.Frames(20);
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_GT(engine::Time::timeScale(), 0) << "Resume goes on with the level";
  ASSERT_TRUE(player->rigidbody);
  EXPECT_LE(player->rigidbody->velocity().y, 0.1f)
      << "the press that resumed made the character jump";
  game.Frames(30);
  Push(SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(WalkTo(*pause->ExitMenuButton)) << "the d-pad walks the pause card";
  EXPECT_TRUE(FrameShowsOn(*Focused()));
  game.Shot("focus_pause_card.png");
  Push(SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(game.driver.RunUntil(
      [] {
        engine::Scene* menu = engine::SceneManager::GetSceneByBuildIndex(1);
        return menu && menu->isLoaded() && game::MenuStates::instance;
      },
      60 * 20))
      << "the pause card's Menu button leads back to the menu";
}

// The switch on the options page grows the page's texts at once, each as far as its box has
// room, and the choice is kept: a card opened afterwards shows large text too.
TEST_F(MenuAccessibilityTest, LargerTextGrowsThePagesAndCardsWithinTheirBoxes) {
  game.Tap(Child("MainPage", "Options"));
  game.Frames(60);
  SceneObject& page = Find("SettingsPage");
  const auto normal = Sizes(page);
  auto* toggle = Row("LargeText").GetComponent<engine::Toggle>();
  ASSERT_TRUE(toggle);
  toggle->SetIsOn(true);
  game.Frames(2);
  EXPECT_TRUE(game::Accessibility::LargeText());
  EXPECT_GT(ExpectGrownInside(page, normal), static_cast<int>(normal.size()) / 2);
  game.Shot("options_large_text.png");
  if (auto* list = Child("SettingsPage", "Card/List").GetComponent<engine::ScrollRect>()) {
    list->SetVerticalNormalizedPosition(0);
    game.Frames(2);
    game.Shot("options_accessibility_large_text.png");
  }

  Text::SetSizeScale(1);
  Row("About").GetComponent<engine::Button>()->Press();
  game.Frames(30);
  SceneObject* card = Named("AboutCanvas");
  ASSERT_TRUE(card) << "the About card opens";
  const auto cardNormal = Sizes(*card);
  game::Accessibility::ApplyTextSize();
  EXPECT_GT(ExpectGrownInside(*card, cardNormal), 0);
  game.Shot("about_card_large_text.png");
}

// The options list is walked past its view: the list scrolls to each row the d-pad reaches, and
// the south button flips a switch there.
TEST_F(DpadWalkTest, TheOptionsListScrollsToTheRowTheDpadReachesAndItsSwitchFlips) {
  Push(SDL_CONTROLLER_BUTTON_DPAD_UP);
  ASSERT_TRUE(WalkTo(*Child("MainPage", "Options").GetComponent<engine::Button>()));
  Push(SDL_CONTROLLER_BUTTON_A);
  game.Frames(60);
  auto* largeText = Row("LargeText").GetComponent<engine::Toggle>();
  ASSERT_TRUE(largeText);
  ASSERT_FALSE(game::Accessibility::LargeText());
  ASSERT_TRUE(WalkTo(*largeText)) << "the last rows of the list are reached";
  const engine::Rect view =
      Child("SettingsPage", "Card/List").GetComponent<engine::RectTransform>()->ScreenRect();
  const engine::Rect row = largeText->GetComponent<engine::RectTransform>()->ScreenRect();
  EXPECT_GE(row.y, view.y - 0.5f);
  EXPECT_LE(row.y + row.height, view.y + view.height + 0.5f) << "the row shows whole";
  Push(SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(game::Accessibility::LargeText());
  game.Frames(2);
  game.Shot("focus_options_row.png");
}

}  // namespace
