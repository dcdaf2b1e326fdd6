/*
 * Holds the program's current advertising service and the list through which a service tells its
 * listeners. Ads::Current hands out the installed service and creates NoAds when there is none, so
 * callers need no null check. The notifications of AdsListeners go through Each, which copes with
 * listeners coming and going meanwhile.
 */
#include <algorithm>

#include "engine/core/debug.h"
#include "platform/ads/ads_service.h"

namespace platform {

// A listener added twice is kept once, so it hears each notification once and one Remove is
// enough.
void AdsListeners::Add(AdsListener* listener) {
  if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) {
    listeners.push_back(listener);
  }
}

void AdsListeners::Remove(AdsListener* listener) {
  std::erase(listeners, listener);
}

void AdsListeners::Each(const std::function<void(AdsListener&)>& tell) {
  // Walks a copy, because a callback may add or remove listeners and so invalidate iterators into
  // the list. One added during the round is first told in the next.
  const std::vector<AdsListener*> now = listeners;
  for (AdsListener* listener : now) {
    // Gone meanwhile: a listener removed by an earlier one hears nothing more.
    if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) continue;
    tell(*listener);
  }
}

void AdsListeners::Ready(const std::string& placement) {
  Each([&](AdsListener& l) { l.OnAdsReady(placement); });
}

void AdsListeners::Started(const std::string& placement) {
  Each([&](AdsListener& l) { l.OnAdsDidStart(placement); });
}

void AdsListeners::Finished(const std::string& placement, ShowResult result) {
  Each([&](AdsListener& l) { l.OnAdsDidFinish(placement, result); });
}

void AdsListeners::Error(const std::string& message) {
  Each([&](AdsListener& l) { l.OnAdsDidError(message); });
}

namespace {

// Stands in until a service is installed: it initialises, never has an advertisement and
// refuses a show with an error, so a missing wiring shows in the log.
class NoAds : public AdsService {
 public:
  bool IsInitialized() const override { return initialized; }
  void Initialize(const std::string&, bool) override { initialized = true; }
  bool IsReady(const std::string&) const override { return false; }
  void Show(const std::string& placement) override {
    engine::Debug::LogWarning("No advertising service is installed: " + placement +
                              " cannot be shown");
    // Told at once, inside Show, with no wait for Update.
    listeners.Error("no advertising service is installed");
  }
  void AddListener(AdsListener* listener) override { listeners.Add(listener); }
  void RemoveListener(AdsListener* listener) override { listeners.Remove(listener); }
  void SetMetaData(const std::string&, const std::string&, const std::string&) override {}

 private:
  bool initialized = false;
  AdsListeners listeners;
};

std::unique_ptr<AdsService>& Installed() {
  static std::unique_ptr<AdsService> service;
  return service;
}

bool& InstalledByCaller() {
  static bool installed = false;
  return installed;
}

}  // namespace

AdsService& Ads::Current() {
  if (!Installed()) Installed() = std::make_unique<NoAds>();
  return *Installed();
}

void Ads::Install(std::unique_ptr<AdsService> service) {
  // Tested before the move, which leaves `service` null. Installing null brings NoAds back at the
  // next Current; listeners of the old service are not carried over.
  InstalledByCaller() = service != nullptr;
  Installed() = std::move(service);
}

bool Ads::IsInstalled() {
  return InstalledByCaller();
}

void Ads::ResetForTesting() {
  Install(nullptr);
}

}  // namespace platform
