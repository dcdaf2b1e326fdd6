/*
 * Carries out a move requested on enabling: LateUpdate takes the request, works out the target
 * place and rebuilds the tail of the parent's child list by appending objects again in order.
 */
#include "game/menus/components/set_to_child_index.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"

namespace game {

namespace {

// The engine appends a re-parented object after its new siblings; that is the only way to
// reorder them.
void MoveToEnd(engine::SceneObject& object, engine::SceneObject& parent) {
  object.SetParent(nullptr, false);
  object.SetParent(&parent, false);
}

}  // namespace

void SetToChildIndex::LateUpdate() {
  if (!movePending) return;
  movePending = false;
  MoveToChildIndex();
}

void SetToChildIndex::MoveToChildIndex() {
  engine::SceneObject* parent = gameObject().parent();
  if (!parent) return;
  const int last = static_cast<int>(parent->childCount()) - 1;
  // An index past the end means the last place: with 4 children, 9 becomes 3.
  const int target = std::clamp(childIndexToSet, 0, last);
  if (gameObject().GetSiblingIndex() == target) return;
  std::vector<engine::SceneObject*> after;
  for (int i = 0, kept = 0; i <= last; ++i) {
    engine::SceneObject& sibling = parent->GetChild(i);
    if (&sibling == &gameObject()) continue;
    // `kept` counts siblings without this object: moving A to 2 in A B C D leaves only D to follow
    // it, giving B C A D.
    if (kept++ >= target) after.push_back(&sibling);
  }
  // The followers were collected beforehand because each move shifts the indices.
  MoveToEnd(gameObject(), *parent);
  for (engine::SceneObject* sibling : after) MoveToEnd(*sibling, *parent);
}

}  // namespace game
