/*
 * Plays named sounds through the player, world and interface managers and checks what their audio
 * sources then report. Sounds are filled in before a manager wakes, after which each holds a
 * source the tests can inspect. Calls arrive directly, through the static hooks, or from widgets
 * such as buttons and the settings list. The later tests cover toggles that mute a mixer parameter
 * and remember their state in the save. Clips last half a second, so a source must be stopped
 * before a case can tell a new play from an old one.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/core/debug.h"
#include "engine/ui/toggle.h"
#include "game/audio/audio_manager.h"
#include "game/audio/button_sound.h"
#include "game/audio/sound_hooks.h"
#include "game/audio/ui_audio_manager.h"
#include "game/audio/volume_toggle.h"
#include "game/audio/world_audio_manager.h"
#include "game/core/save.h"
#include "game/menus/settings_menu.h"
#include "game/menus/v_button.h"
#include "game/player/player_hooks.h"
#include "tests/engine/audio/audio_test_support.h"
#include "tests/game/audio/audio_game_test.h"

namespace {

using audio_game_test::AudioGameTest;
using game::Sound;

// Volume, pitch and variance keep their defaults, so tests that care about them set them
// afterwards in the setup callback.
Sound Named(const std::string& name, double seconds = 0.5) {
  Sound sound;
  sound.name = name;
  sound.clip = audio_test::Sine(seconds);
  return sound;
}

class SoundPlayerTest : public AudioGameTest {
 protected:
  // Coin is sounds[0] and Death is sounds[1]; the tests index by that order. Callers may drop the
  // returned reference, since the hooks and the static instance also lead to this manager.
  game::WorldAudioManager& World() {
    return Make<game::WorldAudioManager>("World", [](auto& w) {
      w.sounds = {Named("Coin"), Named("Death")};
    });
  }
};

// Every play lands within ±variance/2 of the sound's volume and pitch, and not always on the
// same value.
TEST_F(SoundPlayerTest, PlaysVaryVolumeAndPitchWithinHalfTheVariance) {
  auto& player = Make<game::AudioManager>("Player", [](auto& p) { p.sounds = {Named("Jump")}; });
  engine::AudioSource& source = *player.sounds[0].source;
  float lowest = 1, highest = 0;
  for (int i = 0; i < 200; ++i) {
    player.Play("Jump");
    // The volume bounds are 0.75 less and plus 5 percent (0.0375), and the pitch bounds are 1 less
    // and plus 5 percent.
    EXPECT_GE(source.volume, 0.7125f);
    EXPECT_LE(source.volume, 0.7875f);
    EXPECT_GE(source.pitch, 0.95f);
    EXPECT_LE(source.pitch, 1.05f);
    lowest = std::min(lowest, source.volume);
    highest = std::max(highest, source.volume);
  }
  // The widest possible spread is 0.075, so 200 plays must cover well over a third of it; a fixed
  // volume would give 0.
  EXPECT_GT(highest - lowest, 0.03f);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(SoundPlayerTest, UnknownNameOnlyWarnsAndNamesMatchExactly) {
  auto& player = Make<game::AudioManager>("Player", [](auto& p) { p.sounds = {Named("Jump")}; });
  // Drops anything logged during setup, so the warning below must come from this Play.
  log.Clear();
  player.Play("jump");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Sound: jump not found!"));
  EXPECT_FALSE(player.sounds[0].source->isPlaying());
}

// Coins overlap on voices of their own; a second death cuts the first one off.
TEST_F(SoundPlayerTest, OneShotsOverlapWhilePlayRestarts) {
  World();
  game::SoundHooks::PlayWorldOneShot("Coin");
  game::SoundHooks::PlayWorldOneShot("Coin");
  EXPECT_EQ(audio->VoicesInUse(), 2);
  game::SoundHooks::PlayWorld("Death");
  // Moves the first death about 0.1 s on at 44.1 kHz. Without it, a time below 0.05 would not
  // prove that the second play started over.
  audio->RenderFrames(4410);
  game::SoundHooks::PlayWorld("Death");
  // Two coins and one death: a death that overlapped like the coins would make it four.
  EXPECT_EQ(audio->VoicesInUse(), 3);
  EXPECT_LT(game::WorldAudioManager::instance->sounds[1].source->time(), 0.05f);
}

TEST_F(SoundPlayerTest, InterfacePitchOverridesTheSoundsOwn) {
  auto& ui = Make<game::UIAudioManager>("UI", [](auto& u) {
    u.sounds = {Named("ScrollMenu")};
    u.sounds[0].pitch = 0.5f;
  });
  // The result must be 1.2 itself, neither the stored 0.5 nor their product 0.6.
  ui.Play("ScrollMenu", 1.2f, 0);
  EXPECT_FLOAT_EQ(ui.sounds[0].source->pitch, 1.2f);
}

// A later interface player removes itself; the hooks keep reaching the first.
TEST_F(SoundPlayerTest, SecondInterfacePlayerDestroysItself) {
  auto& first = Make<game::UIAudioManager>("UI", [](auto& u) { u.sounds = {Named("Victory")}; });
  auto& second = Make<game::UIAudioManager>("UI2", [](auto& u) { u.sounds = {Named("Victory")}; });
  // Taken while the object still exists, because the plain reference must not be used after the
  // frame below destroys it. The Ref then tests false.
  engine::Ref<engine::SceneObject> secondObject(second.gameObject());
  Frames(1);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(game::UIAudioManager::instance.get(), &first);
  game::SoundHooks::PlayUi("Victory");
  EXPECT_TRUE(first.sounds[0].source->isPlaying());
}

TEST_F(SoundPlayerTest, HooksFallSilentOnceThePlayersAreGone) {
  auto& player = Make<game::AudioManager>("Character", [](auto& p) {
    p.sounds = {Named("Land")};
    // Set before the component wakes, so that the PlayerHooks call below finds this player.
    p.playerCharacter = true;
  });
  game::PlayerHooks::PlayPlayerSound("Land");
  EXPECT_TRUE(player.sounds[0].source->isPlaying());
  game::WorldAudioManager& world = World();
  engine::SceneObject::Destroy(&player.gameObject());
  engine::SceneObject::Destroy(&world.gameObject());
  // Destruction takes effect as the frame runs, and by then both managers must have cleared their
  // hooks.
  Frames(1);
  EXPECT_FALSE(game::PlayerHooks::playPlayerSound);
  EXPECT_FALSE(game::SoundHooks::playWorldSound);
  game::SoundHooks::PlayWorld("Coin");  // nothing to reach, nothing fails
}

// Buttons click only through a usable toggle.
TEST_F(SoundPlayerTest, ButtonSoundFollowsItsToggle) {
  auto& ui = Make<game::UIAudioManager>("UI", [](auto& u) { u.sounds = {Named("ButtonDown")}; });
  struct Case {
    bool withToggle, interactable, plays;
  };
  // A button with no toggle at all clicks as well; just an attached toggle that is not
  // interactable silences it. The interactable value has no effect in the first case.
  for (Case c : {Case{false, true, true}, Case{true, true, true}, Case{true, false, false}}) {
    // The previous case's click would still be sounding one frame later and would hide a silent
    // button.
    ui.sounds[0].source->Stop();
    auto& button = Make<game::ButtonSound>("Button", [&](auto& b) {
      if (c.withToggle)
        b.gameObject().template AddComponent<engine::Toggle>().SetInteractable(c.interactable);
    });
    Frames(1);
    engine::PointerEventData data;
    button.OnPointerDown(data);
    EXPECT_EQ(ui.sounds[0].source->isPlaying(), c.plays) << c.withToggle << c.interactable;
  }
}

TEST_F(SoundPlayerTest, VolumeToggleAppliesAndStoresTheMute) {
  auto mixer = std::make_shared<engine::AudioMixer>();
  mixer->ExposeVolume("MusicVolume", mixer->CreateGroup("Music"));
  // The stored value means muted: true brings the toggle up off and the parameter at -80 dB, and
  // switching it on stores false.
  game::Save::SetBool("MusicVolume", true);
  engine::Toggle* toggle = nullptr;
  Make<game::VolumeToggle>("Option", [&](auto& v) {
    toggle = &v.gameObject().template AddComponent<engine::Toggle>();
    v.toggle = toggle;
    v.mixer = mixer;
    v.parameterName = "MusicVolume";
  });
  Frames(1);
  float db = 0;
  EXPECT_FALSE(toggle->isOn());
  ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
  EXPECT_FLOAT_EQ(db, -80);
  toggle->SetIsOn(true);
  mixer->GetFloat("MusicVolume", db);
  EXPECT_FLOAT_EQ(db, 0);
  // The fallback is true, so false can only come from a value that was really written.
  EXPECT_FALSE(game::Save::GetBool("MusicVolume", true));
}

// Every remembered audio switch keeps its state under the one shared key, and mutes its own
// mixer parameter.
TEST_F(SoundPlayerTest, AudioVolumeTogglesShareTheirStoredState) {
  auto mixer = std::make_shared<engine::AudioMixer>();
  mixer->ExposeVolume("SFXVolume", mixer->CreateGroup("SFX"));
  mixer->ExposeVolume("MusicVolume", mixer->CreateGroup("Music"));
  // Builds a switch for one mixer parameter and hands back its toggle. The checks follow without a
  // frame in between, so the saved state must already be applied when the object wakes.
  const auto make = [&](const std::string& parameter) -> engine::Toggle& {
    engine::Toggle* toggle = nullptr;
    Make<game::AudioVolumeToggle>(parameter, [&](auto& v) {
      toggle = &v.gameObject().template AddComponent<engine::Toggle>();
      v.toggle = toggle;
      v.PreferenceName = parameter;
      v.audioMixer = mixer;
    });
    return *toggle;
  };
  engine::Toggle& sound = make("SFXVolume");
  EXPECT_TRUE(sound.isOn()) << "a fresh install keeps the toggle as authored";
  sound.SetIsOn(false);
  float db = 0;
  ASSERT_TRUE(mixer->GetFloat("SFXVolume", db));
  EXPECT_FLOAT_EQ(db, engine::AudioMixer::kMinDb) << "-100 dB sits at the mixer's floor";
  // Here the stored value means on, the reverse of VolumeToggle, which stores the mute.
  EXPECT_FALSE(game::Save::GetBool(game::TogglePreference::kSaveKey, true));
  EXPECT_FALSE(game::Save::HasKey("SFXVolume")) << "the parameter name is no save key";
  // Created after the sound switch was stored as off, so it starts off through the shared key and
  // must mute its own parameter too.
  engine::Toggle& music = make("MusicVolume");
  EXPECT_FALSE(music.isOn());
  ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
  EXPECT_FLOAT_EQ(db, engine::AudioMixer::kMinDb);
  music.SetIsOn(true);
  mixer->GetFloat("MusicVolume", db);
  EXPECT_FLOAT_EQ(db, 0);
  EXPECT_TRUE(game::Save::GetBool(game::TogglePreference::kSaveKey));
}

// The settings list ticks once per notch it passes: its own pitch going down, 1.2 going up.
TEST_F(SoundPlayerTest, SettingsMenuTicksAtEveryNotch) {
  auto& ui = Make<game::UIAudioManager>("UI", [](auto& u) { u.sounds = {Named("ScrollMenu")}; });
  auto& menu = Make<game::SettingsMenu>("Settings", [](auto& m) { m.notch = 0.25f; });
  auto& source = *ui.sounds[0].source;
  struct Step {
    float y;
    bool plays;
    float pitch;  // 0: the sound's own, within its variance
  };
  // With a notch of 0.25, going from 0.8 to 0.7 passes 0.75 and ticks, while 0.7 to 0.72 passes
  // nothing. Rising to 0.9 passes 0.75 again, at pitch 1.2. Overshooting the top to 1.15 adds no
  // tick, but the fall to -0.1 does.
  for (const Step s :
       {Step{1.0f, false, 0}, Step{0.8f, false, 0}, Step{0.7f, true, 0}, Step{0.72f, false, 0},
        Step{0.9f, true, 1.2f}, Step{1.15f, false, 0}, Step{-0.1f, true, 0}}) {
    SCOPED_TRACE(s.y);
    source.Stop();
    menu.OnScrollValueChanged({0, s.y});
    EXPECT_EQ(source.isPlaying(), s.plays);
    if (!s.plays) continue;
    if (s.pitch > 0) {
      EXPECT_FLOAT_EQ(source.pitch, s.pitch);
    } else {
      // The sound's own pitch is 1 with 0.05 either way; the extra 1e-5 absorbs float rounding.
      EXPECT_NEAR(source.pitch, 1, 0.05f + 1e-5f);
    }
  }
}

// A button sounds at its own pitches, and only while it could be pressed.
TEST_F(SoundPlayerTest, VButtonSoundsOnlyWhileUsable) {
  auto& ui = Make<game::UIAudioManager>("UI", [](auto& u) {
    u.sounds = {Named("ButtonDown"), Named("ButtonUp")};
    // Differs from both button pitches, so the exact values checked below must come from the
    // button.
    u.sounds[0].pitch = u.sounds[1].pitch = 0.5f;
  });
  struct Case {
    bool interactable, enabled, plays;
  };
  // Either switch alone, not interactable or not enabled, is enough to silence both press and
  // release.
  for (const Case c :
       {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    SCOPED_TRACE(std::to_string(c.interactable) + std::to_string(c.enabled));
    for (auto& sound : ui.sounds) sound.source->Stop();
    auto& button = Make<game::VButton>("Button", [&](auto& b) {
      b.pitchDown = 0.9f;
      b.pitchUp = 1.3f;
      b.SetInteractable(c.interactable);
    });
    // Applied after Make has woken the object, so the button is disabled while live.
    button.SetEnabled(c.enabled);
    engine::PointerEventData data;
    button.OnPointerDown(data);
    button.OnPointerUp(data);
    EXPECT_EQ(ui.sounds[0].source->isPlaying(), c.plays);
    EXPECT_EQ(ui.sounds[1].source->isPlaying(), c.plays);
    if (!c.plays) continue;
    EXPECT_FLOAT_EQ(ui.sounds[0].source->pitch, 0.9f);
    EXPECT_FLOAT_EQ(ui.sounds[1].source->pitch, 1.3f);
  }
}

}  // namespace
