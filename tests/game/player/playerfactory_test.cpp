/*
 * Follows a character's look from the save to the screen. A saved number picks an entry of the
 * factory's catalogue, BuildPlayer assembles a player from the chosen entries, and the sprite
 * swappers then replace the animator's reference frames with the look's frames of the same number.
 * Where names are enough, looks are made by hand; the catalogue tests read art files or small
 * folders they write themselves. The swinging tag and the menu image are checked apart from a
 * built character.
 */
#include "game/player/playerfactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/physics/physics_system.h"
#include "engine/render/sprite_library.h"
#include "game/core/asset_path.h"
#include "game/core/save.h"
#include "game/player/drag_tag.h"
#include "game/player/player.h"
#include "game/player/player_catalogue.h"
#include "game/player/player_templates.h"
#include "game/player/skin_swapper_base.h"
#include "game/player/sprite_swap.h"
#include "game/player/sprite_swapper.h"
#include "tests/support/game_fixture.h"

namespace {

using game::Playerfactory;
using game::PlayerPart;

engine::SpritePtr Named(const std::string& name) {
  auto s = std::make_shared<engine::Sprite>();
  s->name = name;
  return s;
}

// Frames are added in order, so index n holds the sprite ending in _n, which is the number
// SpriteSwapper looks up: Look("tag0").sprites[7] is tag0_7. The third member is the list of death
// pieces.
game::SpriteSet Look(const std::string& name) {
  game::SpriteSet set{name, {}, {Named(name + "-death")}};
  for (int n = 0; n < 14; ++n) set.sprites.push_back(Named(name + "_" + std::to_string(n)));
  return set;
}

// The factory starts with an empty catalogue; a test here that builds a player or reads a
// configuration calls FillSmallCatalogue first.
class PlayerfactoryTest : public testing_support::GameTest {
 protected:
  PlayerfactoryTest() {
    engine->AddSystem(std::make_unique<engine::PhysicsSystem>());
    factory = &engine::SceneObject::Create("Factory").AddComponent<Playerfactory>();
  }
  // A catalogue of four bases with two skins each, two tags and one trail, without art files.
  void FillSmallCatalogue() {
    const auto frames = game::PlayerCatalogue::ReferenceFrames();
    for (int b = 0; b < 4; ++b) {
      // Bases are pushed in the order of the enum's values, so a saved base number is also its
      // index here.
      const auto kind = static_cast<game::PlayerBaseKind>(b);
      factory->PlayerBases.push_back({game::PlayerTemplates::Make(kind, frames),
                                      {Look("base" + std::to_string(b) + "skin0"),
                                       Look("base" + std::to_string(b) + "skin1")}});
    }
    factory->PlayerTags = {Look("tag0"), Look("tag1")};
    factory->PlayerParticles = {game::PlayerTemplates::MakeTrail("trail0", {})};
  }
  Playerfactory* factory = nullptr;
};

TEST_F(PlayerfactoryTest, AFreshSaveBuildsPartZeroOfEveryKindNamedPlayer) {
  FillSmallCatalogue();
  game::Player* p = factory->BuildPlayer();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->gameObject().name, "Player");
  EXPECT_EQ(p->spriteSwapperSkin->ani.name, "base0skin0");
  EXPECT_EQ(p->spriteSwapperTag->ani.name, "tag0");
  EXPECT_EQ(p->dragTag->rb.get(), p->rigidbody.get());
  ASSERT_TRUE(p->walkParticles);
  EXPECT_EQ(p->walkParticles->rateOverTime, 0);
  EXPECT_EQ(factory->GetDeathParticle().front()->name, "base0skin0-death");
  Frames(20);
  // Which frame is showing depends on the animation, so the number is read off the body: with
  // base0skin0_7 there, the tag must show tag0_7.
  const auto body = game::SpriteSwapper::FrameNumber(p->spriteRenderer->sprite->name);
  ASSERT_TRUE(body);
  EXPECT_EQ(p->spriteRenderer->sprite->name, "base0skin0_" + std::to_string(*body));
  EXPECT_EQ(p->spriteSwapperTag->spriteRenderer->sprite->name, "tag0_" + std::to_string(*body))
      << "the tag shows the frame the body shows";
}

// Skins are saved under a key that includes the current base, so SetPlayerBase must come before
// SetPlayerSkin. Here base 2 stores skin 1 under Skin-2, while base 0 has no saved skin and still
// gives base0skin0.
TEST_F(PlayerfactoryTest, EveryBaseRemembersItsOwnSkin) {
  FillSmallCatalogue();
  int changes = 0;
  factory->OnConfigurationChanged.Subscribe([&] { ++changes; });
  factory->SetPlayerBase(2);
  factory->SetPlayerSkin(1);
  EXPECT_EQ(game::Save::GetInt("Base"), 2);
  EXPECT_EQ(game::Save::GetInt("Skin-2"), 1);
  EXPECT_EQ(changes, 2);
  factory->SetPlayerBase(0);
  EXPECT_EQ(factory->GetPlayerConfiguration().Skin.name, "base0skin0");
  factory->SetPlayerBase(3);
  EXPECT_EQ(Playerfactory::GetDatabaseName(PlayerPart::Skin), "Skin-3");
  EXPECT_EQ(Playerfactory::GetIndex(PlayerPart::Base), 3);
}

// An unknown part yields a default, an empty name or index 0, along with an error. A second
// factory only warns and leaves the first as the instance.
TEST_F(PlayerfactoryTest, UnknownKindsAndASecondFactoryLog) {
  EXPECT_EQ(Playerfactory::GetDatabaseName(static_cast<PlayerPart>(7)), "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No Database name found for part: 7"));
  EXPECT_EQ(Playerfactory::GetIndex(static_cast<PlayerPart>(7)), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Player Part index not found: 7"));
  engine::SceneObject::Create("Second").AddComponent<Playerfactory>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Playerfactory does already exist"));
  EXPECT_EQ(Playerfactory::instance.get(), factory);
}

TEST_F(PlayerfactoryTest, ASavedIndexPastTheCatalogueFallsBackToTheFirstEntry) {
  FillSmallCatalogue();
  game::Save::SetInt("Tag", 9);
  EXPECT_EQ(factory->GetPlayerConfiguration().Tag.name, "tag0");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Player catalogue has no tag 9: using the first one"));
}

// Only the digits at the very end count, so the 2 in run2 is ignored. A name without them gives
// nullopt, which stays distinct from frame 0.
TEST(SpriteSwapper, TheTrailingNumberPicksTheLooksFrame) {
  EXPECT_EQ(game::SpriteSwapper::FrameNumber("frame_12"), 12);
  EXPECT_EQ(game::SpriteSwapper::FrameNumber("run2_3"), 3);
  EXPECT_EQ(game::SpriteSwapper::FrameNumber("frame"), std::nullopt);
}

class SpriteSwapperTest : public testing_support::GameTest {};

TEST_F(SpriteSwapperTest, AReferenceFrameIsReplacedAfterTheAnimatorPickedIt) {
  auto& o = engine::SceneObject::Create("Sprite");
  auto& renderer = o.AddComponent<engine::SpriteRenderer>();
  auto& animator = o.AddComponent<engine::Animator>();
  const auto frames = game::PlayerCatalogue::ReferenceFrames();
  // Starting at frame 12 shows that the number in the sprite's name decides, not its place in the
  // clip, where it is 0.
  animator.AddState("land", engine::AnimationClip::FromSprites("land", {frames[12], frames[13]}));
  auto& swapper = o.AddComponent<game::SpriteSwapper>();
  swapper.spriteRenderer = renderer;
  swapper.ani = Look("skin");
  Frames(1);
  ASSERT_TRUE(renderer.sprite);
  EXPECT_EQ(renderer.sprite->name, "skin_12");
  swapper.ani.sprites[13] = nullptr;  // art not drawn yet: the reference frame stays
  // Put back by hand and swapped directly, so the animator cannot pick another frame in between.
  renderer.sprite = frames[13];
  swapper.Swap();
  EXPECT_EQ(renderer.sprite->name, "frame_13");
}

class DragTagTest : public testing_support::GameTest {
 protected:
  DragTagTest() {
    engine->AddSystem(std::make_unique<engine::PhysicsSystem>());
    auto& body = engine::SceneObject::Create("Body");
    rb = &body.AddComponent<engine::Rigidbody2D>();
    // Without gravity the velocity stays as the test sets it, and so does the angle the tag aims
    // for.
    rb->SetGravityScale(0);
    tag = &engine::SceneObject::Create("Tag").AddComponent<game::DragTag>();
    tag->rb = rb;
    tag->flutterTag = engine::SceneObject::Create("Flutter");
  }
  float Angle() const { return tag->flutterTag->transform.localRotation(); }
  engine::Rigidbody2D* rb = nullptr;
  game::DragTag* tag = nullptr;
};

TEST_F(DragTagTest, ATurnRestartsTheSwingFromTheSideTheTagLeanedTo) {
  // Equal parts right and down make a raw angle of -45 degrees.
  rb->SetVelocity({5, -5});
  Frames(30);
  EXPECT_NEAR(tag->lastRawAngle, -45, 0.1f);
  rb->SetVelocity({-5, 0});
  // A single swing step of a sixtieth of a second. Level movement to the left has a raw angle of
  // 0, not 180. A swing that merely went on from -45 towards 0 would end above -45, so the check
  // below needs the restart.
  tag->Swing(1.0f / 60);
  EXPECT_FLOAT_EQ(tag->lastRawAngle, 0);
  EXPECT_LT(Angle(), -45) << "restarted from -90, moving towards the level target";
}

TEST_F(DragTagTest, APausedGameHoldsTheTag) {
  rb->SetVelocity({5, 5});
  Frames(5);
  const float before = Angle();
  engine::Time::SetTimeScale(0);
  // This velocity would pull the tag from 45 towards -45 if time were running.
  rb->SetVelocity({5, -5});
  Frames(5);
  EXPECT_FLOAT_EQ(Angle(), before);
  // The time scale is static state, so it is put back for later tests.
  engine::Time::SetTimeScale(1);
}

class PlayerCatalogueTest : public testing_support::GameTest {};

TEST_F(PlayerCatalogueTest, MissingArtIsWarnedAboutAndStillBuildsFourBases) {
  auto& factory = engine::SceneObject::Create("Factory").AddComponent<Playerfactory>();
  game::PlayerCatalogue(folder.string() + "/no-art").Fill(factory);
  EXPECT_EQ(factory.PlayerBases.size(), 4u);
  EXPECT_TRUE(factory.PlayerBases[0].skins.empty());
  EXPECT_GT(log.CountLevel(engine::LogLevel::Warning), 0);
}

TEST_F(PlayerCatalogueTest, SkinListsAreReadAndNamesThatLeaveTheFolderAreRefused) {
  const auto base = folder / "art" / "runner";
  std::filesystem::create_directories(base / "blue");
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // read.
  std::ofstream(base / "skins.json") << R"(["blue", "../../etc", "red"])";
  const game::PlayerCatalogue catalogue((folder / "art").string());
  // The refused name leaves no gap, so red moves up to index 1.
  EXPECT_EQ(catalogue.ReadNames((base / "skins.json").string()),
            (std::vector<std::string>{"blue", "red"}));
  const game::SpriteSet blue = catalogue.LoadSkin("runner", "blue");
  // A missing picture still takes its slot as a null, so the frame numbers keep matching and
  // SpriteSwapper leaves the reference frame in place.
  EXPECT_EQ(blue.sprites.size(), 14u);
  EXPECT_EQ(blue.sprites[0], nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Player art missing: " + (base / "blue" / "frame_0.svg").string()));
}

// A start loads the worn skin's pictures only; the others wait until they are worn, and wearing
// one again reads nothing more.
TEST_F(PlayerCatalogueTest, OnlyTheWornSkinIsLoaded) {
  auto& factory = engine::SceneObject::Create("Factory").AddComponent<Playerfactory>();
  engine::SpriteLibrary& library = engine::SpriteLibrary::Current();
  game::PlayerCatalogue(game::AssetPath::Of("art/player")).Fill(factory);
  // Baseline after Fill, which has only listed the skins; the worn skin's pictures are read when
  // the configuration is asked for.
  const std::size_t filled = library.size();
  ASSERT_GT(factory.PlayerBases[0].skins.size(), 1u);
  for (const game::SpriteSet& skin : factory.PlayerBases[0].skins) {
    EXPECT_TRUE(skin.sprites.empty()) << skin.name;
  }
  const game::SpriteSet worn = factory.GetPlayerConfiguration().Skin;
  ASSERT_EQ(worn.sprites.size(), 14u);
  for (const auto& frame : worn.sprites) EXPECT_TRUE(frame);
  const std::size_t wearing = library.size();
  EXPECT_LE(wearing - filled, 14u + 4u) << "one skin's frames and death pieces";
  // The sprites are shared pointers, so equality means the very same objects and not pictures
  // loaded again.
  EXPECT_EQ(factory.GetPlayerConfiguration().Skin.sprites, worn.sprites);
  EXPECT_EQ(library.size(), wearing);
  factory.SetPlayerSkin(1);
  const game::SpriteSet other = factory.GetPlayerConfiguration().Skin;
  ASSERT_EQ(other.sprites.size(), 14u);
  EXPECT_NE(other.sprites, worn.sprites);
}

// A null in a skin list keeps its place free: the skins after it keep their numbers, and a save
// that points at the free place gets the first skin with a warning.
TEST_F(PlayerCatalogueTest, AFreePlaceInASkinListKeepsTheNumbersAfterIt) {
  const auto base = folder / "art" / "runner";
  std::filesystem::create_directories(base);
  std::ofstream(base / "skins.json") << R"(["blue", null, "red"])";
  auto& factory = engine::SceneObject::Create("Factory").AddComponent<Playerfactory>();
  game::PlayerCatalogue((folder / "art").string()).Fill(factory);
  ASSERT_EQ(factory.PlayerBases[0].skins.size(), 3u);
  EXPECT_EQ(factory.PlayerBases[0].skins[2].name, "red");
  factory.SetPlayerSkin(2);
  EXPECT_EQ(factory.GetPlayerConfiguration().Skin.name, "red");
  log.Clear();
  factory.SetPlayerSkin(1);
  EXPECT_EQ(factory.GetPlayerConfiguration().Skin.name, "blue");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Player catalogue has no skin 1: using the first one"));
}

TEST_F(PlayerfactoryTest, TheMenuImageFollowsEveryChangeOfBase) {
  auto& o = engine::SceneObject::Create("Preview");
  auto& image = o.AddComponent<engine::Image>();
  auto& swapper = o.AddComponent<game::SkinSwapperBase>();
  swapper.image = image;
  swapper.sprites = {Named("runner"), Named("dasher"), Named("icer"), Named("slider")};
  Frames(1);
  EXPECT_EQ(image.sprite->name, "runner");
  // The image is checked without running another frame, so the change has to arrive during the
  // setter call itself.
  factory->SetPlayerBase(3);
  EXPECT_EQ(image.sprite->name, "slider");
  engine::SceneObject::Destroy(&o);
  Frames(1);
  factory->SetPlayerBase(1);  // a destroyed preview is no longer called
}

TEST_F(PlayerfactoryTest, ASpriteSwapPicksOneOfItsSpritesAtAWholeDegreeTurn) {
  auto& o = engine::SceneObject::Create("Swap");
  auto& image = o.AddComponent<engine::Image>();
  auto& swap = o.AddComponent<game::SpriteSwap>();
  swap.image = image;
  swap.sprites = {Named("a"), Named("b")};
  // Choice and turn may differ between calls, so the loop checks limits instead of exact values.
  // Equality with floor means a whole degree, and 359 is the highest since 360 would repeat 0.
  for (int i = 0; i < 20; ++i) {
    swap.SwapSprite();
    const float turn = o.transform.localRotation();
    EXPECT_TRUE(image.sprite->name == "a" || image.sprite->name == "b");
    EXPECT_EQ(turn, std::floor(turn));
    EXPECT_GE(turn, 0);
    EXPECT_LE(turn, 359);
  }
}

}  // namespace
