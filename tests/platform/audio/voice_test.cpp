/*
 * Plays a generated tone through voices and measures what the output renders into sample buffers.
 * Tests built on Sound start a voice, take a stretch with Listen and reduce each side to a peak
 * level or a count of cycles. The tone lasts one second, so the lengths of the renders, added up,
 * decide whether a voice should still be playing. The last test opens the ordinary output instead,
 * with no driver to be found.
 */
#include "platform/audio/voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/process_state.h"
#include "platform/audio/mixer.h"
#include "platform/audio/output.h"
#include "support/log_capture.h"

namespace quennath::audio {
namespace {

/// One second of 500 hertz at half of full scale; in stereo, on the left alone.
std::shared_ptr<const Clip> Tone(int channels = 1) {
  constexpr int kRate = 44100;
  std::vector<float> samples(kRate * channels);
  for (int frame = 0; frame < kRate; ++frame)
    samples[frame * channels] = 0.5 * std::sin(2 * std::numbers::pi * 500 * frame / kRate);
  return Clip::FromSamples(samples, channels, kRate);
}

/// A tenth of a second, once any change of level has faded in.
StereoSamples Listen() {
  Output::Render(Seconds(0.05));
  return Output::Render(Seconds(0.1));
}

// Takes the highest sample rather than the largest magnitude, which is enough for a tone that
// swings evenly about zero. The samples must not be empty, because the end iterator would then be
// dereferenced.
float Peak(const std::vector<float>& samples) {
  return *std::max_element(samples.begin(), samples.end());
}

// Counts the upward crossings of zero. A tenth of a second at 500 hertz holds 50, give or take one
// at the edges.
int Cycles(const std::vector<float>& samples) {
  int cycles = 0;
  for (std::size_t index = 1; index < samples.size(); ++index)
    cycles += samples[index - 1] < 0 && samples[index] >= 0;
  return cycles;
}

class Sound : public testing::Test {
 protected:
  // The voice is a member, so it is built before this body opens the output.
  Sound() { Output::OpenLoopback(); }

  Voice voice;
};

TEST_F(Sound, VolumeAndPanSetTheLevelOfEachSide) {
  const struct {
    int Channels;
    float Volume, Pan, Left, Right;
  } cases[] = {
      {1, 1, -1, 0.5f, 0},   {1, 1, 3, 0, 0.5f}, {1, 0.5f, 1, 0, 0.25f},
      {1, 1, 0, 0.3f, 0.3f}, {2, 1, 0, 0.5f, 0}, {2, 1, 1, 0, 0.5f},
  };
  for (const auto& [channels, volume, pan, left, right] : cases) {
    SCOPED_TRACE(testing::Message() << channels << " channels, pan " << pan);
    voice.Play(Tone(channels), {.Volume = volume, .Pan = pan});
    const StereoSamples heard = Listen();
    EXPECT_NEAR(Peak(heard.Left), left, 0.02);
    EXPECT_NEAR(Peak(heard.Right), right, 0.02);
  }
}

TEST_F(Sound, PanMovesGraduallyAcross) {
  // Seven listens of 0.15 seconds come to 1.05, longer than the tone, hence the loop.
  voice.Play(Tone(), {.Pan = -1, .Loop = true});
  float before = Peak(Listen().Right);
  for (const float pan : {-0.7f, -0.3f, 0.f, 0.3f, 0.7f, 1.f}) {
    voice.Adjust({.Pan = pan, .Loop = true});
    const float level = Peak(Listen().Right);
    EXPECT_GT(level, before + 0.005) << pan;
    before = level;
  }
}

TEST_F(Sound, PitchChangesTheFrequencyAndTheLength) {
  voice.Play(Tone());
  EXPECT_NEAR(Cycles(Listen().Left), 50, 1);
  voice.Play(Tone(), {.Pitch = 2});
  EXPECT_NEAR(Cycles(Listen().Left), 100, 1);
  EXPECT_TRUE(voice.IsPlaying());
  // At double pitch the tone lasts 0.5 seconds. The listen above used 0.15 of them, and 0.4 more
  // passes the end; at normal pitch it would still be playing.
  Output::Render(Seconds(0.4));
  EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(Sound, ALoopPlaysUntilItsVoiceIsStoppedOrGone) {
  voice.Play(Tone(), {.Loop = true});
  Output::Render(Seconds(2));
  EXPECT_GT(Peak(Listen().Left), 0.2);
  voice.Stop();
  EXPECT_LT(Peak(Listen().Left), 0.001);

  voice.Play(Tone(), {.Loop = true});
  // Assigning over a voice ends the loop it held, just as Stop does.
  voice = Voice();
  EXPECT_LT(Peak(Listen().Left), 0.001);
}

TEST_F(Sound, ABusAndTheListenerScaleWhatIsAlreadyPlaying) {
  Mixer::AddBus("Effects", "SfxVol");
  Mixer::AddBus("Music", "MusicVol");
  Voice music;
  voice.Play(Tone(), {.Pan = -1, .Bus = "Effects"});
  music.Play(Tone(), {.Pan = 1, .Bus = "Music"});

  EXPECT_TRUE(Mixer::Set("SfxVol", -20));
  // Set goes by the name of the level, not by that of the bus.
  EXPECT_FALSE(Mixer::Set("Effects", 0));
  // Adding a bus that is already there must not put its level back: the left side below still
  // expects -20.
  Mixer::AddBus("Effects", "SfxVol");
  Mixer::SetListenerVolume(0.5f);
  const StereoSamples heard = Listen();
  // -20 decibels is a tenth, so 0.5 * 0.1 * 0.5 for the listener gives 0.025. The music is only
  // halved, to 0.25.
  EXPECT_NEAR(Peak(heard.Left), 0.025, 0.002);
  EXPECT_NEAR(Peak(heard.Right), 0.25, 0.01);

  Mixer::Set("SfxVol", -80);
  Mixer::Set("MusicVol", -80);
  // Exactly zero: -80 mutes, where a plain conversion from decibels would leave a faint remainder.
  EXPECT_EQ(Peak(Listen().Right), 0);
}

TEST_F(Sound, ThePauseHoldsEveryVoiceButOneThatIgnoresIt) {
  Voice late, urgent;
  voice.Play(Tone(), {.Pan = -1});
  Output::Render(Seconds(0.5));
  Mixer::SetPaused(true);
  late.Play(Tone(), {.Volume = 0.5f, .Pan = -1});
  urgent.Play(Tone(), {.Pan = 1, .IgnoresPause = true});
  const StereoSamples paused = Listen();
  EXPECT_LT(Peak(paused.Left), 0.001);
  EXPECT_GT(Peak(paused.Right), 0.4);

  Output::Render(Seconds(2));
  EXPECT_TRUE(voice.IsPlaying());
  Mixer::SetPaused(false);
  // Half of the first tone was left, so 0.6 seconds end it. The late one starts only now and still
  // has 0.4 to go, which makes it the only sound in the last listen.
  Output::Render(Seconds(0.6));
  EXPECT_FALSE(voice.IsPlaying()) << "it goes on from where it was held";
  EXPECT_FALSE(urgent.IsPlaying());
  EXPECT_NEAR(Peak(Listen().Left), 0.25, 0.02);
}

TEST_F(Sound, AVoiceThatOutlivesTheOutputIsSilentUntilThereIsAnother) {
  voice.Play(Tone());
  // The reset takes the output away while the voice lives on. Playing without an output must be
  // harmless and leave nothing playing.
  ProcessState::Reset();
  voice.Play(Tone());
  EXPECT_FALSE(voice.IsPlaying());

  Output::OpenLoopback();
  voice.Play(Tone());
  EXPECT_GT(Peak(Listen().Left), 0.2);
}

}  // namespace
}  // namespace quennath::audio

namespace quennath::audio {
namespace {

// Each test runs in a process of its own, so the sound library first reads its settings here.
TEST(NoSoundDevice, LeavesTheGameSilentAndPlaying) {
  ::setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
  const LogCapture logged;
  Output::Open();
  EXPECT_FALSE(Output::IsOpen());
  EXPECT_THAT(logged.Lines(log::Level::Info),
              testing::Contains("There is no sound device, so the game is silent."));

  Voice voice;
  voice.Play(Tone(), {.Volume = 0.5f});
  EXPECT_THROW(Output::Render(Seconds(0.1)), InvalidOperationError);
}

}  // namespace
}  // namespace quennath::audio
