#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace game {

// The consent dialog of the first start. The launch sets `onAccept`; accepting runs it and
// closes the dialog for good.
class GDPRPanel : public engine::Component {
 public:
  std::function<void()> onAccept;
  std::string UrlTermsOfService;
  std::string UrlPrivacyPolicy;
  // Where the dialog says that a document could not be opened, and where to find it; may be
  // empty.
  engine::Ref<engine::Text> linkNotice;

  void Accept();
  void ShowTermsOfService();
  void ShowPrivacyPolicy();

  // Whether a consent dialog is up and unanswered: a level waits behind it rather than
  // playing unseen.
  static bool Waiting() { return static_cast<bool>(shown); }
  static void ResetStaticsForTesting() { shown.Reset(); }

 protected:
  void Awake() override { shown = *this; }

 private:
  // Reads empty once the dialog is gone.
  static inline engine::Ref<GDPRPanel> shown;

  void Show(const std::string& url);
};

}  // namespace game
