/*
 * Takes what the player typed, wraps it in a user report and hands it to the platform's reporting
 * service. A send runs from SendFeedback through two callbacks, report created and report sent,
 * and ends in Sent, which unlocks the field again. The input field doubles as the status line, so
 * the typed text is kept in `message` while the field shows something else.
 */
#include "game/services/send_user_feedback.h"

#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/level/level_manager.h"
#include "platform/user_reporting/device_description.h"
#include "platform/user_reporting/user_reporting_service.h"

namespace game {

void SendUserFeedback::Start() {
  if (metdataAdded) return;
  platform::UserReportingService& reporting = platform::UserReporting::Current();
  for (const auto& [name, value] : platform::DeviceDescription())
    reporting.AddDeviceMetadata(name, value);
  metdataAdded = true;
}

void SendUserFeedback::Update() {
  // The service is updated only while a report is under way; Sent clears `sending` and so ends
  // this.
  if (sending) platform::UserReporting::Current().Update();
}

void SendUserFeedback::SetError(const std::string& text) {
  if (errorText) errorText->text = text;
}

void SendUserFeedback::SendFeedback() {
  // `count` is static, so all forms of a run share it: 0, 1 and 2 pass, 3 is refused.
  if (count >= limit) {
    SetError("Limit reached. Please restart to send more");
    return;
  }
  if (!inputField) return;
  const std::string typed = inputField->text();
  // The form writes its own phrases into this field, so they must not go out as messages; this
  // also stops a second press while "sending..." is showing.
  if (typed.empty() || typed == textSending || typed == textThanks) return;
  // Counted when the send begins; Sent takes it back if the report fails.
  ++count;
  sending = true;
  message = typed;
  inputField->SetText(textSending);
  inputField->readOnly = true;
  engine::Debug::Log("Creating Feedback Report....");
  engine::Ref<SendUserFeedback> self(*this);
  platform::UserReporting::Current().CreateReport([self](platform::UserReport report) {
    // With the form gone before the report is created, nothing is sent.
    if (!self) return;
    report.dimensions.emplace_back("Platform", "LinuxPlayer");
    report.dimensions.emplace_back("Resolution", platform::ScreenResolution());
    // Where the player was, so the operators can find what the message is about.
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    report.dimensions.emplace_back(
        "Scene", scene ? scene->name + " (" + std::to_string(scene->buildIndex) + ")" : "none");
    // Region 2, level 5 becomes "R2L5".
    report.dimensions.emplace_back("Level",
                                   "R" + std::to_string(LevelManager::currentRegionNumber) + "L" +
                                       std::to_string(LevelManager::currentLevelNumber));
    report.summary = self->message;
    engine::Debug::Log("User Report Created");
    platform::UserReporting::Current().SendReport(std::move(report),
                                                  [self](platform::ReportOutcome outcome) {
                                                    if (self)
                                                      self->Sent(outcome.sent, outcome.keptAt);
                                                  });
  });
}

void SendUserFeedback::Sent(bool success, const std::string& keptAt) {
  engine::Debug::Log("User Report Sent");
  sending = false;
  if (!inputField) return;
  inputField->readOnly = false;
  if (success) {
    inputField->SetText(textThanks);
    return;
  }
  inputField->SetText("Feedback could not be sent, please check internet connection\n" + message);
  --count;
  // The old notice is cleared before the kept path is written; the other way round the path would
  // be wiped.
  if (count < limit) SetError("");
  // Nothing the player wrote is lost: it waits in the data folder for the operators.
  if (!keptAt.empty()) SetError("Your report was kept in " + keptAt);
}

}  // namespace game
