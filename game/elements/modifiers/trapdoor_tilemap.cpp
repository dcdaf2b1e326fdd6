/*
 * Switches trapdoor cells between open and closed by swapping tile ids and toggling the collider.
 * Two shared events drive every enabled instance, and opening starts a timer that raises the
 * closing event.
 */
#include "game/elements/modifiers/trapdoor_tilemap.h"

#include <algorithm>

#include "game/core/helper.h"
#include "game/services/achievement.h"

namespace game {

bool TrapdoorTilemap::IsName(std::string_view other) {
  return std::find(name.begin(), name.end(), other) != name.end();
}

void TrapdoorTilemap::ResetStaticsForTesting() {
  opened = false;
  name = {"Trapdoor"};
}

void TrapdoorTilemap::InstallHooks() {
  PlayerHooks::trapdoorsOpened = [] { return Opened(); };
  PlayerHooks::isTrapdoorName = [](std::string_view other) { return IsName(other); };
}

void TrapdoorTilemap::OnEnable() {
  InstallHooks();
  // The list is static and outlives a disable, so the check keeps a re-enabled trapdoor from
  // adding its name twice.
  if (!IsName(gameObject().name)) name.push_back(gameObject().name);
  Close();
  openToken = OnOpen.Subscribe([this] { Open(); });
  closeToken = OnClose.Subscribe([this] { Close(); });
}

void TrapdoorTilemap::OnDisable() {
  OnOpen.Unsubscribe(openToken);
  OnClose.Unsubscribe(closeToken);
  openToken = closeToken = 0;
}

void TrapdoorTilemap::Close() {
  opened = false;
  if (tilemapCollider) tilemapCollider->SetEnabled(true);
  if (tilemap) tilemap->SwapTile(trapdoorOpen, trapdoorClosed);
}

void TrapdoorTilemap::Open() {
  opened = true;
  if (tilemapCollider) tilemapCollider->SetEnabled(false);
  if (tilemap) tilemap->SwapTile(trapdoorClosed, trapdoorOpen);
  if (Achievement::instance) Achievement::instance->Trigger_the_Trap.Trigger();
  // Each subscribed trapdoor starts its own timer, so with three of them OnClose is raised three
  // times; Close can be repeated.
  StartCoroutine(Helper::DoLaterOnSteps([] { OnClose.Invoke(); }, kOpenSeconds));
}

}  // namespace game
