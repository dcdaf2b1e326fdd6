#include "game/services/consent_panel.h"

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "game/services/link_opener.h"

namespace game {

void GDPRPanel::Accept() {
  // Answered: what waited for it goes on in this frame, not when the dialog is gone.
  shown.Reset();
  if (onAccept) onAccept();
  engine::SceneObject::Destroy(&gameObject());
}

void GDPRPanel::ShowTermsOfService() {
  Show(UrlTermsOfService);
}

void GDPRPanel::ShowPrivacyPolicy() {
  Show(UrlPrivacyPolicy);
}

void GDPRPanel::Show(const std::string& url) {
  const bool opened = UrlOpener::Open(url);
  if (linkNotice) linkNotice->text = opened ? "" : UrlOpener::FailureText(url);
}

}  // namespace game
