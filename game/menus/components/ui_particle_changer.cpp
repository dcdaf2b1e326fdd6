/*
 * Feeds the factory's current configuration to the preview adder at start and again on each change
 * the factory reports, until destruction ends the subscription. The factory must exist before
 * Start runs, or no trail is passed on.
 */
#include "game/menus/components/ui_particle_changer.h"

#include "engine/core/debug.h"
#include "game/player/playerfactory.h"

namespace game {

void UIParticleChanger::Start() {
  factory = Playerfactory::instance;
  if (!factory) {
    engine::Debug::LogError("UIParticleChanger found no Playerfactory: build the factory first");
    return;
  }
  ShowCurrentTrail();
  token = factory->OnConfigurationChanged.Subscribe([this] { ShowCurrentTrail(); });
}

void UIParticleChanger::OnDestroy() {
  if (factory && token != 0) factory->OnConfigurationChanged.Unsubscribe(token);
  token = 0;
}

void UIParticleChanger::ShowCurrentTrail() {
  if (!uiParticleAdder || !factory) return;
  uiParticleAdder->particleSystem = factory->GetPlayerConfiguration().ParticleSystem;
  const int type = Playerfactory::GetParticleType();
  // A type without a picture leaves the adder's previous material in place.
  if (type >= 0 && type < static_cast<int>(materials.size())) {
    uiParticleAdder->standardMaterial = materials[type];
  }
  // Comes last, since the adder reads the template and the material during setup.
  uiParticleAdder->Setup();
}

}  // namespace game
