/*
 * Checks a replay's transport strip (playhead, marks, scrubbing, pace, play button, showing,
 * hiding and placement) against a small hand-built screen. The fixture builds the element tree,
 * lays it out in a panel, then constructs the transport over it and records its three signals as
 * words in one list, so tests can check what was announced and in what order. Tests report frames
 * and moves through Transport, pass time in as plain numbers through Frame, and send pointer
 * events straight to the bar; one test goes through host input instead. Positions depend on
 * layout, so the panel has to be updated before they are read.
 */
#include "presentation/screen/replay_transport.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/errors.h"
#include "platform/host/input.h"
#include "platform/ui/button.h"
#include "platform/ui/frame.h"
#include "platform/ui/panel.h"
#include "presentation/screen/duel_notifications.h"

namespace quennath::presentation {
namespace {

using M = ReplayMove;

// Makes an element findable by name; the template argument picks a more specific type where a test
// needs one, such as a button that can emit Clicked.
template <class T = ui::Element>
ui::Ref<T> Named(std::string name) {
  auto made = ui::Make<T>();
  made->SetName(std::move(name));
  return made;
}

// Takes the element out of the flow and fixes it at a rectangle measured from its parent's padding
// box, so a border on the parent shifts it. The border test relies on this.
ui::Ref<> Absolute(std::string name, Rect at) {
  auto made = Named(std::move(name));
  made->Style().Set(ui::style::Position, ui::Position::Absolute);
  made->Style().SetRect(at);
  return made;
}

/// The readouts beside the strip, as the overlay gives them.
class Overlay final : public TransportNeeds {
 public:
  ui::Element* TurnBlock() const override { return turnBlock; }
  ui::Element* NearBlock() const override { return nearBlock; }
  // Always null, and the turn strip is null too unless a test sets it, so every placement here
  // also covers absent readouts.
  ui::Element* NearStatuses() const override { return nullptr; }
  ui::Element* TurnStrip() const override { return turnStrip; }

  // Plain pointers that own nothing: the fixture or the test holds the references that keep these
  // elements alive. They are public so that a test can swap a readout after the transport has been
  // built.
  ui::Element* turnBlock = nullptr;
  ui::Element* nearBlock = nullptr;
  ui::Element* turnStrip = nullptr;
};

/// A 1344 by 840 screen. The strip stands 40 high from 780 to 820, at the left: its play button
/// is 40 wide and its bar 800, so that frame k of 9 lies at x = 40 + 100 k.
class Transports : public testing::Test {
 protected:
  Transports() {
    screen->Style().Set(ui::style::Position, ui::Position::Absolute);
    screen->Style().SetInset(0);
    auto pace = Named("surface-pace");
    pace->Add(Named("pace-thumb"));
    for (const char* speed : {"pace-one", "pace-two", "pace-four"})
      pace->Add(Named<ui::Button>(speed));
    screen->Add(pace);

    auto strip = Absolute("transport", {0, 780, 840, 40});
    // SetRect has also set a width. With left, width and right all given, the right edge would
    // have no say, so the width is dropped and the strip spans from left 0 to 504 short of the
    // right: 1344 - 504 = 840.
    strip->Style().Clear(ui::style::Width);
    strip->Style().Set(ui::style::Right, ui::Length(1344 - 840));
    strip->Style().Set(ui::style::FlexDirection, ui::FlexDirection::Row);
    auto play = Named<ui::Button>("transport-play");
    play->Style().Set(ui::style::Width, ui::Length(40));
    play->Add(Named("mark"));
    auto bar = Named("transport-bar");
    // The bar takes what the play button leaves: 840 - 40 = 800.
    bar->Style().Set(ui::style::FlexGrow, 1.0f);
    auto lane = Named("transport-lane");
    lane->Style().Set(ui::style::Position, ui::Position::Absolute);
    lane->Style().SetInset(0);
    bar->Add(lane);
    for (const char* part : {"transport-unread", "transport-marks", "transport-head"}) {
      auto made = Named(part);
      // Out of the flow, these parts take no room in the bar, and their left percentages count
      // along its full width.
      made->Style().Set(ui::style::Position, ui::Position::Absolute);
      bar->Add(made);
    }
    strip->Add(play);
    strip->Add(bar);
    screen->Add(strip);
    screen->Add(turnBlock);
    screen->Add(nearBlock);
    overlay.turnBlock = turnBlock.get();
    overlay.nearBlock = nearBlock.get();

    panel.Root().Add(screen);
    // Built once the tree is complete, since the screen is all it is given to find its elements
    // in.
    transport = std::make_unique<ReplayTransport>(*screen, overlay, notifications);
    // All three signals write to the same list, so a test comparing it checks the order across
    // signals as well as the absence of extra ones.
    notifications.Paced.connect(
        [this](int speed) { heard.push_back("pace " + std::to_string(speed)); });
    notifications.Pausing.connect(
        [this](bool paused) { heard.push_back(paused ? "pause" : "play"); });
    notifications.Seeking.connect(
        [this](int frame) { heard.push_back("seek " + std::to_string(frame)); });
    panel.Update();
  }

  ReplayTransport& T() { return *transport; }

  /// The strip in use and laid out, at `now`.
  void InUse(double now = 0) {
    T().Transporting(true);
    Frame(now);
  }

  // The first update gives Timed a current layout to work from; the second applies what Timed
  // changed, so that a test reads settled values.
  void Frame(double now) {
    panel.Update();
    T().Timed(now);
    panel.Update();
  }

  // Dereferences the translate style, so call it only once the strip has been given one, as it has
  // after InUse.
  float Offset() { return T().TransportStrip().Style().Get(ui::style::Translate)->Y.Value; }
  bool Taking() { return T().TransportBar().Picking() == ui::Picking::Position; }
  bool Invisible() {
    return T().TransportBar().Style().Get(ui::style::Visibility) == ui::Visibility::Hidden;
  }
  // Reads the percentage set in the style, not a laid-out position, so it needs no panel update.
  static float LeftPercent(ui::Element& element) {
    return element.Style().Get(ui::style::Left)->Value;
  }

  // Sends the press straight to the bar at y 800, the middle of the strip, without hit testing.
  // The event is handed back so that a test can see from IsStopped whether the bar took it.
  ui::PointerDownEvent Press(float x, int id = 3,
                             host::PointerButton button = host::PointerButton::Primary) {
    ui::PointerDownEvent press;
    press.Id = id;
    press.Button = button;
    press.Position = {x, 800};
    return ui::Send(T().TransportBar(), press);
  }
  // Sends any other pointer event the same way; the id defaults to the one Press uses, so the two
  // belong to one gesture.
  template <class E>
  void Pointer(float x, int id = 3) {
    E event;
    event.Id = id;
    event.Button = host::PointerButton::Primary;
    event.Position = {x, 800};
    ui::Send(T().TransportBar(), event);
  }

  DrivenClock clock;
  // One unit is one pixel here, so the coordinates in the tests are the layout's own.
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  ui::Ref<> screen = Named("duel");
  ui::Ref<> turnBlock = Absolute("touch-turn-block", {0, 760, 180, 60});
  ui::Ref<> nearBlock = Absolute("near-block", {1000, 740, 250, 80});
  Overlay overlay;
  DuelNotifications notifications;
  std::unique_ptr<ReplayTransport> transport;
  std::vector<std::string> heard;
};

TEST_F(Transports, ThePaceSwitchTakesOneTwoOrFour) {
  // Caught by hand rather than with EXPECT_THROW, because the parameter name and the message are
  // checked too.
  try {
    T().Pace(3);
    ADD_FAILURE() << "3x was taken";
  } catch (const ArgumentOutOfRangeError& error) {
    EXPECT_EQ(error.Parameter(), "speed");
    EXPECT_NE(std::string(error.what()).find("asked for 3x"), std::string::npos);
  }
  // A refused speed changes nothing, and the list at the end shows that it announces nothing
  // either.
  EXPECT_EQ(T().Speed(), 1);
  EXPECT_TRUE(T().PaceOne().HasClass("duel-pace__speed--on"));

  T().Pace(2);
  // Setting the speed already in force is silent: "pace 2" is heard once for the two calls.
  T().Pace(2);
  EXPECT_TRUE(T().SurfacePace().HasClass("duel-pace--two"));
  EXPECT_TRUE(T().PaceTwo().HasClass("duel-pace__speed--on"));
  EXPECT_FALSE(T().PaceOne().HasClass("duel-pace__speed--on"));
  T().PaceFour().Clicked().emit();
  EXPECT_TRUE(T().SurfacePace().HasClass("duel-pace--four"));
  EXPECT_FALSE(T().SurfacePace().HasClass("duel-pace--two"));
  T().PaceOne().Clicked().emit();
  EXPECT_EQ(heard, (std::vector<std::string>{"pace 2", "pace 4", "pace 1"}));
}

TEST_F(Transports, ThePlayheadAndTheUnreadPartFollowTheReport) {
  // With a single frame there is no distance to divide by; the head must stand at 0.
  const M one[] = {M::None};
  T().Transport(0, 1, false, one);
  EXPECT_EQ(T().Playhead(), 0);
  EXPECT_EQ(LeftPercent(T().TransportHead()), 0);
  EXPECT_FALSE(T().TransportUnread().IsShown());

  // Four moves read means frames 0 to 3 of 10 are known, so the unread part starts at 3/9 of the
  // bar, while the head on frame 2 stands at 2/9.
  const M four[] = {M::None, M::None, M::None, M::None};
  T().Transport(2, 10, false, four);
  EXPECT_TRUE(T().TransportUnread().IsShown());
  EXPECT_FLOAT_EQ(LeftPercent(T().TransportUnread()), 100.0f / 3);
  EXPECT_FLOAT_EQ(LeftPercent(T().TransportHead()), 200.0f / 9);
  EXPECT_DOUBLE_EQ(T().Along(9), 1);
  // Frames past the end are held at the end of the bar.
  EXPECT_DOUBLE_EQ(T().Along(20), 1);

  T().Transport(-1, 10, false, {});
  EXPECT_EQ(T().Playhead(), 0) << "before the first frame";
}

TEST_F(Transports, FramesAreMarkedByTheirMoveInTheirLayer) {
  // Frame 0 carries a move yet gets no mark, and None gets none, leaving frame 1 at 1/3 and frame
  // 3 at 3/3 of the bar.
  const M moves[] = {M::CreaturePlay, M::CreaturePlay, M::None, M::LegendKill};
  T().Transport(0, 4, false, moves);
  ui::Element& plays = T().MarkLayer(M::CreaturePlay);
  ui::Element& kills = T().MarkLayer(M::LegendKill);
  EXPECT_EQ(plays.Name(), "transport-marks-CreaturePlay");
  ASSERT_EQ(plays.Children().size(), 1u) << "frame 0 is never marked";
  ASSERT_EQ(kills.Children().size(), 1u);
  EXPECT_TRUE(T().MarkLayer(M::LegendPlay).Children().empty());
  EXPECT_TRUE(T().MarkLayer(M::CreatureKill).Children().empty());

  ui::Element& play = *plays.Children()[0];
  EXPECT_TRUE(play.HasClass("duel-transport__mark"));
  EXPECT_EQ(*play.Attachment<ReplayMove>(), M::CreaturePlay);
  EXPECT_EQ(play.Style().Get(ui::style::Width)->Value, 2);
  // Half the width, negated, centres the mark on its frame; the wider kill below uses -3 for 6.
  EXPECT_EQ(play.Style().Get(ui::style::MarginLeft)->Value, -1);
  EXPECT_FLOAT_EQ(LeftPercent(play), 100.0f / 3);
  EXPECT_EQ(play.Style().Get(ui::style::BackgroundColor), ReplayTransport::CreaturePlayInk);
  ui::Element& kill = *kills.Children()[0];
  EXPECT_EQ(kill.Style().Get(ui::style::Width)->Value, 6);
  EXPECT_EQ(kill.Style().Get(ui::style::MarginLeft)->Value, -3);
  EXPECT_FLOAT_EQ(LeftPercent(kill), 100);
  EXPECT_EQ(kill.Style().Get(ui::style::BackgroundColor), ReplayTransport::KillInk);
  // Marks let the pointer through, so a press on one still reaches the bar.
  EXPECT_EQ(kill.Picking(), ui::Picking::Ignore);
}

TEST_F(Transports, MoreMovesAddMarksAndAnotherReplayRedrawsThem) {
  const std::vector<M> moves = {M::None, M::CreaturePlay, M::LegendPlay, M::CreatureKill, M::None};
  // Gathers the marks layer by layer, not by frame; index 0 is the creature play of frame 1 in
  // each case below.
  auto marks = [&] {
    std::vector<ui::Element*> all;
    for (M move : {M::CreaturePlay, M::LegendPlay, M::CreatureKill, M::LegendKill})
      for (const auto& mark : T().MarkLayer(move).Children()) all.push_back(mark.get());
    return all;
  };
  T().Transport(0, 9, false, std::span(moves).first(2));
  const std::vector<ui::Element*> first = marks();
  ASSERT_EQ(first.size(), 1u);
  T().Transport(0, 9, false, moves);
  EXPECT_EQ(marks().size(), 3u);
  EXPECT_EQ(marks()[0], first[0]) << "the marks already drawn stay";

  T().Transport(0, 9, false, std::span(moves).first(3));
  ASSERT_EQ(marks().size(), 2u) << "a restart with fewer moves redraws";
  EXPECT_NE(marks()[0], first[0]);
  T().Transport(0, 12, false, std::span(moves).first(3));
  EXPECT_EQ(marks().size(), 2u);
  EXPECT_FLOAT_EQ(LeftPercent(*marks()[0]), 100.0f / 11) << "redrawn for the new length";
  // Moves beyond the last frame are not marked.
  T().Transport(0, 2, false, moves);
  // With two frames only frame 1 can carry a mark, though five moves were handed over.
  EXPECT_EQ(marks().size(), 1u);
}

TEST_F(Transports, ScrubbingHoldsThePointerAndSeeksOnceOnRelease) {
  // Six of nine frames are read, so a scrub can reach frame 5 at most.
  const std::vector<M> moves(6, M::None);
  T().Transport(1, 9, true, moves);
  InUse();
  ASSERT_TRUE(T().TransportUp()) << "paused, so up";

  // (290 - 40) / 800 of the way along 8 steps is 2.5, and 390 gives 3.5; ties round to the even
  // frame.
  EXPECT_TRUE(Press(290).IsStopped());
  EXPECT_TRUE(T().Scrubbing());
  EXPECT_TRUE(T().TransportBar().HasCapture(3));
  EXPECT_EQ(T().Playhead(), 2) << "halfway between 2 and 3 goes to the even one";
  Pointer<ui::PointerMoveEvent>(390);
  EXPECT_EQ(T().Playhead(), 4) << "halfway between 3 and 4 goes to the even one";
  Pointer<ui::PointerMoveEvent>(90, 7);
  EXPECT_EQ(T().Playhead(), 4) << "another pointer is not followed";
  Pointer<ui::PointerMoveEvent>(2000);
  EXPECT_EQ(T().Playhead(), 5) << "no further than what has been read";
  EXPECT_TRUE(heard.empty());
  // The release has its own position: 160 gives 1.2, so frame 1 is sought rather than the 5 last
  // shown. Until then the signals stay silent, however far the head has moved.
  Pointer<ui::PointerUpEvent>(160);
  EXPECT_FALSE(T().Scrubbing());
  EXPECT_FALSE(T().TransportBar().HasCapture(3));
  EXPECT_EQ(heard, std::vector<std::string>{"seek 1"});
  EXPECT_EQ(T().Playhead(), 1);
  EXPECT_FLOAT_EQ(LeftPercent(T().TransportHead()), 12.5f);
}

TEST_F(Transports, AMouseDraggedAlongTheBarSeeksWhereItIsLetGo) {
  const std::vector<M> moves(9, M::None);
  T().Transport(0, 9, true, moves);
  InUse();
  // Takes the whole path from host input through dispatch to the panels, so hit testing and
  // capture are exercised as well. ToScreen turns the panel's coordinates into the host's.
  auto mouse = [&](host::PointerPhase phase, float x) {
    host::Input::Inject(host::PointerInput{.Phase = phase,
                                           .Button = phase == host::PointerPhase::Move
                                                         ? host::PointerButton::None
                                                         : host::PointerButton::Primary,
                                           .Position = panel.ToScreen({x, 800})});
    clock.Advance(Seconds{0.01});
    host::Input::Pump();
    ui::DispatchInput(host::Input::Events());
    ui::UpdatePanels();
  };
  mouse(host::PointerPhase::Move, 240);
  mouse(host::PointerPhase::Down, 240);
  EXPECT_TRUE(T().Scrubbing());
  EXPECT_EQ(T().Playhead(), 2);
  // Held, so followed even off the bar.
  mouse(host::PointerPhase::Move, 640);
  // (740 - 40) / 800 × 8 = 7, the frame the release then seeks.
  mouse(host::PointerPhase::Move, 740);
  EXPECT_EQ(T().Playhead(), 7);
  mouse(host::PointerPhase::Up, 740);
  EXPECT_FALSE(T().Scrubbing());
  EXPECT_EQ(heard, std::vector<std::string>{"seek 7"});
}

TEST_F(Transports, LosingThePointerSeeksNothing) {
  const std::vector<M> moves(9, M::None);
  T().Transport(0, 9, true, moves);
  InUse();
  Press(440);
  EXPECT_EQ(T().Playhead(), 4);
  ui::Send(T().TransportBar(), ui::CaptureLostEvent{});
  EXPECT_FALSE(T().Scrubbing());
  EXPECT_EQ(T().Playhead(), 0) << "back to the replay's frame";
  // The scrub is already over, so a late release must not seek.
  Pointer<ui::PointerUpEvent>(440);
  EXPECT_TRUE(heard.empty());

  // Only the primary button scrubs, and only while the strip is up.
  EXPECT_FALSE(Press(440, 3, host::PointerButton::Secondary).IsStopped());
  // Playing, with the pointer never in the band, nothing holds the strip up once time has moved
  // on.
  T().Pause(false);
  Frame(100);
  ASSERT_FALSE(T().TransportUp());
  EXPECT_FALSE(Press(440).IsStopped());
  EXPECT_FALSE(T().Scrubbing());
  // Putting the strip out of use ends a scrub.
  T().Pause(true);
  Press(440);
  T().Transporting(false);
  EXPECT_FALSE(T().Scrubbing());
  // Only the two Pause calls are heard: neither the paused state reported through Transport nor
  // the abandoned scrubs announce anything.
  EXPECT_EQ(heard, (std::vector<std::string>{"play", "pause"}));
}

TEST_F(Transports, ThePlayButtonPausesAndShowsWhatItWouldDo) {
  ui::Element& mark = *T().TransportPlay().Find("mark");
  // True only when the background holds a vector picture, as opposed to no image or another kind.
  auto picture = [&] {
    const auto image = mark.Style().Get(ui::style::BackgroundImage);
    return image ? std::get_if<std::shared_ptr<const ui::VectorPicture>>(&*image) != nullptr
                 : false;
  };
  EXPECT_TRUE(picture()) << "the pause picture while playing";
  const auto pausing = mark.Style().Get(ui::style::BackgroundImage);
  T().TransportPlay().Clicked().emit();
  EXPECT_TRUE(T().TransportPaused());
  EXPECT_NE(mark.Style().Get(ui::style::BackgroundImage), pausing) << "now the play picture";
  // Already paused, so this is silent and the next click resumes.
  T().Pause(true);
  T().TransportPlay().Clicked().emit();
  EXPECT_EQ(mark.Style().Get(ui::style::BackgroundImage), pausing);
  EXPECT_EQ(heard, (std::vector<std::string>{"pause", "play"}));
}

TEST_F(Transports, WithAMouseTheStripGoesDownHalfASecondAfterThePointerLeavesTheBand) {
  EXPECT_FALSE(T().TransportStrip().IsShown()) << "out of use at first";
  InUse(10);
  EXPECT_TRUE(T().TransportStrip().IsShown());
  EXPECT_FALSE(T().TransportUp());
  // The strip's top is at 780 on a screen 840 high: 60 down takes it to the edge, and one more
  // puts it out of sight.
  EXPECT_FLOAT_EQ(Offset(), 61) << "just below the screen's bottom";
  Frame(10.05);
  EXPECT_TRUE(Invisible()) << "stowed once it is there";
  EXPECT_FALSE(T().TransportStrip().Style().Get(ui::style::Transition)) << "slides from now on";

  // The band's top is 780 and its right edge 840, both inclusive. It reaches below the strip's own
  // bottom at 820, as the pointer at 830 shows.
  EXPECT_FALSE(T().InTheBand({420, 779}));
  EXPECT_TRUE(T().InTheBand({840, 780}));
  EXPECT_FALSE(T().InTheBand({841, 800}));
  T().Pointing({420, 830});
  EXPECT_TRUE(T().InBand());
  Frame(11);
  EXPECT_TRUE(T().TransportUp());
  EXPECT_TRUE(Taking());
  EXPECT_FALSE(Invisible());
  EXPECT_FLOAT_EQ(Offset(), 0);

  // The last frame was at 11, so the half second runs out at 11.5, between the two frames that
  // follow.
  T().Pointing({420, 400});
  Frame(11.4);
  EXPECT_TRUE(T().TransportUp()) << "within the grace";
  Frame(11.6);
  EXPECT_FALSE(T().TransportUp());
  EXPECT_FALSE(Taking());
  EXPECT_FLOAT_EQ(Offset(), 61);
  Frame(11.7);
  EXPECT_TRUE(Invisible());

  T().Transporting(false);
  EXPECT_FALSE(T().TransportStrip().IsShown());
  T().Pointing({420, 830});
  EXPECT_FALSE(T().InBand()) << "no band while out of use";
}

TEST_F(Transports, OnATouchLayoutAPressRaisesItForThreeSecondsAndPausedItStaysUp) {
  // This class on the screen is what switches the strip to touch behaviour.
  screen->AddClass("touch--density");
  InUse(20);
  EXPECT_FALSE(T().RaiseTransport({420, 400})) << "not in the band";
  EXPECT_TRUE(T().RaiseTransport({420, 800}));
  EXPECT_TRUE(T().TransportUp());
  EXPECT_FALSE(T().RaiseTransport({420, 800})) << "already up";
  // Moves the pointer out of the band, so that only the time since the press at 20 keeps the strip
  // up, until 23.
  T().Pointing({-1, -1});
  Frame(22.9);
  EXPECT_TRUE(T().TransportUp());
  Frame(23.1);
  EXPECT_FALSE(T().TransportUp());

  T().Pause(true);
  // Pausing raises the strip at once, with no Frame in between, and no time limit applies while
  // paused.
  EXPECT_TRUE(T().TransportUp());
  Frame(500);
  EXPECT_TRUE(T().TransportUp());
}

TEST_F(Transports, TheStripKeepsClearOfTheSafeEdgesAndTheReadouts) {
  T().PlaceTransport();
  EXPECT_EQ(T().TransportStrip().Style().Get(ui::style::Right), ui::Length(504))
      << "out of use, not placed";
  // Borders stand in for the safe edges. Absolute children are placed inside them, so the turn
  // block now ends at 30 + 180 and the near block starts at 30 + 1000.
  screen->Style().Set(ui::style::BorderLeftWidth, 30.0f);
  screen->Style().Set(ui::style::BorderRightWidth, 20.0f);
  InUse();
  T().PlaceTransport();
  panel.Update();
  // The blocks stand inside the borders too: the strip keeps 12 from each.
  Rect placed = T().TransportStrip().WorldRect();
  EXPECT_FLOAT_EQ(placed.X, 30 + 180 + 12);
  EXPECT_FLOAT_EQ(placed.Max().x, 30 + 1000 - 12);

  // Hidden readouts no longer count, and the strip falls back to the margin of 16 from the safe
  // edges.
  turnBlock->SetShown(false);
  nearBlock->SetShown(false);
  panel.Update();
  T().PlaceTransport();
  panel.Update();
  placed = T().TransportStrip().WorldRect();
  EXPECT_FLOAT_EQ(placed.X, 46) << "16 inside the safe left";
  EXPECT_FLOAT_EQ(placed.Max().x, 1344 - 20 - 16);
}

TEST_F(Transports, TheStripKeepsClearOfANearBlockAtTheBottomLeftAsOnADesktop) {
  turnBlock->SetShown(false);
  // Standing at the left, the near block bounds the strip's start instead of its end: 24 + 220 +
  // 12 = 256.
  nearBlock->Style().SetRect({24, 740, 220, 80});
  InUse();
  T().PlaceTransport();
  panel.Update();
  const Rect placed = T().TransportStrip().WorldRect();
  EXPECT_FLOAT_EQ(placed.X, 24 + 220 + 12);
  EXPECT_FLOAT_EQ(placed.Max().x, 1344 - 16);
}

TEST_F(Transports, TheStripEndsShortOfTheTurnWordsOfThePanelBeneath) {
  // The turn strip's panel draws at twice the scale: words 100 units from its right edge stand
  // 200 pixels from the screen's.
  ui::Panel beneath{{.Mode = ui::ScaleMode::ConstantPixels, .Scale = 2}};
  // In screen pixels the words start at 572 × 2 = 1144, which has to be converted from the other
  // panel's units before the gap of 12 is taken off.
  const ui::Ref<> words = Absolute("turn-words", {572, 390, 100, 10});
  beneath.Root().Add(words);
  beneath.Update();
  // Set after the transport was built, so it has to ask the overlay again at each placement.
  overlay.turnStrip = words.get();
  turnBlock->SetShown(false);
  nearBlock->SetShown(false);
  InUse();
  T().PlaceTransport();
  panel.Update();
  EXPECT_FLOAT_EQ(T().TransportStrip().WorldRect().Max().x, 1144 - 12);

  words->SetShown(false);
  beneath.Update();
  T().PlaceTransport();
  panel.Update();
  EXPECT_FLOAT_EQ(T().TransportStrip().WorldRect().Max().x, 1344 - 16);
}

TEST_F(Transports, KnowsItsOwnElementsAndItsMarks) {
  EXPECT_TRUE(T().OfTheTransport(&T().TransportStrip()));
  EXPECT_TRUE(T().OfTheTransport(&T().TransportHead()));
  EXPECT_FALSE(T().OfTheTransport(&T().SurfacePace()));
  // Null is a valid question and belongs to nothing.
  EXPECT_FALSE(T().OfTheTransport(nullptr));

  // None has no ink, and asking for it is an error rather than a default colour.
  EXPECT_THROW(ReplayTransport::MarkInk(M::None), ArgumentOutOfRangeError);
  EXPECT_EQ(ReplayTransport::MarkInk(M::LegendPlay), ReplayTransport::LegendPlayInk);
  EXPECT_EQ(ReplayTransport::MarkInk(M::CreatureKill), ReplayTransport::KillInk);
  EXPECT_EQ(ReplayTransport::MarkWidthOf(M::LegendKill), 6);
  EXPECT_EQ(ReplayTransport::MarkWidthOf(M::CreatureKill), 2);

  // No frames have been reported here, yet the frame is announced as given.
  T().Seek(7);
  EXPECT_EQ(heard, std::vector<std::string>{"seek 7"});
}

}  // namespace
}  // namespace quennath::presentation
