#include "game/services/analytics_data.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/core/static_instance.h"

namespace game {

std::string AnalyticsData::scene() const {
  const engine::Scene* active = engine::SceneManager::GetActiveScene();
  return active ? active->name : std::string();
}

void AnalyticsData::OnEnable() {
  TryTakeInstance(instance, *this);
}

void AnalyticsData::Update() {
  const float frame = engine::Time::unscaledDeltaTime();
  // A frame that took no time measures nothing.
  if (frame <= 0) return;
  // The first measured frame seeds the average; smoothing up from 0 would report ten times the
  // real rate for the first half second.
  deltaTime = fps < 0 ? frame : deltaTime + (frame - deltaTime) * 0.1f;
  fps = static_cast<int>(1 / deltaTime);
}

void AnalyticsData::AppendTo(platform::AnalyticsParameters& parameters) {
  const AnalyticsData* data = instance.get();
  if (!data || data->fps < 0) return;
  parameters.emplace_back("fps", data->fps);
  parameters.emplace_back("scene", data->scene());
}

}  // namespace game
