#pragma once

#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/player/player.h"
#include "tests/game/player/player_fixture.h"

namespace element_test {

// The movement test bed with the real character, plus helpers to place element areas on it.
class ElementTest : public player_test::PlayerTest {
 protected:
  // A static trigger box centred at `at`, named `name`, to carry an element component.
  engine::SceneObject& Area(const char* name, engine::Vector2 at, engine::Vector2 size) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.transform.SetPosition(at);
    auto& box = o.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return o;
  }

  // A stand-in character without controllers: a "Player" root with a Player component and a
  // body carrying one collider, solid or trigger, moved by hand.
  game::Player& FakeCharacter(engine::Vector2 at, bool triggerOnly) {
    engine::SceneObject& root = engine::SceneObject::Create("Player");
    root.transform.SetPosition(at);
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0);
    engine::SceneObject& part = engine::SceneObject::Create("Body", &root);
    auto& box = part.AddComponent<engine::BoxCollider2D>();
    box.SetSize({0.5f, 0.5f});
    box.SetIsTrigger(triggerOnly);
    auto& p = root.AddComponent<game::Player>();
    p.rigidbody = &body;
    return p;
  }
};

}  // namespace element_test
