/*
 * Takes a screenshot into the persistent data folder and passes it, with a text, to the platform's
 * sharing service. Share deletes the old picture, asks for a new one and starts a coroutine; the
 * file's appearance is the signal that lets the coroutine go on.
 */
#include "game/services/share_script.h"

#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/ui/text.h"
#include "game/level/play_mode_switch.h"
#include "platform/sharing/sharing_service.h"

namespace game {

void ScreenShot::CaptureScreenShot(const std::string& filePath) {
  if (filePath.empty()) return;
  const std::string fullPath = engine::Application::PersistentDataPath() + filePath;
  engine::Debug::Log(fullPath);
  auto* render = engine::Engine::Current().GetSystem<engine::RenderSystem>();
  if (!render) {
    engine::Debug::LogWarning("No renderer to take the screenshot " + fullPath);
    return;
  }
  render->CaptureScreenshot(fullPath);
}

// Has to give the same path as ScreenShot::CaptureScreenShot, or the wait in ShareRoutine would
// look for a file that is written elsewhere.
std::string ShareScript::FullPath() const {
  return engine::Application::PersistentDataPath() + filePath;
}

bool ShareScript::FileExists() const {
  std::error_code ignored;
  // With the error code a failed look-up does not throw; it reads as "not there yet" and the wait
  // goes on.
  return std::filesystem::exists(FullPath(), ignored);
}

void ShareScript::Share() {
  std::error_code ignored;
  // The old picture goes first, so the wait below can only end on the new one.
  std::filesystem::remove(FullPath(), ignored);
  if (screenShot) screenShot->CaptureScreenShot(filePath);
  StartCoroutine(ShareRoutine());
}

engine::Routine ShareScript::ShareRoutine() {
  platform::ShareRequest request;
  engine::Debug::Log(FullPath());
  co_await engine::WaitUntil([this] { return FileExists(); });
  request.files.push_back(FullPath());
  request.subject = ShareSubject;
  request.text = ShareText;
  const platform::ShareResult result = platform::Sharing::Current().Share(request);
  // The text is only a report to the player; the sharing is already done without it.
  if (!resultText) co_return;
  if (!result.storedFiles.empty()) {
    resultText->text = "Saved to " + result.storedFiles.front();
  } else {
    resultText->text = "Could not share the picture: " + result.error;
  }
}

void ShareTextChanger::Start() {
  if (!shareScript) return;
  // Any mode other than easy gets the hard text.
  shareScript->ShareText = PlayModeSwitch::playMode == PlayMode::easy ? easyModeText : hardModeText;
}

std::string MediaStorage::SaveImageToGallery(const std::string& imagePath, const std::string& title,
                                             const std::string& description) {
  return platform::Sharing::Current().SaveToGallery(imagePath, title, description);
}

}  // namespace game
