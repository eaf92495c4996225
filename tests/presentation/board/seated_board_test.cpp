// A board that reads and submits through a duel session itself: against a scripted session for
// each thing a submission can come to, and seated at seeded duels of the stand-in rules library,
// where every offered action and answer must hang somewhere and be submitted through the board.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board_views.h"
#include "core/errors.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/board/duel_side.h"
#include "presentation/board/play_placement.h"
#include "session/native/in_process_duel_session.h"
#include "session/runner/seeded_duel_choices.h"
#include "standins/rules/duel/duel_fixtures.h"

namespace quennath::presentation {
namespace {

using session::Acting;
using session::OfferedAction;
using session::OfferedAnswer;
using session::Submitted;
using testing::HasSubstr;
using wire::Asking;
using wire::DuelAction;
using wire::OfferedOption;
using wire::PlayerId;
using wire::ProtocolRule;

/// Answers from a script: the board it shows, who is to act, and what each submission comes to.
class ScriptedSession final : public session::IDuelSession {
 public:
  Acting ToAct() override { return acting; }
  wire::DuelClock Clock() override { return {}; }
  // Counts the readings: the tests take `views` as the number of times a board read the duel
  // afresh.
  wire::PlayerView View(PlayerId) override {
    ++views;
    return view;
  }
  std::optional<wire::ControllerReveal> Revealed(PlayerId) override { return std::nullopt; }
  wire::SpectatorView Spectate(PlayerId) override { return {}; }
  // Builds a new offer at every call, so a board whose offer is still the same object has not
  // asked again, even when revision and actions are equal.
  std::shared_ptr<const session::ActionOffer> Actions(PlayerId player) override {
    return session::ActionOffer::Make(acting.Revision, player, actions);
  }
  // Notes the revision it was asked from and returns the scripted recount whatever that revision
  // is. A test that moves `acting` has to set a matching `recount` itself.
  session::Recount EventsSince(int revision, PlayerId) override {
    recounts.push_back(revision);
    return recount;
  }
  session::Recount SpectatorEventsSince(int) override { return {}; }
  // Keeps the submission first, then hands out the scripted answers in order; once they run out,
  // everything is accepted. Accepting does not move `acting`, so the revision stays put until a
  // test changes it.
  Submitted Submit(const session::Submission& submission) override {
    submitted.push_back(submission);
    if (answers.empty()) return Submitted::Accepted{};
    Submitted next = answers.front();
    answers.pop_front();
    return next;
  }
  void Dispose() override {}

  Acting acting{.Revision = 4, .ToAct = PlayerId::One, .Result = wire::GameResult::Ongoing{}};
  wire::PlayerView view = SeatView(PlayerId::One);
  // Ordinal 0 plays #5, 1 ends the phase and 2 concedes. The tests take them by these numbers.
  wire::List<DuelAction> actions = {DuelAction::PlayCard{.Card = {5}}, DuelAction::EndPhase{},
                                    DuelAction::Concede{}};
  session::Recount recount = session::Recount::Since{.Revision = 4};
  std::deque<Submitted> answers;
  std::vector<session::Submission> submitted;
  std::vector<int> recounts;
  int views = 0;
};

// The tests count events and do not look into them, so one plain kind will do.
wire::EventView Event() { return wire::EventView::HiddenTrapSet{}; }

class Seated : public testing::Test {
 protected:
  Seated() {
    // Card #5 lies in the reserve and serves twice: it is the card that is played and the card
    // that can be flipped to pay.
    duel->view.Own.Reserve = {wire::ReserveCardView{.Card = Card(5), .Spent = false}};
    board.Changed.connect([this] { ++changes; });
  }

  // Option 0 flips #5 and option 1 is a count of 0. The question follows from the first action of
  // the board's offer, so the board must have been refreshed before this is called.
  std::shared_ptr<const session::QuestionOffer> Payment() {
    return session::QuestionOffer::Make(
        4,
        {.Asks = Asking::ResourcePayment{.Owed = 1},
         .Options = {OfferedOption::Flip{{.Card = {5}}, 1}, OfferedOption::Counted{.Value = 0}}},
        board.Offer()->At(0).Choose());
  }

  /// Sits down, takes the play and is asked to pay for it.
  void AskedToPay() {
    // The order matters: Payment reads the offer that Refresh brings, and the answer must be
    // queued before Take submits. Afterwards one view has been read, one submission made and two
    // changes raised. A failed ASSERT ends this helper but not the test that called it.
    board.Refresh(duel, PlayerId::One, printed);
    duel->answers.push_back(Submitted::Asks{4, Payment()});
    board.Take(board.Offer()->At(0));
    ASSERT_TRUE(board.Question());
  }

  std::shared_ptr<ScriptedSession> duel = std::make_shared<ScriptedSession>();
  DuelPresenter& board = scene::Scenes::Add("board").Add<DuelPresenter>();
  // Kept as one value for the whole test, because a catalogue built anew counts as another one,
  // even with the same cards, and makes the board read again.
  const wire::CardCatalogue printed = SmallCatalogue();
  int changes = 0;
};

TEST_F(Seated, ReadsDrawsAndDistributesItsOwnOfferOnlyWhenTheDuelMoved) {
  duel->recount = session::Recount::Since{.Revision = 4, .Events = {Event(), Event()}};
  board.Refresh(duel, PlayerId::One, printed);

  EXPECT_TRUE(board.Playing());
  EXPECT_EQ(board.Drawings(), 1);
  ASSERT_TRUE(board.Offer());
  EXPECT_EQ(board.Offer()->Count(), 3u);
  ASSERT_EQ(board.EntityFor({5})->Plays().size(), 1u);
  // EndPhase and Concede are about no card and stay on the board.
  EXPECT_EQ(board.Plays().size(), 2u);
  EXPECT_EQ(changes, 1);
  // A board that has read nothing asks for the events from revision 0.
  EXPECT_THAT(duel->recounts, testing::ElementsAre(0));
  EXPECT_EQ(board.History().size(), 2u);
  EXPECT_EQ(board.Recent().size(), 2u);
  ASSERT_TRUE(board.Since());
  EXPECT_EQ(board.Since()->size(), 2u);

  const auto first = board.Offer();
  // The revision is still 4, so the offer stays the same object, no view is read and no change is
  // raised.
  board.Refresh();
  EXPECT_EQ(board.Offer(), first);
  EXPECT_EQ(duel->views, 1);
  EXPECT_EQ(changes, 1);

  // The duel moved without events: it is drawn again, and the history keeps each event once.
  duel->acting.Revision = 6;
  duel->recount = session::Recount::Since{.Revision = 6};
  board.Refresh();
  EXPECT_NE(board.Offer(), first);
  EXPECT_EQ(duel->views, 2);
  EXPECT_EQ(changes, 2);
  // The second recount starts at 4, the revision the first one ended at.
  EXPECT_THAT(duel->recounts, testing::ElementsAre(0, 4));
  EXPECT_EQ(board.History().size(), 2u);
  EXPECT_EQ(board.Recent().size(), 2u);
  // An empty list means that the recount was given and held nothing. The refused recount further
  // down leaves no list at all.
  EXPECT_EQ(board.Since(), std::optional(wire::List<wire::EventView>{}));

  // A refused recount leaves the events where they were.
  duel->acting.Revision = 7;
  duel->recount = session::Recount::Refused{.Rule = ProtocolRule::StaleRequest};
  board.Refresh();
  EXPECT_FALSE(board.Since());
  EXPECT_EQ(board.History().size(), 2u);

  // Another catalogue, or another session, is read afresh although the duel has not moved.
  board.Refresh(duel, PlayerId::One, SmallCatalogue());
  // Three readings came at revisions 4, 6 and 7, and the new catalogue forces the fourth.
  EXPECT_EQ(duel->views, 4);
  const auto other = std::make_shared<ScriptedSession>();
  other->acting = duel->acting;
  board.Refresh(other, PlayerId::One, SmallCatalogue());
  EXPECT_EQ(other->views, 1);
  board.Refresh(other, PlayerId::One, printed);
  board.Refresh(other, PlayerId::One, printed);
  // Going back to `printed` is one more change of catalogue and one more reading; the repeated
  // call with the same three arguments adds none.
  EXPECT_EQ(other->views, 2);
}

TEST_F(Seated, EventsThatLandBetweenWhoActsAndTheRecountAreHeardOnce) {
  // Asked who acts at 4, the duel had reached 5 by the time its events were recounted.
  duel->recount = session::Recount::Since{.Revision = 5, .Events = {Event(), Event()}};
  board.Refresh(duel, PlayerId::One, printed);
  ASSERT_EQ(board.History().size(), 2u);

  duel->acting.Revision = 5;
  // The board keeps two positions: the revision it was drawn at, here 4, and the one its events
  // reach, here 5. The duel at 5 is therefore drawn again, but no recount is asked for, as its
  // events have been heard.
  board.Refresh();
  EXPECT_EQ(duel->views, 2);
  EXPECT_THAT(duel->recounts, testing::ElementsAre(0));
  EXPECT_EQ(board.History().size(), 2u);

  duel->acting.Revision = 6;
  duel->recount = session::Recount::Since{.Revision = 6, .Events = {Event()}};
  board.Refresh();
  EXPECT_THAT(duel->recounts, testing::ElementsAre(0, 5));
  EXPECT_EQ(board.History().size(), 3u);

  // A refusal is not asked again from where it was refused: the reader goes on from the duel.
  duel->acting.Revision = 8;
  duel->recount = session::Recount::Refused{.Rule = ProtocolRule::StaleRequest};
  board.Refresh();
  duel->acting.Revision = 9;
  duel->recount = session::Recount::Since{.Revision = 9};
  board.Refresh();
  // The refused recount was asked from 6 while the duel stood at 8. The next one starts at 8, so a
  // refused stretch is not asked for twice.
  EXPECT_THAT(duel->recounts, testing::ElementsAre(0, 5, 6, 8));
}

TEST_F(Seated, AQuestionIsAnsweredThroughTheBoardAndAnAcceptedMoveIsReadAgain) {
  AskedToPay();
  EXPECT_EQ(changes, 2);
  ASSERT_EQ(board.EntityFor({5})->Answers().size(), 1u);
  EXPECT_EQ(board.Answers().size(), 1u);

  // No answer is left in the script, so the session accepts this one.
  board.Answer(board.Question()->At(1));

  // The first submission was the bare action. The second carries the action again together with
  // one set of answers.
  ASSERT_EQ(duel->submitted.size(), 2u);
  // Lists compare by identity, so the ordinals are read out.
  ASSERT_EQ(duel->submitted[1].Answers().size(), 1u);
  EXPECT_THAT(std::vector<int>(duel->submitted[1].Answers()[0].begin(),
                               duel->submitted[1].Answers()[0].end()),
              testing::ElementsAre(1));
  EXPECT_FALSE(board.Question());
  EXPECT_FALSE(board.Verdict());
  // The move was accepted and the board reads again at once, although the scripted revision has
  // not moved from 4. Closing the question and reading raise one change between them.
  EXPECT_EQ(duel->views, 2);
  EXPECT_EQ(changes, 3);
}

TEST_F(Seated, ARefusedSetAsksTheSameQuestionAgainWithNothingKept) {
  AskedToPay();
  // Marks the card as kept, so that the refusal below has something to clear.
  board.Keep(*board.EntityFor({5}));
  ASSERT_EQ(board.Kept().size(), 1u);
  const auto question = board.Question();
  duel->answers.push_back(Submitted::Refused{5, ProtocolRule::NoSuchSet, "one is owed"});

  // The same option may be picked twice. AnswerAll sends the picks together as one set.
  const std::vector picks{question->At(1), question->At(1)};
  board.AnswerAll(picks);

  EXPECT_EQ(board.Question(), question);
  ASSERT_TRUE(board.Verdict());
  EXPECT_EQ(board.Verdict()->Refused(), ProtocolRule::NoSuchSet);
  EXPECT_EQ(board.Verdict()->Detail(), "one is owed");
  EXPECT_TRUE(board.Kept().empty());
  // The question is placed again: the flip on its card, the count on the board.
  EXPECT_EQ(board.EntityFor({5})->Answers().size(), 1u);
  EXPECT_EQ(board.Answers().size(), 1u);
  // This refusal concerns the set of answers and not the state of the duel, so the view read at
  // the start still stands.
  EXPECT_EQ(duel->views, 1);
  EXPECT_EQ(changes, 3);

  // Each refusal is a verdict of its own, and the next submission starts without one.
  const auto first = board.Verdict();
  duel->answers.push_back(Submitted::Refused{5, ProtocolRule::NoSuchSet, "one is owed"});
  board.Answer(question->At(1));
  // The rule and the words are the same as before, yet the verdict is a new one, so a second
  // refusal in a row can be told from the first.
  EXPECT_NE(board.Verdict(), first);
  // The script is empty again, so the flip is accepted and the old verdict must be gone.
  board.Answer(question->At(0));
  EXPECT_FALSE(board.Verdict());
}

TEST_F(Seated, AnyOtherRefusalEndsTheWalkAndReadsTheDuelAfresh) {
  AskedToPay();
  duel->answers.push_back(Submitted::Refused{5, ProtocolRule::StaleRequest, "moved on"});
  // Held for comparison: a fresh reading brings a new offer object even though revision and
  // actions are the same.
  const auto offer = board.Offer();

  board.Answer(board.Question()->At(0));

  EXPECT_FALSE(board.Question());
  ASSERT_TRUE(board.Verdict());
  // For a refusal, Rule gives the name of the protocol rule.
  EXPECT_EQ(board.Verdict()->Rule(), "StaleRequest");
  // A stale request closes the question and replaces the offer, where the refused set above kept
  // both.
  EXPECT_NE(board.Offer(), offer);
  EXPECT_EQ(duel->views, 2);
}

TEST_F(Seated, AnIllegalMoveKeepsTheOfferAndOffersItAgain) {
  AskedToPay();
  duel->answers.push_back(Submitted::Illegal{5, "reserve.flip.spent", "that card is spent"});
  const auto offer = board.Offer();

  board.Answer(board.Question()->At(0));

  EXPECT_FALSE(board.Question());
  ASSERT_TRUE(board.Verdict());
  // An illegal move breaks a rule of the game and not of the protocol, so Refused is empty and
  // Rule carries the session's own word for it.
  EXPECT_FALSE(board.Verdict()->Refused());
  EXPECT_EQ(board.Verdict()->Rule(), "reserve.flip.spent");
  // The move failed but the duel did not go on, so the same offer is hung again without another
  // reading, and the play is back on its card.
  EXPECT_EQ(board.Offer(), offer);
  ASSERT_EQ(board.EntityFor({5})->Plays().size(), 1u);
  EXPECT_EQ(board.EntityFor({5})->Plays()[0]->Offered(), offer->At(0));
  EXPECT_EQ(duel->views, 1);
  EXPECT_EQ(changes, 3);
}

TEST_F(Seated, CancellingDropsTheQuestionAndTheVerdictAndReadsAfresh) {
  AskedToPay();
  // The refusal leaves both a question and a verdict behind, so that cancelling has both to clear.
  duel->answers.push_back(Submitted::Refused{5, ProtocolRule::NoSuchSet, ""});
  board.Answer(board.Question()->At(1));
  ASSERT_TRUE(board.Verdict());

  board.Cancel();

  EXPECT_FALSE(board.Question());
  EXPECT_FALSE(board.Verdict());
  // Cancelling reads the duel again without waiting for its revision to move.
  EXPECT_EQ(duel->views, 2);
  // The first call closed the question, so a second one has nothing to cancel and throws.
  EXPECT_THAT([&] { board.Cancel(); },
              testing::ThrowsMessage<InvalidOperationError>(HasSubstr("part-way through nothing")));
}

TEST_F(Seated, AnAnswerThatIsNoneOfTheFourThingsFails) {
  board.Refresh(duel, PlayerId::One, printed);
  // A default Submitted holds no alternative: neither accepted, asking, refused nor illegal.
  duel->answers.push_back(Submitted{});
  EXPECT_THAT([&] { board.Take(board.Offer()->At(1)); },
              testing::ThrowsMessage<InvalidOperationError>(HasSubstr("the session answered ")));
}

TEST_F(Seated, RefusesWhatDoesNotFitWhereTheWalkStands) {
  // Refresh without arguments reads the duel the board is seated at, so it cannot come first.
  EXPECT_THAT([&] { board.Refresh(); },
              testing::ThrowsMessage<InvalidOperationError>(HasSubstr("at no duel")));
  EXPECT_THAT(
      [&] { board.Refresh(nullptr, PlayerId::One, printed); },
      testing::Throws<ArgumentError>(testing::Property(&ArgumentError::Parameter, "session")));
  board.Refresh(duel, PlayerId::One, printed);

  // Equal in revision, player and actions, but not the offer the board holds. Take goes by the
  // identity of the entry, not by what it says.
  const auto foreign = session::ActionOffer::Make(4, PlayerId::One, duel->actions);
  EXPECT_THAT([&] { board.Take(foreign->At(1)); }, testing::Throws<ArgumentError>(testing::Property(
                                                       &ArgumentError::Parameter, "action")));
  EXPECT_THAT([&] { board.Answer(Payment()->At(0)); },
              testing::ThrowsMessage<InvalidOperationError>(HasSubstr("no question is open")));
  EXPECT_THAT([&] { board.AnswerAll({}); },
              testing::ThrowsMessage<InvalidOperationError>(HasSubstr("no question is open")));
  duel->answers.push_back(Submitted::Asks{4, Payment()});
  board.Take(board.Offer()->At(0));
  EXPECT_THAT(
      [&] { board.Take(board.Offer()->At(1)); },
      testing::ThrowsMessage<InvalidOperationError>(HasSubstr("part-way through an action")));
  // The one submission is the play that was allowed; none of the refused calls reached the
  // session.
  EXPECT_EQ(duel->submitted.size(), 1u);

  // A seated board is handed nothing.
  EXPECT_THAT([&] { board.Offered(board.Offer()); },
              testing::ThrowsMessage<InvalidOperationError>(HasSubstr("seated at a session")));
  EXPECT_THAT([&] { board.Settled(); },
              testing::ThrowsMessage<InvalidOperationError>(HasSubstr("seated at a session")));
}

TEST_F(Seated, ABoardThatWasHandedAnOfferIsNeverSeated) {
  board.Show(duel->view, std::nullopt, printed, {});
  board.Offered(duel->Actions(PlayerId::One));

  EXPECT_THAT([&] { board.Refresh(duel, PlayerId::One, printed); },
              testing::ThrowsMessage<InvalidOperationError>(HasSubstr("handed an offer")));
  // The board shows an offer, but it was handed in from outside and there is no session to submit
  // to.
  EXPECT_THAT([&] { board.Take(board.Offer()->At(0)); },
              testing::ThrowsMessage<InvalidOperationError>(HasSubstr("holds no duel")));
  EXPECT_FALSE(board.Playing());
  // The view was passed to Show directly, so the session has not been asked for one.
  EXPECT_EQ(duel->views, 0);
}

// Seeded duels of the stand-in, each seat on a board of its own that reads and submits itself.

/// Each affordance as "place ordinal", the place "board", "card #5", "side One" or
/// "zone One Army 2", counted where it hangs.
using Hung = std::map<std::string, int>;

// Descends into attached cards, so equipment is listed under its own id and not under its
// wearer's. Counting instead of just marking lets an entry that hangs twice show up as a 2. Plays
// and answers share one form of key, which works because the plays are taken down while a question
// is open.
void HangingsOf(CardEntity& card, Hung& seen) {
  const auto id = card.InstanceId();
  const std::string where = "card #" + (id ? std::to_string(id->Value) : std::string("blank"));
  for (const auto& play : card.Plays())
    ++seen[where + " " + std::to_string(play->Offered().Choose().Action())];
  for (const auto& answer : card.Answers())
    ++seen[where + " " + std::to_string(answer->Offered().Ordinal())];
  for (const auto& attached : card.Attached())
    if (attached) HangingsOf(*attached, seen);
}

class SeatedAtSeededDuels : public testing::TestWithParam<std::int64_t> {
 protected:
  // Walks the board itself, its sides, its zones and the cards in them, so that an entry hung in
  // an unexpected place appears as an extra key and the comparison fails.
  static Hung Hangings(DuelPresenter& board) {
    Hung seen;
    for (const auto& play : board.Plays())
      ++seen["board " + std::to_string(play->Offered().Choose().Action())];
    for (const auto& answer : board.Answers())
      ++seen["board " + std::to_string(answer->Offered().Ordinal())];
    for (const auto& side : board.Sides()) {
      for (const auto& answer : side->Answers())
        ++seen["side " + wire::Name(side->Player()) + " " +
               std::to_string(answer->Offered().Ordinal())];
    }
    for (const auto& zone : board.Zones()) {
      for (const auto& answer : zone->Answers())
        ++seen["zone " + zone->Address().Print() + " " +
               std::to_string(answer->Offered().Ordinal())];
      for (const auto& card : zone->Cards())
        if (card) HangingsOf(*card, seen);
    }
    return seen;
  }

  // Falls back to the board both when the action names no card and when it names one this seat is
  // not shown.
  static std::string CardPlace(DuelPresenter& board, std::optional<wire::CardInstanceId> card) {
    if (!card || !board.EntityFor(*card)) return "board";
    return "card #" + std::to_string(card->Value);
  }

  /// Where the board must hang each entry of the offer: on the card it is about when the board
  /// shows that card, else on the board.
  static Hung Expected(DuelPresenter& board, const session::ActionOffer& offer) {
    Hung expected;
    // Counted here instead of read from the entry, so the comparison also checks that each play
    // submits its own position in the offer.
    int ordinal = 0;
    for (const OfferedAction& entry : offer.Actions()) {
      ++expected[CardPlace(board, wire::CardOf(entry.Action())) + " " + std::to_string(ordinal++)];
    }
    return expected;
  }

  static Hung Expected(DuelPresenter& board, const session::QuestionOffer& question) {
    Hung expected;
    const Asking& asks = question.Question().Asks;
    for (const OfferedAnswer& entry : question.Options()) {
      const OfferedOption& option = entry.Option();
      std::string place = "board";
      if (option.Is<OfferedOption::NamedCard>()) {
        place = CardPlace(board, option.Get<OfferedOption::NamedCard>().Card);
      } else if (const auto* player = option.As<OfferedOption::NamedPlayer>()) {
        place = "side " + wire::Name(player->Player);
      } else if (const auto* counted = option.As<OfferedOption::Counted>();
                 counted && asks.Is<Asking::ArmySlot, Asking::TrapZone>() && counted->Value >= 0) {
        // A count names a slot when the question asks for an army slot or a trap zone, and then
        // one on the viewer's own side. Negative values are sorted out before an address is made
        // of them.
        const ZoneAddress at(board.Viewer(),
                             asks.Is<Asking::ArmySlot>() ? ZoneKind::Army : ZoneKind::TrapZone,
                             counted->Value);
        // A slot number beyond the board's zones leaves the answer on the board.
        if (board.Zone(at)) place = "zone " + at.Print();
      }
      ++expected[place + " " + std::to_string(entry.Ordinal())];
    }
    return expected;
  }

  const wire::CardCatalogue printed =
      session::InProcessDuelSession::Catalogue(R"({"cardSet":"baseset"})").Catalogue;
};

TEST_P(SeatedAtSeededDuels,
       EveryOfferedActionAndAnswerHangsSomewhereAndIsSubmittedThroughTheBoard) {
  const std::int64_t seed = GetParam();
  // The seed also picks the decks: seed 1 takes decks 1 and 2, seed 2 takes 2 and 3, and seed 3
  // takes 3 and 0, since 4 % 4 is 0. The two seats thus get different deck numbers.
  std::shared_ptr<session::IDuelSession> duel =
      session::InProcessDuelSession::Open(rules::DeckOpening(
          seed, static_cast<std::size_t>(seed) % 4, static_cast<std::size_t>(seed + 1) % 4));
  session::SeededDuelChoices choices(seed, -seed);
  std::map<PlayerId, DuelPresenter*> boards{
      {PlayerId::One, &scene::Scenes::Add("one").Add<DuelPresenter>()},
      {PlayerId::Two, &scene::Scenes::Add("two").Add<DuelPresenter>()}};
  // Each seat's offers are handed as well to a board of its own, as the seated duel behaviour
  // hands them in, which must hang them just as the board that read them.
  std::map<PlayerId, DuelPresenter*> handed{
      {PlayerId::One, &scene::Scenes::Add("one handed").Add<DuelPresenter>()},
      {PlayerId::Two, &scene::Scenes::Add("two handed").Add<DuelPresenter>()}};
  int changes = 0;
  for (const auto& [seat, mirror] : handed) mirror->Changed.connect([&] { ++changes; });
  int commands = 0;
  int answers = 0;
  for (Acting acting = duel->ToAct(); session::IsOngoing(acting); acting = duel->ToAct()) {
    // An ongoing duel must name the seat to act, which is read from the optional next.
    ASSERT_TRUE(acting.ToAct);
    const PlayerId seat = *acting.ToAct;
    DuelPresenter& board = *boards[seat];
    // Each seat sits down at its first turn, and from then on the short Refresh picks up whatever
    // both seats have done since.
    if (board.Playing()) {
      board.Refresh();
    } else {
      board.Refresh(duel, seat, printed);
    }
    ASSERT_TRUE(board.Offer());
    SCOPED_TRACE(acting.Revision);
    EXPECT_EQ(Hangings(board), Expected(board, *board.Offer()));
    DuelPresenter& mirror = *handed[seat];
    // Show comes before Offered: a drawing drops the offer the mirror held, and the plays need the
    // new cards to hang on.
    mirror.Show(duel->View(seat), duel->Revealed(seat), printed, {});
    mirror.Offered(board.Offer());
    EXPECT_EQ(Hangings(mirror), Hangings(board));
    EXPECT_EQ(mirror.Expected(), board.Expected());
    // Taken out before Take, which may replace the board's offer.
    const auto offered = board.Offer()->Actions();
    board.Take(offered[static_cast<std::size_t>(choices.ChooseAction(seat, offered))]);
    // One answer can lead to a further question, so this goes on until none is open. The limit
    // turns an endless exchange into a failed test.
    for (int asked = 0; board.Question(); ++asked) {
      ASSERT_LT(asked, 200) << "the question is never answered";
      EXPECT_EQ(Hangings(board), Expected(board, *board.Question()));
      EXPECT_TRUE(board.Asked());
      mirror.Questioned(board.Question());
      EXPECT_EQ(Hangings(mirror), Hangings(board));
      // The offer stays open under the question on both boards.
      EXPECT_EQ(mirror.Offer(), board.Offer());
      const auto options = board.Question()->Options();
      board.Answer(options[static_cast<std::size_t>(choices.Choose(seat, options))]);
      ++answers;
    }
    // Each move was read fresh from the duel and offered by it, so it goes through.
    EXPECT_FALSE(board.Verdict()) << board.Verdict()->Rule() << ": " << board.Verdict()->Detail();
    // Stops at the first command that went wrong, as everything after it would fail for the same
    // reason.
    ASSERT_FALSE(HasFailure());
    ASSERT_LT(++commands, 5000);
  }
  // A duel that ended early or asked nothing would pass the loop with little checked, so both
  // counts need a lower bound.
  EXPECT_GT(commands, 20);
  EXPECT_GT(answers, 0);
  // The mirrors raise one change for each offer and one for each question handed in. There is one
  // offer to a command and one question to an answer, and Show raises none.
  EXPECT_EQ(changes, commands + answers);
  duel->Dispose();
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeatedAtSeededDuels, testing::Values(1, 2, 3));

}  // namespace
}  // namespace quennath::presentation
