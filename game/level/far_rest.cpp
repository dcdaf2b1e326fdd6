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
  Add(component, part, engine::Rect{at.x, at.y, 0, 0});
}

void FarRest::Add(engine::Component& component, RestsWhenFar& part, const engine::Rect& area) {
  const std::size_t index = members.size();
  Member& member = members.emplace_back(Member{&component, &part, 0});
  for (int x = CellOf(area.x); x <= CellOf(area.x + area.width); ++x) {
    for (int y = CellOf(area.y); y <= CellOf(area.y + area.height); ++y) {
      cells[Key(x, y)].push_back(index);
      // Before the first placing every cell counts as near.
      if (!placed || awake.Holds(x, y)) ++member.nearCells;
    }
  }
  // A part added after the first placing rests at once when it is already far.
  if (member.nearCells == 0) {
    part.RestFar();
    ++resting;
  }
}

// A part wakes when the first of its cells comes near and rests when the last one goes far.
void FarRest::Set(const std::vector<std::size_t>& cell, bool near) {
  for (const std::size_t index : cell) {
    Member& member = members[index];
    member.nearCells += near ? 1 : -1;
    const bool changed = near ? member.nearCells == 1 : member.nearCells == 0;
    if (!changed || !member.owner) continue;
    if (near) {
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
  const auto change = [&](std::uint64_t key, const std::vector<std::size_t>& cell) {
    const int x = static_cast<std::int32_t>(key >> 32);
    const int y = static_cast<std::int32_t>(key & 0xffffffffu);
    const bool was = !placed || awake.Holds(x, y);
    const bool is = now.Holds(x, y);
    if (was != is) Set(cell, is);
  };
  if (!placed) {
    for (const auto& [key, cell] : cells) change(key, cell);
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
