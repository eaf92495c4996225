/*
 * Builds board objects in a scene and checks two records derived from them: markers that tie a
 * card pile to its label elements, and sites that group the declarable triggers by where their
 * icon stands. A marker is made by From and then updated through Held and Recount. Sites are
 * gathered from a presenter that has first been shown a view and then given an offer. Stand both
 * returns a position and stores others in the site, so the tests read its fields after the call.
 */
#include "presentation/screen/screen_records.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_views.h"
#include "core/clock.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/services/duel_preferences.h"
#include "session/offers.h"
#include "words/duel/narration.h"

namespace quennath::presentation {
namespace {

using wire::PlayerId;

/// A group of one zone holding `cards` entities, and perhaps a stated count.
struct Pile {
  // Cards are placed between Begin and End, and the stated count is handed over only at End. The
  // group belongs to an object added to the scene, so Pile keeps a bare pointer to it and deletes
  // nothing.
  Pile(ZoneKind kind, int cards, std::optional<int> stated) {
    scene::Object& object = scene::Scenes::Add("pile");
    group = &object.Add<CardZoneGroup>(TableSide::Near, kind);
    auto& zone = object.AddChild("zone").Add<CardZone>(ZoneAddress(PlayerId::One, kind, 0));
    // From is given the group alone, so the zone has to be among its members for its cards to be
    // counted.
    group->Members().emplace_back(zone);
    zone.Begin();
    for (int card = 0; card < cards; ++card)
      zone.Place(scene::Scenes::Add("card").Add<CardEntity>());
    CardZone::Entities spare;
    zone.End(stated, spare);
  }
  CardZoneGroup* group = nullptr;
};

/// A zone label's tree; `pill` adds the word pill.
ui::Ref<> MarkerTree(bool count, bool pill) {
  auto root = ui::Make();
  // Returns the element it has just named, so that naming can be nested inside Add.
  auto named = [&](ui::Ref<> made, const char* name) {
    made->SetName(name);
    return made;
  };
  // The marker hangs below a plain root, so From has to search for it by name. Leaving out the
  // number makes From give no marker, while a missing pill is tolerated.
  auto marker = named(ui::Make(), "zone-marker");
  marker->Add(named(ui::Make(), "count-circle"));
  if (count) marker->Add(named(ui::Make<ui::Label>(), "count"));
  if (pill) {
    auto wordPill = named(ui::Make(), "word-pill");
    wordPill->Add(named(ui::Make<ui::Label>(), "word"));
    marker->Add(wordPill);
  }
  root->Add(marker);
  return root;
}

TEST(ZoneMarkers, APileGetsItsWordAndTheCountFollowsTheHold) {
  // No count is stated for this pile, so Recount falls back on the two cards placed and writes
  // "2". The last argument of From starts the count as not held, which is why the circle has
  // duel-count--unheld until Held(true).
  Pile archive(ZoneKind::Discard, 2, std::nullopt);
  auto tree = MarkerTree(true, true);
  const std::optional<ZoneMarker> marker = ZoneMarker::From(archive.group, tree.get(), false);
  ASSERT_TRUE(marker);
  ASSERT_NE(marker->Word(), nullptr);
  EXPECT_EQ(marker->Word()->Text(), words::Narration::Say(words::Phrase::PileArchive));
  EXPECT_FALSE(marker->Element().HasClass("duel-marker--bare"));
  EXPECT_TRUE(marker->Circle().HasClass("duel-count--unheld"));
  marker->Held(true);
  EXPECT_FALSE(marker->Circle().HasClass("duel-count--unheld"));
  marker->Recount();
  EXPECT_EQ(marker->Number().Text(), "2");
}

TEST(ZoneMarkers, AnArmyIsBareAStatedCountWinsAndAPartMissingGivesNoMarker) {
  // The tree does contain a word pill, so it is the zone's kind that makes the marker bare: the
  // pill is hidden and Word gives null.
  Pile army(ZoneKind::Army, 1, std::nullopt);
  auto tree = MarkerTree(true, true);
  const std::optional<ZoneMarker> marker = ZoneMarker::From(army.group, tree.get(), true);
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->Word(), nullptr);
  EXPECT_TRUE(marker->Element().HasClass("duel-marker--bare"));
  EXPECT_FALSE(tree->Find("word-pill")->IsShown());

  Pile deck(ZoneKind::MainDeck, 1, 30);
  // One card is placed but 30 is stated, and the stated number is the one shown.
  ZoneMarker counted = *ZoneMarker::From(deck.group, MarkerTree(true, false).get(), true);
  counted.Recount();
  EXPECT_EQ(counted.Number().Text(), "30") << "fewer drawn than the pile holds";

  // A tree without the number and a null group, tree or label each give an empty optional, not an
  // exception.
  EXPECT_FALSE(ZoneMarker::From(army.group, MarkerTree(false, true).get(), true));
  EXPECT_FALSE(ZoneMarker::From(nullptr, tree.get(), true));
  EXPECT_FALSE(ZoneMarker::From(army.group, nullptr, true));
  EXPECT_FALSE(ZoneMarker::From(static_cast<const DuelZoneLabel*>(nullptr), true));
}

// Controller, name and effect id are fixed, so the actions made here differ only in card id and
// trigger.
wire::DuelAction Fire(int card, wire::Trigger trigger) {
  return wire::DuelAction::FireTrigger{.Trigger = {.Controller = PlayerId::One,
                                                   .Card = {card},
                                                   .CardName = "boar",
                                                   .EffectId = 0,
                                                   .Trigger = trigger}};
}

TEST(DeclareSites, CardsGetAnIconEachAndAPileOneForAll) {
  DuelPresenter& board = scene::Scenes::Add("board").Add<DuelPresenter>();
  wire::PlayerView view = SeatView(PlayerId::One);
  view.Own.Board.Army = {Card(1)};
  view.Own.Board.Discard = {Card(2), Card(3)};
  // Show comes first, so cards 1 to 3 are on the board when the offer naming them arrives.
  board.Show(view, std::nullopt, SmallCatalogue());
  board.Offered(
      session::ActionOffer::Make(1, PlayerId::One,
                                 {Fire(1, wire::Trigger::Active), Fire(1, wire::Trigger::Passive),
                                  Fire(2, wire::Trigger::Haunt), Fire(3, wire::Trigger::Hand),
                                  Fire(1, wire::Trigger::Entrance)}));

  // Five actions come down to two sites: card 1 keeps one of its three triggers, and cards 2 and
  // 3, both in Discard, share the site of their pile.
  const std::vector<DeclareSite> sites = DeclareSite::Gathered(board);
  ASSERT_EQ(sites.size(), 2u);
  // Either site may come first, so the index is found by looking for the one with a Card, and the
  // other is 1 - cardSite. The checks on `again` do rely on both gatherings giving the same order.
  std::size_t cardSite = sites[0].Card ? 0 : 1;
  const DeclareSite& card = sites[cardSite];
  const DeclareSite& pile = sites[1 - cardSite];
  EXPECT_EQ(card.Card.Get(), board.EntityFor({1}));
  EXPECT_FALSE(card.Zone);
  ASSERT_EQ(card.Entries.size(), 1u) << "passive and entrance triggers are not declared";
  EXPECT_EQ(card.Entries[0].Trigger, wire::Trigger::Active);
  EXPECT_FALSE(pile.Card);
  ASSERT_EQ(pile.Entries.size(), 2u);
  // A pile's site has no card of its own, so each entry carries the card it belongs to.
  EXPECT_EQ(pile.Entries[0].Card.Get(), board.EntityFor({2}));
  EXPECT_EQ(pile.Entries[1].Trigger, wire::Trigger::Hand);

  // Sites are rebuilt every pass, so the open one is found again by card and pile.
  const std::vector<DeclareSite> again = DeclareSite::Gathered(board);
  EXPECT_TRUE(again[cardSite].Same(&card));
  EXPECT_FALSE(again[cardSite].Same(&pile));
  EXPECT_FALSE(card.Same(nullptr));
  // Two sites with neither card nor zone are the same although they are separate objects: what
  // they refer to is compared, not their addresses.
  EXPECT_TRUE(DeclareSite{}.Same(std::make_unique<DeclareSite>().get()));
}

TEST(DeclareSites, TheIconStandsOnACardsTopOrAboveAPile) {
  DuelPresenter& board = scene::Scenes::Add("board").Add<DuelPresenter>();
  wire::PlayerView view = SeatView(PlayerId::One);
  view.Own.Board.Army = {Card(1)};
  board.Show(view, std::nullopt, SmallCatalogue());
  ASSERT_FALSE(board.Zones().empty());

  DeclareSite pile;
  pile.Zone = board.Zones().front();
  // NaN stands for a size not yet measured and makes Stand use its fallback size.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Before layout the icon is 34 across and its badge as tall.
  EXPECT_FLOAT_EQ(pile.Stand({10, 200, 80, 80}, nan, nan), 200 - 34.0f / 4);
  // The middle of the icon is at 200 - 8.5 = 191.5, and half of 34 above that gives 174.5. The
  // icon then ends at 208.5, so a quarter of it overlaps the pile. Both tops agree because both
  // sizes fall back to 34.
  EXPECT_FLOAT_EQ(pile.Top, 200 - 34.0f / 4 - 17);
  EXPECT_FLOAT_EQ(pile.ButtonTop, 200 - 34.0f / 4 - 17);
  EXPECT_EQ(pile.Seen.Y, 200);

  DeclareSite card;
  card.Card = board.EntityFor({1});
  // The measured sizes differ, so the two tops part. The middle is 200 + 15 + 3 = 218; Top takes
  // off half of 30 and gives 203, 3 below the card's edge, while ButtonTop takes off half of 40
  // and gives 198.
  EXPECT_FLOAT_EQ(card.Stand({10, 200, 80, 110}, 40, 30), 200 + 15 + 3);
  EXPECT_FLOAT_EQ(card.Top, 203);
  EXPECT_FLOAT_EQ(card.ButtonTop, 198);
}

}  // namespace
}  // namespace quennath::presentation
