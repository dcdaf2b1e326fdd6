/*
 * Shows the picture of the chosen base, once at the start and again whenever the factory reports a
 * change.
 */
#include "game/player/skin_swapper_base.h"

#include "game/player/playerfactory.h"

namespace game {

void SkinSwapperBase::Start() {
  if (Playerfactory* factory = Playerfactory::instance.get()) {
    // The callback checks this reference, so an event arriving after the component is gone does
    // nothing.
    engine::Ref<SkinSwapperBase> self(this);
    subscription = factory->OnConfigurationChanged.Subscribe([self] {
      if (self) self->SetSprite();
    });
  }
  SetSprite();
}

void SkinSwapperBase::OnDestroy() {
  Playerfactory* factory = Playerfactory::instance.get();
  if (factory && subscription != 0) factory->OnConfigurationChanged.Unsubscribe(subscription);
}

void SkinSwapperBase::SetSprite() {
  const int base = Playerfactory::GetBaseType();
  // A base without a picture leaves the previous one showing.
  if (!image || base < 0 || base >= static_cast<int>(sprites.size())) return;
  image->sprite = sprites[static_cast<std::size_t>(base)];
}

}  // namespace game
