/*
 * Drives the feedback form from a typed message to a finished report. The fixture builds the form,
 * a camera and a renderer in a scene, and a loopback server stands in for the reporting endpoint.
 * Each test sends messages and then looks at three places: the requests the server got, the JSON
 * files kept in the data folder, and the texts the form shows. The server is reached only if a
 * settings file names it, so tests that expect a request must write that file before the first
 * send.
 */
#include "game/services/send_user_feedback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "platform/online/online_settings.h"
#include "platform/user_reporting/desktop_user_reporting_service.h"
#include "platform/user_reporting/user_reporting_service.h"
#include "tests/support/game_fixture.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using game::SendUserFeedback;

// The form as the menu builds it, sending through the desktop reporting service to a local
// server named by the settings file.
class FeedbackTest : public testing_support::GameTest {
 protected:
  FeedbackTest() {
    // Reports carry a screenshot, so a renderer is needed even here. Its small size is what the
    // resolution in the report is checked against, and not drawing each frame keeps the waiting
    // loop cheap.
    engine->AddSystem(std::make_unique<engine::RenderSystem>(
        engine::RenderSystemOptions{320, 180, /*drawEveryFrame=*/false}));
    engine::SceneObject& cameraObject = engine::SceneObject::Create("Main Camera");
    // The tag, not the object's name, is what marks a camera as the main one.
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<engine::Camera>();
    engine::SceneObject& form = engine::SceneObject::Create("Feedback");
    field = &form.AddComponent<engine::InputField>();
    errorText = &form.AddComponent<engine::Text>();
    feedback = &form.AddComponent<SendUserFeedback>();
    feedback->inputField = *field;
    feedback->errorText = *errorText;
    Frames(1);
  }

  // Writes the settings file into the data folder. Without this call no endpoint is known and
  // reports stay on disk.
  void PointAtServer() {
    std::ofstream(folder / "cloud.json")
        << nlohmann::json{{"reportsEndpoint", server.Url("/reports")}}.dump();
  }

  // Types `message`, presses send and lets frames run until the report has gone or failed.
  void Send(const std::string& message) {
    field->SetText(message);
    feedback->SendFeedback();
    // Sending runs beside the frames, so each round advances the game and then sleeps for 5 ms to
    // give the request time. 500 rounds allow at least 2.5 seconds. When send is refused, the flag
    // is not set and the loop ends at once.
    for (int i = 0; i < 500 && feedback->sending; ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(feedback->sending) << "the report never finished";
  }

  std::vector<fs::path> Kept() const {
    std::vector<fs::path> kept;
    // The folder may not exist when nothing was kept, and iterating over an absent folder would
    // throw.
    if (fs::exists(folder / "reports"))
      for (const auto& entry : fs::directory_iterator(folder / "reports"))
        if (entry.path().extension() == ".json") kept.push_back(entry.path());
    return kept;
  }

  testing_support::LoopbackHttpServer server;
  engine::InputField* field = nullptr;
  engine::Text* errorText = nullptr;
  SendUserFeedback* feedback = nullptr;
};

TEST_F(FeedbackTest, ReportsCarryTheMessageTheDeviceAndAScreenshot) {
  PointAtServer();
  Send("The saw in W1R2L3 hits me through the wall");
  EXPECT_EQ(field->text(), "Sent. Thanks!");
  const auto requests = server.Requests();
  // Fatal on purpose, because the lines below index the first request.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/reports");
  const auto report = nlohmann::json::parse(requests[0].body);
  EXPECT_EQ(report["summary"], "The saw in W1R2L3 hits me through the wall");
  EXPECT_EQ(report["dimensions"]["Resolution"], "320 x 180");
  for (const char* name : {"Platform", "Scene", "Level"})
    EXPECT_TRUE(report["dimensions"].contains(name)) << name;
  for (const char* name :
       {"deviceModel", "deviceName", "platform", "deviceUniqueIdentifier", "deviceType",
        "operatingSystem", "graphicsMemorySize", "batteryLevel", "systemMemorySize",
        "supportsVibration", "processor", "renderer", "screen", "gameVersion"}) {
    // The empty default makes an absent entry fail in the same way as an empty one.
    EXPECT_FALSE(report["deviceMetadata"].value(name, std::string()).empty()) << name;
  }
  // A PNG, base64: its signature's first bytes.
  EXPECT_EQ(report["screenshotPng"].get<std::string>().rfind("iVBORw0KGgo", 0), 0u);
  // A delivered report leaves no copy behind.
  EXPECT_TRUE(Kept().empty());
}

TEST_F(FeedbackTest, ThreeReportsARunAndRepeatedPressesSendNothing) {
  PointAtServer();
  for (int i = 1; i <= 3; ++i) Send("report " + std::to_string(i));
  // The field still says thanks: pressing send again sends nothing.
  feedback->SendFeedback();
  // Typing replaces the thanks with a new message, so this press gets past the repeated-press
  // check and is stopped by the limit of three instead.
  Send("report 4");
  EXPECT_EQ(server.Requests().size(), 3u);
  EXPECT_EQ(errorText->text, "Limit reached. Please restart to send more");
  EXPECT_EQ(field->text(), "report 4") << "the unsent message stays in the field";
}

TEST_F(FeedbackTest, AFailedSendIsKeptAndNotCounted) {
  PointAtServer();
  // The server is reachable but answers with an error, which has to count as a failure just as no
  // connection would.
  server.Answer(500, "{}");
  Send("lost?");
  // The message is put back after the explanation, so the player does not have to type it again.
  EXPECT_EQ(field->text(), "Feedback could not be sent, please check internet connection\nlost?");
  // A failed send does not use up the allowance, which the three successful ones further down
  // confirm by all getting through.
  EXPECT_EQ(SendUserFeedback::count, 0);
  const auto kept = Kept();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(errorText->text, "Your report was kept in " + kept[0].string());
  EXPECT_EQ(nlohmann::json::parse(testing_support::ReadWholeFile(kept[0]))["summary"], "lost?");
  server.Answer(200, "{}");
  for (int i = 1; i <= 3; ++i) Send("again " + std::to_string(i));
  EXPECT_EQ(SendUserFeedback::count, 3);
  EXPECT_EQ(field->text(), "Sent. Thanks!");
}

TEST_F(FeedbackTest, WithoutAnEndpointReportsStayInTheDataFolder) {
  // The server runs but no settings file points to it, so the report is kept like a failed one and
  // is not counted.
  Send("offline");
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_EQ(Kept().size(), 1u);
  EXPECT_EQ(SendUserFeedback::count, 0);
}

// The settings named on the command line (--cloud FILE) are the ones reports go by, not a
// cloud.json the data folder may also hold.
TEST_F(FeedbackTest, TheSettingsFileGivenOnTheCommandLineNamesTheEndpoint) {
  // Both files name the same server under different paths, so the path of the one request tells
  // which file was followed.
  testing_support::TempFolder elsewhere{"pt-settings"};
  std::ofstream(elsewhere / "online.json")
      << nlohmann::json{{"reportsEndpoint", server.Url("/from-command-line")}}.dump();
  std::ofstream(folder / "cloud.json")
      << nlohmann::json{{"reportsEndpoint", server.Url("/from-data-folder")}}.dump();
  // The file has to be set before sending, as the endpoint is looked up from it.
  platform::OnlineSettings::SetFile((elsewhere / "online.json").string());
  Send("which endpoint?");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/from-command-line");
}

}  // namespace
