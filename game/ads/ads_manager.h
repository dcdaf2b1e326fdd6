#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

// Holds the advertising game identifiers and passes the player's consent on to the
// advertising service. Nothing of the service starts before the consent: a request to
// initialise it waits until the start-up calls GDPRStart.
class AdsManager : public engine::Component {
 public:
  static inline engine::Ref<AdsManager> instance;
  std::string IOSGameID;
  std::string AndroidGameID;

  std::string GetGameID() const { return AndroidGameID; }
  // The player has given consent: tells the service and starts what waited for it.
  void GDPRStart();

  // Initialises the service with `gameId` unless it already is; before the consent the
  // request is kept and carried out by GDPRStart. An empty id takes the manager's own.
  static void InitializeService(const std::string& gameId);
  static bool ConsentGiven() { return consentGiven; }
  static void ResetStaticsForTesting();

 protected:
  void Awake() override;

 private:
  static inline bool consentGiven = false;
  static inline bool initializeWaiting = false;
  static inline std::string waitingGameId;
};

}  // namespace game
