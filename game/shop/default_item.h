#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/player/player_part.h"

namespace game {

class Playerfactory;

// A shop entry for a part owned from the start; its button equips the part. The overlay marks
// the entry whose part is worn, and a skin entry shows only while its own base is worn.
class DefaultItem : public engine::Component {
 public:
  PlayerPart playerPart = PlayerPart::Base;
  // For a skin: the base it belongs to; -1 for every other kind.
  int SkinReferingToBase = -1;
  engine::Ref<engine::SceneObject> selectedOverlay;

  virtual void CheckOverlay();
  virtual int GetPartID() const { return 0; }
  void Equip();
  void CheckActive();

 protected:
  // The set-up before the first frame; subclasses run it first, then their own.
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<Playerfactory> factory;
  engine::EventToken overlayToken = 0, activeToken = 0;
};

}  // namespace game
