/*
 * Tests the coin toss from the coin's path through the air to the overlay's last frame. CoinFlight
 * is checked alone as a function of the time since the throw. The Toss fixture then gives a
 * CoinTossOverlay a fake Board to read, a recorder for sounds and callbacks that note what was
 * spelt and dressed. A test sets up the board, calls Read and then Tick with rising times in
 * seconds, and checks the stage, the texts, the cues and the calls sent back.
 */
#include "presentation/motion/coin_toss_overlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/process_state.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel.h"
#include "presentation/services/sounds.h"

namespace quennath::presentation {
namespace {

using wire::CoinFace;
using wire::CoinToss;
using wire::DuelAction;
using wire::EventView;
using wire::PlayerId;
using wire::ZoneRef;

constexpr float kPi = std::numbers::pi_v<float>;

TEST(CoinFlight, ItWindsUpRisesTurnsAndRestsOnTheRightFace) {
  const CoinFlight start = CoinFlight::At(-1, true);
  EXPECT_EQ(start.Lift, 0);
  EXPECT_EQ(start.Scale, 1);
  EXPECT_TRUE(start.ShowingThrown);
  EXPECT_FALSE(start.Landed);
  // Halfway through the wind-up of 0.3 s the coin dips below its start before it rises.
  EXPECT_FLOAT_EQ(CoinFlight::At(0.15, true).Lift, -10);
  // The flight lasts 1.45 s after the wind-up, so this is its midpoint, 1.025 s.
  const CoinFlight top = CoinFlight::At(0.3 + 1.45 / 2, true);
  EXPECT_FLOAT_EQ(top.Lift, 200);
  EXPECT_FLOAT_EQ(top.Scale, 1.32f);
  // Half of the flight time has gone but three quarters of the turning, so the spin slows towards
  // the landing, as 1 - (1 - 0.5)² = 0.75 does.
  EXPECT_FLOAT_EQ(top.Turn, 10 * kPi * 0.75f);
  // 0.3 + 1.45 = 1.75, the moment of landing, where the coin has touched down but still rocks.
  const CoinFlight settling = CoinFlight::At(1.75, false);
  EXPECT_TRUE(settling.Landed);
  EXPECT_FLOAT_EQ(settling.Rock, 0.2f);
  for (const double since : {2.5, 9.0}) {
    const CoinFlight same = CoinFlight::At(since, true);
    EXPECT_EQ(same.Lift, 0);
    EXPECT_EQ(same.Scale, 1);
    EXPECT_FLOAT_EQ(same.Turn, 10 * kPi);
    EXPECT_TRUE(same.ShowingThrown);
    const CoinFlight other = CoinFlight::At(since, false);
    // Ten half turns bring the thrown face back up; one more shows the other face.
    EXPECT_FLOAT_EQ(other.Turn, 11 * kPi);
    EXPECT_FALSE(other.ShowingThrown);
  }
}

/// The board as the overlay reads it.
class Board final : public ITossBoard {
 public:
  bool HasView() const override { return view; }
  bool Replaying() const override { return replay; }
  // A replay counts as watching even when `watching` is false.
  bool Watching() const override { return watching || replay; }
  PlayerId Viewer() const override { return viewer; }
  std::optional<CoinToss> Toss() const override { return toss; }
  double TossedAt() const override { return tossedAt; }
  std::span<const EventView> History() const override { return history; }
  std::shared_ptr<const session::ActionOffer> Offer() const override { return offer; }
  void CallCoin(CoinFace face) override { called.push_back(face); }

  bool view = true;
  bool replay = false;
  bool watching = false;
  PlayerId viewer = PlayerId::One;
  std::optional<CoinToss> toss;
  double tossedAt = 0;
  // The flip is in the history from the start because the overlay does not come up without it; a
  // test that wants that case clears the list.
  std::vector<EventView> history{
      EventView::Disclosed{wire::DisclosedEvent::CoinFlipped{CoinFace::Heads}}};
  std::shared_ptr<const session::ActionOffer> offer;
  std::vector<CoinFace> called;
};

class Heard final : public ISoundOutput {
 public:
  void Play(SoundCue cue, float, float) override { cues.push_back(cue); }
  int Count(SoundCue cue) const { return static_cast<int>(std::ranges::count(cues, cue)); }
  std::vector<SoundCue> cues;
};

class Toss : public testing::Test {
 protected:
  // The body runs after all members are built, so the overlay is constructed before the sound
  // output is set and before its document joins the panel.
  Toss() {
    Sounds::SetOutput(heard);
    panel.Root().Add(document);
    panel.Update();
  }
  // Runs before the members are destroyed, so the panel and the overlay still exist during the
  // reset.
  ~Toss() override { ProcessState::Reset(); }

  // The offer also holds a concession, so the overlay has to find the right turn order among
  // actions of another kind.
  static std::shared_ptr<const session::ActionOffer> OrderOffer(PlayerId player) {
    return session::ActionOffer::Make(
        2, player,
        {DuelAction::ChooseTurnOrder{.GoFirst = true},
         DuelAction::ChooseTurnOrder{.GoFirst = false}, DuelAction::Concede{}});
  }

  // The first card drawn tells the overlay which seat goes first, as no other event here says so.
  void FirstDraw(PlayerId seat) {
    board.history.push_back(
        EventView::HiddenCardMoved{ZoneRef::MainDeck{seat}, ZoneRef::Hand{seat}});
  }

  ui::Element& Part(std::string_view name) { return *document->Require(name, "toss"); }
  // The cast is unchecked, so the name must be that of a text element.
  std::string Text(std::string_view name) {
    return static_cast<ui::TextElement&>(Part(name)).Text();
  }
  // An element with no display style of its own counts as displayed, because an empty optional
  // differs from None.
  bool Displayed(std::string_view name) {
    return Part(name).Style().Get(ui::style::Display) != ui::Display::None;
  }

  std::shared_ptr<Heard> heard = std::make_shared<Heard>();
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  /// The duel's document, as far as the toss is concerned.
  static ui::Ref<> Document() {
    const auto document = ui::Make<ui::Element>();
    document->Add(ui::LayoutDocument::Load("components/CoinToss.xml")->Instantiate());
    return document;
  }

  // Must stay above the overlay. Members are built in the order they are declared; the overlay
  // looks up its parts in this element while it is constructed, and its callbacks write to the
  // fields in between.
  ui::Ref<> document = Document();
  Board board;
  std::string spelt;
  int spellings = 0;
  std::optional<std::string> picked;
  std::vector<PlayerId> dressed;
  CoinTossOverlay overlay{
      *document, [](PlayerId chair) { return chair == PlayerId::One ? "<b>Ash</b>" : "Mira"; },
      [this](ui::Element&, PlayerId chair) { dressed.push_back(chair); },
      [this](ui::Element&, const std::string& said, const std::optional<std::string>& name,
             std::string_view) {
        spelt = said;
        picked = name;
        ++spellings;
      }};
};

TEST_F(Toss, AReplayOrAHistoryWithoutTheFlipNeverRaisesIt) {
  board.toss = CoinToss(PlayerId::One, PlayerId::One, std::nullopt, 10, std::nullopt);
  board.replay = true;
  overlay.Read(&board);
  EXPECT_FALSE(overlay.Up());
  board.replay = false;
  // The replay is off now, so the empty history alone keeps the overlay down.
  board.history.clear();
  overlay.Read(&board);
  EXPECT_FALSE(overlay.Up());
  EXPECT_FALSE(Displayed("toss"));
}

TEST_F(Toss, ASeatThatArrivesAfterTheFirstDrawNeverSeesIt) {
  board.toss = CoinToss(PlayerId::One, PlayerId::Two, CoinFace::Heads, std::nullopt, 20);
  // The draw is in the history before the first Read. Where it comes after an earlier Read, as in
  // a later test, the overlay stays up and shows who goes first.
  FirstDraw(PlayerId::Two);
  overlay.Read(&board);
  overlay.Tick(1);
  EXPECT_FALSE(overlay.Up());
}

TEST_F(Toss, TheCallerCountsDownTicksAtThreeTwoOneAndCallsHeadsAtTheDeadline) {
  board.toss = CoinToss(PlayerId::One, PlayerId::Two, std::nullopt, 10, std::nullopt);
  // The toss allows 10 s and arrived at 100, so the call falls due at 110.
  board.tossedAt = 100;
  overlay.Read(&board);
  overlay.Tick(100);
  EXPECT_EQ(overlay.Stage(), TossStage::Calling);
  EXPECT_EQ(spelt, "HEADS OR TAILS");
  EXPECT_TRUE(Part("toss-calls").HasClass(CoinTossOverlay::ChoicesClass));
  EXPECT_TRUE(Part("toss-heads").IsEnabledSelf());
  EXPECT_FALSE(Displayed("toss-orders"));
  EXPECT_EQ(Text("toss-seconds"), "10");
  EXPECT_EQ(Text("toss-title"), "THE COIN TOSS");
  // Each second is visited about ten times, yet the tick must sound once for each of 3, 2 and 1.
  for (double at = 100.1; at < 110; at += 0.1) overlay.Tick(at);
  EXPECT_EQ(heard->Count(SoundCue::RopeTick), 3);
  EXPECT_TRUE(Part("toss-timer").HasClass(CoinTossOverlay::TimerHurryClass));
  EXPECT_TRUE(board.called.empty());
  overlay.Tick(110);
  EXPECT_EQ(board.called, (std::vector<CoinFace>{CoinFace::Heads}));
  EXPECT_EQ(overlay.Stage(), TossStage::Flipping);
  // The frame that makes the call does not play the flip cue yet.
  EXPECT_EQ(heard->Count(SoundCue::CoinFlip), 0);
  EXPECT_EQ(spelt, "<b>Ash</b> CALLED HEADS");
  // The name is also passed on its own, so the speller can tell it from the rest of the sentence.
  EXPECT_EQ(picked, "<b>Ash</b>");
  EXPECT_FALSE(Displayed("toss-timer"));
}

TEST_F(Toss, ACallTimeBeyondAnyCountStillCountsDownWithoutCalling) {
  // The longest wait the server's milliseconds can say.
  board.toss = CoinToss(PlayerId::One, PlayerId::Two, std::nullopt, 9223372036854775.807, {});
  overlay.Read(&board);
  overlay.Tick(0);
  // The count is held at the largest 32-bit int. Converting the far larger double straight to an
  // int would be undefined.
  EXPECT_EQ(Text("toss-seconds"), "2147483647");
  EXPECT_FALSE(Part("toss-timer").HasClass(CoinTossOverlay::TimerHurryClass));
  overlay.Tick(60);
  EXPECT_EQ(overlay.Stage(), TossStage::Calling);
  EXPECT_TRUE(board.called.empty());
}

TEST_F(Toss, AWatchingSeatNeverCallsAndSeesWhoIsChoosing) {
  board.toss = CoinToss(PlayerId::One, PlayerId::Two, std::nullopt, 1, std::nullopt);
  board.watching = true;
  overlay.Read(&board);
  // The call was due at 1 and the viewer's seat is the caller, so only watching stops the
  // automatic call.
  overlay.Tick(5);
  EXPECT_TRUE(board.called.empty());
  EXPECT_EQ(overlay.Stage(), TossStage::Calling);
  EXPECT_EQ(spelt, "<b>Ash</b> IS CHOOSING");
  EXPECT_FALSE(Part("toss-heads").IsEnabledSelf());
  // Calling the method directly, past the disabled buttons, has no effect either.
  overlay.Call(CoinFace::Tails);
  EXPECT_TRUE(board.called.empty());
}

TEST_F(Toss, AViewersCallFliesTheCoinWithTheFlipCueAndLandsForTheChooser) {
  board.toss = CoinToss(PlayerId::One, PlayerId::One, std::nullopt, 10, std::nullopt);
  board.offer = OrderOffer(PlayerId::One);
  overlay.Read(&board);
  overlay.Tick(0);
  // The offer is there already, but an order given before the coin has landed is ignored and makes
  // no sound.
  overlay.Order(true);
  EXPECT_EQ(heard->Count(SoundCue::ConfirmOk), 0);
  overlay.Call(CoinFace::Tails);
  EXPECT_EQ(board.called, (std::vector<CoinFace>{CoinFace::Tails}));
  overlay.Tick(1);
  EXPECT_EQ(heard->Count(SoundCue::CoinFlip), 1);
  EXPECT_EQ(overlay.Stage(), TossStage::Flipping);
  // This is 2.5 s after the tick that played the flip cue, the time at which CoinFlight has the
  // coin at rest.
  overlay.Tick(3.5);
  EXPECT_EQ(overlay.Stage(), TossStage::Choosing);
  EXPECT_EQ(overlay.Showing(), CoinFace::Tails);
  EXPECT_EQ(Text("toss-landed"), "TAILS");
  EXPECT_TRUE(overlay.Sparks().Playing());
  EXPECT_EQ(spelt, "<b>Ash</b> WINS THE TOSS");
  EXPECT_FALSE(Part("toss-orders").HasClass(CoinTossOverlay::ChoicesClass));
  // The choice is offered 0.7 s after the landing, while the winner is still named.
  overlay.Tick(4.3);
  EXPECT_EQ(spelt, "<b>Ash</b> WINS THE TOSS");
  EXPECT_TRUE(Part("toss-orders").HasClass(CoinTossOverlay::ChoicesClass));
  overlay.Tick(4.9);
  EXPECT_EQ(spelt, "GO FIRST OR SECOND?");
  std::vector<bool> picks;
  overlay.Ordered().connect([&](const session::OfferedAction& action) {
    picks.push_back(action.Action().Get<DuelAction::ChooseTurnOrder>().GoFirst);
  });
  // The first order is final: the second one sends nothing, and the button is disabled.
  overlay.Order(false);
  overlay.Order(true);
  EXPECT_EQ(picks, (std::vector<bool>{false}));
  EXPECT_FALSE(Part("toss-first").IsEnabledSelf());
}

TEST_F(Toss, TheLineIsSpeltAgainOnlyWhenItsWordsChange) {
  board.toss = CoinToss(PlayerId::One, PlayerId::Two, std::nullopt, 10, std::nullopt);
  overlay.Read(&board);
  overlay.Tick(0);
  overlay.Call(CoinFace::Heads);
  overlay.Tick(0.1);
  EXPECT_EQ(spelt, "<b>Ash</b> CALLED HEADS");
  const int called = spellings;
  // The flight poses the coin every frame; its sentence stands, and so do the line's parts.
  for (double at = 0.2; at < 2; at += 1.0 / 60) overlay.Tick(at);
  // More than a hundred frames have passed since the count was taken, and none of them spelt the
  // line again.
  EXPECT_EQ(overlay.Stage(), TossStage::Flipping);
  EXPECT_EQ(spellings, called);
  overlay.Tick(3.5);
  EXPECT_EQ(spelt, "Mira WINS THE TOSS");
  EXPECT_EQ(spellings, called + 1);
}

TEST_F(Toss, ACallHeardLateSkipsTheFlightAndTheChoiceIsDueAtOnce) {
  board.viewer = PlayerId::Two;
  board.toss = CoinToss(PlayerId::One, PlayerId::Two, CoinFace::Heads, std::nullopt, 4);
  board.offer = OrderOffer(PlayerId::Two);
  overlay.Read(&board);
  // The call is already in the toss and this first tick comes long after it, so the overlay goes
  // straight to the choice with no flight and no cue.
  overlay.Tick(50);
  EXPECT_EQ(overlay.Stage(), TossStage::Choosing);
  EXPECT_EQ(heard->Count(SoundCue::CoinFlip), 0);
  EXPECT_EQ(overlay.Flight().Lift, 0);
  EXPECT_TRUE(overlay.Flight().Landed);
  // The caller was wrong, so the coin shows the other face.
  EXPECT_EQ(overlay.Showing(), CoinFace::Tails);
  EXPECT_EQ(spelt, "Mira WINS THE TOSS");
  EXPECT_TRUE(Part("toss-orders").HasClass(CoinTossOverlay::ChoicesClass));
  // The winner's line is still shown first, even though the choice was offered at once; 0.6 s
  // later the question has replaced it.
  overlay.Tick(50.6);
  EXPECT_EQ(spelt, "GO FIRST OR SECOND?");
}

TEST_F(Toss, ItHidesTwoSecondsAndAHalfAfterTheFirstSeatIsKnownLeavingForTheLastPart) {
  board.toss = CoinToss(PlayerId::One, PlayerId::Two, CoinFace::Heads, std::nullopt, 10);
  overlay.Read(&board);
  overlay.Tick(10);
  FirstDraw(PlayerId::Two);
  // push_back may move the events and so end any span handed out earlier; the overlay reads the
  // board again before it ticks.
  overlay.Read(&board);
  overlay.Tick(11);
  EXPECT_EQ(overlay.Stage(), TossStage::Decided);
  EXPECT_EQ(spelt, "Mira GOES FIRST");
  EXPECT_EQ(static_cast<ui::TextElement&>(*Part("toss-far").Find("role")).Text(), "FIRST");
  EXPECT_TRUE(Part("toss-near").HasClass(CoinTossOverlay::LitClass));
  overlay.Tick(12.79);
  EXPECT_FALSE(Part("toss").HasClass(CoinTossOverlay::LeavingClass));
  // From 12.8 to 13.4 the overlay is still up but wears the leaving class, so leaving takes the
  // last 0.6 s.
  overlay.Tick(12.8);
  EXPECT_TRUE(Part("toss").HasClass(CoinTossOverlay::LeavingClass));
  overlay.Tick(13.39);
  EXPECT_TRUE(overlay.Up());
  overlay.Tick(13.4);
  EXPECT_FALSE(overlay.Up());
  EXPECT_FALSE(Displayed("toss"));
  // Shown once for this board.
  overlay.Read(&board);
  EXPECT_FALSE(overlay.Up());
}

TEST_F(Toss, EverySideIsDressedAndNamedAsItStands) {
  board.toss = CoinToss(PlayerId::One, PlayerId::Two, std::nullopt, 10, std::nullopt);
  overlay.Read(&board);
  // Reading the board is enough to dress both sides, without a tick, and the viewer's own seat
  // comes first.
  EXPECT_EQ(dressed, (std::vector<PlayerId>{PlayerId::One, PlayerId::Two}));
  EXPECT_EQ(static_cast<ui::TextElement&>(*Part("toss-near").Find("name")).Text(), "<b>Ash</b>");
  EXPECT_EQ(static_cast<ui::TextElement&>(*Part("toss-near").Find("role")).Text(), "CALLER");
  EXPECT_FALSE(Part("toss-far").HasClass(CoinTossOverlay::LitClass));
}

TEST(CoinTossParts, MissingFunctionsAndElementsAreSetUpErrors) {
  ui::Element empty;
  const auto names = [](PlayerId) { return std::string(); };
  const auto dress = [](ui::Element&, PlayerId) {};
  const auto spell = [](ui::Element&, const std::string&, const std::optional<std::string>&,
                        std::string_view) {};
  // The element is empty too, yet the error is about the argument, so the functions are checked
  // before the parts are looked up.
  EXPECT_THROW(CoinTossOverlay(empty, nullptr, dress, spell), ArgumentError);
  EXPECT_THROW(CoinTossOverlay(empty, names, nullptr, spell), ArgumentError);
  // Both sides are present, so the lookup gets as far as the title and names that as missing.
  const auto partial = ui::LayoutDocument::Parse(
      R"(<Layout name="toss"><Element name="toss-near"/><Element name="toss-far"/></Layout>)",
      "partial.xml");
  ui::Element holder;
  holder.Add(partial->Instantiate());
  try {
    CoinTossOverlay overlay(holder, names, dress, spell);
    // Reached only if nothing was thrown; it records the failure and returns from the test.
    FAIL();
  } catch (const InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "the duel's document holds no Label named toss-title");
  }
}

}  // namespace
}  // namespace quennath::presentation
