// The operators' news in the whole game: fetched from a local server into the main page, kept
// for a start without a network; and the pictures of the update popup and the feedback form.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/core/save.h"
#include "game/menus/menu_states.h"
#include "game/services/load_news.h"
#include "game/services/send_user_feedback.h"
#include "game/services/sorry_for_the_maintenance_popup.h"
#include "game/services/version_checker.h"
#include "platform/notifications/scripted_notifications.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/temp_folder.h"
#include "tests/support/whole_game.h"

namespace {

using engine::SceneObject;

constexpr const char* kNews =
    "Winter treks are open: three new levels in world 2, and snow on every hill until January.";

// The canvas of the feedback form: the message field sits on the card over its shade.
SceneObject& FormOf(const game::SendUserFeedback& feedback) {
  return *feedback.inputField->gameObject().parent()->parent()->parent();
}

class NewsMenuTest : public ::testing::Test {
 protected:
  void PointAt(const std::string& url) {
    std::ofstream(data / "cloud.json") << nlohmann::json{{"remoteSettingsUrl", url}}.dump();
  }
  static void LaunchToMenu(testing_support::WholeGame& run) {
    game::Save::SetBool("GDPRConsent", true);
    game::Save::SetInt("timesAppStarted", 2);
    engine::SceneManager::LoadScene(0);
    run.Frames(60);
  }
  // Frames, with the fetch's thread given time to answer, until the board shows.
  static SceneObject* ShownBoard(testing_support::WholeGame& run) {
    for (int i = 0; i < 600; ++i) {
      SceneObject* board = SceneObject::Find("MainPage");
      board = board ? board->FindChild("News/Board") : nullptr;
      if (board && board->activeInHierarchy()) return board;
      run.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return nullptr;
  }

  testing_support::TempFolder data{"pt-news"};
  engine::LogCapture log;
};

TEST_F(NewsMenuTest, TheNewsFromTheServerShowsOnTheMainPageAndAgainOffline) {
  {
    testing_support::LoopbackHttpServer server;
    server.Answer(200, nlohmann::json{{"Event1", "Coin rain~Double coins tonight~90.7"},
                                      {"News1", kNews},
                                      {"Event2", "Daily treat~Come back for your coins~0.5"}}
                           .dump());
    PointAt(server.Url("/settings.json"));
    testing_support::WholeGame run(data.path);
    auto owned = std::make_unique<platform::ScriptedNotifications>();
    const platform::ScriptedNotifications& notices = *owned;
    platform::Notifications::Install(std::move(owned));
    LaunchToMenu(run);
    SceneObject* board = ShownBoard(run);
    ASSERT_TRUE(board) << "the news never showed";
    EXPECT_EQ(board->FindChild("Text")->GetComponent<engine::Text>()->text, kNews);
    EXPECT_EQ(server.Requests().size(), 1u);
    std::vector<std::string> titles;
    for (const auto& entry : notices.scheduled) titles.push_back(entry.notification.title);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Coin rain"), 1);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Daily treat"), 1);
    run.Shot("menu_news.png");
  }
  // No server any more: the kept document still fills the board.
  testing_support::WholeGame run(data.path);
  LaunchToMenu(run);
  SceneObject* board = ShownBoard(run);
  ASSERT_TRUE(board) << "the cached news never showed";
  EXPECT_EQ(board->FindChild("Text")->GetComponent<engine::Text>()->text, kNews);
}

// The popups and the form of the online services as a player meets them, for looking at by eye
// (PT_MENU_SHOTS=DIR), and closed with the back key.
TEST_F(NewsMenuTest, TheUpdatePopupAndTheFeedbackFormInTheMenu) {
  testing_support::WholeGame run(data.path);
  LaunchToMenu(run);
  auto* checker = testing_support::InAnyScene<game::VersionChecker>();
  ASSERT_TRUE(checker);
  checker->updateToNewVersionTemplate.Instantiate();
  run.Frames(2);
  ASSERT_TRUE(SceneObject::Find("UpdateToNewVersion"));
  run.Shot("update_popup.png");
  run.Back();
  run.Frames(2);
  EXPECT_FALSE(SceneObject::Find("UpdateToNewVersion")) << "Later closes it";

  auto* apology = testing_support::InAnyScene<game::SorryForTheMaintenancePopup>();
  ASSERT_TRUE(apology);
  apology->maintenancePopup.Instantiate(&apology->gameObject());
  run.Frames(2);
  EXPECT_EQ(apology->gameObject().childCount(), 1u);
  run.Shot("maintenance_popup.png");
  run.Back();
  run.Frames(2);
  EXPECT_EQ(apology->gameObject().childCount(), 0u) << "Got it closes it";

  auto* feedback = testing_support::InAnyScene<game::SendUserFeedback>();
  ASSERT_TRUE(feedback);
  FormOf(*feedback).SetActive(true);
  feedback->inputField->SetText("The saw in the third level hits me through the wall");
  run.Frames(2);
  run.Shot("feedback_form.png");
}

// A report goes on while the player closes the form: closing it is no reason to hold it back.
TEST_F(NewsMenuTest, AReportIsSentWhileTheFormIsClosed) {
  testing_support::LoopbackHttpServer server;
  std::ofstream(data / "cloud.json")
      << nlohmann::json{{"reportsEndpoint", server.Url("/reports")}}.dump();
  testing_support::WholeGame run(data.path);
  LaunchToMenu(run);
  auto* feedback = testing_support::InAnyScene<game::SendUserFeedback>();
  ASSERT_TRUE(feedback);
  SceneObject* form = SceneObject::Find("FeedbackForm");
  ASSERT_FALSE(form) << "the form is closed until the player opens it";
  engine::Ref<engine::InputField> field = feedback->inputField;
  ASSERT_TRUE(field);
  // Open the form, type, send, close.
  SceneObject& canvas = FormOf(*feedback);
  canvas.SetActive(true);
  run.Frames(1);
  field->SetText("Sent from a closed form");
  feedback->SendFeedback();
  canvas.SetActive(false);
  for (int i = 0; i < 600 && feedback->sending; ++i) {
    run.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(feedback->sending) << "the report waited for the form to open again";
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(server.Requests()[0].body)["summary"], "Sent from a closed form");
  EXPECT_EQ(field->text(), "Sent. Thanks!");
}

// A settings server that takes the request and never answers: the menu comes up and plays on,
// and the game quits without waiting for it.
TEST_F(NewsMenuTest, ASilentServerDelaysNothing) {
  testing_support::SilentLoopbackServer silent;
  std::ofstream(data / "cloud.json")
      << nlohmann::json{{"remoteSettingsUrl", silent.Url()}, {"requestTimeoutMs", 600000}}.dump();
  {
    testing_support::WholeGame run(data.path);
    LaunchToMenu(run);
    ASSERT_TRUE(game::MenuStates::instance) << "the menu waited for the server";
    SceneObject* board = SceneObject::Find("MainPage")->FindChild("News/Board");
    ASSERT_TRUE(board);
    EXPECT_FALSE(board->activeSelf());
  }
  EXPECT_FALSE(std::filesystem::exists(data / "remote_settings.json"));
}

}  // namespace
