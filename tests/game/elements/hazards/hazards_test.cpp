/*
 * Covers what can hurt the player or drip on the way: stalactites and their drops, spikes, and
 * saws that travel along paths. Elements are built by hand where a test needs control of their
 * parts, and through the element factory where the map data matters. Time advances in physics
 * steps, with seconds converted by dividing by the fixed step. Several tests share one idea:
 * hazards far from the camera rest, and they must come back as if they had never stopped. Tests
 * with a level of their own destroy it at the end, which takes its children along.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/core/accessibility.h"
#include "game/elements/element_factory.h"
#include "game/elements/hazards/drip_splash.h"
#include "game/elements/hazards/saw_motion.h"
#include "game/elements/hazards/saw_script.h"
#include "game/elements/hazards/spikes.h"
#include "game/elements/hazards/stalagtide.h"
#include "game/level/far_rest.h"
#include "game/level/level_map.h"
#include "tests/game/elements/element_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using game::Stalagtide;

class HazardsTest : public element_test::ElementTest {
 protected:
  // A stalactite with a drop child (off), placed at `at` and turned `degrees`.
  Stalagtide& MakeStalactite(Vector2 at, float degrees = 0) {
    // The holder stays at the origin and gives the stalactite a parent, which the tilt test needs
    // because a tilted one moves to its parent's origin.
    SceneObject& holder = SceneObject::Create("Level");
    SceneObject& o = SceneObject::Create("Stalagtide", &holder);
    o.transform.SetPosition(at);
    o.transform.SetLocalRotation(degrees);
    // Off while the parts are assigned, since the stalactite reads its position, sprites and drop
    // when it is enabled.
    o.SetActive(false);
    auto& s = o.AddComponent<Stalagtide>();
    for (int i = 0; i < 6; ++i) {
      auto sprite = std::make_shared<engine::Sprite>();
      // The number in the name lets a test read back which index was chosen.
      sprite->name = "stalactite_" + std::to_string(i);
      s.sprites.push_back(sprite);
    }
    s.spriteRenderer = &o.AddComponent<engine::SpriteRenderer>();
    s.dripTime = 0.5f;
    s.dripOffset = {0, -0.5f, 0};
    // A bare object without a body, so it does not fall: once released it stays at dripOffset,
    // where a test can check it.
    SceneObject& drop = SceneObject::Create("Drip", &o);
    drop.SetActive(false);
    s.dripObject = &drop;
    o.SetActive(true);
    return s;
  }
};

TEST(StalagtideIndex, TheLookIsAFixedFunctionOfThePosition) {
  // All the cases here fit (x + y) * x * y, cut to a whole number and then taken modulo 6. For (1,
  // 2) that is 3 * 2 = 6, which wraps to 0.
  EXPECT_EQ(Stalagtide::SpriteIndex(1, 2), 0);
  EXPECT_EQ(Stalagtide::SpriteIndex(1, 1), 2);
  // Two negative factors cancel out: -1 * -1.5 * 0.5 = 0.75, which is cut to 0.
  EXPECT_EQ(Stalagtide::SpriteIndex(-1.5f, 0.5f), 0);
  EXPECT_EQ(Stalagtide::SpriteIndex(2, 3), 30 % 6);
  EXPECT_EQ(Stalagtide::SpriteIndex(1.5f, 1), 3);  // 2.5 * 1 * 1.5 = 3.75
}

TEST(StalagtideIndex, TiltIsMeasuredInZeroTo360) {
  EXPECT_TRUE(Stalagtide::IsTilted(180));
  // The angle is brought into the range first: -30 becomes 330 and counts as tilted, while 360
  // becomes 0 and does not.
  EXPECT_TRUE(Stalagtide::IsTilted(-30));
  EXPECT_FALSE(Stalagtide::IsTilted(30));
  EXPECT_FALSE(Stalagtide::IsTilted(40));
  EXPECT_FALSE(Stalagtide::IsTilted(360));
}

TEST_F(HazardsTest, AStalactiteAtOneTwoShowsLookZeroAndDripsEverySixToSevenSeconds) {
  Stalagtide& s = MakeStalactite({1, 2});
  EXPECT_EQ(s.spriteRenderer->sprite->name, "stalactite_0");
  // The cast drops a part of a step, so the time run is at most the 5.9 seconds asked for.
  Step(static_cast<int>(5.9 / engine::Time::kFixedStep));
  EXPECT_FALSE(s.dripObject->activeSelf()) << "no drip before 6 s + dripTime";
  // This brings the total to about 7.6 seconds, just past the latest release at 7 + 0.5 = 7.5.
  Step(static_cast<int>(1.7 / engine::Time::kFixedStep));
  EXPECT_TRUE(s.dripObject->activeSelf()) << "the drop is released dripTime after the drip";
  EXPECT_NEAR(s.dripObject->transform.localPosition().y, -0.5f, 1e-4f);
}

TEST_F(HazardsTest, AStalactiteAtOneOneShowsLookTwoAndNeverDrips) {
  Stalagtide& s = MakeStalactite({1, 1});
  EXPECT_EQ(s.spriteRenderer->sprite->name, "stalactite_2");
  // Twenty seconds hold more than two of the longest waits of 7.5 seconds, so a drip that was
  // merely late would be seen.
  Step(static_cast<int>(20 / engine::Time::kFixedStep));
  EXPECT_FALSE(s.dripObject->activeSelf());
}

TEST_F(HazardsTest, ATiltedStalactiteIsMirroredMovedToItsParentsOriginAndNeverDrips) {
  for (float degrees : {180.0f, -30.0f}) {
    // At (1, 2) an upright stalactite drips, so a missing drip here can only be due to the tilt.
    Stalagtide& s = MakeStalactite({1, 2}, degrees);
    EXPECT_FLOAT_EQ(s.transform().localScale().x, -1) << degrees;
    EXPECT_FLOAT_EQ(s.transform().localPosition().x, 0) << degrees;
    EXPECT_FLOAT_EQ(s.transform().localPosition().y, 0) << degrees;
    // Eight seconds are longer than the latest possible release at 7.5, both here and for the
    // upright one below, which serves as the counterpart.
    Step(static_cast<int>(8 / engine::Time::kFixedStep));
    EXPECT_FALSE(s.dripObject->activeSelf()) << degrees;
  }
  Stalagtide& upright = MakeStalactite({1, 2}, 30);
  EXPECT_FLOAT_EQ(upright.transform().localScale().x, 1);
  Step(static_cast<int>(8 / engine::Time::kFixedStep));
  EXPECT_TRUE(upright.dripObject->activeSelf()) << "30 degrees counts as upright";
}

TEST_F(HazardsTest, ADropPassesStalactitesStopsOnTheGroundAndSwitchesOffAfterASplash) {
  game::TestBed::Build();
  // Lies right on the way down, with a box from 1.75 to 2.25 in height, so a drop that stopped on
  // it would fail the check for a height below 1.
  SceneObject& other = Area("Stalagtide", {5, 2}, {1, 0.5f});
  (void)other;
  SceneObject& drop = SceneObject::Create("Drip");
  drop.transform.SetPosition({5, 4});
  // Switched off until body and splash are assigned. Enabling the drop must also hide the splash,
  // which was created active.
  drop.SetActive(false);
  auto& body = drop.AddComponent<engine::Rigidbody2D>();
  auto& box = drop.AddComponent<engine::BoxCollider2D>();
  box.SetSize({0.2f, 0.2f});
  box.SetIsTrigger(true);
  SceneObject& splash = SceneObject::Create("Splash", &drop);
  auto& d = drop.AddComponent<game::DripSplash>();
  d.rb = &body;
  d.splash = &splash;
  drop.SetActive(true);
  EXPECT_FALSE(splash.activeSelf());
  ASSERT_TRUE(StepUntil([&] { return splash.activeSelf(); }, 300));
  EXPECT_LT(drop.transform.position().y, 1) << "it fell through the other stalactite";
  // The body becomes static on landing, which is what holds the drop in place during the splash.
  EXPECT_EQ(body.bodyType(), engine::RigidbodyType2D::Static);
  const float y = drop.transform.position().y;
  // Ten steps must end before the 0.4 seconds are over and 25 steps after them, so changing the
  // fixed step calls for new counts here.
  Step(10);
  EXPECT_FLOAT_EQ(drop.transform.position().y, y);
  EXPECT_TRUE(drop.activeSelf());
  Step(15);
  EXPECT_FALSE(drop.activeSelf()) << "off 0.4 s after landing";
}

TEST_F(HazardsTest, SpikesKillTheCharactersSolidColliderButNotItsSensors) {
  Spawn();
  // The spikes are added only once the character stands on the ground, so it dies from meeting
  // them and not from the landing.
  ASSERT_TRUE(StepUntil([&] { return player->grounded; }));
  SceneObject& spikes = Area("Spike", {4, 0.25f}, {1, 0.5f});
  spikes.AddComponent<game::Spikes>();
  ASSERT_TRUE(StepUntil([&] { return player->dead; }, 100));

  // Placed in the middle of the saw with gravity off, so the two overlap for all five steps and a
  // missing death is not a missed contact.
  game::Player& sensorOnly = FakeCharacter({-5, 5}, true);
  SceneObject& saw = Area("Saw", {-5, 5}, {1, 1});
  saw.AddComponent<game::SawScript>();
  Step(5);
  EXPECT_FALSE(sensorOnly.dead) << "a trigger of the character never kills";
  // The counterpart: the same overlap with a solid collider kills within two steps. It is set
  // apart from the first pair so that neither saw touches the other character.
  game::Player& solid = FakeCharacter({-7, 6}, false);
  SceneObject& saw2 = Area("Saw", {-7, 6}, {1, 1});
  saw2.AddComponent<game::SawScript>();
  Step(2);
  EXPECT_TRUE(solid.dead);
}

// High-contrast hazards swap the picture for the outlined one, drawn on a canvas grown by its
// ring so that the hazard itself stays where it was; the area that kills does not change.
TEST_F(HazardsTest, HighContrastHazardsWearTheOutlinedArtOverTheSameKillingArea) {
  for (const char* kind : {"Spike", "Saw"}) {
    SCOPED_TRACE(kind);
    game::MapObject source;
    source.type = kind;
    source.size = {1, 1};
    struct Look {
      engine::SpritePtr sprite;
      engine::Rect area;
    };
    std::vector<Look> looks;
    for (const bool contrast : {false, true}) {
      // Changed before the element is built, so both the build and the enabling see the setting.
      // The first round gives the plain look and the second the outlined one.
      game::Accessibility::SetHighContrastHazards(contrast);
      SceneObject& o = SceneObject::Create(kind);
      o.SetActive(false);
      game::ElementFactory::Standard().Build(o, source);
      o.SetActive(true);
      auto* renderer = o.GetComponent<engine::SpriteRenderer>();
      ASSERT_TRUE(renderer && renderer->sprite);
      // The bounds are read while the element is active and copied, and the shared sprite pointer
      // keeps the picture alive, so both can be compared after the object is gone.
      looks.push_back({renderer->sprite, o.GetComponent<engine::Collider2D>()->bounds()});
      SceneObject::DestroyImmediate(&o);
    }
    EXPECT_EQ(looks[0].sprite->name.find("_contrast"), std::string::npos);
    EXPECT_NE(looks[1].sprite->name.find("_contrast"), std::string::npos);
    EXPECT_GT(looks[1].sprite->width, looks[0].sprite->width) << "the ring lies outside the art";
    // The canvas has grown but the pivot is the same, so the hazard inside the ring is drawn where
    // it was before.
    EXPECT_EQ(looks[1].sprite->pivot, looks[0].sprite->pivot);
    // Compared exactly and not within a tolerance, because the killing area must not depend on the
    // setting at all.
    EXPECT_EQ(looks[1].area.x, looks[0].area.x);
    EXPECT_EQ(looks[1].area.y, looks[0].area.y);
    EXPECT_EQ(looks[1].area.width, looks[0].area.width);
    EXPECT_EQ(looks[1].area.height, looks[0].area.height);
  }
}

// Spikes at `at`, counting their glints into `glints`, under `level` when given.
game::Spikes& GlintingSpikes(Vector2 at, int& glints, SceneObject* level = nullptr) {
  SceneObject& o = SceneObject::Create("Spike", level);
  o.transform.SetPosition(at);
  auto& animator = o.AddComponent<engine::Animator>();
  animator.AddState("idle");
  // Counted on entering the state, so a glint is one real transition and not just a trigger that
  // was set. The counter is captured by reference and must outlive the spikes.
  animator.AddState("bling").onEnter = [&glints] { ++glints; };
  animator.AddAnyStateTransition("bling").When(engine::AnimatorConditionMode::If, "bling");
  // The way back to idle lets the next trigger enter the state anew and be counted.
  animator.AddTransition("bling", "idle").ExitTime(0.1f);
  // The animator is complete before the spikes are added and switched on, so they find the "bling"
  // parameter ready.
  o.SetActive(false);
  auto& spikes = o.AddComponent<game::Spikes>();
  spikes.blingAnimator = &animator;
  o.SetActive(true);
  return spikes;
}

TEST_F(HazardsTest, SpikesGlintAtTheirOwnPeriodBetweenTwoAndThreeSeconds) {
  int blings = 0;
  GlintingSpikes({0, 20}, blings);
  // Just short of the shortest period of two seconds, so there can be no glint yet.
  Step(static_cast<int>(1.95 / engine::Time::kFixedStep));
  EXPECT_EQ(blings, 0);
  // At 3.05 seconds even the longest period has passed once, while a second glint needs at least
  // four seconds.
  Step(static_cast<int>(1.1 / engine::Time::kFixedStep));
  EXPECT_EQ(blings, 1);
  Step(static_cast<int>(6 / engine::Time::kFixedStep));
  // After about 9 seconds a period of three seconds gives 3 glints and one of two seconds gives 4;
  // the upper bound leaves one to spare.
  EXPECT_GE(blings, 3);
  EXPECT_LE(blings, 5);
}

// Spikes far from the camera stop glinting, and glint again at their own period once the camera
// comes near; the level keeps the parts that rest.
TEST_F(HazardsTest, SpikesFarFromTheCameraRestUntilItComesNear) {
  SceneObject& level = SceneObject::Create("Level");
  SceneObject& eye = SceneObject::Create("Camera");
  // The tag marks this as the camera that distance is measured from, so it is set before the
  // spikes are made.
  eye.tag = "MainCamera";
  eye.AddComponent<engine::Camera>();
  int nearGlints = 0;
  int farGlints = 0;
  GlintingSpikes({2, 0}, nearGlints, &level);
  GlintingSpikes({300, 0}, farGlints, &level);
  Step(static_cast<int>(8 / engine::Time::kFixedStep));
  const game::FarRest* rest = level.GetComponent<game::FarRest>();
  ASSERT_NE(rest, nullptr) << "the spikes put their level's rest in place";
  // One resting part means that the far spikes rest and the near ones do not.
  EXPECT_EQ(rest->restingCount(), 1u);
  // In eight seconds the longest period of three fits twice.
  EXPECT_GE(nearGlints, 2);
  EXPECT_EQ(farGlints, 0);
  // Moving the camera swaps the roles: the far spikes are now near and the first ones are 298
  // units away.
  eye.transform.SetPosition({300, 0, 0});
  // Slightly longer than the longest period, so at least one glint must come, whatever period the
  // spikes have.
  Step(static_cast<int>(3.1 / engine::Time::kFixedStep));
  EXPECT_EQ(rest->restingCount(), 1u) << "now the first spikes rest";
  EXPECT_GE(farGlints, 1) << "a whole period has passed near the camera";
  EXPECT_LE(farGlints, 2);
}

// Writes down where a saw stands at every physics step, as the character's steps meet it.
class SawProbe : public engine::Component {
 public:
  // A reference and not a plain pointer, so recording stops when the saw is destroyed before the
  // probe.
  engine::Ref<SceneObject> saw;
  std::vector<Vector2> places;

 protected:
  void FixedUpdate() override {
    if (saw) places.push_back(saw->transform.position());
  }
};

// A saw travelling its path stands at the same place at each physics step whatever the frame
// rate: it moves on the steps, through its kinematic body.
TEST_F(HazardsTest, ATravellingSawMeetsEveryStepAtTheSamePlaceAtAnyFrameRate) {
  std::vector<std::vector<Vector2>> runs;
  // The run at 60 frames is the one the other two are compared with. At 30 frames a single frame
  // can hold several physics steps, and at 144 some frames can hold none.
  for (const int fps : {30, 60, 144}) {
    game::MapObject source;
    source.type = "Saw";
    source.shape = game::ObjectShape::Polyline;
    source.position = {2, 3};
    // Points are relative to the position, so the saw starts at (2, 3), turns at (8, 3) and ends
    // at (8, 5).
    source.points = {{0, 0}, {6, 0}, {6, 2}};
    auto& speed = source.properties.items.emplace_back();
    speed.name = "speed";
    speed.type = game::PropertyType::Float;
    speed.number = 3.3;
    SceneObject& saw = SceneObject::Create("Saw");
    saw.SetActive(false);
    game::ElementFactory::Standard().Build(saw, source);
    saw.SetActive(true);
    ASSERT_NE(saw.GetComponent<engine::Rigidbody2D>(), nullptr) << "moved through a body";
    auto& probe = SceneObject::Create("probe").AddComponent<SawProbe>();
    probe.saw = &saw;
    // A driver of its own for each rate, running the same engine with a frame length of 1 / fps.
    engine::HeadlessDriver frames(*engine, 1.0 / fps);
    while (probe.places.size() < 120) frames.Step();
    // The last frame may have added more than one step, so the list is cut to give the runs equal
    // length.
    probe.places.resize(120);
    runs.push_back(probe.places);
    // Probe and saw go before the next rate starts, so each run begins with a fresh saw at the
    // start of its path.
    SceneObject::DestroyImmediate(&probe.gameObject());
    SceneObject::DestroyImmediate(&saw);
  }
  // The first leg lies at height 3, so a height above 3.5 shows that the comparison also covers
  // the turn.
  EXPECT_GT(runs[1].back().y, 3.5f) << "the saw went round the corner of its path";
  for (std::size_t step = 0; step < runs[1].size(); ++step) {
    // Exact equality is intended: if the saw moved by frame time, the places would differ slightly
    // between rates, and a tolerance would hide that.
    ASSERT_EQ(runs[0][step].x, runs[1][step].x) << "step " << step << " at 30 frames a second";
    ASSERT_EQ(runs[0][step].y, runs[1][step].y) << "step " << step << " at 30 frames a second";
    ASSERT_EQ(runs[2][step].x, runs[1][step].x) << "step " << step << " at 144 frames a second";
    ASSERT_EQ(runs[2][step].y, runs[1][step].y) << "step " << step << " at 144 frames a second";
  }
}

}  // namespace

namespace {

// Saws find the path their map names among the level's paths, each its own, whichever order
// the map lists them in; a path the map lacks leaves the saw where it stands.
TEST_F(HazardsTest, SawsTravelThePathsTheirMapNames) {
  SceneObject& level = SceneObject::Create("Level");
  auto pathObject = [&](int id, Vector2 at, std::vector<Vector2> points, bool closed) {
    game::MapObject source;
    source.type = "SawPath";
    source.id = id;
    // The shape decides whether the path is closed: a polygon leads back to its start, a polyline
    // ends at its last point.
    source.shape = closed ? game::ObjectShape::Polygon : game::ObjectShape::Polyline;
    source.position = at;
    source.points = std::move(points);
    game::ElementFactory::Standard().Build(SceneObject::Create("SawPath", &level), source);
  };
  auto saw = [&](int path) -> game::SawMotion& {
    game::MapObject source;
    source.type = "Saw";
    source.size = {1, 1};
    auto& named = source.properties.items.emplace_back();
    named.name = "path";
    named.type = game::PropertyType::Object;
    // The property holds the id of another map object, not an index into the list of paths.
    named.integer = path;
    SceneObject& o = SceneObject::Create("Saw", &level);
    game::ElementFactory::Standard().Build(o, source);
    return *o.GetComponent<game::SawMotion>();
  };
  // This saw is built before the path it names and the one for path 7 after it, so the lookup
  // cannot happen while building. It is settled by the end of the first step.
  game::SawMotion& first = saw(9);
  pathObject(7, {1, 1}, {{0, 0}, {2, 0}}, false);
  pathObject(9, {10, 0}, {{0, 0}, {0, 3}, {1, 3}}, true);
  game::SawMotion& second = saw(7);
  game::SawMotion& lost = saw(12);
  Step(1);
  // The saw's points are the path's points moved by the path's position: (10, 0) + (0, 3) = (10,
  // 3).
  EXPECT_EQ(first.path, (std::vector<Vector2>{{10, 0}, {10, 3}, {11, 3}}));
  EXPECT_TRUE(first.closed);
  EXPECT_EQ(second.path, (std::vector<Vector2>{{1, 1}, {3, 1}}));
  EXPECT_FALSE(second.closed);
  // No path has the id 12, so the saw keeps an empty path and does not move.
  EXPECT_TRUE(lost.path.empty());
  SceneObject::DestroyImmediate(&level);
}

// A travelling saw from the map, under `level` when given (a saw without a level never rests).
SceneObject& TravellingSaw(std::vector<Vector2> points, SceneObject* level) {
  game::MapObject source;
  source.type = "Saw";
  source.shape = game::ObjectShape::Polyline;
  // No position is set on the source, so the points serve directly as level coordinates.
  source.points = std::move(points);
  auto& speed = source.properties.items.emplace_back();
  speed.name = "speed";
  speed.type = game::PropertyType::Float;
  speed.number = 2.7;
  SceneObject& saw = SceneObject::Create("Saw", level);
  // Off during the build, so the saw starts only when body, path and speed are in place.
  saw.SetActive(false);
  game::ElementFactory::Standard().Build(saw, source);
  saw.SetActive(true);
  return saw;
}

// Far from the camera a saw stops moving its body, and coming near it stands exactly where a saw
// that never rested stands, step for step; a saw whose path reaches the view from afar never
// rests.
TEST_F(HazardsTest, AFarSawRestsAndComesNearWhereItWouldBe) {
  SceneObject& level = SceneObject::Create("Level");
  SceneObject& eye = SceneObject::Create("Camera");
  eye.tag = "MainCamera";
  eye.AddComponent<engine::Camera>();
  const std::vector<Vector2> far = {{300, 2}, {306, 2}, {306, 5}};
  SceneObject& resting = TravellingSaw(far, &level);
  // The reference for the comparison: the same path and speed, but no level to put it to rest, so
  // it moves on every step.
  SceneObject& unrested = TravellingSaw(far, nullptr);
  // Starts 60 units away and travels to 0, where the camera is. Looking at its current place alone
  // would put it to rest by mistake; the whole path has to count.
  SceneObject& reaching = TravellingSaw({{60, 1}, {0, 1}}, &level);
  // One step runs before the places are noted, so whatever the saws do on starting is not taken
  // for travel.
  Step(1);
  const Vector2 restingFrom = resting.transform.position();
  const Vector2 reachingFrom = reaching.transform.position();
  Step(static_cast<int>(3 / engine::Time::kFixedStep));
  // Only the first saw rests: the second has no level, and the path of the third reaches the view.
  EXPECT_EQ(level.GetComponent<game::FarRest>()->restingCount(), 1u);
  EXPECT_EQ(Vector2(resting.transform.position()), restingFrom) << "no moves while far";
  EXPECT_NE(Vector2(reaching.transform.position()), reachingFrom) << "its path crosses the view";
  // After about three seconds of rest the saw must make up for the missed travel at once, since
  // the very first step below is already compared.
  eye.transform.SetPosition({300, 0, 0});
  for (int frame = 0; frame < 60; ++frame) {
    Step(1);
    // Exact again: the resumed place has to come from the same calculation as constant travel,
    // without any rounding of its own.
    ASSERT_EQ(Vector2(resting.transform.position()), Vector2(unrested.transform.position()))
        << "frame " << frame << " near the camera";
    ASSERT_EQ(resting.GetComponent<engine::Rigidbody2D>()->rotation(),
              unrested.GetComponent<engine::Rigidbody2D>()->rotation());
  }
  // This saw is not a child of the level, so destroying the level would leave it behind.
  SceneObject::DestroyImmediate(&unrested);
  SceneObject::DestroyImmediate(&level);
  SceneObject::DestroyImmediate(&eye);
}

// A drop that misses everything stops where it falls out of the level instead of falling for
// ever, and its stalactite's next drip lets it fall again from the tip.
TEST_F(HazardsTest, ADropOverAPitStopsBelowTheLevelAndFallsAgainAtTheNextDrip) {
  // No test bed is built here, so there is no ground under the stalactite and the drop has nothing
  // to land on.
  SceneObject& level = SceneObject::Create("Level");
  game::MapObject source;
  source.type = "Stalactite";
  source.size = {1, 1};
  SceneObject& o = SceneObject::Create("Stalagtide", &level);
  o.transform.SetPosition(Vector2{1, 2});  // a look that drips
  o.SetActive(false);
  game::ElementFactory::Standard().Build(o, source);
  o.SetActive(true);
  // The argument includes switched-off children, which is needed because the drop is off until the
  // first drip.
  auto* drop = o.GetComponentInChildren<game::DripSplash>(true);
  ASSERT_NE(drop, nullptr);
  engine::Ref<engine::Rigidbody2D> body = drop->rb;
  const auto stopped = [&] {
    // Both parts are needed: a drop that has not been released yet, or has switched itself off,
    // must not count as stopped.
    return drop->gameObject().activeSelf() && body->bodyType() == engine::RigidbodyType2D::Static;
  };
  // Twelve seconds cover the wait for the first drip, at most seven seconds plus the drip time,
  // and the fall.
  ASSERT_TRUE(StepUntil(stopped, static_cast<int>(12 / engine::Time::kFixedStep)));
  const float stoppedAt = drop->transform().position().y;
  EXPECT_LT(stoppedAt, game::DripSplash::kFallOutHeight);
  // The margin of one unit allows for the way covered in the step that crosses the limit.
  EXPECT_GT(stoppedAt, game::DripSplash::kFallOutHeight - 1) << "stopped as it fell out";
  // A second later the height is exactly the same, so the drop is truly held and not just slow.
  Step(static_cast<int>(1 / engine::Time::kFixedStep));
  EXPECT_EQ(drop->transform().position().y, stoppedAt);
  // The next drip makes the body dynamic again. Eight seconds cover a full wait between two drips.
  ASSERT_TRUE(StepUntil([&] { return body->bodyType() == engine::RigidbodyType2D::Dynamic; },
                        static_cast<int>(8 / engine::Time::kFixedStep)));
  // One step lets the drop's new position take effect. It is then near the tip at height 2, well
  // above 0.
  Step(1);
  EXPECT_GT(drop->transform().position().y, 0) << "falls again from the tip";
  SceneObject::DestroyImmediate(&level);
}

}  // namespace
