/*
 * Runs the whole game headless against the desktop game service and checks signing in,
 * achievements, the leaderboard and the menu buttons together. GameStart is one start of the game
 * on a data folder owned by the fixture, so a second start on the same folder sees what the first
 * one saved. Tests move by tapping scene objects found by path and then letting frames pass, since
 * pages and transitions need time. Results are read from the scene, the save, the log and the
 * service's JSON file.
 */
#include <stdlib.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/engine_systems.h"
#include "app/purchases_setup.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/asset_path.h"
#include "game/core/game_statics.h"
#include "game/core/save.h"
#include "game/level/goal_menu.h"
#include "game/level/play_mode_switch.h"
#include "game/menus/menu_states.h"
#include "game/scenes/build_list.h"
#include "game/services/achievement.h"
#include "game/services/achievements_button.h"
#include "game/services/google_play_login_only_button.h"
#include "game/services/leaderboard_button.h"
#include "game/services/login_enabled_button.h"
#include "game/services/play_games_button.h"
#include "game/services/play_games_controller.h"
#include "game/services/service_pages.h"
#include "platform/dispatch/dispatch_system.h"
#include "platform/game_services/desktop_game_services.h"
#include "platform/game_services/game_services_config.h"
#include "tests/support/menu_input.h"
#include "tests/support/whole_game.h"

namespace {

using engine::SceneObject;
using game::PlayGamesController;
using testing_support::InAnyScene;

// A file that cannot be opened reads as an empty string, which the JSON parsing below turns into
// an invalid value instead of an exception.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One start of the whole game in this process, on a data folder that outlives it: the game's
// build list, the desktop game service with the game's own pages, the offscreen renderer, a
// the game's own input (taps, keys, a replay) and audio modules, headless.
class GameStart : public testing_support::WholeGame {
 public:
  explicit GameStart(const std::filesystem::path& folder, const std::string& replay = {})
      : WholeGame(folder, replay) {
    // A constructor cannot use the fatal assertions, so a failed load is reported and the start
    // goes on with an empty configuration.
    std::string error;
    auto config = platform::GameServicesConfig::Load(
        game::AssetPath::Of("services/game_services.json"), error);
    EXPECT_TRUE(config) << error;
    // The service keeps its file in the same data folder as the save. "ada" is the account name
    // the sign-in page offers when no player is known yet.
    auto provider = std::make_unique<platform::DesktopGameServices>(
        folder.string(), config.value_or(platform::GameServicesConfig{}), "ada");
    provider->SetViews(std::make_unique<game::ServicePages>());
    // Borrowed before ownership moves into Install, for tests that ask the service directly.
    service = provider.get();
    platform::GameServices::Install(std::move(provider));
  }

  void LaunchToMenu() {
    // Only a fresh folder gets the consent answered and a start count. On a second start the key
    // exists and the save is left as the first run wrote it.
    if (!game::Save::HasKey("GDPRConsent")) {
      game::Save::SetBool("GDPRConsent", true);
      game::Save::SetInt("timesAppStarted", 2);
    }
    engine::SceneManager::LoadScene(0);
    Frames(60);
  }
  bool LoggedIn() const {
    // The controller does not exist before its scene is loaded, which counts as not logged in.
    return PlayGamesController::instance && PlayGamesController::instance->loggedIn();
  }

  platform::DesktopGameServices* service = nullptr;
};

// Throws with the path instead of returning null, so a renamed or moved object ends the test with
// its name and not with a crash. An empty path gives the root itself.
SceneObject& Find(const std::string& root, const std::string& path = {}) {
  SceneObject* object = SceneObject::Find(root);
  if (object && !path.empty()) object = object->FindChild(path);
  if (!object) throw std::runtime_error("no " + root + "/" + path + " in the scene");
  return *object;
}

// How many components of kind T the loaded scene of `buildIndex` holds, inactive ones too.
template <class T>
int InScene(int buildIndex) {
  // A scene that is not loaded counts as 0 rather than failing here.
  engine::Scene* scene = engine::SceneManager::GetSceneByBuildIndex(buildIndex);
  int count = 0;
  for (SceneObject* root : scene ? scene->GetRootGameObjects() : std::vector<SceneObject*>{})
    count += static_cast<int>(root->GetComponentsInChildren<T>(true).size());
  return count;
}

// Gives each test a data folder of its own that outlives the game starts within it. The log
// capture covers all starts of the test, so checks on it see messages from each of them.
class ServicesMenuTest : public ::testing::Test {
 protected:
  ServicesMenuTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pt-services-XXXXXX").string();
    // mkdtemp replaces the six X in place, which is why it gets the string's own writable buffer.
    if (mkdtemp(pattern.data())) folder = pattern;
  }
  ~ServicesMenuTest() override {
    // The overload with an error code does not throw, as a destructor must not.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  nlohmann::json ServiceFile() const {
    // With exceptions turned off, a missing or broken file gives a discarded value, which then
    // fails the is_object check.
    return nlohmann::json::parse(ReadFile(folder / "game_services.json"), nullptr, false);
  }

  std::filesystem::path folder;
  engine::LogCapture log;
};

// A player signs in on the main page, plays the first level (a goal and ten jumps), comes back
// to the menu, which reports the achievements to the service; the next start is signed in by
// itself.
TEST_F(ServicesMenuTest, SignInPlayAndComeBackSignedIn) {
  const std::string replay = game::AssetPath::Of("levels/w1/replays/W1R1L1.easy.json");
  {
    // The inner block ends the first start completely before the service file is read and a second
    // start is made on the same folder.
    GameStart run(folder, replay);
    run.LaunchToMenu();
    ASSERT_TRUE(game::MenuStates::instance);
    SceneObject& signIn = Find("MainPage", "SignIn");
    ASSERT_TRUE(signIn.activeInHierarchy());
    run.Tap(signIn);
    SceneObject& page = Find(game::ServicePages::kSignIn);
    auto* field = page.GetComponentInChildren<engine::InputField>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "ada") << "the account's name is offered";
    run.Shot("services_sign_in.png");
    // The new spelling differs from the offered name, so the alias at the end of the test proves
    // that the typed name was used.
    field->SetText("Ada");
    run.Tap(Find(game::ServicePages::kSignIn, "Shade/Card/SignIn"));
    run.Frames(2);
    EXPECT_TRUE(run.LoggedIn());
    // This saved flag is what makes the next start sign in by itself.
    EXPECT_TRUE(game::Save::GetBool("PlayGamesLoginStatus"));
    EXPECT_FALSE(signIn.activeSelf()) << "the sign-in button goes while signed in";
    EXPECT_EQ(SceneObject::Find(game::ServicePages::kSignIn), nullptr);

    // The counts before the level are kept, so the checks after it compare differences instead of
    // relying on an empty save.
    const int jumps = game::Save::GetInt("Bounce Bounce cmon Bounce");
    const int goals = game::Save::GetInt("Tea Bag Soaker");
    game::MenuStates::instance->setState(game::MenuStates::MenuState::Selection);
    run.Frames(90);
    run.Tap(Find("SelectionPage", "WorldMap/Viewport/Worlds/World1/World 1 Region 1 Level 1"));
    // The replay plays the level. The wait has a limit, so a replay that no longer reaches the
    // goal fails the test instead of hanging it.
    ASSERT_TRUE(run.driver.RunUntil(
        [] {
          game::GoalMenu* goal = InAnyScene<game::GoalMenu>();
          return goal && goal->gameObject().activeInHierarchy();
        },
        60 * 60));
    EXPECT_EQ(game::Save::GetInt("Tea Bag Soaker"), goals + 1);
    EXPECT_GE(game::Save::GetInt("Bounce Bounce cmon Bounce"), jumps + 10);
    InAnyScene<game::GoalMenu>()->leaveButton->Press();
    // Leaving loads the menu scene over several frames, and index 1 in the build list is that
    // scene.
    ASSERT_TRUE(run.driver.RunUntil(
        [] {
          engine::Scene* menu = engine::SceneManager::GetSceneByBuildIndex(1);
          return menu && menu->isLoaded();
        },
        60 * 10));
    // The menu reports the achievements after it has loaded, so it gets a few frames before the
    // run ends.
    run.Frames(10);
  }
  // The file holds what the menu reported: the per-cent of each count, a one-time achievement
  // at 100.
  const nlohmann::json file = ServiceFile();
  ASSERT_TRUE(file.is_object());
  ASSERT_EQ(file["profiles"].size(), 1u);
  const nlohmann::json& achievements = file["profiles"][0]["achievements"];
  {
    GameStart run(folder);
    // Read before the menu is launched, so the counts are still those the first run saved and can
    // be compared with the file it left.
    const int goals = game::Save::GetInt("Tea Bag Soaker");
    const int jumps = game::Save::GetInt("Bounce Bounce cmon Bounce");
    // A count becomes a percentage of its target: 1 goal of 50 is 2, and 10 jumps of 500 are 2 as
    // well. The fallback of -1 makes a missing entry fail.
    EXPECT_DOUBLE_EQ(achievements.value("pt.tea_bag_soaker", -1.0), goals * 100.0 / 50);
    EXPECT_DOUBLE_EQ(achievements.value("pt.bounce_bounce_cmon_bounce", -1.0), jumps * 100.0 / 500);
    EXPECT_DOUBLE_EQ(achievements.value("pt.the_pebbletrek_begins", -1.0), 100.0);
    EXPECT_FALSE(achievements.contains("pt.w2_complete"));

    run.LaunchToMenu();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Play Games will login at start"));
    EXPECT_TRUE(run.LoggedIn()) << "the login comes back by itself";
    EXPECT_EQ(SceneObject::Find(game::ServicePages::kSignIn), nullptr) << "without asking";
    // The first run signed in under the typed name, and the service remembers it across starts.
    EXPECT_EQ(run.service->LocalUserAlias(), "Ada");
  }
}

// The scenes hold the services: the controller and the registry live as long as the run, the
// menu has the four buttons, and its heading counts taps for "Click me hard".
TEST_F(ServicesMenuTest, TheScenesHoldTheServicesAndTheHeadingCountsTaps) {
  GameStart run(folder);
  run.LaunchToMenu();
  // The long-lived services sit in scene 2 and the buttons in scene 1, and both are loaded at the
  // same time.
  EXPECT_EQ(InScene<PlayGamesController>(2), 1);
  EXPECT_EQ(InScene<game::Achievement>(2), 1);
  EXPECT_EQ(InScene<game::PlayGamesButton>(1), 1);
  EXPECT_EQ(InScene<game::GooglePlayLoginOnlyButton>(1), 1);
  EXPECT_EQ(InScene<game::LeaderboardButton>(1), 1);
  EXPECT_EQ(InScene<game::AchievementsButton>(1), 1);
  const int before = game::Achievement::instance->Click_me_Hard.GetValue();
  run.Tap(Find("MainPage", "Logo"));
  // The pause keeps the two taps apart, so that each one counts by itself.
  run.Frames(60);
  run.Tap(Find("MainPage", "Logo"));
  EXPECT_EQ(game::Achievement::instance->Click_me_Hard.GetValue(), before + 2);
  EXPECT_EQ(game::Save::GetInt("Click me hard"), before + 2);
  // The capture began before the start, so this covers the whole launch as well as the taps.
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
}

// Several players of this machine; Ada is signed in.
void SeedPlayers(const std::filesystem::path& folder) {
  // Written straight to the service's file, so it must happen before a GameStart is made on the
  // folder.
  platform::ServiceRecord record;
  const char* names[] = {"Ada", "Ben", "Cleo", "Dario", "Emi", "Finn"};
  const int times[] = {58230, 51407, 66912, 49876, 73050, 55519};
  for (int i = 0; i < 6; ++i) {
    // Each player gets a distinct id of 32 equal letters, "aaa..." for Ada, "bbb..." for Ben and
    // so on.
    const std::string id = std::string(32, static_cast<char>('a' + i));
    record.profiles.push_back({id, names[i], {}});
    // The times are out of order on purpose. Sorted from the shortest they give Dario 49876, Ben
    // 51407, Finn 55519, Ada 58230, Cleo 66912 and Emi 73050, which puts Ada fourth.
    record.leaderboards["race.1_1"].push_back({id, times[i]});
  }
  record.profiles[0].achievements = {
      {"pt.the_pebbletrek_begins", 100}, {"pt.w1_complete", 100},
      {"pt.new_item_leaf", 100},         {"pt.total_logins", 14},
      {"pt.tea_bag_soaker", 36},         {"pt.bounce_bounce_cmon_bounce", 58}};
  record.signedIn = record.profiles[0].id;
  std::ofstream(folder / "game_services.json") << record.ToJson();
}

TEST_F(ServicesMenuTest, TheButtonsFollowTheLoginAndOpenThePages) {
  SeedPlayers(folder);
  GameStart run(folder);
  // Hard mode shows the sugar count in the top-left corner.
  game::PlayModeSwitch::EnableHardMode();
  run.LaunchToMenu();
  const auto rect = [](const char* name) {
    return Find("MainPage", name).GetComponent<engine::RectTransform>()->ScreenRect();
  };
  for (const char* name : {"Achievements", "Leaderboard", "SignIn"}) {
    SCOPED_TRACE(name);
    for (const char* other : {"SugarCount", "Options", "Logo", "Website"}) {
      // An object that is absent or hidden cannot be overlapped, so it is skipped.
      SceneObject* found = Find("MainPage").FindChild(other);
      if (!found || !found->activeInHierarchy()) continue;
      const engine::Rect a = rect(name), b = rect(other);
      // Two rectangles are apart when one ends before the other begins on at least one axis. Edges
      // that touch are allowed.
      EXPECT_TRUE(a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                  b.y + b.height <= a.y)
          << "overlaps " << other;
    }
  }
  // Looked up by the type both buttons share, so one set of checks fits either.
  auto* leaderboard = Find("MainPage", "Leaderboard").GetComponent<game::LoginEnabledButton>();
  auto* achievements = Find("MainPage", "Achievements").GetComponent<game::LoginEnabledButton>();
  ASSERT_NE(leaderboard, nullptr);
  ASSERT_NE(achievements, nullptr);
  // The service's file names Ada as signed in, but the game goes by its own save, which is new
  // here. The player therefore starts logged out until asking to sign in.
  EXPECT_FALSE(run.LoggedIn()) << "the save does not say so yet";
  EXPECT_FALSE(leaderboard->button->interactable());
  const engine::Color disabled = leaderboard->button->targetGraphic->color;
  EXPECT_EQ(disabled.r, 1);
  EXPECT_EQ(disabled.g, 1);
  EXPECT_EQ(disabled.b, 1);
  EXPECT_FLOAT_EQ(disabled.a, 0.5882353f);
  run.Shot("services_main_signed_out.png");

  // The options' switch signs in: the service knows Ada from the last time, so no page.
  game::MenuStates::instance->setState(game::MenuStates::MenuState::Settings);
  run.Frames(90);
  // The row sits low in the options list: scrolled into view as a player would.
  SceneObject& list = Find("SettingsPage", "Card/List");
  SceneObject& row = Find("SettingsPage", "Card/List/Rows/SignIn");
  const auto inView = [&] {
    const engine::Rect r = row.GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Rect v = list.GetComponent<engine::RectTransform>()->ScreenRect();
    // The row has to be inside the list from top to bottom, since a partly hidden row might not
    // take the tap.
    return r.y >= v.y && r.y + r.height <= v.y + v.height;
  };
  // Walks from the top of the list, at 1, towards the bottom in steps of 0.05 and stops at the
  // first position that shows the whole row. Two frames per step let the layout settle before it
  // is measured.
  for (float at = 1; at >= 0 && !inView(); at -= 0.05f) {
    list.GetComponent<engine::ScrollRect>()->SetVerticalNormalizedPosition(at);
    run.Frames(2);
  }
  ASSERT_TRUE(inView());
  // The list gets time to come to rest, so that the tap lands where the row was found.
  run.Frames(30);
  EXPECT_EQ(row.GetComponentInChildren<engine::Text>()->text, "Sign in to Trek Club");
  run.Tap(row);
  run.Frames(2);
  ASSERT_TRUE(run.LoggedIn());
  EXPECT_EQ(
      Find("SettingsPage", "Card/List/Rows/SignIn/Caption").GetComponent<engine::Text>()->text,
      "Signed in to Trek Club");
  game::MenuStates::instance->setState(game::MenuStates::MenuState::Main);
  run.Frames(90);
  EXPECT_TRUE(leaderboard->button->interactable());
  EXPECT_EQ(leaderboard->button->targetGraphic->color, engine::Color::white());
  run.Shot("services_main_signed_in.png");

  run.Tap(Find("MainPage", "Achievements"));
  SceneObject* page = SceneObject::Find(game::ServicePages::kAchievements);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetComponentsInChildren<engine::Image>().size() > 17, true);
  run.Shot("services_achievements.png");
  run.Back();
  EXPECT_EQ(SceneObject::Find(game::ServicePages::kAchievements), nullptr)
      << "the back key closes it";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Achievements view dismissed."));
  // The page takes the back key for itself. If the menu also reacted, its canvas would no longer
  // be active.
  EXPECT_TRUE(game::MenuStates::instance->menuCanvases[1]->activeSelf()) << "the menu stays";

  run.Tap(Find("MainPage", "Leaderboard"));
  run.Frames(2);
  SceneObject& board = Find(game::ServicePages::kLeaderboard);
  SceneObject& rows = *board.FindChild("Shade/Card/List/Rows");
  ASSERT_EQ(rows.childCount(), 6u);
  // The shortest time comes first, so Dario leads with 49876 and the signed-in player is marked in
  // fourth place.
  EXPECT_EQ(rows.GetChild(0).FindChild("Name")->GetComponent<engine::Text>()->text, "Dario");
  EXPECT_EQ(rows.GetChild(3).FindChild("Name")->GetComponent<engine::Text>()->text, "Ada  (you)");
  EXPECT_EQ(rows.GetChild(3).FindChild("Rank")->GetComponent<engine::Text>()->text, "4.");
  run.Shot("services_leaderboard.png");
  // Only one board was given times, so the next one is empty and must say so in its status line
  // instead of showing a blank list.
  run.Tap(*board.FindChild("Shade/Card/Next"));
  run.Frames(2);
  EXPECT_EQ(rows.childCount(), 0u);
  EXPECT_NE(board.FindChild("Shade/Card/Status")->GetComponent<engine::Text>()->text, "");
  run.Shot("services_leaderboard_empty.png");
  run.Back();
  EXPECT_EQ(SceneObject::Find(game::ServicePages::kLeaderboard), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Leaderboard view dismissed."));

  // Signed out, the sign-in page offers the players already known here; the back key closes
  // it, which is no sign-in.
  PlayGamesController::instance->LogOut();
  run.Frames(2);
  ASSERT_FALSE(run.LoggedIn());
  run.Tap(Find("MainPage", "SignIn"));
  SceneObject& signIn = Find(game::ServicePages::kSignIn);
  EXPECT_EQ(signIn.GetComponentInChildren<engine::InputField>()->text(), "Ada");
  EXPECT_NE(signIn.FindChild("Shade/Card/Profile"), nullptr);
  run.Shot("services_sign_in_known.png");
  run.Back();
  EXPECT_EQ(SceneObject::Find(game::ServicePages::kSignIn), nullptr);
  EXPECT_FALSE(run.LoggedIn());
  // Closing the page reaches the controller as a failed sign-in with its reason, so the game is
  // not left waiting for an answer.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log,
                           "Sign-In Failed with error the player closed the sign-in page"));
}

}  // namespace
