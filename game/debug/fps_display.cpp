/*
 * Measures a smoothed real frame time and shows it in the top-left corner. Awake makes the label,
 * Update feeds the average, and LateUpdate then sizes and writes the label from that frame's
 * average.
 */
#include "game/debug/fps_display.h"

#include <cstdio>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

std::string FpsDisplay::LabelText(float smoothedSeconds) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", smoothedSeconds * 1000.0,
                1.0 / smoothedSeconds);
  return buffer;
}

void FpsDisplay::Awake() {
  engine::SceneObject::DontDestroyOnLoad(&gameObject());
  engine::SceneObject& child = engine::SceneObject::Create("FpsLabel", &gameObject());
  auto& rect = child.AddComponent<engine::RectTransform>();
  // Anchors and pivot share the top-left corner, so the label grows right and down from it.
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
  auto& text = child.AddComponent<engine::Text>();
  text.alignment = engine::TextAnchor::UpperLeft;
  text.wrap = false;
  labelText = &text;
}

void FpsDisplay::Update() {
  // Moves a tenth of the way to the newest frame: from 0, two 16 ms frames give 1.6 ms, then 3.04
  // ms.
  deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
}

// Sized from the screen each frame, so a resized window or a toggled fullscreen keeps the label
// at the same share of the screen height.
void FpsDisplay::LateUpdate() {
  engine::Text* text = labelText.get();
  if (!text) return;
  auto* canvas = GetComponent<engine::Canvas>();
  const engine::Vector2 screen = canvas ? canvas->ScreenSize() : engine::Vector2{1280, 720};
  const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
  // Whole pixels, rounded down: a 1080-pixel screen gives 21.
  const int height = LabelHeight(static_cast<int>(screen.y));
  auto* rect = text->gameObject().GetComponent<engine::RectTransform>();
  // Dividing by the scale factor turns pixels into canvas units, so the size on screen stays the
  // same at any scale.
  rect->sizeDelta = {screen.x / scale, static_cast<float>(height) / scale};
  text->fontSize = static_cast<float>(height) / scale;
  text->color = color;
  text->text = LabelText(deltaTime);
}

}  // namespace game
