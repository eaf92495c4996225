/*
 * Feeds a QuestTracker successive readings of two seats' quests and checks the plates, badges,
 * pops and reserve light that follow. At sets the tracker's time and Read hands it the state at
 * that time; the tracker compares this with the reading before, and later calls of At carry the
 * motion on. Blank, or a read marked as seeking, makes the tracker take the state as it is,
 * without motion. Place fits the column and the light to the screen, and on the touch layout it
 * also squeezes plates that lack room. Expected values are inline styles, where an absent value
 * means that the sheet rules again.
 */
#include "presentation/motion/quest_tracker.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/clock.h"
#include "core/errors.h"
#include "platform/ui/canvas.h"
#include "platform/ui/detail/paint/drawing.h"
#include "platform/ui/panel.h"
#include "platform/ui/style_sheet.h"

namespace quennath::presentation {
namespace {

using wire::PlayerId;

wire::CatalogueEntry Printing(std::string id, std::string name, std::string rules) {
  return {.Id = {std::move(id)}, .Name = std::move(name), .RulesText = std::move(rules)};
}

// Progress holds one count per objective. The default card, "trail", has two, with the targets 3
// and 4.
wire::QuestView View(std::vector<int> progress, std::string id = "trail") {
  return {.DefinitionId = {std::move(id)}, .Progress = std::move(progress)};
}

// Nothing is returned when no inline opacity is set, which is how a plate at rest differs from one
// still fading.
std::optional<float> Opacity(const ui::Element& element) {
  return element.Style().Get(ui::style::Opacity);
}

// The vertical part of the inline translation, positive downwards, so a plate lifted by 4 gives
// -4.
std::optional<float> Down(const ui::Element& element) {
  const auto moved = element.Style().Get(ui::style::Translate);
  return moved ? std::optional<float>(moved->Y.Value) : std::nullopt;
}

// An unset length gives kNotANumber instead of 0, so that it cannot pass for a length really set
// to 0.
float Inline(const ui::Element& element, ui::Property<ui::Length> property) {
  const auto length = element.Style().Get(property);
  return length ? length->Value : kNotANumber;
}

/// Two seats' corners and avatars on a screen of 1000 by 600, the near avatar's badge centred on
/// (110, 510), and a tracker over them. The near seat is One, "Ash"; the far seat Two, "Bryn".
class Quests : public testing::Test {
 protected:
  Quests() {
    panel.Root().Add(host);
    panel.Update();
  }

  // Runs while the fixture's members are being initialised and adds elements declared before
  // `host`. The sheet fixes the numbers used below: a badge of 20 at an avatar's corner has its
  // centre at (110, 510) near and (110, 30) far, and a plate is 200 high, or 30 when folded.
  ui::Ref<> Host() {
    const ui::Ref<> made = ui::Make<ui::Element>();
    made->AddSheet(ui::StyleSheet::Parse(
        R"(:root { position: absolute; left: 0; top: 0; width: 1000px; height: 600px; }
           #near-avatar, #far-avatar { position: absolute; width: 40px; height: 40px; }
           #near-avatar { left: 100px; top: 500px; }
           #far-avatar { left: 100px; top: 20px; }
           .duel-quest-badge { position: absolute; left: 0; top: 0; width: 20px; height: 20px; }
           .duel-quests { position: absolute; left: 20px; top: 120px; width: 260px; }
           .duel-quest { height: 200px; flex-shrink: 0; }
           .duel-quest--folded { height: 30px; }
           #turn-block { position: absolute; left: 700px; top: 500px; width: 200px; height: 60px; }
           #far-block { position: absolute; left: 0; top: 0; width: 300px; height: 100px; })",
        "duel.css"));
    // The declarations go in first, so the tracker's layer, asked for at index 1, stands right
    // after them.
    for (const ui::Ref<>& each : {declarations, farCorner, nearCorner, turnBlock, farBlock})
      made->Add(each);
    farCorner->Add(farAvatar);
    nearCorner->Add(nearAvatar);
    return made;
  }

  static ui::Ref<> Named(std::string name) {
    const ui::Ref<> made = ui::Make<ui::Element>();
    made->SetName(std::move(name));
    return made;
  }

  // One is the near seat and Two the far one in every reading. A quest missing after it was shown
  // counts as completed, unless the read is quiet. The time of a reading is that of the last At.
  void Read(std::optional<wire::QuestView> ours, std::optional<wire::QuestView> theirs,
            int turn = 1, int nearReserve = 0, bool seeking = false) {
    tracker.Read(ours, theirs, PlayerId::One, PlayerId::Two, turn, nearReserve, 0, printings, names,
                 seeking);
    panel.Update();
  }

  // The tracker's time is handed over here in seconds; nothing in these tests advances `clock`.
  void At(double now) {
    tracker.Timed(now);
    panel.Update();
  }

  // A pop without a label, such as a check or a ring, is named by its last class, so the result
  // tells the kinds and their order in one list.
  std::vector<std::string> PopTexts() const {
    std::vector<std::string> texts;
    for (const ui::Ref<>& pop : tracker.Pops()) {
      const auto label = pop->Find<ui::Label>();
      texts.push_back(label ? label->Text() : std::string(pop->Classes().back()));
    }
    return texts;
  }

  // Objectives, targets and reward are taken from the rules text, one objective to a line: "trail"
  // gives 3 and 4, "trio" 1, 2 and 3. The second card has a tag before "Quest:" to show that this
  // does not upset the reading.
  std::map<std::string, wire::CatalogueEntry, std::less<>> catalogue{
      {"trail", Printing("trail", "Hunter's Trail",
                         "Quest:\nPlay 3 creatures.\nAttack 4 times.\nReward: Gain 3 Reserve.")},
      {"trio", Printing("trio", "Three Trials",
                        "<ACTIVE> Quest:\nCast 1 spell.\nBlock 2 times.\nDraw 3 cards.\n"
                        "Reward: Draw 1 card.")},
  };
  // Hands out pointers into `catalogue`, whose entries stay in place in a map, and null for a card
  // it lacks.
  QuestTracker::Printing printings = [this](const wire::CardDefinitionId& id) {
    const auto found = catalogue.find(id.Value);
    return found == catalogue.end() ? nullptr : &found->second;
  };
  QuestTracker::Naming names = [](PlayerId seat) {
    return std::optional<std::string>(seat == PlayerId::One ? "Ash" : "Bryn");
  };

  DrivenClock clock;
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  ui::Ref<> declarations = Named("declare-icons");
  ui::Ref<> farCorner = Named("far-corner");
  ui::Ref<> nearCorner = Named("near-corner");
  ui::Ref<> farAvatar = Named("far-avatar");
  ui::Ref<> nearAvatar = Named("near-avatar");
  ui::Ref<> turnBlock = Named("turn-block");
  ui::Ref<> farBlock = Named("far-block");
  // Must come after the elements above, which Host() puts into it, and before the tracker, which
  // takes plain pointers to the host, corners and avatars.
  ui::Ref<> host = Host();
  QuestTracker tracker{host.get(),      1, farCorner.get(), nearCorner.get(), farAvatar.get(),
                       nearAvatar.get()};
  QuestSide& near = tracker.Near();
  QuestSide& far = tracker.Far();
};

TEST_F(Quests, TheLayerStandsAfterTheDeclarationsWithTheBadgesOnTheAvatars) {
  ASSERT_EQ(host->Children()[1], tracker.Layer());
  EXPECT_EQ(tracker.Layer()->Name(), "quests");
  EXPECT_EQ(tracker.Layer()->Picking(), ui::Picking::Ignore);
  EXPECT_EQ(tracker.Layer()->Children()[0], tracker.Column());
  EXPECT_EQ(tracker.Layer()->Children()[1], tracker.ReserveLight());
  // The far plate stands above the near one in the column.
  EXPECT_EQ(tracker.Column()->Children()[0], far.Plate());
  EXPECT_EQ(tracker.Column()->Children()[1], near.Plate());
  EXPECT_EQ(near.Plate()->Name(), "near-quest");
  EXPECT_EQ(far.Chevron()->Name(), "far-quest-fold");
  // The badge belongs to the avatar and not to the layer, so it has to be hidden and made
  // pressable apart from it.
  EXPECT_EQ(near.Badge()->Parent(), nearAvatar.get());
  EXPECT_EQ(far.Badge()->Name(), "far-quest-badge");
  EXPECT_FALSE(near.Plate()->IsShown());

  const ui::Ref<> lone = ui::Make<ui::Element>();
  // An index past the end, here 9 in an empty host, puts the layer last. Corners and avatars may
  // be null, but a null host throws.
  QuestTracker beyond(lone.get(), 9, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(lone->Children().back(), beyond.Layer());
  EXPECT_THROW(QuestTracker(nullptr, 0, nullptr, nullptr, nullptr, nullptr), ArgumentError);
}

TEST_F(Quests, TheFirstReadShowsEveryQuestAtOnce) {
  At(0);
  Read(View({1, 5}), std::nullopt);
  EXPECT_TRUE(near.Shown());
  EXPECT_FALSE(far.Shown());
  EXPECT_TRUE(near.Plate()->IsShown());
  // Time is already running, yet no opacity is set: a quest found on the first read does not fade
  // in.
  EXPECT_FALSE(Opacity(*near.Plate()));
  EXPECT_TRUE(tracker.Pops().empty());
  EXPECT_EQ(near.Name()->Text(), "Hunter's Trail");
  EXPECT_EQ(near.Title()->Text(), "Ash's Quest");
  EXPECT_EQ(near.RewardWord()->Text(), "REWARD");
  EXPECT_EQ(near.RewardText()->Text(), "Gain 3 Reserve");
  ASSERT_GE(near.Rows().size(), 2u);
  EXPECT_EQ(near.Rows()[0].Objective->Text(), "Play 3 creatures");
  EXPECT_EQ(near.Rows()[0].Count->Text(), "1/3");
  // A count beyond its target shows the target, and meets it.
  EXPECT_EQ(near.Rows()[1].Count->Text(), "4/4");
  EXPECT_TRUE(near.Rows()[1].Root->HasClass(QuestTracker::MetClass));
  EXPECT_EQ(near.Rows()[1].Check->Style().Get(ui::style::Visibility), ui::Visibility::Visible);
  EXPECT_EQ(near.Rows()[0].Check->Style().Get(ui::style::Visibility), ui::Visibility::Hidden);
  EXPECT_EQ(near.Counts()->Text(), "1/3 \u00b7 4/4");
  // The badge's fractions are clamped like the counts, so 5 of 4 gives 1 and not 1.25.
  EXPECT_EQ(std::vector<float>(near.Badge()->Fractions().begin(), near.Badge()->Fractions().end()),
            (std::vector<float>{1.f / 3, 1}));
  EXPECT_TRUE(nearCorner->HasClass(QuestTracker::QuestingClass));
  EXPECT_FALSE(farCorner->HasClass(QuestTracker::QuestingClass));

  // A quiet read without the quest hides it at once.
  tracker.Blank();
  Read(std::nullopt, std::nullopt);
  EXPECT_FALSE(near.Shown());
  EXPECT_FALSE(nearCorner->HasClass(QuestTracker::QuestingClass));
}

TEST_F(Quests, ACardTheCatalogueLacksStillShowsAPlate) {
  At(0);
  // Without a printing each target is taken as 1, so the counts 0 and 2 read 0/1 and 1/1.
  Read(View({0, 2}, "lost"), View({0}, "trio"));
  EXPECT_TRUE(near.Shown());
  EXPECT_EQ(near.Name()->Text(), "");
  EXPECT_EQ(near.Counts()->Text(), "0/1 \u00b7 1/1");
  EXPECT_FALSE(near.RewardRow()->IsShown());
  // The far plate tracks one objective of three: only one row shows.
  EXPECT_EQ(far.Counts()->Text(), "0/1");
  EXPECT_EQ(far.Rows()[0].Objective->Text(), "Cast 1 spell");
  EXPECT_EQ(far.Title()->Text(), "Bryn's Quest");
}

TEST_F(Quests, APlateComesInOverAThirdOfASecond) {
  At(0);
  // This empty read uses up the quiet first one, so the quest that comes at 2 is seen as new and
  // fades in.
  Read(std::nullopt, std::nullopt);
  At(2);
  Read(View({0, 0}), std::nullopt);
  EXPECT_EQ(Opacity(*near.Plate()), 0.f);
  EXPECT_EQ(near.Badge()->Style().Get(ui::style::Scale), Vec2{0});
  At(2.15);
  // Half of the 0.3 s has passed at 2.15, so the opacity is 0.5 and the plate is still 4 units
  // above its place. Once it has arrived, the inline values are removed instead of being set to 1
  // and 0.
  EXPECT_FLOAT_EQ(*Opacity(*near.Plate()), 0.5f);
  EXPECT_FLOAT_EQ(*Down(*near.Plate()), -4);
  At(2.31);
  EXPECT_FALSE(Opacity(*near.Plate()));
  EXPECT_FALSE(Down(*near.Plate()));
  EXPECT_FALSE(near.Badge()->Style().Get(ui::style::Scale));
}

TEST_F(Quests, RisingCountsPopFromTheBadgeOneAfterAnother) {
  At(0);
  Read(View({0, 0}), std::nullopt);
  At(1);
  Read(View({1, 2}), std::nullopt);
  EXPECT_EQ(PopTexts(), (std::vector<std::string>{"+1", "+2"}));
  // A copy of the references, which keeps the pops alive after the tracker lets them go, so that
  // their parent can still be checked.
  const std::vector<ui::Ref<>> pops = tracker.Pops();
  EXPECT_TRUE(pops[0]->HasClass("duel-quest-pop--rise"));

  // The rows roll in, the second 0.12 s after the first.
  At(1.1);
  EXPECT_TRUE(near.Rows()[0].Root->HasClass(QuestTracker::RowLitClass));
  // A count rolls in over 0.25 s from 6 units above: after 0.1 s that is 0.4 of the way, with 6 *
  // 0.6 = 3.6 left to go.
  EXPECT_FLOAT_EQ(*Opacity(*near.Rows()[0].Count), 0.4f);
  EXPECT_FLOAT_EQ(*Down(*near.Rows()[0].Count), -3.6f);
  EXPECT_FALSE(near.Rows()[1].Root->HasClass(QuestTracker::RowLitClass));
  // Halfway through the first pop's life it has eased 0.875 of 36 units up and to the left.
  At(1.35);
  // A pop lives 0.7 s and slows as it goes: halfway, 1 - 0.5^3 = 0.875 of the distance is covered.
  // The division by the root of 2 splits that path evenly between the two axes.
  const float moved = 36 * 0.875f / std::sqrt(2.f);
  EXPECT_NEAR(Inline(*pops[0], ui::style::Left), 110 - moved, 0.01f);
  EXPECT_NEAR(Inline(*pops[0], ui::style::Top), 510 - moved, 0.01f);
  // The second pop left 0.12 s later, so 0.23 of its 0.7 s has passed, and 1 - (1 - 0.3286)^3 is
  // about 0.6973.
  EXPECT_NEAR(Inline(*pops[1], ui::style::Left), 110 - 36 * 0.69733f / std::sqrt(2.f), 0.01f);

  At(1.8);
  EXPECT_FALSE(near.Rows()[0].Root->HasClass(QuestTracker::RowLitClass));
  EXPECT_FALSE(Opacity(*near.Rows()[0].Count));
  // The first pop ended at 1.7 and the second ends at 1.82, so one is left at 1.8.
  EXPECT_EQ(tracker.Pops().size(), 1u);
  At(1.9);
  EXPECT_TRUE(tracker.Pops().empty());
  EXPECT_EQ(pops[0]->Parent(), nullptr);
}

TEST_F(Quests, AMetObjectivePopsACheckAndARingAndAFallingCountPopsNothing) {
  At(0);
  // Two spells against a target of 1, so the count drops to 1 below without the objective ceasing
  // to be met.
  Read(std::nullopt, View({2}, "trio"));
  At(1);
  Read(std::nullopt, View({1}, "trio"));
  EXPECT_TRUE(tracker.Pops().empty());
  EXPECT_EQ(far.Counts()->Text(), "1/1");

  tracker.Blank();
  // Blank makes this read quiet, so the step back to 0 starts the count afresh, and the next rise
  // meets the target.
  Read(std::nullopt, View({0}, "trio"));
  At(2);
  Read(std::nullopt, View({1}, "trio"));
  EXPECT_EQ(PopTexts(),
            (std::vector<std::string>{"duel-quest-pop--check", "duel-quest-pop--ring"}));
  // The far seat's pops travel down and to the right; a check 0.7 as far.
  const std::vector<ui::Ref<>> pops = tracker.Pops();
  At(2.4);
  // These pops live 0.8 s, so 2.4 is halfway. The check covers 0.7 * 36 = 25.2 units; the ring
  // stays on the badge's centre and grows instead, to 1 + 1.4 * 0.875 = 2.225 times its size.
  EXPECT_NEAR(Inline(*pops[0], ui::style::Top), 30 + 25.2f * 0.875f / std::sqrt(2.f), 0.01f);
  EXPECT_FLOAT_EQ(Inline(*pops[1], ui::style::Top), 30);
  EXPECT_FLOAT_EQ(pops[1]->Children()[0]->Style().Get(ui::style::Scale)->x, 1 + 1.4f * 0.875f);
}

TEST_F(Quests, CompletingPopsEachUnmetObjectiveAndSealsAfterTheLast) {
  struct Case {
    std::vector<int> progress;
    std::string card;
    std::size_t pops;
    double sealAt;
  };
  // Each unmet objective gives two pops, a check and a ring, set off 0.12 s apart. The seal
  // follows 0.4 s after the last set: three unmet give 5 + 2 * 0.12 + 0.4 = 5.64. With one or none
  // there is no step to wait for, so 5.4.
  for (const Case& c : {Case{{0, 0, 0}, "trio", 6, 5.64}, Case{{3, 1}, "trail", 2, 5.4},
                        Case{{3, 4}, "trail", 0, 5.4}}) {
    SCOPED_TRACE(c.card + std::to_string(c.pops));
    // The next pass goes back to time 4 with a sealed plate left from the one before, so the
    // tracker is blanked first.
    tracker.Blank();
    At(4);
    Read(View(c.progress, c.card), std::nullopt);
    At(5);
    Read(std::nullopt, std::nullopt);
    EXPECT_EQ(tracker.Pops().size(), c.pops);
    EXPECT_TRUE(near.Complete());
    EXPECT_NEAR(near.SealAt(), c.sealAt, 1e-9);
    EXPECT_FALSE(near.Badge()->Sealed());
    At(c.sealAt - 0.005);
    EXPECT_FALSE(near.Badge()->Sealed());
    // Uses the tracker's own value, since the one in the table may differ from it in the last
    // digits.
    At(near.SealAt());
    EXPECT_TRUE(near.Badge()->Sealed());
    EXPECT_TRUE(near.Plate()->HasClass(QuestTracker::CompleteClass));
    EXPECT_TRUE(near.RewardRow()->HasClass(QuestTracker::RewardLitClass));
    EXPECT_EQ(near.Title()->Text(), "QUEST COMPLETE");
    for (std::size_t i = 0; i < c.progress.size(); ++i)
      EXPECT_TRUE(near.Rows()[i].Root->HasClass(QuestTracker::MetClass));
  }
}

TEST_F(Quests, ASealedPlateStaysForTheTurnAndLeavesOnTheNext) {
  At(0);
  Read(View({1, 1}), std::nullopt, 3);
  At(1);
  Read(std::nullopt, std::nullopt, 3);
  At(2);
  // Further readings in the same turn, after the seal at 1.52, must not send the plate away.
  Read(std::nullopt, std::nullopt, 3);
  Read(std::nullopt, std::nullopt, 3);
  EXPECT_TRUE(near.Shown());
  EXPECT_FALSE(Opacity(*near.Plate()));

  // The turn number is what starts the leaving. It is timed from the last At, so half of the 0.3 s
  // has passed at 2.15.
  Read(std::nullopt, std::nullopt, 4);
  At(2.15);
  EXPECT_FLOAT_EQ(*Opacity(*near.Plate()), 0.5f);
  EXPECT_FLOAT_EQ(*Down(*near.Plate()), -4);
  EXPECT_FLOAT_EQ(near.Badge()->Style().Get(ui::style::Scale)->x, 0.5f);
  At(2.31);
  EXPECT_FALSE(near.Shown());
  EXPECT_FALSE(near.Plate()->IsShown());
  // The seal is taken off with the plate, so the badge is plain for the next quest.
  EXPECT_FALSE(near.Badge()->Sealed());
}

TEST_F(Quests, TheRewardLightsTheReserveOnceItsCountRises) {
  // Only the near seat has a band; for the other there is nothing to light.
  const QuestTracker::ReserveBand band = [](PlayerId seat) {
    return seat == PlayerId::One ? std::optional<Rect>(Rect{300, 400, 200, 50}) : std::nullopt;
  };
  At(0);
  Read(View({2, 3}), std::nullopt, 1, 2);
  At(1);
  // The quest is completed but the reserve still stands at 2, so the light waits for the count to
  // rise.
  Read(std::nullopt, std::nullopt, 1, 2);
  EXPECT_EQ(tracker.LitReserve(), std::nullopt);

  At(3);
  Read(std::nullopt, std::nullopt, 1, 5);
  ASSERT_EQ(tracker.LitReserve(), PlayerId::One);
  EXPECT_EQ(PopTexts().back(), "+3");
  // The band comes in through Place, so the light has no position before this call. It is drawn 6
  // units beyond the band on every side: 300 - 6 = 294 and 200 + 2 * 6 = 212.
  tracker.Place(nullptr, nullptr, false, band);
  EXPECT_TRUE(tracker.ReserveLight()->IsShown());
  EXPECT_FLOAT_EQ(Inline(*tracker.ReserveLight(), ui::style::Left), 294);
  EXPECT_FLOAT_EQ(Inline(*tracker.ReserveLight(), ui::style::Top), 394);
  EXPECT_FLOAT_EQ(Inline(*tracker.ReserveLight(), ui::style::Width), 212);
  EXPECT_FLOAT_EQ(Inline(*tracker.ReserveLight(), ui::style::Height), 62);
  const ui::Ref<> reward = tracker.Pops().back();
  EXPECT_TRUE(reward->HasClass("duel-quest-pop--reward"));

  At(3.075);
  // The light lasts 1.2 s, rising over the first 0.15 and falling over the last 0.3. So it is half
  // lit at 3.075, full at 3.6, at 0.2 / 0.3 with 0.2 s left, and out at 4.2.
  EXPECT_FLOAT_EQ(*Opacity(*tracker.ReserveLight()), 0.5f);
  At(3.6);
  EXPECT_FLOAT_EQ(*Opacity(*tracker.ReserveLight()), 1);
  // The reward pop rises from the top of the band, 40 units over its life.
  EXPECT_NEAR(Inline(*reward, ui::style::Top), 400 - 40 * 0.875f, 0.01f);
  // The pop goes straight up from the middle of the band, 300 + 200 / 2.
  EXPECT_FLOAT_EQ(Inline(*reward, ui::style::Left), 400);
  At(4.0);
  EXPECT_NEAR(*Opacity(*tracker.ReserveLight()), 0.2f / 0.3f, 1e-5f);
  At(4.2);
  EXPECT_EQ(tracker.LitReserve(), std::nullopt);
  EXPECT_FALSE(tracker.ReserveLight()->IsShown());
  EXPECT_EQ(reward->Parent(), nullptr);
}

TEST_F(Quests, TheRewardOfAPendingSealWaitsForTheSeal) {
  At(0);
  Read(View({2, 3}), std::nullopt, 1, 2);
  At(1);
  // Here the reserve rises in the same reading that completes the quest, so the light belongs to a
  // seal still to come.
  Read(std::nullopt, std::nullopt, 1, 4);
  EXPECT_EQ(tracker.LitReserve(), PlayerId::One);
  tracker.Place(nullptr, nullptr, false, [](PlayerId) { return Rect{300, 400, 200, 50}; });
  // Sealed at 1 + 0.12 + 0.4: until then the light and the pop wait unseen.
  At(1.5);
  EXPECT_FLOAT_EQ(*Opacity(*tracker.ReserveLight()), 0);
  EXPECT_FLOAT_EQ(*Opacity(*tracker.Pops().back()->Children()[0]), 0);
  At(1.595);
  // The light's rise is counted from the seal at 1.52: 0.075 of its 0.15 s has passed.
  EXPECT_FLOAT_EQ(*Opacity(*tracker.ReserveLight()), 0.5f);
}

TEST_F(Quests, AJumpReadsQuietlyAndPutsTheLightOut) {
  At(0);
  Read(View({2, 3}), std::nullopt, 1, 2);
  At(1);
  Read(std::nullopt, std::nullopt, 1, 4);
  ASSERT_EQ(tracker.LitReserve(), PlayerId::One);
  At(1.1);
  // The last argument marks a jump. The new quest takes the plate without a fade, and the light
  // that was on is dropped.
  Read(View({0, 1}, "trio"), std::nullopt, 2, 4, true);
  EXPECT_EQ(tracker.LitReserve(), std::nullopt);
  EXPECT_EQ(near.Definition()->Value, "trio");
  EXPECT_FALSE(Opacity(*near.Plate()));

  // A reward only seen on a quiet read is marked paid, and lights nothing afterwards.
  tracker.Blank();
  Read(View({2, 3}), std::nullopt, 1, 2);
  At(2);
  Read(std::nullopt, std::nullopt, 1, 2);
  // The reserve rises to 5 on a jump, which settles the reward unseen; the later rise to 6 must
  // not be taken for it.
  Read(std::nullopt, std::nullopt, 1, 5, true);
  At(2.1);
  Read(std::nullopt, std::nullopt, 1, 6);
  EXPECT_EQ(tracker.LitReserve(), std::nullopt);
}

TEST_F(Quests, NothingAnimatesBeforeTheClockRuns) {
  Read(View({0, 0}), std::nullopt);
  // Without a call of At the tracker has no time to count from, so the new counts are written at
  // once and nothing pops.
  Read(View({2, 0}), std::nullopt);
  EXPECT_TRUE(tracker.Pops().empty());
  EXPECT_FALSE(tracker.Timing());
  EXPECT_EQ(near.Counts()->Text(), "2/3 \u00b7 0/4");
}

TEST_F(Quests, AnotherObjectiveCountStartsThePlateAfresh) {
  At(0);
  Read(View({1, 1}), std::nullopt);
  At(1);
  // The card is the same, but three counts cannot be compared with two. The plate therefore starts
  // over, fading in from 0 with no pops.
  Read(View({1, 1, 1}), std::nullopt);
  EXPECT_TRUE(tracker.Pops().empty());
  EXPECT_EQ(near.Progress().size(), 3u);
  EXPECT_EQ(Opacity(*near.Plate()), 0.f);
}

TEST_F(Quests, ACountCaughtMidRollDoesNotComeBackLitWithTheNextQuest) {
  At(0);
  Read(View({0, 0}), std::nullopt);
  At(1);
  Read(View({1, 0}), std::nullopt);
  At(1.1);
  ASSERT_TRUE(near.Rows()[0].Root->HasClass(QuestTracker::RowLitClass));
  // Another quest takes the plate, and its rows are the same elements.
  Read(View({0, 0, 0}, "trio"), std::nullopt);
  // The old roll would have run on until 1.25, so it is the change of quest that clears the row
  // here, not the roll's end.
  At(1.2);
  EXPECT_FALSE(near.Rows()[0].Root->HasClass(QuestTracker::RowLitClass));
  EXPECT_FALSE(Opacity(*near.Rows()[0].Count));
  EXPECT_FALSE(Down(*near.Rows()[0].Count));
}

TEST_F(Quests, ABadgeTakesPressesOnlyWhileItsPlateShowsAndTheScreenAllows) {
  EXPECT_EQ(near.Badge()->Picking(), ui::Picking::Ignore);
  Read(View({0, 0}), std::nullopt);
  EXPECT_EQ(near.Badge()->Picking(), ui::Picking::Position);
  // The first argument is for the near seat and the second for the far one. The far badge still
  // ignores presses when allowed, because its plate is not showing.
  tracker.Pressable(false, true);
  EXPECT_EQ(near.Badge()->Picking(), ui::Picking::Ignore);
  tracker.Pressable(true, true);
  EXPECT_EQ(near.Badge()->Picking(), ui::Picking::Position);
  EXPECT_EQ(far.Badge()->Picking(), ui::Picking::Ignore);

  ui::Send(*near.Badge(), ui::PointerDownEvent{});
  EXPECT_TRUE(near.Folded());
  EXPECT_TRUE(near.Plate()->HasClass(QuestTracker::FoldedClass));
  ui::Send(*near.Chevron(), ui::PointerDownEvent{});
  EXPECT_FALSE(near.Folded());
  // Unfolding by hand is remembered, and folding again forgets it.
  EXPECT_EQ(tracker.OpenedByHand(), &near);
  near.Toggle();
  EXPECT_EQ(tracker.OpenedByHand(), nullptr);
}

TEST_F(Quests, HidingTheQuestsHidesLayerAndBadges) {
  Read(View({0, 0}), std::nullopt);
  tracker.Show(false);
  EXPECT_FALSE(tracker.Layer()->IsShown());
  // The badges stand on the avatars, outside the layer, so they are hidden on their own. Showing
  // them again removes the inline value and does not write a visible one.
  EXPECT_EQ(near.Badge()->Style().Get(ui::style::Visibility), ui::Visibility::Hidden);
  tracker.Show(true);
  EXPECT_TRUE(tracker.Layer()->IsShown());
  EXPECT_FALSE(near.Badge()->Style().Get(ui::style::Visibility));
}

/// Both plates open on a touch layout, each 200 high and 30 folded, over the turn block at
/// (700, 500); the ceiling is the far block, whose foot `Ceiling` moves.
class TouchQuests : public Quests {
 protected:
  TouchQuests() {
    Read(View({0, 0}), View({0}, "trio"));
    far.Badge()->SetShown(false);
  }

  // The block starts at the top of the screen, so its height is also where its foot lies.
  void Ceiling(float foot) {
    farBlock->Style().Set(ui::style::Height, ui::Length(foot));
    panel.Update();
  }

  // The update lets the plates take their new heights, which the next Place goes by. A plate
  // folded in one call therefore makes room in the following one.
  void Place() {
    tracker.Place(turnBlock.get(), farBlock.get(), true, nullptr);
    panel.Update();
  }
};

TEST_F(TouchQuests, TheColumnStandsOverTheTurnBlock) {
  Place();
  const ui::Element& column = *tracker.Column();
  // The block is 200 wide, but the column takes at least 300. Its foot stands 10 above the block,
  // counted from the bottom of the screen: 600 - 500 + 10 = 110. The top is set to a keyword so
  // that the sheet's 120px does not hold it.
  EXPECT_FLOAT_EQ(Inline(column, ui::style::Left), 700);
  EXPECT_FLOAT_EQ(Inline(column, ui::style::Width), 300);
  EXPECT_FLOAT_EQ(Inline(column, ui::style::Bottom), 110);
  EXPECT_TRUE(column.Style().Get(ui::style::Top)->IsKeyword());

  // Widened past a block at the right edge, it grows leftwards from the block's right edge.
  turnBlock->Style().Set(ui::style::Left, ui::Length(780));
  panel.Update();
  Place();
  // From 780 the column would end at 1080, past the screen's 1000, so it is set back from the
  // block's right edge: 980 - 300 = 680.
  EXPECT_FLOAT_EQ(Inline(column, ui::style::Left), 680);
  EXPECT_FLOAT_EQ(Inline(column, ui::style::Width), 300);

  turnBlock->SetShown(false);
  Place();
  EXPECT_TRUE(column.HasClass(QuestTracker::AwayClass));
  turnBlock->SetShown(true);
  tracker.Place(turnBlock.get(), farBlock.get(), false, nullptr);
  EXPECT_FALSE(column.HasClass(QuestTracker::AwayClass));
  // Off the touch layout the inline values are removed, which gives the column back to the sheet.
  EXPECT_FALSE(column.Style().Get(ui::style::Left));
  EXPECT_FALSE(column.Style().Get(ui::style::Top));
  EXPECT_FALSE(column.Style().Get(ui::style::Width));
}

TEST_F(TouchQuests, PlatesFoldFarFirstAndOpenNearFirst) {
  // Room is 500 - 10 - 300 - 10 = 180 under a ceiling at 300, against 400 of plates.
  Ceiling(300);
  // One plate is folded per call. After the far one, 30 + 200 = 230 is still over 180, so the
  // second call folds the near one too.
  Place();
  EXPECT_TRUE(far.Squeezed());
  EXPECT_FALSE(near.Squeezed());
  Place();
  EXPECT_TRUE(near.Squeezed());
  // With both folded there is room to spare, but reopening the near plate would need 230 again. It
  // stays folded, so the plates do not flip from call to call.
  Place();
  EXPECT_TRUE(near.Squeezed());
  EXPECT_TRUE(far.Squeezed());

  // Back to 380: the near plate reopens, and the far one would not fit beside it.
  Ceiling(100);
  // The near plate needs 200 + 30 = 230 of the 380 and opens; the far one would bring the total to
  // 400.
  Place();
  EXPECT_FALSE(near.Squeezed());
  EXPECT_TRUE(far.Squeezed());
  Place();
  EXPECT_TRUE(far.Squeezed());
  EXPECT_FLOAT_EQ(near.FullHeight(), 200);
}

TEST_F(TouchQuests, APlateOpenedByHandIsNeverSqueezed) {
  Ceiling(300);
  Place();
  ASSERT_TRUE(far.Squeezed());
  // Toggling a squeezed plate opens it and marks it as opened by hand, which the later calls of
  // Place respect.
  far.Toggle();
  EXPECT_FALSE(far.Collapsed());
  Place();
  Place();
  EXPECT_FALSE(far.Collapsed());
  // The near plate is folded in its stead, although 200 + 30 still exceeds the room of 180.
  EXPECT_TRUE(near.Squeezed());
  // Off the touch layout, nothing stays squeezed.
  tracker.Place(turnBlock.get(), farBlock.get(), false, nullptr);
  EXPECT_FALSE(near.Squeezed());
}

TEST_F(Quests, TheOrnamentRulesTurnGoldOnceSealed) {
  // Paints the plate anew on every call and lists the colours of its strokes in order, so each
  // check sees the style resolved by the last update.
  const auto rules = [&] {
    ui::detail::Drawing drawing;
    ui::Canvas canvas(drawing, near.Plate()->Resolved());
    near.Plate()->Paint(canvas);
    std::vector<Color> inks;
    for (const ui::detail::Mark& mark : drawing.Marks)
      if (const auto* paths = std::get_if<ui::detail::PathsMark>(&mark))
        for (const auto& figure : paths->Figures)
          if (figure.Stroke) inks.push_back(std::get<Color>(figure.Paint));
    return inks;
  };
  Read(View({0, 0}), std::nullopt);
  const Color hair = QuestInks::Hairline.WithAlpha(0.85f);
  EXPECT_EQ(rules(), (std::vector<Color>{hair, hair}));
  near.Toggle();
  // A folded plate draws no rules at all.
  EXPECT_TRUE(rules().empty());
  near.Toggle();
  // No time has been set in this test, so the quest is sealed at once and the gold shows without
  // waiting.
  Read(std::nullopt, std::nullopt);
  const Color gold = QuestInks::Gold.WithAlpha(0.85f);
  EXPECT_EQ(rules(), (std::vector<Color>{gold, gold}));
}

}  // namespace
}  // namespace quennath::presentation
