#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// Small builders for the game's interface, in the canvas's 2560 x 1440 reference pixels. Art
// comes from assets/art/ui; a missing file leaves the plain colour, so a screen still reads.
namespace ui_kit {

// Anchors of a rectangle in its parent, as (x, y) fractions from the bottom left.
inline constexpr engine::Vector2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0},
    kLeft{0, 0.5f}, kRight{1, 0.5f}, kTopLeft{0, 1}, kTopRight{1, 1};

// The game's interface colours.
inline constexpr engine::Color kInk{0.17f, 0.13f, 0.2f, 1};
inline constexpr engine::Color kCream{1.0f, 0.97f, 0.9f, 1};
inline constexpr engine::Color kShade{0.06f, 0.05f, 0.1f, 0.55f};
inline constexpr engine::Color kAccent{0.98f, 0.72f, 0.27f, 1};

// A screen-filling canvas (with its raycaster) as a root object. The whole 2560 x 1440
// reference stays on screen at any window shape; the extra room of a taller or wider window
// lies around it.
engine::SceneObject& MakeCanvas(const std::string& name, int sortingOrder = 0);
// A child rectangle anchored at `anchor` (0..1 of the parent), offset by `position`.
engine::SceneObject& Rect(engine::SceneObject& parent, const std::string& name,
                          engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
// A rectangle that fills its parent.
engine::SceneObject& Fill(engine::SceneObject& parent, const std::string& name, float inset = 0);
engine::Image& Picture(engine::SceneObject& object, const std::string& uiArt,
                       engine::Color tint = engine::Color::white());
engine::Text& Label(engine::SceneObject& object, const std::string& text, float fontSize,
                    engine::Color color = kCream, bool bold = true);
// Where the parts of a pill button of `size` go, in its own units from its centre: the face art
// nearest its shape, the icon inside the round left end, the caption between the icon (or the
// left end) and the right end.
struct FaceLayout {
  const char* file = "button";
  float iconX = 0, iconSide = 0;
  float captionLeft = 0, captionRight = 0;

  static FaceLayout For(engine::Vector2 size, bool icon);
};

// The look of a pill button (background, optional icon and caption) without its behaviour, for
// buttons of other kinds.
engine::SceneObject& ButtonFace(engine::SceneObject& parent, const std::string& name,
                                engine::Vector2 anchor, engine::Vector2 position,
                                engine::Vector2 size, const std::string& icon,
                                const std::string& caption = "");
// A pill button with an optional icon (an assets/art/ui file name) and caption.
engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                           const std::string& icon, const std::string& caption = "");

// Shows the icon of a ButtonFace in the art's own colours instead of the ink silhouette: the
// menus' icons are too small and round to read as silhouettes.
void ShowIconInColour(engine::SceneObject& face);

// An assets/art/ui sprite by file name, or nullptr when the file is missing.
engine::SpritePtr UiArt(const std::string& file);
// A rounded panel that fills `object` (the plain cream colour until the art exists).
engine::Image& Panel(engine::SceneObject& object);
// A dimmed full-screen shade with a panel of `size` in the middle; returns the panel.
engine::SceneObject& Card(engine::SceneObject& parent, const std::string& name,
                          engine::Vector2 size);

}  // namespace ui_kit
}  // namespace game
