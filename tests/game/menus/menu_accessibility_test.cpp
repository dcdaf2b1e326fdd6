#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/accessibility.h"
#include "game/core/save.h"
#include "game/menus/menu_states.h"
#include "tests/support/temp_folder.h"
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

  testing_support::TempFolder folder;
  testing_support::WholeGame game;
  engine::LogCapture log;
};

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

}  // namespace
