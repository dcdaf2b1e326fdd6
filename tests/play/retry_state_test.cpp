#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <typeinfo>

#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tilemap/tilemap.h"
#include "game/elements/collectables/coin.h"
#include "game/elements/modifiers/trapdoor_tilemap.h"
#include "game/level/game_manager.h"
#include "game/level/play_mode_switch.h"
#include "game/player/player.h"
#include "tools/level_solver/level_session.h"

namespace {

using engine::SceneObject;

// What a run can leave behind in a level, written out so two levels compare as text: every
// object in tree order with its active flag and place, its components and whether each is
// enabled, the cells of its tilemap, the state of its body and colliders. The looks drawn at
// random (a spike's picture, a glint's period) are left out: every build draws them anew.
void Describe(const SceneObject& object, const std::string& path, std::string& out) {
  const engine::Vector3 p = object.transform.localPosition();
  char line[160];
  std::snprintf(line, sizeof line, "%s active=%d at=(%.4f,%.4f) rot=%.3f\n", path.c_str(),
                object.activeSelf(), p.x, p.y, object.transform.localRotation());
  out += line;
  for (const auto& component : object.Components()) {
    const engine::Component& kind = *component;
    out += "  " + std::string(typeid(kind).name()) +
           (component->enabled() ? "" : " (disabled)") + "\n";
    if (const auto* tilemap = dynamic_cast<const engine::Tilemap*>(component.get())) {
      long long sum = 0;
      tilemap->ForEachTile([&](int x, int y, int id) { sum += (x * 7919LL + y * 104729LL) * id; });
      out += "    tiles " + std::to_string(tilemap->tileCount()) + " " + std::to_string(sum) + "\n";
    }
    if (const auto* body = dynamic_cast<const engine::Rigidbody2D*>(component.get())) {
      const engine::Vector2 at = body->position();
      const engine::Vector2 v = body->velocity();
      std::snprintf(line, sizeof line, "    body %d at=(%.4f,%.4f) v=(%.4f,%.4f)\n",
                    static_cast<int>(body->bodyType()), at.x, at.y, v.x, v.y);
      out += line;
    }
    if (const auto* collider = dynamic_cast<const engine::Collider2D*>(component.get())) {
      out += "    fixtures " + std::to_string(collider->HasFixtures()) + "\n";
    }
    if (const auto* coin = dynamic_cast<const game::Coin*>(component.get())) {
      out += "    value " + std::to_string(coin->value) + "\n";
    }
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    const SceneObject& child = object.GetChild(i);
    Describe(child, path + "/" + child.name, out);
  }
}

std::string DescribeLevel(game::GameManager& manager) {
  std::string out;
  if (manager.gameObject().childCount() == 1)
    Describe(manager.gameObject().GetChild(0), "level", out);
  return out;
}

// The level built afresh, as its first build is: its template taken away first, so that the
// build has nothing to keep.
std::string FreshLevel(game::GameManager& manager, const engine::Template& level) {
  manager.InitLevel(engine::Template{});
  manager.InitLevel(level);
  return DescribeLevel(manager);
}

SceneObject* FindNamed(SceneObject& root, const std::string& name) {
  if (root.name == name) return &root;
  for (std::size_t i = 0; i < root.childCount(); ++i) {
    if (SceneObject* found = FindNamed(root.GetChild(i), name)) return found;
  }
  return nullptr;
}

// The largest level, with coins, saws, stalactites, a trapdoor and easy-only ground, played
// without a tap until the character is killed and the game retries by itself, and on; then what
// a run may change is changed by hand as well (a coin taken, the trapdoor open). A retry must
// then build the level as a first build does, while keeping the ground it did not need to build
// again.
TEST(RetryState, ALevelRetriedAfterARunIsTheLevelOfAFreshStart) {
  level_tools::LevelSession session({"W3R2L2", "easy", {}, false, {}});
  ASSERT_EQ(session.Error(), "");
  game::GameManager* manager = session.Manager();
  ASSERT_NE(manager, nullptr);
  session.Frames(30);
  const engine::Template level = manager->levelTemplate;
  ASSERT_TRUE(level);

  const std::string fresh = FreshLevel(*manager, level);
  ASSERT_NE(fresh.find("Trapdoor"), std::string::npos);

  manager->Reset.Invoke();
  session.Frames(60 * 4);
  ASSERT_NE(session.Player(), nullptr);
  session.Player()->Kill();
  session.Frames(60 * 4);
  ASSERT_EQ(manager->deaths, 1);
  SceneObject& played = manager->gameObject().GetChild(0);
  SceneObject* ground = FindNamed(played, "Ground");
  ASSERT_NE(ground, nullptr);
  if (SceneObject* coin = FindNamed(played, "Coin")) coin->SetActive(false);
  for (auto* trapdoor : played.GetComponentsInChildren<game::TrapdoorTilemap>()) trapdoor->Open();
  ASSERT_NE(DescribeLevel(*manager), fresh) << "the run should have changed the level";

  manager->InitLevel(manager->levelTemplate);
  EXPECT_EQ(DescribeLevel(*manager), fresh);
  EXPECT_EQ(FindNamed(manager->gameObject().GetChild(0), "Ground"), ground)
      << "a retry should keep the ground rather than build it again";
  manager->Reset.Invoke();
  session.Frames(60 * 4);  // the kept ground carries the next attempt
  EXPECT_EQ(manager->deaths, 1);
  const game::Player& player = *session.Player();
  EXPECT_FALSE(player.dead);
  EXPECT_GT(player.transform().position().x, player.spawnPosition.x + 2) << "ran on the ground";
  EXPECT_GT(player.transform().position().y, player.spawnPosition.y - 1) << "did not fall through";
}

// A mode change rebuilds the level for the other mode: every ground layer stands, and each
// mode's own layers show or hide as a first build in that mode has them.
TEST(RetryState, AModeChangeShowsOnlyTheNewModesLayers) {
  level_tools::LevelSession session({"W3R2L2", "hard", {}, false, {}});
  ASSERT_EQ(session.Error(), "");
  game::GameManager* manager = session.Manager();
  ASSERT_NE(manager, nullptr);
  session.Frames(30);
  const engine::Template level = manager->levelTemplate;
  const std::string hard = FreshLevel(*manager, level);

  game::PlayModeSwitch::playMode = game::PlayMode::easy;
  const std::string easy = FreshLevel(*manager, level);
  ASSERT_NE(easy, hard);

  SceneObject* easyGround = FindNamed(manager->gameObject().GetChild(0), "onlyEasyGround");
  ASSERT_NE(easyGround, nullptr);
  game::PlayModeSwitch::playMode = game::PlayMode::hard;
  manager->InitLevel(manager->levelTemplate);
  EXPECT_EQ(DescribeLevel(*manager), hard);
  game::PlayModeSwitch::playMode = game::PlayMode::easy;
  manager->InitLevel(manager->levelTemplate);
  EXPECT_EQ(DescribeLevel(*manager), easy);
  EXPECT_EQ(FindNamed(manager->gameObject().GetChild(0), "onlyEasyGround"), easyGround)
      << "a mode's own ground stands across mode changes too";
}

}  // namespace
