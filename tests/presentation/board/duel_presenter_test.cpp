/*
 * Shows seat, spectator and replay views to a DuelPresenter and checks what it then answers. The
 * first showing binds a presenter to one viewer and one kind of board, and later ones are refused
 * if they do not match. A showing also updates the event history, counts the drawing and drops the
 * plays hung on the board before it. Refused input throws with a full explanation, and the tests
 * compare that wording, so a changed message has to be changed here too.
 */
#include "presentation/board/duel_presenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board_views.h"
#include "core/errors.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/card_entity.h"
#include "session/offers.h"

namespace quennath::presentation {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;
using wire::PlayerId;

// Shared by reads of the duel such as TurnNumber and Boards. ThrowsMessage given a plain string
// compares the whole text, not a part of it.
constexpr auto kNothingToRead =
    "this presenter has been shown no view, so there is nothing to read off it";

// googletest builds a new fixture for each test, so a test starts with a presenter bound to no
// viewer. The component is made through the scene, and the fixture holds only a reference to it.
class DuelPresenterTest : public testing::Test {
 protected:
  DuelPresenter& board = scene::Scenes::Add("board").Add<DuelPresenter>();
  // The tests rely on this catalogue listing boar first, under the name Wild Boar, and on Haunt
  // being its one keyword.
  const wire::CardCatalogue printed = SmallCatalogue();
};

// Flags, counts and lists have a natural empty answer and can be asked before a view, while reads
// of the duel itself throw. Sight answers Seat even now, so it does not prove that a seat view has
// arrived; HasView tells the two apart.
TEST_F(DuelPresenterTest, BeforeAnyViewOnlyTheReadsThatNeverFailAnswer) {
  EXPECT_FALSE(board.HasView());
  EXPECT_EQ(board.Sight(), BoardSight::Seat);
  EXPECT_FALSE(board.Watching());
  EXPECT_FALSE(board.Replaying());
  EXPECT_FALSE(board.Spectated());
  EXPECT_TRUE(board.Keywords().empty());
  EXPECT_TRUE(board.Contents().empty());
  EXPECT_EQ(board.Drawings(), 0);
  EXPECT_FALSE(board.Since());
  EXPECT_THAT([&] { board.TurnNumber(); }, ThrowsMessage<InvalidOperationError>(kNothingToRead));
  EXPECT_THAT([&] { board.Boards(); }, ThrowsMessage<InvalidOperationError>(kNothingToRead));
  // Opponent is worked out from the viewer, so it fails with a message of its own.
  EXPECT_THAT([&] { board.Opponent(); },
              ThrowsMessage<InvalidOperationError>(
                  "this presenter has been shown no view, so there is no viewer whose board it is "
                  "yet"));
}

// Three presenters are needed because one cannot change its kind of board. A replay counts as
// watched and spectated too, so code that wants only a live spectator must also ask Replaying.
TEST_F(DuelPresenterTest, EachKindOfViewSaysWhetherItIsWatchedOrReplayed) {
  DuelPresenter& watched = scene::Scenes::Add("watched").Add<DuelPresenter>();
  DuelPresenter& replayed = scene::Scenes::Add("replayed").Add<DuelPresenter>();

  board.Show(SeatView(PlayerId::Two), std::nullopt, printed, {});
  watched.Show(SpectatorOf(PlayerId::One), printed);
  replayed.Show(ReplayOf(PlayerId::Two), printed, {});

  EXPECT_EQ(board.Viewer(), PlayerId::Two);
  EXPECT_EQ(board.Opponent(), PlayerId::One);
  EXPECT_FALSE(board.Watching() || board.Replaying() || board.Spectated());
  EXPECT_TRUE(watched.Watching() && watched.Spectated());
  EXPECT_FALSE(watched.Replaying());
  EXPECT_EQ(watched.Sight(), BoardSight::Spectator);
  EXPECT_TRUE(replayed.Watching() && replayed.Replaying() && replayed.Spectated());
  EXPECT_EQ(replayed.Viewer(), PlayerId::Two);
}

// The viewer is Two, so Own has to come out as Two's side and as boards[0]. The sides get
// different values, 14 and 9 hit points, with Frozen in one list of statuses and Poison in the
// other, so that swapped sides or swapped lists would fail.
TEST_F(DuelPresenterTest, AnswersTheShownDuelNearBoardFirst) {
  wire::PlayerView view = SeatView(PlayerId::Two);
  view.TurnNumber = 5;
  view.Phase = wire::TurnPhase::Cleanup;
  view.ActivePlayer = PlayerId::Two;
  view.ToAct = PlayerId::One;
  view.Prompt = wire::PromptSort::Combat;
  view.Stack = {wire::Resolvable::PendingEffect{.Card = {3}, .EffectId = 1}};
  view.Battle = wire::BattleView{.AttackingPlayer = PlayerId::Two, .Attacker = {3}};
  view.Own.Board.Hp = 14;
  view.Own.Board.Statuses = {wire::StatusInstance{.Name = wire::StatusName::Frozen}};
  view.Own.Board.Counters.DeckOutDamage = 2;
  view.Opponent.Board.Hp = 9;
  view.Opponent.Board.HeldStatuses = {wire::StatusInstance{.Name = wire::StatusName::Poison}};
  view.Own.Board.Army = {Card(3, PlayerId::Two)};

  board.Show(view, std::nullopt, printed, {});

  EXPECT_EQ(board.TurnNumber(), 5);
  EXPECT_EQ(board.Phase(), wire::TurnPhase::Cleanup);
  EXPECT_EQ(board.ActivePlayer(), PlayerId::Two);
  EXPECT_EQ(board.ToAct(), PlayerId::One);
  EXPECT_EQ(board.Prompt(), wire::PromptSort::Combat);
  EXPECT_TRUE(board.Result().Is<wire::GameResult::Ongoing>());
  EXPECT_EQ(board.Stack().size(), 1u);
  ASSERT_TRUE(board.Battle());
  EXPECT_EQ(board.Battle()->Attacker.Value, 3);
  EXPECT_EQ(board.OwnHp(), 14);
  EXPECT_EQ(board.OpponentHp(), 9);
  ASSERT_EQ(board.OwnStatuses().size(), 1u);
  EXPECT_EQ(board.OwnStatuses()[0].Name, wire::StatusName::Frozen);
  EXPECT_EQ(board.OwnCounters().DeckOutDamage, 2);
  ASSERT_EQ(board.OpponentHeldStatuses().size(), 1u);
  EXPECT_TRUE(board.OpponentStatuses().empty());
  EXPECT_TRUE(board.OwnHeldStatuses().empty());
  auto boards = board.Boards();
  EXPECT_EQ(boards[0].Hp, 14);
  EXPECT_EQ(boards[1].Hp, 9);
  // Writes into the local result only: the presenter must still answer 14 when it is asked again.
  boards[0].Hp = 1;
  EXPECT_EQ(board.Boards()[0].Hp, 14);
  EXPECT_EQ(board.StandingOf({3}), At(PlayerId::Two, ZoneKind::Army));
  EXPECT_EQ(board.ContentsAt(At(PlayerId::Two, ZoneKind::Army))->Cards.size(), 1u);
  // Nothing was put into this hand, and the answer is null rather than empty contents, so a caller
  // has to check the pointer before it reads Cards.
  EXPECT_EQ(board.ContentsAt(At(PlayerId::Two, ZoneKind::Hand)), nullptr);
  EXPECT_EQ(board.Printing({"boar"})->Name, "Wild Boar");
  EXPECT_EQ(board.Printing({"nothing"}), nullptr);
  EXPECT_THAT(board.Keywords().ToVector(), testing::ElementsAre("Haunt"));
}

// The first Show binds the presenter to One and to a player board. The three refused calls differ
// from it in viewer, in kind, and in kind through Seek, which has to make the same check as Show.
TEST_F(DuelPresenterTest, KeepsItsViewerAndItsKindOfBoard) {
  board.Show(SeatView(PlayerId::One), std::nullopt, printed, {});

  EXPECT_THAT([&] { board.Show(SeatView(PlayerId::Two), std::nullopt, printed, {}); },
              ThrowsMessage<InvalidOperationError>(
                  "this presenter owns One's board and was shown Two's view. Own and opponent are "
                  "answered against the viewer, so a presenter that changed viewers would "
                  "re-parent every card on the board to the other side; a second viewer is a "
                  "second presenter"));
  // The seat is the same here, so comparing viewers alone would let this view through.
  EXPECT_THAT([&] { board.Show(SpectatorOf(PlayerId::One), printed); },
              ThrowsMessage<InvalidOperationError>(HasSubstr(
                  "this presenter owns One's player board and was shown their spectator view. "
                  "They are different boards for the same seat")));
  EXPECT_THAT([&] { board.Seek(ReplayOf(PlayerId::One), printed, {}); },
              ThrowsMessage<InvalidOperationError>(
                  HasSubstr("One's player board and was shown their replay view")));
  // Refused calls count neither as a drawing nor as a seek: only the first Show is in the numbers.
  EXPECT_EQ(board.Drawings(), 1);
  EXPECT_EQ(board.Seeks(), 0);
}

TEST_F(DuelPresenterTest, RefusesARevealMadeForTheOtherSeat) {
  const wire::ControllerReveal theirs{PlayerId::Two, {Card(1, PlayerId::Two)}};

  EXPECT_THAT([&] { board.Show(SeatView(PlayerId::One), theirs, printed, {}); },
              ThrowsMessage<InvalidOperationError>(
                  "this presenter owns One's board and was handed a reveal made for Two, which is "
                  "cards that viewer alone may see"));
  // The view bound the board before the reveal was read.
  EXPECT_EQ(board.Viewer(), PlayerId::One);
  // Being bound and having a view are separate states. After this failure Viewer answers One, yet
  // reads that need a view would still throw.
  EXPECT_FALSE(board.HasView());
}

// Each case breaks a view in one way: a card named twice, a printing the catalogue lacks, or a
// card without effective values. The presenter must refuse the view and leave the board as it last
// stood.
TEST_F(DuelPresenterTest, RefusesACardItCannotDrawAndCountsNoDrawing) {
  wire::CardView unprinted = Card(4);
  unprinted.DefinitionId = {"ghost"};
  wire::CardView bare = Card(5);
  bare.Effective.reset();
  const struct {
    std::function<void(wire::PlayerView&)> Break;
    std::string Message;
  } cases[] = {
      {[](auto& view) {
         // Card 1 lies in the hand and is also worn by card 2. Worn equipment is reported at its
         // wearer's place, so the message names One Army 0 for it.
         view.Own.Hand = {Card(1)};
         view.Own.Board.Army = {Wearing(Card(2), {Card(1)})};
       },
       "the card 1 stands in One Hand 0 and in One Army 0 in one view, so it cannot sit on one "
       "entity. A card is in exactly one zone, and a view that names it twice is one this layer "
       "cannot show"},
      {[&](auto& view) { view.Own.Board.Discard = {unprinted}; },
       "the card 4 in One Discard 0 is printed as ghost, which this catalogue does not carry. A "
       "printing the catalogue lacks is a card set that does not match the duel, and not a card "
       "to draw blank"},
      {[&](auto& view) { view.Arena = bare; },
       "the card 5 in shared Arena 0 carries no effective values. This engine fills them for every "
       "card whose instance exists, so a view without them came from a producer that is not it, "
       "and showing a blank here would hide that behind the representation of a card the viewer "
       "may not identify"},
  };
  // A valid drawing comes first, so that the loop can tell an untouched board from an empty one.
  wire::PlayerView good = SeatView();
  good.Own.Hand = {Card(9)};
  board.Show(good, std::nullopt, printed, {});
  for (const auto& broken : cases) {
    // Starts from a fresh view each time, so that one case's damage does not reach the next.
    wire::PlayerView view = SeatView();
    broken.Break(view);
    EXPECT_THAT([&] { board.Show(view, std::nullopt, printed, {}); },
                ThrowsMessage<InvalidOperationError>(broken.Message));
    EXPECT_EQ(board.Drawings(), 1);
    // No broken view was given card 9, so finding it still in the hand shows that a refused view
    // did not replace the earlier contents.
    EXPECT_EQ(board.StandingOf({9}), At(PlayerId::One, ZoneKind::Hand));
  }
}

// Events are recorded before the cards are placed. Card 1 appears twice in the hand and the
// drawing throws, but the single event is already in History and Since, while Drawings stays 0.
// Moving the recording after the drawing would lose events whenever a view is refused.
TEST_F(DuelPresenterTest, KeepsTheEventsOfASeatViewEvenWhenItsDrawingFails) {
  const wire::List<wire::EventView> heard{wire::EventView::HiddenTrapSet{}};
  wire::PlayerView twice = SeatView();
  twice.Own.Hand = {Card(1), Card(1)};

  EXPECT_THROW(board.Show(twice, std::nullopt, printed, heard), InvalidOperationError);

  EXPECT_EQ(board.History().size(), 1u);
  EXPECT_EQ(board.Since(), heard);
  EXPECT_EQ(board.Drawings(), 0);
}

// Follows three records that move separately: History gathers events, Since holds the batch of the
// latest showing, and the counters tell drawings from seeks.
TEST_F(DuelPresenterTest, TracksEventsDrawingsAndSeeksAsEachKindOfShowingAsks) {
  const wire::List<wire::EventView> first{wire::EventView::HiddenTrapSet{},
                                          wire::EventView::HiddenCurseFired{}};
  const wire::List<wire::EventView> second{wire::EventView::HiddenCardStood{}};

  board.Show(ReplayOf(), printed, first);
  board.Show(ReplayOf(), printed, second);
  // Replay showings add to the history, 2 events and then 1, which makes 3. Since holds only the
  // second batch.
  EXPECT_EQ(board.History().size(), 3u);
  EXPECT_EQ(board.Since(), second);
  EXPECT_EQ(board.Drawings(), 2);

  board.Seek(ReplayOf(), printed, second);
  // Seek replaces the history with the batch it is given, so 3 events become 1. It also empties
  // Since, and it counts as a drawing as well as a seek.
  EXPECT_EQ(board.History().size(), 1u);
  EXPECT_TRUE(board.History()[0].Is<wire::EventView::HiddenCardStood>());
  EXPECT_FALSE(board.Since());
  EXPECT_EQ(board.Seeks(), 1);
  EXPECT_EQ(board.Drawings(), 3);
  // The same replay view was shown three times, so no card had to be released or stood anew.
  EXPECT_EQ(board.Releases(), 0);
  EXPECT_EQ(board.Restandings(), 0);

  DuelPresenter& watched = scene::Scenes::Add("watched").Add<DuelPresenter>();
  // A spectator's Show takes no events, so they come through Remember, which works before any
  // view. The showing leaves those 2 in the history and Since empty.
  watched.Remember(first);
  watched.Show(SpectatorOf(), printed);
  EXPECT_EQ(watched.History().size(), 2u);
  EXPECT_FALSE(watched.Since());

  DuelPresenter& seated = scene::Scenes::Add("seated").Add<DuelPresenter>();
  seated.Show(SeatView(), std::nullopt, printed, first);
  // Leaving out the events clears Since but keeps the 2 events already in the history.
  seated.Show(SeatView(), std::nullopt, printed);
  EXPECT_EQ(seated.History().size(), 2u);
  EXPECT_FALSE(seated.Since());
}

// Plays belong to the drawing they were hung on. The next Show must clear them from the board,
// from a card and from that card's equipment, or a stale play could still be chosen after the duel
// moved on.
TEST_F(DuelPresenterTest, ADrawingDropsTheAffordancesOfTheBoardAndRaisesNoChange) {
  int changes = 0;
  board.Changed.connect([&] { ++changes; });
  const auto offer = session::ActionOffer::Make(
      1, PlayerId::One, wire::List<wire::DuelAction>{wire::DuelAction::Concede{}});
  const auto concede = std::make_shared<const PlayAffordance>(offer->At(0), "Concede", "");
  // The one affordance is shared by pointer and hung in several places. PlayEntries is the list to
  // write to, and Plays reads the same entries.
  board.PlayEntries().push_back(concede);
  ASSERT_EQ(board.Plays().size(), 1u);
  EXPECT_TRUE(board.Plays()[0]->Action().Is<wire::DuelAction::Concede>());
  EXPECT_EQ(board.Plays()[0]->Label(), "Concede");
  // Hung on a card and on its equipment as well.
  wire::PlayerView view = SeatView();
  view.Own.Board.Army = {Wearing(Card(1), {Card(2, PlayerId::One, "blade")})};
  board.Show(view, std::nullopt, printed, {});
  // EntityFor is dereferenced, so cards 1 and 2 must have been drawn by the Show above.
  board.EntityFor({1})->PlayEntries().push_back(concede);
  board.EntityFor({2})->PlayEntries().push_back(concede);
  // Hung again because the Show above drops what was pushed before it.
  board.PlayEntries().push_back(concede);

  board.Show(view, std::nullopt, printed, {});

  EXPECT_TRUE(board.EntityFor({1})->Plays().empty());
  EXPECT_TRUE(board.EntityFor({2})->Plays().empty());
  EXPECT_TRUE(board.Plays().empty());
  EXPECT_TRUE(board.Answers().empty());
  EXPECT_FALSE(board.Offer());
  // Neither writing to PlayEntries nor showing a view raises Changed, so a listener cannot use it
  // to learn of a drawing.
  EXPECT_EQ(changes, 0);
}

// The catalogue is replaced with each showing, even when the view is the same. Names and keywords
// kept from the first one would be wrong here.
TEST_F(DuelPresenterTest, DrawsWithTheCatalogueItWasLastShown) {
  board.Show(SeatView(), std::nullopt, printed, {});
  wire::CardCatalogue renamed = SmallCatalogue();
  // The printings are copied out, edited and put back as a whole. Index 0 has to be boar for the
  // name below to match.
  auto printings = renamed.Printings.ToVector();
  printings[0].Name = "Tame Boar";
  renamed.Printings = std::move(printings);
  renamed.Keywords = {};

  board.Show(SeatView(), std::nullopt, renamed, {});

  EXPECT_EQ(board.Printing({"boar"})->Name, "Tame Boar");
  EXPECT_TRUE(board.Keywords().empty());
}

// The look is fixed when the component is added. Without one the defaults below apply; with a card
// 4 wide and 3 high the slot is 4 wide, the longer of the two sides.
TEST_F(DuelPresenterTest, ReadsTheLookItWasMadeWith) {
  EXPECT_EQ(board.SideColour(), DuelPresenter::Hex("#E8791A"));
  EXPECT_EQ(board.UnknownFrontColour(), DuelPresenter::Hex("#2B2B33"));
  EXPECT_EQ(board.PlayerColour(), DuelPresenter::Hex("#4DA0FF"));
  EXPECT_FLOAT_EQ(board.CreatureSlotWidth(), 3.5f);

  DuelPresenter& wide =
      scene::Scenes::Add("wide").Add<DuelPresenter>(BoardLook{.CardWidth = 4, .CardHeight = 3});
  EXPECT_FLOAT_EQ(wide.CreatureSlotWidth(), 4);
}

// Accepts a # followed by 3, 4, 6 or 8 hex digits in either case. In the longer forms each pair is
// one channel, so 80 is 128, and a fourth pair is the alpha.
TEST(DuelPresenterHex, ReadsHtmlColoursAndRefusesAnythingElse) {
  EXPECT_EQ(DuelPresenter::Hex("#FF8000"), Color::FromBytes(255, 128, 0));
  EXPECT_EQ(DuelPresenter::Hex("#ff800080"), Color::FromBytes(255, 128, 0, 128));
  // In the short forms each digit is doubled: f80 reads as ff 88 00, which is 255, 136, 0. A
  // fourth digit gives the alpha, so 8 becomes 88, or 136.
  EXPECT_EQ(DuelPresenter::Hex("#f80"), Color::FromBytes(255, 136, 0));
  EXPECT_EQ(DuelPresenter::Hex("#f808"), Color::FromBytes(255, 136, 0, 136));
  // Covers no digits at all, a missing #, five digits, letters that are not hex, a trailing space
  // and a colour name. Input is not trimmed.
  for (const char* text : {"", "#", "FF8000", "#FF800", "#GG8000", "#FF8000 ", "red"}) {
    // Caught by hand because the parameter name is checked along with the message. If nothing is
    // thrown, ADD_FAILURE reports which text was accepted.
    try {
      DuelPresenter::Hex(text);
      ADD_FAILURE() << text;
    } catch (const ArgumentError& error) {
      EXPECT_EQ(error.Parameter(), "hex");
      EXPECT_EQ(
          std::string(error.what()),
          std::string(text) + " cannot be read as a colour, so there is no default to give a card");
    }
  }
}

}  // namespace
}  // namespace quennath::presentation
