/*
 * Gives physics tests an engine with a physics system, short helpers for building boxes and
 * bodies, and a component that tallies contact callbacks. The logs of one test share the fixture's
 * map, and the test reads it back by key after running frames.
 */
#pragma once

#include <map>
#include <string>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/support/engine_fixture.h"

namespace physics_test {

// Counts contact callbacks per "receiver/other" name, e.g. "zone/enter:ball".
class ContactLog : public engine::Component {
 public:
  explicit ContactLog(std::map<std::string, int>& counts_) : counts(&counts_) {}
  // Holds the normal of the latest collision enter; triggers and exits leave it as it was.
  engine::Vector2 lastNormal;

 protected:
  void OnTriggerEnter2D(engine::Collider2D& other) override { Count("enter", other); }
  void OnTriggerExit2D(engine::Collider2D& other) override { Count("exit", other); }
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    lastNormal = c.normal();
    Count("hit", *c.collider);
  }
  void OnCollisionExit2D(const engine::Collision2D& c) override { Count("leave", *c.collider); }

 private:
  void Count(const char* what, engine::Collider2D& other) {
    // A key seen for the first time starts at zero. Objects with the same name share a key, so
    // tests need distinct names to tell them apart.
    ++(*counts)[name() + "/" + what + ":" + other.name()];
  }
  std::map<std::string, int>* counts;
};

class PhysicsTest : public testing_support::EngineTest {
 protected:
  PhysicsTest() { engine->AddSystem(std::make_unique<engine::PhysicsSystem>()); }
  // The contact logs write into `counts`, and tearing the engine down still sends exits: the
  // engine must go before the map does.
  ~PhysicsTest() override { engine.reset(); }

  // Adds a collider but no rigidbody; a test calls Body for what should move.
  engine::SceneObject& Box(const std::string& name, engine::Vector2 at, engine::Vector2 size,
                           bool trigger = false) {
    auto& o = engine::SceneObject::Create(name);
    o.transform.SetPosition(at);
    auto& box = o.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return o;
  }

  // A gravity scale of 0 keeps a body from falling out of the overlap a test has set up.
  engine::Rigidbody2D& Body(engine::SceneObject& o, float gravityScale = 1) {
    auto& rb = o.AddComponent<engine::Rigidbody2D>();
    rb.SetGravityScale(gravityScale);
    return rb;
  }

  int Count(const std::string& key) const {
    // Looks the key up without inserting it, so a callback that never came reads as 0.
    auto it = counts.find(key);
    return it == counts.end() ? 0 : it->second;
  }

  std::map<std::string, int> counts;
};

}  // namespace physics_test
