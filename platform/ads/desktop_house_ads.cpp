/*
 * Shows full-screen cards as advertisements, driven by a clock and a regular Update. Initialize
 * starts a load timer for each configured placement unless the mode is NeverReady, Update marks
 * the due ones ready, and Show uses up that readiness and restarts the timer when the show ends.
 * Notifications go through Deliver into a queue that Update empties, so Show itself calls no
 * listener. HouseAdsConfig::Load supplies the checked settings.
 */
#include "platform/ads/desktop_house_ads.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace platform {

std::optional<HouseAdsConfig::Mode> HouseAdsConfig::ParseMode(const std::string& text) {
  if (text == "normal") return Mode::Normal;
  if (text == "fail") return Mode::Fail;
  if (text == "never-ready") return Mode::NeverReady;
  if (text == "error") return Mode::Error;
  return std::nullopt;
}

std::optional<HouseAdsConfig> HouseAdsConfig::Load(const std::string& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "The advertising settings " + file + " cannot be read";
    return std::nullopt;
  }
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (!json.is_object()) {
    error = "The advertising settings " + file + " are not a JSON object";
    return std::nullopt;
  }
  HouseAdsConfig config;
  // A value of the wrong type throws in value or get, and the catch below turns that into an error
  // text and no result. Absent keys keep their defaults.
  try {
    config.androidGameId = json.value("androidGameId", "");
    config.iosGameId = json.value("iosGameId", "");
    config.readySeconds = json.value("readySeconds", config.readySeconds);
    config.rewardedSeconds = json.value("rewardedSeconds", config.rewardedSeconds);
    config.interstitialSeconds = json.value("interstitialSeconds", config.interstitialSeconds);
    const std::string mode = json.value("mode", "normal");
    const auto parsed = ParseMode(mode);
    if (!parsed) {
      error = file + ": unknown mode \"" + mode + "\" (normal, fail, never-ready or error)";
      return std::nullopt;
    }
    config.mode = *parsed;
    const nlohmann::json placements = json.value("placements", nlohmann::json::object());
    for (const auto& [id, kind] : placements.items()) {
      const std::string name = kind.get<std::string>();
      if (name != "rewarded" && name != "interstitial") {
        error = file + ": placement " + id + " is \"" + name + "\", not rewarded or interstitial";
        return std::nullopt;
      }
      config.placements[id] =
          name == "rewarded" ? PlacementKind::Rewarded : PlacementKind::Interstitial;
    }
  } catch (const nlohmann::json::exception& e) {
    error = file + ": " + e.what();
    return std::nullopt;
  }
  if (config.readySeconds < 0 || config.rewardedSeconds < 0 || config.interstitialSeconds < 0) {
    error = file + ": durations must not be negative";
    return std::nullopt;
  }
  return config;
}

DesktopHouseAds::DesktopHouseAds(HouseAdsConfig c, std::unique_ptr<HouseAdCardView> v,
                                 std::function<double()> k)
    : config(std::move(c)), view(std::move(v)), clock(std::move(k)) {}

// A second call does nothing, not even change the id, so timers already running are not restarted.
void DesktopHouseAds::Initialize(const std::string& id, bool) {
  if (initialized) return;
  initialized = true;
  gameId = id;
  // No timer is started, so IsReady stays false and each Show ends as Failed.
  if (config.mode == HouseAdsConfig::Mode::NeverReady) return;
  for (const auto& [placement, kind] : config.placements) LoadAfterDelay(placement);
}

void DesktopHouseAds::LoadAfterDelay(const std::string& placement) {
  // Load times are absolute: at clock 10 with a delay of 1.5 the placement becomes ready at the
  // first Update from 11.5 on.
  ready[placement] = false;
  loadsAt[placement] = clock() + config.readySeconds;
}

bool DesktopHouseAds::IsReady(const std::string& placement) const {
  const auto found = ready.find(placement);
  return found != ready.end() && found->second;
}

void DesktopHouseAds::Show(const std::string& placement) {
  const auto kind = config.placements.find(placement);
  // A refused show still answers, with Failed, and starts no timer; a running card or load goes on
  // untouched.
  if (!initialized || kind == config.placements.end() || !IsReady(placement) || showing) {
    Deliver([this, placement] { listeners.Finished(placement, ShowResult::Failed); });
    return;
  }
  ready[placement] = false;
  // Without a view there is nothing to draw with, so that case takes the error path too. Listeners
  // get no Started here, and the placement loads anew.
  if (config.mode == HouseAdsConfig::Mode::Error || !view) {
    Deliver([this] { listeners.Error("the house advertisement could not be loaded"); });
    LoadAfterDelay(placement);
    return;
  }
  Deliver([this, placement] { listeners.Started(placement); });
  if (config.mode == HouseAdsConfig::Mode::Fail) {
    Deliver([this, placement] { listeners.Finished(placement, ShowResult::Failed); });
    LoadAfterDelay(placement);
    return;
  }
  // Set before ShowCard, so that a view which closes the card at once leaves this false and not
  // stuck at true.
  showing = true;
  const bool rewarded = kind->second == PlacementKind::Rewarded;
  HouseAdCardView::Card card{placement, kind->second,
                             rewarded ? config.rewardedSeconds : config.interstitialSeconds};
  view->ShowCard(card, [this, placement, rewarded](bool countdownDone) {
    showing = false;
    // Only a rewarded card closed early counts as Skipped; an interstitial ends as Finished either
    // way.
    const ShowResult result =
        countdownDone || !rewarded ? ShowResult::Finished : ShowResult::Skipped;
    Deliver([this, placement, result] { listeners.Finished(placement, result); });
    LoadAfterDelay(placement);
  });
}

void DesktopHouseAds::SetMetaData(const std::string& category, const std::string& key,
                                  const std::string& value) {
  metaData[category][key] = value;
}

std::string DesktopHouseAds::MetaData(const std::string& category, const std::string& key) const {
  const auto c = metaData.find(category);
  if (c == metaData.end()) return {};
  const auto k = c->second.find(key);
  return k == c->second.end() ? std::string() : k->second;
}

// Notifications leave in the order they were queued, so Started reaches the listeners before the
// Finished of the same show.
void DesktopHouseAds::Deliver(std::function<void()> notification) {
  pending.push_back(std::move(notification));
}

void DesktopHouseAds::Update() {
  const double now = clock();
  for (auto it = loadsAt.begin(); it != loadsAt.end();) {
    if (it->second > now) {
      ++it;
      continue;
    }
    // Copied before the erase, which destroys the key.
    const std::string placement = it->first;
    it = loadsAt.erase(it);
    ready[placement] = true;
    // Queued before the swap below, so Ready goes out in this same Update.
    Deliver([this, placement] { listeners.Ready(placement); });
  }
  // What the listeners do about these waits for the next frame.
  std::vector<std::function<void()>> due;
  due.swap(pending);
  for (auto& notification : due) notification();
}

}  // namespace platform
