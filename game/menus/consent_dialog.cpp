#include "game/menus/consent_dialog.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/menus/v_button.h"
#include "game/scenes/ui_kit.h"
#include "game/services/consent_panel.h"

namespace game {
namespace {

using namespace ui_kit;

// Where the two documents live; set per deployment.
constexpr const char* kTermsOfService = "https://pebbletreks.example.com/terms";
constexpr const char* kPrivacyPolicy = "https://pebbletreks.example.com/privacy";

void Build(engine::SceneObject& root) {
  engine::SceneObject& canvas = root;
  canvas.AddComponent<engine::RectTransform>();
  canvas.AddComponent<engine::Canvas>().sortingOrder = 100;
  canvas.AddComponent<engine::GraphicRaycaster>();
  auto& panel = root.AddComponent<GDPRPanel>();
  panel.UrlTermsOfService = kTermsOfService;
  panel.UrlPrivacyPolicy = kPrivacyPolicy;
  // Wide enough that the two link buttons keep inside the card's drawn frame, tall enough for a
  // line between the body and the link buttons that says when a document cannot be opened.
  engine::SceneObject& card = Card(canvas, "ConsentPanel", {1600, 1200});
  Label(Rect(card, "Title", {0.5f, 1}, {0, -110}, {1300, 140}), "Before you trek", 100, kInk);
  // Three lines at this size; the box ends well above the link buttons so they never touch.
  auto& body = Label(Rect(card, "Body", {0.5f, 1}, {0, -270}, {1260, 260}),
                     "Pebbletreks counts which levels are played and how long they take, to make "
                     "the levels better. Nothing is sent until you agree.",
                     54, kInk, false);
  body.wrap = true;
  // Between the body and the link buttons; empty until a document cannot be opened.
  panel.linkNotice =
      &Label(Rect(card, "LinkNotice", {0.5f, 1}, {0, -565}, {1300, 150}), "", 42, kInk, false);
  engine::Ref<GDPRPanel> self(panel);
  auto& terms = MakeButton(card, "TermsOfService", {0.5f, 0}, {-350, 330}, {640, 130}, "",
                           "Terms of service");
  terms.onClick.Subscribe([self] {
    if (self) self->ShowTermsOfService();
  });
  auto& privacy =
      MakeButton(card, "PrivacyPolicy", {0.5f, 0}, {350, 330}, {640, 130}, "", "Privacy policy");
  privacy.onClick.Subscribe([self] {
    if (self) self->ShowPrivacyPolicy();
  });
  auto& accept = MakeButton(card, "Accept", {0.5f, 0}, {0, 130}, {760, 150}, "icon_play", "Accept");
  ShowIconInColour(accept.gameObject());
  accept.onClick.Subscribe([self] {
    if (self) self->Accept();
  });
}

}  // namespace

engine::Template ConsentDialogTemplate() {
  return engine::Template("GDPRDialog", Build);
}

}  // namespace game
