/*
 * Exercises the menus at two scales: small hand-built hierarchies for page switching and the level
 * map, and the game's real launch scene, rendered offscreen, for the finished pages. Glides, input
 * and map settling advance frame by frame, so the tests act, run a number of frames and then
 * assert. Progress is read from the save store, so level keys are written before the map or scene
 * that shows them is built. The static MenuStates::currentState decides which page a freshly built
 * menu opens on, and some tests set it first for that reason. Input comes either from a scripted
 * pointer or key, or from calling a widget's own press method.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scripted_pointer_source.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/audio/game_audio_mixer.h"
#include "game/audio/volume_toggle.h"
#include "game/core/save.h"
#include "game/level/initializer.h"
#include "game/level/level_manager.h"
#include "game/level/play_mode_popup.h"
#include "game/menus/level_menu.h"
#include "game/menus/menu_options.h"
#include "game/menus/menu_settings.h"
#include "game/menus/menu_states.h"
#include "game/menus/menu_world.h"
#include "game/menus/menu_world_selection.h"
#include "game/menus/menu_world_zoom.h"
#include "game/menus/popup_window.h"
#include "game/menus/quest_log_panel.h"
#include "game/menus/v_button_scroll.h"
#include "game/ranked/race_manager.h"
#include "game/ranked/ranked_toggle.h"
#include "game/scenes/build_list.h"
#include "game/services/analytics_data.h"
#include "game/services/link_opener.h"
#include "game/services/play_games_controller.h"
#include "platform/analytics/analytics_service.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using game::MenuStates;
using State = game::MenuStates::MenuState;

// Builds a bare three-page menu with no artwork, so that page switching can be tested without
// loading a scene. Build returns a menu that has already run one frame, and the tests then watch
// the holder's position and the pages' active flags.
class MenuStatesTest : public testing_support::GameTest {
 protected:
  // MenuStates::currentState must be set before this call when a test wants another opening page,
  // because the frame run at the end already places the holder and picks the visible page.
  MenuStates& Build() {
    SceneObject& root = SceneObject::Create("Canvas");
    auto& settings = root.AddComponent<game::MenuSettings>();
    // The pairs are page coordinates in whole pages, not units. The holder moves the opposite way
    // by 2560 units a page, so {2, 0} is reached with the holder at x = -5120.
    settings.States = {{nullptr, State::Main, {0, 0}},
                       {nullptr, State::Main, {1, 0}},
                       {nullptr, State::Main, {2, 0}}};
    SceneObject& holder = SceneObject::Create("Holder", &root);
    auto& states = root.AddComponent<MenuStates>();
    states.settings = settings;
    states.menuHolder = holder.AddComponent<engine::RectTransform>();
    // The order matters: the canvases are indexed by the numeric value of the state, so Settings
    // is 0, Main is 1 and Selection is 2.
    for (const char* name : {"Settings", "Main", "Selection"}) {
      states.menuCanvases.emplace_back(SceneObject::Create(name, &holder));
    }
    // The references above are all filled in before this first frame, so the menu starts up with
    // its holder and pages in place.
    Frames(1);
    return states;
  }
  static bool Active(MenuStates& s, int i) { return s.menuCanvases[i]->activeSelf(); }
};

// Swipes move one page and stop at Main on the left and at Selection on the right. Settings is
// reached by setState, but a right swipe leads out of it to Main.
TEST_F(MenuStatesTest, SwipesStayBetweenMainAndSelection) {
  MenuStates& menu = Build();
  menu.SwipeLeft();
  EXPECT_EQ(MenuStates::currentState, State::Main);
  menu.SwipeRight();
  EXPECT_EQ(MenuStates::currentState, State::Selection);
  menu.SwipeRight();
  EXPECT_EQ(MenuStates::currentState, State::Selection);
  menu.SwipeLeft();
  EXPECT_EQ(MenuStates::currentState, State::Main);
  menu.setState(State::Settings);
  menu.SwipeRight();
  EXPECT_EQ(MenuStates::currentState, State::Main);
}

// Going from page 0 to page 2 passes page 1, so all three must be active at the start of the glide
// or the player would see a gap. Once it ends only page 2 stays active.
TEST_F(MenuStatesTest, SlideShowsPagesOnTheWayThenOnlyTheTarget) {
  MenuStates::currentState = State::Settings;
  MenuStates& menu = Build();
  EXPECT_TRUE(Active(menu, 0));
  EXPECT_FALSE(Active(menu, 1));
  menu.setState(State::Selection);
  EXPECT_TRUE(Active(menu, 0) && Active(menu, 1) && Active(menu, 2));
  // 120 frames are more than the 90 that the longest glide may take, so the glide is over by the
  // next line.
  Frames(120);
  EXPECT_FALSE(menu.canvasFading);
  EXPECT_FALSE(Active(menu, 0) || Active(menu, 1));
  EXPECT_TRUE(Active(menu, 2));
  EXPECT_NEAR(menu.menuHolder->anchoredPosition.x, -5120, 1);
  menu.GoBack();
  Frames(120);
  EXPECT_EQ(MenuStates::currentState, State::Main);
  EXPECT_NEAR(menu.menuHolder->anchoredPosition.x, -2560, 1);
}

// The holder glides at the smoothing step's pace with the default speed limits: two pages
// (5120 units) take under a second and a half, and the glide ends on the page, not near it.
TEST_F(MenuStatesTest, HolderSettlesOnEveryPageFromEveryOther) {
  // At 60 frames a second, 90 frames are the second and a half named above.
  constexpr int kFrameLimit = 90;
  for (int from = 0; from < MenuStates::kStateCount; ++from) {
    for (int to = 0; to < MenuStates::kStateCount; ++to) {
      if (from == to) continue;
      SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to));
      // The starting page is set through the static before Build, so each pair begins at rest on
      // its own page instead of gliding there first.
      MenuStates::currentState = static_cast<State>(from);
      MenuStates& menu = Build();
      menu.setState(to);
      int frames = 0;
      while (menu.canvasFading && frames < 10 * kFrameLimit) Frames(1), ++frames;
      // The loop above gives up at ten times the limit, 900 frames, so a glide that does not end
      // shows up as a failure here and not as a hung test.
      EXPECT_LE(frames, kFrameLimit);
      EXPECT_NEAR(menu.menuHolder->anchoredPosition.x, -2560.0f * to, 0.5f);
      EXPECT_EQ(menu.menuHolder->anchoredPosition.y, 0);
      EXPECT_TRUE(Active(menu, to));
      // The menu component sits on the root, so this removes holder and pages with it before the
      // next pair builds another canvas.
      SceneObject::DestroyImmediate(&menu.gameObject());
    }
  }
}

// Build runs a single frame, too short for a glide of 5120 units, so the exact position shows that
// the holder was put there directly. The comparison is exact, without a tolerance.
TEST_F(MenuStatesTest, ReopeningStartsAtTheCurrentPageWithoutGlide) {
  MenuStates::currentState = State::Selection;
  MenuStates& menu = Build();
  EXPECT_EQ(menu.menuHolder->anchoredPosition, (Vector2{-5120, 0}));
  EXPECT_FALSE(menu.canvasFading);
  EXPECT_TRUE(Active(menu, 2));
  EXPECT_FALSE(Active(menu, 1));
}

// Two worlds of a map, built as a template so the buttons wake once they are all linked.
class LevelMenuTest : public testing_support::GameTest {
 protected:
  // The raw pointer is taken before the source is moved into the event system, which owns it from
  // then on. The tests steer the pointer through it while the engine lives.
  LevelMenuTest() {
    auto source = std::make_unique<engine::ScriptedPointerSource>();
    pointer = source.get();
    engine->AddSystem(std::make_unique<engine::EventSystem>(std::move(source)));
  }

  // Lays out worlds side by side, each one page wide, with its level buttons in a row. Leaving
  // levelsPerRegion at zero puts all levels of a world in one region. When it returns, the map has
  // run two frames and scroll and containerRef point into it, replacing those of an earlier map.
  void BuildMap(int worlds, int levelsPerWorld, int levelsPerRegion = 0) {
    if (levelsPerRegion <= 0) levelsPerRegion = levelsPerWorld;
    engine::Template("Map", [=, this](SceneObject& root) {
      root.AddComponent<engine::RectTransform>();
      root.AddComponent<engine::Canvas>();
      root.AddComponent<engine::GraphicRaycaster>();
      SceneObject& area = SceneObject::Create("Map", &root);
      auto& areaRect = area.AddComponent<engine::RectTransform>();
      areaRect.Stretch();
      area.AddComponent<engine::Image>();
      SceneObject& content = SceneObject::Create("Worlds", &area);
      auto& rect = content.AddComponent<engine::RectTransform>();
      // Anchored and pivoted at the left edge, so anchoredPosition.x falls from its starting value
      // by 2560 for each world scrolled past.
      rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0.5f};
      rect.sizeDelta = {worlds * 2560.0f, 1440};
      scroll = &area.AddComponent<engine::ScrollRect>();
      scroll->content = rect;
      scroll->vertical = false;
      containerRef = content;
      for (int w = 1; w <= worlds; ++w) {
        SceneObject& world = SceneObject::Create("World", &content);
        auto& worldRect = world.AddComponent<engine::RectTransform>();
        worldRect.SetAnchors({0, 0.5f}, {2560, 1440});
        worldRect.pivot = {0.5f, 0.5f};
        // The pivot is the world's centre: world 1 lies at x = 1280 and world 2 at 3840 inside the
        // content.
        worldRect.anchoredPosition = {(w - 0.5f) * 2560, 0};
        world.AddComponent<engine::Image>();
        for (int l = 1; l <= levelsPerWorld; ++l) {
          SceneObject& button = SceneObject::Create("Level", &world);
          auto& r = button.AddComponent<engine::RectTransform>();
          r.SetAnchors({0.5f, 0.5f}, {200, 200});
          // Level 1 sits 400 left of the world's centre, level 2 on it and level 3 400 to the
          // right. With world 1 in view, level 1 is therefore at x = 880, where the pointer tests
          // press.
          r.anchoredPosition = {(l - 2) * 400.0f, 0};
          auto& image = button.AddComponent<engine::Image>();
          auto& menu = button.AddComponent<game::LevelMenu>();
          menu.button = button.AddComponent<game::VButtonScroll>();
          // Splits the running number into region and level, both counted from one. With three
          // levels a region, button 4 gives region 1 + 3 / 3 = 2 and level 1 + 3 % 3 = 1, so its
          // key is W1R2L1.
          menu.hiddenLevelName = game::LevelManager::CreateKey(w, 1 + (l - 1) / levelsPerRegion,
                                                               1 + (l - 1) % levelsPerRegion);
          // One image serves both layouts, so a sprite set for race mode can be read from the same
          // component.
          menu.normalImage = menu.raceImage = image;
          menu.raceStartSprite = raceStart;
          menu.raceEndSprite = raceEnd;
          menu.NormalModeLayout = SceneObject::Create("NormalModeLayout", &button);
          menu.RaceModeLayout = SceneObject::Create("RaceModeLayout", &button);
          // The key is copied into the handler, so loaded tells whose handler ran, which is not
          // necessarily the button that was pressed: in race mode a region's last button runs the
          // first one's.
          menu.onClickEvent = [this, key = menu.hiddenLevelName] { loaded = key; };
        }
        auto& link = world.AddComponent<game::MenuWorld>();
        link.scrollRect = scroll;
        link.worldContainer = world;
      }
      // Linking waits until every world exists, because the last button of one world is the
      // neighbour of the first button of the next.
      for (auto* level : content.GetComponentsInChildren<game::LevelMenu>(true))
        level->LinkLevels();
    }).Instantiate();
    Frames(2);
  }

  // World and level count from one and rely on child order: the level buttons are created as a
  // world's first children. Numbers beyond the built map are not caught here.
  game::LevelMenu& Button(int w, int l) {
    return *containerRef->GetChild(w - 1).GetChild(l - 1).GetComponent<game::LevelMenu>();
  }

  // Owned by the event system, not by the fixture.
  engine::ScriptedPointerSource* pointer = nullptr;
  // Assigned while the map is being built, so it is null before BuildMap and must not be used
  // after the map has been destroyed.
  engine::ScrollRect* scroll = nullptr;
  engine::Ref<SceneObject> containerRef;
  // Key of the level whose handler ran last; empty as long as none has. Tests that press more than
  // once clear it in between.
  std::string loaded;
  // Two separate sprite objects without content. The race test compares the pointers, which is
  // enough to tell the start art from the end art.
  engine::SpritePtr raceStart = std::make_shared<engine::Sprite>();
  engine::SpritePtr raceEnd = std::make_shared<engine::Sprite>();
};

// A button opens when the one before it was cleared, with either value 1 or 2, or when it was
// cleared itself. The last case covers the latter: world 2's first level stays open although world
// 1's last one is recorded as 0.
TEST_F(LevelMenuTest, UnlockFollowsThePreviousButtonAcrossWorlds) {
  struct Case {
    int lastOfWorld1;  // cleared-as of W1R1L3
    int firstOfWorld2;
    bool open;
  };
  for (const Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{2, 0, true}, Case{0, 1, true}}) {
    SCOPED_TRACE(std::to_string(c.lastOfWorld1) + "/" + std::to_string(c.firstOfWorld2));
    // Each case starts from an empty store and a new map, since the buttons take their state from
    // the saved values as they wake.
    game::Save::RemoveAllKeys();
    game::Save::SetInt("W1R1L3", c.lastOfWorld1);
    game::Save::SetInt("W2R1L1", c.firstOfWorld2);
    BuildMap(2, 3);
    game::LevelMenu& first2 = Button(2, 1);
    EXPECT_EQ(first2.before.get(), &Button(1, 3));
    EXPECT_EQ(Button(1, 3).next.get(), &first2);
    EXPECT_EQ(first2.unlocked, c.open);
    EXPECT_EQ(first2.button->interactable(), c.open);
    // The first button of all has nothing before it and is open in every case.
    EXPECT_TRUE(Button(1, 1).unlocked);
    EXPECT_EQ(Button(1, 1).gameObject().name, "World 1 Region 1 Level 1");
    // The container's parent is the scroll area and that one's parent is the canvas root, so this
    // takes away the whole map before the next case builds its own.
    SceneObject::DestroyImmediate(containerRef->parent()->parent());
  }
}

// Three levels cover three saved states: 2, 1 and no entry. Level 3 has no entry and is therefore
// not cleared, yet it is open because level 2 was cleared. As the last button of its region it
// also carries the end mark.
TEST_F(LevelMenuTest, ShowsTheClearedStateSprite) {
  game::Save::SetInt("W1R1L1", 2);
  game::Save::SetInt("W1R1L2", 1);
  BuildMap(1, 3);
  EXPECT_EQ(Button(1, 1).clearedAs(), 2);
  EXPECT_TRUE(Button(1, 2).cleared());
  EXPECT_TRUE(Button(1, 3).unlocked);
  EXPECT_FALSE(Button(1, 3).cleared());
  EXPECT_TRUE(Button(1, 3).lastRegionLevel);
  EXPECT_TRUE(Button(1, 1).firstRegionLevel);
}

// Press and drag begin on an open level, so the gesture could be taken for a tap. The map has to
// move and the level must not start, and the button's drag flag must be down again afterwards or
// later taps would be ignored.
TEST_F(LevelMenuTest, DragOnALevelButtonScrollsTheMapWithoutStartingTheLevel) {
  BuildMap(2, 3);
  const Vector2 onButton{1280 - 400, 720};
  // Taken before the press, as the reference for how far the map has travelled.
  const float before = scroll->content->anchoredPosition.x;
  pointer->Down(onButton);
  Frames(1);
  // Ten steps of 60 pixels make 600 to the left. The check below asks for more than 300, which
  // leaves room for the part used up by the drag threshold.
  for (int i = 1; i <= 10; ++i) {
    pointer->MoveTo(onButton - Vector2{60.0f * i, 0});
    Frames(1);
  }
  pointer->Up();
  Frames(2);
  EXPECT_LT(scroll->content->anchoredPosition.x, before - 300);
  EXPECT_TRUE(loaded.empty());
  EXPECT_FALSE(Button(1, 1).button->onDrag);
  // A second tap at the same spot. With the map about 600 further left, level 1 is centred near
  // 280, level 2 near 680 and level 3 near 1080, each reaching 100 to either side, so x = 880
  // falls between buttons.
  pointer->Down(onButton);
  Frames(1);
  pointer->Up();
  Frames(1);
  EXPECT_TRUE(loaded.empty()) << "the button under the first spot moved away";
}

// The counterpart of the drag test: the same spot pressed and released without movement. A frame
// runs after each half of the tap so that the event system sees the press and the release
// separately.
TEST_F(LevelMenuTest, TapOnAnOpenLevelRunsItsHandler) {
  BuildMap(1, 3);
  pointer->Down({1280 - 400, 720});
  Frames(1);
  pointer->Up();
  Frames(1);
  EXPECT_EQ(loaded, "W1R1L1");
}

// Three regions of three levels: the first played to its end, the second begun, the third still
// locked. Race mode is switched on before the map is built or while it shows, and off again.
TEST_F(LevelMenuTest, RaceLayoutOffersOnlyFinishedRegionsFromTheirEnds) {
  // Both orders are needed: buttons that wake during race mode must read it themselves, and
  // buttons already on show must react when it begins.
  for (const bool raceBeforeBuild : {true, false}) {
    SCOPED_TRACE(raceBeforeBuild ? "race on at build" : "race on while shown");
    game::Save::RemoveAllKeys();
    for (const char* key : {"W1R1L1", "W1R1L2", "W1R1L3", "W1R2L1"}) game::Save::SetInt(key, 1);
    // The race manager lives outside the map and outlasts it within each pass, which the check at
    // the end of the loop depends on.
    SceneObject& managers = SceneObject::Create("Managers");
    auto& race = managers.AddComponent<game::RaceManager>();
    if (raceBeforeBuild) race.BeginMode();
    BuildMap(1, 9, 3);
    if (!raceBeforeBuild) race.BeginMode();
    struct Expect {
      int l;
      bool interactable, raceLayout;
    };
    // Region 1 is finished, so its ends, buttons 1 and 3, are offered while button 2 between them
    // is not. Button 4 is cleared, but its region is unfinished, so neither it nor anything after
    // it can be pressed.
    for (const Expect e :
         {Expect{1, true, true}, Expect{2, false, false}, Expect{3, true, true},
          Expect{4, false, false}, Expect{5, false, false}, Expect{6, false, false},
          Expect{7, false, false}, Expect{8, false, false}, Expect{9, false, false}}) {
      SCOPED_TRACE(Button(1, e.l).hiddenLevelName);
      EXPECT_EQ(Button(1, e.l).button->interactable(), e.interactable);
      EXPECT_EQ(Button(1, e.l).RaceModeLayout->activeSelf(), e.raceLayout);
      EXPECT_FALSE(Button(1, e.l).NormalModeLayout->activeSelf());
    }
    EXPECT_EQ(Button(1, 1).raceImage->sprite, raceStart);
    EXPECT_EQ(Button(1, 3).raceImage->sprite, raceEnd);
    // The region's last button starts the same race as its first.
    Button(1, 3).button->Press();
    EXPECT_EQ(loaded, "W1R1L1");
    loaded.clear();
    // Leaving race mode must restore the ordinary rules on the same buttons: level 2 can be
    // pressed again and level 3 starts itself instead of the race.
    race.EndMode();
    EXPECT_TRUE(Button(1, 2).button->interactable());
    EXPECT_FALSE(Button(1, 3).RaceModeLayout->activeSelf());
    EXPECT_TRUE(Button(1, 3).NormalModeLayout->activeSelf());
    Button(1, 3).button->Press();
    EXPECT_EQ(loaded, "W1R1L3");
    loaded.clear();
    SceneObject::DestroyImmediate(containerRef->parent()->parent());
    // The buttons are gone; the manager's lists must not reach them any more.
    race.BeginMode();
    race.EndMode();
    SceneObject::DestroyImmediate(&managers);
  }
}

// WorldNearestCentre counts from zero and gives -1 when two worlds are equally near. No frames run
// between moving the map and asking, so the settling of a released map cannot shift the positions
// set by hand.
TEST_F(LevelMenuTest, WorldTitleNamesTheWorldNearestTheMiddle) {
  BuildMap(3, 1);
  SceneObject& header = SceneObject::Create("Header");
  auto& chooser = header.AddComponent<game::MenuWorldSelection>();
  chooser.containerWorldSelection = containerRef;
  chooser.worldSelection = scroll;
  chooser.GoToLastLevel();
  EXPECT_EQ(chooser.WorldNearestCentre(), 2);
  chooser.GoToFirstLevel();
  EXPECT_EQ(chooser.WorldNearestCentre(), 0);
  scroll->content->anchoredPosition.x = -2560;  // world 2 in the middle
  EXPECT_EQ(chooser.WorldNearestCentre(), 1);
  scroll->content->anchoredPosition.x = -1280;  // exactly between worlds 1 and 2
  EXPECT_EQ(chooser.WorldNearestCentre(), -1);
}

// Steps beyond either end leave the map where it is, and the jumps go straight to the ends. The
// results are read without running frames, so each step takes effect at once.
TEST_F(LevelMenuTest, ChooserStepsOneWorldAndJumpsToTheEnds) {
  BuildMap(3, 1);
  auto& chooser = SceneObject::Create("Header").AddComponent<game::MenuWorldSelection>();
  chooser.containerWorldSelection = containerRef;
  chooser.worldSelection = scroll;
  chooser.GoToPreviousWorld();
  EXPECT_EQ(chooser.WorldNearestCentre(), 0) << "nothing before the first world";
  // Starting from world index 0, the three steps lead to 1 and 2, and the third stays at 2 because
  // no world follows.
  for (int expected : {1, 2, 2}) {
    chooser.GoToNextWorld();
    EXPECT_EQ(chooser.WorldNearestCentre(), expected);
  }
  chooser.GoToPreviousWorld();
  EXPECT_EQ(chooser.WorldNearestCentre(), 1);
  chooser.GoToFirstLevel();
  EXPECT_EQ(chooser.WorldNearestCentre(), 0);
  chooser.GoToLastLevel();
  EXPECT_EQ(chooser.WorldNearestCentre(), 2);
}

// A map let go between two worlds eases onto the nearer one and rests there exactly; one held
// by the finger stays where the finger is.
TEST_F(LevelMenuTest, AMapLetGoBetweenWorldsSettlesOnTheNearest) {
  BuildMap(3, 1);
  auto& chooser = SceneObject::Create("Header").AddComponent<game::MenuWorldSelection>();
  chooser.containerWorldSelection = containerRef;
  chooser.worldSelection = scroll;
  // Positions are measured against where the map lies at rest on the first world, so the test does
  // not depend on that value being zero.
  const float x0 = scroll->content->anchoredPosition.x;
  float rest = x0;
  struct Case {
    float drag;  // screen pixels to the left, in slow steps, held still before the release
    int world;
  };
  // Each drag starts where the last one came to rest. From 0, 1500 is past the halfway mark of
  // 1280 and goes on to world index 1. From 2560, 900 more gives 3460, short of 3840, and falls
  // back. From 2560, 1500 to the right gives 1060, below 1280, and returns to index 0.
  for (const Case c : {Case{1500, 1}, Case{900, 1}, Case{-1500, 0}}) {
    SCOPED_TRACE(c.drag);
    // Centres the gesture on the screen: a drag of 1500 runs from x = 2030 to x = 530, and one of
    // -1500 runs the other way.
    const float from = 1280 + c.drag / 2;
    pointer->Down({from, 700});
    Frames(1);
    for (int i = 1; i <= 30; ++i) {
      pointer->MoveTo({from - c.drag * i / 30, 700});
      Frames(1);
    }
    // Holding still lets the drag speed die away, so the release is not a fling, and it gives the
    // map time to settle wrongly while the finger is still down.
    Frames(20);
    ASSERT_TRUE(scroll->isDragging());
    // The first steps go to the drag threshold.
    EXPECT_NEAR(scroll->content->anchoredPosition.x, rest - c.drag, 60) << "held where it is";
    pointer->Up();
    Frames(60);
    EXPECT_EQ(chooser.WorldNearestCentre(), c.world);
    rest = scroll->content->anchoredPosition.x;
    // Much tighter than the check during the drag, since a settled map must rest on the world
    // exactly. The places expected are x0, x0 - 2560 and so on.
    EXPECT_NEAR(rest, x0 - c.world * 2560.0f, 0.01f);
  }
  scroll->content->anchoredPosition.x = x0 - 1280;  // exactly halfway, as a wheel may leave it
  Frames(60);
  // At an exact tie either neighbour will do. What matters is that the map does not stay in
  // between, where the answer would be -1.
  EXPECT_GE(chooser.WorldNearestCentre(), 0);
}

// 0.6 holds at 16:9, and a wider screen scales it down in proportion: at 21:9 it is 0.6 * 16 / 21,
// about 0.457.
TEST(MenuWorldZoomTest, MinimumScaleFollowsTheScreenShape) {
  EXPECT_FLOAT_EQ(game::MenuWorldZoom::MinScaleFor(16.0f / 9.0f), 0.6f);
  EXPECT_NEAR(game::MenuWorldZoom::MinScaleFor(21.0f / 9.0f), 0.6f * 16 / 21, 1e-5);
}

// The whole launch with the offscreen renderer; PT_MENU_SHOTS=DIR keeps a picture of each page.
class MenuSceneTest : public testing_support::GameTest {
 protected:
  // The pointer is given the renderer's offscreen size so that both use the same screen
  // coordinates. The build list is set here because the tests load the launch scene by its index,
  // 0.
  explicit MenuSceneTest(engine::RenderSystemOptions screen = {}) {
    render = &engine->AddSystem(std::make_unique<engine::RenderSystem>(screen));
    auto pointer = std::make_unique<engine::ScriptedPointerSource>();
    pointer->SetScreenSize(
        {static_cast<float>(screen.offscreenWidth), static_cast<float>(screen.offscreenHeight)});
    engine->AddSystem(std::make_unique<engine::EventSystem>(std::move(pointer)));
    engine::SceneManager::SetBuildList(game::BuildList());
  }
  // Does nothing unless the environment variable is set, so ordinary runs write no pictures.
  void Shot(const std::string& name) {
    if (const char* dir = std::getenv("PT_MENU_SHOTS"))
      render->SaveScreenshot(std::string(dir) + "/" + name);
  }
  // Launches to the menu with consent given, as on a second start.
  void LaunchToMenu() {
    game::Save::SetBool("GDPRConsent", true);
    game::Save::SetInt("timesAppStarted", 2);
    // These two entries overwrite whatever a test saved for the first two levels. Both count as
    // cleared, so level 3 is open after every launch made this way.
    game::Save::SetInt("W1R1L1", 2);
    game::Save::SetInt("W1R1L2", 1);
    engine::SceneManager::LoadScene(0);
    Frames(30);
  }
  // Steps until the page glide is over; the frames it took.
  int Settle() {
    // Gives up after 600 frames, and also stops when the menu instance goes away. A result of 600
    // therefore means that the fade flags had most likely not cleared, and the checks that follow
    // show the consequences.
    int frames = 0;
    while (MenuStates::instance &&
           (MenuStates::instance->canvasFading || MenuStates::instance->cameraFading) &&
           frames < 600) {
      Frames(1);
      ++frames;
    }
    return frames;
  }
  // The object must carry a RectTransform, since the result of the lookup is used without a check.
  static engine::Vector2 Middle(const SceneObject& object) {
    const engine::Rect r = object.GetComponent<engine::RectTransform>()->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  engine::RenderSystem* render = nullptr;
};

// A taller window than the 16:9 the pages are drawn for.
class MenuSceneTallTest : public MenuSceneTest {
 protected:
  // 960 by 720 is 4:3, so there is more height for the same width than on the default screen.
  MenuSceneTallTest() : MenuSceneTest({960, 720}) {}
};

// The menu's landscape reaches the screen's lower edge on every page, whatever its shape: the
// bottom row shows earth, never the pale sky under the hills.
void ExpectGroundAlongTheBottom(engine::RenderSystem& render) {
  // Pixel rows are counted from the top here, so the last row is the bottom of the screen, unlike
  // ScreenRect, whose y grows upwards.
  const int y = render.pixelHeight() - 1;
  for (int i = 0; i < 8; ++i) {
    // Samples the middle of eight equal strips. On a screen 1280 wide that is x = 80, 240 and so
    // on up to 1200, which avoids the outermost columns.
    const int x = render.pixelWidth() * (2 * i + 1) / 16;
    engine::Color c;
    ASSERT_TRUE(render.ReadPixel(x, y, c));
    // Earth colours have more red than blue and the sky has more blue than red, so comparing the
    // two channels tells them apart without fixing exact colours.
    EXPECT_GT(c.r, c.b) << "sky at (" << x << ", " << y << ")";
  }
}

TEST_F(MenuSceneTest, TheLandscapeReachesTheBottomOfEveryPage) {
  LaunchToMenu();
  ASSERT_TRUE(MenuStates::instance);
  for (State state : {State::Main, State::Selection, State::Settings}) {
    SCOPED_TRACE(static_cast<int>(state));
    MenuStates::instance->setState(state);
    Settle();
    // Settle may return without running a frame when nothing is moving, so one more makes sure
    // that the page is drawn in its final place before pixels are read.
    Frames(1);
    ExpectGroundAlongTheBottom(*render);
  }
}

// On a taller window the pages keep their corner buttons on screen, and the landscape still
// reaches the bottom.
TEST_F(MenuSceneTallTest, PagesAndLandscapeFitTheScreen) {
  LaunchToMenu();
  ASSERT_TRUE(MenuStates::instance);
  const engine::Rect screen{0, 0, static_cast<float>(render->pixelWidth()),
                            static_cast<float>(render->pixelHeight())};
  // The names of the widgets that sit near the screen's edges. They are matched by object name, so
  // renaming one in the scene silently takes it out of this check.
  const std::set<std::string> corners{"Back", "Options", "Help", "Website", "Handle"};
  // Walks a page's tree depth first. A std::function is used because the lambda has to call itself
  // by name.
  std::function<void(const SceneObject&)> expectOnScreen = [&](const SceneObject& object) {
    // Hidden branches are skipped with everything under them, as their positions do not matter to
    // the player.
    if (!object.activeSelf()) return;
    if (corners.contains(object.name)) {
      const engine::Rect r = object.GetComponent<engine::RectTransform>()->ScreenRect();
      EXPECT_GE(r.x, screen.x) << object.name;
      EXPECT_LE(r.x + r.width, screen.width) << object.name;
      EXPECT_GE(r.y, screen.y) << object.name;
      EXPECT_LE(r.y + r.height, screen.height) << object.name;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) expectOnScreen(object.GetChild(i));
  };
  for (auto [state, file] : {std::pair{State::Main, "menu_main_4x3.png"},
                             std::pair{State::Selection, "menu_selection_4x3.png"},
                             std::pair{State::Settings, "menu_options_4x3.png"}}) {
    SCOPED_TRACE(file);
    MenuStates::instance->setState(state);
    Settle();
    Frames(1);
    // The state's numeric value is also the index of its canvas.
    expectOnScreen(*MenuStates::instance->menuCanvases[static_cast<int>(state)]);
    ExpectGroundAlongTheBottom(*render);
    Shot(file);
  }
}

TEST_F(MenuSceneTest, EveryPageOpensFromTheLaunch) {
  LaunchToMenu();
  ASSERT_TRUE(MenuStates::instance);
  Shot("menu_main.png");
  for (auto [state, file] : {std::pair{State::Selection, "menu_selection.png"},
                             std::pair{State::Settings, "menu_options.png"}}) {
    MenuStates::instance->setState(state);
    Settle();
    const int page = static_cast<int>(state);
    EXPECT_TRUE(MenuStates::instance->menuCanvases[page]->activeSelf());
    // Index 1 is the main page, which must be hidden again once either of the other pages has
    // arrived.
    EXPECT_FALSE(MenuStates::instance->menuCanvases[1]->activeSelf());
    EXPECT_NEAR(Middle(*MenuStates::instance->menuCanvases[page]).x, 640, 0.5f)
        << "the page fills the 1280-pixel screen";
    Shot(file);
  }
}

// The map opens on the first world, centred, and the chooser's buttons centre a world by
// sliding the map sideways only.
TEST_F(MenuSceneTest, WorldMapCentresTheChosenWorld) {
  LaunchToMenu();
  ASSERT_TRUE(MenuStates::instance);
  MenuStates::instance->setState(State::Selection);
  Settle();
  auto* chooser = SceneObject::Find("Header")->GetComponent<game::MenuWorldSelection>();
  ASSERT_NE(chooser, nullptr);
  // With fewer than two worlds the loop over the later ones would check nothing and still pass.
  ASSERT_GE(chooser->containerWorldSelection->childCount(), 2u);
  const SceneObject& viewport = *SceneObject::Find("Viewport");
  const auto world = [&](std::size_t i) -> const SceneObject& {
    return chooser->containerWorldSelection->GetChild(i);
  };
  // The content's vertical position before any jump. The loop compares it for exact equality,
  // which is what proves that the map slides sideways only.
  const float content = chooser->worldSelection->content->anchoredPosition.y;
  EXPECT_NEAR(Middle(world(0)).x, Middle(viewport).x, 0.5f);
  EXPECT_EQ(chooser->worldText->text, "World 1");
  // W1R1L3 is open (its predecessor is cleared), W1R1L4 locked: the padlock art replaces the
  // number.
  const auto number = [&](int l) {
    // Level buttons are the first children of a world, in order, so level l is child l - 1.
    return world(0).GetChild(l - 1).GetComponent<game::LevelMenu>()->levelText;
  };
  EXPECT_TRUE(number(3)->enabled());
  EXPECT_FALSE(number(4)->enabled());
  Shot("menu_selection_w1.png");
  for (std::size_t i = 1; i < chooser->containerWorldSelection->childCount(); ++i) {
    SCOPED_TRACE(i);
    // The index counts from zero and the title from one: GoToChild(1) has to show "World 2".
    chooser->GoToChild(i);
    Frames(2);
    EXPECT_NEAR(Middle(world(i)).x, Middle(viewport).x, 0.5f);
    EXPECT_NEAR(Middle(world(i)).y, Middle(viewport).y, 0.5f);
    EXPECT_EQ(chooser->worldSelection->content->anchoredPosition.y, content);
    EXPECT_EQ(chooser->worldText->text, "World " + std::to_string(i + 1));
    Shot("menu_selection_w" + std::to_string(i + 1) + ".png");
  }
  chooser->GoToFirstLevel();
  Frames(2);
  EXPECT_NEAR(Middle(world(0)).x, Middle(viewport).x, 0.5f);
  // Hidden until a level asks, so it is found where the level buttons look for it.
  SceneObject& popup = MenuStates::instance->menuCanvases[2]->GetChild(2);
  ASSERT_NE(popup.GetComponent<game::PlayModePopup>(), nullptr);
  // Switched on directly instead of through a level button, just to have it drawn for the picture.
  popup.SetActive(true);
  Frames(1);
  Shot("menu_mode_popup.png");
}

// The widgets a player meets in the menu: the trek log drawer on the main page, the map's
// help in the shared popup, the options list that scrolls, its about page and the mutes.
TEST_F(MenuSceneTest, DrawerPopupsAndOptionsListWork) {
  LaunchToMenu();
  ASSERT_TRUE(MenuStates::instance);
  // "Root/child/grandchild", the root found by its name.
  const auto press = [](const std::string& path) {
    // Splits off the root's name: "TrekLog/Drawer/Handle" becomes "TrekLog" and "Drawer/Handle". A
    // path without a slash, such as "TrekLogBlocker", is the root itself.
    const std::size_t slash = path.find('/');
    SceneObject* object = SceneObject::Find(path.substr(0, slash));
    if (object && slash != std::string::npos) object = object->FindChild(path.substr(slash + 1));
    EXPECT_NE(object, nullptr) << path;
    if (!object) return;
    // A button is pressed and a toggle is flipped, so one helper serves both kinds of row. An
    // object with neither is left alone without a failure.
    if (auto* button = object->GetComponent<engine::Button>()) button->Press();
    if (auto* toggle = object->GetComponent<engine::Toggle>()) toggle->SetIsOn(!toggle->isOn());
  };
  auto* drawer = SceneObject::Find("TrekLog")->GetComponent<game::QuestLogPanel>();
  ASSERT_NE(drawer, nullptr);
  press("TrekLog/Drawer/Handle");
  Frames(30);
  EXPECT_TRUE(drawer->extended);
  EXPECT_TRUE(drawer->blockingImage->enabled());
  // Every world's column is inside the panel, none cut off at its side.
  const SceneObject& columns = *SceneObject::Find("TrekLog")->FindChild("Drawer/Body/Worlds");
  const engine::Rect view = columns.GetComponent<engine::RectTransform>()->ScreenRect();
  const SceneObject& strip = *columns.FindChild("Strip");
  // Guards the loop below, which would pass without checking anything if the strip were empty.
  ASSERT_GE(strip.childCount(), 3u);
  for (std::size_t i = 0; i < strip.childCount(); ++i) {
    const engine::Rect column =
        strip.GetChild(i).GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_GE(column.x, view.x - 0.5f) << strip.GetChild(i).name;
    EXPECT_LE(column.x + column.width, view.x + view.width + 0.5f) << strip.GetChild(i).name;
  }
  Shot("menu_trek_log.png");
  // Pressing the blocker behind the open drawer closes it, the same as pressing outside the
  // drawer.
  press("TrekLogBlocker");
  Frames(2);
  EXPECT_FALSE(drawer->extended);

  MenuStates::instance->setState(State::Selection);
  Settle();
  press("Header/Help");
  Frames(2);
  ASSERT_TRUE(game::PopupWindow::instance);
  EXPECT_TRUE(game::PopupWindow::instance->canvas->activeSelf());
  EXPECT_EQ(game::PopupWindow::instance->headingText->text, "The level map");
  Shot("menu_map_help.png");
  // The popup is hidden within the press itself, so it is checked without running a frame.
  press("PopupCanvas/Message/Card/Close");
  EXPECT_FALSE(game::PopupWindow::instance->canvas->activeSelf());

  MenuStates::instance->setState(State::Settings);
  Settle();
  // The switch shows its "on" face while on, and the grey "off" face under it once off.
  const auto switchedOn = [](const std::string& row) {
    SceneObject* face = SceneObject::Find("List")->FindChild("Rows/" + row + "/Switch/On");
    EXPECT_NE(face, nullptr) << row;
    return face && face->GetComponent<engine::Image>()->enabled();
  };
  EXPECT_TRUE(switchedOn("Sound"));
  EXPECT_FALSE(switchedOn("FrameRate"));
  // Flips the sound row from its initial on state to off. The switch face, the mixer level and the
  // saved entry must all follow.
  press("List/Rows/Sound");
  EXPECT_FALSE(switchedOn("Sound"));
  float db = 0;
  ASSERT_TRUE(game::GameAudioMixer::Get()->GetFloat(game::GameAudioMixer::kSfxVolume, db));
  EXPECT_FLOAT_EQ(db, game::VolumeToggle::kMutedDb);
  // The saved flag means muted, not audible: it becomes true when the sound is switched off.
  EXPECT_TRUE(game::Save::GetBool(game::GameAudioMixer::kSfxVolume));
  auto* list = SceneObject::Find("List")->GetComponent<engine::ScrollRect>();
  // Zero is the lower end of the list and one its top, so this brings the last rows into view.
  list->SetVerticalNormalizedPosition(0);
  Frames(2);
  Shot("menu_options_scrolled.png");
  press("List/Rows/About");
  Frames(2);
  ASSERT_NE(SceneObject::Find("AboutCanvas"), nullptr);
  Shot("menu_about.png");
  press("AboutCanvas/About/Card/Close");
  // Frames are needed here because the about page is looked up by name and has to be really gone,
  // not just hidden.
  Frames(2);
  EXPECT_EQ(SceneObject::Find("AboutCanvas"), nullptr);
}

// The race switch of the main page: of no use before a sign-in; switched on, a finished region's
// two ends show the race art on the real map and the race marks show; a log-out switches it all
// back at once.
TEST_F(MenuSceneTest, TheRaceToggleLaysTheMapOutForRacesUntilALogOut) {
  // Clears ten levels of region 1 so that the region counts as finished. Without that its ends
  // would not be offered for a race.
  for (int l = 1; l <= 10; ++l) game::Save::SetInt("W1R1L" + std::to_string(l), 1);
  LaunchToMenu();
  ASSERT_TRUE(MenuStates::instance);
  ASSERT_TRUE(game::RaceManager::instance && game::PlayGamesController::instance);
  auto* toggle = SceneObject::Find("RaceToggle");
  ASSERT_NE(toggle, nullptr);
  auto* ranked = toggle->GetComponent<game::RankedToggle>();
  ASSERT_NE(ranked, nullptr);
  const auto click = [&] {
    // Passes an empty pointer event straight to the toggle, so the click goes through its own
    // rules on being usable but does not depend on where it lies on screen.
    engine::PointerEventData data;
    ranked->toggle->OnPointerClick(data);
    Frames(2);
  };
  click();
  EXPECT_FALSE(game::RaceManager::instance->racingMode) << "no race mode without a sign-in";
  // Changes the signed-in state directly, with no account involved. The same click that had no
  // effect before must now start race mode.
  game::PlayGamesController::instance->SetLoggedIn(true);
  click();
  ASSERT_TRUE(game::RaceManager::instance->racingMode);
  EXPECT_TRUE(SceneObject::Find("RaceOverlayOnMain")->FindChild("Overlay")->activeSelf());
  render->DrawNow();
  Shot("menu_race_main.png");
  MenuStates::instance->setState(State::Selection);
  Settle();
  Frames(2);
  // Race mode is still on at this point; the overlay belongs to the main page and goes with it.
  EXPECT_FALSE(SceneObject::Find("RaceOverlayOnMain")->FindChild("Overlay")->activeSelf());
  const auto* first =
      SceneObject::Find("World 1 Region 1 Level 1")->GetComponent<game::LevelMenu>();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->RaceModeLayout->activeSelf());
  EXPECT_TRUE(first->button->interactable());
  EXPECT_EQ(first->raceImage->sprite, first->raceStartSprite);
  Shot("menu_race_layout.png");

  int ends = 0;
  // Subscribed only after race mode has begun, so the count covers the log-out alone. It must be
  // raised exactly once. The handler refers to the local counter.
  game::RaceManager::instance->End.Subscribe([&ends] { ++ends; });
  game::PlayGamesController::instance->SetLoggedIn(false);
  Frames(1);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(ranked->toggle->isOn());
  EXPECT_FALSE(ranked->toggle->interactable());
  EXPECT_FALSE(first->RaceModeLayout->activeSelf());
  EXPECT_TRUE(first->NormalModeLayout->activeSelf());
}

// Launches without saved consent, so the consent panel is what opens. One event is sent before the
// answer and two after it, and the file must hold just the later ones.
TEST_F(MenuSceneTest, AnalyticsWaitForConsent) {
  const auto file = folder / "analytics.jsonl";
  engine::SceneManager::LoadScene(0);
  Frames(10);
  Shot("consent.png");
  platform::Analytics::Current().LevelStart("W1R1L1", {{"mode", std::string("easy")}});
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(game::AnalyticsData::instance) << "nothing is measured before consent";
  auto* panel = engine::SceneObject::Find("ConsentPanel");
  ASSERT_NE(panel, nullptr);
  auto* accept = panel->FindChild("Card/Accept");
  ASSERT_NE(accept, nullptr);
  accept->GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(game::Save::GetBool("GDPRConsent"));
  platform::Analytics::Current().LevelStart("W1R1L1", {{"mode", std::string("easy")}});
  platform::Analytics::Current().LevelComplete("W1R1L1", {{"time", 1234}});
  std::ifstream in(file);
  std::string start, complete;
  // The first line is the start and the second the completion. Had the early event been kept and
  // written later, the second line would be another start and the search for its time would fail.
  std::getline(in, start);
  std::getline(in, complete);
  EXPECT_NE(start.find("\"level_start\""), std::string::npos) << start;
  EXPECT_NE(start.find("\"mode\":\"easy\""), std::string::npos) << start;
  EXPECT_NE(complete.find("\"time\":1234"), std::string::npos) << complete;
  // The frame rate is measured from then on, also once the launch scene has gone.
  Frames(30);
  ASSERT_TRUE(game::AnalyticsData::instance);
  EXPECT_GT(game::AnalyticsData::instance->fps, 0);
  EXPECT_FALSE(game::AnalyticsData::instance->scene().empty());
}

// The back key (Escape) closes the topmost thing first: a drawer, a popup or a page over the one
// behind it, one thing per press; on the pages it follows their back targets.
class MenuBackKeyTest : public MenuSceneTest {
 protected:
  // Adds a keyboard to the launch fixture, which otherwise has only a pointer. AddSystem hands
  // back a reference and the engine keeps the ownership.
  MenuBackKeyTest() : input(engine->AddSystem(std::make_unique<engine::InputSystem>())) {}
  // Press and release each get a frame, so the next call counts as a new press and not as a key
  // still held.
  void Back() {
    input.InjectKeyDown(engine::KeyCode::Escape);
    Frames(1);
    input.InjectKeyUp(engine::KeyCode::Escape);
    Frames(1);
  }
  // A failed assertion here returns from this helper alone; the calling test goes on. The object
  // found must have a Button.
  static void Press(const std::string& root, const std::string& path) {
    SceneObject* object = SceneObject::Find(root);
    ASSERT_NE(object, nullptr) << root;
    object = object->FindChild(path);
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<engine::Button>()->Press();
  }
  void GoTo(State state) {
    MenuStates::instance->setState(state);
    Settle();
  }
  engine::InputSystem& input;
};

TEST_F(MenuBackKeyTest, ClosesTheTopmostThingFirst) {
  LaunchToMenu();
  ASSERT_TRUE(MenuStates::instance);
  Back();
  EXPECT_EQ(MenuStates::currentState, State::Main) << "the main page has nothing behind it";

  auto* drawer = SceneObject::Find("TrekLog")->GetComponent<game::QuestLogPanel>();
  Press("TrekLog", "Drawer/Handle");
  Frames(2);
  ASSERT_TRUE(drawer->extended);
  EXPECT_TRUE(drawer->closeButton->activeSelf());
  Shot("menu_trek_log_close.png");
  Back();
  EXPECT_FALSE(drawer->extended);
  EXPECT_FALSE(drawer->closeButton->activeSelf());
  // Opened a second time to try the other way of closing it, by the button inside the drawer.
  Press("TrekLog", "Drawer/Handle");
  Frames(2);
  Press("TrekLog", "Drawer/Body/Close");
  EXPECT_FALSE(drawer->extended) << "the drawer's own button closes it";

  GoTo(State::Selection);
  Press("Header", "Help");
  Frames(1);
  ASSERT_TRUE(game::PopupWindow::instance->canvas->activeSelf());
  Back();
  EXPECT_FALSE(game::PopupWindow::instance->canvas->activeSelf());
  EXPECT_EQ(MenuStates::currentState, State::Selection) << "the page stays under the popup";
  // The level popup is the third child of the selection canvas. It is shown directly, as no level
  // button is pressed in this test.
  SceneObject& modes = MenuStates::instance->menuCanvases[2]->GetChild(2);
  modes.SetActive(true);
  Frames(1);
  Back();
  EXPECT_FALSE(modes.activeSelf());
  EXPECT_EQ(MenuStates::currentState, State::Selection);
  // With both popups closed, the same key now leaves the page and goes to its back target.
  Back();
  EXPECT_EQ(MenuStates::currentState, State::Main);

  GoTo(State::Settings);
  Press("List", "Rows/About");
  Frames(1);
  ASSERT_NE(SceneObject::Find("AboutCanvas"), nullptr);
  // Two presses are needed from here: the first takes away the about page and leaves the settings
  // page in place, the second returns to the main page.
  Back();
  Frames(1);
  EXPECT_EQ(SceneObject::Find("AboutCanvas"), nullptr);
  EXPECT_EQ(MenuStates::currentState, State::Settings);
  Back();
  EXPECT_EQ(MenuStates::currentState, State::Main);
}

// The options list rests on whole rows, at its top and at its end, and its thumb shows how much
// is hidden and where the view is.
TEST_F(MenuSceneTest, OptionsListShowsWholeRowsAndASignThatItScrolls) {
  LaunchToMenu();
  ASSERT_TRUE(MenuStates::instance);
  MenuStates::instance->setState(State::Settings);
  Settle();
  SceneObject& list = *SceneObject::Find("List");
  const engine::Rect view = list.GetComponent<engine::RectTransform>()->ScreenRect();
  const SceneObject& rows = *list.FindChild("Rows");
  SceneObject& track = *SceneObject::Find("SettingsPage")->FindChild("Card/ScrollBar");
  const engine::Rect bar = track.GetComponent<engine::RectTransform>()->ScreenRect();
  const SceneObject& thumb = *track.FindChild("Thumb");
  // Returns how many rows are fully visible and fails for each one that is cut. Every row must be
  // wholly inside or wholly outside the view, with half a pixel of tolerance. In a view from 100
  // to 600, a row from 80 to 140 is neither and fails.
  const auto expectWholeRows = [&] {
    int shown = 0;
    for (std::size_t i = 0; i < rows.childCount(); ++i) {
      const engine::Rect r = rows.GetChild(i).GetComponent<engine::RectTransform>()->ScreenRect();
      const bool inside = r.y >= view.y - 0.5f && r.y + r.height <= view.y + view.height + 0.5f;
      const bool outside = r.y >= view.y + view.height - 0.5f || r.y + r.height <= view.y + 0.5f;
      EXPECT_TRUE(inside || outside) << rows.GetChild(i).name << " is cut by the list's edge";
      shown += inside ? 1 : 0;
    }
    return shown;
  };
  auto* scroll = list.GetComponent<engine::ScrollRect>();
  // One is the top of the list and zero its end, so both resting places are checked.
  for (float at : {1.0f, 0.0f}) {
    SCOPED_TRACE(at);
    scroll->SetVerticalNormalizedPosition(at);
    Frames(2);
    EXPECT_GE(expectWholeRows(), 5);
    ASSERT_TRUE(thumb.activeSelf()) << "the list holds more than it shows";
    const engine::Rect t = thumb.GetComponent<engine::RectTransform>()->ScreenRect();
    // A thumb nearly as long as its track would not tell the player that rows are hidden, so it
    // must stay under nine tenths of it.
    EXPECT_LT(t.height, bar.height * 0.9f);
    // Screen y grows upwards: at the top of the list the thumb is at the top of its track.
    EXPECT_NEAR(at == 1 ? t.y + t.height : t.y, at == 1 ? bar.y + bar.height : bar.y, 0.5f);
  }
  Shot("menu_options_end.png");
}

TEST_F(MenuSceneTest, TheFrameRateDisplayComesBackAfterARestart) {
  // Opens the settings page and returns the frame rate row, or null if the list is not there. It
  // is called again after the restart because the earlier row belonged to the scene that has been
  // replaced.
  const auto options = [this] {
    MenuStates::instance->setState(State::Settings);
    Settle();
    SceneObject* list = SceneObject::Find("List");
    return list ? list->FindChild("Rows/FrameRate") : nullptr;
  };
  LaunchToMenu();
  ASSERT_TRUE(MenuStates::instance);
  SceneObject* row = options();
  ASSERT_NE(row, nullptr);
  row->GetComponent<engine::Toggle>()->SetIsOn(true);
  ASSERT_TRUE(game::MenuOptions::fpsDisplay);
  EXPECT_TRUE(game::Save::GetBool(game::MenuOptions::FrameRateShownKey));
  // A restart: the display and everything held in memory go; the save store stays.
  SceneObject::Destroy(game::MenuOptions::fpsDisplay.get());
  game::MenuOptions::ResetStaticsForTesting();
  engine::SceneManager::LoadScene(0);
  Frames(30);
  // Checked before the settings page is opened again, so the saved entry alone must have brought
  // the display back.
  EXPECT_TRUE(game::MenuOptions::fpsDisplay) << "the display is back";
  ASSERT_TRUE(MenuStates::instance);
  row = options();
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->GetComponent<engine::Toggle>()->isOn());
  row->GetComponent<engine::Toggle>()->SetIsOn(false);
  Frames(1);
  EXPECT_FALSE(game::MenuOptions::fpsDisplay);
  EXPECT_FALSE(game::Save::GetBool(game::MenuOptions::FrameRateShownKey));
}

// Where no browser can be opened, the consent dialog and the menu say so and name the page.
TEST_F(MenuSceneTest, ALinkThatCannotBeOpenedSaysWhereThePageIs) {
  std::vector<std::string> asked;
  // Stands in for the browser: it records each address asked for and returns false, which reports
  // that nothing could be opened.
  game::UrlOpener::openHook = [&asked](const std::string& url) {
    asked.push_back(url);
    return false;
  };
  engine::SceneManager::LoadScene(0);
  Frames(10);
  SceneObject& consent = *SceneObject::Find("ConsentPanel");
  consent.FindChild("Card/TermsOfService")->GetComponent<engine::Button>()->Press();
  ASSERT_EQ(asked.size(), 1u);
  const std::string notice =
      consent.FindChild("Card/LinkNotice")->GetComponent<engine::Text>()->text;
  // Compares with the address recorded by the hook, so the test holds whatever the page's address
  // is.
  EXPECT_NE(notice.find(asked.back()), std::string::npos) << notice;
  Shot("consent_no_browser.png");
  // Gives consent, so that the second half can test the same failure in the menu, where the shared
  // popup carries the message.
  consent.FindChild("Card/Accept")->GetComponent<engine::Button>()->Press();

  LaunchToMenu();
  ASSERT_TRUE(MenuStates::instance);
  MenuStates::instance->setState(State::Settings);
  Settle();
  SceneObject::Find("List")->FindChild("Rows/Privacy")->GetComponent<engine::Button>()->Press();
  // Exactly one more request: each press asks for the page once, with no second attempt after the
  // failure.
  ASSERT_EQ(asked.size(), 2u);
  ASSERT_TRUE(game::PopupWindow::instance);
  EXPECT_TRUE(game::PopupWindow::instance->canvas->activeSelf());
  const std::string told = game::PopupWindow::instance->descriptionText->text;
  EXPECT_NE(told.find(asked.back()), std::string::npos) << told;
}

TEST_F(MenuBackKeyTest, OpeningWorldTwoAsksFirst) {
  LaunchToMenu();
  ASSERT_TRUE(MenuStates::instance);
  GoTo(State::Settings);
  // Read after the launch and compared relatively at the end, so the test does not depend on how
  // this launch changed the stored value.
  const int launches = game::Save::GetInt("timesAppStarted");
  Press("List", "Rows/EnableWorld2");
  Frames(1);
  SceneObject* confirm = SceneObject::Find("ConfirmWorld2");
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(confirm->activeSelf());
  // A key that was never saved reads as 0, so this also holds when nothing has been written.
  EXPECT_EQ(game::Save::GetInt("WorldsCleared"), 0) << "nothing opens before the answer";
  Shot("menu_confirm_world2.png");
  Back();
  EXPECT_FALSE(confirm->activeSelf()) << "the back key cancels";
  EXPECT_EQ(MenuStates::currentState, State::Settings);
  Press("List", "Rows/EnableWorld2");
  Frames(1);
  Press("ConfirmWorld2", "Confirm/Card/Cancel");
  EXPECT_FALSE(confirm->activeSelf());
  EXPECT_EQ(game::Save::GetInt("WorldsCleared"), 0);

  Press("List", "Rows/EnableWorld2");
  Frames(1);
  Press("ConfirmWorld2", "Confirm/Card/Open");
  // The progress is stored within the press itself; the frames after it are for the restart, which
  // raises the launch count by one.
  EXPECT_EQ(game::Save::GetInt("WorldsCleared"), 1);
  Frames(30);
  EXPECT_EQ(game::Save::GetInt("timesAppStarted"), launches + 1) << "the game started again";
}

}  // namespace

// The hard-mode unlock lies over everything on its first showing, and the back key closes it
// before anything under it.
TEST_F(MenuBackKeyTest, ClosesTheHardModeUnlockFirst) {
  // Saved before the launch, because the unlock is shown as the menu comes up and depends on this
  // value.
  game::Save::SetInt("WorldsCleared", 3);
  LaunchToMenu();
  ASSERT_NE(SceneObject::Find("HardmodeUnlocked"), nullptr);
  Back();
  Frames(1);
  EXPECT_EQ(SceneObject::Find("HardmodeUnlocked"), nullptr);
  EXPECT_EQ(MenuStates::currentState, State::Main);
}
