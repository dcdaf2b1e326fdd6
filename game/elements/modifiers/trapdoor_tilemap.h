#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/tilemap/tilemap.h"
#include "game/player/player_hooks.h"

namespace game {

// Floor tiles that open under a tap and close again 0.19 s later. The lists and the flag are
// static: all trapdoors of a level open and close together. The jump controller opens them (a
// buffered tap while every ground contact is a trapdoor) and closes them on a respawn, through
// the same lists (PlayerHooks), which every enabled trapdoor installs.
class TrapdoorTilemap : public engine::Component {
 public:
  static constexpr float kOpenSeconds = 0.19f;  // game time from opening to closing

  // Shared by all trapdoors: the jump controller invokes them.
  static inline engine::Event<>& OnOpen = PlayerHooks::OnTrapdoorOpen;
  static inline engine::Event<>& OnClose = PlayerHooks::OnTrapdoorClose;
  // Scene-object names that count as trapdoor ground; every enabled trapdoor adds its own.
  static inline std::vector<std::string> name = {"Trapdoor"};

  static bool Opened() { return opened; }
  static bool IsName(std::string_view other);
  // Back to the state at start: closed, the name list ["Trapdoor"].
  static void ResetStaticsForTesting();

  engine::Ref<engine::Tilemap> tilemap;            // the tile grid that shows the trapdoor
  engine::Ref<engine::Collider2D> tilemapCollider;  // its collider, off while open
  int trapdoorOpen = 0;                             // tile id of an open trapdoor cell
  int trapdoorClosed = 0;                           // tile id of a closed trapdoor cell

  void Open();
  void Close();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void InstallHooks();

  static inline bool opened = false;
  engine::EventToken openToken = 0;
  engine::EventToken closeToken = 0;
};

}  // namespace game
