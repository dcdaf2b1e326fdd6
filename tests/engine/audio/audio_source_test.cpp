/*
 * Plays sources through an offline audio system and checks positions, voice counts and the
 * recorded mix. In the fixture tests RenderFrames advances the audio by an exact number of frames
 * at 44100 a second, while Frames steps the whole engine. FinishRecording destroys the engine to
 * complete the WAV file, so it comes after the last use of a source or of the audio system. The
 * last two tests build their own engine, one without an audio system and one with the default
 * output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/synth/sequencer.h"
#include "engine/core/debug.h"
#include "tests/engine/audio/audio_test_support.h"

namespace {

using audio_test::AudioTest;
using audio_test::Sine;

// The mix of a short synthesised sequence lands in the WAV file, audibly, and the same clip at
// pitch 2 runs out in about half the frames.
TEST_F(AudioTest, RendersSequenceToWavAndPitchShortensPlay) {
  engine::synth::Sequence seq;
  seq.tempo = 240;
  engine::synth::Instrument lead;
  lead.name = "lead";
  seq.instruments.push_back(lead);
  // At tempo 240 a beat lasts 0.25 s, so the last note starts at 0.75 s and is held for 0.2 s.
  for (int i = 0; i < 4; ++i) seq.notes.push_back({i * 1.0, 0.8, 220.0 * (i + 1), "lead", 1});
  engine::ClipResult rendered = engine::synth::Sequencer::Render(seq);
  ASSERT_TRUE(rendered) << rendered.error;
  // Four seconds, a bound that ends the loop if a source never stops.
  const long limit = 4 * 44100;

  auto& normal = MakeSource(rendered.clip);
  normal.Play();
  const long normalFrames = FramesUntilStopped(normal, limit);
  auto& fast = MakeSource(rendered.clip);
  fast.pitch = 2;
  fast.Play();
  const long fastFrames = FramesUntilStopped(fast, limit);

  const double clipFrames = rendered.clip->frames();
  // Frames are counted in steps of 64, so the count can overshoot the clip's end; 200 leaves room
  // for about three steps.
  EXPECT_NEAR(normalFrames, clipFrames, 200);
  EXPECT_NEAR(fastFrames, clipFrames / 2, 200);

  auto recording = FinishRecording();
  ASSERT_TRUE(recording);
  EXPECT_EQ(recording->channels(), 2);
  // Rendering happened only inside the two counting loops, so the file must be exactly as long as
  // both together.
  EXPECT_EQ(recording->frames(), normalFrames + fastFrames);
  EXPECT_GT(recording->Rms(), 0.02f);
  EXPECT_LE(recording->Peak(), 1.0f);
}

TEST_F(AudioTest, PauseKeepsPositionAndStopReturnsToStart) {
  auto& source = MakeSource(Sine(1.0));
  source.Play();
  audio->RenderFrames(11025);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  audio->RenderFrames(11025);
  // The second 11025 frames passed while paused, so the position is still 0.25 s. The 4410 frames
  // after resuming add 0.1 s, giving 0.35 s.
  EXPECT_NEAR(source.time(), 0.25f, 0.01f);
  source.Play();  // resumes, as UnPause would
  audio->RenderFrames(4410);
  EXPECT_NEAR(source.time(), 0.35f, 0.01f);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioTest, SetTimeOnStoppedSourceStartsThere) {
  auto& source = MakeSource(Sine(1.0));
  source.SetTime(0.75f);
  EXPECT_NEAR(source.time(), 0.75f, 1e-4f);
  source.Play();
  // A quarter second of the clip is left, 11025 frames. Steps of 32 keep the counting error well
  // inside the tolerance of 64.
  EXPECT_NEAR(FramesUntilStopped(source, 44100, 32), 0.25 * 44100, 64);
}

TEST_F(AudioTest, PlayRestartsAPlayingSource) {
  auto& source = MakeSource(Sine(1.0));
  source.Play();
  audio->RenderFrames(22050);
  source.Play();
  EXPECT_LT(source.time(), 0.01f);
}

TEST_F(AudioTest, LoopingSourceKeepsPlayingPastItsEnd) {
  auto& source = MakeSource(Sine(0.1));
  source.loop = true;
  source.Play();
  // Ten passes of the 0.1 s clip, so a source that ignored the loop flag would have stopped long
  // before.
  audio->RenderFrames(44100);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_LT(source.time(), 0.1f);
}

TEST_F(AudioTest, OneShotsOverlapAndStopEndsThemAll) {
  auto& source = MakeSource(Sine(1.0));
  auto blip = Sine(0.5, 880);
  source.Play();
  source.PlayOneShot(blip);
  source.PlayOneShot(blip, 0.5f);
  // One voice for the source's own clip and one for each one-shot. All are longer than the 0.1 s
  // rendered next, so the count must not drop until Stop.
  EXPECT_EQ(audio->VoicesInUse(), 3);
  audio->RenderFrames(4410);
  EXPECT_EQ(audio->VoicesInUse(), 3);
  source.Stop();
  EXPECT_EQ(audio->VoicesInUse(), 0);
}

TEST_F(AudioTest, FinishedOneShotsGiveTheirVoicesBack) {
  // One-shots bring their own clip, so the source needs none.
  auto& source = MakeSource(nullptr);
  for (int i = 0; i < 40; ++i) source.PlayOneShot(Sine(0.01));
  EXPECT_LE(audio->VoicesInUse(), 32);  // the oldest were stolen, nothing failed
  // Each clip lasts 441 frames, so all of them have run out by the end of this render. An engine
  // frame follows before the voices are counted.
  audio->RenderFrames(4410);
  Frames(1);
  EXPECT_EQ(audio->VoicesInUse(), 0);
}

// Offline, a scheduled start lands on its exact frame of the mix.
TEST_F(AudioTest, PlayScheduledStartsOnTheExactFrame) {
  auto& source = MakeSource(Sine(0.2));
  // Half a second ahead of the audio clock is 22050 frames, the earliest frame at which sound may
  // appear. The source already reports playing while it waits.
  const double start = audio->dspTime() + 0.5;
  source.PlayScheduled(start);
  EXPECT_TRUE(source.isPlaying());
  audio->RenderFrames(44100);
  auto recording = FinishRecording();
  ASSERT_TRUE(recording);
  // The sine starts at phase 0: its first loud sample comes a few frames after the start.
  const long first = audio_test::FirstLoudFrame(*recording);
  EXPECT_GE(first, 22050);
  EXPECT_LE(first, 22050 + 4);
}

TEST_F(AudioTest, SilencedSourcesRenderNothing) {
  engine::AudioMixer mixer;
  auto music = mixer.CreateGroup("Music");
  mixer.ExposeVolume("MusicVolume", music);
  auto& grouped = MakeSource(Sine(1.0));
  grouped.outputAudioMixerGroup = music;
  auto& muted = MakeSource(Sine(1.0));
  muted.mute = true;
  // Set before Play, so that not even the first samples sound at full volume; the peak is compared
  // with exactly zero.
  mixer.SetFloat("MusicVolume", -80);
  grouped.Play();
  muted.Play();
  audio->RenderFrames(22050);
  EXPECT_TRUE(grouped.isPlaying());  // silent, not stopped
  auto recording = FinishRecording();
  ASSERT_TRUE(recording);
  EXPECT_EQ(recording->Peak(), 0.0f);
}

TEST_F(AudioTest, MixerVolumeScalesTheMix) {
  engine::AudioMixer mixer;
  auto effects = mixer.CreateGroup("Effects");
  mixer.ExposeVolume("EffectsVolume", effects);
  auto& source = MakeSource(Sine(0.25));
  source.outputAudioMixerGroup = effects;
  source.Play();
  audio->RenderFrames(11025);
  mixer.SetFloat("EffectsVolume", -6.0206f);  // half the amplitude
  source.Play();
  // This frame also renders about 44100 / 60 = 735 frames of the second play, which may still have
  // the old gain.
  Frames(1);  // the frame's end applies the new gain
  audio->RenderFrames(11025);
  auto recording = FinishRecording();
  ASSERT_TRUE(recording);
  const std::vector<float> s = recording->FloatSamples();
  auto peakOf = [&](std::size_t from, std::size_t to) {
    float peak = 0;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(s[i]));
    return peak;
  };
  // The recording is interleaved stereo, so 11025 frames are 2 * 11025 samples. Counting back from
  // the end skips the engine frame between the two renders and compares only the part after the
  // gain was applied.
  const std::size_t second = s.size() - 2 * 11025;
  EXPECT_NEAR(peakOf(second, s.size()) / peakOf(0, 2 * 11025), 0.5f, 0.01f);
}

TEST_F(AudioTest, ListenerPauseSparesSourcesThatIgnoreIt) {
  auto& effect = MakeSource(Sine(1.0));
  auto& menuMusic = MakeSource(Sine(1.0));
  menuMusic.ignoreListenerPause = true;
  effect.Play();
  menuMusic.Play();
  engine::AudioListener::SetPause(true);
  audio->RenderFrames(22050);
  EXPECT_TRUE(effect.isPlaying());
  // A source held by the listener still counts as playing, but its time stands still. The other
  // one moves on by 22050 frames, 0.5 s.
  EXPECT_LT(effect.time(), 0.01f);
  EXPECT_NEAR(menuMusic.time(), 0.5f, 0.01f);
  engine::AudioListener::SetPause(false);
  audio->RenderFrames(4410);
  // Only the 4410 frames since the release count, so the source went on from where it was held.
  EXPECT_NEAR(effect.time(), 0.1f, 0.01f);
}

TEST_F(AudioTest, ApplicationPauseHoldsEverythingAndTheClock) {
  auto& source = MakeSource(Sine(1.0));
  source.Play();
  Frames(6);
  const double clock = audio->dspTime();
  EXPECT_NEAR(clock, 0.1, 1e-3);
  engine->SendApplicationPause(true);
  Frames(30);
  // Exact equality: 30 engine frames under an application pause must not move the audio clock at
  // all. Together the 6 frames before and the 6 after make the 0.2 s checked at the end.
  EXPECT_EQ(audio->dspTime(), clock);
  EXPECT_TRUE(source.isPlaying());
  engine->SendApplicationPause(false);
  Frames(6);
  EXPECT_NEAR(source.time(), 0.2f, 0.02f);
}

TEST_F(AudioTest, PlayOnAwakeStartsAndDisablingStops) {
  auto& object = engine::SceneObject::Create("radio");
  // Inactive while the clip is assigned, so that the activation below is what starts playback.
  // MakeSource is not used because it turns playOnAwake off.
  object.SetActive(false);
  auto& source = object.AddComponent<engine::AudioSource>();
  source.clip = Sine(1.0);
  object.SetActive(true);
  EXPECT_TRUE(source.isPlaying());
  object.SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  engine::LogCapture log;
  source.Play();
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("cannot play while disabled"), std::string::npos);
  // The refused Play must not have taken a voice either.
  EXPECT_EQ(audio->VoicesInUse(), 0);
}

// The engine's frames drive the offline clock: 60 frames of 1/60 s are one second of audio.
TEST_F(AudioTest, EngineFramesAdvanceTheClockByRealTime) {
  // Each frame renders 44100 / 60 = 735 audio frames.
  Frames(60);
  EXPECT_EQ(audio->renderedFrames(), 44100);
  EXPECT_DOUBLE_EQ(audio->dspTime(), 1.0);
}

TEST(AudioSystemTest, WithoutAnAudioSystemSourcesStaySilent) {
  // No audio system is added, so both play calls must return quietly and leave the source stopped.
  engine::Engine engine;
  auto& source = engine::SceneObject::Create("speaker").AddComponent<engine::AudioSource>();
  source.clip = Sine(0.1);
  source.Play();
  source.PlayOneShot(source.clip);
  EXPECT_FALSE(source.isPlaying());
}

// Under ALSOFT_DRIVERS=null (the tests' setting) the device opens; with no backend at all it
// would fall back to offline mixing after one warning. Either way nothing is fatal.
TEST(AudioSystemTest, DeviceOutputOpensOrDegradesWithOneWarning) {
  // Created before the engine, so that warnings logged while the system opens its output are
  // counted.
  engine::LogCapture log;
  engine::Engine engine;
  auto& audio = engine.AddSystem(std::make_unique<engine::AudioSystem>());
  EXPECT_LE(log.CountLevel(engine::LogLevel::Warning), 1);
  EXPECT_FALSE(audio.IsSilent());
  auto& source = engine::SceneObject::Create("speaker").AddComponent<engine::AudioSource>();
  source.clip = Sine(0.5);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  engine::HeadlessDriver(engine).Step(3);
}

}  // namespace
