/*
 * Submits cheat codes to the field built for the menu and checks the traces they leave in the
 * save, the field, the analytics and the celebration particles. The fixture installs its own
 * analytics service, builds the field and keeps pointers to the input component and its text
 * field. Most tests go through Submit, which sets the text and validates at once, while the last
 * one ends an edit instead. Save keys connect the steps: a code's own text marks it as used, and
 * the skin keys hold what it gave.
 */
#include "game/debug/cheatcode_input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/core/asset_path.h"
#include "game/core/save.h"
#include "game/debug/cheat_code_field.h"
#include "game/player/player_catalogue.h"
#include "game/player/playerfactory.h"
#include "platform/analytics/analytics_service.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;
using game::CheatcodeInput;
using game::Save;

// Keeps the first parameter of each "Code used" event and drops the other events, so a test can
// compare the codes reported and their order.
struct CodeEvents : platform::AnalyticsService {
  // Not owned: it points at the fixture's vector, so no event may arrive once the fixture is gone.
  std::vector<std::string>* used;
  explicit CodeEvents(std::vector<std::string>* u) : used(u) {}
  void CustomEvent(const std::string& name, const platform::AnalyticsParameters& p) override {
    // Expects the code as a string in the first parameter; at and std::get throw on an empty list
    // or another type rather than record something wrong.
    if (name == "Code used") used->push_back(std::get<std::string>(p.at(0).second));
  }
  void LevelStart(const std::string&, const platform::AnalyticsParameters&) override {}
  void LevelComplete(const std::string&, const platform::AnalyticsParameters&) override {}
  void LevelFail(const std::string&, const platform::AnalyticsParameters&) override {}
  void TutorialComplete(const platform::AnalyticsParameters&) override {}
};

// The field as the menu gets it: built into the menu's empty "CheatCodeField" slot.
class CheatcodeInputTest : public testing_support::GameTest {
 protected:
  CheatcodeInputTest() {
    platform::Analytics::Install(std::make_unique<CodeEvents>(&used));
    // The slot is the page's first child, which is why GetChild(0) finds the component after the
    // build.
    SceneObject& page = SceneObject::Create("OptionsPage");
    game::BuildCheatCodeField(SceneObject::Create(game::kCheatCodeFieldName, &page));
    input = page.GetChild(0).GetComponent<CheatcodeInput>();
    field = input->inputField.get();
    Frames(1);
  }

  void Submit(const std::string& text) {
    field->SetText(text);
    // The argument differs from the field's text on purpose: a code is accepted only if Validate
    // reads the field itself.
    input->Validate("ignored");
  }
  std::string Placeholder() const {
    return dynamic_cast<engine::Text*>(field->placeholder.get())->text;
  }
  bool CelebrationShown() const { return input->particleSystem->gameObject().activeSelf(); }

  CheatcodeInput* input = nullptr;
  engine::InputField* field = nullptr;
  std::vector<std::string> used;
};

TEST_F(CheatcodeInputTest, EachCodeInAnyLetterCaseUnlocksAndSelectsItsSkin) {
  struct Case {
    std::string typed;
    int skin;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"PebbleSurf", 8, "Surfer Skin unlocked"},
      {"LOCKERTONNE", 9, "Locker ne Tonne!"},
  };
  // Starts away from 0, so the 0 expected after the first code must have been written by that
  // code.
  Save::SetInt("Base", 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Submit(c.typed);
    // Two keys per skin: for skin 8, "Skin-0-8" is the unlocked flag, while "Skin-0" holds the
    // number 8 as the selection.
    EXPECT_TRUE(Save::GetBool("Skin-0-" + std::to_string(c.skin)));
    EXPECT_EQ(Save::GetInt("Base"), 0);
    EXPECT_EQ(Save::GetInt("Skin-0"), c.skin);
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(Placeholder(), c.message);
    EXPECT_TRUE(CelebrationShown());
  }
  EXPECT_TRUE(Save::GetBool(input->surferSkinCode));
  EXPECT_TRUE(Save::GetBool(input->tonneSkinCode));
  // The events carry the code as the component spells it, not as it was typed, in the order of
  // submission.
  EXPECT_EQ(used, (std::vector<std::string>{input->surferSkinCode, input->tonneSkinCode}));
}

// The skins the codes give exist in the game's own catalogue, drawn in full: the character is
// built in them, not in the first skin with a warning.
TEST_F(CheatcodeInputTest, EachCodeGivesASkinOfTheCatalogue) {
  auto& factory = SceneObject::Create("Playerfactory").AddComponent<game::Playerfactory>();
  game::PlayerCatalogue(game::AssetPath::Of("art/player")).Fill(factory);
  for (const auto& [code, skin] :
       {std::pair{input->surferSkinCode, "surfer"}, std::pair{input->tonneSkinCode, "tonne"}}) {
    SCOPED_TRACE(code);
    // Emptied for each code, so the warning count below covers only this code's submission and the
    // building of its skin.
    log.Clear();
    Submit(code);
    const game::SpriteSet chosen = factory.GetPlayerConfiguration().Skin;
    EXPECT_EQ(chosen.name, skin);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
    ASSERT_EQ(chosen.sprites.size(), 14u);
    for (const auto& frame : chosen.sprites) EXPECT_TRUE(frame);
    EXPECT_EQ(chosen.deathParticle.size(), 4u);
  }
}

TEST_F(CheatcodeInputTest, AUsedOrWrongCodeChangesNothingNotEvenTheField) {
  // Sets the same key that a successful code sets, so the first case is a correct code that must
  // be refused because it was used.
  Save::SetBool(input->surferSkinCode, true);
  // A used code, a near miss with one extra character, and empty input must all leave the typed
  // text in place, where an accepted code clears it.
  for (const std::string& typed :
       {input->surferSkinCode, std::string("pebblesurf!"), std::string("")}) {
    SCOPED_TRACE(typed);
    Submit(typed);
    EXPECT_EQ(field->text(), typed);
    EXPECT_FALSE(Save::HasKey("Skin-0-8"));
    EXPECT_EQ(Placeholder(), "Enter code");
    EXPECT_FALSE(CelebrationShown());
  }
  EXPECT_TRUE(used.empty());
}

TEST_F(CheatcodeInputTest, TheCelebrationGoesAfterEightSecondsOfRealTime) {
  Submit(input->tonneSkinCode);
  // At 60 frames per second this is 7 s, still inside the eight; the next 120 frames bring it to 9
  // s, past the end.
  Frames(60 * 7);
  EXPECT_TRUE(CelebrationShown());
  Frames(60 * 2);
  EXPECT_FALSE(CelebrationShown());
}

// Nothing here calls Validate directly, so the unlocked skin proves that ending the edit is wired
// to it.
TEST_F(CheatcodeInputTest, SubmittingTheFieldValidatesIt) {
  field->ActivateInputField();
  field->SetText(input->surferSkinCode);
  field->DeactivateInputField();  // ends the edit, as Return does
  EXPECT_TRUE(Save::GetBool("Skin-0-8"));
}

}  // namespace
