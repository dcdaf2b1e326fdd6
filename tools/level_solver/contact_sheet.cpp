#include "tools/level_solver/contact_sheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/level/game_manager.h"
#include "game/level/ingame_canvas.h"
#include "game/level/level_map_loader.h"
#include "game/player/camera_follow.h"
#include "tools/level_solver/level_files.h"
#include "tools/level_solver/level_session.h"

namespace level_tools {
namespace {

constexpr int kColumns = 5;
constexpr int kThumbWidth = 384;
constexpr int kThumbHeight = 216;
constexpr int kLabelHeight = 28;
// Frames after the level is built, for its elements to settle where they start.
constexpr int kFramesAfterBuild = 5;
// A level not built after this many frames will not be: its cell shows as missing.
constexpr int kMostFramesToBuild = 60 * 10;
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Points the level's camera at the middle of the map, far enough out to show all of it; the
// camera stops following the character so the view stays put.
void FrameWholeLevel(const game::LevelMap& map) {
  engine::SceneObject* cameraObject = engine::SceneObject::FindWithTag("MainCamera");
  if (!cameraObject) return;
  if (auto* follow = cameraObject->GetComponent<game::CameraFollow>()) follow->SetEnabled(false);
  auto* camera = cameraObject->GetComponent<engine::Camera>();
  if (!camera) return;
  camera->orthographicSize = std::max(map.height / 2.0f, map.width / 2.0f * 9 / 16) + 0.5f;
  cameraObject->transform.SetPosition({map.width / 2.0f, map.height / 2.0f, -10});
}

// Hides what is laid over and behind the level: the interface (countdown, buttons, counters),
// and the sky and parallax layers, which are cut to the size of a playing view and would show
// as a picture in the middle of the whole map. The cell shows the level on its sky's colour.
void HideAllButTheLevel(LevelSession& session) {
  game::GameManager* manager = session.Manager();
  if (manager && manager->ingameCanvas) manager->ingameCanvas->gameObject().SetActive(false);
  for (const char* name : {"Sky", "Background"}) {
    if (engine::SceneObject* object = engine::SceneObject::Find(name)) object->SetActive(false);
  }
}

// One level's picture, or null when it could not be drawn. Only the one frame is drawn: the
// frames before it only build the level, which costs little without drawing.
SDL_Surface* DrawLevel(const ManifestLevel& level, const std::filesystem::path& scratch) {
  const game::LevelMapLoader loader(AssetsFolder());
  game::LevelMapLoadResult loaded = loader.Load(level.file);
  if (!loaded.ok()) return nullptr;
  LevelSession::Options options;
  options.level = level.key;
  options.withRender = true;
  options.drawEveryFrame = false;
  LevelSession session(options);
  for (int i = 0; i < kMostFramesToBuild && !session.Player(); ++i) session.Frames(1);
  if (!session.Player()) return nullptr;
  session.Frames(kFramesAfterBuild);
  HideAllButTheLevel(session);
  FrameWholeLevel(*loaded.map);
  session.Frames(1);  // the background follows the camera to its new place
  auto* render = session.Engine().GetSystem<engine::RenderSystem>();
  if (!render) return nullptr;
  render->DrawNow();
  const std::string shot = (scratch / (level.key + ".png")).string();
  if (!render->SaveScreenshot(shot)) return nullptr;
  return IMG_Load(shot.c_str());
}

void DrawLabel(SDL_Surface* sheet, TTF_Font* font, const std::string& text, int x, int y) {
  if (!font) return;
  SDL_Surface* label = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
  if (!label) return;
  SDL_Rect where{x + 6, y + (kLabelHeight - label->h) / 2, label->w, label->h};
  SDL_BlitSurface(label, nullptr, sheet, &where);
  SDL_FreeSurface(label);
}

void PlaceThumb(SDL_Surface* sheet, SDL_Surface* picture, int x, int y) {
  SDL_Rect where{x, y, kThumbWidth, kThumbHeight};
  if (!picture) {
    SDL_FillRect(sheet, &where, SDL_MapRGB(sheet->format, 120, 20, 20));
    return;
  }
  SDL_Surface* converted = SDL_ConvertSurface(picture, sheet->format, 0);
  if (converted) SDL_BlitScaled(converted, nullptr, sheet, &where);
  SDL_FreeSurface(converted);
}

}  // namespace

std::string WriteContactSheet(const std::string& pngPath) {
  std::string error;
  const std::vector<ManifestLevel> levels = ManifestLevels(error);
  if (levels.empty()) return error.empty() ? "the manifest lists no levels" : error;
  std::error_code ec;
  const auto scratch = std::filesystem::temp_directory_path() / "pt-contact-sheet";
  std::filesystem::create_directories(scratch, ec);
  const int rows = (int(levels.size()) + kColumns - 1) / kColumns;
  const int cellHeight = kThumbHeight + kLabelHeight;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kColumns * kThumbWidth, rows * cellHeight,
                                                      32, SDL_PIXELFORMAT_RGBA32);
  if (!sheet) return std::string("cannot make the sheet: ") + SDL_GetError();
  SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 24, 24, 28));
  if (TTF_WasInit() == 0) TTF_Init();
  TTF_Font* font = TTF_OpenFont(kFontPath, 18);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const int x = int(i % kColumns) * kThumbWidth, y = int(i / kColumns) * cellHeight;
    SDL_Surface* picture = DrawLevel(levels[i], scratch);
    PlaceThumb(sheet, picture, x, y);
    SDL_FreeSurface(picture);
    DrawLabel(sheet, font, levels[i].key + "  " + levels[i].file.filename().string(), x,
              y + kThumbHeight);
  }
  if (font) TTF_CloseFont(font);
  const bool saved = IMG_SavePNG(sheet, pngPath.c_str()) == 0;
  SDL_FreeSurface(sheet);
  std::filesystem::remove_all(scratch, ec);
  return saved ? std::string() : "cannot write " + pngPath + ": " + IMG_GetError();
}

}  // namespace level_tools
