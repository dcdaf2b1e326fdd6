#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// What the player hands to the device's share sheet: files, a subject and a text.
struct ShareRequest {
  std::vector<std::string> files;
  std::string subject;
  std::string text;
};

// What became of a share: whether the desktop took it, and where the shared files now are, so
// the game can tell the player.
struct ShareResult {
  bool opened = false;
  std::vector<std::string> storedFiles;
  std::string error;
};

// Hands files with a subject and a text to the device's way of sharing them.
class SharingService {
 public:
  virtual ~SharingService() = default;
  virtual ShareResult Share(const ShareRequest& request) = 0;
  // Keeps a picture among the user's own pictures; returns where it was stored, or empty.
  virtual std::string SaveToGallery(const std::string& imagePath, const std::string& title,
                                    const std::string& description) = 0;
};

// The installed sharing service: the desktop one unless a test or a port installs another.
class Sharing {
 public:
  static SharingService& Current();
  // Takes over `service`; nullptr brings back the desktop service.
  static void Install(std::unique_ptr<SharingService> service);
  static void ResetForTesting();
};

}  // namespace platform
