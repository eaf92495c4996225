/*
 * Checks the sound bank twice over: the shipped one for complete, well-levelled clips, and small
 * hand-written indexes for defaults and refusals. The shipped bank is also compared with its raw
 * JSON, because cues are stored by position.
 */
#include "presentation/services/sound_bank.h"

#include <algorithm>
#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/json.h"
#include "platform/host/resources.h"
#include "support/log_capture.h"

namespace quennath::presentation {
namespace {

TEST(SoundBank, TheBuildGivesEveryCueInBothSchemesWithoutClipping) {
  const auto bank = SoundBank::Load();
  ASSERT_TRUE(bank);
  ASSERT_TRUE(bank->Effects());
  EXPECT_EQ(bank->Effects()->Bus, "Effects");

  const auto index = json::Document::Parse(*host::Resources::Text(SoundBank::ResourceName));
  const auto& entries = index.Root().Find("entries")->Children();
  ASSERT_EQ(entries.size(), 69u);
  for (int number = 0; number < kSoundCues; ++number) {
    const auto cue = static_cast<SoundCue>(number);
    SCOPED_TRACE(NameOf(cue));
    // The position in the list has to equal the cue's number, so an entry out of order fails here
    // even if its name exists.
    EXPECT_EQ(entries[number].Find("name")->String(), NameOf(cue)) << "stored by its number";
    const SoundBank::Entry* entry = bank->Find(cue);
    ASSERT_TRUE(entry);
    EXPECT_GT(entry->Volume, 0.1);
    EXPECT_LE(entry->Volume, 1);
    EXPECT_LE(entry->PitchJitter, 0.1);
    for (const SoundScheme scheme : {SoundScheme::Light, SoundScheme::Dark}) {
      ASSERT_FALSE(entry->For(scheme).empty());
      for (const auto& clip : entry->For(scheme)) {
        ASSERT_TRUE(clip);
        const auto samples = clip->Samples();
        int peak = 0;
        // Widened to int first, so that the lowest sample, -32768, has an absolute value that
        // fits.
        for (const std::int16_t sample : samples) peak = std::max(peak, std::abs(int{sample}));
        // The peak has to stay below about 26214 and, by the next check, above about 6553.
        EXPECT_LT(peak, 0.8 * 32767) << "soft, and far from clipping";
        EXPECT_GT(peak, 0.2 * 32767) << "heard at all";
        EXPECT_LT(std::abs(int{samples.front()}), 200) << "no click as it starts";
        EXPECT_LT(std::abs(int{samples.back()}), 200) << "no click as it ends";
        EXPECT_LT(clip->Length().count(), 2.5) << "short";
      }
    }
  }
  // Compared at sample 400, since the clips start near silence and their first samples could be
  // alike.
  EXPECT_NE(bank->Find(SoundCue::UiClick)->Light[0]->Samples()[400],
            bank->Find(SoundCue::UiClick)->Dark[0]->Samples()[400])
      << "the schemes differ";
}

TEST(SoundBank, ReadsAnIndexWithItsDefaults) {
  // Has to exist before the index is read, to catch the error logged for the missing clip.
  const LogCapture logged;
  const SoundBank bank = SoundBank::Read(R"({"entries": [{"cue": 64}, {"cue": 3, "volume": 0.5,
      "pitchJitter": 0.1, "light": ["Audio/Nowhere/none"]}]})");
  EXPECT_FALSE(bank.Effects());
  ASSERT_EQ(bank.Entries().size(), 2u);
  const SoundBank::Entry* offered = bank.Find(SoundCue::MatchOffered);
  ASSERT_TRUE(offered);
  // The entry for cue 64 gives nothing but its number, so this volume and the zero jitter are the
  // defaults.
  EXPECT_EQ(offered->Volume, 0.8f);
  EXPECT_EQ(offered->PitchJitter, 0);
  const SoundBank::Entry* toggle = bank.Find(SoundCue::UiToggle);
  EXPECT_EQ(toggle->Volume, 0.5f);
  ASSERT_EQ(toggle->Light.size(), 1u);
  EXPECT_FALSE(toggle->Light[0]) << "a missing clip leaves its slot empty";
  EXPECT_TRUE(toggle->Dark.empty());
  EXPECT_FALSE(bank.Find(SoundCue::Victory));
  EXPECT_THAT(
      logged.Lines(log::Level::Error),
      testing::ElementsAre(
          "The sound bank names \"Audio/Nowhere/none\", which is not among the resources."));
}

TEST(SoundBank, RefusesAMalformedIndex) {
  // Cue 69 is one past the last, as 69 cues count from 0 to 68. The others are a negative cue, a
  // missing cue, a negative volume and an index without entries.
  for (const char* index :
       {R"({"entries": [{"cue": 69}]})", R"({"entries": [{"cue": -1}]})", R"({"entries": [{}]})",
        R"({"entries": [{"cue": 1, "volume": -1}]})", R"({"effects": {"bus": "Effects"}})"})
    EXPECT_THROW(SoundBank::Read(index), ArgumentError) << index;
  // Text that is not JSON at all fails in the parser, with the parser's own error type.
  EXPECT_THROW(SoundBank::Read("{"), json::JsonError);
}

}  // namespace
}  // namespace quennath::presentation
