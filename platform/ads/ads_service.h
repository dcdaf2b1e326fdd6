#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// How a shown advertisement ended.
enum class ShowResult { Failed, Skipped, Finished };

// What an advertising service tells the game. Every registered listener hears every
// notification, whatever placement it concerns; each listener picks out its own. Notifications
// arrive on the main thread.
class AdsListener {
 public:
  virtual ~AdsListener() = default;
  virtual void OnAdsReady(const std::string& placement) = 0;
  virtual void OnAdsDidStart(const std::string& placement) = 0;
  virtual void OnAdsDidFinish(const std::string& placement, ShowResult result) = 0;
  virtual void OnAdsDidError(const std::string& message) = 0;
};

// An advertising service: initialised once with the game's identifier, then ready or not per
// placement; showing a ready placement ends in a finished notification. Main thread only.
class AdsService {
 public:
  virtual ~AdsService() = default;

  virtual bool IsInitialized() const = 0;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsReady(const std::string& placement) const = 0;
  virtual void Show(const std::string& placement) = 0;
  // A listener stays registered until it removes itself; it must do so before it goes.
  virtual void AddListener(AdsListener* listener) = 0;
  virtual void RemoveListener(AdsListener* listener) = 0;
  // Settings the network reads with every request, such as the player's consent
  // ("gdpr": "consent" = "true").
  virtual void SetMetaData(const std::string& category, const std::string& key,
                           const std::string& value) = 0;
  // The service's work of a frame (loading, delivering notifications); once a frame on the
  // main thread.
  virtual void Update() {}
};

// The registered listeners of a service, told in the order they registered. A listener that
// removes itself (or another) during a notification is safe: it is not called afterwards.
class AdsListeners {
 public:
  void Add(AdsListener* listener);
  void Remove(AdsListener* listener);
  std::size_t Count() const { return listeners.size(); }
  void Ready(const std::string& placement);
  void Started(const std::string& placement);
  void Finished(const std::string& placement, ShowResult result);
  void Error(const std::string& message);

 private:
  void Each(const std::function<void(AdsListener&)>& tell);
  std::vector<AdsListener*> listeners;
};

// The installed advertising service. The app installs the desktop provider at a launch; until
// something is installed no placement is ever ready, so nothing waits on an advertisement.
class Ads {
 public:
  static AdsService& Current();
  static void Install(std::unique_ptr<AdsService> service);
  static bool IsInstalled();
  static void ResetForTesting();
};

}  // namespace platform
