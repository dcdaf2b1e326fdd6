#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ads_service.h"

namespace platform {

enum class PlacementKind { Rewarded, Interstitial };

// How the house advertisements behave; read from a settings file, with the behaviour
// switchable for trying the failure paths.
struct HouseAdsConfig {
  enum class Mode {
    Normal,      // cards load, show and finish
    Fail,        // every show ends as failed, without a card
    NeverReady,  // no placement ever loads
    Error,       // every show raises an error instead of a card
  };

  // The advertising account's game identifiers, for the two phone stores.
  std::string androidGameId;
  std::string iosGameId;
  std::map<std::string, PlacementKind> placements;
  // Seconds of real time after the start and after each show until a placement loads.
  double readySeconds = 1.5;
  // The countdown of a card: a rewarded card counts as watched after it, an interstitial can
  // be closed after it.
  double rewardedSeconds = 5;
  double interstitialSeconds = 3;
  Mode mode = Mode::Normal;

  // The file's values; `error` says what is wrong when nothing comes back.
  static std::optional<HouseAdsConfig> Load(const std::string& file, std::string& error);
  // "normal", "fail", "never-ready", "error".
  static std::optional<Mode> ParseMode(const std::string& text);
};

// Draws the cards of the house advertisements over the game; the game provides it.
class HouseAdCardView {
 public:
  struct Card {
    std::string placement;
    PlacementKind kind = PlacementKind::Interstitial;
    double countdownSeconds = 0;
  };
  virtual ~HouseAdCardView() = default;
  // Shows `card` and calls `closed` once when the player closes it, saying whether its
  // countdown had run out by then.
  virtual void ShowCard(const Card& card, std::function<void(bool countdownDone)> closed) = 0;
};

// The desktop's advertising service: instead of a network's videos it shows the game's own
// full-screen cards (house advertisements). Placements load a short while after the start and
// after each show, as a network's do. Notifications are delivered on the next frame, never
// inside the call that caused them.
class DesktopHouseAds : public AdsService {
 public:
  // `clock` gives seconds of real time.
  DesktopHouseAds(HouseAdsConfig config, std::unique_ptr<HouseAdCardView> view,
                  std::function<double()> clock);

  bool IsInitialized() const override { return initialized; }
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(const std::string& placement) const override;
  void Show(const std::string& placement) override;
  void AddListener(AdsListener* listener) override { listeners.Add(listener); }
  void RemoveListener(AdsListener* listener) override { listeners.Remove(listener); }
  void SetMetaData(const std::string& category, const std::string& key,
                   const std::string& value) override;
  // Loads what is due and delivers what is pending.
  void Update() override;

  const std::string& GameId() const { return gameId; }
  // The value of a metadata key, empty when it was never set.
  std::string MetaData(const std::string& category, const std::string& key) const;
  bool Showing() const { return showing; }

 private:
  void Deliver(std::function<void()> notification);
  void LoadAfterDelay(const std::string& placement);

  HouseAdsConfig config;
  std::unique_ptr<HouseAdCardView> view;
  std::function<double()> clock;
  bool initialized = false;
  bool showing = false;
  std::string gameId;
  std::map<std::string, double> loadsAt;  // placements still loading
  std::map<std::string, bool> ready;
  std::map<std::string, std::map<std::string, std::string>> metaData;
  std::vector<std::function<void()>> pending;
  AdsListeners listeners;
};

}  // namespace platform
