/*
 * Drives the sound board on a loopback output, so that what is heard can be rendered to samples
 * and measured. The Board fixture fills a bank by hand, hands it to a board and asks it directly
 * for voices, with a driven clock deciding when a cue may sound again. The tests named Sounds go
 * through the static entry point instead, which counts requests and makes a board when one is
 * needed. The dark scheme is in force until a test sets another, so expected clips come from the
 * Dark lists.
 */
#include "presentation/services/sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/clock.h"
#include "platform/audio/mixer.h"
#include "platform/audio/output.h"
#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "sound_fixtures.h"

namespace quennath::presentation {
namespace {

using testing::ElementsAre;

/// A quarter of a second of `hertz` at half of full scale.
std::shared_ptr<const audio::Clip> Tone(double hertz) {
  // A quarter of 44100 gives 11025 mono samples, which is the longest stretch a test can render
  // before a tone runs out.
  constexpr int kRate = 44100;
  std::vector<float> samples(kRate / 4);
  for (std::size_t frame = 0; frame < samples.size(); ++frame)
    samples[frame] = 0.5 * std::sin(2 * std::numbers::pi * hertz * frame / kRate);
  return audio::Clip::FromSamples(samples, 1, kRate);
}

// Takes the largest magnitude of either sign, and gives 0 for an empty list.
float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (const float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

/// A board over a bank of one entry a cue, each with its own clip in each scheme.
class Board : public testing::Test {
 protected:
  Board() {
    // The members are initialised before this body runs, so the board already exists when the
    // output opens and has no bank until Use is called below.
    audio::Output::OpenLoopback();
    std::vector<SoundBank::Entry> entries;
    // Each cue gets its own clip objects, so comparing clip pointers later tells both the cue and
    // the scheme: cue 12 is 312 hertz in light and 612 in dark.
    for (int cue = 0; cue < kSoundCues; ++cue)
      entries.push_back({.Cue = static_cast<SoundCue>(cue),
                         .Light = {Tone(300 + cue)},
                         .Dark = {Tone(600 + cue)},
                         .Volume = 1});
    auto bank = std::make_shared<SoundBank>();
    bank->Fill(SoundBank::Group{"Effects", "EffectsVolume"}, std::move(entries));
    board.Use(bank);
  }

  DrivenClock clock;
  SoundBoard& board = scene::Scenes::Add("board").Add<SoundBoard>();
};

// A request that is held back returns no voice. The second click comes 0.045 seconds after the
// first and is refused; the third comes at 0.051 seconds and sounds.
TEST_F(Board, ACueSoundsOnceWithinTogether) {
  EXPECT_TRUE(board.Sound(SoundCue::UiClick, 0, 1));
  clock.Advance(Seconds(0.045));
  EXPECT_FALSE(board.Sound(SoundCue::UiClick, 0, 1));
  EXPECT_TRUE(board.Sound(SoundCue::UiHover, 0, 1)) << "another cue is not held back";
  // Past the window by less than a frame: the clock may stand anywhere when the test begins.
  clock.Advance(Seconds(0.006));
  EXPECT_TRUE(board.Sound(SoundCue::UiClick, 0, 1));
}

TEST_F(Board, TheThirteenthSoundTakesTheOldestVoice) {
  std::vector<const audio::Voice*> voices;
  // Thirteen different cues are used because the clock stands still, and a repeated cue would be
  // held back instead of taking a voice.
  for (int cue = 0; cue < 13; ++cue)
    voices.push_back(board.Sound(static_cast<SoundCue>(cue), 0, 1));
  // The set drops duplicates, so 12 distinct voices out of 13 requests means that one was reused,
  // and the next check shows it was the first.
  EXPECT_EQ(std::set(voices.begin(), voices.end()).size(), 12u);
  EXPECT_EQ(voices[12], voices[0]);
  EXPECT_EQ(voices[0]->LastClip(), board.Bank()->Find(static_cast<SoundCue>(12))->Dark[0]);
  EXPECT_EQ(board.Sources().size(), 12u);
  for (const audio::Voice& voice : board.Sources()) EXPECT_TRUE(voice.IsPlaying());
}

TEST_F(Board, PanIsClampedAndPitchHasNoJitterUnlessTheEntrySaysSo) {
  const audio::Voice* voice = board.Sound(SoundCue::CardSlide, 3, 1);
  ASSERT_TRUE(voice);
  EXPECT_EQ(voice->Settings().Pan, 1);
  EXPECT_EQ(voice->Settings().Pitch, 1);
  EXPECT_EQ(voice->Settings().Bus, "Effects");
  // The first 0.05 seconds are rendered and dropped, and the peaks are taken from the 0.1 seconds
  // after them. Both stretches fit in the 0.25 second clip.
  audio::Output::Render(Seconds(0.05));
  const audio::StereoSamples heard = audio::Output::Render(Seconds(0.1));
  // A pan of 3 is clamped to 1, fully right, so the left side is silent and the right carries the
  // tone at its own amplitude of 0.5.
  EXPECT_LT(Peak(heard.Left), 0.001);
  EXPECT_NEAR(Peak(heard.Right), 0.5, 0.02);

  // Each check here asks for a cue not yet used, since a repeat at the same clock time would
  // return null and be dereferenced.
  EXPECT_EQ(board.Sound(SoundCue::MatTap, -7, 1.5f)->Settings().Pan, -1);
  EXPECT_EQ(board.Sound(SoundCue::MatTapGraveyard, 0, 1.5f)->Settings().Pitch, 1.5f);
}

TEST_F(Board, TheSchemeChoosesTheClipsFromTheNextRequest) {
  EXPECT_EQ(board.Sound(SoundCue::DeckSaved, 0, 1)->LastClip(),
            board.Bank()->Find(SoundCue::DeckSaved)->Dark[0]);
  // The scheme is set on Sounds and not on the board, which picks it up when the next cue is asked
  // for.
  Sounds::SetScheme(SoundScheme::Light);
  // Without this second the repeated cue would still be held back and there would be no voice to
  // read.
  clock.Advance(Seconds(1));
  EXPECT_EQ(board.Sound(SoundCue::DeckSaved, 0, 1)->LastClip(),
            board.Bank()->Find(SoundCue::DeckSaved)->Light[0]);
}

TEST_F(Board, OnlyAnOfferedMatchIsHeardWhileTheOutputIsPaused) {
  audio::Mixer::SetPaused(true);
  // Both requests get a voice during the pause. What differs is the setting that lets a voice run
  // on, and the render below shows that something really is heard.
  EXPECT_TRUE(board.Sound(SoundCue::MatchOffered, 0, 1)->Settings().IgnoresPause);
  EXPECT_FALSE(board.Sound(SoundCue::MatchFound, 0, 1)->Settings().IgnoresPause);
  EXPECT_GT(Peak(audio::Output::Render(Seconds(0.1)).Left), 0.2);
}

TEST(SoundBoard, IsSilentWithoutAnEntryOrAClip) {
  audio::Output::OpenLoopback();
  auto bank = std::make_shared<SoundBank>();
  // The click has light clips alone and the hover has a dark list whose one slot is null, so under
  // the dark scheme neither has anything to play.
  bank->Fill(std::nullopt, {{.Cue = SoundCue::UiClick, .Light = {Tone(400)}},
                            {.Cue = SoundCue::UiHover, .Dark = {nullptr}}});
  SoundBoard& board = scene::Scenes::Add("board").Add<SoundBoard>();
  EXPECT_FALSE(board.Sound(SoundCue::UiClick, 0, 1)) << "no dark clips";
  EXPECT_FALSE(board.Sound(SoundCue::UiHover, 0, 1)) << "an empty slot";
  EXPECT_FALSE(board.Sound(SoundCue::Victory, 0, 1)) << "no entry";
  board.Use(nullptr);
  EXPECT_FALSE(board.Sound(SoundCue::UiClick, 0, 1)) << "no bank";
}

TEST(Sounds, EveryRequestCountsAndGoesToTheOutput) {
  // With a listener in place the requests are recorded in order with their pan and pitch, the
  // defaults being 0 and 1. The repeated click is recorded too, because holding back a repeat is
  // the board's work and no board is made.
  const auto heard = ListenToSounds();
  Sounds::Play(SoundCue::MatTapSkyPalace, -0.5f, 1.25f);
  Sounds::Play(SoundCue::UiClick);
  Sounds::Play(SoundCue::UiClick);
  EXPECT_EQ(Sounds::Asked(), 3);
  EXPECT_THAT(heard->requests,
              ElementsAre(HeardSounds::Request{SoundCue::MatTapSkyPalace, -0.5f, 1.25f},
                          HeardSounds::Request{SoundCue::UiClick, 0, 1},
                          HeardSounds::Request{SoundCue::UiClick, 0, 1}));
  EXPECT_FALSE(SoundBoard::Made());
}

TEST(Sounds, WithoutASoundOutputNothingIsMadeButRequestsCount) {
  Sounds::Play(SoundCue::UiClick);
  EXPECT_EQ(Sounds::Asked(), 1);
  EXPECT_FALSE(SoundBoard::Made());
  // With no output open there is nothing to load, so the result is empty, and Defer does not leave
  // the service waiting for a load.
  EXPECT_FALSE(Sounds::LoadAhead());
  Sounds::Defer();
  EXPECT_FALSE(Sounds::StillLoading());
}

TEST(Sounds, TheBuiltBankSoundsOnceItHasLoadedAhead) {
  DrivenClock clock;
  audio::Output::OpenLoopback();
  // Defer comes before the first request, which is therefore counted without making a board or
  // loading the bank.
  Sounds::Defer();
  Sounds::Play(SoundCue::UiClick);
  EXPECT_TRUE(Sounds::StillLoading());
  EXPECT_FALSE(SoundBoard::Made()) << "nothing is loaded while the menus build";

  const auto ahead = Sounds::LoadAhead();
  ASSERT_TRUE(ahead);
  EXPECT_FALSE(Sounds::LoadAhead()) << "one load is enough";
  // Get completes the load, and StillLoading turns false after it.
  ASSERT_TRUE(ahead.Get()) << "the build generates the bank";
  EXPECT_FALSE(Sounds::StillLoading());

  Sounds::Play(SoundCue::UiClick);
  Sounds::Play(SoundCue::UiClick);
  // The count of 3 is the deferred click and the two after loading. One voice plays, since the
  // deferred click is not made up for and the last falls within the window of the one before it.
  EXPECT_EQ(Sounds::Asked(), 3);
  ASSERT_TRUE(SoundBoard::Made());
  SoundBoard* board = SoundBoard::Played();
  EXPECT_EQ(board->Bank(), ahead.Result());
  EXPECT_EQ(std::count_if(board->Sources().begin(), board->Sources().end(),
                          [](const audio::Voice& voice) { return voice.IsPlaying(); }),
            1);
  EXPECT_GT(Peak(audio::Output::Render(Seconds(0.2)).Left), 0.01);
}

TEST(Sounds, ABoardThatWasDestroyedIsMadeAgain) {
  audio::Output::OpenLoopback();
  Sounds::Play(SoundCue::UiClick);
  SoundBoard* first = SoundBoard::Played();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Owner().Name(), "Sound Board");
  // Destroy takes effect when DestroyDoomed runs, after which the pointer in first must not be
  // used. Made then reports false, and the next request builds a new board.
  first->Owner().Destroy();
  scene::DestroyDoomed();
  EXPECT_FALSE(SoundBoard::Made());
  Sounds::Play(SoundCue::UiHover);
  EXPECT_TRUE(SoundBoard::Made());
}

}  // namespace
}  // namespace quennath::presentation
