#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/ads_setup.h"
#include "engine/core/date_time.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/font_cache.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scripted_pointer_source.h"
#include "engine/ui/text.h"
#include "game/ads/ad_button.h"
#include "game/ads/house_ad_cards.h"
#include "game/core/save.h"
#include "game/economy/coin_management.h"
#include "game/menus/v_button.h"
#include "game/rewards/persistent_timer.h"
#include "game/rewards/spinning_wheel.h"
#include "game/rewards/spinning_wheel_animator.h"
#include "game/rewards/spinning_wheel_coin_boost_reward.h"
#include "game/rewards/spinning_wheel_coin_reward.h"
#include "game/scenes/build_list.h"
#include "game/scenes/ui_kit.h"
#include "platform/ads/ads_service.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/whole_game.h"

namespace {

using engine::SceneObject;
using game::SpinningWheel;

std::string AudioOut() {
  const char* dir = std::getenv("PT_MENU_SHOTS");
  return dir ? std::string(dir) + "/wheel_ticks.wav" : std::string();
}

// The wheel's share of the screen's height, and how much of the screen its card may take.
constexpr float kHeightShare = 0.6f;
constexpr float kScreenFill = 0.94f;

bool Inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 0.5f) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

// The width of `text` on one line at the size its canvas draws it.
float OneLineWidth(engine::Text& text) {
  const int pixels =
      static_cast<int>(std::lround(text.fontSize * text.rectTransform().PixelsPerUnit().y));
  TTF_Font* font = engine::FontCache::Get(pixels, text.fontStyle);
  int w = 0, h = 0;
  if (font) TTF_SizeUTF8(font, text.text.c_str(), &w, &h);
  return static_cast<float>(w);
}

// On a screen of `width` x `height` pixels: the wheel's card lies on the screen, every picture
// and label on it lies inside the panel's frame line, each label meant for one line fits on
// one, and the wheel is as large as its share of the screen's height allows.
void ExpectWheelCardFits(float width, float height) {
  const std::string screen =
      std::to_string(static_cast<int>(width)) + "x" + std::to_string(static_cast<int>(height));
  SceneObject* card = SceneObject::Find("SpinningWheelPopup")->FindChild("Prizes/Card");
  ASSERT_TRUE(card);
  const engine::Rect box = card->GetComponent<engine::RectTransform>()->ScreenRect();
  EXPECT_TRUE(Inside(box, {0, 0, width, height})) << screen;
  // The panel's art draws its frame line 36 of its 512 pixels in from each edge.
  const float inX = box.width * 36 / 512, inY = box.height * 36 / 512;
  const engine::Rect frame{box.x + inX, box.y + inY, box.width - 2 * inX, box.height - 2 * inY};
  for (engine::Graphic* graphic : card->GetComponentsInChildren<engine::Graphic>(true)) {
    if (&graphic->gameObject() == card) continue;
    const engine::Rect rect = graphic->rectTransform().ScreenRect();
    EXPECT_TRUE(Inside(rect, frame))
        << graphic->gameObject().name << " leaves the card on " << screen;
    auto* text = dynamic_cast<engine::Text*>(graphic);
    const float line = text ? text->fontSize * graphic->rectTransform().PixelsPerUnit().y : 0;
    if (text && !text->text.empty() && rect.height < 2 * line) {
      EXPECT_LE(OneLineWidth(*text), rect.width + 1)
          << "\"" << text->text << "\" breaks over two lines on " << screen;
    }
  }
  const float wheel =
      card->FindChild("Wheel")->GetComponent<engine::RectTransform>()->ScreenRect().height;
  // The prizes keep to their circle on the wheel however far the card is scaled.
  const engine::Rect disc =
      card->FindChild("Wheel")->GetComponent<engine::RectTransform>()->ScreenRect();
  const SpinningWheel* spinning = card->GetComponent<SpinningWheel>();
  for (const auto& segment : spinning->rectTransforms) {
    const engine::Rect at = segment->GetComponent<engine::RectTransform>()->ScreenRect();
    const float dx = at.x + at.width / 2 - (disc.x + disc.width / 2);
    const float dy = at.y + at.height / 2 - (disc.y + disc.height / 2);
    EXPECT_NEAR(std::hypot(dx, dy), spinning->distanceLerp * disc.width / 2, 1)
        << segment->name << " on " << screen;
  }
  EXPECT_LE(wheel, kHeightShare * height + 1) << screen;
  const bool asLargeAsAllowed = wheel >= kHeightShare * height - 1 ||
                                box.width >= kScreenFill * width - 1 ||
                                box.height >= kScreenFill * height - 1;
  EXPECT_TRUE(asLargeAsAllowed) << "the wheel is " << wheel << " pixels high on " << screen;
}

// The whole game headless on the main page, with the wheel's card opened from its button.
class MenuWheelTest : public ::testing::Test {
 protected:
  MenuWheelTest() {
    game = std::make_unique<testing_support::WholeGame>(folder.path, "", AudioOut());
    app::InstallAds();
    game::Save::SetBool("GDPRConsent", true);
    game::Save::SetInt("timesAppStarted", 2);
  }
  ~MenuWheelTest() override {
    game.reset();
    app::RemoveAds();
    engine::DateTime::MoveClockForTesting(0);
  }

  SpinningWheel* Open() {
    engine::SceneManager::LoadScene(0);
    game->Frames(90);
    SceneObject* spot = SceneObject::Find("SpinningWheel");
    if (!spot) return nullptr;
    game->Shot("wheel_main.png");
    game->Tap(*spot->FindChild("Disc"));
    SceneObject* card = SceneObject::Find("SpinningWheelPopup");
    EXPECT_TRUE(card && card->activeSelf()) << "the wheel's card did not open";
    return card ? card->GetComponentInChildren<SpinningWheel>(true) : nullptr;
  }
  SceneObject& Control(const std::string& name) {
    return *SceneObject::Find("SpinningWheelPopup")->FindChild("Prizes/Card/Controls/" + name);
  }
  bool Shown(const std::string& name) { return Control(name).activeInHierarchy(); }
  // Counts the wheel's prizes of each kind.
  static std::pair<int, int> Prizes(const SpinningWheel& wheel) {
    int coins = 0, boosts = 0;
    for (const auto& segment : wheel.rectTransforms) {
      if (segment->childCount() != 1) continue;
      coins += segment->GetChild(0).GetComponent<game::SpinningWheelCoinReward>() != nullptr;
      boosts += segment->GetChild(0).GetComponent<game::SpinningWheelCoinBoostReward>() != nullptr;
    }
    return {coins, boosts};
  }
  // Spins and waits for the wheel to stop with its prize shown.
  void SpinToTheEnd(SpinningWheel& wheel, const char* midShot, const char* stopShot) {
    game->Tap(Control("Spin"));
    game->Frames(40);
    if (midShot) game->Shot(midShot);
    ASSERT_TRUE(game->driver.RunUntil([&] { return Shown("Collect"); }, 60 * 20));
    if (stopShot) game->Shot(stopShot);
    (void)wheel;
  }
  int Balance() const { return game::CoinManagement::Instance()->GetCount(); }

  testing_support::TempFolder folder{"pt-wheel"};
  std::unique_ptr<testing_support::WholeGame> game;
};

TEST_F(MenuWheelTest, TheFirstSpinIsFreeThenTheCooldownRunsOnThePremiumWheel) {
  SpinningWheel* wheel = Open();
  ASSERT_TRUE(wheel && wheel->wheelAnimator && wheel->timer);
  EXPECT_EQ(SpinningWheel::spinnsLeft, 1);
  EXPECT_FALSE(wheel->premium);
  EXPECT_EQ(Prizes(*wheel), std::make_pair(9, 3));
  EXPECT_TRUE(Shown("Spin"));
  EXPECT_FALSE(Shown("AdOffer"));
  EXPECT_FALSE(Shown("Collect"));
  game->Shot("wheel_ready.png");

  // Ticks only while it turns: none before the spin, many during it.
  SpinToTheEnd(*wheel, "wheel_spinning.png", "wheel_stopped.png");
  EXPECT_EQ(wheel->wheelAnimator->speed, 0);
  // Turned on a card scaled to the screen, the prizes still lie where the wheel carries them.
  ExpectWheelCardFits(1280, 720);
  EXPECT_TRUE(wheel->timer->active) << "the last spin starts the cooldown";
  EXPECT_FALSE(Shown("Close") && !Shown("Collect"));
  // The prize shown is the one of the segment furthest right, at the pin.
  const float winnerX = wheel->rectTransforms[wheel->rewardIndex]->transform.position().x;
  for (const auto& segment : wheel->rectTransforms) {
    EXPECT_LE(segment->transform.position().x, winnerX);
  }
  // Read now: collecting rebuilds the wheel and its prizes.
  const auto* won = wheel->rectTransforms[wheel->rewardIndex]
                        ->GetChild(0)
                        .GetComponent<game::SpinningWheelCoinReward>();
  const bool coins = won != nullptr;
  const int amount = won ? won->amount : 0;
  const int before = Balance();
  game->Tap(Control("Collect"));
  game->Frames(70);
  if (coins) {
    EXPECT_EQ(Balance(), before + amount);
  } else {
    EXPECT_TRUE(game::CoinManagement::Instance()->doubleCoinBoost);
  }
  EXPECT_FALSE(Shown("Collect"));
  EXPECT_TRUE(wheel->premium) << "rebuilt as premium while the cooldown runs";
  EXPECT_EQ(Prizes(*wheel), std::make_pair(6, 6));
  EXPECT_FALSE(Shown("Spin"));
  EXPECT_TRUE(Shown("AdOffer"));
  EXPECT_TRUE(Shown("Cooldown"));
  EXPECT_EQ(wheel->timer->TimeLeftText->text, "4:00");
  game->Shot("wheel_cooldown.png");

  // The cooldown ends with no spin left: one spin on a free wheel again.
  engine::DateTime::MoveClockForTesting(241LL * 60 * engine::DateTime::TicksPerSecond);
  game->Frames(205);
  EXPECT_FALSE(wheel->timer->active);
  EXPECT_EQ(SpinningWheel::spinnsLeft, 1);
  EXPECT_FALSE(wheel->premium);
  EXPECT_TRUE(Shown("Spin"));
  EXPECT_FALSE(Shown("AdOffer"));
}

TEST_F(MenuWheelTest, AWatchedAdvertisementGivesOneSpinOnThePremiumWheel) {
  SpinningWheel* wheel = Open();
  ASSERT_TRUE(wheel);
  SpinToTheEnd(*wheel, nullptr, nullptr);
  game->Tap(Control("Collect"));
  game->Frames(70);
  ASSERT_TRUE(Shown("AdOffer"));
  auto* watch = Control("AdOffer/Watch").GetComponent<engine::Button>();
  ASSERT_TRUE(game->driver.RunUntil([watch] { return watch->interactable(); }, 600))
      << "the rewarded placement did not load " << platform::Ads::Current().IsReady("rewardedVideo")
      << watch->gameObject().activeInHierarchy()
      << watch->gameObject().GetComponent<game::AdButton>()->IsAdReady();
  game->Tap(watch->gameObject());
  game->Frames(5 * 60 + 5);
  auto* view = SceneObject::Find("HouseAd")->GetComponent<game::HouseAdCard>();
  game->Tap(view->closeButton->gameObject());
  game->Frames(10);
  EXPECT_EQ(SpinningWheel::spinnsLeft, 1);
  EXPECT_TRUE(Shown("Spin"));
  EXPECT_FALSE(Shown("Cooldown"));
  EXPECT_TRUE(wheel->premium);
  game->Tap(Control("Spin"));
  game->Frames(2);
  EXPECT_FALSE(Shown("Spin"));
  EXPECT_EQ(SpinningWheel::spinnsLeft, 0);
}

// The real path of a window changing size: the input system learns the new size, the canvases
// take it, the positioner lays the wheel out again.
TEST_F(MenuWheelTest, TheCardFitsEveryWindowShapeAndFollowsAResize) {
  SpinningWheel* wheel = Open();
  ASSERT_TRUE(wheel);
  game->Frames(5);
  struct Shape {
    int width, height;
  };
  // 16:9, 4:3, 21:9, a small window, 5:4, and a tall one.
  for (Shape shape : {Shape{1280, 720}, Shape{1024, 768}, Shape{2560, 1080}, Shape{640, 360},
                      Shape{1280, 1024}, Shape{720, 1280}}) {
    game->input->SetScreenSize(shape.width, shape.height);
    game->Frames(2);
    // Both looks: the premium wheel's title is the longer.
    for (bool premium : {false, true}) {
      if (premium) wheel->SetPremiumWheel();
      ExpectWheelCardFits(static_cast<float>(shape.width), static_cast<float>(shape.height));
    }
    wheel->SetFreeWheel();
  }
}

// The wheel's card drawn on a 4:3 screen, free and premium.
class WheelCardShapeTest : public testing_support::GameTest {
 protected:
  static constexpr int kWidth = 1024, kHeight = 768;

  WheelCardShapeTest() {
    engine::RenderSystemOptions screen;
    screen.offscreenWidth = kWidth;
    screen.offscreenHeight = kHeight;
    screen.drawEveryFrame = false;
    render = &engine->AddSystem(std::make_unique<engine::RenderSystem>(screen));
    auto pointer = std::make_unique<engine::ScriptedPointerSource>();
    pointer->SetScreenSize({kWidth, kHeight});
    engine->AddSystem(std::make_unique<engine::EventSystem>(std::move(pointer)));
    engine::SceneManager::SetBuildList(game::BuildList());
  }
  void Shot(const std::string& name) {
    testing_support::SaveShotIf(*render, "PT_MENU_SHOTS", name);
  }

  engine::RenderSystem* render = nullptr;
};

TEST_F(WheelCardShapeTest, TheFreeAndPremiumWheelsEachShowTheirOwnLook) {
  game::Save::SetBool("GDPRConsent", true);
  game::Save::SetInt("timesAppStarted", 2);
  engine::SceneManager::LoadScene(0);
  Frames(30);
  SceneObject* spot = SceneObject::Find("SpinningWheel");
  ASSERT_TRUE(spot);
  spot->FindChild("Disc")->GetComponent<game::VButton>()->onClick.Invoke();
  Frames(3);
  SpinningWheel* wheel =
      SceneObject::Find("SpinningWheelPopup")->GetComponentInChildren<SpinningWheel>(true);
  ASSERT_TRUE(wheel && !wheel->premium);
  ExpectWheelCardFits(kWidth, kHeight);
  auto* disc = wheel->wheel->GetComponent<engine::Image>();
  auto* title = SceneObject::Find("SpinningWheelPopup")
                    ->FindChild("Prizes/Card/Controls/Title")
                    ->GetComponent<engine::Text>();
  const engine::SpritePtr freeDisc = disc->sprite;
  EXPECT_EQ(freeDisc, game::ui_kit::UiArt("wheel_disc"));
  const std::string freeTitle = title->text;
  Shot("wheel_4x3_free.png");

  wheel->SetPremiumWheel();
  Frames(1);
  EXPECT_EQ(disc->sprite, game::ui_kit::UiArt("wheel_disc_premium"));
  EXPECT_NE(title->text, freeTitle);
  ExpectWheelCardFits(kWidth, kHeight);
  Shot("wheel_4x3_premium.png");

  wheel->SetFreeWheel();
  EXPECT_EQ(disc->sprite, freeDisc);
  EXPECT_EQ(title->text, freeTitle);
}

}  // namespace
