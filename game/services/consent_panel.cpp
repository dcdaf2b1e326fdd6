#include "game/services/consent_panel.h"

#include "engine/core/scene_object.h"
#include "game/services/link_opener.h"

namespace game {

void GDPRPanel::Accept() {
  // Answered: what waited for it goes on in this frame, not when the dialog is gone.
  shown.Reset();
  if (onAccept) onAccept();
  engine::SceneObject::Destroy(&gameObject());
}

void GDPRPanel::ShowTermsOfService() {
  UrlOpener::Open(UrlTermsOfService);
}

void GDPRPanel::ShowPrivacyPolicy() {
  UrlOpener::Open(UrlPrivacyPolicy);
}

}  // namespace game
