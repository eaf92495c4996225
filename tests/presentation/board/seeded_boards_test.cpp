// Seeded duels of the stand-in rules library, played through the client's own session and shown
// revision by revision to a seat's board, a spectator's and a replay's.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board_views.h"
#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/duel_presenter.h"
#include "recorded_duel.h"
#include "session/native/in_process_duel_session.h"
#include "session/runner/duel_runner.h"
#include "session/runner/seeded_duel_choices.h"
#include "standins/rules/duel/duel_fixtures.h"
#include "wire/protocol_json.h"

namespace quennath::presentation {
namespace {

using session::InProcessDuelSession;
using wire::CardView;
using wire::EventView;
using wire::PlayerId;

/// The cards of one zone by id, none for a blank, equipment after its wearer.
std::vector<std::optional<int>> IdsIn(const DuelPresenter& board, const ZoneAddress& address) {
  // The function returns a value, so it cannot stop the test with an ASSERT. A missing zone is
  // recorded as a failure and gives an empty list.
  const ZoneContents* zone = board.ContentsAt(address);
  EXPECT_TRUE(zone) << address.Print();
  std::vector<std::optional<int>> ids;
  if (!zone) return ids;
  EXPECT_EQ(zone->Address, address);
  for (const PlacedCard& placed : zone->Cards) {
    // A blank adds one empty entry. A zone holding card 7 with equipment 9 and then a blank gives
    // {7, 9, none}.
    if (!placed.Card) {
      ids.emplace_back();
      continue;
    }
    ids.emplace_back(placed.Card->Id.Value);
    for (const CardView& equipment : placed.Card->AttachedEquipment)
      ids.emplace_back(equipment.Id.Value);
  }
  return ids;
}

// The order is the same as in IdsIn, wearer first, so the two lists can be compared directly: card
// 5 wearing card 8 gives {5, 8}.
std::vector<std::optional<int>> IdsOf(const CardView& card) {
  std::vector<std::optional<int>> ids{card.Id.Value};
  for (const CardView& equipment : card.AttachedEquipment) ids.emplace_back(equipment.Id.Value);
  return ids;
}

// The count must not be negative, because the cast to an unsigned size would turn it into a huge
// length.
std::vector<std::optional<int>> Blanks(int count) {
  return std::vector<std::optional<int>>(static_cast<std::size_t>(count));
}

/// The numbers after `"id":` in a view's JSON: every card view that it names, wherever it is.
std::set<int> NamedIn(std::string_view json) {
  std::set<int> ids;
  // The opening quote belongs to the key, so a longer name that ends in "id" is not taken for one.
  // In {"id":12,"effectId":3} only 12 is found.
  constexpr std::string_view kId = R"("id":)";
  for (auto at = json.find(kId); at != std::string_view::npos; at = json.find(kId, at + 1)) {
    int id = 0;
    for (auto digit = at + kId.size();
         digit < json.size() && json[digit] >= '0' && json[digit] <= '9'; ++digit)
      id = id * 10 + (json[digit] - '0');
    ids.insert(id);
  }
  return ids;
}

/// Every known card of the board stands in exactly one zone, and those are the cards the view
/// named.
void ExpectEachCardOnce(const DuelPresenter& board, const std::set<int>& named) {
  // The cards are counted rather than gathered in a set, so that one standing in two zones, or
  // twice in the same zone, shows up as 2.
  std::map<int, int> seen;
  for (const ZoneContents& zone : board.Contents()) {
    for (const PlacedCard& placed : zone.Cards) {
      if (!placed.Card) continue;
      for (const auto& id : IdsOf(*placed.Card)) {
        ++seen[*id];
        // Equipment is looked up by its own id too, and has to answer with the zone of its wearer.
        EXPECT_EQ(board.StandingOf({*id}), zone.Address) << "#" << *id;
      }
    }
  }
  std::set<int> standing;
  for (const auto& [id, times] : seen) {
    EXPECT_EQ(times, 1) << "#" << id;
    standing.insert(id);
  }
  // Comparing whole sets catches both errors: a card the view names that the board lacks, and a
  // card the board still holds that the view no longer names.
  EXPECT_EQ(standing, named);
}

void ExpectBoardSlots(const DuelPresenter& board, PlayerId owner, const wire::BoardView& side) {
  // The loop runs over the fixed number of slots, not over the Army list. IdsIn reports a missing
  // zone, so an empty slot must still have a zone, with no cards in it.
  for (int slot = 0; slot < ViewZones::ArmySlots; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    // The list may be shorter than the row of slots. The conditional makes a temporary optional,
    // which the reference keeps alive to the end of the loop body.
    const auto& creature = index < side.Army.size() ? side.Army[index] : std::nullopt;
    EXPECT_EQ(IdsIn(board, {owner, ZoneKind::Army, slot}),
              creature ? IdsOf(*creature) : std::vector<std::optional<int>>{});
  }
  EXPECT_EQ(board.ContentsAt({owner, ZoneKind::MainDeck, 0})->Count, side.MainDeckSize);
  EXPECT_EQ(IdsIn(board, {owner, ZoneKind::MainDeck, 0}), Blanks(side.MainDeckSize));
  // Only the number of cards is compared here. IdsIn lists equipment as well, so the sizes agree
  // as long as no discarded card wears any.
  EXPECT_EQ(IdsIn(board, {owner, ZoneKind::Discard, 0}).size(), side.Discard.size());
}

/// A side shown in full: its hand card by card and its Reserve with the spent flags.
void ExpectOwnSide(const DuelPresenter& board, PlayerId owner, const wire::OwnSideView& side) {
  ExpectBoardSlots(board, owner, side.Board);
  // Every hand card has a zone of its own, numbered from 0. A hand of five fills slots 0 to 4, and
  // the check after the loop makes sure that slot 5 is gone, as it must be once a card has been
  // played.
  for (std::size_t index = 0; index < side.Hand.size(); ++index) {
    EXPECT_EQ(IdsIn(board, {owner, ZoneKind::Hand, static_cast<int>(index)}),
              IdsOf(side.Hand[index]));
  }
  EXPECT_FALSE(board.ContentsAt({owner, ZoneKind::Hand, static_cast<int>(side.Hand.size())}));
  for (std::size_t index = 0; index < side.Reserve.size(); ++index) {
    const ZoneContents* zone =
        board.ContentsAt({owner, ZoneKind::Reserve, static_cast<int>(index)});
    // A failed ASSERT leaves this helper but not the test that called it. The tests therefore ask
    // HasFailure after their checks.
    ASSERT_TRUE(zone);
    ASSERT_EQ(zone->Cards.size(), 1u);
    EXPECT_EQ(zone->Cards[0].Spent, side.Reserve[index].Spent);
  }
  // For a side shown in full the zone has to exist while its Count tests false. A counted side has
  // a number there instead.
  EXPECT_FALSE(board.ContentsAt({owner, ZoneKind::NexusDeck, 0})->Count);
}

/// A side shown as an opponent: blanks where the view only counts.
void ExpectCountedSide(const DuelPresenter& board, PlayerId owner,
                       const wire::OpponentSideView& side) {
  ExpectBoardSlots(board, owner, side.Board);
  // A hidden hand has the same layout as an open one, one zone per card, but each zone holds a
  // single blank.
  for (int slot = 0; slot < side.HandCount; ++slot)
    EXPECT_EQ(IdsIn(board, {owner, ZoneKind::Hand, slot}), Blanks(1));
  EXPECT_FALSE(board.ContentsAt({owner, ZoneKind::Hand, side.HandCount}));
  EXPECT_FALSE(board.ContentsAt({owner, ZoneKind::Reserve, side.ReserveCount}));
  for (int slot = 0; slot < side.ReserveCount; ++slot) {
    const ZoneContents* zone = board.ContentsAt({owner, ZoneKind::Reserve, slot});
    ASSERT_TRUE(zone);
    // The view gives a bare count for this Reserve, so no card in it may be marked as spent. An
    // empty zone makes at(0) throw, which fails the test.
    EXPECT_FALSE(zone->Cards.at(0).Spent);
  }
  EXPECT_EQ(board.ContentsAt({owner, ZoneKind::NexusDeck, 0})->Count, side.NexusDeckCount);
}

// The seat's, spectator's and replay's views share these member names but keep their Hp in
// different places, so the caller picks out the two values and passes them in.
template <class View>
void ExpectShownDuel(const DuelPresenter& board, const View& view, int nearHp, int farHp) {
  EXPECT_EQ(board.TurnNumber(), view.TurnNumber);
  EXPECT_EQ(board.Phase(), view.Phase);
  EXPECT_EQ(board.ActivePlayer(), view.ActivePlayer);
  EXPECT_EQ(board.ToAct(), view.ToAct);
  EXPECT_EQ(board.Result(), view.Result);
  EXPECT_EQ(board.Stack().size(), view.Stack.size());
  EXPECT_EQ(board.Battle().has_value(), view.Battle.has_value());
  EXPECT_EQ(board.OwnHp(), nearHp);
  EXPECT_EQ(board.OpponentHp(), farHp);
}

/// The counters of a board that has drawn `drawings` times and sought `seeks` times.
void ExpectCounters(const DuelPresenter& board, int drawings, int seeks) {
  EXPECT_EQ(board.Drawings(), drawings);
  EXPECT_EQ(board.Seeks(), seeks);
  // Both of these counters must stay at zero through every drawing, and after a seek as well.
  EXPECT_EQ(board.Releases(), 0);
  EXPECT_EQ(board.Restandings(), 0);
}

/// One frame of the scenes: what a drawing retired is gone after it.
void Frame() {
  scene::BeginFrame();
  scene::UpdateComponents();
}

/// Every object on the board, by its identity, which no two objects of the process share.
std::set<scene::Identity> ObjectsOn(scene::Object& board) {
  // Identities are compared rather than a number of objects, so an object replaced by a new one is
  // noticed even when the total stays the same.
  std::set<scene::Identity> objects;
  board.Visit([&](scene::Object& object) { objects.insert(object.Id()); });
  return objects;
}

/// The board's scene as its last drawing left it, once its retired objects are gone: every zone
/// the view names holds an entity for each of its cards, in order, a known card on the entity the
/// board finds by its id with its equipment hung under it, and no other card entity is left.
/// `was` holds each card's entity and zone kind at the drawing before, to check that an entity
/// is kept unless its card is put away into a revealed zone.
struct Drawn {
  // An identity can still be compared after its entity has been destroyed, which a pointer could
  // not.
  scene::Identity Entity;
  ZoneKind Kind;
};
using DrawnCards = std::map<int, Drawn>;

void ExpectEveryCardStanding(DuelPresenter& board, DrawnCards& drawn) {
  // The old record is taken out and the map refilled from this drawing. Each board therefore needs
  // its own map, passed in again after each drawing that is checked.
  const DrawnCards was = std::exchange(drawn, {});
  std::set<scene::Identity> standing;
  const auto expectKnown = [&](const CardEntity& entity, const CardView& card, ZoneKind kind) {
    EXPECT_EQ(entity.InstanceId(), card.Id);
    EXPECT_EQ(board.EntityFor(card.Id), &entity) << "#" << card.Id.Value;
    drawn[card.Id.Value] = {entity.Id(), kind};
    const auto before = was.find(card.Id.Value);
    // A card going from a hand to a revealed zone may get another entity. One going from a hand to
    // the army, or staying revealed, must keep the one it had. A card absent from the previous
    // drawing has nothing to be compared with.
    const bool putAway = kind == ZoneKind::Revealed && before != was.end() &&
                         before->second.Kind != ZoneKind::Revealed;
    if (before != was.end() && !putAway)
      EXPECT_EQ(entity.Id(), before->second.Entity) << "#" << card.Id.Value << " changed entity";
  };
  // Together with the lookup by address below, equal sizes mean that the scene has no zone beyond
  // those in the contents.
  EXPECT_EQ(board.Zones().size(), board.Contents().size());
  for (const ZoneContents& contents : board.Contents()) {
    const CardZone* zone = board.Zone(contents.Address);
    if (!zone) {
      ADD_FAILURE() << contents.Address.Print() << " has no zone";
      continue;
    }
    // This has to stop the helper on a mismatch, because the loop below uses one index for both
    // lists.
    ASSERT_EQ(zone->Cards().size(), contents.Cards.size()) << contents.Address.Print();
    for (std::size_t place = 0; place < contents.Cards.size(); ++place) {
      const CardEntity* entity = zone->Cards()[place].Get();
      ASSERT_TRUE(entity) << contents.Address.Print();
      EXPECT_EQ(entity->Owner().Parent(), &zone->Owner());
      standing.insert(entity->Id());
      const PlacedCard& placed = contents.Cards[place];
      // A blank has no id to follow from one drawing to the next, so its entity is merely counted
      // among those standing.
      if (!placed.Card) {
        EXPECT_TRUE(entity->IsBlank()) << contents.Address.Print();
        continue;
      }
      expectKnown(*entity, *placed.Card, contents.Address.Kind());
      const auto& worn = placed.Card->AttachedEquipment;
      ASSERT_EQ(entity->AttachedEquipment().size(), worn.size());
      for (std::size_t piece = 0; piece < worn.size(); ++piece) {
        const CardEntity* equipment = entity->AttachedEquipment()[piece].Get();
        ASSERT_TRUE(equipment);
        EXPECT_EQ(equipment->Wearer(), entity);
        // Equipment is recorded under its wearer's zone kind and held to the same rule, so a piece
        // must keep its entity when it is put on or taken off.
        expectKnown(*equipment, worn[piece], contents.Address.Kind());
        standing.insert(equipment->Id());
      }
    }
  }
  // These are gathered from the scene tree instead of the zones, so an entity that no zone or
  // wearer refers to any more is still found.
  std::set<scene::Identity> entities;
  for (const CardEntity* entity : board.Owner().FindAllBelow<CardEntity>())
    entities.insert(entity->Id());
  EXPECT_EQ(entities, standing) << "an entity that left the board was not retired";
}

// The result refers into the recount. When that is a temporary, the events must be used within the
// same expression, as the callers here do. Any other kind of recount is a failure and gives an
// empty list, which is static so that the reference stays valid.
const wire::List<EventView>& EventsOf(const session::Recount& recount) {
  const auto* since = recount.As<session::Recount::Since>();
  EXPECT_TRUE(since) << recount;
  static const wire::List<EventView> none;
  return since ? since->Events : none;
}

// One line of JSON per event lets two histories be compared as text, and a mismatch is then
// reported line by line.
std::string Encoded(std::span<const EventView> events) {
  std::string text;
  for (const EventView& event : events) text += wire::ProtocolJson::Encode(event) + "\n";
  return text;
}

class SeededBoards : public testing::TestWithParam<std::int64_t> {
 protected:
  const wire::CardCatalogue printed =
      InProcessDuelSession::Catalogue(R"({"cardSet":"baseset"})").Catalogue;
};

TEST_P(SeededBoards, ASeatAndASpectatorSeeEveryCardInItsZoneAtEveryRevision) {
  const auto duel = InProcessDuelSession::Open(rules::SeededOpening(GetParam()));
  // Both seeds come from the test's parameter, 2 and -2 for seed 2, so a failing duel can be
  // played again move for move.
  session::SeededDuelChoices choices(GetParam(), -GetParam());
  // Each board gets a scene of its own, so that their objects do not mix.
  DuelPresenter& seat = scene::Scenes::Add("seat").Add<DuelPresenter>();
  DuelPresenter& watch = scene::Scenes::Add("watch").Add<DuelPresenter>();
  int drawings = 0;
  int heard = 0;
  int watched = 0;
  DrawnCards seatCards;
  DrawnCards watchCards;
  // The body runs before the first move, so the opening position is checked as well as every
  // position after a move.
  do {
    const int revision = duel->ToAct().Revision;
    const wire::PlayerView view = duel->View(PlayerId::Two);
    const auto reveal = duel->Revealed(PlayerId::Two);
    // The first pass asks for the events since 0, later ones for those since the revision last
    // shown. Each event thus reaches the board once, which the comparison of histories at the end
    // depends on.
    seat.Show(view, reveal, printed, EventsOf(duel->EventsSince(heard, PlayerId::Two)));
    ++drawings;
    heard = revision;
    // The spectator's events are handed over apart from the view. Remember must not count as a
    // drawing, since both boards are held to the same number.
    watch.Remember(EventsOf(duel->SpectatorEventsSince(watched)));
    watched = revision;
    const wire::SpectatorView spectated = duel->Spectate(PlayerId::One);
    watch.Show(spectated, printed);

    SCOPED_TRACE(revision);
    ExpectCounters(seat, drawings, 0);
    ExpectCounters(watch, drawings, 0);
    ExpectShownDuel(seat, view, view.Own.Board.Hp, view.Opponent.Board.Hp);
    ExpectShownDuel(watch, spectated, spectated.Near.Board.Hp, spectated.Far.Board.Hp);
    ExpectOwnSide(seat, PlayerId::Two, view.Own);
    ExpectCountedSide(seat, PlayerId::One, view.Opponent);
    ExpectCountedSide(watch, PlayerId::One, spectated.Near);
    ExpectCountedSide(watch, PlayerId::Two, spectated.Far);
    // The revealed cards come separately from the view and may name cards that it does not, so the
    // two sets are joined before the comparison.
    std::set<int> named = NamedIn(wire::ProtocolJson::Encode(view));
    if (reveal) named.merge(NamedIn(wire::ProtocolJson::Encode(*reveal)));
    ExpectEachCardOnce(seat, named);
    ExpectEachCardOnce(watch, NamedIn(wire::ProtocolJson::Encode(spectated)));
    // Entities retired by this drawing have to be gone first, or the search of the scene would
    // find them beside the standing ones.
    Frame();
    ExpectEveryCardStanding(seat, seatCards);
    ExpectEveryCardStanding(watch, watchCards);

    // The same views again: nothing moved, so nothing is made and nothing goes.
    const std::set<scene::Identity> seatObjects = ObjectsOn(seat.Owner());
    const std::set<scene::Identity> watchObjects = ObjectsOn(watch.Owner());
    seat.Show(view, reveal, printed);
    watch.Show(spectated, printed);
    // Every pass draws twice, so the limit of 5000 below allows 2499 passes before a duel that
    // does not end fails the test.
    ++drawings;
    Frame();
    EXPECT_EQ(ObjectsOn(seat.Owner()), seatObjects);
    EXPECT_EQ(ObjectsOn(watch.Owner()), watchObjects);
    // The helpers go on after most failures, so the test stops here, at the first revision that is
    // wrong.
    ASSERT_FALSE(HasFailure());
    ASSERT_LT(drawings, 5000);
  } while (session::DuelRunner::Advance(*duel, choices));

  // A board that joins after the end must show the same contents as the one that followed every
  // move, though it has no events to tell since an earlier drawing.
  DuelPresenter& reader = scene::Scenes::Add("reader").Add<DuelPresenter>();
  reader.ShowFrom(*duel, PlayerId::Two, printed);
  EXPECT_EQ(Describe(std::vector(reader.Contents().begin(), reader.Contents().end())),
            Describe(std::vector(seat.Contents().begin(), seat.Contents().end())));
  EXPECT_FALSE(reader.Since());
  // The computer's decks never settle a duel in a handful of moves.
  EXPECT_GT(drawings, 40);
  EXPECT_FALSE(seat.Result().Is<wire::GameResult::Ongoing>());
  // The pieces remembered pass by pass must add up to the full list. An event lost, repeated or
  // added by the second drawing of a view would show here.
  EXPECT_EQ(Encoded(seat.History()), Encoded(EventsOf(duel->EventsSince(0, PlayerId::Two))));
  EXPECT_EQ(Encoded(watch.History()), Encoded(EventsOf(duel->SpectatorEventsSince(0))));
  EXPECT_GT(seat.History().size(), 0u);
  duel->Dispose();
}

TEST_P(SeededBoards, AReplayShowsBothHandsStepByStepAndASeekStartsItsHistoryAgain) {
  const RecordedDuel recorded = PlayAndRecord(GetParam());
  const session::DuelOutcome& outcome = recorded.Outcome;
  const auto* replay = recorded.Opening.As<session::ReplayOpening::Opened>();
  ASSERT_TRUE(replay) << recorded.Opening;

  DuelPresenter& board = scene::Scenes::Add("replay").Add<DuelPresenter>();
  std::vector<session::ReplayFrame> frames;
  DrawnCards drawn;
  while (auto frame = replay->Replay->Next()) {
    board.Show(frame->View, printed, frame->Events);
    frames.push_back(*frame);

    SCOPED_TRACE(frames.size());
    ExpectCounters(board, static_cast<int>(frames.size()), 0);
    Frame();
    ExpectEveryCardStanding(board, drawn);
    EXPECT_EQ(board.Since(), frame->Events);
    ExpectShownDuel(board, frame->View, frame->View.Near.Own.Board.Hp,
                    frame->View.Far.Own.Board.Hp);
    // A replay has an own side for both players, so both hands are checked card by card and no
    // side is merely counted.
    ExpectOwnSide(board, PlayerId::One, frame->View.Near.Own);
    ExpectOwnSide(board, PlayerId::Two, frame->View.Far.Own);
    ExpectEachCardOnce(board, NamedIn(wire::ProtocolJson::Encode(frame->View)));
    ASSERT_FALSE(HasFailure());
  }
  // With at least three frames the middle one is neither the first nor the last: for three it is
  // frame 1.
  ASSERT_GT(frames.size(), 2u);
  EXPECT_EQ(board.Result(), outcome.Result);
  EXPECT_EQ(Encoded(board.History()), Encoded(outcome.EventsForOne));

  const std::size_t middle = frames.size() / 2;
  std::vector<EventView> upToMiddle;
  // The middle step's own events are included, since its view already shows their effect. For
  // three frames these are the events of steps 0 and 1.
  for (std::size_t step = 0; step <= middle; ++step)
    upToMiddle.insert(upToMiddle.end(), frames[step].Events.begin(), frames[step].Events.end());
  // This is read before the seek, which counts as one more drawing.
  const int drawings = board.Drawings();
  board.Seek(frames[middle].View, printed, upToMiddle);

  ExpectCounters(board, drawings + 1, 1);
  Frame();
  // Entities are not required to survive a jump to another position, so the record starts empty
  // and only the standing cards are checked.
  drawn.clear();
  ExpectEveryCardStanding(board, drawn);
  // The history is filled up to the middle, but a seek is not a step from the drawing before, so
  // there are no events since then.
  EXPECT_FALSE(board.Since());
  EXPECT_EQ(Encoded(board.History()), Encoded(upToMiddle));
  EXPECT_EQ(board.TurnNumber(), frames[middle].View.TurnNumber);
  ExpectOwnSide(board, PlayerId::Two, frames[middle].View.Far.Own);
  replay->Replay->Dispose();
}

// Both tests run for each seed, which makes six duels.
INSTANTIATE_TEST_SUITE_P(Seeds, SeededBoards, testing::Values(1, 2, 3));

}  // namespace
}  // namespace quennath::presentation
