/*
 * Swaps the previewed particle instance: drops the old one, instantiates the template below this
 * object, gives its root a rectangle and a renderer, then hands the particle system to that
 * renderer.
 */
#include "game/menus/components/ui_particle_adder.h"

#include "engine/core/scene_object.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/components/ui_particle_renderer.h"

namespace game {

void UIParticleAdder::Setup() {
  // Done before the template check, so setting up with an empty template clears the preview.
  if (g) engine::SceneObject::Destroy(g.get());
  g = nullptr;
  if (!particleSystem) return;
  engine::SceneObject& instance = particleSystem.Instantiate(&gameObject());
  g = &instance;
  auto* system = instance.GetComponentInChildren<engine::ParticleSystem>(true);
  // The emitter's offset inside the template; the interface places the preview by it instead.
  const float shapeX = system ? system->transform().localPosition().x : 0;
  auto* rect = instance.GetComponent<engine::RectTransform>();
  if (!rect) rect = &instance.AddComponent<engine::RectTransform>();
  auto& renderer = instance.AddComponent<UIParticleRenderer>();
  renderer.material = standardMaterial;
  renderer.Show(system);
  instance.transform.SetLocalScale({100, 100, 100});
  // The factor matches the scale of 100 above: an emitter offset of 0.5 gives x = 100, no offset
  // gives 150.
  rect->anchoredPosition = {-100 * shapeX + 150, 0};
}

}  // namespace game
