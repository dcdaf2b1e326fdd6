#include "game/level/far_rest.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "game/core/missing_piece.h"

namespace game {

FarRest& FarRest::Of(engine::SceneObject& level) {
  if (FarRest* rest = level.GetComponent<FarRest>()) return *rest;
  return level.AddComponent<FarRest>();
}

std::uint64_t FarRest::Key(int x, int y) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
         static_cast<std::uint32_t>(y);
}

int FarRest::CellOf(float v) {
  return static_cast<int>(std::floor(v / kCell));
}

void FarRest::Add(engine::Component& component, RestsWhenFar& part, engine::Vector2 at) {
  const int x = CellOf(at.x);
  const int y = CellOf(at.y);
  std::vector<Member>& members = cells[Key(x, y)];
  members.push_back({&component, &part});
  // A part added after the first placing rests at once when it is already far.
  if (placed && !awake.Holds(x, y)) {
    part.RestFar();
    ++resting;
  }
}

void FarRest::Set(std::vector<Member>& members, bool wake) {
  for (const Member& member : members) {
    if (!member.owner) continue;
    if (wake) {
      member.part->WakeNear();
      --resting;
    } else {
      member.part->RestFar();
      ++resting;
    }
  }
}

// In Update, after the steps and before the animators' LateUpdate: a part woken here shows its
// look in this frame.
void FarRest::Update() {
  // Found once: a search of the scenes each frame would cost what resting saves.
  if (!camera) camera = engine::Camera::main();
  // A run without drawing still has the camera the level follows with, and rests the same.
  if (!camera) {
    if (const engine::SceneObject* tagged = engine::SceneObject::FindWithTag("MainCamera")) {
      camera = tagged->GetComponent<engine::Camera>();
    }
  }
  if (!camera) {
    MissingPiece::Report("a camera for the level", "parts far away keep working as if seen");
    return;
  }
  const engine::Rect view = camera->viewRect();
  const CellRange now{CellOf(view.x - kMargin), CellOf(view.y - kMargin),
                      CellOf(view.x + view.width + kMargin),
                      CellOf(view.y + view.height + kMargin)};
  if (placed && now.x0 == awake.x0 && now.y0 == awake.y0 && now.x1 == awake.x1 &&
      now.y1 == awake.y1) {
    return;
  }
  const auto change = [&](std::uint64_t key, std::vector<Member>& members) {
    const int x = static_cast<std::int32_t>(key >> 32);
    const int y = static_cast<std::int32_t>(key & 0xffffffffu);
    const bool was = !placed || awake.Holds(x, y);
    const bool is = now.Holds(x, y);
    if (was != is) Set(members, is);
  };
  if (!placed) {
    for (auto& [key, members] : cells) change(key, members);
  } else {
    // Only the cells of the old and the new view can change.
    for (int x = std::min(awake.x0, now.x0); x <= std::max(awake.x1, now.x1); ++x) {
      for (int y = std::min(awake.y0, now.y0); y <= std::max(awake.y1, now.y1); ++y) {
        const auto found = cells.find(Key(x, y));
        if (found != cells.end()) change(found->first, found->second);
      }
    }
  }
  awake = now;
  placed = true;
}

}  // namespace game
