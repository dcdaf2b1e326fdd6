#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"

namespace engine {
class AudioSource;
class RectTransform;
}  // namespace engine

namespace game {

// The sector (from 1) of `areas` equal sectors that a disc angle in degrees falls in.
int DiscArea(float angle, float areas);
// The sector a tap at `offset` from the disc's centre selects while the disc stands turned by
// `rotation` degrees: straight below the centre at rest is the middle sector, 3 of 5.
int DiscTapArea(engine::Vector2 offset, float rotation, float areas);

// The shop's rotating disc, whose sectors are the shop's categories. A tap on a sector turns
// it to the bottom, where the selected sector sits, and tells the category panels.
class ShopRotatingDisc : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::RectTransform> myTransform;
  // Degrees per second toward the target rotation; 3 unless the scene sets it.
  float rotateSpeed = 3;
  engine::Ref<engine::AudioSource> gearSound;
  float AreasCount = 5;
  // The sector now selected, counted from 1.
  int CurrentArea = 2;
  // True when the last tap was left of the disc's centre or on it: the disc turned "up".
  bool direction = true;
  // Fired after CurrentArea changed.
  engine::Event<> AreaChanged;
  // Degrees about z that the disc eases toward.
  float rotateTo = 0;
  // The sectors' pictures, one per sector from 1: kept upright at their place on the turning
  // disc, at `iconRadius` units from its centre.
  std::vector<engine::Ref<engine::RectTransform>> sectorIcons;
  float iconRadius = 0;

  void SetToArea(int area);
  int GetArea(float angle) const { return DiscArea(angle, AreasCount); }
  // The disc's rotation now, degrees about z.
  float Rotation() const { return rotation; }
  // A tap at a point given in the disc's own units from its centre.
  void TapAt(engine::Vector2 offset);
  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void Update() override;

 private:
  void PlaceIcons();
  float rotation = 0;
};

}  // namespace game
