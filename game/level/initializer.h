#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace engine {
class SceneObject;
}

namespace game {

class AdsManager;

// The launch's consent gate: analytics and advertising start only once the player has
// accepted the consent dialog, which is shown until then.
class Initializer : public engine::Component {
 public:
  static constexpr const char* PrefGDPRConsent = "GDPRConsent";
  // Carries the analytics components; off until consent.
  engine::Ref<engine::SceneObject> Analytics;
  // Told of the consent; advertising starts with it.
  engine::Ref<AdsManager> AdManager;
  engine::Template GDPRDialog;

  // Stores the consent and starts what waited for it.
  void ConsentStart();
  // The desktop analytics file, in the data folder.
  static void InstallAnalytics();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game
