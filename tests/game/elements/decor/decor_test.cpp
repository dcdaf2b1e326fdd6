/*
 * Tests the decor of the levels and menus: scrolling backgrounds, sign posts, the heading, cobwebs
 * and an upset chicken. The background tests share a helper that builds a manager over one layer
 * and a camera they can move; the others set up their object in place. Each test sets state, runs
 * frames or seconds, and reads back positions, saved keys or event counts. Expected times are
 * bracketed from both sides, since the driver advances in whole frames.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/save.h"
#include "game/elements/decor/background_builder.h"
#include "game/elements/decor/background_manager.h"
#include "game/elements/decor/character_sign_post.h"
#include "game/elements/decor/chicken_upset.h"
#include "game/elements/decor/cow_weeb.h"
#include "game/elements/decor/heading_rand_anim.h"
#include "game/services/achievement.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using game::Background;
using game::BackgroundManager;

class DecorTest : public testing_support::GameTest {
 protected:
  // A manager over one layer, built through a template so its creation sees the layer.
  BackgroundManager& Manager(Background layer, Vector3 layerAt = {}) {
    // The camera is made outside the template and passed in by reference, so a test can move it
    // after the manager has been created.
    camera = &SceneObject::Create("Camera");
    engine::Ref<SceneObject> cam(camera);
    engine::Template t("Background", [=](SceneObject& root) {
      SceneObject& o = SceneObject::Create("Layer", &root);
      o.AddComponent<engine::SpriteRenderer>();
      o.transform.SetLocalPosition(layerAt);
      Background g = layer;
      // Set inside the template, because the layer object exists only once the template runs. The
      // caller's Background is copied first and stays without an object.
      g.layerObject = &o;
      auto& m = root.AddComponent<BackgroundManager>();
      m.cam = cam;
      m.backgrounds = {g};
    });
    return *t.Instantiate().GetComponent<BackgroundManager>();
  }
  Vector3 LayerAt(BackgroundManager& m) {
    return m.backgrounds[0].layerObject->transform.localPosition();
  }

  SceneObject* camera = nullptr;
};

TEST_F(DecorTest, ALayerFollowsTheCameraAtItsRateAndSitsFourUnitsUp) {
  Background g;
  g.dontClone = true;
  g.relativeSpeed = {50, 0};
  BackgroundManager& m = Manager(g, {1, 2, 0});
  camera->transform.SetPosition(Vector3{10, 0, 0});
  Frames(1);
  // A relative speed of 50 is a percentage: 1 + 10 * 50 / 100 = 6. In y the speed is 0, so only
  // the fixed lift of 4 is added to the starting 2.
  EXPECT_FLOAT_EQ(LayerAt(m).x, 1 + 5);
  EXPECT_FLOAT_EQ(LayerAt(m).y, 2 + 4);
  EXPECT_EQ(m.backgrounds[0].layerObject->childCount(), 0u);
}

TEST_F(DecorTest, ALayerDriftsOneHundredthPerFrame) {
  Background g;
  g.dontClone = true;
  g.fadeSpeed = {1, 0};
  BackgroundManager& m = Manager(g);
  Frames(10);
  EXPECT_NEAR(LayerAt(m).x, 0.1f, 1e-5);
  // The drift goes by frames and not by seconds: the eleventh frame adds another 0.01, so the
  // layer moves faster at a higher frame rate.
  Frames(1);
  EXPECT_NEAR(LayerAt(m).x, 0.11f, 1e-5);
}

TEST_F(DecorTest, ARepeatedLayerIsThreeTilesWideAndWrapsAroundTheCamera) {
  // A default Background is cloned, so the layer gets one copy on each side, 3.12 units away, and
  // covers 3 * 3.12 = 9.36 units.
  BackgroundManager& m = Manager(Background{});
  SceneObject& layer = *m.backgrounds[0].layerObject;
  ASSERT_EQ(layer.childCount(), 2u);
  EXPECT_FLOAT_EQ(layer.GetChild(0).transform.localPosition().x, -3.12f);
  EXPECT_FLOAT_EQ(layer.GetChild(1).transform.localPosition().x, 3.12f);
  EXPECT_NE(layer.GetChild(1).GetComponent<engine::SpriteRenderer>(), nullptr);

  camera->transform.SetPosition(Vector3{5, 0, 0});
  // 2 units right of the camera is more than half a tile: shown 1.12 units left of it.
  EXPECT_NEAR(m.ModuluXPosition(7, m.backgrounds[0]), 5 - 1.12f, 1e-5);
  // Ten units to the left takes three tile widths to come back: -10 + 9.36 = -0.64, which is
  // within half a tile, 1.56, of the camera.
  EXPECT_NEAR(m.ModuluXPosition(5 - 10, m.backgrounds[0]), 5 - 10 + 3 * 3.12f, 1e-4);
  layer.transform.SetLocalScale(Vector3{2, 2, 1});
  // At twice the scale a tile is 6.24 wide and half of it 3.12, so an offset of 2 no longer wraps
  // and x stays 7.
  EXPECT_NEAR(m.ModuluXPosition(7, m.backgrounds[0]), 7, 1e-5);
}

TEST_F(DecorTest, AWorldBackgroundHasASkyAndThreeLayersWithoutItsArt) {
  SceneObject& cam = SceneObject::Create("Camera");
  BackgroundManager& m = game::BuildWorldBackground(2, cam);
  ASSERT_EQ(m.backgrounds.size(), 3u);
  EXPECT_NE(cam.FindChild("Sky"), nullptr);
  for (const auto& g : m.backgrounds) EXPECT_EQ(g.layerObject->childCount(), 2u);
  Frames(2);
}

TEST_F(DecorTest, ASignPostRevealsAnUnownedBaseOnceAndNothingWhenOwned) {
  int hints = 0;
  auto sign = [&](int character) -> game::CharacterSignPost& {
    SceneObject& o = SceneObject::Create("SignPost");
    // The post acts when it is enabled, so the character number and the hint template have to be
    // in place before it is switched on.
    o.SetActive(false);
    auto& s = o.AddComponent<game::CharacterSignPost>();
    s.character = character;
    s.shopCharacterHintTemplate = engine::Template("Hint", [&](SceneObject&) { ++hints; });
    o.SetActive(true);
    return s;
  };
  game::CharacterSignPost& first = sign(3);
  EXPECT_TRUE(game::Save::GetBool("Base-3-available"));
  EXPECT_EQ(hints, 1);
  // Held as a reference so the test can see that the hint goes away together with its sign post.
  engine::Ref<SceneObject> hint = first.hint;
  ASSERT_TRUE(hint);
  SceneObject::Destroy(&first.gameObject());
  Frames(1);
  EXPECT_FALSE(hint);

  // The key left by the first post is removed, otherwise the checks below could not tell an old
  // entry from a new one.
  game::Save::RemoveKey("Base-3-available");
  game::Save::SetBool("Base-3", true);
  sign(3);
  // Base 0 has no saved ownership here, yet it is treated as owned: no hint and no key.
  sign(0);
  EXPECT_EQ(hints, 1);
  EXPECT_FALSE(game::Save::HasKey("Base-3-available"));
  EXPECT_FALSE(game::Save::HasKey("Base-0-available"));
}

TEST_F(DecorTest, EveryFourthTapOnTheHeadingIsBigAndLocksFurtherTaps) {
  auto& registry = SceneObject::Create("Achievements").AddComponent<game::Achievement>();
  SceneObject& o = SceneObject::Create("Heading");
  auto& animator = o.AddComponent<engine::Animator>();
  auto& idle = animator.AddState("Idle");
  // With a length of 4, the one second run below leaves the state at 1 / 4 of its way. The lock
  // expected after the big tap is 0.25.
  idle.length = 4;
  idle.loop = false;
  auto& heading = o.AddComponent<game::HeadingRandAnim>();
  heading.animator = &animator;
  driver.RunSeconds(1);  // a quarter into the idle state
  for (int i = 0; i < 3; ++i) heading.RandomAnimation();
  EXPECT_EQ(heading.counter, 3);
  EXPECT_EQ(registry.Click_me_Hard.GetValue(), 3);
  heading.RandomAnimation();
  // The fourth tap sets the counter back to 0 in the same call, so the next big one again needs
  // four taps.
  EXPECT_EQ(heading.counter, 0);
  EXPECT_EQ(registry.Click_me_Hard.GetValue(), 4);
  EXPECT_NEAR(heading.nextTime - engine::Time::time(), 0.25f, 0.02f);

  heading.RandomAnimation();  // inside the lock: nothing, not even the achievement
  EXPECT_EQ(heading.counter, 0);
  EXPECT_EQ(registry.Click_me_Hard.GetValue(), 4);
  // Longer than the lock of 0.25 seconds, so the next tap counts again.
  driver.RunSeconds(0.3);
  heading.RandomAnimation();
  EXPECT_EQ(heading.counter, 1);
  EXPECT_EQ(registry.Click_me_Hard.GetValue(), 5);
}

TEST_F(DecorTest, ACobwebTearsOnAnyContactAndThenCallsItsList) {
  engine::Random::InitState(3);
  SceneObject& o = SceneObject::Create("Cobweb");
  auto& renderer = o.AddComponent<engine::SpriteRenderer>();
  auto& web = o.AddComponent<game::CowWeeb>();
  web.spriteRenderer = &renderer;
  auto look = std::make_shared<engine::Sprite>();
  auto torn = std::make_shared<engine::Sprite>();
  // The list holds the same sprite four times, so the result does not depend on which index the
  // cobweb picks.
  web.cobweb.assign(4, look);
  web.cobwebRipped.assign(4, torn);
  Frames(1);
  EXPECT_EQ(renderer.sprite, look);
  EXPECT_FLOAT_EQ(o.transform.localRotation(), web.cobwebRotIndex * 90.0f);
  int calls = 0;
  web.onTrigger.Subscribe([&] {
    ++calls;
    // Checked inside the callback, because the order is the point: the torn picture must be in
    // place before the subscribers run.
    EXPECT_EQ(renderer.sprite, torn);
  });
  SceneObject& stranger = SceneObject::Create("Leaf");
  auto& box = stranger.AddComponent<engine::BoxCollider2D>();
  engine::ComponentCalls::TriggerEnter(web, box);
  EXPECT_EQ(calls, 1);
}

TEST_F(DecorTest, AnUpsetChickenReactsAFifthOfASecondAfterTheFrame) {
  auto& chicken = SceneObject::Create("Chicken").AddComponent<game::ChickenUpset>();
  int upset = 0;
  chicken.upsetEvent.Subscribe([&] { ++upset; });
  chicken.Invoke();
  // The delay of 0.2 seconds lies between this check at 0.18 and the next at 0.23, which leaves
  // room for whole frames.
  driver.RunSeconds(0.18);
  EXPECT_EQ(upset, 0);
  driver.RunSeconds(0.05);
  EXPECT_EQ(upset, 1);
}

}  // namespace
