// Seeded duels of the stand-in rules library, played through the client's own session, with every
// offered action, answer and event worded from the acting seat's board as they come.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fake_board.h"
#include "session/native/in_process_duel_session.h"
#include "session/runner/duel_runner.h"
#include "session/runner/seeded_duel_choices.h"
#include "standins/rules/duel/duel_fixtures.h"
#include "words/duel/event_words.h"
#include "words/duel/play_words.h"

namespace quennath::words {
namespace {

using session::InProcessDuelSession;
using wire::CardView;
using wire::PlayerId;
using wire::ZoneRef;

/// What a seat's view shows face up, each card where it stands, with its printing.
class SeatBoard {
 public:
  // Indexes the catalogue by definition id, which is how a card in a view names its printing. The
  // entries are copied, and if two shared an id the later one would replace the earlier.
  SeatBoard(const wire::CardCatalogue& printed) {
    for (const wire::CatalogueEntry& printing : printed.Printings)
      printings_[printing.Id.Value] = printing;
  }

  // Builds a fresh board from one seat's view. The order of the steps matters, because Put
  // replaces what an earlier step stored under the same card id, so where a card is met twice the
  // later standing wins.
  FakeBoard Of(const wire::PlayerView& view, const std::optional<wire::ControllerReveal>& reveal) {
    FakeBoard board;
    board.Seat = view.Viewer;
    if (view.Battle) board.Attacking = view.Battle->Attacker;
    const PlayerId me = view.Viewer;
    const PlayerId them = wire::Other(me);
    for (const CardView& card : view.Own.Hand) Put(board, card, ZoneRef::Hand{.Player = me});
    for (const auto& card : view.Own.TrapZones)
      if (card) Put(board, *card, ZoneRef::TrapZone{.Player = me});
    for (const wire::ReserveCardView& card : view.Own.Reserve)
      Put(board, card.Card, ZoneRef::Reserve{.Player = me});
    for (const CardView& card : view.Own.NexusDeck)
      Put(board, card, ZoneRef::NexusDeck{.Player = me});
    PutBoard(board, view.Own.Board, me);
    PutBoard(board, view.Opponent.Board, them);
    // An opposing trap slot may be empty, or filled with a card this seat has not seen. Only a
    // Known slot yields a card, so the wording never gets a printing here that the player could
    // not see.
    for (const auto& trap : view.Opponent.TrapZones) {
      if (const auto* known = trap ? trap->As<wire::TrapSlotView::Known>() : nullptr)
        Put(board, known->Card, ZoneRef::TrapZone{.Player = them});
    }
    for (const CardView& card : view.Opponent.FaceUpReserve)
      Put(board, card, ZoneRef::Reserve{.Player = them});
    // These cards come without a place, so they stand at an empty ZoneRef.
    for (const CardView& card : view.Opponent.Revealed) Put(board, card, {});
    if (view.Arena) Put(board, *view.Arena, ZoneRef::Arena{});
    // The reveal goes last and fills gaps only: a card already on the board keeps the zone found
    // for it above, and the others are added with an empty ZoneRef.
    if (reveal) {
      for (const CardView& card : reveal->Cards)
        if (!board.Cards.contains(card.Id.Value)) Put(board, card, {});
    }
    return board;
  }

 private:
  // Serves both sides of the table; the owner passed in decides whose zones the cards are said to
  // stand in. Army places and the legend zone may be empty and are then skipped.
  void PutBoard(FakeBoard& board, const wire::BoardView& side, PlayerId owner) {
    for (const auto& card : side.Army)
      if (card) Put(board, *card, ZoneRef::Army{.Player = owner});
    if (side.LegendZone) Put(board, *side.LegendZone, ZoneRef::Legend{.Player = owner});
    for (const CardView& card : side.Discard) Put(board, card, ZoneRef::Discard{.Player = owner});
    for (const CardView& card : side.Exile) Put(board, card, ZoneRef::Exile{.Player = owner});
  }

  // A failed ASSERT returns from Put alone: the card is left off the board, the caller carries on,
  // and the recorded failure stops the duel at the HasFailure check in the test's loop.
  void Put(FakeBoard& board, const CardView& card, const ZoneRef& standing) {
    const auto printing = printings_.find(card.DefinitionId.Value);
    ASSERT_NE(printing, printings_.end()) << card.DefinitionId.Value;
    ASSERT_TRUE(card.Effective) << card.Id.Value;
    board.Cards[card.Id.Value] = {card, printing->second, standing};
    // Equipment stands where its wearer does.
    for (const CardView& equipment : card.AttachedEquipment) Put(board, equipment, standing);
  }

  std::map<std::string, wire::CatalogueEntry> printings_;
};

/// A label or sentence that a player would be shown.
void ExpectShown(std::string_view text, std::string_view what) {
  // Slots in a phrase are written in braces, so a brace left in the text means a slot that was
  // never filled: "Draw {n} cards" would fail here, "Draw 2 cards" passes.
  EXPECT_FALSE(text.empty()) << what;
  EXPECT_EQ(text.find('{'), std::string_view::npos) << what << ": " << text;
}

/// Plays as the seeded chooser does, wording everything it is offered first.
class WordingChoices final : public session::IDuelChoices {
 public:
  // Both numbers for the chooser come from the one seed, so seed 2 gives 2 and -2 and the test
  // parameter alone settles them. The duel and the boards are held by reference and must outlive
  // this object.
  WordingChoices(std::int64_t seed, InProcessDuelSession& duel, SeatBoard& boards)
      : seeded_(seed, -seed), duel_(duel), boards_(boards) {}

  // A new action ends whatever the last answers were redirecting, so that is cleared before
  // anything is worded. The choice itself is left to the seeded chooser.
  int ChooseAction(PlayerId player, std::span<const session::OfferedAction> offered) override {
    redirecting_.reset();
    const FakeBoard board = BoardOf(player);
    // Stays true only while nothing but Concede has been met: Concede with Pass turns it false,
    // and an empty offer leaves it true.
    bool onlyConcede = true;
    std::vector<wire::DuelAction> arms;
    for (const session::OfferedAction& entry : offered) {
      const Wording wording = PlayWords::Action(entry.Action(), board);
      ExpectShown(wording.Label, entry.Action().KindName());
      // The detail may rightly be empty, so it is checked joined to the label: an unfilled slot in
      // it is still caught.
      ExpectShown(wording.Label + wording.Detail, entry.Action().KindName());
      actions.insert(std::string(entry.Action().KindName()));
      onlyConcede = onlyConcede && entry.Action().Is<wire::DuelAction::Concede>();
      arms.push_back(entry.Action());
    }
    // There is something to say about the offer exactly when it holds more than conceding.
    const auto expected = PlayWords::Expected(arms, &board);
    EXPECT_EQ(expected.has_value(), !onlyConcede);
    if (expected) ExpectShown(*expected, "the offer");
    return seeded_.ChooseAction(player, offered);
  }

  // Words each option against the question it belongs to, on a board that also knows the effect
  // picked in an earlier answer.
  int Choose(PlayerId player, std::span<const session::OfferedAnswer> options) override {
    FakeBoard board = BoardOf(player);
    board.Redirected = redirecting_;
    for (const session::OfferedAnswer& answer : options) {
      const wire::OfferedQuestion& question = answer.Offer()->Question();
      ExpectShown(PlayWords::Asked(question), question.Asks.KindName());
      const Wording wording = PlayWords::Option(answer.Option(), question.Asks, board);
      ExpectShown(wording.Label, answer.Option().KindName());
      answers.insert(std::string(answer.Option().KindName()) + " to " +
                     std::string(question.Asks.KindName()));
    }
    // The chosen index is checked before it is used to look up the option, but is returned
    // unchanged either way.
    const int chosen = seeded_.Choose(player, options);
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < options.size()) {
      // Only an answer naming a pending effect sets the redirection. Other answers leave it as it
      // was, so it lasts through the following questions until the next ChooseAction.
      const auto* named =
          options[static_cast<std::size_t>(chosen)].Option().As<wire::OfferedOption::NamedAction>();
      if (const auto* effect = named ? named->Action.As<wire::PendingAction::Effect>() : nullptr)
        redirecting_ = effect->Entry;
    }
    return chosen;
  }

  // Both sets gather kinds over the whole duel; the test reads them once it has ended.
  std::set<std::string> actions;
  std::set<std::string> answers;

 private:
  // Asks the duel anew at each decision, since a board kept from an earlier one would miss what
  // has changed.
  FakeBoard BoardOf(PlayerId player) {
    return boards_.Of(duel_.View(player), duel_.Revealed(player));
  }

  session::SeededDuelChoices seeded_;
  InProcessDuelSession& duel_;
  SeatBoard& boards_;
  std::optional<wire::Resolvable::PendingEffect> redirecting_;
};

class SeededWording : public testing::TestWithParam<std::int64_t> {
 protected:
  const wire::CardCatalogue printed =
      InProcessDuelSession::Catalogue(R"({"cardSet":"baseset"})").Catalogue;
};

// The seed also picks the two decks: seed 1 takes 1 and 2, seed 3 takes 3 and 0.
TEST_P(SeededWording, EveryOfferAnswerAndEventOfADuelHasWords) {
  const std::int64_t seed = GetParam();
  const auto duel = InProcessDuelSession::Open(rules::DeckOpening(
      seed, static_cast<std::size_t>(seed) % 4, static_cast<std::size_t>(seed + 1) % 4));
  SeatBoard boards(printed);
  WordingChoices choices(seed, *duel, boards);
  // The revision up to which each seat has been told its events.
  std::map<PlayerId, int> heard{{PlayerId::One, 0}, {PlayerId::Two, 0}};
  int worded = 0;
  int revisions = 0;
  // The body runs once before the first Advance, so events from the opening are worded too.
  do {
    const int revision = duel->ToAct().Revision;
    for (const PlayerId seat : {PlayerId::One, PlayerId::Two}) {
      const auto recount = duel->EventsSince(heard[seat], seat);
      const auto* since = recount.As<session::Recount::Since>();
      ASSERT_TRUE(since) << recount;
      heard[seat] = revision;
      if (since->Events.empty()) continue;
      FakeBoard board = boards.Of(duel->View(seat), duel->Revealed(seat));
      // The board carries the whole batch, so an event can be worded with its neighbours in view.
      board.Batch = since->Events.ToVector();
      for (const wire::EventView& event : board.Batch) {
        // An event may have no sentence; it is then neither counted nor a failure.
        if (const auto said = EventWords::Happened(event, board)) {
          ExpectShown(*said, event.KindName());
          ++worded;
        }
      }
      if (const auto latest = EventWords::Latest(&board)) ExpectShown(*latest, "the latest");
    }
    // Stops at the first revision with a failure, including those recorded inside Put and the
    // chooser, which do not end the test themselves.
    ASSERT_FALSE(HasFailure()) << "at revision " << revision;
    // Ends a duel that never finishes: 4999 passes are allowed and the next one fails.
    ASSERT_LT(++revisions, 5000);
  } while (session::DuelRunner::Advance(*duel, choices));

  // Without this the test could pass with hardly an event put into words.
  EXPECT_GT(worded, 20);
  // A duel of the computer's decks plays, attacks, passes and pays for what it plays.
  for (const char* kind : {"PlayCard", "Attack", "Pass", "Concede"})
    EXPECT_TRUE(choices.actions.contains(kind)) << kind;
  EXPECT_FALSE(choices.answers.empty());
  duel->Dispose();
}

// The three seeds give the deck pairs 1 and 2, 2 and 3, 3 and 0, so each of the four deck numbers
// is played.
INSTANTIATE_TEST_SUITE_P(Seeds, SeededWording, testing::Values(1, 2, 3));

}  // namespace
}  // namespace quennath::words
