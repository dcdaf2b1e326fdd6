#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Text;
}

namespace game {

// Asks the engine for a picture of the next frame, kept in the persistent data folder.
class ScreenShot : public engine::Component {
 public:
  // `filePath` is relative to the persistent data folder and starts with "/".
  void CaptureScreenShot(const std::string& filePath);
};

// Shares a screenshot of the screen with a short text through the device's share sheet.
class ShareScript : public engine::Component {
 public:
  std::string ShareSubject;
  std::string ShareText;
  engine::Ref<ScreenShot> screenShot;
  std::string filePath = "/share.png";
  // Where the player reads what became of the picture (on a desktop: the folder it went to).
  engine::Ref<engine::Text> resultText;

  // Bound to the share button.
  void Share();
  bool FileExists() const;
  std::string FullPath() const;

 private:
  engine::Routine ShareRoutine();
};

// Picks the share text for the current play mode before the first frame.
class ShareTextChanger : public engine::Component {
 public:
  engine::Ref<ShareScript> shareScript;
  std::string hardModeText;
  std::string easyModeText;

 protected:
  void Start() override;
};

// Keeps a picture among the user's own pictures (the gallery of a phone, the pictures folder
// of a desktop).
struct MediaStorage {
  // Where the picture was stored, or empty; nothing in the game calls it yet.
  static std::string SaveImageToGallery(const std::string& imagePath, const std::string& title,
                                        const std::string& description);
};

}  // namespace game
