#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/ads_service.h"

namespace platform {

// An advertising service that a test drives by hand: it says what it was asked, and the test
// raises the notifications (at once, inside the call) and sets the readiness.
class ScriptedAds : public AdsService {
 public:
  // --- what was asked ---
  int initializeCalls = 0;
  std::string gameId;
  std::vector<std::string> shown;
  std::map<std::string, std::map<std::string, std::string>> metaData;

  // --- the script ---
  std::map<std::string, bool> ready;
  void RaiseReady(const std::string& placement) {
    ready[placement] = true;
    listeners.Ready(placement);
  }
  void RaiseStarted(const std::string& placement) { listeners.Started(placement); }
  void RaiseFinished(const std::string& placement, ShowResult result) {
    listeners.Finished(placement, result);
  }
  void RaiseError(const std::string& message) { listeners.Error(message); }
  std::size_t ListenerCount() const { return listeners.Count(); }

  bool IsInitialized() const override { return initializeCalls > 0; }
  void Initialize(const std::string& id, bool) override {
    ++initializeCalls;
    gameId = id;
  }
  bool IsReady(const std::string& placement) const override {
    const auto found = ready.find(placement);
    return found != ready.end() && found->second;
  }
  void Show(const std::string& placement) override {
    shown.push_back(placement);
    ready[placement] = false;
  }
  void AddListener(AdsListener* listener) override { listeners.Add(listener); }
  void RemoveListener(AdsListener* listener) override { listeners.Remove(listener); }
  void SetMetaData(const std::string& category, const std::string& key,
                   const std::string& value) override {
    metaData[category][key] = value;
  }

 private:
  AdsListeners listeners;
};

}  // namespace platform
