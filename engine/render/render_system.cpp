/*
 * Takes one frame from choosing a target to presenting it. Each draw first settles the target, a
 * window's renderer or a software renderer over an offscreen surface, and both share
 * `sdlRenderer`, `width` and `height`. The world is then drawn through the batching context, image
 * effects go over it and screen layers come last. Cameras, renderers and layers are held as plain
 * pointers, so each must unregister before it dies. Textures depend on the renderer, so switching
 * targets detaches the sprite library and empties the interface cache before that renderer goes.
 */
#include "engine/render/render_system.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <utility>

#include "engine/core/debug.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_layer.h"
#include "engine/ui/ui_texture_cache.h"
#include "engine/window/window.h"

namespace engine {
namespace {

// Authored art is drawn for a screen this many pixels high.
constexpr float kReferenceHeight = 1440;

template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
  // Keeps the order of the rest, which decides between untagged cameras and between layers of
  // equal order. A value not in the list changes nothing.
  std::erase(list, value);
}

}  // namespace

RenderSystem::RenderSystem(RenderSystemOptions options_) : options(options_) {
  context.texelBound = options.texelBound;
  // Density is relative to the reference height: the default 720 rows give 720 / 1440 = 0.5.
  library.SetPixelDensity(options.offscreenHeight / kReferenceHeight);
  // Sprites loaded before the target exists get their textures when it is attached.
  width = options.offscreenWidth;
  height = options.offscreenHeight;
  if (options.offscreenAtStart) CreateOffscreen();
}

// The library lets go of its textures while the renderer still exists. Of the two teardown calls,
// the one whose target is absent returns at once.
RenderSystem::~RenderSystem() {
  library.DetachRenderer();
  DetachWindow();
  DestroyOffscreen();
}

void RenderSystem::AttachWindow(SDL_Window* window_) {
  if (window == window_) return;
  DetachWindow();
  DestroyOffscreen();
  if (!window_) return;
  SDL_Renderer* existing = SDL_GetRenderer(window_);
  sdlRenderer = existing ? existing : Window::CreateRenderer(window_);
  if (!sdlRenderer) {
    Debug::LogError(std::string("could not create a renderer for the window: ") + SDL_GetError());
    return;
  }
  // Set only once a renderer exists: after a failure `window` stays null, and EnsureTarget falls
  // back to an offscreen frame.
  window = window_;
  // A renderer found on the window belongs to whoever made it, so DetachWindow destroys only one
  // created here.
  ownsRenderer = !existing;
  SDL_GetRendererOutputSize(sdlRenderer, &width, &height);
  library.SetPixelDensity(height / kReferenceHeight);
  library.AttachRenderer(sdlRenderer);
}

void RenderSystem::DetachWindow() {
  if (!window) return;
  library.DetachRenderer();
  sceneTexture = nullptr;  // dies with the renderer
  // Interface textures belong to this renderer; a later renderer at the same address must not
  // find them.
  UiTextureCache::ReleaseAll();
  if (ownsRenderer) SDL_DestroyRenderer(sdlRenderer);
  sdlRenderer = nullptr;
  window = nullptr;
  ownsRenderer = false;
  // SaveScreenshot refuses to run until the next target has drawn a frame of its own.
  drewFrame = false;
}

void RenderSystem::CreateOffscreen() {
  // RGBA32 puts the bytes in memory as r, g, b, a on every platform, which ReadPixel relies on.
  offscreen = SDL_CreateRGBSurfaceWithFormat(0, options.offscreenWidth, options.offscreenHeight, 32,
                                             SDL_PIXELFORMAT_RGBA32);
  // This renderer draws straight into the surface's pixels, so DestroyOffscreen destroys it before
  // freeing the surface.
  sdlRenderer = offscreen ? SDL_CreateSoftwareRenderer(offscreen) : nullptr;
  if (!sdlRenderer) {
    Debug::LogError(std::string("could not create the offscreen renderer: ") + SDL_GetError());
    return;
  }
  width = options.offscreenWidth;
  height = options.offscreenHeight;
  library.AttachRenderer(sdlRenderer);
}

void RenderSystem::DestroyOffscreen() {
  if (!offscreen) return;
  library.DetachRenderer();
  UiTextureCache::ReleaseAll();
  if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
  sdlRenderer = nullptr;
  sceneTexture = nullptr;
  SDL_FreeSurface(offscreen);
  offscreen = nullptr;
  drewFrame = false;
}

float RenderSystem::ShownPixelsPerUnit(const Camera* camera) {
  const float halfHeight = camera ? camera->orthographicSize : 7.2f;
  auto* render = Engine::HasCurrent() ? Engine::Current().GetSystem<RenderSystem>() : nullptr;
  const int shownHeight = render && render->pixelHeight() > 0 ? render->pixelHeight() : 720;
  // The orthographic size is half the visible height, hence the doubling: 720 rows over 2 * 7.2
  // units give 50 pixels per unit.
  return shownHeight / (2 * halfHeight);
}

bool RenderSystem::EnsureTarget() {
  // The window module opens its window after the engine systems exist; follow it when it does.
  if (!window && Window::Handle()) AttachWindow(Window::Handle());
  if (!window && !offscreen) CreateOffscreen();
  if (window && sdlRenderer) {
    const int oldHeight = height;
    // The size is read again before each draw, so a resized window is followed without an event.
    // The density changes only with the height, and a height of 0 leaves it alone.
    SDL_GetRendererOutputSize(sdlRenderer, &width, &height);
    if (height != oldHeight && height > 0) library.SetPixelDensity(height / kReferenceHeight);
  }
  return sdlRenderer != nullptr;
}

void RenderSystem::Render() {
  if (options.drawEveryFrame || window || !pendingScreenshot.empty()) DrawNow();
}

void RenderSystem::DrawNow() {
  if (!EnsureTarget()) return;
  Camera* camera = MainCamera();
  std::vector<ImageEffect*> effects;
  if (camera) effects = camera->gameObject().GetComponents<ImageEffect>();
  // The detour through a texture is paid for only when an active effect reads the finished world
  // picture. Otherwise the world goes straight into the frame.
  const bool needsSource = std::any_of(effects.begin(), effects.end(), [](ImageEffect* e) {
    return e->isActiveAndEnabled() && !e->IsIdle() && e->NeedsSource();
  });
  // Null also when the texture could not be created: the world is then drawn directly and
  // ApplyEffects skips the effects that need a source.
  SDL_Texture* target = needsSource ? SceneTarget() : nullptr;
  SDL_SetRenderTarget(sdlRenderer, target);
  Engine::Current().BeginDraw();
  DrawWorld(camera);
  ApplyEffects(effects, target);
  if (target) {
    SDL_SetRenderTarget(sdlRenderer, nullptr);
    // Without blending the copy replaces the frame's pixels, whatever alpha the scene texture
    // holds.
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(sdlRenderer, target, nullptr, nullptr);
  }
  DrawScreenLayers();
  Engine::Current().EndDraw();
  if (!pendingScreenshot.empty()) {
    // Read before the window presents: the back buffer is undefined after a present.
    drewFrame = true;
    // The exchange empties the path, so one request saves one frame.
    SaveScreenshot(std::exchange(pendingScreenshot, {}));
  }
  if (offscreen) {
    // A surface has nothing to present to. The flush carries out any commands SDL still holds, so
    // ReadPixel sees the finished frame.
    SDL_RenderFlush(sdlRenderer);
  } else {
    SDL_RenderPresent(sdlRenderer);
  }
  drewFrame = true;
}

SDL_Texture* RenderSystem::SceneTarget() {
  // Reused until the frame size changes. After a failed creation the pointer is null, so the next
  // call tries again.
  if (sceneTexture && sceneWidth == width && sceneHeight == height) return sceneTexture;
  if (sceneTexture) SDL_DestroyTexture(sceneTexture);
  sceneTexture = SDL_CreateTexture(sdlRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                   width, height);
  sceneWidth = width;
  sceneHeight = height;
  return sceneTexture;
}

void RenderSystem::DrawWorld(Camera* camera) {
  const SDL_Color background = ToSdlColor(camera ? camera->backgroundColor : Color::black());
  drawnRenderers = 0;
  drawCalls = 0;
  SDL_SetRenderDrawBlendMode(sdlRenderer, SDL_BLENDMODE_NONE);
  context.Begin(sdlRenderer, width, height, camera, background);
  if (!camera) {
    // With no camera nothing else draws, so this flush is what clears the frame to black.
    context.Flush();
    return;
  }
  camera->SetPixelSize(width, height);
  SortRenderers();
  for (Renderer* r : drawOrder) r->Draw(context);
  // The effects and layers that follow use SDL directly, so the last batch must be out before
  // them. The call count is read afterwards to include it.
  context.Flush();
  drawnRenderers = drawOrder.size();
  drawCalls = context.drawCalls();
}

void RenderSystem::SortRenderers() {
  drawOrder.clear();
  for (Renderer* r : renderers) {
    if (r->isActiveAndEnabled()) drawOrder.push_back(r);
  }
  // Compared left to right: with layers {"Back", "Default"}, a renderer in "Back" at order 100 has
  // key (0, 100, n) and draws before one in "Default" at order 5, key (1, 5, m). Creation numbers
  // differ, so there are no ties for the unstable sort to shuffle.
  auto key = [this](const Renderer* r) {
    return std::make_tuple(SortingLayerIndex(r->sortingLayerName), r->sortingOrder,
                           r->creationOrder());
  };
  std::sort(drawOrder.begin(), drawOrder.end(),
            [&](const Renderer* a, const Renderer* b) { return key(a) < key(b); });
}

void RenderSystem::ApplyEffects(const std::vector<ImageEffect*>& effects,
                                SDL_Texture* sceneTarget) {
  for (ImageEffect* effect : effects) {
    if (!effect->isActiveAndEnabled() || effect->IsIdle()) continue;
    if (effect->NeedsSource() && !sceneTarget) continue;
    effect->Apply(sdlRenderer, sceneTarget, width, height);
  }
}

void RenderSystem::DrawScreenLayers() {
  std::stable_sort(screenLayers.begin(), screenLayers.end(), [](ScreenLayer* a, ScreenLayer* b) {
    return a->LayerOrder() < b->LayerOrder();
  });
  // Copy: a layer may add or remove layers while it draws.
  const std::vector<ScreenLayer*> layers = screenLayers;
  for (ScreenLayer* layer : layers) {
    // A layer removed by an earlier one may already be destroyed, so its pointer is looked up
    // before it is used. A layer added meanwhile waits for the next frame.
    if (std::find(screenLayers.begin(), screenLayers.end(), layer) == screenLayers.end()) continue;
    // Set again for each layer, since the one before may have left another mode.
    SDL_SetRenderDrawBlendMode(sdlRenderer, SDL_BLENDMODE_BLEND);
    layer->DrawScreen(sdlRenderer, width, height);
  }
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
  if (!drewFrame || !sdlRenderer) {
    Debug::LogError("no frame to save as " + path + ": nothing has been rendered yet");
    return false;
  }
  SDL_Surface* shot = offscreen;
  if (!offscreen) {
    // The window's back buffer still holds the frame until the next one is drawn.
    shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (shot)
      SDL_RenderReadPixels(sdlRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
  }
  const bool ok = shot && IMG_SavePNG(shot, path.c_str()) == 0;
  // Only the temporary copy is freed; the offscreen surface stays with the system.
  if (shot != offscreen) SDL_FreeSurface(shot);
  if (!ok) Debug::LogError("could not write the screenshot " + path + ": " + IMG_GetError());
  return ok;
}

bool RenderSystem::ReadPixel(int x, int y, Color& color) const {
  if (!offscreen || !drewFrame || x < 0 || y < 0 || x >= offscreen->w || y >= offscreen->h) {
    return false;
  }
  // Rows are stepped by pitch, since a row may be padded beyond its 4 bytes per pixel.
  const auto* row = static_cast<const Uint8*>(offscreen->pixels) + y * offscreen->pitch;
  const Uint8* p = row + x * 4;
  color = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  return true;
}

void RenderSystem::AddScreenLayer(ScreenLayer* layer) {
  if (layer && std::find(screenLayers.begin(), screenLayers.end(), layer) == screenLayers.end()) {
    screenLayers.push_back(layer);
  }
}

void RenderSystem::RemoveScreenLayer(ScreenLayer* layer) {
  EraseValue(screenLayers, layer);
}

void RenderSystem::SetSortingLayers(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) {
    // {"Back", "Front"} becomes {"Default", "Back", "Front"}. SortingLayerIndex relies on
    // "Default" being present for its fallback.
    names.insert(names.begin(), "Default");
  }
  sortingLayers = std::move(names);
}

int RenderSystem::SortingLayerIndex(const std::string& name) const {
  for (std::size_t i = 0; i < sortingLayers.size(); ++i) {
    if (sortingLayers[i] == name) return static_cast<int>(i);
  }
  // Unknown names fall back to the default layer.
  for (std::size_t i = 0; i < sortingLayers.size(); ++i) {
    if (sortingLayers[i] == "Default") return static_cast<int>(i);
  }
  return 0;
}

Camera* RenderSystem::MainCamera() const {
  Camera* first = nullptr;
  for (Camera* camera : cameras) {
    if (!camera->isActiveAndEnabled()) continue;
    // An enabled camera with the tag wins wherever it stands in the list; failing that, the
    // enabled one registered first is used, or null if there is none.
    if (camera->gameObject().tag == "MainCamera") return camera;
    if (!first) first = camera;
  }
  return first;
}

void RenderSystem::RegisterCamera(Camera* camera) {
  cameras.push_back(camera);
}
void RenderSystem::UnregisterCamera(Camera* camera) {
  EraseValue(cameras, camera);
}
void RenderSystem::RegisterRenderer(Renderer* r) {
  // The slot is the index the push below fills. A renderer already registered keeps its slot and
  // is not added twice.
  if (!rendererSlots.try_emplace(r, renderers.size()).second) return;
  renderers.push_back(r);
}
// The list's order does not matter (the draw order is sorted afresh each frame), so the last
// renderer takes the leaving one's place: a level of many thousand renderers is torn down in
// time proportional to their number.
void RenderSystem::UnregisterRenderer(Renderer* r) {
  const auto slot = rendererSlots.find(r);
  if (slot == rendererSlots.end()) return;
  Renderer* last = renderers.back();
  // Removing A from [A, B, C] moves C into slot 0 and leaves [C, B]. When the leaving renderer is
  // itself the last, it is written over itself and then popped.
  renderers[slot->second] = last;
  rendererSlots[last] = slot->second;
  renderers.pop_back();
  // Erased after the slot has been read for `last`; erasing sooner would invalidate the iterator.
  rendererSlots.erase(r);
  drawOrder.clear();  // rebuilt before it is drawn
}

}  // namespace engine
