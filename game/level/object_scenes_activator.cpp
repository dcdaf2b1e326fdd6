/*
 * Checks the active scene's build index against a list, on enable and on each active-scene change,
 * and switches its own object to match.
 */
#include "game/level/object_scenes_activator.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"

namespace game {

void ObjectScenesActivator::OnEnable() {
  Check(engine::SceneManager::GetActiveScene());
  // Reactivating the object runs OnEnable again; the token keeps it to one subscription.
  if (token != 0) return;
  engine::Ref<ObjectScenesActivator> self(this);
  token = engine::SceneManager::activeSceneChanged().Subscribe(
      [self](engine::Scene*, engine::Scene* active) {
        if (self) self->Check(active);
      });
}

void ObjectScenesActivator::OnDestroy() {
  // Not done on disable, since an inactive object must still hear the change that turns it back
  // on.
  engine::SceneManager::activeSceneChanged().Unsubscribe(token);
}

void ObjectScenesActivator::Check(engine::Scene* active) {
  const bool wanted = active && std::find(sceneIndexes.begin(), sceneIndexes.end(),
                                          active->buildIndex) != sceneIndexes.end();
  if (gameObject().activeInHierarchy() != wanted) gameObject().SetActive(wanted);
}

}  // namespace game
