#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"

namespace game {

// The consent dialog of the first start. The launch sets `onAccept`; accepting runs it and
// closes the dialog for good.
class GDPRPanel : public engine::Component {
 public:
  std::function<void()> onAccept;
  std::string UrlTermsOfService;
  std::string UrlPrivacyPolicy;

  void Accept();
  void ShowTermsOfService();
  void ShowPrivacyPolicy();
};

}  // namespace game
