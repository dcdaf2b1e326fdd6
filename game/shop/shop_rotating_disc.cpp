/*
 * Turns a tap on the disc into a selected sector and a target rotation. OnPointerClick converts
 * pixels to disc units, TapAt rejects taps outside and finds the sector, and SetToArea sets the
 * target and fires AreaChanged. Update then moves the rotation there frame by frame and places the
 * icons to match.
 */
#include "game/shop/shop_rotating_disc.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/vibration_controller.h"

namespace game {
namespace {

constexpr float kPi = 3.14159265358979f;

// Brings an angle into 0 up to 360. fmod keeps the sign, so -90 needs the added turn to become
// 270.
float Wrap360(float degrees) {
  return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
}

}  // namespace

// Angle 0 with 5 sectors: 180 / 72 is 2.5, cut to 2, plus 1 gives sector 3.
int DiscArea(float angle, float areas) {
  return static_cast<int>(Wrap360(angle + 180 + 720) / (360 / areas)) + 1;
}

int DiscTapArea(engine::Vector2 offset, float rotation, float areas) {
  // Counterclockwise from straight down.
  const float angle = std::atan2(offset.x, -offset.y) * 180 / kPi;
  float a = rotation - angle;
  // With an even count, angle 0 would fall on a border. Half a sector moves it to a middle: for 4
  // sectors, 225 / 90 is 2.5, sector 3.
  if (static_cast<int>(areas) % 2 == 0) a += 180 / areas;
  return DiscArea(a, areas);
}

void ShopRotatingDisc::SetToArea(int area) {
  if (VibrationController::instance) VibrationController::instance->Button();
  // With 5 sectors, sector 3 gives 5 * 72 = 360, wrapped to 0, and sector 2 gives 288. Choosing
  // the current sector again still sets the target and only skips the event.
  rotateTo = Wrap360(static_cast<float>(area + 2) * 360 / AreasCount);
  if (area == CurrentArea) return;
  CurrentArea = area;
  AreaChanged.Invoke();
}

void ShopRotatingDisc::OnPointerClick(engine::PointerEventData& eventData) {
  if (!myTransform) return;
  const engine::Rect screen = myTransform->ScreenRect();
  const engine::Vector2 centre{screen.x + screen.width / 2, screen.y + screen.height / 2};
  const engine::Vector2 unit = myTransform->PixelsPerUnit();
  TapAt({(eventData.position.x - centre.x) / unit.x, (eventData.position.y - centre.y) / unit.y});
}

void ShopRotatingDisc::TapAt(engine::Vector2 offset) {
  const float width = myTransform ? myTransform->Size().x : 0;
  // Compares squares, with half the width as the radius. Without a transform the width is 0 and
  // every tap counts as outside.
  if (offset.x * offset.x + offset.y * offset.y >= width * width / 4) {
    engine::Debug::Log("outside");
    return;
  }
  if (gearSound) {
    gearSound->Stop();
    gearSound->Play();
  }
  // Set before SetToArea, so that AreaChanged's listeners already see the side of this tap.
  direction = offset.x <= 0;
  SetToArea(DiscTapArea(offset, rotation, AreasCount));
}

void ShopRotatingDisc::Update() {
  float towards = Wrap360(rotateTo - rotation);
  if (towards > 180) towards -= 360;  // the short way round
  const float step = rotateSpeed * engine::Time::deltaTime();
  rotation = Wrap360(rotation + std::clamp(towards, -step, step));
  PlaceIcons();
}

void ShopRotatingDisc::PlaceIcons() {
  for (std::size_t i = 0; i < sectorIcons.size(); ++i) {
    if (!sectorIcons[i]) continue;
    // Sector k's middle lies this far counterclockwise from straight down.
    const float half = static_cast<int>(AreasCount) % 2 == 0 ? 180 / AreasCount : 0;
    // Must agree with DiscTapArea: index 2 of 5 at rotation 0 gives 180 - 2.5 * 72 = 0, straight
    // down, where a tap selects sector 3.
    const float theta =
        (rotation + half + 180 - (static_cast<float>(i) + 0.5f) * 360 / AreasCount) * kPi / 180;
    sectorIcons[i]->anchoredPosition = {iconRadius * std::sin(theta),
                                        -iconRadius * std::cos(theta)};
  }
}

}  // namespace game
