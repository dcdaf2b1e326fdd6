#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite_library.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class Camera;
class ImageEffect;
class Renderer;
class ScreenLayer;

struct RenderSystemOptions {
  // Size of the offscreen frame used when no window is attached.
  int offscreenWidth = 1280;
  int offscreenHeight = 720;
  // A headless run that only wants its last frame (a screenshot) skips drawing the others and
  // calls DrawNow at the end: drawing a busy level in software costs about as much as playing
  // it in real time.
  bool drawEveryFrame = true;
  // Whether the offscreen frame is made with the system, so that renderer() answers at once.
  // A run that opens a window, or draws only a last screenshot, leaves it to the first draw
  // that needs it: made at start it is a 1280 x 720 surface and a renderer that a window
  // replaces before anything is drawn.
  bool offscreenAtStart = true;
  // Pictures drawn to fetch the fewest texels or copied (RenderContext::texelBound); unset, the
  // renderer decides. Tests set it to see either way on the offscreen frame.
  std::optional<bool> texelBound = std::nullopt;
};

// Draws each frame: the main camera's background, the world renderers in sorting order, the
// camera's image effects, then the screen layers. Without a window it draws into an offscreen
// surface, so headless runs can read pixels and save screenshots.
class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(RenderSystemOptions options = {});
  ~RenderSystem() override;

  // Draws into the window from now on (its existing renderer, or a new one). The window module
  // calls AttachWindow after opening the window and DetachWindow before closing it.
  void AttachWindow(SDL_Window* window);
  void DetachWindow();
  bool hasWindow() const { return window != nullptr; }

  void Render() override;
  // Draws a frame now, whatever drawEveryFrame says.
  void DrawNow();

  SDL_Renderer* renderer() const { return sdlRenderer; }
  int pixelWidth() const { return width; }
  int pixelHeight() const { return height; }
  // Screen pixels per world unit through `camera` (the default view when null) in the frames the
  // current engine draws (720 pixels high without a render system): art rasterised at that scale
  // is copied, not scaled, on every frame.
  static float ShownPixelsPerUnit(const Camera* camera);
  SpriteLibrary& sprites() { return library; }

  // Writes the last drawn frame as PNG; false (and a logged error) when nothing was drawn or
  // the file cannot be written.
  bool SaveScreenshot(const std::string& path);
  // Writes the next frame as PNG once it is drawn, also in a headless run that skips frames.
  // The file does not exist until then: callers wait for it.
  void CaptureScreenshot(std::string path) { pendingScreenshot = std::move(path); }
  // The colour of one pixel of the last frame (x right, y down from the top-left); offscreen
  // frames only. For tests.
  bool ReadPixel(int x, int y, Color& color) const;

  // Screen layers draw in ascending LayerOrder, equal orders in the order they were added.
  void AddScreenLayer(ScreenLayer* layer);
  void RemoveScreenLayer(ScreenLayer* layer);

  // Sorting layers from back to front; "Default" is added at the front when missing.
  void SetSortingLayers(std::vector<std::string> names);
  int SortingLayerIndex(const std::string& name) const;

  Camera* MainCamera() const;
  // Called by cameras and renderers when they wake and when they are destroyed.
  void RegisterCamera(Camera* camera);
  void UnregisterCamera(Camera* camera);
  void RegisterRenderer(Renderer* renderer);
  void UnregisterRenderer(Renderer* renderer);

  std::size_t lastDrawCalls() const { return drawCalls; }
  std::size_t lastRendererCount() const { return drawnRenderers; }

 private:
  bool EnsureTarget();
  void CreateOffscreen();
  void DestroyOffscreen();
  void DrawWorld(Camera* camera);
  void ApplyEffects(const std::vector<ImageEffect*>& effects, SDL_Texture* sceneTarget);
  void DrawScreenLayers();
  SDL_Texture* SceneTarget();
  void SortRenderers();

  RenderSystemOptions options;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdlRenderer = nullptr;
  bool ownsRenderer = false;
  SDL_Surface* offscreen = nullptr;
  SDL_Texture* sceneTexture = nullptr;
  int sceneWidth = 0, sceneHeight = 0;
  int width = 0, height = 0;
  bool drewFrame = false;
  std::string pendingScreenshot;

  SpriteLibrary library;
  RenderContext context;
  std::vector<Camera*> cameras;
  std::vector<Renderer*> renderers;
  std::unordered_map<const Renderer*, std::size_t> rendererSlots;  // each one's index in renderers
  std::vector<Renderer*> drawOrder;
  std::vector<ScreenLayer*> screenLayers;
  std::vector<std::string> sortingLayers{"Default"};
  std::size_t drawCalls = 0;
  std::size_t drawnRenderers = 0;
};

}  // namespace engine
