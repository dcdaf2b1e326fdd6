/*
 * Checks that the element factory turns map objects into scene objects with the right components.
 * Build wraps the factory call in a template and instantiates it, so the components start the way
 * a spawned element does. Map properties are passed in through the source object.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "game/elements/collectables/coin.h"
#include "game/elements/collectables/sugar.h"
#include "game/elements/decor/character_sign_post.h"
#include "game/elements/decor/cow_weeb.h"
#include "game/elements/decor/random_sprite.h"
#include "game/elements/element_factory.h"
#include "game/level/level_map.h"
#include "game/player/tutorial_input_manipulation.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;

class BuildersTest : public testing_support::GameTest {
 protected:
  SceneObject& Build(const std::string& kind, game::MapObject source = {}) {
    // source is a copy, so overwriting its type and size leaves the caller's object as it was. The
    // template's lambda keeps a further copy of its own.
    source.type = kind;
    source.size = {2, 2};
    engine::Template t(kind, [source](SceneObject& root) {
      game::ElementFactory::Standard().Build(root, source);
    });
    return t.Instantiate();
  }
};

// Every kind builds and runs a few frames, art or no art.
TEST_F(BuildersTest, EachKindGetsItsComponents) {
  EXPECT_NE(Build("Coin").GetComponent<game::Coin>(), nullptr);
  EXPECT_NE(Build("Sugar").GetComponent<game::Sugar>(), nullptr);
  EXPECT_NE(Build("Cobweb").GetComponent<game::CowWeeb>(), nullptr);
  EXPECT_NE(Build("SignPost").GetComponent<game::CharacterSignPost>(), nullptr);
  EXPECT_NE(Build("Tutorial").GetComponent<game::TutorialInputManipulation>(), nullptr);
  game::MapObject decoration;
  auto& sprite = decoration.properties.items.emplace_back();
  sprite.name = "sprite";
  sprite.text = "decor/w1/grass_0";
  // The first item is filled in completely before this one is added, as growing the list may move
  // the earlier items.
  auto& random = decoration.properties.items.emplace_back();
  random.name = "randomSprite";
  random.type = game::PropertyType::Bool;
  random.flag = true;
  EXPECT_NE(Build("Decoration", decoration).GetComponent<game::RandomSprite>(), nullptr);
  // Everything built above is still in the scene, so these frames run all the kinds side by side.
  Frames(3);
}

TEST_F(BuildersTest, ACoinTakesItsValueFromTheMap) {
  game::MapObject source;
  auto& value = source.properties.items.emplace_back();
  value.name = "value";
  value.type = game::PropertyType::Int;
  // A coin's own draw gives 1, 2 or 5, so a 3 can only have come from the map.
  value.integer = 3;
  EXPECT_EQ(Build("Coin", source).GetComponent<game::Coin>()->value, 3);
}

}  // namespace
