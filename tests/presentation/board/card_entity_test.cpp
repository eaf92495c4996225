/*
 * Checks what a card entity presents as a blank, under a glimpse, with a known view, in a showcase
 * and as worn equipment. The tests drive the entity directly, then read back its front, its
 * repaint count and the number of holders of its art. Art arrives later than it is asked for, so a
 * test prepares the files, shows the card and calls Settle before it looks at the texture.
 * Destruction is deferred as well: Destroy marks the object and DestroyDoomed carries it out. The
 * art store is shared, and each test that shows a printing uses serials of its own, which keeps
 * the holder counts apart.
 */
#include "presentation/board/card_entity.h"

#include <gtest/gtest.h>

#include <optional>

#include "card_table.h"
#include "platform/scene/frame.h"
#include "platform/scene/scene.h"
#include "presentation/board/card_model.h"
#include "presentation/cards/card_art.h"
#include "presentation/cards/live/live_card_cache.h"

namespace quennath::presentation {
namespace {

using wire::PlayerId;

class CardEntityTest : public CardTable {
 protected:
  // Reads the counter of the CountedRefresh beside the entity without a null check, so the
  // entity's object must carry one. Setup may already have counted, so the tests compare
  // differences and not totals.
  static int Repaints(const CardEntity& entity) {
    return entity.Owner().Get<CountedRefresh>()->Refreshed;
  }
  /// How many hold the texture now alive for the resource, besides this look itself.
  static int HeldElsewhere(const std::string& resource) {
    // Load takes a hold of its own, which is why one is subtracted after the release. With the
    // entity as the only other holder the count reads 2 and the result is 1; with no other holder
    // it reads 1 and the result is 0.
    const CardFace face = CardArt::Load(resource);
    const int holders = CardArt::Holders(face.Texture);
    CardArt::Release(face.Texture);
    return holders - 1;
  }
};

TEST_F(CardEntityTest, ABlankHasNoViewAndIsNeverOpened) {
  CardEntity& blank = MakeCard("blank");
  blank.StandsBlankIn(ZoneKind::Army);
  // Asked for on purpose: Opened() must still be false below, since a blank has no view to open.
  blank.Opens(true);
  blank.StandsOn(PlayerId::Two);
  EXPECT_TRUE(blank.IsBlank());
  EXPECT_FALSE(blank.InstanceId());
  EXPECT_FALSE(blank.FaceDown());
  EXPECT_EQ(blank.Finish(), wire::Finish::NonFoil);
  EXPECT_FALSE(blank.DisplayName());
  EXPECT_FALSE(blank.Opened());
  EXPECT_EQ(blank.Front(), CardFace::OfColour(Color::FromHex(0x2B2B33)));

  // In a hand a blank is seen from behind, in its side's sleeve.
  board_->SetSleeves("", "gold");
  blank.StandsBlankIn(ZoneKind::Hand);
  EXPECT_EQ(blank.Front().ResourceName, "Sleeves/gold");
  EXPECT_EQ(blank.Back().ResourceName, "Sleeves/gold");
  // With no side there is no sleeve to pick, and the plain back is used.
  blank.StandsOn(std::nullopt);
  EXPECT_EQ(blank.Front().ResourceName, "CardBack");
}

TEST_F(CardEntityTest, AGlimpseShowsOverABlankAndRepaintsOnlyWhenItChanges) {
  CardEntity& blank = MakeCard("blank");
  blank.StandsBlankIn(ZoneKind::MainDeck);
  // Taken after the blank is placed, so that only repaints caused by glimpses are counted.
  const int before = Repaints(blank);
  const CardFace glimpse = CardFace::OfColour(Color::FromHex(0x336699));

  blank.Glimpsed(glimpse);
  EXPECT_TRUE(blank.Glimpsing());
  EXPECT_EQ(blank.Front(), glimpse);
  // An equal face built anew, not the same object: faces are compared by value, so two calls add
  // one repaint.
  blank.Glimpsed(CardFace::OfColour(Color::FromHex(0x336699)));
  EXPECT_EQ(Repaints(blank), before + 1);

  // Taking the glimpse away is a change too, and brings back the colour that lay beneath it.
  blank.Glimpsed(std::nullopt);
  EXPECT_FALSE(blank.Glimpsing());
  EXPECT_EQ(blank.Front(), CardFace::OfColour(Color::FromHex(0x2B2B33)));
  EXPECT_EQ(Repaints(blank), before + 2);
}

TEST_F(CardEntityTest, AKnownCardShowsItsPrintingLiveWithItsViewsFinish) {
  CardEntity& card = MakeCard("card 7");
  wire::CardView view = Known(7, wire::Finish::Foil);
  // The entity only reports being face down; Front() still gives the live face.
  view.FaceDown = true;
  // The display name must come from the view's effective name and not from the printing.
  view.Effective->Name = "Renamed Boar";
  card.Show(view, Printed("Z0"), true);
  card.Opens(true);
  EXPECT_FALSE(card.IsBlank());
  EXPECT_EQ(card.InstanceId(), wire::CardInstanceId{7});
  EXPECT_EQ(card.FaceDown(), true);
  EXPECT_EQ(card.Spent(), true);
  EXPECT_EQ(card.DisplayName(), "Renamed Boar");
  EXPECT_TRUE(card.Opened());
  const CardFace front = card.Front();
  EXPECT_EQ(front.Kind, CardFaceKind::Live);
  EXPECT_EQ(front.Finish, wire::Finish::Foil);
  EXPECT_EQ(front.Printing->Metadata.Serial, "Z0");

  // A board that supplies the art of live fronts itself overrides the card's own.
  const auto supplied = render::Texture::Create({.Size = {4, 4}});
  // Front() asks the supplier when it is called, so one that is set after Show takes effect
  // without another Show.
  board_->LiveArt = [&](const wire::CatalogueEntry&) { return supplied; };
  EXPECT_EQ(card.Front().Texture, supplied);
}

TEST_F(CardEntityTest, AsksForArtOnlyWhenTheSerialOrTheBestResourceChanges) {
  // Only a low file exists, so a higher tier still finds this same resource.
  PrepareArt("Z1", "low", {200, 0, 0, 255});
  CardEntity& card = MakeCard();
  card.Show(Known(1), Printed("Z1"), std::nullopt);
  Settle();
  ASSERT_TRUE(card.Art());
  EXPECT_EQ(CardArt::Holders(card.Art()), 1);

  // The same printing again, and a tier that finds the same file, ask the store for nothing.
  const auto art = card.Art();
  card.Show(Known(1), Printed("Z1"), std::nullopt);
  CardArt::SetTier(CardArt::High);
  LiveCardCache& cache = *card.Model()->LiveCache();
  // Read after the second Show, so that the comparison covers the tier move alone.
  const int repaints = Repaints(card);
  cache.Want({600, 840});
  ASSERT_EQ(cache.ArtTier(), CardArt::Medium) << "a moved tier tells the entity";
  EXPECT_FALSE(CardArt::Arriving());
  EXPECT_EQ(Repaints(card), repaints) << "nothing new was asked for, so nothing repainted";
  EXPECT_EQ(card.Art(), art);
  EXPECT_EQ(CardArt::Holders(art), 1);
}

TEST_F(CardEntityTest, ArtThatArrivesForAnOldSerialOrAGoneEntityIsGivenBack) {
  PrepareArt("Z2", "low", {200, 0, 0, 255});
  PrepareArt("Z3", "low", {0, 200, 0, 255});
  PrepareArt("Z4", "low", {0, 0, 200, 255});
  CardEntity& card = MakeCard();
  card.Show(Known(1), Printed("Z2"), std::nullopt);
  // Shown again before Settle, while the art of Z2 is still on its way. When that art arrives its
  // hold must be given back, or the texture would stay alive with no card using it.
  card.Show(Known(1), Printed("Z3"), std::nullopt);
  Settle();
  EXPECT_EQ(HeldElsewhere("Art/Z2-low"), 0);
  EXPECT_EQ(HeldElsewhere("Art/Z3-low"), 1);
  EXPECT_EQ(card.Model()->Materials()[0]->GetShader()->Name(), "Quennath/Live Card Front");
  EXPECT_EQ(card.Model()->Live()->Art(), card.Art()) << "the arrival repainted the card";

  CardEntity& gone = MakeCard();
  gone.Show(Known(2), Printed("Z4"), std::nullopt);
  // Destroyed before its art has arrived: the load finishes in the Settle below, when no entity is
  // left to take the texture.
  gone.Owner().Destroy();
  card.Owner().Destroy();
  scene::DestroyDoomed();
  Settle();
  EXPECT_EQ(HeldElsewhere("Art/Z3-low"), 0);
  EXPECT_EQ(HeldElsewhere("Art/Z4-low"), 0);
}

TEST_F(CardEntityTest, AShowcaseGlimpsesItsPrintingAndHoldsOnlyItsLatestArt) {
  PrepareArt("Z5", "low", {200, 0, 0, 255});
  CardModel& model = board_->Showcase(Printed("Z5"));
  CardEntity& shown = *model.Entity();
  EXPECT_EQ(shown.Owner().Name(), "Z5");
  EXPECT_EQ(shown.Owner().Layer(), 0);
  EXPECT_EQ(shown.Owner().Parent(), nullptr);
  Settle();
  ASSERT_TRUE(shown.ShowcasedArt());
  // A showcased card has no view, so it counts as blank; its live front is a glimpse laid over
  // that.
  EXPECT_TRUE(shown.IsBlank());
  EXPECT_EQ(shown.Front(),
            CardFace::OfLive(Printed("Z5"), shown.ShowcasedArt(), wire::Finish::NonFoil));
  EXPECT_EQ(HeldElsewhere("Art/Z5-low"), 1);
  shown.Owner().Destroy();
  scene::DestroyDoomed();
  EXPECT_EQ(HeldElsewhere("Art/Z5-low"), 0);
}

TEST_F(CardEntityTest, InPlayMeansTheArmyOrTheLegend) {
  CardEntity& card = MakeCard();
  card.Show(Known(1), Printed("Z6"), std::nullopt);
  EXPECT_FALSE(card.InPlay()) << "unset counts as the hand";
  for (const auto& [kind, inPlay] :
       {std::pair{ZoneKind::Army, true}, std::pair{ZoneKind::Legend, true},
        std::pair{ZoneKind::Hand, false}, std::pair{ZoneKind::TrapZone, false},
        std::pair{ZoneKind::Discard, false}}) {
    card.StandsIn(kind);
    EXPECT_EQ(card.InPlay(), inPlay) << static_cast<int>(kind);
  }
}

TEST_F(CardEntityTest, EquipmentHasAWearerOnlyWhileTheWearerListsIt) {
  CardEntity& wearer = MakeCard("card 1");
  CardEntity& blade = MakeCard("card 2");
  // Parenting alone does not make a wearer. The parent must also list the blade, and clearing that
  // list ends the wearing although the parent stays.
  blade.Owner().SetParent(&wearer.Owner());
  EXPECT_EQ(blade.Wearer(), nullptr);
  wearer.Attached().push_back(blade);
  EXPECT_EQ(blade.Wearer(), &wearer);
  EXPECT_EQ(wearer.Wearer(), nullptr);
  wearer.Attached().clear();
  EXPECT_EQ(blade.Wearer(), nullptr);
}

}  // namespace
}  // namespace quennath::presentation
