#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// An orthographic view of the world centred on its object's position (rotation is ignored).
// The render system draws through the main camera and tells it the size of the frame.
class Camera : public Component {
 public:
  // Half the visible height in world units; 7.2 unless the scene sets it.
  float orthographicSize = 7.2f;
  Color backgroundColor{0.42f, 0.66f, 0.86f, 1};

  // The camera tagged "MainCamera", else the first enabled camera; null when there is none.
  static Camera* main();

  int pixelWidth() const { return width; }
  int pixelHeight() const { return height; }
  float aspect() const { return height > 0 ? static_cast<float>(width) / height : 16.0f / 9.0f; }
  // Screen pixels per world unit.
  float pixelsPerUnit() const { return height / (2 * orthographicSize); }
  // Visible world rectangle.
  Rect viewRect() const;

  // Screen pixels have their origin at the bottom-left of the frame.
  Vector2 WorldToScreenPoint(Vector2 world) const;
  Vector2 ScreenToWorldPoint(Vector2 screen) const;
  // 0..1 across the frame, origin bottom-left.
  Vector2 WorldToViewportPoint(Vector2 world) const;
  Vector2 ViewportToWorldPoint(Vector2 viewport) const;

  // Set by the render system before each frame; 1280 x 720 until then.
  void SetPixelSize(int pixelWidth_, int pixelHeight_);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int width = 1280;
  int height = 720;
};

}  // namespace engine
