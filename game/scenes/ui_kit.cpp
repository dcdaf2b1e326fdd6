/*
 * Builds interface objects from plain sizes and art names: the builders add components to a scene
 * object and hand back the part the caller may still want to change. Rect and Fill place objects,
 * and Picture, Label and Panel dress them. MakeButton goes through ButtonFace, which takes the art
 * and the measurements from FaceLayout::For and then makes the icon and caption as children. Art
 * is looked up by UiSprite, whose null result makes button and panel backgrounds fall back to a
 * plain colour.
 */
#include "game/scenes/ui_kit.h"

#include <cmath>
#include <filesystem>

#include "engine/core/scene_object.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/asset_path.h"

namespace game::ui_kit {
namespace {

// Gives null for an empty name, a missing file or a path that cannot be checked, since the
// error_code overload of exists returns false instead of throwing.
engine::SpritePtr UiSprite(const std::string& file) {
  if (file.empty()) return nullptr;
  const std::string path = AssetPath::Of("art/ui/" + file + ".svg");
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return nullptr;
  return engine::SpriteLibrary::Current().Load(path);
}

// Button faces by shape: the file and its width over its height. The art is stretched to the
// button, so the face nearest the button's own ratio keeps the round ends round.
struct FaceArt {
  const char* file;
  float ratio;
};
constexpr FaceArt kFaces[] = {
    {"button", 256 / 96.0f}, {"button_long", 416 / 96.0f}, {"button_wide", 768 / 96.0f}};
// Each face's pill starts this share of the art's height in from the art's sides.
constexpr float kPillInset = 8 / 96.0f;

// Compares ratios by logarithm, so half as wide counts the same as twice as wide. A 600 x 100
// button has ratio 6: the plain difference would favour button_long (1.67 against 2), but the
// logarithms, about 0.33 and 0.29, pick button_wide. A height of zero counts as ratio 1, which
// gives button.
const FaceArt& FaceFor(engine::Vector2 size) {
  const float ratio = size.y > 0 ? size.x / size.y : 1;
  const FaceArt* best = &kFaces[0];
  for (const FaceArt& face : kFaces) {
    if (std::abs(std::log(face.ratio / ratio)) < std::abs(std::log(best->ratio / ratio)))
      best = &face;
  }
  return *best;
}

}  // namespace

// For 256 x 96 with an icon the face is button and the inset 8, so the pill runs from -120 to 120.
// The icon is 59.52 wide and centred at -76.8, and the caption runs from -35.52 to 91.2. Without
// an icon the caption starts at -91.2, which centres it on the button.
FaceLayout FaceLayout::For(engine::Vector2 size, bool icon) {
  const FaceArt& face = FaceFor(size);
  // Stretched to the button, the art's side inset scales with the button's width.
  const float inset = kPillInset * size.x / face.ratio;
  const float left = -size.x / 2 + inset, right = size.x / 2 - inset;
  FaceLayout layout;
  layout.file = face.file;
  layout.iconSide = size.y * 0.62f;
  layout.iconX = left + size.y * 0.45f;
  // The label keeps a gap from the icon and clear of the round end on the right.
  const float from =
      icon ? layout.iconX + layout.iconSide / 2 + size.y * 0.12f : left + size.y * 0.3f;
  layout.captionLeft = from;
  layout.captionRight = right - size.y * 0.3f;
  return layout;
}

engine::SceneObject& MakeCanvas(const std::string& name, int sortingOrder) {
  engine::SceneObject& root = engine::SceneObject::Create(name);
  root.AddComponent<engine::RectTransform>();
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = sortingOrder;
  // Nothing laid out on the 2560 x 1440 page is cut off on a window of another shape.
  canvas.scaleMode = engine::CanvasScaleMode::FitReference;
  root.AddComponent<engine::GraphicRaycaster>();
  return root;
}

engine::SceneObject& Rect(engine::SceneObject& parent, const std::string& name,
                          engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
  engine::SceneObject& object = engine::SceneObject::Create(name, &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetAnchors(anchor, size);
  rect.anchoredPosition = position;
  return object;
}

engine::SceneObject& Fill(engine::SceneObject& parent, const std::string& name, float inset) {
  engine::SceneObject& object = engine::SceneObject::Create(name, &parent);
  object.AddComponent<engine::RectTransform>().Stretch(inset);
  return object;
}

engine::Image& Picture(engine::SceneObject& object, const std::string& uiArt, engine::Color tint) {
  auto& image = object.AddComponent<engine::Image>();
  image.sprite = UiSprite(uiArt);
  image.color = tint;
  // Only real art keeps its proportions; without a sprite the tint fills the whole rectangle.
  image.preserveAspect = image.sprite != nullptr;
  return image;
}

engine::Text& Label(engine::SceneObject& object, const std::string& text, float fontSize,
                    engine::Color color, bool bold) {
  auto& label = object.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  label.fontStyle = bold ? engine::FontStyle::Bold : engine::FontStyle::Normal;
  // Text lets the pointer through, so a caption does not take the press from the button face
  // behind it.
  label.raycastTarget = false;
  return label;
}

engine::SceneObject& ButtonFace(engine::SceneObject& parent, const std::string& name,
                                engine::Vector2 anchor, engine::Vector2 position,
                                engine::Vector2 size, const std::string& icon,
                                const std::string& caption) {
  engine::SceneObject& object = Rect(parent, name, anchor, position, size);
  const bool withIcon = !icon.empty();
  const FaceLayout layout = FaceLayout::For(size, withIcon);
  auto& background = object.AddComponent<engine::Image>();
  background.sprite = UiSprite(layout.file);
  background.color = background.sprite ? engine::Color::white() : kAccent;
  if (withIcon) {
    // An icon without a caption sits in the middle; with one it moves to the round left end.
    const float x = caption.empty() ? 0 : layout.iconX;
    engine::SceneObject& glyph =
        Rect(object, "Icon", {0.5f, 0.5f}, {x, 0}, {layout.iconSide, layout.iconSide});
    Picture(glyph, icon, kInk).raycastTarget = false;
  }
  if (!caption.empty()) {
    engine::SceneObject& text =
        Rect(object, "Caption", {0.5f, 0.5f}, {(layout.captionLeft + layout.captionRight) / 2, 0},
             {layout.captionRight - layout.captionLeft, size.y});
    Label(text, caption, size.y * 0.42f, kInk);
  }
  return object;
}

engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                           const std::string& icon, const std::string& caption) {
  engine::SceneObject& object = ButtonFace(parent, name, anchor, position, size, icon, caption);
  auto& button = object.AddComponent<engine::Button>();
  // ButtonFace puts the background Image on the object itself and the icon's on a child, so this
  // finds the background.
  button.targetGraphic = object.GetComponent<engine::Image>();
  return button;
}

void ShowIconInColour(engine::SceneObject& face) {
  // Looks for the child name that ButtonFace gives the icon, so the two must change together; a
  // face without an icon is left as it is.
  if (engine::SceneObject* icon = face.FindChild("Icon")) {
    if (auto* image = icon->GetComponent<engine::Image>()) image->color = engine::Color::white();
  }
}

engine::SpritePtr UiArt(const std::string& file) {
  return UiSprite(file);
}

engine::Image& Panel(engine::SceneObject& object) {
  auto& image = object.AddComponent<engine::Image>();
  image.sprite = UiSprite("panel");
  image.color = image.sprite ? engine::Color::white() : kCream;
  return image;
}

engine::SceneObject& Card(engine::SceneObject& parent, const std::string& name,
                          engine::Vector2 size) {
  // The panel is a child of the shade, so hiding only the returned object would leave the dimming
  // on screen.
  engine::SceneObject& shade = Fill(parent, name);
  shade.AddComponent<engine::Image>().color = kShade;
  engine::SceneObject& card = Rect(shade, "Card", {0.5f, 0.5f}, {0, 0}, size);
  Panel(card);
  return card;
}

}  // namespace game::ui_kit
